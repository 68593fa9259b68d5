/*
 * Checks how birth fields are validated and how a bazi reading is built from them: the lunar date,
 * the four pillars, nayin, the element line, the zodiac and the star sign. compute_bazi_reading
 * keeps state that later calls read back through current_bazi_reading and bazi_page_path, so the
 * order of calls inside a test matters. A failed computation is expected to leave the last good
 * reading's text, pillars and page in place. Helpers such as nayin_of, hour_branch_of and
 * star_sign_of are also checked on their own at their boundaries.
 */
#include "birth/bazi_reading.h"

#include <gtest/gtest.h>

#include "birth/star_sign.h"
#include "platform/file_io.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Builds a Birthday-kind birth from the four list texts, passed in the order year, month, day,
// hour.
BirthInfo birth(const char* y, const char* m, const char* d, const char* h) {
    return {BirthKind::Birthday, y, m, d, h};
}

// birth_date_time_of takes the texts exactly as given. A leap day passes only in a leap year.
// Leading zeros ("09", "010"), a five-digit year, month 13, hour 24, an empty year and a
// non-numeric hour all give no time. Hour 23 is still a valid time.
TEST(BirthDateTime, AcceptsOnlyRealDateTimes) {
    struct Case {
        BirthInfo info;
        // std::nullopt marks a birth whose texts name no real date and hour.
        std::optional<DateTime> t;
    };
    const Case cases[] = {
        {birth("2008", "2", "29", "15"), DateTime{2008, 2, 29, 15}},
        {birth("2009", "2", "29", "15"), std::nullopt},
        {birth("2008", "2", "30", "0"), std::nullopt},
        {birth("2008", "9", "10", "未知"), std::nullopt},
        {birth("", "9", "10", "1"), std::nullopt},  // a list with nothing selected
        {birth("2008", "9", "10", "24"), std::nullopt},
        {birth("2008", "13", "10", "1"), std::nullopt},
        {birth("20080", "9", "10", "1"), std::nullopt},
        {birth("2008", "09", "010", "1"), std::nullopt},
        {birth("2008", "9", "10", "23"), DateTime{2008, 9, 10, 23}},
    };
    // The birth text goes into the failure message so that a failing case can be identified.
    for (const auto& c : cases)
        EXPECT_EQ(birth_date_time_of(c.info), c.t) << test::u(birth_text(c.info));
}

// Birth fields typed on a command line: each field checked on its own, the message naming it.
TEST(BirthFields, ImpossibleDatesAreNamed) {
    // unknown_hour_allowed decides whether "未知" counts as an hour. An empty problem means every
    // field was accepted. Unlike birth_date_time_of, leading zeros such as "02" and "03" pass
    // here.
    struct Case {
        BirthInfo info;
        bool unknown_hour_allowed;
        std::string_view problem;
    } cases[] = {
        {birth("2023", "2", "28", "未知"), true, ""},
        {birth("2024", "2", "29", "0"), true, ""},
        {birth("2034", "11", "13", "19"), false, ""},
        {birth("2023", "02", "03", "23"), false, ""},
        {birth("2023", "2", "31", "未知"), true, "出生日期不存在：2023年2月31日"},
        {birth("abc", "13", "40", "99"), true, "出生年份应为1到9999的数字：abc"},
        {birth("0", "1", "1", "1"), true, "出生年份应为1到9999的数字：0"},
        {birth("20230", "1", "1", "1"), true, "出生年份应为1到9999的数字：20230"},
        {birth("2023", "13", "1", "1"), true, "出生月份应为1到12的数字：13"},
        {birth("2023", "-1", "1", "1"), true, "出生月份应为1到12的数字：-1"},
        {birth("2023", "1", "40", "1"), true, "出生日期不存在：2023年1月40日"},
        {birth("2023", "1", "1", "99"), true, "出生时辰应为0到23的数字或“未知”：99"},
        {birth("2023", "1", "1", "未知"), false, "出生时辰应为0到23的数字：未知"},
        {birth("2023", "1", "1", ""), true, "出生时辰应为0到23的数字或“未知”："},
        {birth("2023", "1", "1", "1x"), true, "出生时辰应为0到23的数字或“未知”：1x"},
    };
    // The fields are checked year first, then month, then the whole date: for "abc" "13" "40" "99"
    // only the year is named. The day is reported together with year and month as a date that does
    // not exist.
    for (const Case& c : cases)
        EXPECT_EQ(birth_fields_problem(c.info, c.unknown_hour_allowed), c.problem)
            << test::u(birth_text(c.info));
}

