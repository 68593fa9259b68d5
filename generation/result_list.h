#pragma once
// The result list of generated names and the report-list routines shared by every list of
// names: sorting by one column, exporting, thinning by a row test.
#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "numerology/five_grids.h"

namespace lancheng {

// Columns of a result list, in display order.
enum ResultColumn {
    kNumberColumn = 0,  // running number 1, 2, ...
    kNameColumn,        // full name, surname first
    kSimplifiedColumn,  // sum of simplified strokes
    kKangxiColumn,      // sum of Kangxi strokes
    kElementsColumn,    // element of each character, in name order
    kGridsColumn,       // heaven,person,earth,total,outer
    kTalentsColumn,     // three talents
    kScoreColumn,       // score, shortest decimal text
    kResultColumnCount
};

// One listed name as numbers (32 bytes): its characters as GBK codes, the five grids, the two
// stroke sums and the score. The column texts are made from them when a view or an export asks;
// the elements and the three talents follow from the characters and the grids.
struct ResultRow {
    static constexpr int kMaxChars = 6;  // a two-character surname, a given name and a long
                                         // generation character; further characters are dropped

    float score = 0;  // one decimal: exact enough for every score a run lists
    std::array<std::uint16_t, kMaxChars> chars{};  // 0 ends the name
    std::array<std::int16_t, 5> grids{};           // heaven, person, earth, total, outer
    std::int16_t simplified = 0, kangxi = 0;

    static ResultRow make(std::string_view name, const FiveGrids& grids, int simplified, int kangxi,
                          double score);

    std::string name() const;
    FiveGrids five_grids() const;
    // The text of a column other than the running number (nothing for another column).
    std::string text(int column) const;
    void append_text(int column, std::string& out) const;
    bool operator==(const ResultRow&) const = default;
};

// The GBK code of one character (1 or 2 bytes) and back.
std::uint16_t gbk_code(std::string_view ch);
void append_gbk_code(std::string& out, std::uint16_t code);

struct ResultList {
    std::vector<ResultRow> rows;
    // The text of a cell, the running number included.
    std::string cell(std::size_t row, int column) const;
};

// Any report-style list: rows of column texts (the poetry and nickname lists use it).
struct ReportList {
    int column_count = 0;
    bool report_style = true;
    std::vector<std::vector<std::string>> rows;
};

// Sort kinds: 3 or 6 numeric, 8 date and time, 10 text.
inline constexpr int kSortNumeric = 6;
inline constexpr int kSortDateTime = 8;
inline constexpr int kSortText = 10;

// Sorts the rows by the text of one column and returns "排序完成"; "该超级列表框不是报表类型",
// "错误的列索引" or "排序类型不对" leave the list unchanged. Rows with equal keys come out in the
// reverse of their order before the sort, in both directions. Numeric keys that are not
// numbers count 0; text keys compare GBK bytes, upper-casing Latin letters unless
// case_sensitive. The running number is not rewritten (a ResultList's number is its position).
std::string sort_report_list(ReportList& list, int column, bool descending = false,
                             bool case_sensitive = false, int kind = kSortText);
// With order given, it receives the permutation: row i after the sort was row (*order)[i].
std::string sort_report_list(ResultList& list, int column, bool descending = false,
                             bool case_sensitive = false, int kind = kSortText,
                             std::vector<std::size_t>* order = nullptr);

// The order (indices into keys) the sort gives; empty kind check is the caller's.
std::vector<std::size_t> report_sort_order(const std::vector<std::string_view>& keys,
                                           bool descending, bool case_sensitive, int kind);
// The same over numbers already read (numeric and date kinds).
std::vector<std::size_t> report_sort_order(const std::vector<double>& values, bool descending);
// Puts rows in the order a sort gave: row i becomes the old row order[i].
template <typename Row>
void apply_row_order(std::vector<Row>& rows, const std::vector<std::size_t>& order) {
    std::vector<Row> sorted;
    sorted.reserve(order.size());
    for (std::size_t index : order) sorted.push_back(std::move(rows[index]));
    rows = std::move(sorted);
}

// The export text: per row the full name, "(" + score + ")" padded with spaces to 6 bytes, two
// spaces; CR LF after every fifth row.
std::string result_export_text(const ResultList& list);
// Writes the export text to name_export_path(); false when the file cannot be written.
bool export_result_list(const ResultList& list);

// A filter condition on one row; given is the part of the name after the surname.
using RowTest = std::function<bool(const ResultRow& row, std::string_view given)>;

// Removes the rows that fail the test, visiting them from the last to the first; progress gets
// the visited count and the row count. Returns the number of remaining rows.
std::size_t filter_result_list(ResultList& list, std::string_view surname, const RowTest& test,
                               const std::function<void(std::size_t, std::size_t)>& progress = {});

}  // namespace lancheng
