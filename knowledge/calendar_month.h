#pragma once
// The perpetual calendar (万年历): a month of Gregorian days with their lunar dates, pillars,
// solar terms and festivals, all from our lunisolar calendar.
#include <optional>
#include <string>
#include <vector>

#include "platform/date_time.h"
#include "platform/lunar_calendar.h"

namespace lancheng {

struct SolarTerm {
    int index = 0;  // 0 小寒 ... 23 冬至
    std::string name;
    DateTime moment;  // Beijing time
};

struct CalendarDay {
    DateTime date;
    std::string weekday;  // "星期六"
    LunarDate lunar;
    std::string lunar_text;              // "正月初一", "闰二月十五"
    FourPillars pillars;                 // taken at noon; the hour pillar is not used
    std::string term;                    // the solar term that falls on this day, or empty
    std::vector<std::string> festivals;  // "春节", "清明", "除夕", "国庆节" ...
    bool public_holiday = false;         // a statutory holiday falls on this day
};

struct CalendarMonth {
    int year = 0, month = 0;
    std::vector<CalendarDay> days;
    std::vector<SolarTerm> terms;  // the two terms of the month
};

// The days of a month; nothing when the month is outside 1-12 or the year outside the
// calendar's range (kFirstCalendarYear ... kLastCalendarYear).
std::optional<CalendarMonth> calendar_month(int year, int month);

// The 24 solar terms of a year, 小寒 first; empty out of range.
std::vector<SolarTerm> solar_terms_of_year(int year);

// "2024年2月4日16:26:53"
std::string moment_text(const DateTime& t);

// The page of a month: the grid of weeks, a row per day, the year's 24 terms, links to the
// previous and next month and year and to every month of the year. marked (day of this month,
// 0 for none) is outlined; today is marked when it falls in the month.
std::string calendar_month_page(int year, int month, int marked, const DateTime& today);

// The page for a request "y=2024&m=2&d=10": each missing or unreadable value falls back to
// today's; a year out of range shows today's month with a note.
std::string calendar_page_for_query(std::string_view query, const DateTime& today);

// Today's date by the computer's clock (local time).
DateTime local_today();

}  // namespace lancheng
