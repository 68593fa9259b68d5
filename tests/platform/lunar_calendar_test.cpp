/*
 * Checks the calendar code against reference fixtures and hand-picked cases: spring festival dates
 * in both directions, the twelve 节 term moments of each year, the four pillars and lunar date of
 * each fixture line, lunar names built from format patterns, rejected lunar dates, and the
 * Gregorian helpers. The fixture tests read their data through fixture_lines and compare moments
 * as seconds from seconds_of, so a one-minute offset shows as 60. Each fixture test also prints a
 * tally with printf, besides failing on the lines that differ.
 */
#include "platform/lunar_calendar.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Fixture lines without the comment header.
std::vector<std::string> fixture_lines(std::string_view name) {
    std::istringstream in(test::fixture(name));
    std::vector<std::string> lines;
    // Empty lines are dropped along with lines starting with '#', so the size checks below count
    // data lines only.
    for (std::string line; std::getline(in, line);)
        if (!line.empty() && line[0] != '#') lines.push_back(line);
    return lines;
}

long long seconds_of(const DateTime& t) {
    // Puts every moment on one scale of seconds through day_number, so moments on either side of
    // midnight or a month end still subtract correctly; for example, 2008-02-04 19:00:25 and
    // 19:01:25 differ by 60.
    return day_number(t.year, t.month, t.day) * 86400LL + t.hour * 3600 + t.minute * 60 + t.second;
}

// The fixtures were made with an independent calendar library (datagen/calendar).
TEST(LunarCalendar, SpringFestivalAgreesWithReferenceFor1900To2100) {
    const auto lines = fixture_lines("calendar/spring_festival.txt");
    // One line for each year from 1900 to 2100 inclusive.
    ASSERT_EQ(lines.size(), 201u);
    int agreed = 0;
    for (const auto& line : lines) {
        int y = 0, m = 0, d = 0;
        // sscanf returns the number of fields it filled, so a malformed line stops the test here.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d", &y, &m, &d), 3);
        // Lunar first month, first day, not leap: the spring festival of year y.
        const auto date = lunar_to_solar(y, 1, 1, false);
        ASSERT_TRUE(date) << y;
        EXPECT_EQ(*date, (DateTime{y, m, d})) << "lunar new year " << y;
        // Counted separately so that the printed tally still shows how many years matched when
        // EXPECT_EQ failures let the loop continue.
        if (*date == (DateTime{y, m, d})) ++agreed;
        // And the way back.
        EXPECT_EQ(solar_to_lunar(*date), (LunarDate{y, 1, 1, false}));
    }
    std::printf("spring festival: %d of %zu agree\n", agreed, lines.size());
}

TEST(LunarCalendar, JieTermsWithinAMinuteOfReferenceFor1970To2031) {
    const auto lines = fixture_lines("calendar/jie_terms.txt");
    // 62 years (1970 to 2031 inclusive) times 12 节 terms.
    ASSERT_EQ(lines.size(), 62u * 12);
    long long worst = 0;
    for (const auto& line : lines) {
        DateTime ref;
        int y = 0, index = 0;
        // Line format "year index Y-M-D h:m:s"; all 8 fields must be read.
        ASSERT_EQ(std::sscanf(line.c_str(), "%d %d %d-%d-%d %d:%d:%d", &y, &index, &ref.year,
                              &ref.month, &ref.day, &ref.hour, &ref.minute, &ref.second),
                  8);
        const auto ours = solar_term_moment(y, index);
        ASSERT_TRUE(ours);
        // Both sides are converted to seconds first, so a difference that crosses a day boundary
        // still counts as a few seconds.
        const long long diff = std::llabs(seconds_of(*ours) - seconds_of(ref));
        EXPECT_LE(diff, 60) << line;
        worst = std::max(worst, diff);
    }
    std::printf("jie terms: largest difference %lld s over %zu terms\n", worst, lines.size());
}

