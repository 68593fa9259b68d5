#pragma once
// The "体检" column that every list of generated names shows at its end: the number of check-up
// warnings of the listed name, coloured (green none, orange some, red when one is bad), with the
// findings as its tool tip. A list model keeps one CheckupColumn and asks it for the cells of
// its last column; counts are kept per name, so sorting and filtering ask only once a name.
#include <QObject>
#include <QString>
#include <QVariant>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "checkup/name_checkup.h"

namespace lancheng {

class CheckupColumn {
  public:
    // What the column shows of a name: its warnings and whether one of them is bad.
    struct Counted {
        int warnings = 0;
        bool bad = false;
    };

    // The column's header, "体检".
    static QString title();
    // The caption of the filter that keeps the names without warnings.
    static QString cleanOnlyCaption();

    // The surname of the listed names (GBK) and the sex they were made for; forgets the counts.
    void setContext(const std::string& surname, ChildSex sex);

    // The cell of a full name (GBK) in a role: the count (DisplayRole, and EditRole as a number
    // for sorting), its colour (ForegroundRole), the findings (ToolTipRole), centred
    // (TextAlignmentRole); an empty QVariant for other roles.
    QVariant data(const std::string& full_name, int role) const;

    // Warnings of a full name; the "no warnings only" filter keeps names with none.
    int warnings(const std::string& full_name) const;
    bool clean(const std::string& full_name) const { return warnings(full_name) == 0; }

    // The count of a name without keeping it (for callers that keep counts per row).
    Counted measure(const std::string& full_name) const;
    // The cell of a count in a role (the tool tip, which needs the findings, is not made here).
    static QVariant cell(Counted counted, int role);

  private:
    const Counted& counted(const std::string& full_name) const;
    NameCheckup check(const std::string& full_name) const;

    std::string surname_;
    ChildSex sex_ = ChildSex::Unknown;
    mutable std::unordered_map<std::string, Counted> counts_;
};

}  // namespace lancheng

namespace lancheng {

// The "体检" cells and the "只看无警告的名字" filter of a list model whose rows are names: one
// count per row of the model's whole list, made when a cell is shown or, for the filter, in
// slices between events, so that a list of a million names never holds the window; with the
// filter in force, the rows without warnings in the order of the whole list. The model maps its
// rows through source() and wraps the resets and insertions this class asks for.
class CheckupRows : public QObject {
    Q_OBJECT
  public:
    // The model's own calls, for the changes of its rows that this class makes: a reset of the
    // shown rows (the filter coming in force) and the insertion of appended rows.
    struct ModelCalls {
        std::function<void()> begin_reset, end_reset;
        std::function<void(int first, int last)> begin_insert;
        std::function<void()> end_insert;
    };
    // name(i): the full name (GBK) of row i of the whole list.
    CheckupRows(std::function<std::string(std::size_t)> name, ModelCalls calls,
                QObject* parent = nullptr);

    // Whose names the list holds. Call between the model's beginReset and endReset.
    void setContext(const std::string& surname, ChildSex sex);
    // The whole list now has rows rows, none of them counted. Call between the model's
    // beginReset and endReset.
    void reset(std::size_t rows);
    // Rows arriving at the end of the whole list: store() puts count rows there, and the view
    // gets the rows it shows of them (all of them without the filter in force) between the
    // model's insertion calls.
    void appendRows(std::size_t count, const std::function<void()>& store);

    // The whole list was reordered: its row i is the old row order[i]. Counts made so far
    // move with their rows and the filter stays in force. Call between the model's beginReset
    // and endReset.
    void permute(const std::vector<std::size_t>& order);

    // Rows the view has, of a whole list of whole rows.
    std::size_t shownCount(std::size_t whole) const { return applied_ ? shown_.size() : whole; }
    // The whole-list row of a shown row.
    std::size_t source(int row) const {
        return applied_ ? shown_[static_cast<std::size_t>(row)] : static_cast<std::size_t>(row);
    }
    // The shown row of a whole-list row; -1 when it is filtered out.
    int shownRow(std::size_t whole_row) const;

    // The "体检" cell of a whole-list row.
    QVariant data(std::size_t row, int role) const;
    int warnings(std::size_t row) const;

    // The filter: asked for (it comes in force once every row is counted) and in force.
    void setCleanOnly(bool on);
    bool cleanOnly() const { return wanted_; }
    bool applied() const { return applied_; }

    // Lists up to this many rows are counted at once when the filter is asked for; longer
    // ones in slices of this many rows between events.
    static constexpr std::size_t kSlice = 20000;

  signals:
    // Counting for the filter: rows counted of all.
    void counting(qint64 done, qint64 total);
    // The filter came in force or was lifted.
    void filterChanged(bool applied);

  private:
    // count rows were appended to the whole list: with the filter in force, the rows among them
    // that the view shows (whole-list indices), which show() then adds to the shown rows.
    std::vector<std::uint32_t> append(std::size_t count);
    void show(const std::vector<std::uint32_t>& rows);
    std::uint8_t mark(std::size_t row) const;
    // Counts up to budget uncounted rows; true when all are counted.
    bool countSome(std::size_t budget);
    void countSlice();
    void sliceStep(quint64 generation);
    void applyNow();

    std::function<std::string(std::size_t)> name_;
    ModelCalls calls_;
    CheckupColumn column_;
    mutable std::vector<std::uint8_t> marks_;  // per whole row; kUncounted until counted
    std::vector<std::uint32_t> shown_;
    std::size_t next_ = 0;  // rows before it are counted
    bool wanted_ = false, applied_ = false, slicing_ = false;
    quint64 generation_ = 0;  // a reset makes pending slices stale
};

}  // namespace lancheng
