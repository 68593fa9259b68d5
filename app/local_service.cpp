/*
 * Answers requests from data built into the program, without a network. local_service_answer
 * splits a request at the first "?" into a path and a query, then walks kRoutes in order and calls
 * the first route whose path matches, either exactly or as a prefix ending in "/". The parameter
 * record and the online config are shipped text files, and the classic name page comes from the
 * generation code. Dictionary and surname pages are HTML built by finding the page name in an
 * index and filling a table of character facts. An unknown path, or a page missing from its index,
 * answers with an empty string.
 */
#include "app/local_service.h"

#include "app/vendor_service.h"
#include "chars/char_lookup.h"
#include "chars/char_tables.h"
#include "generation/classic_list.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

using Answer = std::string (*)(std::string_view path, std::string_view query);

// Removes every trailing CR and LF, so a file ending in "\r\n\r\n" loses all four bytes, not just
// one line end.
std::string shipped(std::string_view name) {
    std::string text(embedded_data(name));
    // Data files end with a line end for the editor's sake; the record itself does not.
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
    return text;
}

std::string parameter_record(std::string_view, std::string_view) {
    return shipped("generation/parameters.txt");
}

std::string online_config(std::string_view, std::string_view) {
    return std::string(embedded_data("app/online_config.txt"));
}

std::string classic_name_page(std::string_view, std::string_view) {
    return shipped_classic_name_page();
}

// ------------------------------------------------------------ dictionary and surname pages

std::string page_shell(std::string_view title, std::string_view body) {
    std::string html = "<html lang=\"zh-cn\"><head><meta http-equiv=\"Content-Type\" "
                       "content=\"text/html; charset=gb2312\"><title>";
    html += title;
    html += "</title></head><body>";
    html += body;
    html += "</body></html>";
    return html;
}

// The key of the index line that ends in "|" + page; empty when no line does.
std::string index_key_of_page(std::string_view index, std::string_view page, bool leading_bar) {
    // An empty page is refused first, because the tail would then be a lone "|" and could match
    // any line whose key ends in a bar.
    if (page.empty()) return {};
    const std::string tail = "|" + std::string(page);
    for (std::size_t pos = index.find(tail); pos != std::string_view::npos;
         pos = index.find(tail, pos + 1)) {
        const std::size_t end = pos + tail.size();
        // The match must end its line. For example, "|12.htm" found inside "a|12.html" is followed
        // by 'l' and is skipped, and the search goes on from pos + 1.
        if (end < index.size() && index[end] != '\r' && index[end] != '\n') continue;
        // The key runs from just after the previous newline, or from the start of the index, up to
        // the bar before the page.
        std::size_t start = index.rfind('\n', pos);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string_view key = index.substr(start, pos - start);
        // Surname index lines begin with a bar, so a line "|X|p.htm" gives the key "X". A line
        // without the leading bar is passed over and the search continues.
        if (leading_bar) {
            if (key.empty() || key.front() != '|') continue;
            key.remove_prefix(1);
        }
        return std::string(key);
    }
    return {};
}

std::string char_facts_rows(std::string_view ch) {
    // A negative simplified stroke count is shown as "-" rather than as a number.
    const int simplified = lookup_simplified_strokes(ch);
    std::string rows;
    rows += "<tr><td>繁体</td><td>" + lookup_traditional(ch) + "</td></tr>";
    rows += "<tr><td>拼音</td><td>" + lookup_pinyin(ch) + "</td></tr>";
    rows += "<tr><td>康熙笔画</td><td>" + std::to_string(lookup_kangxi_strokes(ch)) + "</td></tr>";
    rows += "<tr><td>简体笔画</td><td>" +
            (simplified < 0 ? std::string("-") : std::to_string(simplified)) + "</td></tr>";
    rows += "<tr><td>五行</td><td>" + lookup_element(ch) + "</td></tr>";
    return rows;
}

std::string dictionary_character_page(std::string_view path, std::string_view) {
    // The page name is the last path segment. If there were no "/", npos + 1 wraps to 0 and the
    // whole path is used.
    const std::string_view page = path.substr(path.rfind('/') + 1);
    const std::string ch = index_key_of_page(dictionary_page_index(), page, false);
    // A page name missing from the index answers empty, the same as an unknown path.
    if (ch.empty()) return {};
    return page_shell(ch, "<h2>" + ch + "</h2><table border=\"1\" cellpadding=\"4\">" +
                              char_facts_rows(ch) + "</table>");
}

