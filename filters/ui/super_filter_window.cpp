/*
 * A top-level window that searches for names whose grid numbers, three-talent combination and
 * character elements meet the conditions set on its left side. "生成" reads the controls once into
 * SuperConditions and runs run_super_filter in a BackgroundJob. The PostToWindow reporter posts
 * row batches and progress back in order; the window appends them to SuperResultModel and shows
 * them in the count label, the progress button and the title. The same button pauses, resumes and
 * restarts through RunState, and the inputs stay locked while a run is Running or Paused.
 * container_, the element table fetched in the background, is shared by the surname lock, "按喜用神"
 * and each run. Closing the window cancels the job, saves the surname and sex, and restores the
 * main window, which was minimised when this one opened.
 */
#include "filters/ui/super_filter_window.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

#include "base/data_directory.h"
#include "base/settings.h"
#include "base/vendor_service.h"
#include "favourites/favourites_store.h"
#include "filters/ui/element_boxes.h"
#include "filters/ui/filter_window.h"
#include "filters/ui/selector_windows.h"
#include "generation/allowed_lists.h"
#include "generation/favourable_elements.h"
#include "numerology/ui/score_window.h"
#include "platform/file_io.h"
#include "platform/launch.h"
#include "widgets/background_job.h"
#include "widgets/export_box.h"
#include "widgets/favourite_notice.h"
#include "widgets/gbk_input.h"
#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/list_columns.h"
#include "widgets/message_box.h"
#include "widgets/name_meaning_tip.h"
#include "widgets/status_pane.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

using namespace element_boxes;
// Every export, whether of the ticked names or of all names, writes to this one file name under
// data_root.
constexpr std::string_view kExportFileName = "名字导出文本.txt";

}  // namespace

// Hands the run's batches and progress to the window through its job, in order.
class PostToWindow : public SuperReporter {
  public:
    // Holds the job's reporter by reference, so it is only usable inside the job body that creates
    // it, as startRun does.
    PostToWindow(BackgroundJob::Reporter& job, SuperFilterWindow* window)
        : job_(job), window_(window) {}
    void rows(std::vector<SuperRow> batch) override {
        // The batch is moved into a shared vector, and rowsArrived moves it out again on the
        // window's side.
        auto shared = std::make_shared<std::vector<SuperRow>>(std::move(batch));
        job_.post([w = window_, shared] { w->rowsArrived(std::move(*shared)); });
    }
    void progress(std::int64_t tried, std::int64_t total, std::int64_t found) override {
        job_.post([w = window_, tried, total, found] { w->progressArrived(tried, total, found); });
    }

  private:
    BackgroundJob::Reporter& job_;
    SuperFilterWindow* window_;
};

// ------------------------------------------------------------------ window

QString SuperFilterWindow::designCaption() {
    return u"五行、五格、三才超吉筛选 (岚澄宝宝起名软件 v8.0)"_s;
}

SuperFilterWindow::SuperFilterWindow(const NamingInputs& inputs, QWidget* main_window)
    : QWidget(nullptr, Qt::Window), main_(main_window), balance_(naming_element_balance(inputs)) {
    setObjectName(u"超吉筛选"_s);
    // The window deletes itself once closed; closeEvent cancels the job before the base close
    // runs.
    setAttribute(Qt::WA_DeleteOnClose);
    caption_ = designCaption();
    setWindowTitle(caption_);
    // Wide enough for the settings beside every column of the list.
    resize(960, 600);
    job_ = new BackgroundJob(this, u"超吉筛选"_s);
    buildControls();
    showCount();

    // These are the same keys closeEvent writes, so the surname and sex carry over between
    // openings. Only a stored 1 selects 女; any other value selects 男.
    surname_->setText(fromGbk(settings_read("zy_set1", "")));
    const int sex = settings_read_index("zy_set3", 0);
    sex_->setCurrentIndex(sex == 1 ? 1 : 0);

    // The main window's state is kept before minimising, so that closeEvent can put it back the
    // same way.
    if (main_) {
        main_state_ = main_->windowState();
        main_->showMinimized();
    }
    raise();
    activateWindow();
    surname_->setFocus();

    // The element table arrives in the background; until then only 金木水火土 have elements.
    fetchInBackground(this, std::string(kElementContainerPath), [this](std::string text) {
        // The fetched text is kept only when it contains "男"; otherwise container_ keeps its
        // earlier value. Either way the lock is redone, so a lock group ticked before the fetch
        // ended takes the new table into account.
        if (text.find("男") != std::string::npos) container_ = std::move(text);
        surnameLockChanged();
    });
    guardGbkInputs(this);
}

