#include "knowledge/calendar_month.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <nlohmann/json.hpp>
#include <string>

#include "platform/codepage.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// The calendar page and the Eight Characters reading of the command line agree on every day
// of a month: the lunar date and the day pillar (both at noon).
TEST(CalendarMonth, AgreesWithTheBaziReadingEveryDay) {
    struct Month {
        int year, month;
    };
    for (const Month m : {Month{1901, 2}, Month{2024, 2}, Month{2099, 12}}) {
        std::string input;
        const int days = days_in_month(m.year, m.month);
        for (int d = 1; d <= days; ++d)
            input += std::to_string(m.year) + " " + std::to_string(m.month) + " " +
                     std::to_string(d) + " 12\n";
        const test::ProgramRun bazi = test::run_cli({"bazi", "--batch"}, input);
        ASSERT_EQ(bazi.exit_code, 0) << bazi.err;
        const test::ProgramRun page =
            test::run_cli({"page", "/wnl2/index.html?y=" + std::to_string(m.year) +
                                       "&m=" + std::to_string(m.month)});
        ASSERT_EQ(page.exit_code, 0) << page.err;
        std::size_t start = 0;
        for (int d = 1; d <= days; ++d) {
            const std::size_t end = bazi.out.find('\n', start);
            const auto j = nlohmann::json::parse(bazi.out.substr(start, end - start));
            start = end + 1;
            // "甲辰年正月初一日午时" -> "正月初一"
            std::string lunar = to_gbk(j["lunar"].get<std::string>());
            lunar = lunar.substr(lunar.find("年") + 2);
            lunar = lunar.substr(0, lunar.size() - std::string("日午时").size());
            const std::string day_pillar = to_gbk(j["pillars"][2].get<std::string>());
            const std::string weekday = to_gbk(j["weekday"].get<std::string>());
            const std::string row = "<tr><td>" + std::to_string(m.year) + "年" +
                                    std::to_string(m.month) + "月" + std::to_string(d) +
                                    "日</td><td>" + weekday + "</td><td>" + lunar + "</td>";
            const std::size_t at = page.out.find(to_utf8(row));
            ASSERT_NE(at, std::string::npos) << to_utf8(row);
            // The day pillar is the third pillar cell after the lunar date.
            const std::string rest = page.out.substr(at + to_utf8(row).size(), 200);
            EXPECT_NE(rest.find("<td>" + to_utf8(day_pillar) + "</td>"), std::string::npos)
                << to_utf8(row) << " " << rest;
        }
    }
}

TEST(CalendarMonth, ListsTheYearsTwentyFourTerms) {
    const std::string page = calendar_month_page(2024, 6, 0, DateTime{2024, 6, 1, 0, 0, 0});
    for (int i = 0; i < 24; ++i) {
        const auto moment = solar_term_moment(2024, i);
        ASSERT_TRUE(moment);
        const std::string cell =
            "<td>" + solar_term_name(i) + "</td><td>" + moment_text(*moment) + "</td>";
        EXPECT_NE(gbk_find(page, cell), std::string::npos) << test::u(cell);
    }
    // 2024's spring begins on 4 February in the afternoon, Beijing time.
    EXPECT_TRUE(moment_text(*solar_term_moment(2024, 2)).starts_with("2024年2月4日16:"));
}

TEST(CalendarMonth, FestivalsAndHolidays) {
    struct Case {
        int year, month, day;
        const char* festival;
        bool holiday;
    };
    const Case cases[] = {
        {2024, 2, 9, "除夕", false},
        {2024, 2, 10, "春节", true},
        {2024, 2, 24, "元宵", false},
        {2024, 4, 4, "清明", true},
        {2024, 6, 10, "端午", true},
        {2024, 8, 10, "七夕", false},
        {2024, 9, 17, "中秋", true},
        {2024, 10, 11, "重阳", false},
        {2024, 12, 21, "冬至", false},
        {2024, 10, 1, "国庆节", true},
        {2024, 1, 1, "元旦", true},
        {2024, 5, 1, "劳动节", true},
        // The last month of 乙巳 has 29 days; New Year's Eve is a holiday from 2025 on.
        {2025, 1, 28, "除夕", true},
        {2007, 9, 25, "中秋", false},
        {1901, 2, 19, "春节", false},
    };
    for (const Case& c : cases) {
        const auto m = calendar_month(c.year, c.month);
        ASSERT_TRUE(m);
        const CalendarDay& d = m->days[c.day - 1];
        EXPECT_NE(std::find(d.festivals.begin(), d.festivals.end(), c.festival), d.festivals.end())
            << c.year << "-" << c.month << "-" << c.day << " " << test::u(c.festival);
        EXPECT_EQ(d.public_holiday, c.holiday) << c.year << "-" << c.month << "-" << c.day;
    }
    // A festival falls on one day of its month only.
    const auto feb = calendar_month(2024, 2);
    int spring = 0;
    for (const CalendarDay& d : feb->days)
        spring += std::count(d.festivals.begin(), d.festivals.end(), "春节");
    EXPECT_EQ(spring, 1);
    EXPECT_EQ(feb->days[9].lunar_text, "正月初一");
    EXPECT_FALSE(calendar_month(2024, 13));
    EXPECT_FALSE(calendar_month(2101, 1));
}

TEST(CalendarMonth, NavigationTodayAndBadRequests) {
    const DateTime today{2024, 2, 10, 0, 0, 0};
    const std::string page = calendar_month_page(2024, 2, 14, today);
    for (const char* link : {"?y=2023&amp;m=2\">", "?y=2024&amp;m=1\">", "?y=2024&amp;m=3\">",
                             "?y=2025&amp;m=2\">", "?y=2024&amp;m=12\">"})
        EXPECT_NE(page.find(link), std::string::npos) << link;
    EXPECT_NE(gbk_find(page, "今天"), std::string::npos);
    EXPECT_NE(page.find("bgcolor=\"#DDEEFF\""), std::string::npos);  // the asked-for day 14
    // At the edges of the calendar's range there is no link beyond it.
    EXPECT_EQ(calendar_month_page(2100, 12, 0, today).find("?y=2101"), std::string::npos);
    // Unreadable or out-of-range values fall back to today's month with a note.
    const std::string fallback = calendar_page_for_query("y=3000&m=1", today);
    EXPECT_NE(gbk_find(fallback, "万年历 2024年2月"), std::string::npos);
    EXPECT_NE(gbk_find(fallback, "只能显示"), std::string::npos);
    EXPECT_NE(gbk_find(calendar_page_for_query("y=abc&m=x", today), "万年历 2024年2月"),
              std::string::npos);
    EXPECT_NE(gbk_find(calendar_page_for_query("y=1999&m=9&d=10", today), "万年历 1999年9月"),
              std::string::npos);
}

}  // namespace
}  // namespace lancheng