// Pillars must agree except where a 节 term falls within a minute of the hour, and the lunar
// date of the calendar day always.
TEST(LunarCalendar, PillarsAndLunarDatesAgreeWithReference) {
    const auto lines = fixture_lines("calendar/pillars.txt");
    ASSERT_GT(lines.size(), 3000u);
    int agreed = 0, excused = 0;
    for (const auto& line : lines) {
        // The fixture text is converted to GBK because the pillar texts it is compared with are
        // GBK.
        std::istringstream in(to_gbk(line));
        DateTime t;
        char dash, bar;
        std::string py, pm, pd, ph;
        LunarDate lunar;
        int leap = 0;
        in >> t.year >> dash >> t.month >> dash >> t.day >> t.hour >> bar >> py >> pm >> pd >> ph >>
            bar >> lunar.year >> lunar.month >> lunar.day >> leap;
        // Month and day are made non-negative, so a value read as -9 counts as month 9.
        t.month = std::abs(t.month);
        t.day = std::abs(t.day);
        lunar.leap = leap != 0;
        // The stream state is checked only after all the reads; any field that is missing or
        // unreadable fails this line.
        ASSERT_TRUE(in) << line;

        // The lunar date is compared before the pillars, so it is checked on every line, including
        // lines whose pillars differ.
        EXPECT_EQ(solar_to_lunar(t), lunar) << line;
        const FourPillars p = four_pillars(t);
        const FourPillars want{py, pm, pd, ph};
        if (p == want) {
            ++agreed;
            continue;
        }
        bool near_term = false;
        // Scans the even indices 0, 2, ..., 22 of the year before t.year and of t.year itself; any
        // of these terms within 60 seconds of t marks the line as near a term.
        for (int y = t.year - 1; y <= t.year; ++y)
            for (int i = 0; i < 24; i += 2)
                if (std::llabs(seconds_of(*solar_term_moment(y, i)) - seconds_of(t)) <= 60)
                    near_term = true;
        // A line is excused only when the day and hour pillars still match, so near a term only
        // the year and month pillars may differ.
        if (near_term && p.day == want.day && p.hour == want.hour) {
            ++excused;
            continue;
        }
        // Anything else fails, showing our four pillars in UTF-8 next to the reference line.
        ADD_FAILURE() << line
                      << " ours: " << test::u(p.year + " " + p.month + " " + p.day + " " + p.hour);
    }
    std::printf("pillars: %d of %zu identical, %d differ at a term within a minute\n", agreed,
                lines.size(), excused);
}

TEST(LunarCalendar, PillarsTurnAtLichunJieAnd23Hours) {
    struct Case {
        DateTime t;
        const char* pillars;  // year month day hour
    };
    // 2008 立春 fell at 19:00:25 Beijing time; 2008-09-07 白露 at 14:14.
    const Case cases[] = {
        {{2008, 9, 10, 15}, "戊子 辛酉 癸丑 庚申"},
        {{2008, 2, 4, 19, 0, 0}, "丁亥 癸丑 甲戌 甲戌"},   // a minute before 立春
        {{2008, 2, 4, 19, 1, 0}, "戊子 甲寅 甲戌 甲戌"},   // just after it
        {{2008, 1, 20, 12}, "丁亥 癸丑 己未 庚午"},        // before 立春: last year's pillar
        {{2008, 9, 7, 14, 0, 0}, "戊子 庚申 庚戌 癸未"},   // before 白露
        {{2008, 9, 7, 14, 15, 0}, "戊子 辛酉 庚戌 癸未"},  // after it
        {{2008, 9, 10, 0}, "戊子 辛酉 癸丑 壬子"},         // 00:00 keeps the day, 子 hour
        {{2008, 9, 10, 22}, "戊子 辛酉 癸丑 癸亥"},
        {{2008, 9, 10, 23}, "戊子 辛酉 甲寅 甲子"},  // 23:00 is already the next day
        {{2008, 9, 11, 1}, "戊子 辛酉 甲寅 乙丑"},
    };
    for (const auto& c : cases) {
        const FourPillars p = four_pillars(c.t);
        // The four pillars are joined with single blanks, in the order year, month, day, hour, to
        // match the expected text.
        EXPECT_EQ(p.year + " " + p.month + " " + p.day + " " + p.hour, c.pillars)
            << c.t.year << "-" << c.t.month << "-" << c.t.day << " " << c.t.hour << ":"
            << c.t.minute;
    }
    // Invalid input gives empty pillars: February 29 in a year that is not a leap year, a date
    // before 1900, and hour 24.
    EXPECT_TRUE(four_pillars({2009, 2, 29, 12}).empty());
    EXPECT_TRUE(four_pillars({1899, 12, 31, 12}).empty());
    EXPECT_TRUE(four_pillars({2008, 9, 10, 24}).empty());
}

