#include "favourites/ui/favourites_actions.h"

#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QUrl>

#include "base/data_directory.h"
#include "favourites/favourites_store.h"
#include "favourites/name_attributes.h"
#include "platform/file_io.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/text_file.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

int showFavouritesTable(HtmlView* view, const FavouritesStore& store) {
    std::vector<std::string> names;
    std::string why;
    if (!store.read(names, &why)) MessageBox::information(view->window(), u"错误"_s, fromGbk(why));
    const std::string html = favourites_page(names);
    const std::string path = data_subdirectory() + std::string(kFavouritesPageFile);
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
                         if (url.hasQuery()) address += u'?' + url.query(QUrl::FullyDecoded);
                         handler(address);
                     });
}

bool askAndClearFavourites(QWidget* parent, const FavouritesStore& store) {
    if (!MessageBox::question(parent, u"询问"_s, u"是否清空自选列表？"_s)) return false;
    std::string why;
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
    const bool with_attributes =
        MessageBox::question(parent, u"询问"_s, u"是否同时导出拼音、笔画、五行等属性？"_s);
    if (!write_attribute_export(names, with_attributes)) {
        MessageBox::information(parent, u"错误"_s,
                                u"无法写入文件：%1"_s.arg(fromGbk(attribute_export_path())));
        return;
    }
    openTextFile(parent, attribute_export_path());
}

void showFavouritesFailure(QWidget* parent, const std::string& why) {
    MessageBox::information(parent, u"错误"_s, fromGbk(why));
}

QPrintPreviewDialog* previewPrint(HtmlView* view) {
    auto* dialog = new QPrintPreviewDialog(view->window());
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->printer()->setPageOrientation(QPageLayout::Landscape);
    QObject::connect(dialog, &QPrintPreviewDialog::paintRequested, view,
                     [view](QPrinter* printer) { view->document()->print(printer); });
    placeBeside(dialog, view->window());
    dialog->open();
    return dialog;
}

void writeAttributePageFiles() {
    write_attribute_page_files(data_subdirectory());
}

}  // namespace lancheng
