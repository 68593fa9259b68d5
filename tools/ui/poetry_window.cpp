#include "tools/ui/poetry_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QStatusBar>
#include <QTabWidget>
#include <QTimer>
#include <QTreeWidget>

#include "base/data_directory.h"
#include "base/vendor_service.h"
#include "numerology/ui/score_window.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"
#include "platform/launch.h"
#include "tools/poetry_corpus.h"
#include "tools/poetry_naming.h"
#include "widgets/anchoring.h"
#include "widgets/background_job.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/html_view.h"
#include "widgets/message_box.h"
#include "widgets/name_meaning_tip.h"
#include "widgets/text_file.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

constexpr int kFrameColour = 0xFFE4B5;  // behind the boxes of the selected name's characters
const QString kTitle = u"自选诗词取名"_s;

QLabel* label(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(geometry);
    return l;
}

QPushButton* button(QWidget* parent, const QString& name, const QString& text, QRect geometry) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setGeometry(geometry);
    return b;
}

QTreeWidget* reportList(QWidget* parent, const QString& name, const QStringList& columns,
                        QRect geometry) {
    auto* list = new QTreeWidget(parent);
    list->setObjectName(name);
    list->setGeometry(geometry);
    list->setRootIsDecorated(false);
    list->setUniformRowHeights(true);
    list->setHeaderLabels(columns);
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    return list;
}

// A label that acts when clicked (the "transparent labels" of the window).
void makeClickable(QLabel* l) {
    l->setCursor(Qt::PointingHandCursor);
    l->setStyleSheet(u"color: #0000FF; text-decoration: underline;"_s);
}

// The "体检" column after the list's own six; the export leaves it out.
constexpr int kCheckupColumn = kPoetryScore + 1;

// A row of the generated list whose "体检" cell and the meaning tip of its name are made when
// they are shown.
class NameItem : public QTreeWidgetItem {
  public:
    NameItem(const QStringList& cells, std::string full_name, const CheckupColumn* checkup,
             const std::string* surname)
        : QTreeWidgetItem(cells),
          full_name_(std::move(full_name)),
          checkup_(checkup),
          surname_(surname) {}

    QVariant data(int column, int role) const override {
        if (column == kCheckupColumn) return checkup_->data(full_name_, role);
        if (column == kPoetryName && role == Qt::ToolTipRole)
            return nameMeaningTip(full_name_, *surname_);
        return QTreeWidgetItem::data(column, role);
    }
    bool clean() const { return checkup_->clean(full_name_); }

  private:
    std::string full_name_;
    const CheckupColumn* checkup_;
    const std::string* surname_;
};

}  // namespace

PoetryWindow::PoetryWindow(const NamingInputs& inputs, QWidget* parent,
                           PoetryFavouritesAccess* favourites)
    : QDialog(parent), favourites_(favourites) {
    job_ = new BackgroundJob(this, u"诗词取名"_s);
    surname_ = gbk_replace_all(gbk_replace_all(inputs.surname, " ", ""), "　", "");
    sex_ = inputs.male ? ChildSex::Boy : ChildSex::Girl;
    checkup_.setContext(surname_, sex_);
    setObjectName(kTitle);
    setWindowTitle(u"载入中,请稍等..."_s);
    setWindowFlag(Qt::WindowMaximizeButtonHint);
    resize(900, 620);

    // The help page and its background go into the data subdirectory, where the poem pages
    // find the image too.
    const std::string folder = data_subdirectory();
    make_directories(folder);
    write_file(folder + "backpic.gif", poetry_background_image());
    write_file(folder + "wordhelp.htm", poetry_help_page());

    buildControls();
    view_->showFile(folder + "wordhelp.htm");
    setBusy(busy_load_, true);

    load_timer_ = new QTimer(this);
    load_timer_->setObjectName(u"时钟Load"_s);
    load_timer_->setSingleShot(true);
    connect(load_timer_, &QTimer::timeout, this, &PoetryWindow::loadOnStart);
    load_timer_->start(10);
    guardGbkInputs(this);
}

PoetryWindow::~PoetryWindow() = default;

