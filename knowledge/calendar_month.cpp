/*
 * Builds the perpetual-calendar month as data and as an HTML page. calendar_month walks each day
 * of a Gregorian month and gathers its lunar date, noon pillars, any solar term falling on it, and
 * its festivals with a statutory-holiday flag. calendar_month_page renders that month as
 * navigation links, a jump form, a week grid, a per-day table and the year's 24 terms, then wraps
 * it with local_page. calendar_page_for_query reads y, m and d from a request. When the month
 * cannot be shown, it falls back to today's month with a note.
 */
#include "knowledge/calendar_month.h"

#include <chrono>
#include <cstdio>
#include <ctime>

#include "base/local_service.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Navigation links and the jump form both point here; local_pages registers the same path for the
// calendar handler.
constexpr std::string_view kCalendarPath = "/wnl2/index.html";

struct LunarFestival {
    int month, day;
    const char* name;
    // Used as `holiday_since && year >= holiday_since`, so 0 keeps a festival from ever counting
    // as a holiday.
    int holiday_since;  // first year it is a statutory holiday; 0 never
};
constexpr LunarFestival kLunarFestivals[] = {
    {1, 1, "春节", 1950}, {1, 15, "元宵", 0},    {5, 5, "端午", 2008},
    {7, 7, "七夕", 0},    {8, 15, "中秋", 2008}, {9, 9, "重阳", 0},
};

struct SolarFestival {
    int month, day;
    const char* name;
};
// Statutory since the holiday rules of 1949 (first applied in 1950).
constexpr SolarFestival kSolarHolidays[] = {{1, 1, "元旦"}, {5, 1, "劳动节"}, {10, 1, "国庆节"}};
constexpr int kSolarHolidaysSince = 1950;
// These thresholds decide only the holiday flag, not the listing. For example, 清明 in 2007 is
// listed but does not set public_holiday.
constexpr int kQingmingHolidaySince = 2008;
constexpr int kNewYearEveHolidaySince = 2025;

std::string number(int n) {
    return std::to_string(n);
}

bool is_lunar_new_year(const DateTime& d) {
    const auto l = solar_to_lunar(d);
    // Only the first day of a non-leap first month counts. When solar_to_lunar yields nothing, the
    // result is false.
    return l && l->month == 1 && l->day == 1 && !l->leap;
}

void add_festival(CalendarDay& day, const char* name, bool holiday) {
    day.festivals.emplace_back(name);
    // The flag only ever turns on: a later non-holiday festival on the same day never clears it.
    day.public_holiday = day.public_holiday || holiday;
}

std::string month_link(int year, int month, std::string_view text) {
    // The & between parameters is written as &amp; because it sits inside an HTML attribute.
    return "<a href=\"" + std::string(kCalendarPath) + "?y=" + number(year) +
           "&amp;m=" + number(month) + "\">" + std::string(text) + "</a>";
}

std::string day_cell(const CalendarDay& d, int marked, const DateTime& today) {
    const bool is_today =
        d.date.year == today.year && d.date.month == today.month && d.date.day == today.day;
    std::string attrs = " valign=\"top\" width=\"14%\"";
    // Today's colour takes precedence over the marked colour. marked is compared by day number
    // alone, since every cell belongs to the shown month.
    if (is_today)
        attrs += " bgcolor=\"#FFE8A0\"";
    else if (d.date.day == marked)
        attrs += " bgcolor=\"#DDEEFF\"";
    std::string cell = "<td" + attrs + "><b>" + number(d.date.day) + "</b>";
    if (is_today) cell += " <font color=\"#C00000\">今天</font>";
    // On the first day of a lunar month the cell shows the month's name, otherwise the day's name.
    cell += "<br>" + (d.lunar.day == 1 ? lunar_month_name(d.lunar.month, d.lunar.leap)
                                       : lunar_day_name(d.lunar.day));
    if (!d.term.empty()) cell += "<br><font color=\"#008000\">" + d.term + "</font>";
    for (const std::string& f : d.festivals) cell += "<br><font color=\"#C00000\">" + f + "</font>";
    cell += "<br><font color=\"#808080\">" + d.pillars.day + "</font></td>";
    return cell;
}

}  // namespace

std::string moment_text(const DateTime& t) {
    char hms[16];
    // Only the time is zero-padded: 9:05:03 becomes "09:05:03", while the year, month and day are
    // written unpadded.
    std::snprintf(hms, sizeof hms, "%02d:%02d:%02d", t.hour, t.minute, t.second);
    return number(t.year) + "年" + number(t.month) + "月" + number(t.day) + "日" + hms;
}

std::vector<SolarTerm> solar_terms_of_year(int year) {
    std::vector<SolarTerm> terms;
    for (int i = 0; i < 24; ++i) {
        const auto moment = solar_term_moment(year, i);
        // A single missing moment empties the whole result, so callers get either all 24 terms or
        // none.
        if (!moment) return {};
        terms.push_back({i, solar_term_name(i), *moment});
    }
    return terms;
}

