#include "app/main_window.h"

#include <QAction>
#include <QApplication>
#include <QButtonGroup>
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
#include <QThread>
#include <QTimer>
#include <QToolBar>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "base/data_directory.h"
#include "base/identity.h"
#include "base/settings.h"
#include "birth/ui/age_calculator_page.h"
#include "widgets/anchoring.h"
#include "widgets/gbk_qt.h"
#include "widgets/message_box.h"
#include "widgets/today.h"
#include "base/vendor_service.h"
#include "birth/age_calculator.h"
#include "chars/char_lookup.h"
#include "generation/generation_char.h"
#include "generation/generation_mode.h"
#include "generation/generation_parameters.h"
#include "generation/ui/generation_controller.h"
#include "numerology/scoring_parameters.h"
#include "wiring/local_routes.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

std::function<std::string()> g_startup_fetch;

// Design size of a page of the main page control; controls are placed in these coordinates
// and the anchoring service keeps them in place when the window changes size.
constexpr int kPageWidth = 717;
constexpr int kPageHeight = 462;
constexpr int kWindowWidth = 721;

template <typename T, typename... Args>
T* make(QWidget* parent, const QString& name, QRect geometry, Args&&... args) {
    T* w = new T(std::forward<Args>(args)..., parent);
    w->setObjectName(name);
    w->setGeometry(geometry);
    return w;
}

