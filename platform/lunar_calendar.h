#pragma once
// The Chinese lunisolar calendar and the sexagenary (stem-branch) cycle, computed from the
// positions of the Sun and the Moon for Beijing time (UTC+8). Months begin on the day of the
// true new moon; the month holding the winter solstice is the eleventh; in a year of thirteen
// months the first month without a principal term is the leap month.
// Dates from 1900 to 2100 are answered; anything else fails.
#include <optional>
#include <string>
#include <string_view>

#include "platform/date_time.h"

namespace lancheng {

inline constexpr int kFirstCalendarYear = 1900;
inline constexpr int kLastCalendarYear = 2100;

// Four two-character stem-branch texts; all empty when the date-time could not be read.
struct FourPillars {
    std::string year, month, day, hour;

    bool empty() const { return year.empty(); }
    friend bool operator==(const FourPillars&, const FourPillars&) = default;
};

struct LunarDate {
    int year = 0;   // the lunar year, numbered as the solar year its first month starts in
    int month = 0;  // 1-12
    int day = 0;    // 1-30
    bool leap = false;

    friend bool operator==(const LunarDate&, const LunarDate&) = default;
};

// The solar date of a lunar date; nothing when that month (or leap month) or day does not
// exist, or the year is out of range.
std::optional<DateTime> lunar_to_solar(int lunar_year, int lunar_month, int lunar_day,
                                       bool is_leap_month);

// The lunar date of a solar date (the time of day is ignored); nothing out of range.
std::optional<LunarDate> solar_to_lunar(const DateTime& date);

// Year, month, day and hour pillars. The year pillar turns at the moment of 立春, the month
// pillar at each of the twelve 节 terms, the day pillar at 23:00 and the hour branch every
// two hours from 23:00.
FourPillars four_pillars(const DateTime& t);

// Copies pattern with %Y (stem-branch name of the year, turning at 立春), %S (its zodiac
// animal), %M (lunar month name, e.g. "闰二月", "冬月", "腊月"), %D (lunar day name, e.g.
// "初一", "二十", "廿三") of the calendar date, and %y %m %d (solar year, month, day) replaced.
// Empty when the date-time cannot be read.
std::string format_lunar(const DateTime& t, std::string_view pattern);

// The moment of a solar term, Beijing time rounded to the second. index 0-23 counts the
// terms of a solar year from 小寒 (0) through 立春 (2) ... to 冬至 (23); the 节 terms have
// even indices. Nothing out of range.
std::optional<DateTime> solar_term_moment(int year, int index);
// "小寒", "大寒", "立春" ... "冬至" for index 0-23; empty otherwise.
std::string solar_term_name(int index);

// Lunar month and day names as %M and %D write them; empty when out of range.
std::string lunar_month_name(int month, bool leap);
std::string lunar_day_name(int day);

}  // namespace lancheng
