#include "widgets/print_output.h"

#include <QAbstractTextDocumentLayout>
#include <QBuffer>
#include <QFile>
#include <QImage>
#include <QPageLayout>
#include <QPdfWriter>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFrame>
#include <QTextTable>

#include "base/identity.h"
#include "widgets/anchoring.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kLayoutDpi = 96;
constexpr int kDotsPerMeter = 3780;  // 96 per inch

// Moves every top-level table that runs over a page break, but would fit on one page, to the
// top of the next page. Tables are visited in order, so each move is measured after the moves
// before it.
void keepTablesWhole(QTextDocument& document) {
    const qreal page_height = document.pageSize().height();
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    for (QTextFrame* frame : document.rootFrame()->childFrames()) {
        auto* table = qobject_cast<QTextTable*>(frame);
        if (!table) continue;
        layout->documentSize();  // lays out everything up to date
        const QRectF r = layout->frameBoundingRect(table);
        if (r.height() >= page_height) continue;
        const int first_page = static_cast<int>(r.top() / page_height);
        const int last_page = static_cast<int>((r.bottom() - 1) / page_height);
        if (first_page == last_page) continue;
        QTextTableFormat format = table->format();
        format.setPageBreakPolicy(QTextFormat::PageBreak_AlwaysBefore);
        table->setFormat(format);
    }
}

// Blank lines at the end of a page (a closing <br>, the empty line a document keeps after its
// last table) take no room, so they never push a blank sheet out of the printer.
void collapseTrailingBlankLines(QTextDocument& document) {
    QTextCursor cursor(&document);
    for (QTextBlock block = document.lastBlock(); block.isValid(); block = block.previous()) {
        if (!block.text().trimmed().isEmpty()) break;
        cursor.setPosition(block.position());
        if (cursor.currentTable()) break;
        QTextBlockFormat format = block.blockFormat();
        format.setTopMargin(0);
        format.setBottomMargin(0);
        format.setLineHeight(0, QTextBlockFormat::FixedHeight);
        cursor.setBlockFormat(format);
    }
}

}  // namespace

void setUpPage(QPagedPaintDevice& device) {
    device.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                     QMarginsF(15, 15, 15, 15), QPageLayout::Millimeter));
}

std::unique_ptr<QTextDocument> paginatedCopy(const QTextDocument& document,
                                             QPagedPaintDevice& device) {
    std::unique_ptr<QTextDocument> copy(document.clone());
    // Laid out at 96 dots per inch, the resolution our pages' pixel sizes mean, whatever the
    // screen; printing scales each page onto the device. The layout, and so the page count,
    // is then the same on every printer and in every PDF.
    static QImage reference = [] {
        QImage image(1, 1, QImage::Format_RGB32);
        image.setDotsPerMeterX(kDotsPerMeter);
        image.setDotsPerMeterY(kDotsPerMeter);
        return image;
    }();
    copy->documentLayout()->setPaintDevice(&reference);
    // The device's margins frame the page; the document adds none of its own.
    QTextFrameFormat root = copy->rootFrame()->frameFormat();
    root.setMargin(0);
    copy->rootFrame()->setFrameFormat(root);
    copy->setPageSize(device.pageLayout().paintRectPixels(kLayoutDpi).size());
    collapseTrailingBlankLines(*copy);
    keepTablesWhole(*copy);
    return copy;
}

void printDocument(const QTextDocument& document, QPagedPaintDevice& device) {
    paginatedCopy(document, device)->print(&device);
}

int printedPageCount(const QTextDocument& document) {
    QBuffer sink;
    sink.open(QIODevice::WriteOnly);
    QPdfWriter writer(&sink);
    setUpPage(writer);
    return paginatedCopy(document, writer)->pageCount();
}

QString writePdf(const QTextDocument& document, const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return u"无法写入文件：%1（%2）"_s.arg(path, file.errorString());
    {
        QPdfWriter writer(&file);
        writer.setTitle(document.metaInformation(QTextDocument::DocumentTitle));
        writer.setCreator(fromGbk(kProductName));
        setUpPage(writer);
        printDocument(document, writer);
    }
    file.close();
    if (file.size() == 0) return u"无法写入文件：%1"_s.arg(path);
    return {};
}

void printWithDialog(QWidget* parent, const QTextDocument& document) {
    QPrinter printer(QPrinter::HighResolution);
    setUpPage(printer);
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() == QDialog::Accepted) printDocument(document, printer);
}

QPrintPreviewDialog* previewPrint(QWidget* parent, DocumentSource document) {
    auto* dialog = new QPrintPreviewDialog(parent);
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    setUpPage(*dialog->printer());
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, dialog,
                     [document = std::move(document)](QPrinter* printer) {
                         printDocument(*document(), *printer);
                     });
    placeBeside(dialog, parent);
    dialog->open();
    return dialog;
}

void exportPdfWithDialog(QWidget* parent, DocumentSource document, const QString& suggested_name) {
    askSavePath(parent, u"导出为PDF"_s, suggested_name + u".pdf"_s, {u"PDF 文件 (*.pdf)"_s},
                [parent, document = std::move(document)](const QString& path, const QString&) {
                    const QString problem = writePdf(*document(), path);
                    if (!problem.isEmpty()) {
                        MessageBox::information(parent, u"错误"_s, problem);
                        return;
                    }
                    ExportBox::show(parent, toPath(path), ExportBox::Kind::Pdf);
                });
}

QPushButton* addPdfButton(QWidget* parent, QRect where, DocumentSource document,
                          std::function<QString()> suggested_name) {
    auto* button = new QPushButton(u"导出为PDF…"_s, parent);
    button->setObjectName(u"导出为PDF"_s);
    button->setGeometry(where);
    enrol_anchor(button, 3);
    QObject::connect(
        button, &QPushButton::clicked, parent,
        [parent, document = std::move(document), suggested_name = std::move(suggested_name)] {
            exportPdfWithDialog(parent, document, suggested_name());
        });
    return button;
}

}  // namespace lancheng
