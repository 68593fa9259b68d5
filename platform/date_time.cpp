/*
 * Converts Gregorian dates to and from Julian Day Numbers with integer-only formulas, validates
 * date and time fields, and builds weekday and Chinese date text; weekday_of builds on day_number,
 * and date_of_day_number reverses it for valid dates.
 */
#include "platform/date_time.h"

namespace lancheng {

bool is_leap_year(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int days_in_month(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // A month of 0 or 13 would index outside kDays; returning 0 also makes is_valid_date reject
    // it, since day must be at least 1.
    if (month < 1 || month > 12) return 0;
    return month == 2 && is_leap_year(year) ? 29 : kDays[month - 1];
}

bool is_valid_date(int year, int month, int day) {
    return year >= 1 && year <= 9999 && day >= 1 && day <= days_in_month(year, month);
}

bool is_valid_date_time(const DateTime& t) {
    return is_valid_date(t.year, t.month, t.day) && t.hour >= 0 && t.hour <= 23 && t.minute >= 0 &&
           t.minute <= 59 && t.second >= 0 && t.second <= 59;
}

long day_number(int year, int month, int day) {
    // Counting years from March puts the leap day at the end of the counted year.
    const long a = (14 - month) / 12;
    const long y = year + 4800L - a;
    const long m = month + 12L * a - 3;
    return day + (153 * m + 2) / 5 + 365 * y + y / 4 - y / 100 + y / 400 - 32045;
}

DateTime date_of_day_number(long jdn) {
    const long a = jdn + 32044;
    const long b = (4 * a + 3) / 146097;
    const long c = a - 146097 * b / 4;
    const long d = (4 * c + 3) / 1461;
    const long e = c - 1461 * d / 4;
    const long m = (5 * e + 2) / 153;
    DateTime t;
    t.day = static_cast<int>(e - (153 * m + 2) / 5 + 1);
    // m counts from March as 0, so m/10 is 1 for January and February: the month drops by 12 and
    // the year rises by one.
    t.month = static_cast<int>(m + 3 - 12 * (m / 10));
    t.year = static_cast<int>(100 * b + d - 4800 + m / 10);
    return t;
}

int weekday_of(const DateTime& t) {
    // For 2451545, adding one gives 2451546, and 2451546 % 7 = 6, which is Saturday.
    return static_cast<int>((day_number(t.year, t.month, t.day) + 1) % 7);
}

std::string weekday_name(const DateTime& t) {
    static constexpr const char* kNames[] = {"星期日", "星期一", "星期二", "星期三",
                                             "星期四", "星期五", "星期六"};
    return kNames[weekday_of(t)];
}

std::string date_text(const DateTime& t) {
    std::string s = std::to_string(t.year) + "年" + std::to_string(t.month) + "月" +
                    std::to_string(t.day) + "日";
    if (t.hour != 0 || t.minute != 0 || t.second != 0) {
        s += std::to_string(t.hour) + "时";
        // A zero minute still prints when a second follows, so 8:00:30 gives 8时0分30秒.
        if (t.minute != 0 || t.second != 0) s += std::to_string(t.minute) + "分";
        if (t.second != 0) s += std::to_string(t.second) + "秒";
    }
    return s;
}

}  // namespace lancheng
