#pragma once
// The result list of generated names and the report-list routines shared by every list of
// names: sorting by one column, exporting, thinning by a row test.
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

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

// The seven stored texts of one listed name (the running number is its position).
struct ResultRow {
    std::string name, simplified_strokes, kangxi_strokes, elements, grids, talents, score;

    // The text of a column other than the running number.
    const std::string& text(int column) const;
    bool operator==(const ResultRow&) const = default;
};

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
std::string sort_report_list(ResultList& list, int column, bool descending = false,
                             bool case_sensitive = false, int kind = kSortText);

// The order (indices into keys) the sort gives; empty kind check is the caller's.
std::vector<std::size_t> report_sort_order(const std::vector<std::string_view>& keys,
                                           bool descending, bool case_sensitive, int kind);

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
