// Sorting, exporting and thinning of result lists.
#include "generation/result_list.h"

#include <gtest/gtest.h>

#include <random>

#include "base/working_files.h"
#include "generation/favourable_elements.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Each row holds a key and its original position as text, so after a sort, column 1 spells out
// where each row came from; true is the report style flag that the refusal test clears.
ReportList one_column(std::vector<std::string> keys) {
    ReportList list{2, true, {}};
    for (std::size_t i = 0; i < keys.size(); ++i) list.rows.push_back({keys[i], std::to_string(i)});
    return list;
}

// Reads column c of every row in current order.
std::vector<std::string> column(const ReportList& list, int c) {
    std::vector<std::string> out;
    for (const auto& row : list.rows) out.push_back(row[c]);
    return out;
}

using Strings = std::vector<std::string>;

TEST(SortReportList, OrdersAndReversesTies) {
    // Descending 98, 100, 98.5 gives 100, 98.5, 98; with a second 98 the later one comes first,
    // and ascending kind 3 reverses that tie too. Case-insensitive text treats A and a as equal,
    // so a (position 2) precedes A. The three non-numbers tie above -5. An unparseable date sorts
    // first ascending, and dates with - and / are both read.
    struct Case {
        Strings keys;
        bool descending;
        bool case_sensitive;
        int kind;
        Strings order;  // the second column afterwards: original positions
    } cases[] = {
        {{"98", "100", "98.5"}, true, false, kSortNumeric, {"1", "2", "0"}},
        {{"98", "100", "98", "98.5"}, true, false, kSortNumeric, {"1", "3", "2", "0"}},
        {{"98", "100", "98", "98.5"}, false, false, 3, {"2", "0", "3", "1"}},
        {{"b", "A", "a"}, false, false, kSortText, {"2", "1", "0"}},
        {{"b", "A", "a"}, false, true, kSortText, {"1", "2", "0"}},
        {{"x", "", "abc", "-5"}, true, false, kSortNumeric, {"2", "1", "0", "3"}},
        {{"2024-01-02", "2023-12-31 23:59", "nonsense", "2024/01/02 00:00:01"},
         false,
         false,
         kSortDateTime,
         {"2", "1", "0", "3"}},
        // Chinese characters compare as GBK bytes; the trail byte of 乤 is "a" and stays so.
        {{"王", "a", "张"}, false, false, kSortText, {"1", "0", "2"}},
        {{"乤", "丅"}, false, false, kSortText, {"1", "0"}},
    };
    for (const Case& c : cases) {
        ReportList list = one_column(c.keys);
        // A successful sort returns 排序完成; the order check then reads the original positions.
        EXPECT_EQ(sort_report_list(list, 0, c.descending, c.case_sensitive, c.kind), "排序完成");
        EXPECT_EQ(column(list, 1), c.order) << c.kind << " " << c.descending;
    }
}

TEST(SortReportList, RefusesBadArgumentsWithoutChange) {
    ReportList list = one_column({"2", "1"});
    // With two columns only 0 and 1 are valid. -1, kind 7 and a list not in report style are each
    // refused with their own message, and the rows stay as they were.
    EXPECT_EQ(sort_report_list(list, 2), "错误的列索引");
    EXPECT_EQ(sort_report_list(list, -1), "错误的列索引");
    EXPECT_EQ(sort_report_list(list, 0, false, false, 7), "排序类型不对");
    list.report_style = false;
    EXPECT_EQ(sort_report_list(list, 0), "该超级列表框不是报表类型");
    EXPECT_EQ(column(list, 0), (Strings{"2", "1"}));

    ResultList results;
    results.rows.push_back(ResultRow::make("王一", {1, 2, 3, 4, 5}, 1, 5, 90));
    // A result list has its own column range, and 8 is outside it.
    EXPECT_EQ(sort_report_list(results, 8, true, false, kSortNumeric), "错误的列索引");
}