std::optional<CalendarMonth> calendar_month(int year, int month) {
    if (month < 1 || month > 12 || year < kFirstCalendarYear || year > kLastCalendarYear)
        return std::nullopt;
    CalendarMonth m{year, month, {}, {}};
    // Month m holds terms 2(m-1) and 2m-1; for February (m=2) that is terms 2 and 3. A term whose
    // moment is unavailable is skipped.
    for (int i = 2 * (month - 1); i < 2 * month; ++i)
        if (const auto t = solar_term_moment(year, i))
            m.terms.push_back({i, solar_term_name(i), *t});
    // first is the day number of the 1st, so first + d is the day after day d. For d=29 that is
    // the 30th, or the 1st of next month when the month has 29 days.
    const long first = day_number(year, month, 1);
    for (int d = 1; d <= days_in_month(year, month); ++d) {
        CalendarDay day;
        day.date = DateTime{year, month, d, 0, 0, 0};
        day.weekday = weekday_name(day.date);
        const auto lunar = solar_to_lunar(day.date);
        // One day without a lunar date drops the whole month.
        if (!lunar) return std::nullopt;
        day.lunar = *lunar;
        day.lunar_text = lunar_month_name(lunar->month, lunar->leap) + lunar_day_name(lunar->day);
        day.pillars = four_pillars(DateTime{year, month, d, 12, 0, 0});
        for (const SolarTerm& t : m.terms) {
            // A term is matched by day of month only.
            if (t.moment.day != d) continue;
            day.term = t.name;
            // Index 6 is 清明 and index 23 is 冬至 in the 0 = 小寒 count.
            if (t.index == 6) add_festival(day, "清明", year >= kQingmingHolidaySince);
            if (t.index == 23) add_festival(day, "冬至", false);
        }
        // Lunar festivals are matched only in non-leap months, so a leap fifth month's fifth day
        // gets no 端午.
        if (!lunar->leap) {
            for (const LunarFestival& f : kLunarFestivals)
                if (lunar->month == f.month && lunar->day == f.day)
                    add_festival(day, f.name, f.holiday_since && year >= f.holiday_since);
        }
        // 除夕 is the last day of the lunar year, the 29th or the 30th of the twelfth month.
        if (lunar->month == 12 && lunar->day >= 29 &&
            is_lunar_new_year(date_of_day_number(first + d)))
            add_festival(day, "除夕", year >= kNewYearEveHolidaySince);
        // Each entry of kSolarHolidays falls on one fixed Gregorian date.
        for (const SolarFestival& f : kSolarHolidays)
            if (month == f.month && d == f.day)
                add_festival(day, f.name, year >= kSolarHolidaysSince);
        m.days.push_back(std::move(day));
    }
    return m;
}