void PoetryWindow::buildControls() {
    tabs_ = new QTabWidget(this);
    tabs_->setObjectName(u"选择夹1"_s);
    tabs_->setGeometry(6, 6, 888, 582);
    auto* pick = new QWidget;
    auto* naming = new QWidget;
    auto* saved = new QWidget;
    auto* help = new QWidget;
    tabs_->addTab(pick, u"选取诗词"_s);
    tabs_->addTab(naming, u"诗词取名"_s);
    tabs_->addTab(saved, u"⊿收藏列表"_s);
    tabs_->addTab(help, u"⊿使用帮助"_s);

    // ---- choosing a poem
    label(pick, u"标签1"_s, u"① 选择一位诗人"_s, {8, 6, 200, 20});
    poet_search_ = new QLineEdit(u"李白"_s, pick);
    poet_search_->setObjectName(u"编辑框1"_s);
    poet_search_->setGeometry(8, 28, 120, 24);
    poet_search_->setStyleSheet(u"color: #C0C0C0;"_s);
    poet_search_->installEventFilter(this);
    auto* search = button(pick, u"按钮13"_s, u"查询"_s, {132, 27, 60, 26});
    poets_ = reportList(pick, u"超级列表框xp1"_s, {u"编号"_s, u"诗人"_s}, {8, 58, 184, 460});
    poets_->setColumnWidth(0, 60);
    label(pick, u"标签2"_s, u"② 选择一首诗词"_s, {200, 6, 200, 20});
    poems_ = reportList(pick, u"超级列表框xp2"_s, {u"编号"_s, u"诗词标题"_s, u"id"_s},
                        {200, 28, 250, 490});
    poems_->setColumnWidth(0, 50);
    poems_->setColumnWidth(1, 150);
    label(pick, u"标签3"_s, u"③ 查看诗词具体内容"_s, {458, 6, 200, 20});
    view_ = new HtmlView(pick);
    view_->setObjectName(u"超文本浏览框1"_s);
    view_->setGeometry(458, 28, 418, 450);
    use_poem_ = button(pick, u"按钮5"_s, u"④ 使用此诗词 =>"_s, {716, 486, 160, 32});
    use_poem_->setEnabled(false);
    filter_text_ = new QLineEdit(pick);
    filter_text_->setObjectName(u"编辑框2"_s);
    filter_text_->setPlaceholderText(u"含有这些字的诗词"_s);
    filter_text_->setGeometry(458, 490, 150, 26);
    filter_ = button(pick, u"按钮10"_s, u"筛选"_s, {612, 488, 60, 30});
    connect(search, &QPushButton::clicked, this, &PoetryWindow::searchPoets);
    connect(poet_search_, &QLineEdit::returnPressed, this, &PoetryWindow::searchPoets);
    connect(poets_, &QTreeWidget::itemSelectionChanged, this, &PoetryWindow::poetChosen);
    connect(poems_, &QTreeWidget::itemSelectionChanged, this, &PoetryWindow::poemChosen);
    connect(use_poem_, &QPushButton::clicked, this, &PoetryWindow::usePoem);
    connect(filter_, &QPushButton::clicked, this, &PoetryWindow::filterPoems);

    // ---- naming
    label(naming, u"标签5"_s, u"⑤ 请勾选以下诗词中，允许用于取名的文字"_s, {8, 6, 300, 20});
    select_all_ = label(naming, u"透明标签5"_s, u"全选"_s, {320, 6, 40, 20});
    clear_all_ = label(naming, u"透明标签6"_s, u"全清"_s, {366, 6, 40, 20});
    makeClickable(select_all_);
    makeClickable(clear_all_);
    select_all_->installEventFilter(this);
    clear_all_->installEventFilter(this);
    grid_area_ = new QWidget(naming);
    grid_area_->setObjectName(u"网格区"_s);
    grid_area_->setGeometry(8, 30, 420, 616);
    frame_template_ = new QFrame(grid_area_);
    frame_template_->setObjectName(u"外形框被复制"_s);
    frame_template_->setGeometry(4, 1, 44, 28);
    frame_template_->setAutoFillBackground(true);
    frame_template_->setStyleSheet(
        u"background-color: #%1;"_s.arg(kFrameColour, 6, 16, QLatin1Char('0')));
    frame_template_->hide();
    box_template_ = new QCheckBox(u"例"_s, grid_area_);
    box_template_->setObjectName(u"选择框被复制"_s);
    box_template_->setGeometry(8, 6, 40, 22);
    box_template_->hide();
    first_step_hint_ =
        label(naming, u"透明标签10"_s, u"提示:请先在上一步选择一首诗词 ！"_s, {8, 40, 300, 20});
    makeClickable(first_step_hint_);
    first_step_hint_->installEventFilter(this);
    generate_ = button(naming, u"按钮1"_s, u"⑥ 生成名字 = >"_s, {436, 6, 140, 30});
    generate_->setEnabled(false);
    names_ = reportList(naming, u"超级列表框1"_s,
                        {u"编号"_s, u"名字"_s, u"五行"_s, u"五格"_s, u"三才"_s,
                         u"评分 (双击查看)"_s, CheckupColumn::title()},
                        {436, 40, 440, 420});
    names_->setColumnWidth(0, 50);
    names_->setColumnWidth(3, 110);
    names_->setColumnWidth(kPoetryScore, 100);
    names_->setColumnWidth(kCheckupColumn, 40);
    sortOnHeaderClick(names_);
    save_ = button(naming, u"按钮3"_s, u"⑦ 加入收藏列表"_s, {436, 466, 200, 30});
    web_ = button(naming, u"按钮4"_s, u"百度搜一下"_s, {640, 466, 130, 30});
    export_names_ = button(naming, u"按钮9"_s, u"导出以上所有名字"_s, {436, 500, 140, 28});
    save_->setEnabled(false);
    web_->setEnabled(false);
    export_names_->setEnabled(false);
    // Keeps only the names whose check-up has no warning; unticked, the whole list is back.
    clean_only_ = new QCheckBox(CheckupColumn::cleanOnlyCaption(), naming);
    clean_only_->setObjectName(u"无警告选择框"_s);
    clean_only_->setGeometry(436, 530, 200, 20);
    connect(clean_only_, &QCheckBox::toggled, this, &PoetryWindow::showCleanOnly);
    naming_hint_ = label(naming, u"标签8"_s,
                         u"提示:如果生成后没有选到满意的名字,可以返回前页重新选择一首诗词"_s,
                         {580, 504, 300, 20});
    naming_hint_->setWordWrap(true);
    connect(generate_, &QPushButton::clicked, this, &PoetryWindow::generate);
    connect(names_, &QTreeWidget::itemSelectionChanged, this, &PoetryWindow::nameSelectionChanged);
    connect(names_, &QTreeWidget::itemDoubleClicked, this, &PoetryWindow::openScoreWindow);
    connect(save_, &QPushButton::clicked, this, &PoetryWindow::saveFavourite);
    connect(web_, &QPushButton::clicked, this, &PoetryWindow::searchWeb);
    connect(export_names_, &QPushButton::clicked, this, &PoetryWindow::exportNames);

    // ---- favourites
    favourite_list_ =
        reportList(saved, u"超级列表框3"_s,
                   {u"编号"_s, u"名字"_s, u"评分"_s, u"来源诗词"_s, u"摘录"_s, u"全文"_s, u"id"_s},
                   {8, 8, 868, 470});
    favourite_list_->setColumnWidth(0, 70);
    favourite_list_->setColumnWidth(3, 180);
    favourite_list_->setColumnWidth(4, 240);
    favourite_list_->setColumnHidden(6, true);
    export_favourites_ = button(saved, u"按钮6"_s, u"导出名字"_s, {8, 486, 100, 30});
    delete_ = button(saved, u"按钮7"_s, u"删除选中"_s, {116, 486, 100, 30});
    clear_ = button(saved, u"按钮8"_s, u"清空列表"_s, {224, 486, 100, 30});
    review_ = button(saved, u"按钮2"_s, u"查看选中名字的综合评述"_s, {332, 486, 180, 30});
    review_->setEnabled(false);
    saved_hint_ = label(saved, u"标签9"_s, u"注:诗词取名使用单独的收藏列表"_s, {520, 492, 300, 20});
    connect(favourite_list_, &QTreeWidget::itemSelectionChanged, this,
            &PoetryWindow::favouriteSelectionChanged);
    connect(favourite_list_, &QTreeWidget::itemDoubleClicked, this,
            &PoetryWindow::openFavouriteSource);
    connect(export_favourites_, &QPushButton::clicked, this, &PoetryWindow::exportFavourites);
    connect(delete_, &QPushButton::clicked, this, &PoetryWindow::deleteFavourite);
    connect(clear_, &QPushButton::clicked, this, &PoetryWindow::clearFavourites);

    // ---- help
    auto* help_view = help_view_ = new HtmlView(help);
    help_view->setObjectName(u"超文本浏览框2"_s);
    help_view->setGeometry(8, 8, 868, 470);
    help_view->showFile(data_subdirectory() + "wordhelp.htm");
    tutorial_ = label(help, u"透明标签77"_s, u"【诗词模式】详细取名教程>> "_s, {8, 490, 240, 20});
    makeClickable(tutorial_);
    tutorial_->installEventFilter(this);

    // ---- busy frames and status bar
    busy_load_ = label(this, u"外形框1"_s, u"正在查询,请稍等...."_s, {330, 260, 240, 60});
    busy_generate_ = label(this, u"外形框2"_s, u"正在生成,请稍等...."_s, {330, 260, 240, 60});
    for (QLabel* b : {busy_load_, busy_generate_}) {
        b->setAlignment(Qt::AlignCenter);
        b->setFrameShape(QFrame::Box);
        b->setAutoFillBackground(true);
        b->setStyleSheet(u"background-color: #FFFFE0; border: 2px solid #FF9900;"_s);
        b->hide();
    }
    status_ = new QStatusBar(this);
    status_->setObjectName(u"状态条1"_s);
    status_->setGeometry(0, 594, 900, 24);
    status_->setSizeGripEnabled(false);
}

