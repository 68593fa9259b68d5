/*
 * Builds and runs the main window: a tab control with hidden headers whose eight pages are
 * selected only from code. The naming page is built in the constructor, and page() builds each
 * other page the first time it is asked for or shown. The naming inputs are read on demand through
 * namingInputs(), which is passed as a callback to the generation controller and the high-score
 * run. The window's signals carry mode starts, start-up completion and stop requests to those two
 * objects, and their progress, status and state come back to the progress bar, the status panes
 * and the caption. Settings are saved and workers stopped exactly once, on close or on
 * destruction, whichever comes first.
 */
#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStatusBar>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>

#include "app/workbench.h"
#include "base/identity.h"
#include "birth/age_calculator.h"
#include "birth/ui/age_calculator_page.h"
#include "birth/ui/element_balance_view.h"
#include "generation/generation_char.h"
#include "generation/generation_mode.h"
#include "generation/ui/classic_page.h"
#include "generation/ui/generation_controller.h"
#include "generation/ui/generation_marker.h"
#include "generation/ui/high_score_run_service.h"
#include "platform/gbk_text.h"
#include "tools/poetry_corpus.h"
#include "widgets/anchoring.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/placement.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Design size of a page of the main page control; controls are placed in these coordinates
// and the anchoring service keeps them in place when the window changes size.
constexpr int kPageWidth = 717;
constexpr int kPageHeight = 462;
// Design width of the window area and the page control, slightly wider than a page.
constexpr int kWindowWidth = 721;

// The caption is the product name and version, with a suffix only while a run is going or is
// paused.
QString caption_of(MainWindow::CaptionState state) {
    QString caption = fromGbk(kProductName) + u" v"_s + fromGbk(kProductVersion);
    switch (state) {
        case MainWindow::CaptionState::Idle:
            break;
        case MainWindow::CaptionState::Running:
            caption += u" - 程序运行中,稍等!"_s;
            break;
        case MainWindow::CaptionState::Paused:
            caption += u" - 程序已被用户暂停,请点'继续'以恢复运行!"_s;
            break;
    }
    return caption;
}

}  // namespace

// Passes the fetch on to Workbench, so it must be set before a Workbench finishes its start-up to
// take effect.
void MainWindow::setStartupFetch(std::function<std::string()> fetch) {
    Workbench::setStartupFetch(std::move(fetch));
}

MainWindow::MainWindow(QWidget* parent) : MainWindow(nullptr, parent) {}

MainWindow::MainWindow(Workbench* workbench, QWidget* parent)
    : QMainWindow(parent), workbench_(workbench ? workbench : new Workbench(this)) {
    setObjectName(u"主窗口"_s);
    setWindowTitle(caption_of(CaptionState::Idle));

    // Pages with hidden headers, the window width, the first page. The naming page is built
    // now; every other page when it is first shown.
    buildPages();
    buildCommands();
    buildStatusBar();
    setDesignSize(this, kWindowWidth, 600);

    // Restore the inputs and derive the dependent ones: the birth lists and their selections,
    // the hint menu item.
    restoreSettings();
    // Connected after restoreSettings, so the day list is linked to the restored year and month.
    connectDayLists(year_, month_, day_);
    // Every box refuses a character GBK lacks where it is typed.
    guardGbkInputs(this);

    // Anchoring.
    enrolAnchors();

    // Name generation drives pages 1 and 4 from here on; the tool windows open from the pages,
    // the toolbar and the menus.
    connectGeneration();
    connectToolWindows();

    // Generation waits for the start-up task of the workbench.
    waitForStartup();

    // The birth kind enables its lists and ends with onInputsChanged(), which sets the focus.
    applyBirthKind();

    pages_->setCurrentIndex(0);

    // Said once, when the window is up: where the data goes this time, or that it cannot be
    // written where it lives.
    if (!workbench_->dataNotice().empty()) {
        // A zero-delay timer defers the box until the event loop runs, after the window is shown.
        // The notice text is copied into the lambda.
        QTimer::singleShot(0, this, [this, notice = fromGbk(workbench_->dataNotice())] {
            MessageBox::information(this, u"错误"_s, notice);
        });
    }
}