// A Birthday enables all four fields and a DueDate enables all but the hour. Unknown enables none
// of them. In these cases manual_lists matches the flag passed in.
TEST(BirthInputs, KindRuleAndSourceChoice) {
    const auto birthday = birth_input_states(BirthKind::Birthday, false);
    EXPECT_TRUE(birthday.year && birthday.month && birthday.day && birthday.hour);
    EXPECT_FALSE(birthday.manual_lists);
    const auto due = birth_input_states(BirthKind::DueDate, true);
    EXPECT_TRUE(due.year && due.month && due.day);
    EXPECT_FALSE(due.hour);
    EXPECT_TRUE(due.manual_lists);
    const auto unknown = birth_input_states(BirthKind::Unknown, false);
    EXPECT_FALSE(unknown.year || unknown.month || unknown.day || unknown.hour);

    // A due date read from the main window still carries its hour into the reading.
    const BirthListTexts main_set{1, "2008", "9", "10", "15"};
    // The tab set differs from the main set in every field, so the result shows which set was
    // read. In the main set, kind index 1 reads as DueDate; in the tab set, index 0 reads as
    // Birthday.
    const BirthListTexts tab_set{0, "1999", "1", "2", "3"};
    const BirthInfo from_main = read_birth_info(reading_source(false), main_set, tab_set);
    EXPECT_EQ(from_main, (BirthInfo{BirthKind::DueDate, "2008", "9", "10", "15"}));
    // A DueDate birth that carries an hour still yields a reading.
    ASSERT_TRUE(make_bazi_reading(from_main));
    EXPECT_EQ(read_birth_info(reading_source(true), main_set, tab_set),
              (BirthInfo{BirthKind::Birthday, "1999", "1", "2", "3"}));

    // The settings are computed for a fixed day, so the expected defaults stay stable whenever the
    // test runs.
    const auto settings = birth_list_settings(DateTime{2026, 12, 13});
    ASSERT_EQ(settings.size(), 9u);
    EXPECT_EQ(settings[1].key, "组合框10.现行选中项");
    EXPECT_EQ(settings[1].default_item, 56);
    EXPECT_EQ(settings[3].default_item, 12);
    // With the unknown hour allowed, the list holds the 24 hours followed by "未知", 25 items in
    // all.
    EXPECT_EQ(birth_hour_items(true).back(), "未知");
    EXPECT_EQ(birth_hour_items(true).size(), 25u);
    EXPECT_EQ(birth_year_items().size(), 61u);
}

// Lines are separated by a CRLF and a blank line; only the last line ends with a single CRLF.
TEST(BaziReading, TextLayout) {
    const auto r = make_bazi_reading(birth("2008", "9", "10", "15"));
    ASSERT_TRUE(r);
    EXPECT_EQ(test::u(r->text), test::u("公历：2008年9月10日15时(星期三)\r\n\r\n"
                                        "农历：戊子年八月十一日申时\r\n\r\n"
                                        "春节：2月7日\r\n\r\n"
                                        "天运五行：火\r\n\r\n"
                                        "纳音：霹雳火 石榴木 桑怀木 石榴木\r\n\r\n"
                                        "八字：戊子 辛酉 癸丑 庚申\r\n\r\n"
                                        "五行：土水 金金 水土 金金 (五行缺木火)\r\n\r\n"
                                        "生肖：鼠\r\n"));
    EXPECT_EQ(r->lunar_year, "戊子年");
    EXPECT_EQ(r->lunar_month, "八月");
    EXPECT_EQ(r->lunar_day, "十一日");
    EXPECT_EQ(r->hour_branch, "申时");
    EXPECT_EQ(r->star_sign, "处女座");
    // The first nayin entry belongs to the year pillar and holds both pillars of its pair before
    // the name.
    EXPECT_EQ(r->nayin[0].entry, "戊子己丑霹雳火");
}