void PoetryWindow::enrolAnchors() {
    // The controls on the tab pages are measured once the tab control has laid its pages out
    // (the window is shown by then); measuring earlier would take an unsized page.
    enrol_anchor(tabs_, 1);
    enrol_anchor(status_, 5);
    // Lists grow in height; the views and the right-hand lists in both directions; the buttons
    // below them follow the bottom edge.
    for (QWidget* w : {static_cast<QWidget*>(poets_), static_cast<QWidget*>(poems_)})
        enrol_anchor(w, 4);
    for (QWidget* w : {static_cast<QWidget*>(view_), static_cast<QWidget*>(names_),
                       static_cast<QWidget*>(favourite_list_), static_cast<QWidget*>(help_view_)})
        enrol_anchor(w, 1);
    for (QWidget* w : {static_cast<QWidget*>(use_poem_), static_cast<QWidget*>(filter_),
                       static_cast<QWidget*>(filter_text_), static_cast<QWidget*>(save_),
                       static_cast<QWidget*>(web_), static_cast<QWidget*>(export_names_),
                       static_cast<QWidget*>(clean_only_), static_cast<QWidget*>(naming_hint_),
                       static_cast<QWidget*>(export_favourites_), static_cast<QWidget*>(delete_),
                       static_cast<QWidget*>(clear_), static_cast<QWidget*>(review_),
                       static_cast<QWidget*>(saved_hint_), static_cast<QWidget*>(tutorial_)})
        enrol_anchor(w, 2);
}