TEST(LunarCalendar, FormatsLunarNames) {
    struct Case {
        DateTime t;
        const char* pattern;
        const char* text;
    };
    const Case cases[] = {
        {{2008, 9, 10, 15}, "%Y年%M%D", "戊子年八月十一"},
        {{2008, 9, 10, 23},
         "%D日",
         "十一日"},  // lunar day of the calendar date, not the pillar day
        {{2008, 2, 3, 12}, "%Y年 %S", "丁亥年 猪"},  // before 立春
        {{2008, 2, 5, 12}, "%Y年 %S", "戊子年 鼠"},
        {{2008, 2, 5, 12}, "%M %D", "腊月 廿九"},  // lunar year still 丁亥 while %Y has turned
        {{2008, 2, 26, 0}, "%M%D", "正月二十"},
        {{2008, 3, 7, 0}, "%M%D", "正月三十"},
        {{2008, 11, 27, 0}, "%M%D", "十月三十"},
        {{2008, 12, 26, 0}, "%M%D", "冬月廿九"},
        {{2009, 1, 1, 0}, "%M%D", "腊月初六"},
        {{2009, 6, 23, 0}, "%M%D", "闰五月初一"},
        {{2020, 5, 23, 0}, "%M%D", "闰四月初一"},
        {{2033, 12, 22, 0}, "%M%D", "闰冬月初一"},
        {{2008, 9, 10, 0}, "%y-%m-%d 100%", "2008-9-10 100%"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(test::u(format_lunar(c.t, c.pattern)), test::u(c.text)) << c.pattern;
    // A date that does not exist gives an empty text, not an error.
    EXPECT_EQ(format_lunar({2009, 2, 29}, "%Y"), "");
}

TEST(LunarCalendar, LunarToSolarRejectsMissingMonthsAndDays) {
    // The same leap fourth month that FormatsLunarNames shows starting on 2020-05-23.
    EXPECT_EQ(lunar_to_solar(2020, 4, 1, true), (DateTime{2020, 5, 23}));
    EXPECT_FALSE(lunar_to_solar(2021, 4, 1, true));    // no leap month that year
    EXPECT_FALSE(lunar_to_solar(2008, 2, 30, false));  // 二月 2008 has 29 days
    EXPECT_EQ(lunar_to_solar(2008, 10, 30, false), (DateTime{2008, 11, 27}));
    // Lunar year 2101 lies outside the covered range, so no date comes back.
    EXPECT_FALSE(lunar_to_solar(2101, 1, 1, false));
}

TEST(DateTime, WeekdaysAndTexts) {
    EXPECT_EQ(test::u(weekday_name({2008, 9, 10})), test::u("星期三"));
    EXPECT_EQ(test::u(weekday_name({2000, 1, 2})), test::u("星期日"));
    EXPECT_EQ(test::u(date_text({2008, 2, 7})), test::u("2008年2月7日"));
    EXPECT_EQ(test::u(date_text({2008, 2, 7, 15})), test::u("2008年2月7日15时"));
    EXPECT_EQ(test::u(date_text({2008, 2, 7, 15, 0, 9})), test::u("2008年2月7日15时0分9秒"));
    EXPECT_TRUE(is_valid_date(2008, 2, 29));
    EXPECT_FALSE(is_valid_date(2009, 2, 29));
    // 1900 is divisible by 100 but not by 400, so it has no February 29, whereas 2000, which is
    // divisible by 400, does.
    EXPECT_FALSE(is_valid_date(1900, 2, 29));
    EXPECT_TRUE(is_valid_date(2000, 2, 29));
    // A round trip through day_number over the whole range and a few days past each end; the step
    // of 17 days lands on many different days of the month.
    for (long d = day_number(1899, 12, 25); d < day_number(2101, 1, 5); d += 17) {
        const DateTime t = date_of_day_number(d);
        EXPECT_EQ(day_number(t.year, t.month, t.day), d);
    }
}

}  // namespace
}  // namespace lancheng