// The order the list has always had: repeated selection of the best key, the last of equal
// keys winning. The fast routine must give exactly this order.
std::vector<std::size_t> selection_order(const std::vector<double>& keys, bool descending) {
    // Each pass scans the remaining rows and takes the best; an equal key (within 1e-7) replaces
    // the current best, so the last of equal keys wins. For 98, 100, 98 descending, the first pass
    // picks index 1, the second finds the two 98s equal and picks index 2, leaving 0: order 1, 2,
    // 0.
    std::vector<std::size_t> rest(keys.size()), out;
    for (std::size_t i = 0; i < keys.size(); ++i) rest[i] = i;
    while (rest.size() >= 2) {
        std::size_t best = 0;
        for (std::size_t j = 1; j < rest.size(); ++j) {
            const double d = keys[rest[best]] - keys[rest[j]];
            if (descending ? d <= 0.0000001 : d >= -0.0000001) best = j;
        }
        out.push_back(rest[best]);
        rest.erase(rest.begin() + static_cast<std::ptrdiff_t>(best));
    }
    // The loop stops with one row left, which goes last; an empty key list gives an empty order.
    if (!rest.empty()) out.push_back(rest[0]);
    return out;
}

TEST(SortReportList, MatchesSelectionOrderOnScoreLists) {
    // A fixed seed makes the random lists repeatable.
    std::mt19937 rng(42);
    for (int round = 0; round < 20; ++round) {
        const std::size_t n = 1 + rng() % 300;
        std::vector<double> values;
        std::vector<std::string> texts;
        for (std::size_t i = 0; i < n; ++i) {
            // Scores from 47.0 to 52.9 in tenths over up to 300 rows make many ties; whole scores
            // are written without .0.
            const int tenths = 470 + static_cast<int>(rng() % 60);  // many equal scores
            values.push_back(tenths / 10.0);
            texts.push_back(tenths % 10
                                ? std::to_string(tenths / 10) + "." + std::to_string(tenths % 10)
                                : std::to_string(tenths / 10));
        }
        std::vector<std::string_view> keys(texts.begin(), texts.end());
        // The fast report_sort_order must reproduce the quadratic reference order exactly, ties
        // included, in both directions.
        for (bool descending : {true, false})
            EXPECT_EQ(report_sort_order(keys, descending, false, kSortNumeric),
                      selection_order(values, descending));
    }
}

ResultRow row(std::string name, double score) {
    return ResultRow::make(name, {1, 2, 3, 4, 5}, 10, 12, score);
}

// A result list sorts on the numbers in its rows; the order is the one the column texts give.
TEST(SortReportList, ResultRowsSortLikeTheirColumnTexts) {
    std::mt19937 rng(7);
    ResultList list;
    for (int i = 0; i < 2000; ++i) {
        // Every seventh row's tenths are negated, which also gives -0.0 whenever the draw is 0, so
        // ties, zero and negative zero all occur; the first stroke argument ranges from -3 to 36.
        const int tenths = static_cast<int>(rng() % 80) * (i % 7 == 0 ? -1 : 1);  // ties, 0, -0
        list.rows.push_back(ResultRow::make("王" + std::to_string(i), {1, 2, 3, 4, 5},
                                            static_cast<int>(rng() % 40) - 3,
                                            static_cast<int>(rng() % 300), tenths / 10.0));
    }
    for (int column : {kScoreColumn, kSimplifiedColumn, kKangxiColumn, kNumberColumn})
        for (bool descending : {true, false}) {
            std::vector<std::string> texts;
            for (std::size_t i = 0; i < list.rows.size(); ++i)
                texts.push_back(list.cell(i, column));
            const std::vector<std::string_view> keys(texts.begin(), texts.end());
            // The expected order comes from sorting the cell texts; sorting the rows directly must
            // move each row to the place that order gives it.
            const auto order = report_sort_order(keys, descending, false, kSortNumeric);
            ResultList sorted = list;
            EXPECT_EQ(sort_report_list(sorted, column, descending, false, kSortNumeric),
                      "排序完成");
            ASSERT_EQ(sorted.rows.size(), order.size());
            for (std::size_t i = 0; i < order.size(); ++i)
                ASSERT_EQ(sorted.rows[i], list.rows[order[i]]) << column << " " << descending;
        }
}

