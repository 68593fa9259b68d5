#include "platform/lunar_calendar.h"

#include <array>
#include <atomic>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

#include "platform/astronomy.h"

namespace lancheng {
namespace {

constexpr const char* kStems[] = {"甲", "乙", "丙", "丁", "戊", "己", "庚", "辛", "壬", "癸"};
constexpr const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                     "午", "未", "申", "酉", "戌", "亥"};
constexpr const char* kAnimals[] = {"鼠", "牛", "虎", "兔", "龙", "蛇",
                                    "马", "羊", "猴", "鸡", "狗", "猪"};
constexpr const char* kTermNames[] = {
    "小寒", "大寒", "立春", "雨水", "惊蛰", "春分", "清明", "谷雨", "立夏", "小满", "芒种", "夏至",
    "小暑", "大暑", "立秋", "处暑", "白露", "秋分", "寒露", "霜降", "立冬", "小雪", "大雪", "冬至"};

// Moments are whole seconds of Beijing time counted from 1970-01-01 00:00 Beijing time.
using Moment = std::int64_t;
constexpr long kEpochDay = 2440588;  // day number of 1970-01-01

int floor_mod(long a, int n) {
    const int r = static_cast<int>(a % n);
    return r < 0 ? r + n : r;
}

Moment moment_of(const DateTime& t) {
    return (day_number(t.year, t.month, t.day) - kEpochDay) * 86400LL + t.hour * 3600LL +
           t.minute * 60LL + t.second;
}

long day_of(Moment m) {
    return kEpochDay + static_cast<long>(m >= 0 ? m / 86400 : -((-m + 86399) / 86400));
}

Moment moment_of_jde(double jde) {
    const double beijing_jd = astronomy::jde_to_jd(jde) + 8.0 / 24.0;
    return std::llround((beijing_jd - (kEpochDay - 0.5)) * 86400.0);
}

// The day a new moon or principal term counts for. From 1912 to 1928 the calendar was
// reckoned in the local mean time of Beijing (116°25' E, 14 min 20 s behind UTC+8); that
// decides e.g. the new year of 1916. The older calendars followed their own theory, which
// agrees better with UTC+8 than with local time.
long calendar_day_of(Moment m) {
    constexpr Moment k1912 = (2419403 - kEpochDay) * 86400LL;  // 1912-01-01 00:00
    constexpr Moment k1929 = (2425613 - kEpochDay) * 86400LL;  // 1929-01-01 00:00
    constexpr Moment kLocalMeanTimeLag = 14 * 60 + 20;
    return day_of(m >= k1912 && m < k1929 ? m - kLocalMeanTimeLag : m);
}

std::string pillar_name(int stem, int branch) {
    return std::string(kStems[stem]) + kBranches[branch];
}

std::string cycle_name(int cycle) {
    return pillar_name(cycle % 10, cycle % 12);
}

struct Month {
    long start = 0;  // day number of the first day
    int number = 0;  // 1-12
    bool leap = false;
    int lunar_year = 0;
};

// The months of one calendar span ("sui") from the month holding the winter solstice of
// year - 1 up to the month before the one holding the winter solstice of year.
struct Span {
    std::vector<Month> months;
    long end = 0;  // first day after the last month
};

// Everything the operations need for one solar year, built on first use.
struct YearTable {
    std::array<Moment, 24> terms{};
    std::vector<Month> months;  // every month that touches the year, in order
    long months_end = 0;
};

class CalendarCache {
  public:
    // A year's table is made once and never changes or moves, so a year of the calendar's range
    // is published in an array and read without the lock.
    const YearTable& year(int y) {
        const bool listed = y >= kFirstCalendarYear && y <= kLastCalendarYear;
        if (listed) {
            if (const YearTable* t =
                    published_[y - kFirstCalendarYear].load(std::memory_order_acquire))
                return *t;
        }
        std::lock_guard lock(mutex_);
        auto it = years_.find(y);
        if (it != years_.end()) return *it->second;
        auto table = std::make_unique<YearTable>();
        table->terms = terms(y);
        const Span& a = span(y);
        const Span& b = span(y + 1);
        table->months = a.months;
        table->months.insert(table->months.end(), b.months.begin(), b.months.end());
        table->months_end = b.end;
        const YearTable& made = *years_.emplace(y, std::move(table)).first->second;
        if (listed) published_[y - kFirstCalendarYear].store(&made, std::memory_order_release);
        return made;
    }

  private:
    const std::array<Moment, 24>& terms(int y) {
        auto it = terms_.find(y);
        if (it != terms_.end()) return it->second;
        std::array<Moment, 24> t{};
        const double jan6 = day_number(y, 1, 6) - 0.5;
        for (int i = 0; i < 24; ++i) {
            const double longitude = std::fmod(285.0 + 15.0 * i, 360.0);
            t[i] = moment_of_jde(astronomy::solar_longitude_moment(longitude, jan6 + 15.2184 * i));
        }
        return terms_.emplace(y, t).first->second;
    }

