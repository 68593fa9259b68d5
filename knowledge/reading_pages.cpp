/*
 * Builds the HTML pages about a birthday, the star signs, the zodiac animals, the patron Buddhas,
 * the day in history and the fortunes, and wraps each one with local_page. Three shipped "|"
 * tables are parsed once on first use into function-local statics, which the page builders and the
 * page counts share. Small helpers return links, table rows and grey notes as strings that the
 * pages join together. A sign's place in sign_rows is also its number for sign_range and
 * fortune_page, so star_signs.txt must list the signs in the same order as star_sign_ranges_text.
 * Input that names nothing known gets an index page or a page that explains why.
 */
#include "knowledge/reading_pages.h"

#include <vector>

#include "base/local_service.h"
#include "birth/nayin.h"
#include "birth/star_sign.h"
#include "knowledge/calendar_month.h"
#include "numerology/patron_buddha.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"
#include "platform/lunar_calendar.h"

namespace lancheng {
namespace {

using Rows = std::vector<std::vector<std::string>>;

// "a|b|c" lines of a shipped table; lines starting with "#" are comments.
Rows table_rows(std::string_view name, std::size_t fields) {
    // Lines with a different field count are dropped without notice, so a malformed line makes the
    // table shorter instead of failing.
    Rows rows;
    for (std::string line : gbk_split(embedded_data(name), "\n")) {
        // A trailing CR is removed so that files with CR LF line ends parse the same way.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line.starts_with("#")) continue;
        std::vector<std::string> f = gbk_split(line, "|");
        if (f.size() == fields) rows.push_back(std::move(f));
    }
    return rows;
}

// 白羊座|火|traits, 白羊座 first.
const Rows& sign_rows() {
    // Built on the first call and reused after that; the row order decides each sign's number.
    static const Rows rows = table_rows("knowledge/star_signs.txt", 3);
    return rows;
}
// 鼠|子|水|traits, 鼠 first.
const Rows& zodiac_rows() {
    static const Rows rows = table_rows("knowledge/zodiac.txt", 4);
    return rows;
}
// 千手观音菩萨|text.
const Rows& patron_texts() {
    static const Rows rows = table_rows("knowledge/patrons.txt", 2);
    return rows;
}

std::string count_text(int n) {
    return std::to_string(n);
}

std::string link(std::string_view href, std::string_view text) {
    return "<a href=\"" + std::string(href) + "\">" + std::string(text) + "</a>";
}

std::string sign_link(std::string_view sign) {
    return link("/P20111229/xzmm/" + std::string(sign) + ".htm", std::string(sign) + "的星座密码");
}
std::string zodiac_link(std::string_view animal) {
    return link("/P20111229/sxmm/" + std::string(animal) + ".htm",
                "属" + std::string(animal) + "的属相密码");
}
std::string patron_link(const PatronRow& row) {
    return link("/bmf/index.asp?id=" + count_text(row.id), std::string(row.patron));
}
std::string birthday_link(int month, int day, int year) {
    // A year of 0 leaves out the y parameter. For example, (9, 10, 2008) gives
    // "/P20111229/srmm/9-10.htm?y=2008".
    std::string href = "/P20111229/srmm/" + count_text(month) + "-" + count_text(day) + ".htm";
    if (year) href += "?y=" + count_text(year);
    return link(href, count_text(month) + "月" + count_text(day) + "日的生日密码");
}
std::string calendar_link(int year, int month, int day, std::string_view text) {
    // The ampersands are written as "&amp;" because the href sits inside HTML. A day of 0 leaves
    // out the d parameter.
    return link("/wnl2/index.html?y=" + count_text(year) + "&amp;m=" + count_text(month) +
                    (day ? "&amp;d=" + count_text(day) : std::string()),
                text);
}

// "白羊座 03月21日-04月19日" for sign 1 ... 12.
std::string sign_range(int sign_number) {
    // The ranges text is split again on every call. Line sign_number-1 is taken and the part after
    // its first space is returned, so "白羊座 03月21日-04月19日" gives "03月21日-04月19日". A number outside
    // the lines, such as the 0 that sign_number_of returns for an unknown sign, gives an empty
    // string.
    const std::vector<std::string> lines = gbk_split(star_sign_ranges_text(), "\n");
    if (sign_number < 1 || sign_number > static_cast<int>(lines.size())) return {};
    const std::string& line = lines[sign_number - 1];
    const std::size_t blank = line.find(' ');
    return blank == std::string::npos ? std::string() : line.substr(blank + 1);
}

int sign_number_of(std::string_view sign) {
    // Linear search that returns the 1-based position of the sign, or 0 when the sign is absent.
    for (std::size_t i = 0; i < sign_rows().size(); ++i)
        if (sign_rows()[i][0] == sign) return static_cast<int>(i) + 1;
    return 0;
}

std::string row(std::string_view label, std::string_view value) {
    return "<tr><td width=\"90\"><b>" + std::string(label) + "</b></td><td>" + std::string(value) +
           "</td></tr>";
}

std::string table(std::string_view rows) {
    return "<table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">" + std::string(rows) +
           "</table>";
}

std::string grey_note(std::string_view text) {
    return "<p><font color=\"#808080\">" + std::string(text) + "</font></p>";
}

std::string star_sign_index() {
    std::string b = "<h2>十二星座</h2>" + std::string("<p>");
    for (std::size_t i = 0; i < sign_rows().size(); ++i)
        b += sign_link(sign_rows()[i][0]) + "（" + sign_range(static_cast<int>(i) + 1) + "）<br>";
    return local_page("十二星座", b + "</p>");
}

std::string zodiac_index() {
    std::string b = "<h2>十二生肖</h2><p>";
    for (const auto& z : zodiac_rows()) b += zodiac_link(z[0]) + "<br>";
    return local_page("十二生肖", b + "</p>");
}

// The solar term that falls on the date, or the latest one before it.
std::string term_of_day(const DateTime& date) {
    // Dates are compared as day numbers, so the hour of a term's moment does not matter. The
    // current year is searched first and then the year before, so a date early in January that
    // comes before its year's first term finds the previous year's last term.
    const long today = day_number(date.year, date.month, date.day);
    for (int y : {date.year, date.year - 1}) {
        const std::vector<SolarTerm> terms = solar_terms_of_year(y);
        // The terms are walked from the last one back. The first term that is not after the date
        // is therefore the latest one on or before it, provided solar_terms_of_year lists its
        // terms in date order.
        for (auto t = terms.rbegin(); t != terms.rend(); ++t) {
            const DateTime& m = t->moment;
            const long on = day_number(m.year, m.month, m.day);
            if (on > today) continue;
            if (on == today) return "当天交" + t->name + "（" + moment_text(m) + "）";
            return "在" + t->name + "（" + count_text(m.month) + "月" + count_text(m.day) +
                   "日）之后";
        }
    }
    // Reached only when neither year has a term on or before the date.
    return {};
}

}  // namespace

int star_sign_page_count() {
    return static_cast<int>(sign_rows().size());
}
int zodiac_page_count() {
    return static_cast<int>(zodiac_rows().size());
}
int patron_page_count() {
    return static_cast<int>(patron_texts().size());
}

// Has three outcomes: a month-day that no year has gets an error page; a year outside the calendar
// range, or one that lacks the date, gets only the star-sign row; every other case gets the full
// table. For example, (2, 29, 2001) passes the first check but fails is_valid_date(2001, 2, 29),
// so it gets the short page.
std::string birthday_page(int month, int day, int year) {
    const std::string title = count_text(month) + "月" + count_text(day) + "日的生日密码";
    if (!is_valid_date(2000, month, day))  // 2000 is a leap year: every real month-day exists
        return local_page("生日密码",
                          "<h2>生日密码</h2><p>这一天在公历里不存在，请检查月份和日子。</p>" +
                              link("/P20111229/xzmm/index.htm", "十二星座"));
    std::string b = "<h2>" + title + "</h2>";
    const std::string sign = star_sign_of(month, day);
    if (year < kFirstCalendarYear || year > kLastCalendarYear || !is_valid_date(year, month, day)) {
        b += "<p>" + count_text(year) + "年没有这一天，或超出本软件历法的范围（" +
             count_text(kFirstCalendarYear) + "-" + count_text(kLastCalendarYear) +
             "年），下面只列出与年份无关的内容。</p>";
        b += table(row("星座", sign_link(sign) + "（" + sign_range(sign_number_of(sign)) + "）"));
        return local_page(title, b);
    }
    // A fixed hour of noon makes the pillars the same on every call; the note below the table
    // states this.
    const DateTime date{year, month, day, 12, 0, 0};
    const FourPillars p = four_pillars(date);
    // The animal name is also the key of the zodiac link and of the patron lookup, so it must
    // match the names in the zodiac table.
    const std::string animal = format_lunar(date, "%S");
    std::string rows;
    rows += row("公历", date_text(DateTime{year, month, day, 0, 0, 0}) + " " + weekday_name(date));
    rows += row("农历", format_lunar(date, "%Y年%M%D") + "（生肖属" + animal + "）");
    rows += row("节气", term_of_day(date));
    if (const auto m = calendar_month(year, month)) {
        std::string festivals;
        // Indexing with day - 1 is within bounds because the date was validated above.
        for (const std::string& f : m->days[day - 1].festivals) festivals += f + " ";
        if (!festivals.empty()) rows += row("节日", festivals);
    }
    rows +=
        row("四柱", "年柱 " + p.year + "，月柱 " + p.month + "，日柱 " + p.day + "（以正午计）");
    rows += row("纳音", "年 " + nayin_of(p.year).name + "，月 " + nayin_of(p.month).name + "，日 " +
                            nayin_of(p.day).name);
    rows += row("星座", sign_link(sign) + "（" + sign_range(sign_number_of(sign)) + "）");
    rows += row("生肖", zodiac_link(animal));
    if (const PatronRow* pr = patron_row_of_animal(animal)) rows += row("本命佛", patron_link(*pr));
    rows +=
        row("万年历", calendar_link(year, month, day,
                                    "查看" + count_text(year) + "年" + count_text(month) + "月"));
    b += table(rows);
    std::string weekdays;
    // Covers the years from year-3 to year+3, clipped to the calendar range and to the years that
    // have this date. For example, 2 29 in 2008 lists only 2008, since no other year from 2005 to
    // 2011 is a leap year.
    for (int y = year - 3; y <= year + 3; ++y)
        if (y >= kFirstCalendarYear && y <= kLastCalendarYear && is_valid_date(y, month, day))
            weekdays +=
                count_text(y) + "年 " + weekday_name(DateTime{y, month, day, 0, 0, 0}) + "<br>";
    b += "<h3>前后几年的这一天是星期几</h3><p>" + weekdays + "</p>";
    b +=
        grey_note("以上都由本软件的历法推算：生肖与年柱以立春为界，时辰未知时只列年、月、日三柱。");
    return local_page(title, b);
}

std::string star_sign_page(std::string_view sign) {
    // An unknown sign falls back to the index of all twelve. Only the traits text is escaped; the
    // name and the element are taken from the shipped table as they stand.
    const int n = sign_number_of(sign);
    if (n == 0) return star_sign_index();
    const auto& r = sign_rows()[n - 1];
    const std::string title = r[0] + "的星座密码";
    std::string rows =
        row("日期", sign_range(n)) + row("元素", r[1] + "象星座") + row("性格", html_escaped(r[2]));
    std::string b = "<h2>" + title + "</h2>" + table(rows);
    b += grey_note("星座性格是西方占星传统里的说法，只作谈资，不能据此判断一个孩子。");
    b += "<p>" + link("/P20111229/xzmm/index.htm", "全部十二星座") + "</p>";
    return local_page(title, b);
}

std::string zodiac_page(std::string_view animal) {
    const auto& rows = zodiac_rows();
    // k becomes the animal's position in the table. If the animal is not found, k equals the size
    // and the index page is returned.
    std::size_t k = 0;
    while (k < rows.size() && rows[k][0] != animal) ++k;
    if (k == rows.size()) return zodiac_index();
    const auto& r = rows[k];
    const std::string title = "属" + r[0] + "的属相密码";
    std::string years;
    // The years begin at kFirstCalendarYear + k and step by 12, so the table's first row has to be
    // the animal of kFirstCalendarYear. For example, row 2 lists kFirstCalendarYear+2, +14, +26
    // and so on.
    for (int y = kFirstCalendarYear + static_cast<int>(k); y <= kLastCalendarYear; y += 12) {
        // June 1 falls after 立春, so the year pillar belongs to year y.
        const FourPillars p = four_pillars(DateTime{y, 6, 1, 12, 0, 0});
        years += count_text(y) + "（" + p.year + "）";
        // No separator is added after the last year that fits in the range.
        years += y + 12 <= kLastCalendarYear ? "、" : "";
    }
    std::string t = row("地支", r[1]) + row("五行", r[2]) + row("年份", years) +
                    row("性格", html_escaped(r[3]));
    if (const PatronRow* pr = patron_row_of_animal(r[0])) t += row("本命佛", patron_link(*pr));
    std::string b = "<h2>" + title + "</h2>" + table(t);
    b += grey_note(
        "生肖年从立春（民间也常从春节）算起，年初一两个月出生的孩子要看具体日期。"
        "生肖性格是民间说法，只作谈资。");
    b += "<p>" + link("/P20111229/sxmm/index.htm", "全部十二生肖") + "</p>";
    return local_page(title, b);
}

std::string patron_page(int id) {
    const PatronRow* pr = patron_row_of_id(id);
    // An id that patron_row_of_id does not know gets the table of every animal with its patron.
    if (!pr) {
        std::string b =
            "<h2>生肖本命佛</h2><table border=\"1\" cellpadding=\"4\" cellspacing=\"0\">";
        for (const PatronRow& r : patron_rows())
            b += row("属" + std::string(r.animal), patron_link(r));
        return local_page("生肖本命佛", b + "</table>");
    }
    std::string text;
    // The text is matched by the patron's name; if several lines match, the last one wins, and the
    // text stays empty if none does.
    for (const auto& t : patron_texts())
        if (t[0] == pr->patron) text = t[1];
    std::string animals;
    // One patron serves several animals, so every row with the same patron is collected. For
    // example, rows with two different animals give "X、Y".
    for (const PatronRow& r : patron_rows())
        if (r.patron == pr->patron)
            animals += (animals.empty() ? "" : "、") + std::string(r.animal);
    const std::string title(pr->patron);
    std::string b = "<h2>" + title + "</h2><p>民间习俗中，生肖属" + animals + "的人以" + title +
                    "为本命佛（守护佛）。</p><p>" + html_escaped(text) + "</p>";
    b += grey_note("本命佛是民间按生肖配守护佛的习俗，并非佛教经典的规定。");
    b += "<p>" + link("/bmf/index.asp", "十二生肖的本命佛") + "</p>";
    return local_page(title, b);
}

std::string history_today_page(std::string_view key) {
    // The key is "9月10日"; its numbers are read, the text itself is only shown escaped.
    const std::vector<std::string> parts = gbk_split(gbk_replace_all(key, "日", ""), "月");
    int month = 0, day = 0;
    if (parts.size() == 2) {
        month = static_cast<int>(read_leading_number(parts[0]));
        day = static_cast<int>(read_leading_number(parts[1]));
    }
    const std::string title = "历史上的今天 " + html_escaped(key);
    std::string b = "<h2>" + title +
                    "</h2><p>离线版不附带“历史上的今天”的资料，也不联网查询，"
                    "所以这里不列出这一天发生过的事。</p>";
    if (is_valid_date(2000, month, day)) {
        // The links point to this date in the current local year.
        const DateTime today = local_today();
        b += "<p>本软件关于这一天能告诉你的：</p><p>" + birthday_link(month, day, today.year) +
             "<br>" + sign_link(star_sign_of(month, day)) + "<br>" +
             calendar_link(today.year, month, day,
                           "万年历" + count_text(today.year) + "年" + count_text(month) + "月") +
             "</p>";
    } else {
        b += "<p>" + link("/P20111229/xzmm/index.htm", "十二星座") + "<br>" +
             link("/wnl2/index.html", "万年历") + "</p>";
    }
    return local_page("历史上的今天", b);
}

std::string fortune_page(int sign_number, int kind) {
    static constexpr std::string_view kKinds[] = {"今日运势", "明日运势", "本周运势", "本月运势"};
    // A sign number outside the table leaves the sign name empty and links to the index. A kind
    // outside 1..4 gives the generic "运势". For example, (1, 2) gives the first sign's name
    // followed by "明日运势".
    const bool known = sign_number >= 1 && sign_number <= star_sign_page_count();
    const std::string what = kind >= 1 && kind <= 4 ? std::string(kKinds[kind - 1]) : "运势";
    const std::string sign = known ? sign_rows()[sign_number - 1][0] : std::string();
    std::string b = "<h2>" + sign + what +
                    "</h2><p>离线版不做运势预测。运势文章属于占卜读物，"
                    "不是能从生日推算出来的事实，本软件不编写这类内容。</p>";
    b += "<p>关于这个星座，本软件有：" +
         (known ? sign_link(sign) + "（日期、元素与性格说法）"
                : link("/P20111229/xzmm/index.htm", "十二星座")) +
         "<br>" + link("/wnl2/index.html", "万年历") + "</p>";
    return local_page(sign + what, b);
}

}  // namespace lancheng
