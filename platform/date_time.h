#pragma once
// Civil (Gregorian) dates and times of day, and the ordinary arithmetic on them.
#include <string>

namespace lancheng {

// A calendar date with a time of day, Beijing time. Fields are plain numbers: month 1-12,
// day 1-31, hour 0-23.
struct DateTime {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;

    friend bool operator==(const DateTime&, const DateTime&) = default;
};

bool is_leap_year(int year);
// 0 for a month outside 1-12.
int days_in_month(int year, int month);
bool is_valid_date(int year, int month, int day);
// A real date with hour 0-23, minute and second 0-59.
bool is_valid_date_time(const DateTime& t);

// Julian Day Number of the date (the day that starts at local midnight), proleptic Gregorian.
long day_number(int year, int month, int day);
// The date of a Julian Day Number; the time of day is zero.
DateTime date_of_day_number(long jdn);

// 0 = Sunday ... 6 = Saturday.
int weekday_of(const DateTime& t);
// "星期日" ... "星期六".
std::string weekday_name(const DateTime& t);

// year + "年" + month + "月" + day + "日", numbers without leading zeros; a non-zero time
// adds hour + "时", then minute + "分" and second + "秒" when they are not zero.
std::string date_text(const DateTime& t);

}  // namespace lancheng