void PoetryWindow::loadOnStart() {
    if (isVisible()) enrolAnchors();
    fillPoets(poetry_poets());
    loadFavourites();
    // The first poet's poems are shown before any choice.
    const auto& poets = poetry_poets();
    const std::string first = poets.empty() ? std::string("李白") : poets.front();
    poems_->clear();
    int n = 0;
    for (const auto& p : poems_of_poet(first)) {
        const auto entry = parse_poem_list(poem_list_line(p));
        if (entry.empty()) continue;
        poems_->addTopLevelItem(new QTreeWidgetItem(
            {QString::number(++n), fromGbk(entry[0].title), fromGbk(entry[0].id)}));
    }
    setBusy(busy_load_, false);
    setWindowTitle(kTitle);
    // A corpus that is missing or failed its check is said where the poems would be.
    const std::string problem = n == 0 ? poetry_corpus_problem() : std::string();
    status(problem.empty() ? u"当前诗人:"_s + fromGbk(first) : fromGbk(problem));
    first_step_hint_->show();
    poets_->setFocus();
    loaded_ = true;
    setWindowState(windowState() | Qt::WindowMaximized);
}

void PoetryWindow::fillPoets(const std::vector<std::string>& poets) {
    poets_->blockSignals(true);
    poets_->clear();
    QList<QTreeWidgetItem*> items;
    items.reserve(static_cast<int>(poets.size()));
    int n = 0;
    for (const auto& p : poets)
        items.append(new QTreeWidgetItem({QString::number(++n), fromGbk(p)}));
    poets_->addTopLevelItems(items);
    poets_->blockSignals(false);
}