MainWindow::~MainWindow() {
    // The shut_down_ flag makes closeEvent and the destructor share one save-and-stop, whichever
    // runs first.
    if (!shut_down_) {
        saveSettings();
        stopWorkers();
        shut_down_ = true;
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    if (!shut_down_) {
        saveSettings();
        stopWorkers();
        shut_down_ = true;
    }
    QMainWindow::closeEvent(event);
}

void MainWindow::showRestored() {
    // A stored state of 2 opens minimized, 3 opens maximized, and any other value opens a normal
    // window.
    switch (restored_show_state_) {
        case 2:
            showMinimized();
            break;
        case 3:
            showMaximized();
            break;
        default:
            show();
            break;
    }
}

// ------------------------------------------------------------------ pages

void MainWindow::buildPages() {
    auto* central = new QWidget(this);
    central->setObjectName(u"窗口区"_s);
    central->resize(kWindowWidth, kPageHeight + 28);
    setCentralWidget(central);

    pages_ = placeChild<QTabWidget>(central, u"高级选择夹1"_s,
                                    QRect(0, 0, kWindowWidth, kPageHeight + 4));
    // With the tab bar hidden, pages change only through showPage, setCurrentIndex or the tools
    // list.
    pages_->tabBar()->hide();
    // The run reads the naming inputs through the callback each time it needs them, not once here.
    high_score_run_ = new HighScoreRunService([this] { return namingInputs(); }, this, this);
    const QStringList headers = {u"宝宝取名"_s, u"经典"_s, u"八字"_s, u"评分"_s,
                                 QString(),     QString(), QString(), QString()};
    // Tab indices are cast to Page, so the tab order must match the Page enumeration. The last
    // four tabs have no header text.
    for (int i = 0; i < headers.size(); ++i) {
        auto* page = new QWidget;
        page->setObjectName(u"页面%1"_s.arg(i));
        page->resize(kPageWidth, kPageHeight);
        pages_->addTab(page, headers[i]);
    }
    buildNamingPage(pages_->widget(0));
    built_pages_.insert(Page::Naming);
    // A page switched to directly (not by showPage) is built as it shows.
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        // Builds the page on first show. The bazi reading is recomputed every time its page
        // becomes current.
        page(static_cast<Page>(index));
        if (index == static_cast<int>(Page::Bazi)) computeBaziReading();
    });

    progress_ = placeChild<QProgressBar>(central, u"进度条2"_s, QRect(4, kPageHeight + 8, 240, 16));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    // The bar stays hidden until a generation or high-score run reports that it is visible.
    progress_->hide();
}

QWidget* MainWindow::page(Page which) {
    // An index with no tab gives a null page, which is returned unbuilt.
    QWidget* page = pages_->widget(static_cast<int>(which));
    if (!page || built_pages_.contains(which)) return page;
    // The page is marked before it is built, so a call made while it is being built returns it
    // without building it twice.
    built_pages_.insert(which);
    // Controls are placed and enrolled at the design size; the page then takes its own size. A
    // page that shows already is hidden meanwhile, so its new controls show with it.
    const QSize size = page->size();
    // The current size is kept, the controls are placed and anchored at the design size, and then
    // the kept size is restored.
    const bool shown = page->isVisible();
    if (shown) page->hide();
    page->resize(kPageWidth, kPageHeight);
    switch (which) {
        case Page::Bazi:
            buildBaziPage(page);
            break;
        case Page::Scoring:
            buildScoringPage(page);
            break;
        case Page::Tools:
            buildToolsPage(page);
            break;
        case Page::Classic:
            buildClassicPage(page);
            break;
        case Page::HighScore:
            buildHighScorePage(page);
            break;
        case Page::Combination:
            buildCombinationPage(page);
            break;
        default:
            break;
    }
    // Guards the new page's boxes too, since the constructor guarded only the controls that
    // existed then.
    guardGbkInputs(page);
    page->resize(size);
    if (shown) page->show();
    return page;
}

