/*
 * Holds the fifth to seventh steps of poetry naming: a grid of check boxes for the characters of
 * the chosen poem, the generate button, and the list of scored names. The tab does not generate
 * anything itself; its buttons emit signals, and outside code drives it through showGrid,
 * startNames, showNames, enableGenerate and setSaveEnabled. startNames sets generating_ and
 * showNames clears it; while it is set, selection changes are ignored. The selected name enables
 * the save and search buttons, puts the name in their captions and marks its characters in the
 * grid.
 */
#include "tools/ui/poetry_naming_tab.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QTableView>
#include <QVBoxLayout>

#include "base/data_directory.h"
#include "platform/file_io.h"
#include "platform/launch.h"
#include "tools/ui/poetry_lists.h"
#include "widgets/export_box.h"
#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/link_label.h"
#include "widgets/message_box.h"
#include "widgets/scored_name_model.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

// Behind the boxes of the selected name's characters.
const QString kMarked = u"background-color: #FFE4B5;"_s;

// The list's own six columns; the "体检" column follows them and the export leaves it out.
ScoredColumns namesColumns() {
    ScoredColumns set;
    set.columns = {{u"编号"_s, true}, {u"名字"_s}, {u"五行"_s},
                   {u"五格"_s},       {u"三才"_s}, {u"评分 (双击查看)"_s, true}};
    set.name_column = kPoetryName;
    set.checkup = true;
    return set;
}

// A button wide enough for its caption with the longest name it carries (a compound surname and
// two given characters), so naming a selection never cuts it.
QPushButton* namingButton(const QString& name, const QString& caption, const QString& widest) {
    auto* b = new QPushButton(caption);
    b->setObjectName(name);
    // For example, the save button is at least as wide as "⑦ 加入自选列表[欧阳望月]" plus 24 pixels.
    b->setMinimumWidth(b->fontMetrics().horizontalAdvance(widest) + 24);
    return b;
}

const QString kSave = u"⑦ 加入自选列表"_s;
const QString kWeb = u"百度搜一下"_s;
const QString kWidestName = u"[欧阳望月]"_s;

}  // namespace

