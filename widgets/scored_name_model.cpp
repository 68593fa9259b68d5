/*
 * Implements the table model shared by the scored-name lists over a subclass's row store, which
 * supplies held(), cell(), extra(), reorder() and drop(). CheckupRows maps model rows to
 * whole-list rows for the no-warnings filter and supplies the 体检 column. Each model row goes
 * through sourceRow() before it touches the store or ticks_. Rows change through replaceRows (a
 * reset) or appendBatch (one insertion), and sort() moves the store, the ticks and the check-up
 * state together inside one layout change.
 */
#include "widgets/scored_name_model.h"

#include <QCheckBox>

#include "widgets/gbk_qt.h"
#include "widgets/name_meaning_tip.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

ScoredNameModel::ScoredNameModel(ScoredColumns columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {
    // CheckupRows reads names through cell() and raises the model's reset and insert notifications
    // through these four callbacks, so filtering and batches reach the view from there.
    checkup_ = new CheckupRows([this](std::size_t row) { return cell(row, columns_.name_column); },
                               {[this] { beginResetModel(); }, [this] { endResetModel(); },
                                [this](int first, int last) { beginInsertRows({}, first, last); },
                                [this] { endInsertRows(); }},
                               this);
}

int ScoredNameModel::rowCount(const QModelIndex& parent) const {
    // Counts only the rows shown, which with the filter on can be fewer than held().
    return parent.isValid() ? 0 : static_cast<int>(checkup_->shownCount(held()));
}

int ScoredNameModel::columnCount(const QModelIndex& parent) const {
    // For example, three own columns plus the check-up give 4, with 体检 at index 3.
    return parent.isValid()
               ? 0
               : static_cast<int>(columns_.columns.size()) + (columns_.checkup ? 1 : 0);
}

int ScoredNameModel::checkupColumn() const {
    return columns_.checkup ? static_cast<int>(columns_.columns.size()) : -1;
}

// row is a model row; the 体检 column and anything outside the own columns give empty text.
QString ScoredNameModel::text(int row, int column) const {
    if (row < 0 || row >= rowCount() || column < 0 ||
        column >= static_cast<int>(columns_.columns.size()))
        return {};
    return fromGbk(cell(sourceRow(row), column));
}

QVariant ScoredNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t row = sourceRow(index.row());
    const int column = index.column();
    // Tested first, because its index lies past the own columns and cell() is only asked about the
    // list's own columns.
    if (column == checkupColumn()) return checkup_->data(row, role);
    if (role == Qt::CheckStateRole && column == columns_.tick_column)
        return isTicked(row) ? Qt::Checked : Qt::Unchecked;
    // A subclass's extra role wins over the default text and the meaning tip.
    if (QVariant more = extra(row, column, role); more.isValid()) return more;
    if (role == Qt::DisplayRole || role == Qt::EditRole) return fromGbk(cell(row, column));
    if (role == Qt::ToolTipRole && column == columns_.name_column)
        return nameMeaningTip(cell(row, column), surname_);
    return {};
}

bool ScoredNameModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || index.row() >= rowCount() || role != Qt::CheckStateRole ||
        index.column() != columns_.tick_column)
        return false;
    // Stored per whole row, so a row hidden by the filter keeps its tick.
    ticks_[sourceRow(index.row())] = value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags ScoredNameModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.isValid() && index.column() == columns_.tick_column) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant ScoredNameModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == checkupColumn()) return CheckupColumn::title();
    if (section < 0 || section >= static_cast<int>(columns_.columns.size())) return {};
    return columns_.columns[static_cast<std::size_t>(section)].title;
}

std::vector<std::size_t> ScoredNameModel::sortRows(int column, bool descending, bool numeric) {
    const std::size_t n = held();
    std::vector<std::string> keys;
    keys.reserve(n);
    for (std::size_t row = 0; row < n; ++row) keys.push_back(cell(row, column));
    // The views point into keys, which lives until this function returns.
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    std::vector<std::size_t> order =
        report_sort_order(views, descending, false, numeric ? kSortNumeric : kSortText);
    reorder(order);
    return order;
}

void ScoredNameModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    const bool descending = order == Qt::DescendingOrder;

    // A layout change, not a reset: the view keeps its current row, selection and hidden rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    // Persistent indexes are recorded as whole-list rows before anything moves, since model rows
    // shift with both the sort and the filter.
    const QModelIndexList before = persistentIndexList();
    std::vector<std::size_t> whole_before;
    whole_before.reserve(static_cast<std::size_t>(before.size()));
    for (const QModelIndex& i : before) whole_before.push_back(sourceRow(i.row()));

    std::vector<std::size_t> moved;
    if (column == checkupColumn()) {
        // Each row's warning count becomes the key, so 体检 sorts by count.
        std::vector<double> warnings(held());
        for (std::size_t i = 0; i < warnings.size(); ++i) warnings[i] = checkup_->warnings(i);
        moved = report_sort_order(warnings, descending);
        reorder(moved);
    } else {
        moved = sortRows(column, descending,
                         columns_.columns[static_cast<std::size_t>(column)].numeric);
    }
    // ticks_ is empty without a tick column. moved[i] is the old row now at i, so with moved
    // {2,0,1} new row 0 takes old row 2's tick.
    if (!ticks_.empty()) {
        std::vector<std::uint8_t> ticks(moved.size());
        for (std::size_t i = 0; i < moved.size(); ++i) ticks[i] = ticks_[moved[i]];
        ticks_ = std::move(ticks);
    }
    // The check-up counts and the no-warnings filter move with their rows.
    checkup_->permute(moved);

    if (!before.isEmpty()) {
        // Inverts moved into now_at[old] = new; moved {2,0,1} gives now_at {1,2,0}.
        std::vector<std::uint32_t> now_at(moved.size());
        for (std::size_t i = 0; i < moved.size(); ++i)
            now_at[moved[i]] = static_cast<std::uint32_t>(i);
        QModelIndexList after;
        after.reserve(before.size());
        for (qsizetype i = 0; i < before.size(); ++i)
            after.append(
                index(checkup_->shownRow(now_at[whole_before[static_cast<std::size_t>(i)]]),
                      before[i].column()));
        changePersistentIndexList(before, after);
    }
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ScoredNameModel::replaceRows(const std::function<void()>& store) {
    beginResetModel();
    store();
    // Every row of the new list starts unticked.
    if (columns_.tick_column >= 0) ticks_.assign(held(), 0);
    checkup_->reset(held());
    endResetModel();
}

void ScoredNameModel::appendBatch(std::size_t count, const std::function<void()>& store) {
    // store runs inside CheckupRows' appendRows, which brackets it with the insertion calls; the
    // ticks grow with unticked entries and keep the earlier ones.
    checkup_->appendRows(count, [&] {
        store();
        if (columns_.tick_column >= 0) ticks_.resize(held(), 0);
    });
}

void ScoredNameModel::clear() {
    replaceRows([this] { drop(); });
}

void ScoredNameModel::setCheckupContext(const std::string& surname, ChildSex sex) {
    // A reset, because the surname changes the 体检 cells and the tips of every row.
    beginResetModel();
    surname_ = surname;
    checkup_->setContext(surname, sex);
    endResetModel();
}

std::string scored_cell(const ReportList& list, std::size_t row, int column) {
    // A negative column, or a row shorter than column, gives empty text instead of indexing out of
    // range.
    if (row >= list.rows.size() || column < 0) return {};
    const auto& cells = list.rows[row];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                           : std::string();
}

QCheckBox* makeCleanOnlyBox(QWidget* parent, ScoredNameModel* model) {
    auto* box = new QCheckBox(CheckupColumn::cleanOnlyCaption(), parent);
    box->setObjectName(u"无警告选择框"_s);
    box->setToolTip(u"只列出名字体检没有警告的名字；取消勾选恢复全部"_s);
    // Each toggle switches the filter on or off as the box's new state says.
    QObject::connect(box, &QCheckBox::toggled, model, &ScoredNameModel::setCleanOnly);
    return box;
}

}  // namespace lancheng
