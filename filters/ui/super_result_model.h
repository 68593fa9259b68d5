#pragma once
// The rows of the super-auspicious run as its window lists them.
#include <QAbstractTableModel>
#include <string>
#include <vector>

#include "checkup/name_checkup.h"
#include "filters/super_filter.h"

namespace lancheng {

class CheckupRows;

// The result list "超级列表框1": rows arrive in batches; a check box per row; after the nine
// columns of the list the check-up warnings of each name ("体检"). With "只看无警告的名字" the
// model's rows are the rows of the whole list whose name has no warning.
class SuperResultModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    static constexpr int kCheckupColumn = 9;

    explicit SuperResultModel(QObject* parent = nullptr);
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    // Sorts the rows (and their ticks) with sort_report_list; the number and the grids as
    // numbers.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    void appendRows(std::vector<SuperRow> rows);
    void clear();
    // Rows of the whole list, by their index in it.
    int wholeCount() const { return static_cast<int>(rows_.size()); }
    const SuperRow& row(int i) const { return rows_[static_cast<std::size_t>(i)]; }
    bool isChecked(int i) const { return checked_[static_cast<std::size_t>(i)] != 0; }
    // The whole-list index of a row of the model.
    int sourceRow(int row) const;

    // Whose names the run lists (forgets the counts).
    void setCheckupContext(const std::string& surname, ChildSex sex);
    void setCleanOnly(bool on);
    CheckupRows* checkup() const { return checkup_; }

  private:
    std::vector<SuperRow> rows_;
    std::vector<char> checked_;
    CheckupRows* checkup_ = nullptr;
    std::string surname_;  // for the meaning tip of the names
};

}  // namespace lancheng