void MainWindow::buildNamingPage(QWidget* page) {
    auto* surname_box =
        placeChild<QGroupBox>(page, u"分组框3"_s, QRect(12, 8, 170, 64), u"宝宝姓氏"_s);
    surname_edit_ = placeChild<QLineEdit>(surname_box, u"姓式编辑框"_s, QRect(12, 26, 146, 26));

    auto* sex_box =
        placeChild<QGroupBox>(page, u"分组框1"_s, QRect(192, 8, 140, 64), u"宝宝性别"_s);
    boy_ = placeChild<QRadioButton>(sex_box, u"单选框男"_s, QRect(14, 28, 50, 22), u"男"_s);
    girl_ = placeChild<QRadioButton>(sex_box, u"单选框女"_s, QRect(72, 28, 50, 22), u"女"_s);
    boy_->setChecked(true);

    auto* length_box =
        placeChild<QGroupBox>(page, u"分组框2"_s, QRect(342, 8, 150, 64), u"名字个数"_s);
    length_ = placeChild<QComboBox>(length_box, u"组合框个数"_s, QRect(12, 26, 90, 26));
    length_->addItems({u"二字"_s, u"三字"_s});
    generation_char_label_ =
        placeLabel(length_box, u"▼"_s, QRect(108, 26, 24, 26), u"透明标签68"_s);
    // The mirrors of the length list carry the stored setting; the list is what the user sees.
    two_chars_ =
        placeChild<QRadioButton>(length_box, u"单选框二字"_s, QRect(0, 0, 0, 0), u"二字"_s);
    three_chars_ =
        placeChild<QRadioButton>(length_box, u"单选框三字"_s, QRect(0, 0, 0, 0), u"三字"_s);
    two_chars_->hide();
    three_chars_->hide();
    three_chars_->setChecked(true);
    length_->setCurrentIndex(1);

    auto* birth_box =
        placeChild<QGroupBox>(page, u"分组框4"_s, QRect(12, 80, 693, 64), u"宝宝生日"_s);
    kind_ = placeChild<QComboBox>(birth_box, u"组合框9"_s, QRect(12, 26, 90, 26));
    kind_->addItems({u"生日"_s, u"预产期"_s, u"未知"_s});
    year_ = placeChild<QComboBox>(birth_box, u"组合框_年"_s, QRect(112, 26, 76, 26));
    placeLabel(birth_box, u"年"_s, QRect(192, 26, 18, 26));
    month_ = placeChild<QComboBox>(birth_box, u"组合框_月"_s, QRect(214, 26, 56, 26));
    placeLabel(birth_box, u"月"_s, QRect(274, 26, 18, 26));
    day_ = placeChild<QComboBox>(birth_box, u"组合框_日"_s, QRect(296, 26, 56, 26));
    placeLabel(birth_box, u"日"_s, QRect(356, 26, 18, 26));
    hour_ = placeChild<QComboBox>(birth_box, u"组合框_时"_s, QRect(378, 26, 70, 26));
    placeLabel(birth_box, u"时"_s, QRect(452, 26, 18, 26));
    fillNumbers(year_, kFirstBirthYear, kLastBirthYear);
    fillNumbers(month_, 1, 12);
    fillNumbers(day_, 1, 31);
    fillNumbers(hour_, 0, 23);
    // The hour list gets an "unknown" entry after 0 to 23, at index 24.
    hour_->addItem(u"未知"_s);

    auto* intro = intro_frame_ = placeChild<QFrame>(page, u"外形框1"_s, QRect(12, 152, 693, 190));
    intro->setFrameShape(QFrame::StyledPanel);
    // The text is placed, not laid out: a layout would measure the wrapped text for its size
    // hints before the first frame; the label wraps it once, at its size, as it paints.
    auto* intro_text = new QLabel(
        u"输入宝宝的姓氏、性别、名字个数和生日，选择一种取名模式后点“生成”。\n"
        "经典模式从精选的好名字里挑选；高分模式按笔画数理逐一计算，只列出高分名字；"
        "诗词、组合、小名和英文名各有自己的窗口。\n"
        "任何名字都可以在“名字评分”页上评分，生辰八字在“生辰八字”页查看。"_s,
        intro);
    intro_text->setWordWrap(true);
    intro_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The text fills the frame's contents less 9 pixels on each side, and is anchored like the
    // frame.
    intro_text->setGeometry(intro->contentsRect().marginsRemoved(QMargins(9, 9, 9, 9)));
    enrol_anchor(intro_text, 1);

    const QStringList captions = {u"经典模式"_s, u"高分模式"_s, u"诗词模式"_s,
                                  u"组合模式"_s, u"起小名"_s,   u"起英文名"_s};
    // The poetry mode says the counts of the poem database, read when first said.
    const auto explanation = [](int mode) {
        // The poetry text is converted once, on the first call, and reused after that. Other modes
        // are converted on every call.
        static const QString poetry = fromGbk(poetry_mode_explanation());
        return mode == static_cast<int>(GenerationMode::Poetry)
                   ? poetry
                   : fromGbk(mode_explanation(static_cast<GenerationMode>(mode)));
    };
    // An explicit group: the page also holds the sex and length radios (inside their group
    // boxes), and automatic exclusivity would look at those too and leave two modes checked.
    auto* mode_group = new QButtonGroup(page);
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = placeChild<QRadioButton>(page, u"单选框%1"_s.arg(7 + i),
                                           QRect(12 + i * 115, 352, 110, 24), captions[i]);
        // Button ids 0 to 5 are the mode indices. mode() casts the checked index to
        // GenerationMode, so the captions must follow that enumeration's order.
        mode_group->addButton(r, i);
        connect(r, &QRadioButton::clicked, this,
                [this, explanation, i] { setStatus(StatusPane::Message, explanation(i)); });
        modes_.push_back(r);
    }
    modes_[0]->setChecked(true);

    // Stays disabled until finishStartup.
    generate_old_ = placeButton(page, u"生成按钮OLD"_s, u"生成"_s, QRect(597, 388, 108, 40));
    generate_old_->setEnabled(false);
    connect(generate_old_, &QPushButton::clicked, this, &MainWindow::startSelectedMode);

    // Input changes.
    connect(length_, &QComboBox::currentIndexChanged, this, [this](int index) {
        // List index 0 checks the two-character mirror, and any other index checks the
        // three-character mirror.
        if (index == 0)
            two_chars_->setChecked(true);
        else
            three_chars_->setChecked(true);
        onInputsChanged();
    });
    for (QComboBox* box : {year_, month_, day_, hour_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { onInputsChanged(); });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { applyBirthKind(); });
    // Unlike onInputsChanged, these handlers leave the focus where it is, so typing in the surname
    // box is not interrupted.
    connect(surname_edit_, &QLineEdit::textChanged, this, [this] {
        resetClassicActions();
        emit namingInputsChanged();
    });
    for (QRadioButton* r : {boy_, girl_, two_chars_, three_chars_})
        connect(r, &QRadioButton::clicked, this, [this] {
            resetClassicActions();
            emit namingInputsChanged();
        });
    // Clicks on the marker label are handled in eventFilter, which opens the generation-character
    // editor.
    generation_char_label_->installEventFilter(this);
    generation_char_label_->setCursor(Qt::PointingHandCursor);
    generation_char_label_->setToolTip(fromGbk(generation_marker_tip({}, false)));
}