void PoetryWindow::searchPoets() {
    std::string text = toGbk(poet_search_->text().trimmed());
    // The grey placeholder is no search.
    if (poet_search_->text() == u"李白"_s && poet_search_->styleSheet().contains(u"C0C0C0"_s))
        text.clear();
    fillPoets(search_poets(text));
    MessageBox::information(this, u"提示"_s,
                            u"查询完成，如果需要恢复所有诗人列表，将查询关键词留空"_s);
}

void PoetryWindow::poetChosen() {
    const auto items = poets_->selectedItems();
    if (items.isEmpty()) return;
    loadPoems(toGbk(items.front()->text(1)));
}

void PoetryWindow::loadPoems(const std::string& poet) {
    setBusy(busy_load_, true);
    poems_->clear();
    poems_->setEnabled(false);
    status(u"正在查询["_s + fromGbk(poet) + u"]相关作品..."_s);
    const quint64 asked = ++list_request_;
    fetchInBackground(this, poem_list_request(poet), [this, asked, poet](std::string response) {
        if (asked == list_request_) poemsFetched(poet, response);
    });
}

void PoetryWindow::poemsFetched(const std::string& poet, const std::string& response) {
    int n = 0;
    QList<QTreeWidgetItem*> items;
    for (const auto& e : parse_poem_list(response))
        items.append(new QTreeWidgetItem({QString::number(++n), fromGbk(e.title), fromGbk(e.id)}));
    poems_->addTopLevelItems(items);
    poems_->setEnabled(true);
    status(u"当前诗人:"_s + fromGbk(poet));
    setWindowTitle(kTitle);
    setBusy(busy_load_, false);
    if (response.empty())
        setWindowTitle(u"查询失败,请检查诗词库或服务器设置! (本机诗词库中没有找到该诗人的作品)"_s);
}

void PoetryWindow::poemChosen() {
    const auto items = poems_->selectedItems();
    if (items.isEmpty()) return;
    const std::string id = toGbk(items.front()->text(2));
    if (poem_list_id({{}, id}) <= 0) return;
    showPoem(id, toGbk(items.front()->text(1)));
}

void PoetryWindow::showPoem(const std::string& id, const std::string& title) {
    setBusy(busy_load_, true);
    status(u"正在查询["_s + fromGbk(title) + u"]..."_s);
    const quint64 asked = ++poem_request_;
    fetchInBackground(this, poem_page_request(id), [this, asked](std::string page) {
        if (asked == poem_request_) poemFetched(page);
    });
}

