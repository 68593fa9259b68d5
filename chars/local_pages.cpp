/*
 * Serves the character and surname pages of the local service from the embedded tables.
 * register_char_pages binds four paths to handlers. The dictionary and surname handlers take the
 * last path segment as a page name and use index_key_of_page to find the character or surname
 * whose index line ends in it. They then build the page from char_facts_rows and, for a surname,
 * its origin text. A page name that no index line ends in makes the handler return an empty
 * string. The surname list links every index entry to a page under the prefix the origin handler
 * serves.
 */
#include "chars/local_pages.h"

#include <string>
#include <string_view>

#include "base/local_service.h"
#include "chars/char_lookup.h"
#include "chars/char_tables.h"
#include "chars/dictionary_page.h"
#include "chars/surname_origin.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// The key of the index line that ends in "|" + page; empty when no line does.
std::string index_key_of_page(std::string_view index, std::string_view page, bool leading_bar) {
    // An empty page name gives no key rather than matching a bare "|".
    if (page.empty()) return {};
    const std::string tail = "|" + std::string(page);
    for (std::size_t pos = index.find(tail); pos != std::string_view::npos;
         pos = index.find(tail, pos + 1)) {
        const std::size_t end = pos + tail.size();
        // A match counts only when the page name runs to the end of its line or of the index. For
        // example, page "12.htm" is passed over in "key|12.html" because "l" follows.
        if (end < index.size() && index[end] != '\r' && index[end] != '\n') continue;
        // The key runs from the start of the line up to the bar, so "好|1234.html" gives "好".
        std::size_t start = index.rfind('\n', pos);
        start = start == std::string_view::npos ? 0 : start + 1;
        std::string_view key = index.substr(start, pos - start);
        // Surname lines begin with a bar ("|林|page"), which is dropped. A line without it is
        // passed over, and the search goes on to the next match.
        if (leading_bar) {
            if (key.empty() || key.front() != '|') continue;
            key.remove_prefix(1);
        }
        return std::string(key);
    }
    return {};
}

// Builds the fact rows for one character. Traditional form, readings, strokes and element come
// straight from the lookups. Radical, surname flag, gloss and naming sense come from
// dictionary_entry, and each is added only when it has something to show.
std::string char_facts_rows(std::string_view ch) {
    const int simplified = lookup_simplified_strokes(ch);
    std::string rows;
    rows += "<tr><td>繁体</td><td>" + lookup_traditional(ch) + "</td></tr>";
    rows += "<tr><td>拼音</td><td>" + lookup_pinyin(ch) + "</td></tr>";
    rows += "<tr><td>康熙笔画</td><td>" + std::to_string(lookup_kangxi_strokes(ch)) + "</td></tr>";
    rows += "<tr><td>简体笔画</td><td>" +
            (simplified < 0 ? std::string("-") : std::to_string(simplified)) + "</td></tr>";
    rows += "<tr><td>五行</td><td>" + lookup_element(ch) + "</td></tr>";
    const DictionaryEntry entry = dictionary_entry(ch);
    if (!entry.radical.empty()) rows += "<tr><td>部首</td><td>" + entry.radical + "</td></tr>";
    // The surname row appears only for a known character, since common_surname stays false for the
    // rest.
    if (entry.known) {
        rows += "<tr><td>常见姓氏</td><td>" + std::string(entry.common_surname ? "是" : "否") +
                "</td></tr>";
    }
    if (!entry.gloss.empty())
        rows += "<tr><td>字义</td><td>" + html_escaped(entry.gloss) + "</td></tr>";
    if (!entry.naming_sense.empty())
        rows += "<tr><td>寓意</td><td>" + html_escaped(entry.naming_sense) + "</td></tr>";
    return rows;
}

std::string dictionary_character_page(std::string_view path, std::string_view) {
    // The page name follows the last slash. Without a slash, rfind gives npos, npos + 1 wraps to
    // 0, and the whole path is used.
    const std::string_view page = path.substr(path.rfind('/') + 1);
    const std::string ch = index_key_of_page(dictionary_page_index(), page, false);
    if (ch.empty()) return {};
    return local_page(ch, "<h2>" + ch + "</h2><table border=\"1\" cellpadding=\"4\">" +
                              char_facts_rows(ch) + "</table>");
}

// One fixed note for every path under its prefix; both arguments are ignored.
std::string dictionary_missing_page(std::string_view, std::string_view) {
    return local_page("字典", "<p>字典里暂时没有收录这个字。</p>");
}

// An origin with no text gets a single note. Seats and bearers are each added only when present,
// and every text is escaped.
std::string origin_html(const SurnameOrigin& o) {
    if (o.empty()) return "<p>这个姓氏的起源资料暂时没有收录。</p>";
    std::string html = "<h3>姓氏起源</h3><p>" + html_escaped(o.origin) + "</p>";
    if (!o.seats.empty()) html += "<p><b>郡望堂号：</b>" + html_escaped(o.seats) + "</p>";
    if (!o.bearers.empty()) html += "<p><b>历史名人：</b>" + html_escaped(o.bearers) + "</p>";
    return html;
}

std::string surname_origin_page(std::string_view path, std::string_view) {
    const std::string_view page = path.substr(path.rfind('/') + 1);
    const std::string surname = index_key_of_page(surname_page_index(), page, true);
    if (surname.empty()) return {};
    std::string body = "<h2>" + surname + "姓</h2>" + origin_html(surname_origin(surname));
    // A compound surname gets one fact table for each of its two-byte characters, so "欧阳" gives
    // two tables.
    for (std::string_view ch : gbk_chars(surname)) {
        if (ch.size() != 2) continue;
        body += "<h3>" + std::string(ch) + "</h3><table border=\"1\" cellpadding=\"4\">" +
                char_facts_rows(ch) + "</table>";
    }
    body += "<p><a href=\"" + std::string(kSurnameIndexPath) + "\">全部姓氏</a></p>";
    return local_page(surname + "姓", body);
}

// Every surname of the index, each linked to its page.
std::string surname_index_page(std::string_view, std::string_view) {
    std::string body =
        "<h2>姓氏起源</h2><p>下面是本软件收录起源资料的姓氏（含复姓），点姓氏查看。</p><p>";
    // Index lines are "|surname|page", so splitting on the bar gives an empty first field, then
    // the surname, then the page. Other shapes are skipped. Only the last field carries the CR of
    // the CR LF ending, so it alone is trimmed.
    for (const std::string& line : gbk_split(surname_page_index(), "\n")) {
        const std::vector<std::string> f = gbk_split(line, "|");
        if (f.size() != 3 || f[1].empty()) continue;
        std::string page = f[2];
        if (!page.empty() && page.back() == '\r') page.pop_back();
        body += "<a href=\"/P20111229/page3/" + page + "\">" + f[1] + "</a> ";
    }
    body += "</p>";
    return local_page("姓氏起源", body);
}

}  // namespace

// html3 serves character pages, html2 the fixed missing note, and page3 both the surname list at
// its exact path and each surname page.
void register_char_pages() {
    register_local_route("/P20111229/html3/", dictionary_character_page);
    register_local_route("/P20111229/html2/", dictionary_missing_page);
    register_local_route(kSurnameIndexPath, surname_index_page);
    register_local_route("/P20111229/page3/", surname_origin_page);
}

}  // namespace lancheng