void MainWindow::buildBaziPage(QWidget* page) {
    use_naming_birthday_ =
        placeChild<QRadioButton>(page, u"单选框1"_s, QRect(12, 8, 140, 24), u"使用取名时生日"_s);
    naming_birthday_label_ = placeLabel(page, QString(), QRect(160, 8, 300, 24), u"透明标签53"_s);
    manual_birthday_ =
        placeChild<QRadioButton>(page, u"单选框2"_s, QRect(12, 38, 120, 24), u"手工输入生日"_s);
    use_naming_birthday_->setChecked(true);
    const QStringList names = {u"组合框18"_s, u"组合框21"_s, u"组合框22"_s, u"组合框23"_s};
    const QStringList units = {u"年"_s, u"月"_s, u"日"_s, u"时"_s};
    // Pointers to the members let the loop store each new list in its own field.
    QComboBox** lists[] = {&bazi_year_, &bazi_month_, &bazi_day_, &bazi_hour_};
    const int widths[] = {76, 50, 50, 50};
    int x = 140;
    for (int i = 0; i < 4; ++i) {
        auto* box = placeChild<QComboBox>(page, names[i], QRect(x, 36, widths[i], 26));
        *lists[i] = box;
        placeLabel(page, units[i], QRect(x + widths[i] + 2, 36, 18, 26));
        // Each list starts 24 pixels past the previous list's right edge: 140, 240, 314, 388.
        x += widths[i] + 24;
        // activated fires only for the user's choice, so the lists filled and restored below do
        // not trigger a reading.
        connect(box, &QComboBox::activated, this, [this] { computeBaziReading(); });
    }
    auto* frame = placeChild<QFrame>(page, u"外形框2"_s, QRect(12, 70, 520, 262));
    frame->setFrameShape(QFrame::StyledPanel);
    bazi_text_ = placeChild<QPlainTextEdit>(frame, u"八字编辑框"_s, QRect(4, 4, 512, 254));
    bazi_text_->setReadOnly(true);
    balance_view_ = new ElementBalanceView(page);
    balance_view_->setGeometry(12, 336, 520, 118);
    connect(balance_view_, &ElementBalanceView::choiceChanged, this,
            [this] { computeBaziReading(); });
    for (QRadioButton* r : {use_naming_birthday_, manual_birthday_})
        connect(r, &QRadioButton::clicked, this, [this] { computeBaziReading(); });

    auto* nayin = placeButton(page, u"甲子纳音"_s, u"甲子纳音"_s, QRect(545, 70, 160, 34));
    connect(nayin, &QPushButton::clicked, this, &MainWindow::showNayinPage);
    const QStringList links = {u"生日密码"_s, u"星座密码"_s, u"属相密码"_s, u"万年历"_s,
                               u"历史上的今天"_s};
    for (int i = 0; i < links.size(); ++i) {
        auto* b = placeButton(page, links[i], links[i], QRect(545, 112 + i * 42, 160, 34));
        connect(b, &QPushButton::clicked, this, [this, i] { openReadingLink(i); });
    }

    // The lists as the naming page's: restored, the days of the chosen month, enabled for a
    // birthday typed by hand only.
    fillNumbers(bazi_year_, kFirstBirthYear, kLastBirthYear);
    fillNumbers(bazi_month_, 1, 12);
    fillNumbers(bazi_day_, 1, 31);
    fillNumbers(bazi_hour_, 0, 23);
    // Restored before the day lists are connected, in the same order as the naming page in the
    // constructor.
    restoreBaziSettings();
    connectDayLists(bazi_year_, bazi_month_, bazi_day_);
    for (QComboBox* box : {bazi_year_, bazi_month_, bazi_day_, bazi_hour_})
        box->setEnabled(manual_birthday_->isChecked());
    refreshNamingBirthdayLabel();
}