std::string dictionary_missing_page(std::string_view, std::string_view) {
    return page_shell("字典", "<p>字典里暂时没有收录这个字。</p>");
}

std::string surname_origin_page(std::string_view path, std::string_view) {
    const std::string_view page = path.substr(path.rfind('/') + 1);
    const std::string surname = index_key_of_page(surname_page_index(), page, true);
    if (surname.empty()) return {};
    std::string body = "<h2>" + surname + "姓</h2>";
    for (std::string_view ch : gbk_chars(surname)) {
        // Only two-byte GBK characters get a fact table, so single-byte characters in the surname
        // are skipped.
        if (ch.size() != 2) continue;
        body += "<h3>" + std::string(ch) + "</h3><table border=\"1\" cellpadding=\"4\">" +
                char_facts_rows(ch) + "</table>";
    }
    return page_shell(surname + "姓", body);
}

std::string surname_index_page(std::string_view, std::string_view) {
    return page_shell("姓氏起源", "<p>这个姓氏的起源资料暂时没有收录。</p>");
}

// Routes are tried in table order and the first match wins. That is why the exact
// "/P20111229/page3/index.htm" must stay ahead of the "/P20111229/page3/" prefix.
struct Route {
    std::string_view path;  // exact path, or a prefix when it ends in "/"
    Answer answer;
};

// Every request the local service knows. Subsystems add their paths here.
const Route kRoutes[] = {
    {kParameterRecordPath, parameter_record},
    {kOnlineConfigPath, online_config},
    {kClassicNamePagePath, classic_name_page},
    {"/P20111229/html3/", dictionary_character_page},
    {"/P20111229/html2/", dictionary_missing_page},
    {"/P20111229/page3/index.htm", surname_index_page},
    {"/P20111229/page3/", surname_origin_page},
};

// Gives the value of one hex digit in either case, or -1 for any other character.
int hex_value(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

std::string percent_decode(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size(); ++i) {
        // A "%" is decoded only when two hex digits follow it. A malformed sequence such as a
        // trailing "%4" is copied through literally.
        if (s[i] == '%' && i + 2 < s.size() && hex_value(s[i + 1]) >= 0 && hex_value(s[i + 2]) >= 0) {
            // For example, "%2F" gives 2 * 16 + 15 = 47, which is '/'. The i += 2 then skips both
            // digits.
            out.push_back(static_cast<char>(hex_value(s[i + 1]) * 16 + hex_value(s[i + 2])));
            i += 2;
        } else if (s[i] == '+') {
            out.push_back(' ');
        } else {
            out.push_back(s[i]);
        }
    }
    return out;
}

}  // namespace

// Items are split on "&" and each key is decoded before the comparison, so the first matching item
// wins. An item with no "=" yields an empty value, the same as an absent key. For example,
// "a=1&b=x%20y" with key "b" gives "x y".
std::string query_value(std::string_view query, std::string_view key) {
    while (!query.empty()) {
        const std::size_t amp = query.find('&');
        const std::string_view item = query.substr(0, amp);
        query = amp == std::string_view::npos ? std::string_view{} : query.substr(amp + 1);
        const std::size_t eq = item.find('=');
        if (percent_decode(item.substr(0, eq)) == key)
            return eq == std::string_view::npos ? std::string{} : percent_decode(item.substr(eq + 1));
    }
    return {};
}

std::string local_service_answer(std::string_view request) {
    // The path is everything before the first "?" and the query everything after it. With no "?",
    // the query is empty.
    const std::size_t q = request.find('?');
    const std::string_view path = request.substr(0, q);
    const std::string_view query =
        q == std::string_view::npos ? std::string_view{} : request.substr(q + 1);
    for (const Route& route : kRoutes) {
        // A route whose path ends in "/" matches any path starting with it. Any other route must
        // match the path exactly.
        const bool prefix = !route.path.empty() && route.path.back() == '/';
        if (prefix ? path.starts_with(route.path) : path == route.path)
            return route.answer(path, query);
    }
    return {};
}

}  // namespace lancheng