PoetryNamingTab::PoetryNamingTab(const std::string& surname, ChildSex sex, QWidget* parent)
    : QWidget(parent), surname_(surname) {
    model_ = new ReportListModel(namesColumns(), {}, this);
    // The check-up column judges each name against this surname and sex.
    model_->setCheckupContext(surname_, sex);

    auto* step5 = new QLabel(u"⑤ 请勾选以下诗词中，允许用于取名的文字"_s);
    step5->setObjectName(u"标签5"_s);
    step5->setWordWrap(true);
    auto* select_all = new LinkLabel(u"透明标签5"_s, u"全选"_s);
    auto* clear_all = new LinkLabel(u"透明标签6"_s, u"全清"_s);
    // Clicking the hint emits firstStepRequested; showGrid hides it.
    first_step_hint_ = new LinkLabel(u"透明标签10"_s, u"提示:请先在上一步选择一首诗词 ！"_s);
    first_step_hint_->setWordWrap(true);
    grid_area_ = new QWidget;
    grid_area_->setObjectName(u"网格区"_s);
    auto* grid = new QGridLayout(grid_area_);
    grid->setHorizontalSpacing(10);
    grid->setVerticalSpacing(8);
    // The stretching column and row past the grid take the spare room, so the boxes stay together
    // at the top left.
    grid->setColumnStretch(kGridColumns, 1);
    grid->setRowStretch(kGridRows, 1);
    auto* scroller = new QScrollArea;
    scroller->setObjectName(u"网格滚动区"_s);
    scroller->setWidgetResizable(true);
    scroller->setWidget(grid_area_);

    generate_ = new QPushButton(u"⑥ 生成名字 = >"_s);
    generate_->setObjectName(u"按钮1"_s);
    // Stays disabled until showGrid has shown a grid.
    generate_->setEnabled(false);
    names_ = poetryTable(u"超级列表框1"_s, model_);
    // The counts stay under their header: the last column keeps its width.
    names_->horizontalHeader()->setStretchLastSection(false);
    // Seven samples: the six columns of namesColumns and the check-up column after them.
    fitColumns(names_, names_->horizontalHeader(),
               {u"9999"_s, u"欧阳望月"_s, u"金木水火"_s, u"11,21,15,25,12"_s, u"木火土"_s, u"100"_s,
                u"10"_s});
    sortOnHeaderClick(names_);
    save_ = namingButton(u"按钮3"_s, kSave, kSave + kWidestName);
    web_ = namingButton(u"按钮4"_s, kWeb, kWeb + kWidestName);
    export_names_ = new QPushButton(u"导出以上所有名字"_s);
    export_names_->setObjectName(u"按钮9"_s);
    // Save, search and export stay disabled until a name is selected or a list is shown.
    save_->setEnabled(false);
    web_->setEnabled(false);
    export_names_->setEnabled(false);
    // Keeps only the names whose check-up has no warning; unticked, the whole list is back.
    clean_only_ = makeCleanOnlyBox(this, model_);
    auto* hint = new QLabel(u"提示:如果生成后没有选到满意的名字,可以返回前页重新选择一首诗词"_s);
    hint->setObjectName(u"标签8"_s);
    hint->setWordWrap(true);

    auto* headRow = new QHBoxLayout;
    headRow->addWidget(step5, 1);
    headRow->addWidget(select_all);
    headRow->addWidget(clear_all);
    auto* left = new QVBoxLayout;
    left->addLayout(headRow);
    left->addWidget(first_step_hint_);
    left->addWidget(scroller, 1);

    auto* generateRow = new QHBoxLayout;
    generateRow->addWidget(generate_);
    generateRow->addStretch();
    auto* buttons = new QGridLayout;
    buttons->addWidget(save_, 0, 0);
    buttons->addWidget(web_, 0, 1);
    buttons->addWidget(export_names_, 1, 0);
    buttons->addWidget(clean_only_, 1, 1);
    buttons->setColumnStretch(2, 1);
    auto* right = new QVBoxLayout;
    right->addLayout(generateRow);
    right->addWidget(names_, 1);
    right->addLayout(buttons);
    right->addWidget(hint);

    auto* layout = new QHBoxLayout(this);
    layout->addLayout(left, 4);
    layout->addLayout(right, 5);

    connect(select_all, &LinkLabel::clicked, this, [this] { setAllTicked(true); });
    connect(clear_all, &LinkLabel::clicked, this, [this] { setAllTicked(false); });
    connect(first_step_hint_, &LinkLabel::clicked, this, &PoetryNamingTab::firstStepRequested);
    connect(generate_, &QPushButton::clicked, this, &PoetryNamingTab::generateRequested);
    connect(names_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PoetryNamingTab::selectionChanged);
    connect(names_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        // The view row is passed as it is, the same way selectionChanged reads the name.
        if (index.isValid()) emit scoreRequested(model_->text(index.row(), kPoetryName));
    });
    connect(save_, &QPushButton::clicked, this, &PoetryNamingTab::saveRequested);
    connect(web_, &QPushButton::clicked, this, &PoetryNamingTab::searchWeb);
    connect(export_names_, &QPushButton::clicked, this, &PoetryNamingTab::exportNames);
}

PoetryNamingTab::~PoetryNamingTab() = default;

