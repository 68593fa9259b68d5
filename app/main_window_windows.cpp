// The windows the main window opens: filters, favourites, printing, the dictionary, the
// super-auspicious generator and the poetry, combination, nickname and English-name modes.
#include <QAction>
#include <QPushButton>

#include "app/main_window.h"
#include "chars/ui/dictionary_window.h"
#include "favourites/favourites_store.h"
#include "favourites/ui/favourites_window.h"
#include "favourites/ui/name_attributes_window.h"
#include "favourites/ui/name_list_print_window.h"
#include "filters/ui/filter_window.h"
#include "filters/ui/super_filter_window.h"
#include "generation/ui/classic_page.h"
#include "generation/ui/generation_controller.h"
#include "generation/ui/high_score_page.h"
#include "generation/ui/high_score_run_service.h"
#include "generation/ui/result_list_page.h"
#include "numerology/ui/score_window.h"
#include "tools/poetry_favourites_store.h"
#include "tools/ui/combination_page.h"
#include "tools/ui/english_name_window.h"
#include "tools/ui/nickname_window.h"
#include "tools/ui/poetry_window.h"
#include "widgets/anchoring.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/web_viewer.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

void MainWindow::connectToolWindows() {
    // These handlers are registered on the controller, which calls them when their mode starts.
    GenerationController* g = generation_;

    // The modes that have their own window.
    g->setModeHandler(GenerationMode::Poetry, [this] {
        // The poetry favourites are opened for the current surname and sex. An opening notice is
        // shown, but the window still opens with that store.
        const NamingInputs inputs = namingInputs();
        StoredPoetryFavourites favourites(inputs.surname, inputs.male);
        if (const std::string notice = favourites.opening_notice(); !notice.empty())
            MessageBox::information(this, u"错误"_s, fromGbk(notice));
        // The window runs modally through exec(). The favourites store on the stack therefore
        // outlives every use the window makes of it.
        PoetryWindow window(inputs, this, &favourites);
        placeBeside(&window, this);
        window.exec();
    });
    g->setModeHandler(GenerationMode::Combination, [this] {
        // showPage builds the combination page if needed, so combination_page_ is set before it is
        // asked for characters.
        showPage(Page::Combination);
        combination_page_->askForCharacters();
    });
    g->setModeHandler(GenerationMode::Nickname, [this] {
        // The nickname and English-name windows are modal too, each reading the inputs as they are
        // when the mode starts.
        NicknameWindow window(namingInputs(), this);
        placeBeside(&window, this);
        window.exec();
    });
    g->setModeHandler(GenerationMode::English, [this] {
        EnglishNameWindow window(namingInputs(), this);
        placeBeside(&window, this);
        window.exec();
    });
    // The print-list action becomes usable once the controller has shown a classic list.
    connect(g, &GenerationController::classicListShown, this,
            [this] { print_names_->setEnabled(true); });
}

// ------------------------------------------------------------------ pages built when first shown

namespace {

// A page class fills its page of the page control and follows its size.
template <typename Content>
Content* fillPage(QWidget* page, Content* content) {
    // The content covers the whole page and is enrolled with anchor kind 1, the same kind given to
    // each page's main list.
    content->setGeometry(page->rect());
    enrol_anchor(content, 1);
    return content;
}

}  // namespace

void MainWindow::buildClassicPage(QWidget* page) {
    classic_page_ = fillPage(page, new ClassicPage(page));
    // The frame and list follow the page like the content does; the four buttons use anchor kind
    // 3.
    enrol_anchor(classic_page_->frame(), 1);
    enrol_anchor(classic_page_->list(), 1);
    for (QPushButton* b : {classic_page_->moreButton(), classic_page_->filterButton(),
                           classic_page_->attributesButton(), classic_page_->originButton()})
        enrol_anchor(b, 3);

    // The filter, the super-auspicious generator, the attributes and the surname's origin.
    connect(classic_page_->filterButton(), &QPushButton::clicked, this, [this] {
        // The filter starts from the current classic names. Its result is converted back to GBK,
        // replaces the names, and the list is shown again.
        FilterWindow* window =
            FilterWindow::classic(namingInputs(), generation_->classicNamesText(), this);
        connect(window, &FilterWindow::classicFiltered, this, [this](const QString& text) {
            generation_->setClassicNamesText(toGbk(text));
            generation_->showClassicList();
        });
        placeBeside(window, this);
        window->open();
    });
    connect(classic_page_->moreButton(), &QPushButton::clicked, this, &MainWindow::openSuperFilter);
    connect(classic_page_->attributesButton(), &QPushButton::clicked, this, [this] {
        // The attributes window gets the classic list text and opens maximised, beside the main
        // window.
        auto* window =
            new NameAttributesWindow(namingInputs(), generation_->classicListText(), this);
        placeBeside(window, this);
        window->showMaximized();
    });
    connect(classic_page_->originButton(), &QPushButton::clicked, this, [this] {
        // The origin page is chosen by the surname at the moment of the click.
        WebViewer::open(u"姓氏起源"_s, surname_page_path(namingInputs().surname), this)
            ->setObjectName(u"姓氏起源"_s);
    });
}

