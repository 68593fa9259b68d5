/*
 * Builds the Eight Characters reading of a birth and the page that prints it. make_bazi_reading
 * turns the birth texts into a date-time, then collects its four pillars, lunar fields, Nayin and
 * element counts, and optionally the reading-box text. compute_bazi_reading stores the result in
 * the one reading that current_bazi_reading hands out, then fills the HTML template with it and
 * writes the page. The page body is the reading text with <br> breaks, followed by the day-master
 * table when a balance exists.
 */
#include "birth/bazi_reading.h"

#include "base/data_directory.h"
#include "birth/star_sign.h"
#include "platform/data_access.h"
#include "platform/file_io.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// The single reading shared by compute_bazi_reading and current_bazi_reading; as a function-local
// static it exists, default-constructed, before the first computation.
BaziReading& stored_reading() {
    static BaziReading reading;
    return reading;
}

// Maps one two-byte stem or branch to its element by scanning each row two bytes at a time, so "子"
// gives "水"; any other length or an unknown character gives "未".
std::string element_of_char(std::string_view c) {
    static constexpr std::string_view kTable[][2] = {
        {"甲乙寅卯", "木"}, {"丙丁巳午", "火"}, {"戊己丑辰未戌", "土"},
        {"庚辛申酉", "金"}, {"壬癸子亥", "水"},
    };
    if (c.size() != 2) return "未";
    for (const auto& row : kTable)
        for (std::size_t i = 0; i < row[0].size(); i += 2)  // rows of two-byte characters
            if (row[0].substr(i, 2) == c) return std::string(row[1]);
    return "未";
}

// "2月7日": the solar date of the first day of the lunar year numbered year. The same few years
// come back in a batch, so each thread keeps the texts it has made.
std::string spring_festival_text(int year) {
    // One slot per listed year. An empty slot means not made yet, so a year whose festival cannot
    // be found is computed again on each call, and years outside the list are never cached.
    thread_local std::array<std::string, kLastCalendarYear - kFirstCalendarYear + 1> made;
    const bool listed = year >= kFirstCalendarYear && year <= kLastCalendarYear;
    if (listed && !made[year - kFirstCalendarYear].empty()) return made[year - kFirstCalendarYear];
    std::string text;
    if (const auto festival = lunar_to_solar(year, 1, 1, false)) {
        const std::string date = date_text(*festival);
        // Keeps what follows "年", so "2008年2月7日" becomes "2月7日".
        text = date.substr(date.find("年") + std::string_view("年").size());
    }
    if (listed) made[year - kFirstCalendarYear] = text;
    return text;
}

// Turns each bare LF into CR LF and leaves existing pairs alone, because it checks the last byte
// already written: "a\nb\r\n" becomes "a\r\nb\r\n".
std::string with_crlf(std::string_view text) {
    std::string out;
    for (char c : text) {
        if (c == '\n' && (out.empty() || out.back() != '\r')) out += '\r';
        out += c;
    }
    return out;
}

}  // namespace

// Fast path for four bytes of two double-byte characters. Anything else is split on GBK boundaries
// and must hold exactly two characters, or the answer is "未未".
std::string elements_of_pillar(std::string_view pillar) {
    if (pillar.size() == 4 && gbk_char_size(pillar, 0) == 2 && gbk_char_size(pillar, 2) == 2)
        return element_of_char(pillar.substr(0, 2)) + element_of_char(pillar.substr(2, 2));
    const auto chars = gbk_chars(pillar);
    if (chars.size() != 2) return "未未";
    return element_of_char(chars[0]) + element_of_char(chars[1]);
}

std::string hour_branch_of(int hour) {
    static constexpr const char* kBranches[] = {"子", "丑", "寅", "卯", "辰", "巳",
                                                "午", "未", "申", "酉", "戌", "亥"};
    if (hour < 0 || hour > 23) return "未知";
    // 23 and 0 give 子 because (23+1)/2 = 12 wraps to 0; 15 gives 16/2 = 8, 申.
    return kBranches[(hour + 1) / 2 % 12];
}