void PoetryWindow::poemFetched(const std::string& page) {
    poem_page_ = page;
    poem_title_ = poem_page_title(page);
    if (!page.empty()) {
        const std::string path = data_subdirectory() + "word_temp.htm";
        write_file(path, poem_view_page(page));
        view_->showFile(path);
        use_poem_->setEnabled(true);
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
    cleaned_ = clean_poem_text(poem_page_body(poem_page_));
    buildGrid();
    first_step_hint_->hide();
    tabs_->setCurrentIndex(1);
    generate_->setEnabled(true);
}

void PoetryWindow::buildGrid() {
    for (QCheckBox* b : boxes_) delete b;
    for (QFrame* f : frames_) delete f;
    boxes_.clear();
    frames_.clear();
    const AllowedCharGrid grid = build_allowed_grid(cleaned_, naming_characters());
    const QRect t = box_template_->geometry();
    for (std::size_t m = 0; m < grid.size(); ++m) {
        for (std::size_t w = 0; w < grid[m].size(); ++w) {
            const int x = t.left() + static_cast<int>(w) * 45,
                      y = t.top() + static_cast<int>(m) * 30;
            auto* frame = new QFrame(grid_area_);
            frame->setObjectName(u"外形框被复制"_s);
            frame->setGeometry(x - 4, y - 5, frame_template_->width(), frame_template_->height());
            frame->setAutoFillBackground(true);
            frame->setStyleSheet(frame_template_->styleSheet());
            frame->hide();
            frame->lower();
            auto* box = new QCheckBox(fromGbk(grid[m][w].ch), grid_area_);
            box->setObjectName(u"选择框被复制"_s);
            box->setGeometry(x, y, t.width(), t.height());
            box->setChecked(grid[m][w].ticked);
            box->show();
            boxes_.push_back(box);
            frames_.push_back(frame);
        }
    }
}

void PoetryWindow::setAllTicked(bool ticked) {
    for (QCheckBox* b : boxes_) b->setChecked(ticked);
}

void PoetryWindow::generate() {
    generate_->setEnabled(false);
    std::vector<std::string> chars;
    for (QCheckBox* b : boxes_)
        if (b->isChecked()) chars.push_back(toGbk(b->text()));
    AllowedCharGrid one_row(1);
    for (auto& c : chars) one_row[0].push_back({c, true});
    chars = ticked_characters(one_row);
    if (chars.empty()) {
        MessageBox::information(this, u"提示"_s, u"请在左边诗词中勾选允许用于取名的字"_s);
        generate_->setEnabled(true);
        return;
    }
    setBusy(busy_generate_, true);
    names_->clear();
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
    setWindowTitle(u"处理中.请稍等..."_s);
    QList<QTreeWidgetItem*> items;
    for (const auto& row : list.rows) {
        QStringList cells;
        for (const auto& cell : row) cells << fromGbk(cell);
        const std::string name = row.size() > kPoetryName ? row[kPoetryName] : std::string();
        items.append(new NameItem(cells, name, &checkup_, &surname_));
    }
    names_->addTopLevelItems(items);
    if (clean_only_->isChecked()) showCleanOnly();
    setWindowTitle(u"生成完成！"_s + QString::number(list.rows.size()) + u"个名字"_s);
    generate_->setEnabled(true);
    export_names_->setEnabled(true);
    generated_source_ = poem_source_title(poem_title_);
    generated_text_ = cleaned_;
    setBusy(busy_generate_, false);
    emit generationFinished(static_cast<int>(list.rows.size()));
}

void PoetryWindow::showCleanOnly() {
    const bool only = clean_only_->isChecked();
    for (int i = 0; i < names_->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = names_->topLevelItem(i);
        const auto* named = dynamic_cast<const NameItem*>(item);
        item->setHidden(only && named && !named->clean());
    }
}

void PoetryWindow::nameSelectionChanged() {
    if (busy_generate_->isVisible()) return;
    const auto items = names_->selectedItems();
    if (items.isEmpty()) {
        save_->setEnabled(false);
        web_->setEnabled(false);
        save_->setText(u"⑦ 加入自选列表"_s);
        web_->setText(u"百度搜一下"_s);
        for (std::size_t i = 0; i < boxes_.size(); ++i) {
            frames_[i]->hide();
            boxes_[i]->setStyleSheet({});
        }
        return;
    }
    const QString name = items.front()->text(kPoetryName);
    save_->setEnabled(true);
    web_->setEnabled(true);
    save_->setText(u"⑦ 加入自选列表["_s + name + u"]"_s);
    web_->setText(u"百度搜一下["_s + name + u"]"_s);
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        const bool in_name = name.contains(boxes_[i]->text());
        frames_[i]->setVisible(in_name);
        boxes_[i]->setStyleSheet(
            in_name ? u"background-color: #%1;"_s.arg(kFrameColour, 6, 16, QLatin1Char('0'))
                    : QString());
    }
}

void PoetryWindow::openScoreWindow(QTreeWidgetItem* item) {
    if (!item) return;
    const std::string name = toGbk(item->text(kPoetryName));
    if (name.size() < 4) return;
    // The window knows no birth date: the report and the check-up go without one.
    ScoringInput input{surname_, name.substr(name.size() - 4)};
    input.sex = sex_;
    ScoreWindow::open(input, this);
}