void MainWindow::buildScoringPage(QWidget* page) {
    placeLabel(page, u"姓氏"_s, QRect(12, 20, 40, 26));
    score_surname_ = placeChild<QLineEdit>(page, u"编辑框4"_s, QRect(56, 20, 100, 26));
    placeLabel(page, u"名字"_s, QRect(170, 20, 40, 26));
    score_given_ = placeChild<QLineEdit>(page, u"编辑框5"_s, QRect(214, 20, 120, 26));
    placeLabel(page, u"性别"_s, QRect(348, 20, 40, 26));
    score_sex_ = placeChild<QComboBox>(page, u"组合框1"_s, QRect(392, 20, 60, 26));
    score_sex_->addItems({u"男"_s, u"女"_s});
    placeLabel(page, u"请选择阳历生日"_s, QRect(12, 60, 120, 26));
    score_year_ = placeChild<QComboBox>(page, u"组合框2"_s, QRect(136, 60, 76, 26));
    placeLabel(page, u"年"_s, QRect(216, 60, 18, 26));
    score_month_ = placeChild<QComboBox>(page, u"组合框3"_s, QRect(238, 60, 50, 26));
    placeLabel(page, u"月"_s, QRect(292, 60, 18, 26));
    score_day_ = placeChild<QComboBox>(page, u"组合框4"_s, QRect(314, 60, 50, 26));
    placeLabel(page, u"日"_s, QRect(368, 60, 18, 26));
    // The scoring years have a fixed range of their own, not the naming page's range.
    fillNumbers(score_year_, 1913, 2036);
    fillNumbers(score_month_, 1, 12);
    fillNumbers(score_day_, 1, 31);
    score_button_ = placeButton(page, u"按钮2"_s, u"名字评分"_s, QRect(12, 100, 160, 40));
    connect(score_button_, &QPushButton::clicked, this, &MainWindow::scoreName);
    const QStringList fortunes = {u"今日运势"_s, u"明日运势"_s, u"本周运势"_s, u"本月运势"_s};
    for (int i = 0; i < fortunes.size(); ++i) {
        auto* b = placeButton(page, fortunes[i], fortunes[i], QRect(12 + i * 110, 160, 100, 32));
        connect(b, &QPushButton::clicked, this, [this, b, i] { openFortune(b, i); });
    }

    placeLabel(page, u"请输入你的英文名"_s, QRect(12, 230, 130, 26));
    english_name_ = placeChild<QLineEdit>(page, u"编辑框3"_s, QRect(146, 230, 200, 26));
    english_button_ = placeButton(page, u"按钮19"_s, u"分析"_s, QRect(356, 229, 80, 28));
    connect(english_button_, &QPushButton::clicked, this, &MainWindow::readEnglishName);
    restoreScoringSettings();
}

