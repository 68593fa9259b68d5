/*
 * Builds a two-tab window over a fixed list of full names: the first tab pages through attribute
 * pages of those names, and the second shows the favourites held in a store chosen by surname and
 * sex. A page is requested through buildPage, built on a background job, and handed back to
 * pageReady. The building_ flag blocks overlapping builds, and the page controls stay disabled
 * until the page arrives. A link clicked in either view is parsed into a character, which opens
 * one shared dictionary window, or a name, which is added to or removed from the store. Changes to
 * the favourites are announced through favouritesChanged, and each finished page through
 * pageBuilt.
 */
#include "favourites/ui/name_attributes_window.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

#include "base/data_directory.h"
#include "chars/ui/dictionary_window.h"
#include "favourites/name_attributes.h"
#include "favourites/print_page.h"
#include "favourites/ui/favourites_actions.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "widgets/anchoring.h"
#include "widgets/background_job.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_qt.h"
#include "widgets/html_view.h"
#include "widgets/placement.h"
#include "widgets/read_aloud.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Creates a named push button owned by parent at a fixed design position; the anchoring code
// repositions it later.
QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect where) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(where);
    return b;
}

}  // namespace

NameAttributesWindow::NameAttributesWindow(const NamingInputs& inputs, std::string names_text,
                                           QWidget* parent)
    : QWidget(parent, Qt::Window),
      store_(without_blanks(inputs.surname), inputs.male),
      names_(split_names_text(names_text)) {
    setObjectName(u"查看各名字属性"_s);
    setWindowTitle(u"查看各名字属性"_s);
    setAttribute(Qt::WA_DeleteOnClose);
    setDesignSize(this, 1000, 640);
    // The directory must exist before the attribute page files are written into it, and before
    // pageReady writes the all-names page there.
    make_directories(data_subdirectory());
    writeAttributePageFiles();

    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(u"选择夹1"_s);
    tabs_->setGeometry(8, 8, 984, 570);
    auto* first = new QWidget;
    auto* second = new QWidget;
    // The pages get their real size only when the tab control lays them out; anchoring measures
    // the controls against the size they will have then.
    first->resize(978, 540);
    second->resize(978, 540);
    tabs_->addTab(first, u"查看各名字属性"_s);
    tabs_->addTab(second, u"自选列表"_s);

    names_view_ = new HtmlView(first);
    names_view_->setObjectName(u"超文本浏览框1"_s);
    names_view_->setGeometry(4, 4, 970, 490);
    previous_ = button(first, u"按钮3"_s, u"上一页"_s, QRect(4, 502, 80, 30));
    next_ = button(first, u"按钮4"_s, u"下一页"_s, QRect(90, 502, 80, 30));
    auto* jump = new QLabel(u"跳转到"_s, first);
    jump->setGeometry(186, 506, 48, 22);
    page_list_ = new QComboBox(first);
    page_list_->setObjectName(u"组合框1"_s);
    page_list_->setGeometry(236, 502, 70, 30);
    auto* page_word = new QLabel(u"页"_s, first);
    page_word->setGeometry(312, 506, 20, 22);
    // Beside the page controls, and moving with them, so it covers none of them.
    notice_ = new FavouriteNotice(first);
    notice_->setObjectName(u"透明标签4"_s);
    notice_->setGeometry(340, 506, 300, 22);

    favourites_view_ = new HtmlView(second);
    favourites_view_->setObjectName(u"超文本浏览框2"_s);
    favourites_view_->setGeometry(4, 4, 970, 530);

    auto* print = button(this, u"按钮1"_s, u"打印(&P)"_s, QRect(8, 592, 90, 32));
    auto* clear = button(this, u"按钮5"_s, u"清空"_s, QRect(210, 592, 90, 32));
    auto* exporting = button(this, u"按钮2"_s, u"导出"_s, QRect(306, 592, 90, 32));
    read_aloud_ = new ReadAloudButton(this);
    read_aloud_->setGeometry(402, 592, 90, 32);
    // The names of the page shown on the first tab, the favourites on the second.
    read_aloud_->setNames([this] {
        if (tabs_->currentIndex() == 1) return namesToRead(store_.load(), store_.surname());
        const std::size_t from = static_cast<std::size_t>(page_ - 1) * kNamesPerAttributePage;
        std::vector<std::string> shown;
        for (std::size_t i = from; i < names_.size() && i < from + kNamesPerAttributePage; ++i)
            shown.push_back(names_[i]);
        return namesToRead(shown, store_.surname());
    });
    auto* hint = new QLabel(fromGbk(kPrintHint), this);
    hint->setObjectName(u"透明标签1"_s);
    hint->setGeometry(504, 598, 300, 22);

    enrol_anchor(tabs_, 1);
    enrol_anchor(names_view_, 1);
    enrol_anchor(favourites_view_, 1);
    for (QWidget* w :
         std::initializer_list<QWidget*>{previous_, next_, jump, page_list_, page_word, notice_,
                                         print, clear, exporting, read_aloud_, hint}) {
        enrol_anchor(w, 3);
    }
    addFavouritesPdfButton(this, QRect(104, 592, 100, 32), store_);

    // Stops at page 1. The next button has no bound here; pageReady disables it from next_enabled.
    connect(previous_, &QPushButton::clicked, this, [this] {
        if (page_ - 1 >= 1) buildPage(page_ - 1);
    });
    connect(next_, &QPushButton::clicked, this, [this] { buildPage(page_ + 1); });
    // Combo entries are 0-based, so entry 0 is page 1.
    connect(page_list_, &QComboBox::activated, this, [this](int index) {
        buildPage(index + 1);
        next_->setFocus();
    });
    connect(tabs_, &QTabWidget::currentChanged, this, &NameAttributesWindow::tabChanged);
    connect(print, &QPushButton::clicked, this, [this] { previewFavourites(this, store_); });
    connect(clear, &QPushButton::clicked, this, [this] {
        if (askAndClearFavourites(this, store_)) {
            refreshFavourites();
            emit favouritesChanged();
        }
    });
    connect(exporting, &QPushButton::clicked, this, [this] { exportFavourites(this, store_); });
    handleLinksItself(names_view_, [this](const QString& a) { followAllNamesLink(a); });
    handleLinksItself(favourites_view_, [this](const QString& a) { followFavouritesLink(a); });

    // Comes last so that every control pageReady touches already exists.
    buildPage(1);
}