    long new_moon_day(long k) { return calendar_day_of(moment_of_jde(astronomy::new_moon_jde(k))); }

    const Span& span(int y) {
        auto it = spans_.find(y);
        if (it != spans_.end()) return it->second;
        const auto& previous = terms(y - 1);
        const auto& current = terms(y);
        const long solstice_before = calendar_day_of(previous[23]);
        const long solstice = calendar_day_of(current[23]);

        // The new moon on or before the earlier solstice starts the eleventh month.
        long k = astronomy::nearest_lunation(
            astronomy::jd_to_jde((kEpochDay - 0.5) + previous[23] / 86400.0));
        while (new_moon_day(k) > solstice_before) --k;
        while (new_moon_day(k + 1) <= solstice_before) ++k;
        std::vector<long> starts{new_moon_day(k)};
        while (true) {
            const long next = new_moon_day(k + static_cast<long>(starts.size()));
            starts.push_back(next);
            if (next > solstice) break;
        }
        // The last start found lies past the solstice; the one before it opens the next
        // eleventh month and so ends this span.
        starts.pop_back();
        const int count = static_cast<int>(starts.size()) - 1;

        std::vector<long> principal{solstice_before};
        for (int i = 1; i < 24; i += 2) principal.push_back(calendar_day_of(current[i]));
        auto has_principal_term = [&](int m) {
            for (long d : principal)
                if (d >= starts[m] && d < starts[m + 1]) return true;
            return false;
        };

        int leap_index = -1;
        if (count == 13) {
            for (int m = 1; m < count; ++m)
                if (!has_principal_term(m)) {
                    leap_index = m;
                    break;
                }
        }

        Span s;
        int number = 11;
        int lunar_year = y - 1;
        for (int m = 0; m < count; ++m) {
            Month month;
            month.start = starts[m];
            if (m == leap_index) {
                month.leap = true;
                month.number = s.months.back().number;
            } else {
                if (m > 0) number = number % 12 + 1;
                month.number = number;
                if (number == 1) lunar_year = y;
            }
            month.lunar_year = lunar_year;
            s.months.push_back(month);
        }
        s.end = starts[count];
        return spans_.emplace(y, std::move(s)).first->second;
    }

    std::mutex mutex_;
    std::array<std::atomic<const YearTable*>, kLastCalendarYear - kFirstCalendarYear + 1>
        published_{};
    std::map<int, std::unique_ptr<YearTable>> years_;
    std::map<int, std::array<Moment, 24>> terms_;
    std::map<int, Span> spans_;
};

CalendarCache& cache() {
    static CalendarCache c;
    return c;
}

bool in_range(int year) {
    return year >= kFirstCalendarYear && year <= kLastCalendarYear;
}

// The year the pillars count (it turns at 立春) and the month counted from the 寅 month (0)
// to the 丑 month (11).
struct SolarMonth {
    int pillar_year;
    int index;
};

SolarMonth solar_month_of(const YearTable& table, int year, Moment m) {
    int passed = 0;  // 节 terms of this year already begun
    for (int i = 0; i < 24; i += 2)
        if (table.terms[i] <= m) ++passed;
    if (passed >= 2) return {year, passed - 2};
    return {year - 1, passed + 10};
}

const Month* month_of_day(const YearTable& table, long day) {
    for (std::size_t i = 0; i < table.months.size(); ++i) {
        const long end = i + 1 < table.months.size() ? table.months[i + 1].start : table.months_end;
        if (day >= table.months[i].start && day < end) return &table.months[i];
    }
    return nullptr;
}

}  // namespace

std::string lunar_month_name(int month, bool leap) {
    static constexpr const char* kNames[] = {"正月", "二月", "三月", "四月", "五月", "六月",
                                             "七月", "八月", "九月", "十月", "冬月", "腊月"};
    if (month < 1 || month > 12) return {};
    return (leap ? std::string("闰") : std::string()) + kNames[month - 1];
}

std::string lunar_day_name(int day) {
    static constexpr const char* kDigits[] = {"一", "二", "三", "四", "五",
                                              "六", "七", "八", "九", "十"};
    if (day < 1 || day > 30) return {};
    if (day <= 10) return std::string("初") + kDigits[day - 1];
    if (day < 20) return std::string("十") + kDigits[day - 11];
    if (day == 20) return "二十";
    if (day < 30) return std::string("廿") + kDigits[day - 21];
    return "三十";
}

