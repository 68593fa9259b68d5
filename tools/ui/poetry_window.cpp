/*
 * Builds the poetry naming dialog and carries the work between its tabs. The pick tab's signals
 * start poet searches, poem-list and poem-page fetches and filtering. The naming tab's signals
 * start the generation run and saving. Poem lists and pages come through fetchInBackground,
 * guarded by request counters so only the newest answer is shown. Filtering and generation run on
 * the two BackgroundJobs and post their results back to the UI thread. A single-shot timer does
 * the first load after construction. A yellow overlay frame covers the tabs while a query or a run
 * is on.
 */
#include "tools/ui/poetry_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <memory>

#include "base/data_directory.h"
#include "numerology/ui/score_window.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "tools/poetry_corpus.h"
#include "tools/ui/poetry_favourites_tab.h"
#include "tools/ui/poetry_help_tab.h"
#include "tools/ui/poetry_naming_tab.h"
#include "tools/ui/poetry_pick_tab.h"
#include "widgets/background_job.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Used as the object name and restored as the caption after loading and each poem-list answer.
const QString kTitle = u"自选诗词取名"_s;

// Where the help page is written; the poem pages find the background image there too.
std::string helpPage() {
    return data_subdirectory() + "wordhelp.htm";
}

// The frame is a child of the dialog, not of the layout, so it can lie over the tabs. It stays
// hidden until setBusy shows and centres it.
QLabel* busyFrame(QWidget* parent, const QString& name, const QString& text) {
    auto* b = new QLabel(text, parent);
    b->setObjectName(name);
    b->resize(240, 60);
    b->setAlignment(Qt::AlignCenter);
    b->setFrameShape(QFrame::Box);
    b->setAutoFillBackground(true);
    b->setStyleSheet(u"background-color: #FFFFE0; border: 2px solid #FF9900;"_s);
    // Lies over the tabs by design while the window is busy.
    b->setProperty("busyOverlay", true);
    b->hide();
    return b;
}

}  // namespace

PoetryWindow::PoetryWindow(const NamingInputs& inputs, QWidget* parent,
                           PoetryFavouritesAccess* favourites)
    : QDialog(parent), favourites_(favourites) {
    job_ = new BackgroundJob(this, u"诗词取名"_s);
    filter_job_ = new BackgroundJob(this, u"诗词筛选"_s);
    // Both the ASCII space and the full-width space are removed. Example: "欧阳 " becomes "欧阳".
    surname_ = gbk_replace_all(gbk_replace_all(inputs.surname, " ", ""), "　", "");
    // Sex is Boy or Girl here. Unknown is only the member's default.
    sex_ = inputs.male ? ChildSex::Boy : ChildSex::Girl;
    setObjectName(kTitle);
    setWindowTitle(u"载入中,请稍等..."_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);

    // The background image and the help page must be on disk before buildControls: the help tab
    // and the first showPage open helpPage().
    const std::string folder = data_subdirectory();
    make_directories(folder);
    write_file(folder + "backpic.gif", poetry_background_image());
    write_file(helpPage(), poetry_help_page());

    buildControls();
    pick_->showPage(helpPage(), false);
    // Below this the lists and the poem would show too few rows to work with.
    setMinimumSize(layout()->minimumSize().expandedTo(QSize(720, 480)));
    resize(900, 620);
    // The load overlay stays up until loadOnStart has filled the lists.
    setBusy(busy_load_, true);

    // The 10 ms single-shot timer moves the slow corpus load out of the constructor, so the dialog
    // appears first with its "载入中" caption.
    load_timer_ = new QTimer(this);
    load_timer_->setObjectName(u"时钟Load"_s);
    load_timer_->setSingleShot(true);
    connect(load_timer_, &QTimer::timeout, this, &PoetryWindow::loadOnStart);
    load_timer_->start(10);
    guardGbkInputs(this);
}

PoetryWindow::~PoetryWindow() = default;