NameAttributesWindow::~NameAttributesWindow() = default;

void NameAttributesWindow::buildPage(int p) {
    // A second request while a page is building is dropped, not queued, so rapid clicks cannot
    // start parallel jobs.
    if (building_) return;
    building_ = true;
    previous_->setEnabled(false);
    next_->setEnabled(false);
    page_list_->setEnabled(false);
    // The worker owns a copy of the names and hands the finished page back to this thread.
    if (!job_) job_ = new BackgroundJob(this, u"名字属性"_s);
    // The names are copied into the lambda, so the worker never reads the member vector. The page
    // is held by a shared_ptr so the posted callback can be copied cheaply.
    job_->start([w = this, names = names_, p](BackgroundJob::Reporter& job) {
        auto page = std::make_shared<AttributePage>(build_attribute_page(names, p));
        job.post([w, page] { w->pageReady(*page); });
    });
}

void NameAttributesWindow::pageReady(const AttributePage& page) {
    building_ = false;
    page_ = page.page;
    page_count_ = page.count;
    // The combo is filled only once, from the count of the first page that arrives. Later pages
    // only move the selection.
    if (!page_list_filled_) {
        for (int i = 1; i <= page.count; ++i) page_list_->addItem(QString::number(i));
        page_list_filled_ = true;
    }
    page_list_->setEnabled(true);
    page_list_->setCurrentIndex(page.page - 1);
    previous_->setEnabled(page.previous_enabled);
    next_->setEnabled(page.next_enabled);
    page_caption_ = fromGbk(page.caption);
    // While the favourites tab is showing, the caption is only stored, and tabChanged puts it up
    // when tab 0 returns.
    if (tabs_->currentIndex() == 0) setWindowTitle(page_caption_);
    const std::string path = data_subdirectory() + std::string(kAllNamesPageFile);
    // If the page cannot be written or the file cannot be shown, the HTML is rendered directly
    // instead, with the data subdirectory passed along.
    if (!write_file(path, page.html) || !names_view_->showFile(path)) {
        names_view_->showGbkHtml(page.html, data_subdirectory());
    }
    emit pageBuilt(page_);
}

// Tab 0 restores the caption saved by pageReady. Any other tab reloads the favourites from the
// store each time it is entered.
void NameAttributesWindow::tabChanged(int index) {
    if (index == 0) {
        setWindowTitle(page_caption_);
        return;
    }
    setWindowTitle(u"自选列表"_s);
    refreshFavourites();
}

void NameAttributesWindow::refreshFavourites() {
    const int count = showFavouritesTable(favourites_view_, store_);
    // The title changes only on the favourites tab, so a refresh made from the first tab leaves
    // the page caption in place.
    if (tabs_->currentIndex() == 1) setWindowTitle(fromGbk(favourites_caption(count, false)));
}

void NameAttributesWindow::followAllNamesLink(const QString& address) {
    const AttributeLinkTarget target = attribute_link_target(toGbk(address));
    if (target.kind == AttributeLinkTarget::character) {
        openDictionary(fromGbk(target.text));
        return;
    }
    // Links of any other kind are ignored.
    if (target.kind != AttributeLinkTarget::name) return;
    const QString name = fromGbk(target.text);
    std::string why;
    // "added" shows a positive notice and signals a change. "present" shows the negative notice
    // and sends no signal. "failed" shows the reason store_ filled in.
    switch (store_.add(target.text, &why)) {
        case FavouriteAdd::added:
            notice_->say(true, name);
            emit favouritesChanged();
            break;
        case FavouriteAdd::present:
            notice_->say(false, name);
            break;
        case FavouriteAdd::failed:
            showFavouritesFailure(this, why);
            break;
    }
}

void NameAttributesWindow::followFavouritesLink(const QString& address) {
    const AttributeLinkTarget target = attribute_link_target(toGbk(address));
    if (target.kind == AttributeLinkTarget::character) {
        openDictionary(fromGbk(target.text));
    } else if (target.kind == AttributeLinkTarget::name) {
        if (std::string why; !store_.remove(target.text, &why)) showFavouritesFailure(this, why);
        // The table is refreshed and the signal sent even when removal failed.
        refreshFavourites();
        emit favouritesChanged();
    }
}

void NameAttributesWindow::openDictionary(const QString& character) {
    // QPointer turns null once the dictionary window is destroyed, so a closed dictionary is
    // created again.
    if (!dictionary_) dictionary_ = new DictionaryWindow(this);
    dictionary_->showCharacter(character);
    // Placed only when hidden, so a dictionary the user has moved keeps its position.
    if (!dictionary_->isVisible()) placeBeside(dictionary_, this);
    dictionary_->show();
    dictionary_->raise();
}

}  // namespace lancheng