// Sorting by text gives the order of the column texts for every column, both directions, with
// and without case: names of one to five pieces (up to six characters), Latin letters of both
// cases, a stray lead byte, equal names and names that begin others; negative and wide grids.
TEST(SortReportList, ResultRowsSortByTextLikeTheirColumnTexts) {
    std::mt19937 rng(9);
    // \x81 alone is a lead byte with nothing after it inside the piece, so names can hold half a
    // character.
    const std::string pieces[] = {"王", "欧阳", "a", "A", "b", "佑", "美", "\x81", "z", "林"};
    ResultList list;
    for (int i = 0; i < 3000; ++i) {
        std::string name;
        const int count = 1 + static_cast<int>(rng() % 5);
        for (int k = 0; k < count; ++k) name += pieces[rng() % std::size(pieces)];
        const int g = static_cast<int>(rng() % 200) - 20;
        // Grids include negatives down to -20 and a wide 12345, and g % 40 is negative whenever g
        // is.
        list.rows.push_back(ResultRow::make(name, {g, 2 * g, 3, -g, 12345}, g % 40,
                                            static_cast<int>(rng() % 300),
                                            static_cast<int>(rng() % 80) / 10.0));
    }
    for (int column = kNumberColumn; column < kResultColumnCount; ++column)
        for (bool descending : {true, false})
            for (bool case_sensitive : {true, false}) {
                std::vector<std::string> texts;
                for (std::size_t i = 0; i < list.rows.size(); ++i)
                    texts.push_back(list.cell(i, column));
                const std::vector<std::string_view> keys(texts.begin(), texts.end());
                const auto expected =
                    report_sort_order(keys, descending, case_sensitive, kSortText);
                ResultList sorted = list;
                std::vector<std::size_t> order;
                EXPECT_EQ(
                    sort_report_list(sorted, column, descending, case_sensitive, kSortText, &order),
                    "排序完成");
                // The optional last argument receives the permutation applied, which must equal
                // the order of the texts.
                EXPECT_EQ(order, expected) << column << " " << descending << " " << case_sensitive;
                for (std::size_t i = 0; i < order.size(); ++i)
                    ASSERT_EQ(sorted.rows[i], list.rows[order[i]]) << column;
            }
}

TEST(ResultRow, ThirtyTwoBytesThatGiveEveryColumnText) {
    // The row must fit in 32 bytes; compilation fails if it grows.
    static_assert(sizeof(ResultRow) <= 32);
    // 林 8 strokes 木; 佑 7 火; 美 9 水: elements come from the characters, talents from grids.
    const ResultRow r = ResultRow::make("林佑美", {9, 15, 16, 24, 10}, 24, 24, 95.5);
    EXPECT_EQ(r.name(), "林佑美");
    // The expected texts run from the name column on; strokes 8 + 7 + 9 = 24, and the score 95.5
    // keeps its one decimal.
    const std::string texts[] = {"林佑美", "24", "24", "木土水", "9,15,16,24,10", "水土土", "95.5"};
    for (int c = kNameColumn; c < kResultColumnCount; ++c)
        EXPECT_EQ(r.text(c), texts[c - 1]) << c << " " << test::u(r.text(c));
    ResultList list;
    list.rows = {r, row("欧阳a", 100)};
    // The number column is the row's position counted from 1, 100 shows without decimals, and a
    // row index past the end gives empty text.
    EXPECT_EQ(list.cell(1, kNumberColumn), "2");
    EXPECT_EQ(list.cell(1, kNameColumn), "欧阳a");
    EXPECT_EQ(list.cell(1, kScoreColumn), "100");
    EXPECT_EQ(list.cell(2, kNameColumn), "");
}

TEST(SortResultList, MovesRowsByNumberAndTextKeys) {
    ResultList list;
    const double scores[] = {98, 100, 98, 98.5};
    for (int i = 0; i < 4; ++i) list.rows.push_back(row("王" + std::string(1, 'a' + i), scores[i]));
    EXPECT_EQ(sort_report_list(list, kScoreColumn, true, false, kSortNumeric), "排序完成");
    std::string order;
    for (const ResultRow& r : list.rows) order += r.name().back();
    // 100, then 98.5, then the two 98s, with c, the later one, before a.
    EXPECT_EQ(order, "bdca");  // equal scores in the reverse of their order before
    EXPECT_EQ(sort_report_list(list, kNameColumn, false, false, kSortText), "排序完成");
    order.clear();
    for (const ResultRow& r : list.rows) order += r.name().back();
    // The name sort ignores the previous order and gives a to d.
    EXPECT_EQ(order, "abcd");
    EXPECT_EQ(sort_report_list(list, 8), "错误的列索引");
}