void PoetryWindow::buildControls() {
    tabs_ = new QTabWidget;
    tabs_->setObjectName(u"选择夹1"_s);
    pick_ = new PoetryPickTab;
    naming_ = new PoetryNamingTab(surname_, sex_);
    saved_ = new PoetryFavouritesTab(surname_);
    // The store is handed over before any reload. With a null store the favourites tab gets null.
    saved_->setStore(favourites_);
    tabs_->addTab(pick_, u"选取诗词"_s);
    tabs_->addTab(naming_, u"诗词取名"_s);
    tabs_->addTab(saved_, u"⊿自选列表"_s);
    tabs_->addTab(new PoetryHelpTab(helpPage()), u"⊿使用帮助"_s);

    status_ = new QStatusBar;
    status_->setObjectName(u"状态条1"_s);
    status_->setSizeGripEnabled(false);
    notice_ = new FavouriteNotice;
    status_->addPermanentWidget(notice_);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 0);
    layout->addWidget(tabs_, 1);
    layout->addWidget(status_);

    // Over the tabs while a query or a run is on, outside the layout.
    busy_load_ = busyFrame(this, u"外形框1"_s, u"正在查询,请稍等...."_s);
    busy_generate_ = busyFrame(this, u"外形框2"_s, u"正在生成,请稍等...."_s);

    connect(pick_, &PoetryPickTab::searchRequested, this, &PoetryWindow::searchPoets);
    connect(pick_, &PoetryPickTab::poetChosen, this, &PoetryWindow::loadPoems);
    connect(pick_, &PoetryPickTab::poemChosen, this, &PoetryWindow::showPoem);
    connect(pick_, &PoetryPickTab::usePoemRequested, this, &PoetryWindow::usePoem);
    connect(pick_, &PoetryPickTab::filterRequested, this, &PoetryWindow::filterPoems);
    connect(naming_, &PoetryNamingTab::firstStepRequested, this,
            [this] { tabs_->setCurrentWidget(pick_); });
    connect(naming_, &PoetryNamingTab::generateRequested, this, &PoetryWindow::generate);
    connect(naming_, &PoetryNamingTab::saveRequested, this, &PoetryWindow::saveFavourite);
    connect(naming_, &PoetryNamingTab::scoreRequested, this, &PoetryWindow::openScoreWindow);
    connect(saved_, &PoetryFavouritesTab::reviewRequested, this, &PoetryWindow::openScoreWindow);
}

void PoetryWindow::loadOnStart() {
    pick_->showPoets(poetry_poets());
    saved_->reload();
    // The first poet's poems are shown before any choice.
    const auto& poets = poetry_poets();
    // If the corpus lists no poets, "李白" is still asked for, so the first list is usually empty.
    // The corpus problem then appears in the status bar.
    const std::string first = poets.empty() ? std::string("李白") : poets.front();
    std::vector<PoemListEntry> poems;
    for (const auto& p : poems_of_poet(first)) {
        auto entry = parse_poem_list(poem_list_line(p));
        // Each poem becomes one list line and is parsed back. Lines that parse to nothing are
        // dropped.
        if (!entry.empty()) poems.push_back(std::move(entry.front()));
    }
    pick_->showPoems(poems);
    setBusy(busy_load_, false);
    setWindowTitle(kTitle);
    // A corpus that is missing or failed its check is said where the poems would be.
    const std::string problem = poems.empty() ? poetry_corpus_problem() : std::string();
    status(problem.empty() ? u"当前诗人:"_s + fromGbk(first) : fromGbk(problem));
    pick_->focusPoets();
    loaded_ = true;
    // loaded_ is set before maximizing, and setFavourites reloads the favourites only after this
    // point.
    setWindowState(windowState() | Qt::WindowMaximized);
}

void PoetryWindow::searchPoets() {
    // An empty searchText, including the grey placeholder, is passed on as the query. The message
    // tells the user to search with an empty box to get every poet back.
    pick_->showPoets(search_poets(pick_->searchText()));
    MessageBox::information(this, u"提示"_s,
                            u"查询完成，如果需要恢复所有诗人列表，将查询关键词留空"_s);
}