void PoetryWindow::saveFavourite() {
    const auto items = names_->selectedItems();
    if (items.isEmpty()) return;
    if (!favourites_) {
        MessageBox::information(this, u"错误"_s, u"收藏列表暂不可用"_s);
        return;
    }
    save_->setEnabled(false);
    PoetryFavouriteEntry e;
    e.surname = surname_;
    e.name = toGbk(items.front()->text(kPoetryName));
    e.score = toGbk(items.front()->text(kPoetryScore));
    e.source = generated_source_;
    e.excerpt =
        poetry_excerpt(e.name.substr(e.name.size() >= 4 ? e.name.size() - 4 : 0), generated_text_);
    e.full_text = generated_text_;
    const QString name = fromGbk(e.name);
    if (favourites_->save(e)) {
        const QString text = u"成功加入自选列表 ["_s + name + u"]"_s;
        setWindowTitle(text);
        MessageBox::information(this, u"提示"_s, text);
        loadFavourites();
    } else if (const std::string failure = favourites_->last_failure(); !failure.empty()) {
        MessageBox::information(this, u"错误"_s,
                                u"未能加入自选列表 ["_s + name + u"]\n"_s + fromGbk(failure));
    } else {
        setWindowTitle(u"已存在  ["_s + name + u"]"_s);
        MessageBox::information(this, u"提示"_s, u"自选列表中已经存在此名 ["_s + name + u"]"_s);
    }
    save_->setEnabled(true);
}

void PoetryWindow::searchWeb() {
    const auto items = names_->selectedItems();
    if (items.isEmpty()) return;
    const std::string failure =
        open_in_browser(web_search_address(toGbk(items.front()->text(kPoetryName))));
    if (!failure.empty()) MessageBox::information(this, u"错误"_s, fromGbk(failure));
}

void PoetryWindow::exportNames() {
    export_names_->setEnabled(false);
    ReportList list;
    list.column_count = 6;
    for (int i = 0; i < names_->topLevelItemCount(); ++i) {
        std::vector<std::string> row;
        for (int c = 0; c < 6; ++c) row.push_back(toGbk(names_->topLevelItem(i)->text(c)));
        list.rows.push_back(std::move(row));
    }
    const std::string path = data_root() + "temp.txt";
    if (!write_file(path, poetry_names_export_text(list)))
        MessageBox::information(this, u"错误"_s, u"无法写入文件："_s + fromGbk(path));
    else
        openTextFile(this, path);
    export_names_->setEnabled(true);
}

void PoetryWindow::loadFavourites() {
    favourite_list_->clear();
    review_->setEnabled(false);
    if (!favourites_) return;
    auto add = [this](const QString& number, const PoetryFavouriteEntry& e) {
        favourite_list_->addTopLevelItem(new QTreeWidgetItem(
            {number, fromGbk(e.name), fromGbk(e.score), fromGbk(e.source), fromGbk(e.excerpt),
             fromGbk(gbk_replace_all(e.full_text, "\r\n", " ")), QString::number(e.id)}));
    };
    const auto demo = favourites_->demonstration_rows();
    int n = 0;
    for (const auto& e : demo) add(u"演示 "_s + QString::number(++n), e);
    if (!demo.empty())
        favourite_list_->addTopLevelItem(new QTreeWidgetItem(QStringList{QString()}));
    n = 0;
    for (const auto& e : favourites_->user_rows(surname_))
        add(u"自选 "_s + QString::number(++n), e);
}

void PoetryWindow::favouriteSelectionChanged() {
    review_->setEnabled(!favourite_list_->selectedItems().isEmpty());
}

void PoetryWindow::openFavouriteSource(QTreeWidgetItem* item) {
    if (!item || !favourites_) return;
    const int id = item->text(6).toInt();
    if (id <= 0) return;
    const auto e = favourites_->read(id);
    if (!e) return;
    const std::string given = e->name.size() >= 4 ? e->name.substr(e->name.size() - 4) : e->name;
    const std::string path = data_subdirectory() + "shici.htm";
    if (!write_file(path, poetry_source_page(e->name, given, e->source, e->full_text))) {
        MessageBox::information(this, u"错误"_s, u"无法写入文件："_s + fromGbk(path));
        return;
    }
    if (const std::string failure = open_in_browser(path); !failure.empty())
        MessageBox::information(this, u"错误"_s, fromGbk(failure));
}