TEST(BaziReading, ElementsAndBoundaries) {
    struct Case {
        BirthInfo info;
        const char* lunar;
        const char* pillars;
        const char* elements_line;  // the "五行：" line
        const char* zodiac;
    };
    const Case cases[] = {
        // all five elements: no lacking part; before 立春: last year's pillar and animal
        {birth("2008", "1", "3", "1"), "丁亥年冬月廿五日丑时", "丁亥 壬子 壬寅 辛丑",
         "五行：火水 水水 水木 金土", "猪"},
        {birth("1974", "11", "28", "5"), "甲寅年十月十五日卯时", "甲寅 乙亥 癸酉 乙卯",
         "五行：木木 木水 水金 木木 (五行缺火土)", "虎"},
        // 金 is named before 水 though the hour pillar carries neither
        {birth("2014", "2", "4", "19"), "甲午年正月初五日戌时", "甲午 丙寅 丙午 戊戌",
         "五行：木火 火木 火火 土土 (五行缺金水)", "马"},
        {birth("2010", "1", "9", "9"), "己丑年冬月廿五日巳时", "己丑 丁丑 己未 己巳",
         "五行：土土 火土 土土 土火 (五行缺金木水)", "牛"},
        // 23:00 is the 子 hour of the next day's pillar; 00:00 keeps its day
        {birth("2008", "9", "10", "23"), "戊子年八月十一日子时", "戊子 辛酉 甲寅 甲子",
         "五行：土水 金金 木木 木水 (五行缺火)", "鼠"},
        {birth("2008", "9", "10", "0"), "戊子年八月十一日子时", "戊子 辛酉 癸丑 壬子",
         "五行：土水 金金 水土 水水 (五行缺木火)", "鼠"},
    };
    // Each case is built afresh through make_bazi_reading, so no state is carried from one case to
    // the next.
    for (const auto& c : cases) {
        const auto r = make_bazi_reading(c.info);
        ASSERT_TRUE(r) << test::u(birth_text(c.info));
        EXPECT_EQ(test::u(r->lunar_date_time), test::u(c.lunar));
        EXPECT_EQ(test::u(r->pillars_text), test::u(c.pillars));
        // Only the presence of the whole element line, including its CRLF, is checked, so a
        // truncated line still fails.
        EXPECT_NE(r->text.find(std::string(c.elements_line) + "\r\n"), std::string::npos)
            << test::u(r->text);
        EXPECT_EQ(test::u(r->zodiac), test::u(c.zodiac));
    }
}

// The order is essential: a good birth is computed first, then an impossible one, and both the
// record and the page file must show the good one afterwards.
TEST(BaziReading, FailedReadingKeepsRecordAndPage) {
    EXPECT_EQ(compute_bazi_reading(birth("2008", "9", "10", "15")).substr(0, 6), "公历：");
    std::string page;
    // The page is GB2312 HTML, and each CRLF line break of the text becomes a <br>.
    ASSERT_TRUE(read_file(bazi_page_path(), page));
    EXPECT_NE(page.find("<p>公历：2008年9月10日15时(星期三)<br><br>农历："), std::string::npos);
    EXPECT_NE(page.find("charset=gb2312"), std::string::npos);
    EXPECT_NE(page.find("生肖：鼠<br></p>\r\n"), std::string::npos);

    // The failed call returns kNoSuchTimeMessage. The record takes the failed month and day, but
    // the solar date and the pillars stay those of the good birth.
    EXPECT_EQ(compute_bazi_reading(birth("2008", "2", "30", "15")), kNoSuchTimeMessage);
    const BaziReading& r = current_bazi_reading();
    EXPECT_EQ(r.month, "2");
    EXPECT_EQ(r.day, "30");
    EXPECT_EQ(r.solar_date_time, "2008年9月10日15时");
    EXPECT_EQ(r.pillars_text, "戊子 辛酉 癸丑 庚申");
    std::string after;
    ASSERT_TRUE(read_file(bazi_page_path(), after));
    // The page file must be byte-identical after the failure: nothing is rewritten.
    EXPECT_EQ(after, page);
}