void PoetryWindow::loadPoems(const QString& poet) {
    setBusy(busy_load_, true);
    pick_->awaitPoems();
    status(u"正在查询["_s + poet + u"]相关作品..."_s);
    // Each request takes a new number. Example: choose poet A (asked 1), then B (asked 2). A's
    // late answer sees 1 ≠ 2 and is dropped, and the overlay stays until B's answer arrives.
    const quint64 asked = ++list_request_;
    const std::string name = toGbk(poet);
    fetchInBackground(this, poem_list_request(name), [this, asked, name](std::string response) {
        if (asked == list_request_) poemsFetched(name, response);
    });
}

void PoetryWindow::poemsFetched(const std::string& poet, const std::string& response) {
    pick_->showPoems(parse_poem_list(response));
    status(u"当前诗人:"_s + fromGbk(poet));
    setWindowTitle(kTitle);
    setBusy(busy_load_, false);
    // The failure caption replaces kTitle, which was set just before.
    if (response.empty())
        setWindowTitle(u"查询失败,请检查诗词库或服务器设置! (本机诗词库中没有找到该诗人的作品)"_s);
}

void PoetryWindow::showPoem(const QString& id, const QString& title) {
    setBusy(busy_load_, true);
    status(u"正在查询["_s + title + u"]..."_s);
    const quint64 asked = ++poem_request_;
    fetchInBackground(this, poem_page_request(toGbk(id)), [this, asked](std::string page) {
        if (asked == poem_request_) poemFetched(page);
    });
}

void PoetryWindow::poemFetched(const std::string& page) {
    // Stored even when empty. A failed fetch therefore makes usePoem refuse, although ④ may still
    // be enabled from an earlier poem.
    poem_page_ = page;
    poem_title_ = poem_page_title(page);
    if (!page.empty()) {
        // Written next to backpic.gif, where the poem page looks for its background image.
        const std::string path = data_subdirectory() + "word_temp.htm";
        write_file(path, poem_view_page(page));
        pick_->showPage(path, true);
    }
    status(page.empty() ? u"查询失败"_s : u"查询完成!"_s);
    setBusy(busy_load_, false);
}

void PoetryWindow::usePoem() {
    if (poem_page_.empty()) {
        MessageBox::information(this, u"提示"_s, u"请先选择一首诗词"_s);
        return;
    }
    status(u"【诗词名称】"_s + fromGbk(poem_source_title(poem_title_)));
    // cleaned_ is both the grid's source and the text a later run records for saving.
    cleaned_ = clean_poem_text(poem_page_body(poem_page_));
    naming_->showGrid(build_allowed_grid(cleaned_, naming_characters()));
    tabs_->setCurrentWidget(naming_);
}

void PoetryWindow::filterPoems() {
    std::string chars = pick_->filterText();
    // Without typed filter text, the characters ticked on the naming tab are joined in grid order.
    if (chars.empty())
        for (const std::string& c : naming_->tickedCharacters()) chars += c;
    if (chars.empty()) {
        MessageBox::information(this, u"提示"_s, u"请先输入要包含的字，或在“诗词取名”页勾选文字"_s);
        return;
    }
    setBusy(busy_load_, true);
    pick_->awaitPoems();
    filter_job_->start([w = this, chars](BackgroundJob::Reporter& job) {
        auto poems = std::make_shared<std::vector<PoemListEntry>>();
        for (const auto& h : find_poem_sources(chars, 500))
            poems->push_back({h.author + ": " + h.title + " ", std::to_string(h.id)});
        job.post([w, poems, chars] { w->poemsFiltered(*poems, chars); });
    });
}

void PoetryWindow::poemsFiltered(const std::vector<PoemListEntry>& poems,
                                 const std::string& chars) {
    pick_->showPoems(poems);
    setBusy(busy_load_, false);
    status(u"筛选完成：含有["_s + fromGbk(chars) + u"]的诗词 "_s + QString::number(poems.size()) +
           u" 首"_s);
}