QLabel* label(QWidget* parent, const QString& text, QRect geometry, const QString& name = {}) {
    auto* l = new QLabel(text, parent);
    if (!name.isEmpty()) l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& caption, QRect geometry) {
    auto* b = new QPushButton(caption, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

void fill_numbers(QComboBox* box, int from, int to) {
    box->clear();
    QStringList items;
    for (int i = from; i <= to; ++i) items << QString::number(i);
    box->addItems(items);
}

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

// The start-up task's messenger: lives without a parent so the worker can emit through it
// after the window is gone; the queued connection then simply has no receiver.
class StartupTask : public QObject {
    Q_OBJECT
  public:
    // Written by the worker before it emits loaded(); read by the window's slot after that.
    GenerationParameters parameters;
    std::string kangxi_corrections;
  signals:
    void loaded();
};

}  // namespace

void MainWindow::setStartupFetch(std::function<std::string()> fetch) {
    g_startup_fetch = std::move(fetch);
}

MainWindow::MainWindow(QWidget* parent) : QMainWindow(parent) {
    setObjectName(u"主窗口"_s);
    // 1-2. Product identity and data directory.
    establish_data_directory();
    install_local_service();
    setWindowTitle(caption_of(CaptionState::Idle));

    // 3. Pages with hidden headers, window width, first page.
    buildPages();
    buildCommands();
    buildStatusBar();
    resize(kWindowWidth, 600);
    pages_->setCurrentIndex(0);
    tools_pages_->setCurrentIndex(0);

    // 4. The data subdirectory.
    make_directories(data_subdirectory());

    // 5-6. Restore the inputs and derive the dependent ones. 10-12. Birth lists and their
    // selections, the hint menu item.
    fillBirthLists();
    restoreSettings();

    // 7. Anchoring.
    enrolAnchors();

    // Name generation drives pages 1 and 4 from here on (it listens for the start-up's end).
    new GenerationController(this);

    // 8. Start-up task.
    startStartupTask();

    // 13. Birth kind, which ends with on_inputs_changed() (and so the focus, step 9).
    applyBirthKind();

    // 14.
    pages_->setCurrentIndex(0);
}

MainWindow::~MainWindow() {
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

    pages_ =
        make<QTabWidget>(central, u"高级选择夹1"_s, QRect(0, 0, kWindowWidth, kPageHeight + 4));
    pages_->tabBar()->hide();
    const QStringList headers = {u"宝宝取名"_s, u"经典"_s, u"八字"_s, u"评分"_s,
                                 QString(),     QString(), QString(), QString()};
    for (int i = 0; i < headers.size(); ++i) {
        auto* page = new QWidget;
        page->setObjectName(u"页面%1"_s.arg(i));
        page->resize(kPageWidth, kPageHeight);
        pages_->addTab(page, headers[i]);
    }
    buildNamingPage(pages_->widget(0));
    buildClassicPage(pages_->widget(1));
    buildBaziPage(pages_->widget(2));
    buildScoringPage(pages_->widget(3));
    buildHighScorePage(pages_->widget(4));
    buildToolsPage(pages_->widget(5));
    buildCombinationPage(pages_->widget(7));
    connect(pages_, &QTabWidget::currentChanged, this, [this](int index) {
        if (index == 2) computeBaziReading();
    });

    progress_ = make<QProgressBar>(central, u"进度条2"_s, QRect(4, kPageHeight + 8, 240, 16));
    progress_->setRange(0, 100);
    progress_->setValue(0);
    progress_->hide();
}

void MainWindow::buildNamingPage(QWidget* page) {
    auto* surname_box = make<QGroupBox>(page, u"分组框3"_s, QRect(12, 8, 170, 64), u"宝宝姓氏"_s);
    surname_edit_ = make<QLineEdit>(surname_box, u"姓式编辑框"_s, QRect(12, 26, 146, 26));

    auto* sex_box = make<QGroupBox>(page, u"分组框1"_s, QRect(192, 8, 140, 64), u"宝宝性别"_s);
    boy_ = make<QRadioButton>(sex_box, u"单选框男"_s, QRect(14, 28, 50, 22), u"男"_s);
    girl_ = make<QRadioButton>(sex_box, u"单选框女"_s, QRect(72, 28, 50, 22), u"女"_s);
    boy_->setChecked(true);

    auto* length_box = make<QGroupBox>(page, u"分组框2"_s, QRect(342, 8, 150, 64), u"名字个数"_s);
    length_ = make<QComboBox>(length_box, u"组合框个数"_s, QRect(12, 26, 90, 26));
    length_->addItems({u"二字"_s, u"三字"_s});
    generation_char_label_ = label(length_box, u"▼"_s, QRect(108, 26, 24, 26), u"透明标签68"_s);
    // The mirrors of the length list carry the stored setting; the list is what the user sees.
    two_chars_ = make<QRadioButton>(length_box, u"单选框二字"_s, QRect(0, 0, 0, 0), u"二字"_s);
    three_chars_ = make<QRadioButton>(length_box, u"单选框三字"_s, QRect(0, 0, 0, 0), u"三字"_s);
    two_chars_->hide();
    three_chars_->hide();
    three_chars_->setChecked(true);
    length_->setCurrentIndex(1);

    auto* birth_box = make<QGroupBox>(page, u"分组框4"_s, QRect(12, 80, 693, 64), u"宝宝生日"_s);
    kind_ = make<QComboBox>(birth_box, u"组合框9"_s, QRect(12, 26, 90, 26));
    kind_->addItems({u"生日"_s, u"预产期"_s, u"未知"_s});
    year_ = make<QComboBox>(birth_box, u"组合框_年"_s, QRect(112, 26, 76, 26));
    label(birth_box, u"年"_s, QRect(192, 26, 18, 26));
    month_ = make<QComboBox>(birth_box, u"组合框_月"_s, QRect(214, 26, 56, 26));
    label(birth_box, u"月"_s, QRect(274, 26, 18, 26));
    day_ = make<QComboBox>(birth_box, u"组合框_日"_s, QRect(296, 26, 56, 26));
    label(birth_box, u"日"_s, QRect(356, 26, 18, 26));
    hour_ = make<QComboBox>(birth_box, u"组合框_时"_s, QRect(378, 26, 70, 26));
    label(birth_box, u"时"_s, QRect(452, 26, 18, 26));

    auto* intro = make<QFrame>(page, u"外形框1"_s, QRect(12, 152, 693, 190));
    intro->setFrameShape(QFrame::StyledPanel);
    auto* intro_layout = new QVBoxLayout(intro);
    auto* intro_text = new QLabel(
        u"输入宝宝的姓氏、性别、名字个数和生日，选择一种取名模式后点“生成”。\n"
        "经典模式从精选的好名字里挑选；高分模式按笔画数理逐一计算，只列出高分名字；"
        "诗词、组合、小名和英文名各有自己的窗口。\n"
        "任何名字都可以在“名字评分”页上评分，生辰八字在“生辰八字”页查看。"_s,
        intro);
    intro_text->setWordWrap(true);
    intro_text->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    intro_layout->addWidget(intro_text);

    const QStringList captions = {u"经典模式"_s, u"高分模式"_s, u"诗词模式"_s,
                                  u"组合模式"_s, u"起小名"_s,   u"起英文名"_s};
    const QStringList explanations = {
        u"经典模式:高速生成,好听为主"_s,
        u"高分模式:10分钟生成20000个99-100分的高分名字"_s,
        u"诗词模式:收录4800多位诗人共10万多首诗词用于取名"_s,
        u"组合模式:将您自行输入的字进行组合产生名字"_s,
        u"小名，又称'乳名'，主要侧重好听、易记、叫起来顺口。"_s,
        u"宝宝不单要有中文名，还要起个英文名，赢在起跑线上！"_s,
    };
    // An explicit group: the page also holds the sex and length radios (inside their group
    // boxes), and automatic exclusivity would look at those too and leave two modes checked.
    auto* mode_group = new QButtonGroup(page);
    for (int i = 0; i < captions.size(); ++i) {
        auto* r = make<QRadioButton>(page, u"单选框%1"_s.arg(7 + i),
                                     QRect(12 + i * 115, 352, 110, 24), captions[i]);
        mode_group->addButton(r, i);
        connect(r, &QRadioButton::clicked, this,
                [this, text = explanations[i]] { set_status(1, text); });
        modes_.push_back(r);
    }
    modes_[0]->setChecked(true);

    generate_old_ = button(page, u"生成按钮OLD"_s, u"生成"_s, QRect(597, 388, 108, 40));
    generate_old_->setEnabled(false);
    connect(generate_old_, &QPushButton::clicked, this, &MainWindow::startSelectedMode);

    // Input changes.
    connect(length_, &QComboBox::currentIndexChanged, this, [this](int index) {
        if (index == 0)
            two_chars_->setChecked(true);
        else
            three_chars_->setChecked(true);
        on_inputs_changed();
    });
    for (QComboBox* box : {year_, month_, day_, hour_})
        connect(box, &QComboBox::currentIndexChanged, this, [this] { on_inputs_changed(); });
    connect(kind_, &QComboBox::currentIndexChanged, this, [this] { applyBirthKind(); });
    connect(surname_edit_, &QLineEdit::textChanged, this, [this] { reset_classic_actions(); });
    for (QRadioButton* r : {boy_, girl_, two_chars_, three_chars_})
        connect(r, &QRadioButton::clicked, this, [this] { reset_classic_actions(); });
}

void MainWindow::buildClassicPage(QWidget* page) {
    auto* frame = make<QFrame>(page, u"外形框7"_s, QRect(8, 8, 701, 370));
    frame->setFrameShape(QFrame::StyledPanel);
    auto* list = make<QPlainTextEdit>(frame, u"编辑框2"_s, QRect(4, 4, 693, 362));
    list->setReadOnly(true);
    button(page, u"按钮22"_s, u"没有选到满意的名字？再给你100万个选择！"_s, QRect(8, 388, 330, 36))
        ->hide();
    button(page, u"按钮5"_s, u"从结果里筛选"_s, QRect(346, 388, 110, 36))->hide();
    button(page, u"按钮8"_s, u"查看各名字属性"_s, QRect(462, 388, 120, 36))->hide();
    button(page, u"按钮20"_s, u"的姓氏起源"_s, QRect(588, 388, 121, 36))->hide();
}

void MainWindow::buildBaziPage(QWidget* page) {
    use_naming_birthday_ =
        make<QRadioButton>(page, u"单选框1"_s, QRect(12, 8, 140, 24), u"使用取名时生日"_s);
    naming_birthday_label_ = label(page, QString(), QRect(160, 8, 300, 24), u"透明标签53"_s);
    manual_birthday_ =
        make<QRadioButton>(page, u"单选框2"_s, QRect(12, 38, 120, 24), u"手工输入生日"_s);
    use_naming_birthday_->setChecked(true);
    const char* names[] = {"组合框18", "组合框21", "组合框22", "组合框23"};
    const QStringList units = {u"年"_s, u"月"_s, u"日"_s, u"时"_s};
    const int widths[] = {76, 50, 50, 50};
    int x = 140;
    for (int i = 0; i < 4; ++i) {
        auto* box = make<QComboBox>(page, fromGbk(names[i]), QRect(x, 36, widths[i], 26));
        label(page, units[i], QRect(x + widths[i] + 2, 36, 18, 26));
        x += widths[i] + 24;
        connect(box, &QComboBox::activated, this, [this] { computeBaziReading(); });
    }
    auto* frame = make<QFrame>(page, u"外形框2"_s, QRect(12, 70, 520, 380));
    frame->setFrameShape(QFrame::StyledPanel);
    bazi_text_ = make<QPlainTextEdit>(frame, u"八字编辑框"_s, QRect(4, 4, 512, 372));
    bazi_text_->setReadOnly(true);
    for (QRadioButton* r : {use_naming_birthday_, manual_birthday_})
        connect(r, &QRadioButton::clicked, this, [this] { computeBaziReading(); });

    auto* nayin = button(page, u"甲子纳音"_s, u"甲子纳音"_s, QRect(545, 70, 160, 34));
    connect(nayin, &QPushButton::clicked, this, &MainWindow::showNayinPage);
    const QStringList links = {u"生日密码"_s, u"星座密码"_s, u"属相密码"_s, u"万年历"_s,
                               u"历史上的今天"_s};
    for (int i = 0; i < links.size(); ++i) {
        auto* b = button(page, links[i], links[i], QRect(545, 112 + i * 42, 160, 34));
        connect(b, &QPushButton::clicked, this, [this, i] { openReadingLink(i); });
    }
}

void MainWindow::buildScoringPage(QWidget* page) {
    label(page, u"姓氏"_s, QRect(12, 20, 40, 26));
    score_surname_ = make<QLineEdit>(page, u"编辑框4"_s, QRect(56, 20, 100, 26));
    label(page, u"名字"_s, QRect(170, 20, 40, 26));
    score_given_ = make<QLineEdit>(page, u"编辑框5"_s, QRect(214, 20, 120, 26));
    label(page, u"性别"_s, QRect(348, 20, 40, 26));
    auto* sex = make<QComboBox>(page, u"组合框1"_s, QRect(392, 20, 60, 26));
    sex->addItems({u"男"_s, u"女"_s});
    label(page, u"请选择阳历生日"_s, QRect(12, 60, 120, 26));
    make<QComboBox>(page, u"组合框2"_s, QRect(136, 60, 76, 26));
    label(page, u"年"_s, QRect(216, 60, 18, 26));
    make<QComboBox>(page, u"组合框3"_s, QRect(238, 60, 50, 26));
    label(page, u"月"_s, QRect(292, 60, 18, 26));
    make<QComboBox>(page, u"组合框4"_s, QRect(314, 60, 50, 26));
    label(page, u"日"_s, QRect(368, 60, 18, 26));
    fill_numbers(combo("组合框3"), 1, 12);
    fill_numbers(combo("组合框4"), 1, 31);
    score_button_ = button(page, u"按钮2"_s, u"名字评分"_s, QRect(12, 100, 160, 40));
    connect(score_button_, &QPushButton::clicked, this, &MainWindow::scoreName);
    const QStringList fortunes = {u"今日运势"_s, u"明日运势"_s, u"本周运势"_s, u"本月运势"_s};
    for (int i = 0; i < fortunes.size(); ++i) {
        auto* b = button(page, fortunes[i], fortunes[i], QRect(12 + i * 110, 160, 100, 32));
        connect(b, &QPushButton::clicked, this, [this, b, i] { openFortune(b, i); });
    }

    label(page, u"请输入你的英文名"_s, QRect(12, 230, 130, 26));
    english_name_ = make<QLineEdit>(page, u"编辑框3"_s, QRect(146, 230, 200, 26));
    english_button_ = button(page, u"按钮19"_s, u"分析"_s, QRect(356, 229, 80, 28));
    connect(english_button_, &QPushButton::clicked, this, &MainWindow::readEnglishName);
}

void MainWindow::buildHighScorePage(QWidget* page) {
    result_list_host_ = make<QWidget>(page, u"高分结果区"_s, QRect(8, 8, 701, 364));
    auto* host_layout = new QVBoxLayout(result_list_host_);
    host_layout->setContentsMargins(0, 0, 0, 0);
    label(page, u"高分模式只生成评分高的名字,分数低的自动过滤不显示"_s, QRect(8, 380, 400, 20),
          u"透明标签48"_s);
    button(page, u"筛选按钮"_s, u"从结果里筛选"_s, QRect(420, 388, 96, 36));
    button(page, u"导出按钮"_s, u"导出名字"_s, QRect(522, 388, 90, 36));
    generate_ = button(page, u"生成按钮"_s, u"生成"_s, QRect(618, 388, 91, 36));
    generate_->setEnabled(false);
}

void MainWindow::buildToolsPage(QWidget* page) {
    auto* menu = make<QListWidget>(page, u"卷帘菜单"_s, QRect(8, 8, 150, 446));
    tools_pages_ = make<QTabWidget>(page, u"高级选择夹2"_s, QRect(164, 8, 545, 446));
    tools_pages_->tabBar()->hide();

    auto* strokes = new QWidget;
    strokes->setObjectName(u"笔画查询页"_s);
    strokes->resize(541, 442);
    label(strokes, u"请输入要查询的文字(最多同时输入100个文字,比如可输入多个名字,查询其属性)"_s,
          QRect(10, 10, 520, 22));
    stroke_input_ = make<QLineEdit>(strokes, u"编辑框15"_s, QRect(10, 36, 420, 28));
    stroke_button_ = button(strokes, u"按钮23"_s, u"查询"_s, QRect(440, 35, 80, 30));
    stroke_output_ = make<QPlainTextEdit>(strokes, u"编辑框16"_s, QRect(10, 74, 510, 350));
    stroke_output_->setReadOnly(true);
    connect(stroke_button_, &QPushButton::clicked, this, &MainWindow::runStrokeQuery);
    tools_pages_->addTab(strokes, u"笔画查询"_s);
    menu->addItem(u"笔画查询"_s);

    age_page_ = new AgeCalculatorPage;
    tools_pages_->addTab(age_page_, u"宝宝年龄计算器"_s);
    menu->addItem(u"宝宝年龄计算器"_s);

    connect(menu, &QListWidget::currentRowChanged, this, [this](int row) {
        tools_pages_->setCurrentIndex(row);
        if (tools_pages_->widget(row) == age_page_) showAgeCalculator();
    });
}

void MainWindow::buildCombinationPage(QWidget* page) {
    auto* list = make<QTreeWidget>(page, u"超级列表框2"_s, QRect(8, 8, 701, 364));
    list->setRootIsDecorated(false);
    label(page, QString(), QRect(8, 380, 400, 20), u"透明标签70"_s);
    button(page, u"生成按钮zh"_s, u"输入自定义汉字"_s, QRect(480, 388, 130, 36));
    button(page, u"导出按钮zh"_s, u"导出名字"_s, QRect(618, 388, 91, 36));
}

void MainWindow::buildStatusBar() {
    statusBar()->setObjectName(u"状态条1"_s);
    const int widths[] = {60, 330, 160, 140};
    for (int i = 0; i < 4; ++i) {
        auto* pane = new QLabel(statusBar());
        pane->setObjectName(u"状态条1.%1"_s.arg(i));
        pane->setMinimumWidth(widths[i]);
        statusBar()->addWidget(pane, i == 1 ? 1 : 0);
        panes_.push_back(pane);
    }
}

void MainWindow::set_status(int pane, const QString& text) {
    if (pane >= 0 && pane < static_cast<int>(panes_.size())) panes_[pane]->setText(text);
}

QString MainWindow::status(int pane) const {
    if (pane < 0 || pane >= static_cast<int>(panes_.size())) return {};
    return panes_[pane]->text();
}

void MainWindow::set_caption_state(CaptionState state) {
    setWindowTitle(caption_of(state));
}

QComboBox* MainWindow::combo(const char* name) const {
    return findChild<QComboBox*>(fromGbk(name));
}

// ------------------------------------------------------------------ start-up

void MainWindow::fillBirthLists() {
    fill_numbers(year_, 1970, 2030);
    fill_numbers(combo("组合框18"), 1970, 2030);
    fill_numbers(month_, 1, 12);
    fill_numbers(combo("组合框21"), 1, 12);
    fill_numbers(day_, 1, 31);
    fill_numbers(combo("组合框22"), 1, 31);
    fill_numbers(hour_, 0, 23);
    fill_numbers(combo("组合框23"), 0, 23);
    hour_->addItem(u"未知"_s);
    fill_numbers(combo("组合框2"), 1913, 2036);
}

namespace {

struct ListKey {
    const char* control;
    const char* key;
};

// The selections restored at start-up and saved at shut-down, in the order they are saved.
constexpr ListKey kScoringLists[] = {
    {"组合框1", "组合框1.现行选中项"},
    {"组合框2", "组合框2.现行选中项"},
    {"组合框3", "组合框3.现行选中项"},
    {"组合框4", "组合框4.现行选中项"},
};
constexpr ListKey kBirthLists[] = {
    {"组合框9", "组合框9.现行选中项"},    {"组合框_年", "组合框10.现行选中项"},
    {"组合框_月", "组合框11.现行选中项"}, {"组合框_日", "组合框13.现行选中项"},
    {"组合框_时", "组合框14.现行选中项"}, {"组合框18", "组合框18.现行选中项"},
    {"组合框21", "组合框21.现行选中项"},  {"组合框22", "组合框22.现行选中项"},
    {"组合框23", "组合框23.现行选中项"},
};

// Fun-tools settings carried through unchanged, with their defaults.
struct CarriedKey {
    const char* key;
    const char* def;
};
constexpr CarriedKey kCarriedBeforeShowState[] = {
    {"组合框7.现行选中项", "0"}, {"组合框8.现行选中项", "0"}, {"编辑框9.内容", ""},
    {"编辑框10.内容", ""},       {"编辑框11.内容", ""},
};
constexpr CarriedKey kCarriedAfterBirth[] = {
    {"组合框15.现行选中项", "68"}, {"组合框16.现行选中项", "0"}, {"组合框17.现行选中项", "0"},
    {"组合框19.现行选中项", "0"},  {"组合框20.现行选中项", "0"},
};

}  // namespace

void MainWindow::restoreSettings() {
    // 5. Texts and checked states.
    surname_edit_->setText(fromGbk(settings_read("编辑框1.内容", toGbk(surname_edit_->text()))));
    const bool boy = settings_read_checked("单选框1.选中", boy_->isChecked());
    const bool two = settings_read_checked("单选框4.选中", two_chars_->isChecked());
    score_surname_->setText(fromGbk(settings_read("编辑框4.内容", toGbk(score_surname_->text()))));
    score_given_->setText(fromGbk(settings_read("编辑框5.内容", toGbk(score_given_->text()))));
    english_name_->setText(fromGbk(settings_read("编辑框3.内容", toGbk(english_name_->text()))));
    for (const auto& c : kCarriedBeforeShowState)
        carried_settings_[c.key] = settings_read(c.key, c.def);
    for (const auto& c : kCarriedAfterBirth) carried_settings_[c.key] = settings_read(c.key, c.def);

    // 6. Derived inputs; the signals stay quiet until the start-up has placed everything.
    {
        const QSignalBlocker block(length_);
        length_->setCurrentIndex(two ? 0 : 1);
    }
    // Radio buttons of a pair are checked, never unchecked: the pair keeps one checked.
    (boy ? boy_ : girl_)->setChecked(true);
    (two ? two_chars_ : three_chars_)->setChecked(true);

    // 11. List selections: today's date for the birth lists, 1981 for the scoring year.
    const QDate now = today();
    const int year_index = now.year() - 1970;
    const std::map<std::string, int> defaults = {
        {"组合框9", 0},
        {"组合框_年", year_index},
        {"组合框_月", now.month() - 1},
        {"组合框_日", now.day() - 1},
        {"组合框_时", 0},
        {"组合框18", year_index},
        {"组合框21", now.month() - 1},
        {"组合框22", now.day() - 1},
        {"组合框23", 0},
        {"组合框1", 0},
        {"组合框2", 68},
        {"组合框3", 0},
        {"组合框4", 0},
    };
    auto restore = [&](const ListKey& k) {
        QComboBox* box = combo(k.control);
        const QSignalBlocker block(box);
        const int index = settings_read_index(k.key, defaults.at(k.control));
        // An index outside the list leaves nothing selected.
        box->setCurrentIndex(index >= 0 && index < box->count() ? index : -1);
    };
    for (const auto& k : kScoringLists) restore(k);
    for (const auto& k : kBirthLists) restore(k);

    // 12.
    high_score_hint_->setChecked(
        settings_read_checked("二字名提示模式", high_score_hint_->isChecked()));

    // 14 (the show state itself is applied by showRestored()).
    restored_show_state_ = settings_read_index("窗口位置", 0);
}

void MainWindow::saveSettings() {
    settings_write("编辑框1.内容", toGbk(surname_edit_->text()));
    settings_write_checked("单选框1.选中", boy_->isChecked());
    settings_write_checked("单选框4.选中", two_chars_->isChecked());
    settings_write("编辑框4.内容", toGbk(score_surname_->text()));
    settings_write("编辑框5.内容", toGbk(score_given_->text()));
    for (const auto& k : kScoringLists)
        settings_write_index(k.key, combo(k.control)->currentIndex());
    for (const auto& c : kCarriedBeforeShowState) settings_write(c.key, carried_settings_[c.key]);
    int show_state = 0;
    if (isMinimized())
        show_state = 2;
    else if (isMaximized())
        show_state = 3;
    settings_write_index("窗口位置", show_state);
    for (const auto& k : kBirthLists) settings_write_index(k.key, combo(k.control)->currentIndex());
    for (const auto& c : kCarriedAfterBirth) settings_write(c.key, carried_settings_[c.key]);
    settings_write("编辑框3.内容", toGbk(english_name_->text()));
}

void MainWindow::enrolAnchors() {
    auto find = [this](const char* name) { return findChild<QWidget*>(fromGbk(name)); };
    // The window area first, so the page control has its size before its pages are measured.
    for (const char* name :
         {"高级选择夹1", "高级选择夹2", "编辑框2", "外形框1", "外形框7", "高分结果区"})
        enrol_anchor(find(name), 1);
    for (const char* name : {"进度条2", "单选框7", "单选框8", "单选框9", "单选框10", "单选框11",
                             "单选框12", "透明标签48"})
        enrol_anchor(find(name), 2);
    for (const char* name :
         {"筛选按钮", "导出按钮", "生成按钮", "按钮22", "按钮5", "按钮8", "按钮20", "生成按钮OLD"})
        enrol_anchor(find(name), 3);
    enrol_anchor(stroke_output_, 1);
}

void MainWindow::startStartupTask() {
    hint_timer_ = new QTimer(this);
    hint_timer_->setObjectName(u"延迟显示时钟"_s);
    hint_timer_->setSingleShot(true);
    connect(hint_timer_, &QTimer::timeout, this,
            [this] { set_status(1, u"正在检测网上有无新版本,稍等..."_s); });
    hint_timer_->start(1500);

    auto* task = new StartupTask;
    connect(task, &StartupTask::loaded, this, [this, task] {
        set_kangxi_corrections(task->kangxi_corrections);
        finishStartup(task->parameters);
    });
    QThread* thread = QThread::create([task, fetch = g_startup_fetch] {
        // Without a vendor server the shipped record serves.
        task->parameters =
            fetch ? parse_generation_parameters(fetch()) : fetch_generation_parameters();
        task->kangxi_corrections = online_config_value(fetch_url_bytes(kOnlineConfigPath), "kang");
        emit task->loaded();
    });
    thread->setObjectName(u"启动任务"_s);
    connect(thread, &QThread::finished, task, &QObject::deleteLater);
    connect(thread, &QThread::finished, thread, &QObject::deleteLater);
    thread->start();
}

void MainWindow::finishStartup(const GenerationParameters& parameters) {
    // Published here, on the window's thread, before anything that reads it is enabled.
    set_generation_parameters(parameters);
    if (parameters.loaded()) set_scoring_parameters(parameters.field(5));
    startup_finished_ = true;
    generate_->setEnabled(true);
    generate_old_->setEnabled(true);
    hint_timer_->stop();
    set_status(1, QString());
    set_caption_state(CaptionState::Idle);
    emit startupCompleted();
}

void MainWindow::stopWorkers() {
    emit stopWorkersRequested();
}

std::string MainWindow::parameterField(int number) const {
    return generation_parameters().field(number);
}

std::string MainWindow::scoringParameter(int item) const {
    const auto items = gbk_split(parameterField(5), "\\");
    if (item < 1 || item > static_cast<int>(items.size())) return {};
    return items[item - 1];
}

// ------------------------------------------------------------------ inputs

std::string MainWindow::surname() const {
    return toGbk(surname_edit_->text());
}
bool MainWindow::male() const {
    return boy_->isChecked();
}
bool MainWindow::twoCharacters() const {
    return length_->currentIndex() == 0;
}
std::string MainWindow::birthYear() const {
    return toGbk(year_->currentText());
}
std::string MainWindow::birthMonth() const {
    return toGbk(month_->currentText());
}
std::string MainWindow::birthDay() const {
    return toGbk(day_->currentText());
}
std::string MainWindow::birthHour() const {
    return toGbk(hour_->currentText());
}

MainWindow::Mode MainWindow::mode() const {
    for (std::size_t i = 0; i < modes_.size(); ++i)
        if (modes_[i]->isChecked()) return static_cast<Mode>(i);
    return Mode::Classic;
}

void MainWindow::reset_classic_actions() {
    if (!startup_finished_) return;
    for (const char* name : {"按钮5", "按钮8", "按钮20", "按钮22"})
        findChild<QPushButton*>(fromGbk(name))->hide();
    generate_old_->show();
    // The marker colour is a Windows BGR value: 0xBBGGRR.
    const int bgr = generation_marker_colour(generation_char_setting(), !twoCharacters());
    const QColor colour(bgr & 0xFF, (bgr >> 8) & 0xFF, (bgr >> 16) & 0xFF);
    generation_char_label_->setStyleSheet(u"color: %1;"_s.arg(colour.name()));
}

void MainWindow::on_inputs_changed() {
    reset_classic_actions();
    surname_edit_->setFocus();
}

void MainWindow::show_page(int index) {
    if (pages_->currentIndex() == index && index == 2)
        computeBaziReading();  // the page is current already, but the reading is due anyway
    pages_->setCurrentIndex(index);
}

void MainWindow::showAgeCalculator() {
    age_page_->open({surname(), birthYear(), birthMonth(), birthDay()});
}

// ------------------------------------------------------------------ generation entry

void MainWindow::startSelectedMode() {
    const SurnameCheck check = check_surname(toGbk(surname_edit_->text()));
    surname_edit_->setText(fromGbk(check.surname));
    if (!check.message.empty()) {
        MessageBox::information(this, u"提示"_s, fromGbk(check.message));
        show_page(0);
        surname_edit_->setFocus();
        return;
    }
    emit modeStartRequested(mode());
}

}  // namespace lancheng

#include "main_window.moc"
