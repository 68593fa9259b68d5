#include "generation/ui/result_list_page.h"

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QHeaderView>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QTableView>
#include <QVBoxLayout>

#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/name_meaning_tip.h"

namespace lancheng {
namespace {

using namespace Qt::Literals::StringLiterals;

QIcon row_icon() {
    QPixmap pixmap(12, 12);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE0, 0x60, 0x30));
    p.drawEllipse(1, 1, 10, 10);
    p.setBrush(QColor(0xFF, 0xD0, 0x60));
    p.drawEllipse(4, 4, 4, 4);
    return QIcon(pixmap);
}

struct Column {
    QString header;
    int width;
};

const Column& column(int i) {
    static const Column columns[kResultColumnCount] = {
        {u"编号"_s, 55}, {u"姓名"_s, 72},  {u"简体笔画"_s, 72}, {u"康熙笔画"_s, 72},
        {u"五行"_s, 68}, {u"五格"_s, 100}, {u"三才"_s, 68},     {u"评分(双击查看)"_s, 120},
    };
    return columns[i];
}

}  // namespace

using namespace Qt::Literals::StringLiterals;

ResultListModel::ResultListModel(QObject* parent) : QAbstractTableModel(parent), icon_(row_icon()) {
    checkup_ = new CheckupRows([this](std::size_t row) { return list_.rows[row].name(); },
                               {[this] { beginResetModel(); }, [this] { endResetModel(); },
                                [this](int first, int last) { beginInsertRows({}, first, last); },
                                [this] { endInsertRows(); }},
                               this);
}

int ResultListModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(checkup_->shownCount(list_.rows.size()));
}

int ResultListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kResultColumnCount + 1;
}

QVariant ResultListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t row = sourceRow(index.row());
    if (index.column() == kCheckupColumn) return checkup_->data(row, role);
    if (role == Qt::DisplayRole) return fromGbk(list_.cell(row, index.column()));
    if (role == Qt::DecorationRole && index.column() == kNumberColumn) return icon_;
    if (role == Qt::ToolTipRole && index.column() == kNameColumn)
        return nameMeaningTip(list_.cell(row, kNameColumn), surname_);
    return {};
}

QVariant ResultListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section > kCheckupColumn) return {};
    if (role == Qt::DisplayRole)
        return section == kCheckupColumn ? CheckupColumn::title() : column(section).header;
    return {};
}

void ResultListModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column > kCheckupColumn) return;
    const bool descending = order == Qt::DescendingOrder;
    beginResetModel();
    std::vector<std::size_t> moved;
    if (column == kCheckupColumn) {
        std::vector<double> warnings(list_.rows.size());
        for (std::size_t i = 0; i < warnings.size(); ++i) warnings[i] = checkup_->warnings(i);
        moved = report_sort_order(warnings, descending);
        std::vector<ResultRow> sorted;
        sorted.reserve(list_.rows.size());
        for (std::size_t i : moved) sorted.push_back(list_.rows[i]);
        list_.rows = std::move(sorted);
    } else {
        const bool numeric = column == kNumberColumn || column == kSimplifiedColumn ||
                             column == kKangxiColumn || column == kScoreColumn;
        sort_report_list(list_, column, descending, false, numeric ? kSortNumeric : kSortText,
                         &moved);
    }
    // The check-up counts and the no-warnings filter move with their rows.
    checkup_->permute(moved);
    endResetModel();
}

void ResultListModel::appendRows(std::vector<ResultRow> rows) {
    checkup_->appendRows(rows.size(),
                         [&] { list_.rows.insert(list_.rows.end(), rows.begin(), rows.end()); });
}

void ResultListModel::setList(ResultList list) {
    beginResetModel();
    list_ = std::move(list);
    checkup_->reset(list_.rows.size());
    endResetModel();
}

void ResultListModel::clear() {
    setList({});
}

void ResultListModel::setCheckupContext(const std::string& surname, ChildSex sex) {
    beginResetModel();
    surname_ = surname;
    checkup_->setContext(surname, sex);
    endResetModel();
}

QCheckBox* makeCleanOnlyBox(QWidget* parent, ResultListModel* model) {
    auto* box = new QCheckBox(CheckupColumn::cleanOnlyCaption(), parent);
    box->setObjectName(u"无警告选择框"_s);
    box->setToolTip(u"只列出名字体检没有警告的名字；取消勾选恢复全部"_s);
    QObject::connect(box, &QCheckBox::toggled, model, &ResultListModel::setCleanOnly);
    return box;
}

QTableView* makeResultTable(QWidget* parent, ResultListModel* model, const QString& name) {
    auto* view = new QTableView(parent);
    view->setObjectName(name);
    view->setModel(model);
    view->setSelectionBehavior(QAbstractItemView::SelectRows);
    view->setSelectionMode(QAbstractItemView::SingleSelection);
    view->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view->setAlternatingRowColors(true);
    view->setWordWrap(false);
    view->verticalHeader()->hide();
    // Fixed row heights keep scrolling through long lists cheap.
    view->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    view->verticalHeader()->setDefaultSectionSize(20);
    view->horizontalHeader()->setStretchLastSection(false);
    for (int i = 0; i < kResultColumnCount; ++i) view->setColumnWidth(i, column(i).width);
    view->setColumnWidth(ResultListModel::kCheckupColumn, 50);
    sortOnHeaderClick(view);
    return view;
}

ResultListPage::ResultListPage(ResultListModel* model, QWidget* parent)
    : QWidget(parent), model_(model) {
    setObjectName(u"高分结果页"_s);
    view_ = makeResultTable(this, model_, u"超级列表框1"_s);
    view_->setContextMenuPolicy(Qt::CustomContextMenu);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(view_);

    menu_ = new QMenu(this);
    menu_->setObjectName(u"表格菜单"_s);
    menu_->addAction(u"名字评分"_s, this, [this] { emit scoreRequested(selectedName()); });
    menu_->addSeparator();
    menu_->addAction(u"复制此名"_s, this,
                     [this] { QApplication::clipboard()->setText(selectedName()); });
    menu_->addSeparator();
    menu_->addAction(u"加入自选"_s, this, [this] { emit addFavouriteRequested(selectedName()); });
    menu_->addAction(u"查看自选"_s, this, [this] { emit showFavouritesRequested(); });

    connect(view_, &QTableView::doubleClicked, this, [this](const QModelIndex& index) {
        if (!index.isValid()) return;
        emit rowDoubleClicked(
            fromGbk(model_->list().cell(model_->sourceRow(index.row()), kNameColumn)));
    });
    connect(view_, &QWidget::customContextMenuRequested, this, &ResultListPage::showMenu);
}

QString ResultListPage::selectedName() const {
    const QModelIndexList rows = view_->selectionModel()->selectedRows();
    if (rows.isEmpty()) return {};
    return fromGbk(model_->list().cell(model_->sourceRow(rows.first().row()), kNameColumn));
}

void ResultListPage::showMenu(const QPoint& pos) {
    // Only over a selected row, as the list has always done.
    if (selectedName().isEmpty()) return;
    menu_->popup(view_->viewport()->mapToGlobal(pos));
}

}  // namespace lancheng