void MainWindow::buildToolsPage(QWidget* page) {
    auto* menu = placeChild<QListWidget>(page, u"卷帘菜单"_s, QRect(8, 8, 150, 446));
    tools_pages_ = placeChild<QTabWidget>(page, u"高级选择夹2"_s, QRect(164, 8, 545, 446));
    // The list on the left selects the tool page: row n shows tab n, so both are added in the same
    // order.
    tools_pages_->tabBar()->hide();

    auto* strokes = new QWidget;
    strokes->setObjectName(u"笔画查询页"_s);
    strokes->resize(541, 442);
    placeLabel(strokes,
               u"请输入要查询的文字(最多同时输入100个文字,比如可输入多个名字,查询其属性)"_s,
               QRect(10, 10, 520, 22));
    stroke_input_ = placeChild<QLineEdit>(strokes, u"编辑框15"_s, QRect(10, 36, 420, 28));
    stroke_button_ = placeButton(strokes, u"按钮23"_s, u"查询"_s, QRect(440, 35, 80, 30));
    stroke_output_ = placeChild<QPlainTextEdit>(strokes, u"编辑框16"_s, QRect(10, 74, 510, 350));
    stroke_output_->setReadOnly(true);
    connect(stroke_button_, &QPushButton::clicked, this, &MainWindow::runStrokeQuery);
    tools_pages_->addTab(strokes, u"笔画查询"_s);
    menu->addItem(u"笔画查询"_s);

    age_page_ = new AgeCalculatorPage;
    tools_pages_->addTab(age_page_, u"宝宝年龄计算器"_s);
    menu->addItem(u"宝宝年龄计算器"_s);

    connect(menu, &QListWidget::currentRowChanged, this, [this](int row) {
        tools_pages_->setCurrentIndex(row);
        // The age calculator is reopened with the current naming inputs each time its row is
        // chosen.
        if (tools_pages_->widget(row) == age_page_) showAgeCalculator();
    });
    enrol_anchor(tools_pages_, 1);
    enrol_anchor(stroke_output_, 1);
}

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(u"状态条1"_s);
    // The progress and count panes are as wide as their widest text (measured when one of them
    // first has something to say: those texts are on no first frame); the message pane takes
    // the rest and grows with the window.
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(statusBar());
        pane->setObjectName(u"状态条1.%1"_s.arg(i));
        const auto which = static_cast<StatusPane>(i);
        const QMargins m = pane->contentsMargins();
        const int text = which == StatusPane::Spare ? 40 : 0;
        pane->setMinimumWidth(text + m.left() + m.right() + 2 * pane->margin() + 4);
        statusBar()->addWidget(pane, which == StatusPane::Message ? 1 : 0);
        if (which == StatusPane::Progress || which == StatusPane::Count) pane->hide();
        panes_.push_back(pane);
    }
    // A name put into the favourites from a list is said here for a moment.
    favourite_notice_ = new FavouriteNotice;
    statusBar()->addPermanentWidget(favourite_notice_);
}

void MainWindow::setStatus(StatusPane pane, const QString& text) {
    QLabel* label = panes_[static_cast<std::size_t>(pane)];
    const bool counting = pane == StatusPane::Progress || pane == StatusPane::Count;
    // The widths of the progress and count panes are widened once, by the first non-empty text
    // sent to either one. Without the flag, each call would widen them again.
    if (counting && !text.isEmpty() && !counting_panes_measured_) {
        counting_panes_measured_ = true;
        for (StatusPane p : {StatusPane::Progress, StatusPane::Count}) {
            QLabel* l = panes_[static_cast<std::size_t>(p)];
            l->setMinimumWidth(l->minimumWidth() + status_pane_text_width(p, l->fontMetrics()));
        }
    }
    label->setText(text);
    // An empty progress or count pane gives its width to the message pane, so the longest
    // hints show whole while no task is reporting.
    if (counting) label->setVisible(!text.isEmpty());
}

