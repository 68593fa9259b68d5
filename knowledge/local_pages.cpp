/*
 * Registers the knowledge pages as local routes and adapts each request to its page builder. Each
 * handler gets the path and the query. It picks its inputs out of the path's last part or a query
 * value, reading unreadable or overlong numbers as 0, and calls the page function with them. The
 * calendar and birthday handlers use the local date for any missing year or date.
 */
#include "knowledge/local_pages.h"

#include <string>
#include <string_view>

#include "base/local_service.h"
#include "knowledge/calendar_month.h"
#include "knowledge/guide_pages.h"
#include "knowledge/reading_pages.h"
#include "platform/codepage.h"

namespace lancheng {
namespace {

// The last path part without ".htm": "处女座" of "/P20111229/xzmm/处女座.htm".
std::string page_stem(std::string_view path) {
    // When the path has no slash, rfind gives npos and npos + 1 wraps to 0, so the whole path is
    // used.
    std::string_view name = path.substr(path.rfind('/') + 1);
    if (name.ends_with(".htm")) name.remove_suffix(4);
    return std::string(name);
}

int small_number(std::string_view digits) {
    // Accepts only 1–4 plain digits; otherwise it returns 0, which also stands for a missing
    // value.
    if (digits.empty() || digits.size() > 4 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 0;
    return std::stoi(std::string(digits));
}

std::string birthday(std::string_view path, std::string_view query) {
    // "9-10"; anything else reads as month 0, which the page explains.
    const std::string stem = page_stem(path);
    const std::size_t dash = stem.find('-');
    // "9-10" gives month 9 and day 10; a stem without a dash gives 0 for both.
    const int month = dash == std::string::npos ? 0 : small_number(stem.substr(0, dash));
    const int day = dash == std::string::npos ? 0 : small_number(stem.substr(dash + 1));
    int year = small_number(query_value(query, "y"));
    // A missing or unreadable y means the current year.
    if (year == 0) year = local_today().year;
    return birthday_page(month, day, year);
}

std::string star_sign(std::string_view path, std::string_view) {
    return star_sign_page(page_stem(path));
}

std::string zodiac(std::string_view path, std::string_view) {
    return zodiac_page(page_stem(path));
}

std::string fortune(std::string_view path, std::string_view) {
    // "astro124": sign 12, kind 4.
    const std::string stem = page_stem(path);
    const std::string digits = stem.starts_with("astro") ? stem.substr(5) : std::string();
    const int n = small_number(digits);
    // n < 10 covers a missing number (0) and a single digit, so "astro1" becomes fortune_page(0,
    // 0). "astro124" gives n = 124, split as 12 and 4.
    return n < 10 ? fortune_page(0, 0) : fortune_page(n / 10, n % 10);
}

std::string patron(std::string_view, std::string_view query) {
    return patron_page(small_number(query_value(query, "id")));
}

std::string calendar(std::string_view, std::string_view query) {
    return calendar_page_for_query(query, local_today());
}

// A query text as GBK: the program sends GBK, a browser UTF-8; a text that is neither is dropped.
std::string gbk_query_text(const std::string& text) {
    // Text that already converts losslessly from GBK is kept as it is. Otherwise it is taken as
    // UTF-8 and converted to GBK, and it becomes empty if that conversion loses characters.
    if (gbk_to_utf8(text).lossless) return text;
    const Converted gbk = utf8_to_gbk(text);
    return gbk.lossless ? gbk.text : std::string();
}

std::string history(std::string_view, std::string_view query) {
    return history_today_page(gbk_query_text(query_value(query, "key")));
}

std::string naming_guide(std::string_view, std::string_view) {
    return naming_guide_page();
}
std::string newborn_guide(std::string_view, std::string_view) {
    return newborn_guide_page();
}
std::string about(std::string_view, std::string_view) {
    return about_page();
}

}  // namespace

void register_knowledge_pages() {
    // The path strings are passed as given to register_local_route, which pairs each with the
    // handler that builds its page.
    register_local_route("/P20111229/srmm/", birthday);
    register_local_route("/P20111229/xzmm/", star_sign);
    register_local_route("/P20111229/sxmm/", zodiac);
    register_local_route("/P20111229/astro/", fortune);
    register_local_route("/bmf/index.asp", patron);
    register_local_route("/wnl2/index.html", calendar);
    register_local_route("/today/index.asp", history);
    register_local_route(kNamingGuidePath, naming_guide);
    register_local_route(kNewbornGuidePath, newborn_guide);
    register_local_route(kAboutPath, about);
}

}  // namespace lancheng
