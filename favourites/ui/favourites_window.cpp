/*
 * The window for one surname and sex, kept in step with its FavouritesStore. After every change
 * (clear, or a delete link that reaches the store), refresh rewrites and shows the table and
 * resets the title with the count, and then favouritesChanged is emitted. Character links open one
 * dictionary window, made on first use and held in a QPointer. The window deletes itself when
 * closed.
 */
#include "favourites/ui/favourites_window.h"

#include <QLabel>
#include <QPushButton>

#include "base/data_directory.h"
#include "chars/ui/dictionary_window.h"
#include "favourites/name_attributes.h"
#include "favourites/print_page.h"
#include "favourites/ui/favourites_actions.h"
#include "platform/file_io.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/placement.h"
#include "widgets/read_aloud.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

FavouritesWindow::FavouritesWindow(const NamingInputs& inputs, QWidget* parent)
    : QWidget(parent, Qt::Window),
      store_(
          [&] {
              // Spaces are removed before the surname keys the store, so "欧 阳" and "欧阳" reach the
              // same list.
              std::string surname = inputs.surname;
              std::erase(surname, ' ');
              return surname;
          }(),
          inputs.male) {
    setObjectName(u"自选列表"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setDesignSize(this, 1000, 600);
    // The directory and the linked pages and icons are written before refresh, so the first table
    // written there finds its files.
    make_directories(data_subdirectory());
    writeAttributePageFiles();

    view_ = new HtmlView(this);
    view_->setObjectName(u"超文本浏览框2"_s);
    view_->setGeometry(8, 8, 984, 536);
    auto* print = new QPushButton(u"打印(&P)"_s, this);
    print->setObjectName(u"按钮1"_s);
    print->setGeometry(8, 556, 90, 32);
    auto* clear = new QPushButton(u"清空"_s, this);
    clear->setObjectName(u"按钮5"_s);
    clear->setGeometry(210, 556, 90, 32);
    auto* exporting = new QPushButton(u"导出"_s, this);
    exporting->setObjectName(u"按钮2"_s);
    exporting->setGeometry(306, 556, 90, 32);
    read_aloud_ = new ReadAloudButton(this);
    read_aloud_->setGeometry(402, 556, 90, 32);
    // The lambda reads the store when it is called, not now, so "读一读" follows later deletions and
    // clears.
    read_aloud_->setNames([this] { return namesToRead(store_.load(), store_.surname()); });
    auto* hint = new QLabel(fromGbk(kPrintHint), this);
    hint->setObjectName(u"透明标签1"_s);
    hint->setGeometry(504, 562, 300, 22);
    enrol_anchor(view_, 1);
    for (QWidget* w : std::initializer_list<QWidget*>{print, clear, exporting, read_aloud_, hint}) {
        enrol_anchor(w, 3);
    }
    // The PDF button fills the gap between print (8 + 90 = 98) and clear (210), running from 104
    // to 204.
    addFavouritesPdfButton(this, QRect(104, 556, 100, 32), store_);

    // The returned dialog is not kept; it deletes itself when closed.
    connect(print, &QPushButton::clicked, this, [this] { previewFavourites(this, store_); });
    connect(clear, &QPushButton::clicked, this, [this] {
        if (askAndClearFavourites(this, store_)) {
            refresh();
            emit favouritesChanged();
        }
    });
    connect(exporting, &QPushButton::clicked, this, [this] { exportFavourites(this, store_); });
    handleLinksItself(view_, [this](const QString& a) { followLink(a); });
    refresh();
}

void FavouritesWindow::refresh() {
    const int count = showFavouritesTable(view_, store_);
    setWindowTitle(fromGbk(favourites_caption(static_cast<std::size_t>(count), true)));
}

void FavouritesWindow::followLink(const QString& address) {
    const AttributeLinkTarget target = attribute_link_target(toGbk(address));
    if (target.kind == AttributeLinkTarget::character) {
        // QPointer turns null once the dictionary is deleted, so a new one is made on the next
        // character link.
        if (!dictionary_) dictionary_ = new DictionaryWindow(this);
        dictionary_->showCharacter(fromGbk(target.text));
        // It is placed beside this window only when hidden, so a dictionary the user has moved
        // stays where it is.
        if (!dictionary_->isVisible()) placeBeside(dictionary_, this);
        dictionary_->show();
        dictionary_->raise();
    } else if (target.kind == AttributeLinkTarget::name) {
        // Refresh and the signal run even after a failed removal, once the reason has been shown.
        if (std::string why; !store_.remove(target.text, &why)) showFavouritesFailure(this, why);
        refresh();
        emit favouritesChanged();
    }
}

}  // namespace lancheng