std::optional<BaziReading> make_bazi_reading(const BirthInfo& info, bool with_text) {
    const auto t = birth_date_time_of(info);
    if (!t) return std::nullopt;
    const FourPillars pillars = four_pillars(*t);
    if (pillars.empty()) return std::nullopt;

    BaziReading r;
    r.year = info.year;
    r.month = info.month;
    r.day = info.day;
    r.hour = info.hour;
    r.solar_date_time = birth_text(info);
    r.weekday = weekday_name(*t);
    r.hour_branch = hour_branch_of(t->hour) + "时";
    // One pass over the calendar for all four lunar fields: "戊子年" (three characters), the
    // month name (one to three), the day name (two) and the animal (one).
    const std::string lunar = format_lunar(*t, "%Y年%M%D%S");
    // The fields are cut by byte counts from both ends. "戊子年八月十一鼠" is 16 bytes: year bytes 0-5,
    // month 6-9 (size − 12 = 4), day 10-13 plus "日", and zodiac 14-15. A shorter text leaves all
    // four empty, and the lunar line then holds only the hour branch.
    if (lunar.size() >= 16) {
        r.lunar_year = lunar.substr(0, 6);
        r.lunar_month = lunar.substr(6, lunar.size() - 12);
        r.lunar_day = lunar.substr(lunar.size() - 6, 4) + "日";
        r.zodiac = lunar.substr(lunar.size() - 2);
    }
    r.lunar_date_time = r.lunar_year + r.lunar_month + r.lunar_day + r.hour_branch;
    r.star_sign = star_sign_of(t->month, t->day);
    r.spring_festival = spring_festival_text(t->year);

    r.pillars = pillars;
    if (const auto balance = element_balance(pillars)) r.balance = *balance;
    r.pillars_text = pillars.year + " " + pillars.month + " " + pillars.day + " " + pillars.hour;
    const std::array<const std::string*, 4> four = {&pillars.year, &pillars.month, &pillars.day,
                                                    &pillars.hour};
    for (int i = 0; i < 4; ++i) {
        r.nayin[i] = nayin_of(*four[i]);
        if (i > 0) r.elements += " ";
        r.elements += elements_of_pillar(*four[i]);
    }
    for (const char* e : {"金", "木", "水", "火", "土"})
        if (gbk_find(r.elements, e) == std::string_view::npos) r.lacking += e;

    if (!with_text) return r;
    // Lines of the reading box are separated by an empty line; only the last line ends with a
    // single CR LF.
    const std::string_view kLine = "\r\n\r\n";
    std::string& text = r.text;
    text.reserve(256);
    text.append("公历：").append(r.solar_date_time).append("(").append(r.weekday).append(")");
    text.append(kLine).append("农历：").append(r.lunar_date_time);
    text.append(kLine).append("春节：").append(r.spring_festival);
    // The 天运五行 line is the element of the year pillar's Nayin.
    text.append(kLine).append("天运五行：").append(r.nayin[0].element);
    text.append(kLine).append("纳音：");
    for (int i = 0; i < 4; ++i) text.append(i ? " " : "").append(r.nayin[i].name);
    text.append(kLine).append("八字：").append(r.pillars_text);
    text.append(kLine).append("五行：").append(r.elements);
    if (!r.lacking.empty()) text.append(" (五行缺").append(r.lacking).append(")");
    text.append(kLine).append("生肖：").append(r.zodiac).append("\r\n");
    return r;
}

std::string bazi_page_path() {
    return data_root() + std::string(kBaziPageName);
}

std::string bazi_page_html(const BaziReading& reading) {
    // CR LF becomes <br> before the table is appended, so the table's own CR LF lines are left as
    // they are.
    std::string body = gbk_replace_all(reading.text, "\r\n", "<br>");
    // The part closes the template's paragraph around the placeholder and opens an empty one.
    if (reading.balance.day_master >= 0)
        body += "</p>\r\n" + element_balance_html(reading.balance) + "<p>";
    // The embedded template is normalised to CR LF, then its placeholder "替换" is replaced by the
    // body.
    return gbk_replace_all(with_crlf(embedded_data("birth/bazi_page.htm")), "替换", body);
}

std::string compute_bazi_reading(const BirthInfo& info, const ElementChoice& choice) {
    // The four birth texts are stored first, so a birth that is not a real date-time still updates
    // them while every other field keeps the previous reading.
    BaziReading& current = stored_reading();
    current.year = info.year;
    current.month = info.month;
    current.day = info.day;
    current.hour = info.hour;
    auto reading = make_bazi_reading(info);
    if (!reading) return std::string(kNoSuchTimeMessage);
    current = std::move(*reading);
    // The choice is applied to the stored copy, so both the page and later current_bazi_reading
    // calls carry it.
    apply_element_choice(current.balance, choice);
    write_file(bazi_page_path(), bazi_page_html(current));
    return current.text;
}

const BaziReading& current_bazi_reading() {
    return stored_reading();
}

}  // namespace lancheng