TEST(ExportResultList, FiveEntriesALine) {
    ResultList list;
    const double scores[] = {100, 99.5, 90, 95.5, 88, 91, 47};
    for (int i = 0; i < 7; ++i)
        list.rows.push_back(row("王" + std::string(1, char('a' + i)), scores[i]));
    // Each entry is name(score) padded to one width, 王a(100) with three spaces and 王c(90) with
    // four, five entries to a line ended by \r\n; the last line keeps its padding and has no line
    // end.
    const std::string expected =
        "王a(100)   王b(99.5)  王c(90)    王d(95.5)  王e(88)    \r\n"
        "王f(91)    王g(47)    ";
    EXPECT_EQ(result_export_text(list), expected);
    // The export writes the same text to name_export_path.
    ASSERT_TRUE(export_result_list(list));
    std::string written;
    ASSERT_TRUE(read_file(name_export_path(), written));
    EXPECT_EQ(written, expected);

    list.rows.resize(5);
    // Five rows fill the line, so the text ends with padding and \r\n; an empty list gives empty
    // text.
    EXPECT_TRUE(result_export_text(list).ends_with("  \r\n"));
    EXPECT_EQ(result_export_text(ResultList{}), "");
}

TEST(FilterResultList, KeepsPassingRowsInOrder) {
    ResultList list;
    for (const char* name : {"欧阳明华", "欧阳玉松", "欧阳明松", "欧阳玉华"})
        list.rows.push_back(row(name, 90));
    std::vector<std::string> visited;
    std::size_t last_progress = 0;
    // The predicate receives each given name with the surname 欧阳 removed, and rows whose given
    // name ends in 松 are kept.
    const std::size_t left = filter_result_list(
        list, "欧阳",
        [&](const ResultRow& r, std::string_view given) {
            visited.push_back(r.name());
            return given.ends_with("松");
        },
        [&](std::size_t done, std::size_t total) {
            EXPECT_EQ(total, 4u);
            last_progress = done;
        });
    EXPECT_EQ(left, 2u);
    // The progress callback reports a total of 4 and finishes at 4 done.
    EXPECT_EQ(last_progress, 4u);
    // Rows are visited from last to first, yet the kept rows keep their order and are renumbered
    // from 1.
    EXPECT_EQ(visited.front(), "欧阳玉华");  // last row first
    EXPECT_EQ(list.rows[0].name(), "欧阳玉松");
    EXPECT_EQ(list.rows[1].name(), "欧阳明松");
    EXPECT_EQ(list.cell(1, kNumberColumn), "2");
}

// "补喜用神" with 木火 favourable and 金 unfavourable: supplying and clean first, then supplying
// and carrying, then neither, then carrying only; the order within a group kept. The surname's
// element (林 木) counts for nothing.
TEST(FavourableSort, GroupsByWhatTheGivenNameBrings) {
    ElementBalance b;
    b.favourable = "木火";
    b.unfavourable = "金";
    ResultList list;
    for (const char* name : {"林钰", "林浩", "林明", "林铭明", "林森", "林海"})
        list.rows.push_back(ResultRow::make(name, {1, 2, 3, 4, 5}, 1, 5, 90));
    // 钰 金, 浩 水, 明 火, 铭 金, 森 木, 海 水
    const std::vector<std::size_t> order = favourable_sort_order(list, "林", b);
    // 明 supplies 火 and 森 supplies 木, with no 金, so rows 2 and 4 lead. 铭明 supplies 火 but carries 金
    // (row 3). 浩 and 海 are 水, so neither (rows 1 and 5). 钰 only carries 金 (row 0).
    EXPECT_EQ(order, (std::vector<std::size_t>{2, 4, 3, 1, 5, 0}));
}

}  // namespace
}  // namespace lancheng
