#pragma once
// The one table model of every list of scored names. A list keeps its rows in its own record
// (texts for a short list, compact records for a long one, whose cell texts are made when a
// cell is shown); its column set says the captions, which columns sort as numbers, where the
// name is, whether a tick box leads the rows and whether the "体检" column ends them. Rows
// arrive in batches, each batch one insertion for the view; "只看无警告的名字" shows the rows
// whose name has no check-up warning. A click on a header sorts the rows with
// sort_report_list (numbers as numbers, texts as texts); the view's selection, its hidden
// rows and the ticks move with their rows.
#include <QAbstractTableModel>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "generation/result_list.h"
#include "widgets/checkup_column.h"

class QCheckBox;
class QWidget;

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
    // The column whose cells carry a tick box the user sets; -1 none.
    int tick_column = -1;
};

class ScoredNameModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    // Sorts the whole list with sort_report_list on the list's own columns, the "体检" column
    // by its count; the ticks, the counts and the no-warnings filter move with their rows.
    void sort(int column, Qt::SortOrder order = Qt::AscendingOrder) override;

    // The column of the "体检" cells; -1 when the list has none.
    int checkupColumn() const;
    // Rows of the whole list; with "只看无警告的名字" in force the model's rows are some of them.
    std::size_t wholeCount() const { return held(); }
    // The row of the whole list that a row of the model shows.
    std::size_t sourceRow(int row) const { return checkup_->source(row); }
    // The text of a cell of the list's own columns in a row of the model; empty outside them.
    QString text(int row, int column) const;
    // Whether a row of the whole list is ticked.
    bool isTicked(std::size_t whole_row) const {
        return whole_row < ticks_.size() && ticks_[whole_row] != 0;
    }
    void clear();

    // Whose names the list holds, for the "体检" column and the meaning tip of the names.
    void setCheckupContext(const std::string& surname, ChildSex sex);
    // "只看无警告的名字": only the rows whose name has no check-up warning. A long list is
    // counted in slices first; the rows change once checkup()->filterChanged() says so.
    void setCleanOnly(bool on) { checkup_->setCleanOnly(on); }
    CheckupRows* checkup() const { return checkup_; }

  protected:
    ScoredNameModel(ScoredColumns columns, QObject* parent);

    // What the list's record gives: its row count, the text (GBK) of a cell of the list's own
    // columns, further roles of a cell (an icon, a tool tip; empty leaves the role to the model).
    virtual std::size_t held() const = 0;
    virtual std::string cell(std::size_t row, int column) const = 0;
    virtual QVariant extra(std::size_t row, int column, int role) const = 0;
    // Sorts the rows by one of the list's own columns and returns the order: row i is the old
    // row order[i]. This one sorts the cell texts; a list of compact records sorts faster.
    virtual std::vector<std::size_t> sortRows(int column, bool descending, bool numeric);
    // Puts the rows in this order (as sortRows returns it).
    virtual void reorder(const std::vector<std::size_t>& order) = 0;
    virtual void drop() = 0;

    // The list's rows change: store() replaces them all, or appends count rows as one batch.
    void replaceRows(const std::function<void()>& store);
    void appendBatch(std::size_t count, const std::function<void()>& store);

  private:
    ScoredColumns columns_;
    CheckupRows* checkup_ = nullptr;
    std::vector<std::uint8_t> ticks_;  // per whole row, when the list has a tick column
    std::string surname_;              // for the meaning tip of the names
};

// The scored-name model over a list kept as List: List has a vector `rows` of its records, and
// scored_cell(const List&, row, column) (found by argument lookup) gives a cell's text. A list
// whose records sort faster than their texts also has
// scored_sort(List&, column, descending, numeric, order), which sorts the rows and fills order.
template <class List>
class ScoredListModel : public ScoredNameModel {
  public:
    using Row = typename decltype(List::rows)::value_type;
    // Further roles of a cell of a row; an empty QVariant leaves the role to the model.
    using Extra = std::function<QVariant(const Row& row, int column, int role)>;

    explicit ScoredListModel(ScoredColumns columns, Extra extra = {}, QObject* parent = nullptr)
        : ScoredNameModel(std::move(columns), parent), extra_(std::move(extra)) {}

    // The whole list, in the order shown.
    const List& list() const { return list_; }
    const Row& row(std::size_t whole_row) const { return list_.rows[whole_row]; }
    void setList(List list) {
        replaceRows([&] { list_ = std::move(list); });
    }
    // A batch of rows at the end of the list, as one insertion.
    void appendRows(std::vector<Row> rows) {
        appendBatch(rows.size(), [&] {
            if (list_.rows.empty()) {
                list_.rows = std::move(rows);
            } else {
                list_.rows.insert(list_.rows.end(), std::make_move_iterator(rows.begin()),
                                  std::make_move_iterator(rows.end()));
            }
        });
    }

  protected:
    std::size_t held() const override { return list_.rows.size(); }
    std::string cell(std::size_t row, int column) const override {
        return scored_cell(list_, row, column);
    }
    QVariant extra(std::size_t row, int column, int role) const override {
        return extra_ ? extra_(list_.rows[row], column, role) : QVariant();
    }
    std::vector<std::size_t> sortRows(int column, bool descending, bool numeric) override {
        if constexpr (requires(std::vector<std::size_t> & order) {
                          scored_sort(list_, column, descending, numeric, order);
                      }) {
            std::vector<std::size_t> order;
            scored_sort(list_, column, descending, numeric, order);
            return order;
        } else {
            return ScoredNameModel::sortRows(column, descending, numeric);
        }
    }
    void reorder(const std::vector<std::size_t>& order) override {
        apply_row_order(list_.rows, order);
    }
    void drop() override { list_ = List{}; }

  private:
    List list_;
    Extra extra_;
};

// A list of texts, a cell per column (the poetry window's names, the nickname list).
std::string scored_cell(const ReportList& list, std::size_t row, int column);
using ReportListModel = ScoredListModel<ReportList>;

// The check box "只看无警告的名字" ("无警告选择框") that switches the model's filter.
QCheckBox* makeCleanOnlyBox(QWidget* parent, ScoredNameModel* model);

}  // namespace lancheng