SuperFilterWindow::~SuperFilterWindow() = default;

void SuperFilterWindow::buildControls() {
    elementGroup_ = new QGroupBox(u"姓和名字的五行属性设定"_s, this);
    elementGroup_->setObjectName(u"分组框1"_s);
    auto* eg = new QGridLayout(elementGroup_);
    eg->addWidget(new QLabel(u"姓"_s, elementGroup_), 0, 0);
    surname_ = new QLineEdit(elementGroup_);
    surname_->setObjectName(u"姓式编辑框"_s);
    eg->addWidget(surname_, 0, 1, 1, 2);
    sex_ = new QComboBox(elementGroup_);
    sex_->setObjectName(u"组合框1"_s);
    sex_->addItems({u"男"_s, u"女"_s});
    eg->addWidget(sex_, 0, 3, 1, 2);
    const QString captions[4] = {u"第二个字五行限定"_s, u"第三个字五行限定"_s,
                                 u"所有的字必须带五行(含姓)"_s, u"所有的字不能带五行(含姓)"_s};
    // Each group's five element boxes start disabled and are enabled or disabled with their group
    // box through groupToggled. Their object names come from kGroupNumbers and kFirstElementBox.
    for (int g = 0; g < 4; ++g) {
        groups_[g] = new QCheckBox(captions[g], elementGroup_);
        groups_[g]->setObjectName(u"选择框"_s + QString::number(kGroupNumbers[g]));
        eg->addWidget(groups_[g], g + 1, 0, 1, 2);
        for (int e = 0; e < 5; ++e) {
            auto* box = new QCheckBox(fromGbk(kElementNames[e]), elementGroup_);
            box->setObjectName(u"选择框"_s + QString::number(kFirstElementBox[g] + e));
            box->setEnabled(false);
            elements_[g][e] = box;
            eg->addWidget(box, g + 1, e + 2);
        }
        connect(groups_[g], &QCheckBox::toggled, this, [this, g] { groupToggled(g); });
    }
    favourable_ = new QPushButton(u"按喜用神"_s, elementGroup_);
    favourable_->setObjectName(u"按喜用神"_s);
    eg->addWidget(favourable_, 0, 5, 1, 2);
    connect(favourable_, &QPushButton::clicked, this, &SuperFilterWindow::applyFavourable);
    hint_ = new QLabel(u"提示:五行平衡是取名时最基本,也是最重要的原则"_s, elementGroup_);
    hint_->setObjectName(u"透明标签2"_s);
    eg->addWidget(hint_, 5, 0, 1, 7);

    // The advice goes under the title, which stays short enough to show whole.
    auto* gridGroup = new QGroupBox(u"五格、三才设定"_s, this);
    gridGroup->setObjectName(u"分组框2"_s);
    auto* gg = new QGridLayout(gridGroup);
    auto* advice = new QLabel(u"（建议使用默认设置，不要改动）"_s, gridGroup);
    advice->setObjectName(u"五格建议标签"_s);
    gg->addWidget(advice, 6, 0, 1, 3);
    const QString rows[6] = {u"天格"_s, u"人格"_s, u"地格"_s, u"外格"_s, u"总格"_s, u"三才"_s};
    // The heaven edit starts from default_heaven_list; the person, earth, outer and total edits
    // start from kDefaultGridList; the three-talent edit starts from kDefaultTalentList. The edits
    // are named 编辑框2 to 编辑框7 in this order.
    const QString defaults[6] = {fromGbk(default_heaven_list()), fromGbk(kDefaultGridList),
                                 fromGbk(kDefaultGridList),      fromGbk(kDefaultGridList),
                                 fromGbk(kDefaultGridList),      fromGbk(kDefaultTalentList)};
    for (int i = 0; i < 6; ++i) {
        gg->addWidget(new QLabel(rows[i], gridGroup), i, 0);
        lists_[i] = new QLineEdit(defaults[i], gridGroup);
        lists_[i]->setObjectName(u"编辑框"_s + QString::number(i + 2));
        lists_[i]->setCursorPosition(0);
        gg->addWidget(lists_[i], i, 1);
        listButtons_[i] = new QPushButton(u"..."_s, gridGroup);
        listButtons_[i]->setObjectName(u"按钮"_s + QString::number(i + 2));
        listButtons_[i]->setFixedWidth(32);
        gg->addWidget(listButtons_[i], i, 2);
        connect(listButtons_[i], &QPushButton::clicked, this, [this, i] { pickList(i); });
    }
    // The heaven edit cannot be typed in. startRun converts its text but never puts it into the
    // conditions, and its "..." button only shows the list read-only.
    lists_[0]->setEnabled(false);

    auto* explain = new QGroupBox(u"超“吉”筛选原理"_s, this);
    auto* el = new QVBoxLayout(explain);
    auto* text = new QLabel(
        u"软件把所选性别的常用取名字两两组合(第二个字和第三个字可以相同),约100万个名字,"
        u"逐个计算五格和三才。只有人格、地格、外格、总格都在所选的灵动数之内,三才也在所选的"
        u"组合之内,并且符合上面的五行限定的名字才会列出。天格只与姓氏有关,不参与筛选。"_s,
        explain);
    text->setObjectName(u"透明标签10"_s);
    text->setWordWrap(true);
    el->addWidget(text);

    model_ = new SuperResultModel(this);
    view_ = new QTableView(this);
    view_->setObjectName(u"超级列表框1"_s);
    view_->setModel(model_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(20);
    // Narrow number columns, so every column shows beside the settings.
    const int widths[SuperResultModel::kCheckupColumn + 1] = {64, 64, 56, 40, 40,
                                                              40, 40, 40, 56, 50};
    for (int i = 0; i <= SuperResultModel::kCheckupColumn; ++i) view_->setColumnWidth(i, widths[i]);
    keepColumnsInView(view_, view_->horizontalHeader());
    sortOnHeaderClick(view_);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(view_, &QTableView::customContextMenuRequested, this, &SuperFilterWindow::showMenu);
    connect(view_, &QTableView::doubleClicked, this, &SuperFilterWindow::openScore);

    menu_ = new QMenu(this);
    menu_->setObjectName(u"我的菜单"_s);
    menu_->addAction(u"导出已勾选的名字"_s, this, [this] { exportNames(true); });
    menu_->addSeparator();
    menu_->addAction(u"导出所有名字"_s, this, [this] { exportNames(false); });
    menu_->addSeparator();
    add_favourite_ =
        menu_->addAction(u"加入自选"_s, this, &SuperFilterWindow::addSelectedToFavourites);

    // A disabled button serves only as the display for "tried/total".
    progress_ = new QPushButton(u"已运算/总计"_s, this);
    progress_->setObjectName(u"按钮9"_s);
    progress_->setEnabled(false);
    // Wide enough for "tried/total" with both at their largest, so the progress never shows cut.
    progress_->setMinimumWidth(largest_fraction_width(progress_->fontMetrics()) + 24);
    auto* progressNote = new QLabel(u"(以上显示软件运算进度)"_s, this);
    auto* note = new QLabel(
        u"说明:1.名字按组合顺序列出,可随时暂停和继续;\n"
        u"2.双击名字可以查看详细评分;\n"
        u"3.右键点击列表可以导出名字或加入自选"_s,
        this);
    note->setObjectName(u"透明标签11"_s);
    generate_ = new QPushButton(u"生成"_s, this);
    generate_->setObjectName(u"按钮1"_s);
    connect(generate_, &QPushButton::clicked, this, &SuperFilterWindow::generateClicked);

    auto* left = new QVBoxLayout;
    left->addWidget(elementGroup_);
    left->addWidget(gridGroup);
    left->addWidget(explain, 1);
    auto* right = new QVBoxLayout;
    right->addWidget(view_, 1);
    // Keeps only the names whose check-up has no warning; unticked, the whole list is back.
    clean_only_ = makeCleanOnlyBox(this, model_);
    count_ = new QLabel(this);
    count_->setObjectName(u"结果数标签"_s);
    notice_ = new FavouriteNotice(this);
    // The notice keeps its place while hidden, so nothing moves when it shows.
    QSizePolicy keep = notice_->sizePolicy();
    keep.setRetainSizeWhenHidden(true);
    notice_->setSizePolicy(keep);
    auto* listLine = new QHBoxLayout;
    listLine->addWidget(clean_only_);
    listLine->addSpacing(12);
    listLine->addWidget(count_);
    listLine->addStretch(1);
    listLine->addWidget(notice_);
    right->addLayout(listLine);
    auto* below = new QHBoxLayout;
    auto* progressColumn = new QVBoxLayout;
    progressColumn->addWidget(progress_);
    progressColumn->addWidget(progressNote);
    below->addLayout(progressColumn);
    below->addWidget(note, 1);
    below->addWidget(generate_);
    right->addLayout(below);
    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addLayout(right, 1);
}

void SuperFilterWindow::showCount() {
    count_->setText(u"结果数 "_s + QString::number(model_->wholeCount()));
}

void SuperFilterWindow::groupToggled(int g) {
    // The surname lock is reapplied after the loop, because the loop has just enabled all five
    // boxes, including the one the surname fixes.
    if (g == kRequiredGroup || g == kForbiddenGroup) surname_->setFocus();
    const bool on = groups_[g]->isChecked();
    for (QCheckBox* box : elements_[g]) box->setEnabled(on);
    if (g == kRequiredGroup || g == kForbiddenGroup) surnameLockChanged();
}

void SuperFilterWindow::surnameLockChanged() {
    // Only once a lock group has been used does the surname fix its element.
    if (!groups_[kRequiredGroup]->isChecked() && !groups_[kForbiddenGroup]->isChecked()) return;
    std::string surname;
    // On text outside GBK, gbkFromEdit has already shown its message, and the boxes and hint stay
    // as they were.
    if (!gbkFromEdit(this, surname_->text(), surname)) return;
    const std::string e = SuperElements(container_).element(surname);
    const int index = element_index(e);
    // When the surname's element has an index, it is forced on and locked in the required group,
    // and forced off and locked in the forbidden group.
    if (index >= 0) {
        elements_[kRequiredGroup][index]->setChecked(true);
        elements_[kRequiredGroup][index]->setEnabled(false);
        elements_[kForbiddenGroup][index]->setChecked(false);
        elements_[kForbiddenGroup][index]->setEnabled(false);
    }
    // The hint changes only when the element found is not "未".
    if (e != "未") hint_->setText(fromGbk("姓氏" + surname + "的属性为" + e + ",因此为固定选项"));
}

void SuperFilterWindow::applyFavourable() {
    // Without birth data there is no balance to go by, so only the message is shown.
    if (!balance_) {
        MessageBox::information(this, u"提示"_s, fromGbk(kNoBirthForFavourableMessage));
        return;
    }
    std::string surname;
    if (!gbkFromEdit(this, surname_->text(), surname)) return;
    SurnameLock lock;
    lock.element = SuperElements(container_).element(surname);
    lock.index = element_index(lock.element);
    // two_characters is always false here, so both the second- and third-character groups take
    // part. The surname lock is reapplied afterwards, and the hint it sets is then replaced by the
    // favourable-elements note.
    tickFavourableElements(groups_, elements_, *balance_, lock, false);
    surnameLockChanged();
    hint_->setText(fromGbk(favourable_elements_note(*balance_)));
}

void SuperFilterWindow::pickList(int which) {
    QLineEdit* edit = lists_[which];
    // The heaven list opens read-only and its result is dropped, so this list can only be viewed.
    if (which == 0) {
        pick_numbers(edit->text(), true, this);
        return;
    }
    const QString chosen =
        which == 5 ? pick_talents(edit->text(), this) : pick_numbers(edit->text(), false, this);
    edit->setText(chosen);
}

void SuperFilterWindow::generateClicked() {
    // Idle and Done start a new run, Running pauses it, and Paused resumes it. Only the
    // empty-surname check happens here; startRun can still return without starting when an edit
    // holds text outside GBK.
    switch (state_) {
        case RunState::Idle:
        case RunState::Done:
            if (surname_->text().isEmpty()) {
                MessageBox::information(this, u"提示"_s, u"姓式不可为空"_s);
                surname_->setFocus();
                return;
            }
            startRun();
            break;
        case RunState::Running:
            job_->pause();
            setRunState(RunState::Paused);
            break;
        case RunState::Paused:
            job_->resume();
            setRunState(RunState::Running);
            break;
    }
}

void SuperFilterWindow::setRunState(RunState state) {
    state_ = state;
    switch (state) {
        case RunState::Idle:
            generate_->setText(u"生成"_s);
            break;
        case RunState::Running:
            generate_->setText(u"暂停"_s);
            break;
        case RunState::Paused:
            generate_->setText(u"继续"_s);
            break;
        case RunState::Done:
            generate_->setText(u"重新生成"_s);
            break;
    }
    // The inputs are locked in both Running and Paused, so the controls keep showing the
    // conditions the run is using.
    setInputsLocked(state == RunState::Running || state == RunState::Paused);
}

void SuperFilterWindow::setInputsLocked(bool locked) {
    for (QPushButton* b : listButtons_) b->setEnabled(!locked);
    for (QLineEdit* e : lists_) e->setReadOnly(locked);
    surname_->setEnabled(!locked);
    sex_->setEnabled(!locked);
    favourable_->setEnabled(!locked);
    for (QCheckBox* g : groups_) g->setEnabled(!locked);
    // An element box is enabled again only if its group is ticked.
    for (std::size_t g = 0; g < elements_.size(); ++g)
        for (QCheckBox* box : elements_[g]) box->setEnabled(!locked && groups_[g]->isChecked());
    // Unlocking re-enables every box of a ticked group, so the surname lock has to be applied
    // again.
    if (!locked) surnameLockChanged();  // the surname's element stays fixed
}

void SuperFilterWindow::rowsArrived(std::vector<SuperRow> rows) {
    model_->appendRows(std::move(rows));
    showCount();
}

void SuperFilterWindow::progressArrived(std::int64_t tried, std::int64_t total,
                                        std::int64_t found) {
    progress_->setText(QString::number(tried) + u"/"_s + QString::number(total));
    // The title shows found/tried/total: for example, 12 found out of 3400 tried from 1000000
    // appends " 12/3400/1000000" to the caption.
    setWindowTitle(caption_ + u" "_s + QString::number(found) + u"/"_s + QString::number(tried) +
                   u"/"_s + QString::number(total));
}

void SuperFilterWindow::startRun() {
    // The conditions are read once: the boxes are locked while the run goes on.
    SuperConditions c;
    // If any of the seven texts is outside GBK, the function returns before any state or list
    // changes, after gbkFromEdit's message.
    if (!gbkFromEdit(this, surname_->text(), c.surname)) return;
    std::string lists[6];
    for (int i = 0; i < 6; ++i)
        if (!gbkFromEdit(this, lists_[i]->text(), lists[i])) return;
    c.person_list = lists[1];
    c.earth_list = lists[2];
    c.outer_list = lists[3];
    c.total_list = lists[4];
    c.talent_list = lists[5];
    // The group order is second, third, required and forbidden, the same as the rows of groups_
    // and elements_.
    bool* ons[4] = {&c.second_on, &c.third_on, &c.required_on, &c.forbidden_on};
    ElementSet* sets[4] = {&c.second, &c.third, &c.required, &c.forbidden};
    for (int g = 0; g < 4; ++g) {
        *ons[g] = groups_[g]->isChecked();
        for (int e = 0; e < 5; ++e) sets[g]->set(e, elements_[g][e]->isChecked());
    }
    const bool male = sex_->currentIndex() == 0;
    run_surname_ = c.surname;
    // The run's surname and sex are kept apart from the edits, so favourites and score windows
    // keep using the run's values even after the user edits the controls.
    run_sex_ = male ? ChildSex::Boy : ChildSex::Girl;
    // A new run starts a new list, in the order its names are found.
    model_->clear();
    model_->setCheckupContext(run_surname_, run_sex_);
    // No column is marked as sorted, so the header matches a list shown in the order the names are
    // found.
    showSortedBy(view_, -1, false);
    showCount();
    progress_->setText(u"已运算/总计"_s);
    setWindowTitle(caption_);

    setRunState(RunState::Running);

    // The job gets its own copy of the container, so the worker thread never reads the member
    // while the background fetch may change it.
    const std::string held = container_;
    job_->start([w = this, c, male, held](BackgroundJob::Reporter& job) {
        const SuperFetch inputs = fetch_super_inputs(male, held);
        // When the inputs cannot be fetched, the window returns to Idle on its own thread and
        // shows the failure message; no rows arrive.
        if (inputs.failed) {
            const QString title = fromGbk(inputs.failure_title);
            job.post([w, title] {
                w->setRunState(RunState::Idle);  // the inputs are the user's again
                MessageBox::information(w, title, fromGbk(kNetworkFailureMessage));
            });
            return;
        }
        // The fetched container is posted back, so later surname locks and runs start from it.
        job.post([w, container = inputs.container] { w->container_ = container; });
        PostToWindow post(job, w);
        const SuperOutcome out =
            run_super_filter(c, inputs.pool, SuperElements(inputs.container), job.control(), post);
        // A stopped run posts nothing more: runFinished is not emitted and the run state is left
        // as it was.
        if (out.stopped) return;
        job.post([w] {
            // On completion the title loses the progress counts and the button offers to generate
            // again.
            w->setWindowTitle(u"五行、五格、三才超吉筛选 (岚澄宝宝起名软件)"_s);
            w->setRunState(RunState::Done);
            emit w->runFinished();
        });
    });
}

QString SuperFilterWindow::selectedName() const {
    // Only the first selected row counts. Its view row is mapped through sourceRow before the
    // model's row is read.
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    return fromGbk(model_->row(model_->sourceRow(rows.first().row())).name);
}

void SuperFilterWindow::addSelectedToFavourites() {
    const QString name = selectedName();
    if (name.isEmpty()) return;
    std::string why;
    const FavouriteAdd added =
        FavouritesStore(run_surname_, run_sex_ != ChildSex::Girl).add(toGbk(name), &why);
    if (added == FavouriteAdd::failed)
        MessageBox::information(this, u"错误"_s, fromGbk(why));
    else
        notice_->say(added == FavouriteAdd::added, name);
}

void SuperFilterWindow::showMenu(const QPoint& pos) {
    // "加入自选" is greyed out whenever no row is selected.
    add_favourite_->setEnabled(!selectedName().isEmpty());
    menu_->popup(view_->viewport()->mapToGlobal(pos));
}

QString SuperFilterWindow::exportNames(bool checked_only) {
    std::string text;
    // Walks model rows 0 up to wholeCount, the same count shown in "结果数", and writes each kept
    // name followed by a space and CRLF.
    for (std::size_t i = 0; i < model_->wholeCount(); ++i)
        if (!checked_only || model_->isTicked(i)) text += model_->row(i).name + " \r\n";
    const std::string path = data_root() + std::string(kExportFileName);
    if (!write_file(path, text)) {
        MessageBox::information(this, u"错误"_s, fromGbk("无法写入文件 " + path));
        // On a write failure the error is shown and an empty path is returned.
        return {};
    }
    ExportBox::show(this, path);
    return fromGbk(path);
}

void SuperFilterWindow::openScore(const QModelIndex& index) {
    if (!index.isValid()) return;
    const std::string name = model_->row(model_->sourceRow(index.row())).name;
    // The stored name begins with the surname, so the given name is what follows the surname's GBK
    // bytes. For example, a 2-byte surname in a 6-byte name leaves 4 bytes. A name shorter than
    // the surname opens nothing.
    if (name.size() < run_surname_.size()) return;
    ScoringInput input{run_surname_, name.substr(run_surname_.size())};
    input.sex = run_sex_;  // the window knows no birth date: the report and check-up go without
    ScoreWindow::open(input, this);
}

void SuperFilterWindow::closeEvent(QCloseEvent* event) {
    // The surname is stored only if it converts to GBK without loss; otherwise the stored surname
    // from an earlier session stays.
    if (utf8_to_gbk(surname_->text().toStdString()).lossless)
        settings_write("zy_set1", toGbk(surname_->text()));
    settings_write_index("zy_set3", sex_->currentIndex());
    // The job is cancelled before the base closeEvent runs; the window then deletes itself.
    job_->cancel();
    if (main_) {
        // Back as it was when this window opened: a maximised main window stays maximised.
        if (main_state_ & Qt::WindowFullScreen)
            main_->showFullScreen();
        else if (main_state_ & Qt::WindowMaximized)
            main_->showMaximized();
        else
            main_->showNormal();
    }
    QWidget::closeEvent(event);
}

}  // namespace lancheng