QString MainWindow::status(StatusPane pane) const {
    return panes_[static_cast<std::size_t>(pane)]->text();
}

void MainWindow::setCaptionState(CaptionState state) {
    setWindowTitle(caption_of(state));
}

// ------------------------------------------------------------------ start-up

void MainWindow::enrolAnchors() {
    // The window area first, so the page control has its size before its pages are measured.
    // A page built later enrols its own controls as it is built.
    for (QWidget* w : {static_cast<QWidget*>(pages_), static_cast<QWidget*>(intro_frame_)})
        enrol_anchor(w, 1);
    // Anchoring starts with the window-area controls; pages built later enrol their own.
    enrol_anchor(progress_, 2);
    for (QRadioButton* r : modes_) enrol_anchor(r, 2);
    enrol_anchor(generate_old_, 3);
}

void MainWindow::waitForStartup() {
    // When start-up is already done, generation is enabled at once and no hint timer is made.
    if (workbench_->ready()) {
        finishStartup();
        return;
    }
    hint_timer_ = new QTimer(this);
    hint_timer_->setObjectName(u"延迟显示时钟"_s);
    hint_timer_->setSingleShot(true);
    connect(hint_timer_, &QTimer::timeout, this,
            [this] { setStatus(StatusPane::Message, u"正在检测网上有无新版本,稍等..."_s); });
    // The hint appears only if start-up takes more than 1.5 seconds, and finishStartup stops the
    // timer if it ends first.
    hint_timer_->start(1500);
    connect(workbench_, &Workbench::startupFinished, this, &MainWindow::finishStartup);
}

void MainWindow::finishStartup() {
    startup_finished_ = true;
    generate_old_->setEnabled(true);
    // hint_timer_ is null when start-up had finished before waitForStartup ran.
    if (hint_timer_) hint_timer_->stop();
    setStatus(StatusPane::Message, QString());
    setCaptionState(CaptionState::Idle);
    refreshGenerationMarker();
    // Connected to HighScoreRunService::setReady, which lets the high-score run begin.
    emit startupCompleted();
}

void MainWindow::stopWorkers() {
    emit stopWorkersRequested();
}

// ------------------------------------------------------------------ generation