void MainWindow::buildHighScorePage(QWidget* page) {
    // The page is given the high-score run service, which the list filter below also uses.
    high_score_page_ = fillPage(page, new HighScorePage(high_score_run_, page));
    HighScorePage* p = high_score_page_;
    enrol_anchor(p->listHost(), 1);
    for (QWidget* w : {static_cast<QWidget*>(p->note()), static_cast<QWidget*>(p->cleanOnlyBox()),
                       static_cast<QWidget*>(p->favourableButton())})
        enrol_anchor(w, 2);
    for (QPushButton* b : {p->filterButton(), p->exportButton(), p->generateButton()})
        enrol_anchor(b, 3);

    connect(p, &HighScorePage::focusSurnameRequested, this, [this] { surname_edit_->setFocus(); });
    // The list filter window hands its test or its restore to the high-score run.
    connect(p, &HighScorePage::listFilterRequested, this, [this] {
        HighScoreRunService* run = high_score_run_;
        // The run's busy state is passed when the filter window opens, not watched afterwards.
        FilterWindow* window = FilterWindow::list(namingInputs(), run->runBusy(), this);
        // Filter and restore requests go straight to the run service.
        connect(window, &FilterWindow::filterRequested, run, &HighScoreRunService::filter);
        connect(window, &FilterWindow::restoreRequested, run, &HighScoreRunService::restore);
        placeBeside(window, this);
        window->open();
    });
    // A name of the list into the favourites, and the favourites window.
    ResultListPage* list = p->resultList();
    connect(list, &ResultListPage::addFavouriteRequested, this, [this](const QString& name) {
        const NamingInputs inputs = namingInputs();
        std::string why;
        // A store is opened for the current surname and sex on each add. A failure shows the
        // reason; otherwise the notice reports whether the name was added.
        const FavouriteAdd added =
            FavouritesStore(inputs.surname, inputs.male).add(toGbk(name), &why);
        if (added == FavouriteAdd::failed)
            MessageBox::information(this, u"错误"_s, fromGbk(why));
        else
            favourite_notice_->say(added == FavouriteAdd::added, name);
    });
    connect(list, &ResultListPage::showFavouritesRequested, this, &MainWindow::openFavourites);
}

void MainWindow::buildCombinationPage(QWidget* page) {
    combination_page_ = fillPage(page, new CombinationPage(page));
    combination_page_->setInputsSource([this] { return namingInputs(); });
    // Pane numbers from the combination page are cast straight to StatusPane.
    connect(
        combination_page_, &CombinationPage::statusText, this,
        [this](int pane, const QString& text) { setStatus(static_cast<StatusPane>(pane), text); });
}

// ------------------------------------------------------------------ windows

void MainWindow::openFavourites() {
    // Each call opens a new favourites window for the current inputs, parented to the main window.
    auto* window = new FavouritesWindow(namingInputs(), this);
    placeBeside(window, this);
    window->showMaximized();
}

void MainWindow::openDictionary() {
    auto* window = new DictionaryWindow(this);
    placeBeside(window, this);
    window->show();
}

void MainWindow::openSuperFilter() {
    // Each call opens a new super-auspicious window; the classic page's more button opens it too.
    auto* window = new SuperFilterWindow(namingInputs(), this);
    placeBeside(window, this);
    window->show();
}

void MainWindow::printClassicList() {
    // Prints the classic names the controller holds now, including any filter result.
    NameListPrintWindow::open(generation_->classicNamesText(), this);
}

}  // namespace lancheng