void PoetryWindow::generate() {
    const std::vector<std::string> chars = naming_->tickedCharacters();
    if (chars.empty()) {
        MessageBox::information(this, u"提示"_s, u"请在左边诗词中勾选允许用于取名的字"_s);
        return;
    }
    setBusy(busy_generate_, true);
    naming_->startNames();
    // The surname and characters are copied into the closure, so the worker thread never reads the
    // dialog's members.
    job_->start([w = this, surname = surname_, chars](BackgroundJob::Reporter& job) {
        std::size_t last_shown = 0;
        auto list = std::make_shared<ReportList>(generate_poetry_names(
            surname, chars,
            [&](std::size_t c, std::size_t n) {
                // The caption follows every 64th pair and the last one, not every pair.
                if (c != n && c - last_shown < 64) return;
                last_shown = c;
                job.post([w, c, n] {
                    w->setWindowTitle(QString::number(c) + u"/"_s + QString::number(n));
                });
            },
            &job.control()));
        job.post([w, list] { w->generationDone(*list); });
    });
}

void PoetryWindow::generationDone(const ReportList& list) {
    // This interim caption shows while the table fills, and the count caption then replaces it.
    setWindowTitle(u"处理中.请稍等..."_s);
    naming_->showNames(list);
    setWindowTitle(u"生成完成！"_s + QString::number(list.rows.size()) + u"个名字"_s);
    // The source and text are taken when the run ends, from the current poem title and cleaned_,
    // for saveFavourite to use.
    generated_source_ = poem_source_title(poem_title_);
    generated_text_ = cleaned_;
    setBusy(busy_generate_, false);
    // The count is the number of rows in the list handed over.
    emit generationFinished(static_cast<int>(list.rows.size()));
}

void PoetryWindow::openScoreWindow(const QString& name) {
    const std::string full = toGbk(name);
    // GBK stores a Chinese character in two bytes, so the last four bytes are the two-character
    // given name. Example: "李白云" (6 bytes) gives "白云". Anything under 4 bytes is ignored.
    if (full.size() < 4) return;
    // The window knows no birth date: the report and the check-up go without one.
    ScoringInput input{surname_, full.substr(full.size() - 4)};
    input.sex = sex_;
    ScoreWindow::open(input, this);
}

void PoetryWindow::saveFavourite() {
    const PoetryNamingTab::Selection chosen = naming_->selection();
    // Nothing is selected, so there is nothing to save.
    if (chosen.name.empty()) return;
    if (!favourites_) {
        MessageBox::information(this, u"错误"_s, u"自选列表暂不可用"_s);
        return;
    }
    // The save button is disabled while the store works and is given back after each of the three
    // outcomes.
    naming_->setSaveEnabled(false);
    PoetryFavouriteRecord e;
    e.surname = surname_;
    e.name = chosen.name;
    e.score = chosen.score;
    e.source = generated_source_;
    e.excerpt =
        poetry_excerpt(e.name.substr(e.name.size() >= 4 ? e.name.size() - 4 : 0), generated_text_);
    e.full_text = generated_text_;
    const QString name = fromGbk(e.name);
    if (favourites_->save(e)) {
        notice_->say(true, name);
        saved_->reload();
    } else if (const std::string failure = favourites_->last_failure(); !failure.empty()) {
        MessageBox::information(this, u"错误"_s,
                                u"未能加入自选列表 ["_s + name + u"]\n"_s + fromGbk(failure));
    } else {
        notice_->say(false, name);
    }
    naming_->setSaveEnabled(true);
}

void PoetryWindow::setBusy(QLabel* frame, bool busy) {
    // Frames are only placed when shown. A later resize of the dialog does not re-centre them.
    frame->setVisible(busy);
    if (busy) {
        frame->raise();
        // Example: a 900×620 dialog puts the 240×60 frame at (330, 280).
        frame->move((width() - frame->width()) / 2, (height() - frame->height()) / 2);
    }
}

void PoetryWindow::status(const QString& text) {
    status_->showMessage(text);
}

void PoetryWindow::setFavourites(PoetryFavouritesAccess* favourites) {
    favourites_ = favourites;
    saved_->setStore(favourites);
    // Before the first load, loadOnStart does this reload itself.
    if (loaded_) saved_->reload();
}

bool PoetryWindow::generating() const {
    // Only the generation job counts. A running filter job does not.
    return job_->running();
}

void PoetryWindow::closeEvent(QCloseEvent* event) {
    // The names formed so far still arrive and end the run as a finished one does.
    job_->stop();
    QDialog::closeEvent(event);
}

}  // namespace lancheng
