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
#include "widgets/favourite_notice.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/web_viewer.h"
#include "widgets/window_placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

void MainWindow::connectToolWindows() {
    GenerationController* g = generation_;

    // The modes that have their own window.
    g->setModeHandler(GenerationMode::Poetry, [this] {
        const NamingInputs inputs = namingInputs();
        StoredPoetryFavourites favourites(inputs.surname, inputs.male);
        if (const std::string notice = favourites.opening_notice(); !notice.empty())
            MessageBox::information(this, u"错误"_s, fromGbk(notice));
        PoetryWindow window(inputs, this, &favourites);
        placeBeside(&window, this);
        window.exec();
    });
    g->setModeHandler(GenerationMode::Combination, [this] {
        showPage(Page::Combination);
        combination_page_->askForCharacters();
    });
    g->setModeHandler(GenerationMode::Nickname, [this] {
        NicknameWindow window(namingInputs(), this);
        placeBeside(&window, this);
        window.exec();
    });
    g->setModeHandler(GenerationMode::English, [this] {
        EnglishNameWindow window(namingInputs(), this);
        placeBeside(&window, this);
        window.exec();
    });
    combination_page_->setInputsSource([this] { return namingInputs(); });
    connect(
        combination_page_, &CombinationPage::statusText, this,
        [this](int pane, const QString& text) { setStatus(static_cast<StatusPane>(pane), text); });

    // Filters of the classic list and of the high-score list.
    connect(classic_page_->filterButton(), &QPushButton::clicked, this, [this] {
        FilterWindow* window =
            FilterWindow::classic(namingInputs(), generation_->classicNamesText(), this);
        connect(window, &FilterWindow::classicFiltered, this, [this](const QString& text) {
            generation_->setClassicNamesText(toGbk(text));
            generation_->showClassicList();
        });
        placeBeside(window, this);
        window->open();
    });
    // The list filter window hands its test or its restore to the high-score run.
    connect(high_score_page_, &HighScorePage::listFilterRequested, this, [this] {
        HighScoreRunService* run = high_score_run_;
        FilterWindow* window = FilterWindow::list(namingInputs(), run->runBusy(), this);
        connect(window, &FilterWindow::filterRequested, run, &HighScoreRunService::filter);
        connect(window, &FilterWindow::restoreRequested, run, &HighScoreRunService::restore);
        placeBeside(window, this);
        window->open();
    });
    connect(classic_page_->moreButton(), &QPushButton::clicked, this, &MainWindow::openSuperFilter);

    // Favourites and the attributes of the classic names.
    connect(classic_page_->attributesButton(), &QPushButton::clicked, this, [this] {
        auto* window =
            new NameAttributesWindow(namingInputs(), generation_->classicListText(), this);
        placeBeside(window, this);
        window->showMaximized();
    });
    connect(classic_page_->originButton(), &QPushButton::clicked, this, [this] {
        WebViewer::open(u"姓氏起源"_s, surname_page_path(namingInputs().surname), this)
            ->setObjectName(u"姓氏起源"_s);
    });
    ResultListPage* list = high_score_page_->resultList();
    connect(list, &ResultListPage::addFavouriteRequested, this, [this](const QString& name) {
        const NamingInputs inputs = namingInputs();
        std::string why;
        const FavouriteAdd added =
            FavouritesStore(inputs.surname, inputs.male).add(toGbk(name), &why);
        if (added == FavouriteAdd::failed)
            MessageBox::information(this, u"错误"_s, fromGbk(why));
        else
            favourite_notice_->say(added == FavouriteAdd::added, name);
    });
    connect(list, &ResultListPage::showFavouritesRequested, this, &MainWindow::openFavourites);
    connect(g, &GenerationController::classicListShown, this,
            [this] { print_names_->setEnabled(true); });
}

void MainWindow::openFavourites() {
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
    auto* window = new SuperFilterWindow(namingInputs(), this);
    placeBeside(window, this);
    window->show();
}

void MainWindow::printClassicList() {
    NameListPrintWindow::open(generation_->classicNamesText(), this);
}

}  // namespace lancheng