void PoetryNamingTab::showGrid(const AllowedCharGrid& grid) {
    // Boxes of the previous grid are deleted first; deleting a widget also takes it out of the
    // layout.
    for (QCheckBox* b : boxes_) delete b;
    boxes_.clear();
    auto* layout = static_cast<QGridLayout*>(grid_area_->layout());
    // m is the grid row and w its column, and each box starts ticked as the grid says.
    for (std::size_t m = 0; m < grid.size(); ++m)
        for (std::size_t w = 0; w < grid[m].size(); ++w) {
            auto* box = new QCheckBox(fromGbk(grid[m][w].ch));
            box->setObjectName(u"选择框被复制"_s);
            box->setChecked(grid[m][w].ticked);
            layout->addWidget(box, static_cast<int>(m), static_cast<int>(w));
            boxes_.push_back(box);
        }
    first_step_hint_->hide();
    generate_->setEnabled(true);
}

std::vector<std::string> PoetryNamingTab::tickedCharacters() const {
    // Only ticked boxes, in grid order, go into a single row marked ticked, which
    // ticked_characters turns into the list.
    AllowedCharGrid one_row(1);
    for (QCheckBox* b : boxes_)
        if (b->isChecked()) one_row[0].push_back({toGbk(b->text()), true});
    return ticked_characters(one_row);
}

void PoetryNamingTab::setAllTicked(bool ticked) {
    for (QCheckBox* b : boxes_) b->setChecked(ticked);
}

void PoetryNamingTab::startNames() {
    // generating_ is set before the model is cleared, so the selection change caused by clearing
    // is ignored.
    generating_ = true;
    generate_->setEnabled(false);
    model_->clear();
}

void PoetryNamingTab::enableGenerate() {
    generate_->setEnabled(true);
}

void PoetryNamingTab::showNames(const ReportList& list) {
    model_->setList(list);
    generating_ = false;
    generate_->setEnabled(true);
    // Export stays enabled from the first shown list onward.
    export_names_->setEnabled(true);
}

PoetryNamingTab::Selection PoetryNamingTab::selection() const {
    const QModelIndexList rows = names_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    // The view row is mapped to the model's source row, since the list can be sorted or filtered;
    // an empty Selection comes back when nothing is selected or the row is too short.
    const auto& cells = model_->row(model_->sourceRow(rows.front().row()));
    if (cells.size() <= kPoetryScore) return {};
    return {cells[kPoetryName], cells[kPoetryScore]};
}

void PoetryNamingTab::setSaveEnabled(bool enabled) {
    save_->setEnabled(enabled);
}

void PoetryNamingTab::selectionChanged() {
    if (generating_) return;
    const QModelIndexList rows = names_->selectionModel()->selectedRows();
    // No selection gives an empty name, which disables both buttons and removes the bracketed name
    // from their captions.
    const QString name = rows.isEmpty() ? QString() : model_->text(rows.front().row(), kPoetryName);
    save_->setEnabled(!name.isEmpty());
    web_->setEnabled(!name.isEmpty());
    // For example, "张望月" makes the search caption "百度搜一下[张望月]".
    const QString named = name.isEmpty() ? QString() : u"["_s + name + u"]"_s;
    save_->setText(u"⑦ 加入自选列表"_s + named);
    web_->setText(kWeb + named);
    // The boxes of the name's characters are marked in the grid.
    for (QCheckBox* b : boxes_)
        b->setStyleSheet(!name.isEmpty() && name.contains(b->text()) ? kMarked : QString());
}

void PoetryNamingTab::searchWeb() {
    // The name comes from selection(), not from the button caption.
    const std::string name = selection().name;
    if (name.empty()) return;
    if (const std::string failure = open_in_browser(web_search_address(name)); !failure.empty())
        MessageBox::information(this, u"错误"_s, fromGbk(failure));
}

void PoetryNamingTab::exportNames() {
    // The button is disabled while the file is written and the export box is shown, then enabled
    // again.
    export_names_->setEnabled(false);
    // The same file the favourites tab's export writes.
    const std::string path = data_root() + "temp.txt";
    if (!write_file(path, poetry_names_export_text(model_->list())))
        MessageBox::information(this, u"错误"_s, u"无法写入文件："_s + fromGbk(path));
    else
        ExportBox::show(this, path);
    export_names_->setEnabled(true);
}

}  // namespace lancheng