std::string calendar_month_page(int year, int month, int marked, const DateTime& today) {
    const auto m = calendar_month(year, month);
    if (!m) return {};
    // The month wraps across years: January 2024 gives a previous month of December 2023, and
    // December gives January of the next year.
    const int prev_year = month == 1 ? year - 1 : year, prev_month = month == 1 ? 12 : month - 1;
    const int next_year = month == 12 ? year + 1 : year, next_month = month == 12 ? 1 : month + 1;
    const std::string title = number(year) + "年" + number(month) + "月";
    std::string b = "<h2>万年历 " + title + "</h2><p>";
    auto link_if = [&](int y, int mo, std::string_view text) {
        // Links to months outside the calendar's range are left out. In January of
        // kFirstCalendarYear, for example, the previous-year and previous-month links are absent.
        if (y >= kFirstCalendarYear && y <= kLastCalendarYear) b += month_link(y, mo, text) + " ";
    };
    link_if(year - 1, month, "&lt;&lt;上一年");
    link_if(prev_year, prev_month, "&lt;上一月");
    link_if(today.year, today.month, "今天");
    link_if(next_year, next_month, "下一月&gt;");
    link_if(year + 1, month, "下一年&gt;&gt;");
    b += "</p><p>跳到 " + number(year) + "年：";
    for (int mo = 1; mo <= 12; ++mo) b += month_link(year, mo, number(mo) + "月") + " ";
    b += "<br>跳到年份：";
    for (int y = year - 5; y <= year + 5; ++y) link_if(y, month, number(y));
    // A browser can jump to any date with this form; the program's view follows the links.
    b += "</p><form action=\"" + std::string(kCalendarPath) +
         "\" method=\"get\">年 <input name=\"y\" size=\"4\" value=\"" + number(year) +
         "\"> 月 <input name=\"m\" size=\"2\" value=\"" + number(month) +
         "\"> 日 <input name=\"d\" size=\"2\"> <input type=\"submit\" value=\"跳转\"></form>";

    b += "<table border=\"1\" cellpadding=\"3\" cellspacing=\"0\" width=\"100%\"><tr>";
    for (const char* w : {"日", "一", "二", "三", "四", "五", "六"})
        b += "<th>" + std::string(w) + "</th>";
    b += "</tr><tr>";
    // lead empty cells come before the 1st, so its cell lands in column weekday_of of that date
    // under the headers 日 … 六.
    const int lead = weekday_of(m->days.front().date);
    for (int i = 0; i < lead; ++i) b += "<td></td>";
    int column = lead;
    for (const CalendarDay& d : m->days) {
        // A new row opens only when a cell is about to be added, so no empty trailing row appears.
        // With lead 5 and 31 days, the last row holds one day and six blank cells.
        if (column == 7) {
            b += "</tr><tr>";
            column = 0;
        }
        b += day_cell(d, marked, today);
        ++column;
    }
    for (; column < 7; ++column) b += "<td></td>";
    b += "</tr></table>";

    b += "<h3>本月节气</h3><p>";
    for (const SolarTerm& t : m->terms) b += t.name + "：" + moment_text(t.moment) + "<br>";
    b +=
        "</p><h3>逐日</h3><table border=\"1\" cellpadding=\"3\" cellspacing=\"0\"><tr><th>公历</th>"
        "<th>星期</th><th>农历</th><th>年柱</th><th>月柱</th><th>日柱</th><th>节气</th>"
        "<th>节日</th></tr>";
    for (const CalendarDay& d : m->days) {
        std::string festivals;
        // Festival names are joined by single spaces, and the holiday mark is appended once after
        // all of them.
        for (const std::string& f : d.festivals) festivals += (festivals.empty() ? "" : " ") + f;
        if (d.public_holiday) festivals += "（法定假日）";
        b += "<tr><td>" + date_text(d.date) + "</td><td>" + d.weekday + "</td><td>" + d.lunar_text +
             "</td><td>" + d.pillars.year + "</td><td>" + d.pillars.month + "</td><td>" +
             d.pillars.day + "</td><td>" + d.term + "</td><td>" + festivals + "</td></tr>";
    }
    b += "</table><h3>" + number(year) +
         "年二十四节气（北京时间）</h3><table border=\"1\" "
         "cellpadding=\"3\" cellspacing=\"0\">";
    const std::vector<SolarTerm> terms = solar_terms_of_year(year);
    // Terms are paired two to a table row. An out-of-range year yields no terms and leaves the
    // table empty.
    for (std::size_t i = 0; i < terms.size(); i += 2) {
        b += "<tr>";
        for (std::size_t j = i; j < i + 2 && j < terms.size(); ++j)
            b += "<td>" + terms[j].name + "</td><td>" + moment_text(terms[j].moment) + "</td>";
        b += "</tr>";
    }
    b += "</table><p><font color=\"#808080\">农历、节气与干支由本软件按日月位置推算（北京时间）；"
         "年柱以立春、月柱以各节交接，表中取每天正午。法定假日只标出节日当天，"
         "每年的调休安排以国务院公布为准。</font></p>";
    return local_page("万年历 " + title, b);
}

std::string calendar_page_for_query(std::string_view query, const DateTime& today) {
    auto read = [&](std::string_view key, int fallback) {
        const std::string v = query_value(query, key);
        // Only 1–6 plain digits are read, which keeps stoi within int; anything else takes the
        // fallback.
        if (v.empty() || v.size() > 6 || v.find_first_not_of("0123456789") != std::string::npos)
            return fallback;
        return std::stoi(v);
    };
    int year = read("y", today.year), month = read("m", today.month);
    // d falls back to 0, which marks no day.
    const int day = read("d", 0);
    std::string page = calendar_month_page(year, month, day, today);
    if (!page.empty()) return page;
    // Reached whenever calendar_month_page returns empty, for example for m=13 or a year outside
    // the range. The page then shows today's month with the note.
    page = calendar_month_page(today.year, today.month, 0, today);
    const std::string note = "<p><font color=\"#C00000\">万年历只能显示" +
                             number(kFirstCalendarYear) + "年至" + number(kLastCalendarYear) +
                             "年的月份，下面显示本月。</font></p>";
    const std::size_t at = page.find("<body>");
    // at + 6 places the note just after "<body>". If local_page produced no <body>, the page goes
    // out without the note.
    return at == std::string::npos ? page : page.insert(at + 6, note);
}

DateTime local_today() {
    const std::time_t now = std::time(nullptr);
    std::tm tm{};
    localtime_r(&now, &tm);
    // Only the date is kept; the time fields are zero.
    return DateTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, 0, 0, 0};
}

}  // namespace lancheng
