#include "widgets/scored_name_model.h"

#include "widgets/gbk_qt.h"
#include "widgets/name_meaning_tip.h"

namespace lancheng {

namespace {
const std::string kNone;
}  // namespace

ScoredNameModel::ScoredNameModel(ScoredColumns columns, QObject* parent)
    : QAbstractTableModel(parent), columns_(std::move(columns)) {
    list_.column_count = static_cast<int>(columns_.columns.size());
}

int ScoredNameModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(list_.rows.size());
}

int ScoredNameModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid()
               ? 0
               : static_cast<int>(columns_.columns.size()) + (columns_.checkup ? 1 : 0);
}

int ScoredNameModel::checkupColumn() const {
    return columns_.checkup ? static_cast<int>(columns_.columns.size()) : -1;
}

const std::string& ScoredNameModel::cell(int row, int column) const {
    if (row < 0 || column < 0 || static_cast<std::size_t>(row) >= list_.rows.size()) return kNone;
    const auto& cells = list_.rows[static_cast<std::size_t>(row)];
    return static_cast<std::size_t>(column) < cells.size() ? cells[static_cast<std::size_t>(column)]
                                                           : kNone;
}

QString ScoredNameModel::text(int row, int column) const {
    return column < static_cast<int>(columns_.columns.size()) ? fromGbk(cell(row, column))
                                                              : QString();
}

QVariant ScoredNameModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const int column = index.column();
    if (column == checkupColumn())
        return checkup_.data(cell(index.row(), columns_.name_column), role);
    if (columns_.extra) {
        QVariant more =
            columns_.extra(list_.rows[static_cast<std::size_t>(index.row())], column, role);
        if (more.isValid()) return more;
    }
    if (role == Qt::DisplayRole || role == Qt::EditRole) return text(index.row(), column);
    if (role == Qt::ToolTipRole && column == columns_.name_column)
        return nameMeaningTip(cell(index.row(), column), surname_);
    return {};
}

QVariant ScoredNameModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
    if (section == checkupColumn()) return CheckupColumn::title();
    if (section < 0 || section >= static_cast<int>(columns_.columns.size())) return {};
    return columns_.columns[static_cast<std::size_t>(section)].title;
}

void ScoredNameModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= columnCount()) return;
    const bool descending = order == Qt::DescendingOrder;
    std::vector<std::string> keys;
    keys.reserve(list_.rows.size());
    for (int row = 0; row < rowCount(); ++row)
        keys.push_back(column == checkupColumn()
                           ? std::to_string(checkup_.warnings(cell(row, columns_.name_column)))
                           : cell(row, column));
    const bool numeric =
        column == checkupColumn() || columns_.columns[static_cast<std::size_t>(column)].numeric;
    const std::vector<std::string_view> views(keys.begin(), keys.end());
    const std::vector<std::size_t> moved =
        report_sort_order(views, descending, false, numeric ? kSortNumeric : kSortText);

    // A layout change, not a reset: the view keeps its current row, selection and hidden rows.
    emit layoutAboutToBeChanged({}, QAbstractItemModel::VerticalSortHint);
    const QModelIndexList before = persistentIndexList();
    std::vector<int> now_at(moved.size());
    std::vector<std::vector<std::string>> sorted;
    sorted.reserve(moved.size());
    for (std::size_t i = 0; i < moved.size(); ++i) {
        now_at[moved[i]] = static_cast<int>(i);
        sorted.push_back(std::move(list_.rows[moved[i]]));
    }
    list_.rows = std::move(sorted);
    QModelIndexList after;
    after.reserve(before.size());
    for (const QModelIndex& i : before)
        after.append(index(now_at[static_cast<std::size_t>(i.row())], i.column()));
    changePersistentIndexList(before, after);
    emit layoutChanged({}, QAbstractItemModel::VerticalSortHint);
}

void ScoredNameModel::setList(ReportList list) {
    beginResetModel();
    list_ = std::move(list);
    list_.column_count = static_cast<int>(columns_.columns.size());
    endResetModel();
}

void ScoredNameModel::setCheckupContext(const std::string& surname, ChildSex sex) {
    beginResetModel();
    surname_ = surname;
    checkup_.setContext(surname, sex);
    endResetModel();
}

bool ScoredNameModel::clean(int row) const {
    return checkup_.clean(cell(row, columns_.name_column));
}

}  // namespace lancheng
