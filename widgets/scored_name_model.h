#pragma once
// The one table model of every list of scored names: rows of cell texts (GBK) as a ReportList,
// the list's own columns as its column set says, then, when the set asks for it, the "体检"
// column of each name. A click on a header sorts the rows with sort_report_list (numbers as
// numbers, texts as texts); the view's selection and hidden rows move with their rows.
#include <QAbstractTableModel>
#include <QStringList>
#include <functional>
#include <string>
#include <vector>

#include "generation/result_list.h"
#include "widgets/checkup_column.h"

namespace lancheng {

// What a list shows: the captions of its own columns, how each sorts, where the full name is.
struct ScoredColumns {
    struct Column {
        QString title;
        bool numeric = false;  // sorted as numbers (else as texts)
    };
    std::vector<Column> columns;
    // The column holding the full name (GBK): its tool tip tells the name's meaning; -1 none.
    int name_column = -1;
    // A "体检" column after the list's own (needs name_column).
    bool checkup = false;
    // Further roles of a cell (an icon, a colour): row is the row's cells; an empty QVariant
    // leaves the role to the model.
    std::function<QVariant(const std::vector<std::string>& row, int column, int role)> extra;
};

class ScoredNameModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit ScoredNameModel(ScoredColumns columns, QObject* parent = nullptr);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorts with sort_report_list on the list's own columns; the "体检" column by its count.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The column of the "体检" cells; -1 when the list has none.
    int checkupColumn() const;
    const ReportList& list() const { return list_; }
    void setList(ReportList list);
    void clear() { setList({}); }
    // The text of a cell of the list's own columns; empty outside them.
    QString text(int row, int column) const;
    // Whose names the list holds, for the "体检" column and the meaning tip of the names.
    void setCheckupContext(const std::string& surname, ChildSex sex);
    // True when the row's name has no check-up warning.
    bool clean(int row) const;

  private:
    const std::string& cell(int row, int column) const;

    ScoredColumns columns_;
    ReportList list_;
    CheckupColumn checkup_;
    std::string surname_;
};

}  // namespace lancheng
