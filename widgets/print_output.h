#pragma once
// Printing the program's pages, on paper or into a PDF file: A4 portrait unless the user picks
// otherwise in the dialog, and every table kept whole on one page where it fits. The button
// "导出为PDF…" beside each 打印 button comes from here too.
#include <QRect>
#include <QString>
#include <functional>
#include <memory>

class QPagedPaintDevice;
class QPrinter;
class QPrintPreviewDialog;
class QPushButton;
class QTextDocument;
class QWidget;

namespace lancheng {

// What a print button prints: the document at the moment of the click (never null).
using DocumentSource = std::function<const QTextDocument*()>;

// A4, portrait, 15 mm margins.
void setUpPage(QPagedPaintDevice& device);

// A copy of document laid out on the pages of device: a table that would run over a page break
// but fits on one page starts on a new page. The copy belongs to the caller.
std::unique_ptr<QTextDocument> paginatedCopy(const QTextDocument& document,
                                             QPagedPaintDevice& device);

// Prints document on device (laid out by paginatedCopy).
void printDocument(const QTextDocument& document, QPagedPaintDevice& device);

// The pages document fills on A4 portrait, as printDocument prints it.
int printedPageCount(const QTextDocument& document);

// Writes document as an A4 PDF file; empty on success, else what went wrong.
QString writePdf(const QTextDocument& document, const QString& path);

// The print dialog (A4 portrait offered), then the print. Nothing is printed on cancel.
void printWithDialog(QWidget* parent, const QTextDocument& document);

// The print preview (window-modal, not blocking, A4 portrait); it deletes itself when closed.
QPrintPreviewDialog* previewPrint(QWidget* parent, DocumentSource document);

// "导出为PDF…": the save dialog for suggested_name (".pdf" added), then the PDF and the box that
// says where it is.
void exportPdfWithDialog(QWidget* parent, DocumentSource document, const QString& suggested_name);

// The button "导出为PDF…" (object name "导出为PDF") at where, anchored as a bottom-right button
// (style 3); a click runs exportPdfWithDialog with the name suggested at that moment.
QPushButton* addPdfButton(QWidget* parent, QRect where, DocumentSource document,
                          std::function<QString()> suggested_name);

}  // namespace lancheng