void PoetryWindow::exportFavourites() {
    const bool details = MessageBox::question(this, u"询问"_s, u"是否同时导出名字和相关信息?"_s);
    std::vector<PoetryFavouriteLine> rows;
    for (int i = 0; i < favourite_list_->topLevelItemCount(); ++i) {
        const auto* it = favourite_list_->topLevelItem(i);
        rows.push_back({toGbk(it->text(0)), toGbk(it->text(1)), toGbk(it->text(2)),
                        toGbk(it->text(3)), toGbk(it->text(4))});
    }
    const std::string path = data_root() + "temp.txt";
    if (!write_file(path, poetry_favourites_export_text(rows, details)))
        MessageBox::information(this, u"错误"_s, u"无法写入文件："_s + fromGbk(path));
    else
        openTextFile(this, path);
}

void PoetryWindow::deleteFavourite() {
    const auto items = favourite_list_->selectedItems();
    if (items.isEmpty() || !favourites_) return;
    const int id = items.front()->text(6).toInt();
    if (id <= 0) return;
    favourites_->remove(id, toGbk(items.front()->text(1)));
    loadFavourites();
}

void PoetryWindow::clearFavourites() {
    if (!favourites_) return;
    // Every saved poetry name would go at once: ask first.
    if (!MessageBox::question(this, u"询问"_s, u"是否清空诗词收藏列表？"_s)) return;
    favourites_->clear();
    loadFavourites();
}

void PoetryWindow::filterPoems() {
    std::string chars = toGbk(filter_text_->text().trimmed());
    if (chars.empty())
        for (QCheckBox* b : boxes_)
            if (b->isChecked()) chars += toGbk(b->text());
    if (chars.empty()) {
        MessageBox::information(this, u"提示"_s, u"请先输入要包含的字，或在“诗词取名”页勾选文字"_s);
        return;
    }
    setBusy(busy_load_, true);
    poems_->clear();
    int n = 0;
    QList<QTreeWidgetItem*> items;
    for (const auto& h : find_poem_sources(chars, 500))
        items.append(
            new QTreeWidgetItem({QString::number(++n), fromGbk(h.author + ": " + h.title + " "),
                                 QString::number(h.id)}));
    poems_->addTopLevelItems(items);
    setBusy(busy_load_, false);
    status(u"筛选完成：含有["_s + fromGbk(chars) + u"]的诗词 "_s + QString::number(n) + u" 首"_s);
}

void PoetryWindow::openTutorial() {
    const std::string failure = open_in_browser(data_subdirectory() + "wordhelp.htm");
    if (!failure.empty()) MessageBox::information(this, u"错误"_s, fromGbk(failure));
}

bool PoetryWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == poet_search_) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::FocusIn) {
            if (poet_search_->text() == u"李白"_s) poet_search_->clear();
            poet_search_->setStyleSheet(u"color: #FF0000;"_s);
        } else if (event->type() == QEvent::FocusOut) {
            if (poet_search_->text() == u"李白"_s) poet_search_->clear();
            poet_search_->setStyleSheet(u"color: #C0C0C0;"_s);
        }
    } else if (event->type() == QEvent::MouseButtonRelease) {
        if (watched == select_all_) setAllTicked(true);
        if (watched == clear_all_) setAllTicked(false);
        if (watched == first_step_hint_) tabs_->setCurrentIndex(0);
        if (watched == tutorial_) openTutorial();
    }
    return QDialog::eventFilter(watched, event);
}

void PoetryWindow::setBusy(QLabel* frame, bool busy) {
    frame->setVisible(busy);
    if (busy) {
        frame->raise();
        frame->move((width() - frame->width()) / 2, (height() - frame->height()) / 2);
    }
}

void PoetryWindow::status(const QString& text) {
    status_->showMessage(text);
}

void PoetryWindow::setFavourites(PoetryFavouritesAccess* favourites) {
    favourites_ = favourites;
    if (loaded_) loadFavourites();
}

bool PoetryWindow::generating() const {
    return job_->running();
}

void PoetryWindow::closeEvent(QCloseEvent* event) {
    // The names formed so far still arrive and end the run as a finished one does.
    job_->stop();
    QDialog::closeEvent(event);
}

}  // namespace lancheng
