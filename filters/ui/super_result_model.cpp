#include "filters/ui/super_result_model.h"

#include "widgets/checkup_column.h"
#include "widgets/gbk_qt.h"
#include "widgets/header_sort.h"
#include "widgets/name_meaning_tip.h"

namespace lancheng {

using namespace Qt::Literals::StringLiterals;

namespace {

const QString kHeaders[9] = {u"编号"_s, u"名字"_s, u"五行"_s, u"天格"_s, u"人格"_s,
                             u"地格"_s, u"外格"_s, u"总格"_s, u"三才"_s};

}  // namespace

SuperResultModel::SuperResultModel(QObject* parent) : QAbstractTableModel(parent) {
    checkup_ = new CheckupRows([this](std::size_t row) { return rows_[row].name; },
                               {[this] { beginResetModel(); }, [this] { endResetModel(); },
                                [this](int first, int last) { beginInsertRows({}, first, last); },
                                [this] { endInsertRows(); }},
                               this);
}

int SuperResultModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(checkup_->shownCount(rows_.size()));
}

int SuperResultModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : kCheckupColumn + 1;
}

int SuperResultModel::sourceRow(int row) const {
    return static_cast<int>(checkup_->source(row));
}

void SuperResultModel::setCheckupContext(const std::string& surname, ChildSex sex) {
    beginResetModel();
    surname_ = surname;
    checkup_->setContext(surname, sex);
    endResetModel();
}

void SuperResultModel::setCleanOnly(bool on) {
    checkup_->setCleanOnly(on);
}

QVariant SuperResultModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const std::size_t i = checkup_->source(index.row());
    if (index.column() == kCheckupColumn) return checkup_->data(i, role);
    if (role == Qt::CheckStateRole && index.column() == 0)
        return checked_[i] ? Qt::Checked : Qt::Unchecked;
    if (role == Qt::ToolTipRole && index.column() == 1)
        return nameMeaningTip(rows_[i].name, surname_);
    if (role != Qt::DisplayRole) return {};
    const SuperRow& r = rows_[i];
    switch (index.column()) {
        case 0:
            return QString::number(r.no);
        case 1:
            return fromGbk(r.name);
        case 2:
            return fromGbk(r.elements);
        case 3:
            return QString::number(r.grids.heaven);
        case 4:
            return QString::number(r.grids.person);
        case 5:
            return QString::number(r.grids.earth);
        case 6:
            return QString::number(r.grids.outer);
        case 7:
            return QString::number(r.grids.total);
        case 8:
            return fromGbk(r.talents);
    }
    return {};
}

bool SuperResultModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (!index.isValid() || role != Qt::CheckStateRole || index.column() != 0) return false;
    checked_[checkup_->source(index.row())] = value.value<Qt::CheckState>() == Qt::Checked;
    emit dataChanged(index, index, {role});
    return true;
}

Qt::ItemFlags SuperResultModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags f = QAbstractTableModel::flags(index);
    if (index.column() == 0) f |= Qt::ItemIsUserCheckable;
    return f;
}

QVariant SuperResultModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < 9)
        return kHeaders[section];
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section == kCheckupColumn)
        return CheckupColumn::title();
    return QAbstractTableModel::headerData(section, orientation, role);
}

void SuperResultModel::sort(int column, Qt::SortOrder order) {
    if (column < 0 || column >= 9) return;
    std::vector<std::string> keys;
    keys.reserve(rows_.size());
    for (const SuperRow& r : rows_) {
        const int grids[] = {r.grids.heaven, r.grids.person, r.grids.earth, r.grids.outer,
                             r.grids.total};
        keys.push_back(column == 0   ? std::to_string(r.no)
                       : column == 1 ? r.name
                       : column == 2 ? r.elements
                       : column == 8 ? r.talents
                                     : std::to_string(grids[column - 3]));
    }
    const bool numeric = column == 0 || (column >= 3 && column <= 7);
    const auto sorted = sortedRowOrder(std::move(keys), order == Qt::DescendingOrder, numeric);
    beginResetModel();
    std::vector<SuperRow> rows;
    std::vector<char> checked;
    rows.reserve(rows_.size());
    checked.reserve(rows_.size());
    for (std::size_t i : sorted) {
        rows.push_back(std::move(rows_[i]));
        checked.push_back(checked_[i]);
    }
    rows_ = std::move(rows);
    checked_ = std::move(checked);
    checkup_->permute(sorted);
    endResetModel();
}

void SuperResultModel::appendRows(std::vector<SuperRow> rows) {
    checkup_->appendRows(rows.size(), [&] {
        for (SuperRow& r : rows) rows_.push_back(std::move(r));
        checked_.resize(rows_.size(), 0);
    });
}

void SuperResultModel::clear() {
    beginResetModel();
    rows_.clear();
    checked_.clear();
    checkup_->reset(0);
    endResetModel();
}

}  // namespace lancheng