std::string solar_term_name(int index) {
    if (index < 0 || index >= 24) return {};
    return kTermNames[index];
}

std::optional<DateTime> solar_term_moment(int year, int index) {
    if (!in_range(year) || index < 0 || index >= 24) return std::nullopt;
    const Moment m = cache().year(year).terms[index];
    const long day = day_of(m);
    DateTime t = date_of_day_number(day);
    const long seconds = static_cast<long>(m - (day - kEpochDay) * 86400LL);
    t.hour = static_cast<int>(seconds / 3600);
    t.minute = static_cast<int>(seconds / 60 % 60);
    t.second = static_cast<int>(seconds % 60);
    return t;
}

std::optional<LunarDate> solar_to_lunar(const DateTime& date) {
    if (!in_range(date.year) || !is_valid_date(date.year, date.month, date.day))
        return std::nullopt;
    const YearTable& table = cache().year(date.year);
    const long day = day_number(date.year, date.month, date.day);
    const Month* month = month_of_day(table, day);
    if (!month) return std::nullopt;
    return LunarDate{month->lunar_year, month->number, static_cast<int>(day - month->start + 1),
                     month->leap};
}

std::optional<DateTime> lunar_to_solar(int lunar_year, int lunar_month, int lunar_day,
                                       bool is_leap_month) {
    if (!in_range(lunar_year) || lunar_month < 1 || lunar_month > 12 || lunar_day < 1 ||
        lunar_day > 30)
        return std::nullopt;
    // Months 1-10 of a lunar year lie in the table of the solar year of the same number, and
    // so do its eleventh and twelfth months, which that table carries on into.
    const YearTable& table = cache().year(lunar_year);
    for (std::size_t i = 0; i < table.months.size(); ++i) {
        const Month& m = table.months[i];
        if (m.lunar_year != lunar_year || m.number != lunar_month || m.leap != is_leap_month)
            continue;
        const long end = i + 1 < table.months.size() ? table.months[i + 1].start : table.months_end;
        if (lunar_day > end - m.start) return std::nullopt;
        return date_of_day_number(m.start + lunar_day - 1);
    }
    return std::nullopt;
}

FourPillars four_pillars(const DateTime& t) {
    if (!in_range(t.year) || !is_valid_date_time(t)) return {};
    const YearTable& table = cache().year(t.year);
    const SolarMonth sm = solar_month_of(table, t.year, moment_of(t));
    const int year_cycle = floor_mod(sm.pillar_year - 4, 60);
    const int year_stem = year_cycle % 10;

    // The first (寅) month's stem follows from the year stem: 甲 and 己 years begin with 丙寅.
    const int month_stem = (year_stem * 2 + 2 + sm.index) % 10;
    const int month_branch = (sm.index + 2) % 12;

    long day = day_number(t.year, t.month, t.day);
    if (t.hour >= 23) ++day;
    const int day_cycle = floor_mod(day + 49, 60);

    // The 子 hour's stem follows from the day stem: 甲 and 己 days begin with 甲子.
    const int hour_branch = (t.hour + 1) / 2 % 12;
    const int hour_stem = (day_cycle % 10 * 2 + hour_branch) % 10;

    return {cycle_name(year_cycle), pillar_name(month_stem, month_branch), cycle_name(day_cycle),
            pillar_name(hour_stem, hour_branch)};
}

std::string format_lunar(const DateTime& t, std::string_view pattern) {
    if (!in_range(t.year) || !is_valid_date_time(t)) return {};
    const YearTable& table = cache().year(t.year);
    const SolarMonth sm = solar_month_of(table, t.year, moment_of(t));
    const int year_cycle = floor_mod(sm.pillar_year - 4, 60);
    const Month* month = nullptr;
    long day = 0;
    std::string out;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (pattern[i] != '%' || i + 1 == pattern.size()) {
            out += pattern[i];
            continue;
        }
        const char code = pattern[i + 1];
        if ((code == 'M' || code == 'D') && !month) {
            day = day_number(t.year, t.month, t.day);
            month = month_of_day(table, day);
            if (!month) return {};
        }
        switch (code) {
            case 'Y':
                out += cycle_name(year_cycle);
                break;
            case 'S':
                out += kAnimals[year_cycle % 12];
                break;
            case 'M':
                out += lunar_month_name(month->number, month->leap);
                break;
            case 'D':
                out += lunar_day_name(static_cast<int>(day - month->start + 1));
                break;
            case 'y':
                out += std::to_string(t.year);
                break;
            case 'm':
                out += std::to_string(t.month);
                break;
            case 'd':
                out += std::to_string(t.day);
                break;
            default:
                out += pattern.substr(i, 2);
                break;
        }
        ++i;
    }
    return out;
}

}  // namespace lancheng