// Walks the sixty-pillar cycle, pairing stem i%10 with branch i%12. Each entry is 14 bytes: two
// pillars of 4 bytes each, then a 6-byte name whose last 2 bytes are the element. An even i is the
// first pillar of its pair (offset 0) and an odd i the second (offset 4); for example i=1 gives 乙丑
// at offset 4.
TEST(Nayin, EverySixtyPillarsInExactlyOneEntry) {
    const char* stems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
    const char* branches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                              "午", "未", "申", "酉", "戌", "亥"};
    int found = 0;
    for (int i = 0; i < 60; ++i) {
        const std::string pillar = std::string(stems[i % 10]) + branches[i % 12];
        const Nayin n = nayin_of(pillar);
        ASSERT_EQ(n.entry.size(), 14u) << test::u(pillar);
        EXPECT_EQ(n.entry.substr(i % 2 * 4, 4), pillar);
        EXPECT_EQ(n.entry.substr(8), n.name);
        EXPECT_EQ(n.entry.substr(12), n.element);
        ++found;
    }
    // found reaches 60 only if no ASSERT inside the loop stopped the test.
    EXPECT_EQ(found, 60);
    EXPECT_EQ(nayin_of("辛亥").name, "钗训金");
    EXPECT_EQ(nayin_of("癸丑").name, "桑怀木");
    EXPECT_EQ(nayin_of("甲丑"), Nayin{});  // not a pillar
    EXPECT_EQ(nayin_of("子乙"), Nayin{});  // straddles two pillars of an entry
    EXPECT_EQ(elements_of_pillar("戊子"), "土水");
    // Both 0 and 23 fall in the 子 hour. An hour outside 0 to 23, such as 24, gives "未知".
    EXPECT_EQ(hour_branch_of(0), "子");
    EXPECT_EQ(hour_branch_of(23), "子");
    EXPECT_EQ(hour_branch_of(2), "丑");
    EXPECT_EQ(hour_branch_of(22), "亥");
    EXPECT_EQ(hour_branch_of(24), "未知");
}

// Each pair of cases is the last day of one sign and the first day of the next. The sign numbers
// count from 白羊座 as 1, so 摩羯座 is 10.
TEST(StarSign, Boundaries) {
    struct Case {
        int month, day;
        const char* sign;
        int number;
    };
    const Case cases[] = {
        {1, 19, "摩羯座", 10}, {1, 20, "水瓶座", 11},  {2, 18, "水瓶座", 11}, {2, 19, "双鱼座", 12},
        {3, 20, "双鱼座", 12}, {3, 21, "白羊座", 1},   {10, 23, "天秤座", 7}, {10, 24, "天蝎座", 8},
        {12, 21, "射手座", 9}, {12, 22, "摩羯座", 10},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(test::u(star_sign_of(c.month, c.day)), test::u(c.sign))
            << c.month << "/" << c.day;
        EXPECT_EQ(star_sign_number(c.month, c.day), c.number);
    }
    // The ranges text lists one sign per line, from 白羊座 to 双鱼座, with no newline after the last
    // line. The 摩羯座 range spans the turn of the year.
    const std::string ranges = star_sign_ranges_text();
    EXPECT_EQ(ranges.substr(0, ranges.find('\n')), "白羊座 03月21日-04月19日");
    EXPECT_NE(ranges.find("\n摩羯座 12月22日-01月19日\n"), std::string::npos);
    EXPECT_EQ(ranges.substr(ranges.rfind('\n') + 1), "双鱼座 02月19日-03月20日");
}

}  // namespace
}  // namespace lancheng
