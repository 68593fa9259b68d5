/*
 * Tests the age calculator in two parts. The first is the row builders: age_row_of and age_rows
 * turn a birthday-book line "name|Y年M月D日" into age columns relative to a given today. The second
 * is the book editors: add_birthday, modify_birthday and remove_birthday rewrite the book file as
 * GBK lines ending in CRLF. The editors return an empty string on success and a message otherwise:
 * a duplicate record or an impossible date is refused, and nothing is written. birthday_line and
 * birthday_fields convert between the four fields and one line, and they remove separators from a
 * name without splitting a two-byte character.
 */
#include "birth/age_calculator.h"

#include <gtest/gtest.h>

#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

TEST(AgeCalculator, AgeColumnsAndRounding) {
    // A fixed today keeps every column reproducible.
    const DateTime today{2026, 12, 13};
    struct Case {
        const char* line;
        const char* years;
        const char* months;
        const char* days;
    };
    // The cases fit days/365 for years and days/30 for months. For example, 549 days gives 1.504,
    // shown as 1.5, and 18.3 months; 730 days gives exactly 2 and 24.33, shown as 24.3. Future
    // dates switch to expected-date text: 2027-05-31 is 169 days ahead, and 169/30 = 5.63 is shown
    // as 5.6.
    const Case cases[] = {
        {"小明|2026年12月13日", "0周岁", "0个月", "0天"},
        {"小明|2026年12月3日", "0.027周岁", "0.3个月", "10天"},  // one decimal would be 0.0
        {"小明|2026年11月30日", "0.036周岁", "0.4个月", "13天"},
        {"小明|2025年6月12日", "1.5周岁", "18.3个月", "549天"},
        {"小明|2024年12月13日", "2周岁", "24.3个月", "730天"},
        {"小明|2027年1月12日", "预产期", "还有1个月", "距出生还有30天"},
        {"小明|2027年5月31日", "预产期", "还有5.6个月", "距出生还有169天"},
    };
    for (const auto& c : cases) {
        const auto row = age_row_of(c.line, 0, today);
        ASSERT_TRUE(row) << c.line;
        EXPECT_EQ(test::u(row->years), test::u(c.years)) << c.line;
        EXPECT_EQ(test::u(row->months), test::u(c.months)) << c.line;
        EXPECT_EQ(test::u(row->days), test::u(c.days)) << c.line;
        EXPECT_EQ(row->name, "小明");
        EXPECT_EQ(row->blank, "");
    }
    // A line without "|" and a line with three fields give no row. A line with two fields but an
    // unreadable date still gives a row that keeps the date text and leaves the ages empty.
    EXPECT_FALSE(age_row_of("小明", 0, today));
    EXPECT_FALSE(age_row_of("a|b|c", 0, today));
    const auto unreadable = age_row_of("小明|不知道", 0, today);
    ASSERT_TRUE(unreadable);
    EXPECT_EQ(unreadable->birthday, "不知道");
    EXPECT_EQ(unreadable->years, "");
}

TEST(AgeCalculator, BookAddModifyRemoveWithDuplicateRule) {
    const std::string path = gbk_path(test::fresh_directory("birthday") / "Birthday.txt");
    EXPECT_TRUE(read_birthday_book(path).empty());

    // The same name with the same date is the duplicate. It is refused with
    // kDuplicateBirthdayMessage, so the file keeps only the two distinct records.
    EXPECT_EQ(add_birthday(path, {"小明", "2008", "9", "10"}), "");
    EXPECT_EQ(add_birthday(path, {"小红", "2010", "1", "2"}), "");
    EXPECT_EQ(add_birthday(path, {"小明", "2008", "9", "10"}), kDuplicateBirthdayMessage);
    std::string bytes;
    ASSERT_TRUE(read_file(path, bytes));
    EXPECT_EQ(bytes, "小明|2008年9月10日\r\n小红|2010年1月2日\r\n");

    EXPECT_EQ(modify_birthday(path, 1, {"小明", "2008", "9", "10"}), kDuplicateBirthdayMessage);
    EXPECT_EQ(modify_birthday(path, 1, {"小红", "2010", "1", "3"}), "");
    EXPECT_EQ(remove_birthday(path, 0), "");
    EXPECT_EQ(read_birthday_book(path), std::vector<std::string>{"小红|2010年1月3日"});

    // A name cannot split its record or add a line of its own; a character whose trail byte
    // happens to be "|" (0x7C) is left alone.
    EXPECT_EQ(add_birthday(path, {"a|b\r\nc|2000年1月1日", "2001", "2", "3"}), "");
    // The name's "|" and CRLF are removed, so "a|b\r\nc|2000年1月1日" becomes "abc2000年1月1日". The
    // record stays one line with two fields.
    const auto lines = read_birthday_book(path);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[1], "abc2000年1月1日|2001年2月3日");
    const std::string trail_bar = "\x81\x7C";
    // Here the 0x7C is the second byte of a two-byte character, so it is kept, and the only field
    // separator is the one birthday_line adds.
    EXPECT_EQ(birthday_line({trail_bar, "2001", "2", "3"}), trail_bar + "|2001年2月3日");
    EXPECT_EQ(birthday_fields(lines[1]), (BirthdayFields{"abc2000年1月1日", "2001", "2", "3"}));

    // A date the calendar lacks is refused and nothing is written (it used to be a row with
    // empty ages).
    const struct {
        BirthdayFields fields;
        bool valid;
    } dates[] = {
        {{"a", "2023", "13", "1"}, false}, {{"a", "2023", "4", "31"}, false},
        {{"a", "2023", "2", "29"}, false}, {{"a", "2024", "2", "29"}, true},
        {{"a", "2023", "0", "5"}, false},  {{"a", "", "1", "1"}, false},
        {{"a", "二〇", "1", "1"}, false},  {{"a", "0", "1", "1"}, false},
        {{"a", "2023", "12", "31"}, true},
    };
    // The dates cover month 13, April 31, February 29 in 2023 against the leap year 2024, month 0,
    // an empty year, a year in Chinese numerals, and year 0. For each invalid date, add_birthday
    // and modify_birthday return the same text as birthday_date_problem.
    for (const auto& c : dates) {
        const std::string problem = birthday_date_problem(c.fields);
        EXPECT_EQ(problem.empty(), c.valid) << test::u(birthday_line(c.fields));
        if (!c.valid) {
            EXPECT_EQ(add_birthday(path, c.fields), problem);
            EXPECT_EQ(modify_birthday(path, 0, c.fields), problem);
        }
    }
    EXPECT_EQ(birthday_date_problem({"a", "2023", "4", "31"}),
              "“2023年4月31日”不是有效的日期，请检查年、月、日");
    EXPECT_EQ(read_birthday_book(path).size(), 2u);

    // age_rows skips the unparsable "x" and the blank line. Each row's line field keeps its index
    // in the input, here 1. From 2010-01-03 to 2010-01-04 is 1 day.
    const auto rows = age_rows({"x", "小红|2010年1月3日", ""}, DateTime{2010, 1, 4});
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].line, 1u);
    EXPECT_EQ(rows[0].days, "1天");
}

}  // namespace
}  // namespace lancheng