void MainWindow::connectGeneration() {
    generation_ = new GenerationController(
        [this] {
            page(Page::Classic);
            return classic_page_;
        },
        high_score_run_, [this] { return namingInputs(); }, this);
    GenerationController* g = generation_;
    connect(this, &MainWindow::modeStartRequested, g, &GenerationController::startMode);
    connect(g, &GenerationController::progressChanged, progress_, &QProgressBar::setValue);
    connect(g, &GenerationController::progressVisible, progress_, &QProgressBar::setVisible);
    connect(g, &GenerationController::classicPageRequested, this,
            [this] { showPage(Page::Classic); });
    connect(g, &GenerationController::highScorePageRequested, this,
            [this] { showPage(Page::HighScore); });
    connect(g, &GenerationController::classicRunning, this, [this](bool running) {
        // The generate button is disabled while a classic run goes. It is hidden when the run
        // ends, until resetClassicActions shows it again on an input change.
        generate_old_->setEnabled(!running);
        if (!running) generate_old_->hide();
    });
    connect(g, &GenerationController::generationCharChanged, this, [this] {
        refreshGenerationMarker();
        resetClassicActions();
        surname_edit_->setFocus();
    });

    // The high-score run: the caption follows it; list jobs leave the caption as the run left it.
    HighScoreRunService* run = high_score_run_;
    using State = HighScoreRunService::State;
    connect(this, &MainWindow::startupCompleted, run, &HighScoreRunService::setReady);
    connect(this, &MainWindow::stopWorkersRequested, run, &HighScoreRunService::stop);
    connect(run, &HighScoreRunService::statusChanged, this, &MainWindow::setStatus);
    connect(run, &HighScoreRunService::progressChanged, progress_, &QProgressBar::setValue);
    connect(run, &HighScoreRunService::progressVisible, progress_, &QProgressBar::setVisible);
    connect(run, &HighScoreRunService::stateChanged, this, [this](State state) {
        // Running, loading and sorting show the running caption, and paused shows the paused
        // caption. Filtering and restoring leave the caption as it was.
        if (state == State::Running || state == State::Loading || state == State::Sorting)
            setCaptionState(CaptionState::Running);
        else if (state == State::Paused)
            setCaptionState(CaptionState::Paused);
        else if (state != State::Filtering && state != State::Restoring)
            setCaptionState(CaptionState::Idle);
    });
    connect(run, &HighScoreRunService::focusSurnameRequested, this,
            [this] { surname_edit_->setFocus(); });
    connect(high_score_hint_, &QAction::toggled, run, &HighScoreRunService::setHintEnabled);
    // toggled fires only on later changes, so the current state is passed on here.
    run->setHintEnabled(high_score_hint_->isChecked());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    // A release on the marker label opens the editor and is consumed. All other events go to the
    // base filter.
    if (watched == generation_char_label_ && event->type() == QEvent::MouseButtonRelease) {
        generation_->editGenerationChar();
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

// ------------------------------------------------------------------ inputs

NamingInputs MainWindow::namingInputs() const {
    NamingInputs inputs;
    inputs.surname = toGbk(surname_edit_->text());
    inputs.male = boy_->isChecked();
    inputs.two_characters = length_->currentIndex() == 0;
    const int kind = kind_->currentIndex();
    // A kind index outside 0 to 2, such as -1 with no selection, falls back to Birthday.
    inputs.birth.kind = kind >= 0 && kind <= 2 ? static_cast<BirthKind>(kind) : BirthKind::Birthday;
    inputs.birth.year = toGbk(year_->currentText());
    inputs.birth.month = toGbk(month_->currentText());
    inputs.birth.day = toGbk(day_->currentText());
    inputs.birth.hour = toGbk(hour_->currentText());
    // The generation character comes from the stored setting, not from a control on this page.
    inputs.generation_char = generation_char_setting();
    return inputs;
}

GenerationMode MainWindow::mode() const {
    for (std::size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i]->isChecked()) return static_cast<GenerationMode>(i);
    return GenerationMode::Classic;
}

void MainWindow::resetClassicActions() {
    // Before start-up has finished, input changes reset nothing. The classic page is null until it
    // is built.
    if (!startup_finished_) return;
    if (classic_page_) classic_page_->setActionsVisible(false);  // unbuilt: none shows
    generate_old_->show();
    refreshGenerationMarker();
}

void MainWindow::refreshGenerationMarker() {
    // The marker colour and tip depend on the stored character and on whether three characters are
    // chosen.
    const QColor colour =
        generationMarkerColour(generation_char_setting(), length_->currentIndex() != 0);
    generation_char_label_->setStyleSheet(u"color: %1;"_s.arg(colour.name()));
    generation_char_label_->setToolTip(
        fromGbk(generation_marker_tip(generation_char_setting(), length_->currentIndex() != 0)));
}

void MainWindow::onInputsChanged() {
    resetClassicActions();
    surname_edit_->setFocus();
    emit namingInputsChanged();
}

void MainWindow::showPage(Page which) {
    // setCurrentIndex on the current page emits no currentChanged, so the bazi reading is computed
    // here instead.
    if (currentPage() == which && which == Page::Bazi)
        computeBaziReading();  // the page is current already, but the reading is due anyway
    page(which);               // built before it shows
    pages_->setCurrentIndex(static_cast<int>(which));
}

MainWindow::Page MainWindow::currentPage() const {
    return static_cast<Page>(pages_->currentIndex());
}

void MainWindow::showAgeCalculator() {
    const NamingInputs inputs = namingInputs();
    // The age calculator gets only the surname and the birth date, without the hour.
    age_page_->open({inputs.surname, inputs.birth.year, inputs.birth.month, inputs.birth.day});
}

// ------------------------------------------------------------------ generation entry

void MainWindow::startSelectedMode() {
    const SurnameCheck check = check_surname(toGbk(surname_edit_->text()));
    // The checked surname is written back to the box. A check message shows instead of starting,
    // and returns the user to the naming page with the surname box focused.
    surname_edit_->setText(fromGbk(check.surname));
    if (!check.message.empty()) {
        MessageBox::information(this, u"提示"_s, fromGbk(check.message));
        showPage(Page::Naming);
        surname_edit_->setFocus();
        return;
    }
    emit modeStartRequested(mode());
}

}  // namespace lancheng
