/*
 * Qt actions shared by the favourites and attribute windows, all working on a FavouritesStore:
 * showing the table, routing link clicks, a confirmed clear, export, and the print and PDF
 * documents. Store calls report failure with a GBK reason in why, which is converted with fromGbk
 * and shown in a box titled "错误". Print and PDF get their document through callbacks that call
 * favouritesPrintDocument, so the store is read again each time a callback runs.
 */
#include "favourites/ui/favourites_actions.h"

#include <QPrintPreviewDialog>
#include <QTextDocument>
#include <QUrl>

#include "base/data_directory.h"
#include "favourites/favourites_store.h"
#include "favourites/name_attributes.h"
#include "favourites/print_page.h"
#include "platform/file_io.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/print_output.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

int showFavouritesTable(HtmlView* view, const FavouritesStore& store) {
    std::vector<std::string> names;
    std::string why;
    // A failed read is only reported, and the page is still built from names, so the view shows
    // the table head instead of keeping stale content.
    if (!store.read(names, &why)) MessageBox::information(view->window(), u"错误"_s, fromGbk(why));
    const std::string html = favourites_page(names);
    const std::string path = data_subdirectory() + std::string(kFavouritesPageFile);
    // The page is shown from the written file when possible. If the write or the load fails, the
    // same HTML is shown from memory with data_subdirectory passed along, so the view still gets
    // the table.
    if (!write_file(path, html) || !view->showFile(path)) {
        view->showGbkHtml(html, data_subdirectory());
    }
    return static_cast<int>(names.size());
}

void handleLinksItself(HtmlView* view, std::function<void(const QString&)> handler) {
    // The view would otherwise open the address itself.
    QObject::disconnect(view, &QTextBrowser::anchorClicked, view, nullptr);
    QObject::connect(view, &QTextBrowser::anchorClicked, view,
                     [handler = std::move(handler)](const QUrl& url) {
                         // The name and the character travel in the query; take it decoded.
                         QString address = url.toString(QUrl::RemoveQuery | QUrl::PrettyDecoded);
                         // The '?' is only put back when there is a query, so an address without
                         // one reaches handler unchanged.
                         if (url.hasQuery()) address += u'?' + url.query(QUrl::FullyDecoded);
                         handler(address);
                     });
}

bool askAndClearFavourites(QWidget* parent, const FavouritesStore& store) {
    if (!MessageBox::question(parent, u"询问"_s, u"是否清空自选列表？"_s)) return false;
    std::string why;
    // The store is touched only after a yes. A failed clear returns false, so the caller neither
    // refreshes nor signals a change.
    if (!store.clear(&why)) {
        MessageBox::information(parent, u"错误"_s, fromGbk(why));
        return false;
    }
    return true;
}

void exportFavourites(QWidget* parent, const FavouritesStore& store) {
    std::vector<std::string> names;
    std::string why;
    if (!store.read(names, &why)) {
        MessageBox::information(parent, u"错误"_s, fromGbk(why));
        return;
    }
    // Either answer still exports the names; the answer only decides whether the attributes are
    // written too.
    const bool with_attributes =
        MessageBox::question(parent, u"询问"_s, u"是否同时导出拼音、笔画、五行等属性？"_s);
    if (!write_attribute_export(names, with_attributes)) {
        MessageBox::information(parent, u"错误"_s,
                                u"无法写入文件：%1"_s.arg(fromGbk(attribute_export_path())));
        return;
    }
    ExportBox::show(parent, attribute_export_path());
}

void showFavouritesFailure(QWidget* parent, const std::string& why) {
    MessageBox::information(parent, u"错误"_s, fromGbk(why));
}

const QTextDocument* favouritesPrintDocument(QTextDocument* document,
                                             const FavouritesStore& store) {
    // setHtml replaces whatever the document held, so one document can be reused for every repaint
    // or PDF, each time with the current list.
    document->setHtml(fromGbk(favourites_print_html(store.load())));
    return document;
}

QPrintPreviewDialog* previewFavourites(QWidget* parent, const FavouritesStore& store) {
    // The document lives as long as the preview that paints it.
    auto* document = new QTextDocument;
    QPrintPreviewDialog* dialog = previewPrint(
        parent, [document, store] { return favouritesPrintDocument(document, store); });
    document->setParent(dialog);
    return dialog;
}

QPushButton* addFavouritesPdfButton(QWidget* parent, QRect where, const FavouritesStore& store) {
    // Parenting the document to parent ties its lifetime to the window that holds the button,
    // which outlives each click's callback.
    auto* document = new QTextDocument(parent);
    return addPdfButton(
        parent, where, [document, store] { return favouritesPrintDocument(document, store); },
        [] { return u"自选列表"_s; });
}

std::vector<ReadAloudButton::Name> namesToRead(const std::vector<std::string>& names,
                                               const std::string& surname) {
    std::vector<ReadAloudButton::Name> out;
    // Every name gets the same surname; an empty list gives an empty result.
    for (const std::string& n : names) out.push_back({n, surname});
    return out;
}

void writeAttributePageFiles() {
    write_attribute_page_files(data_subdirectory());
}

}  // namespace lancheng
