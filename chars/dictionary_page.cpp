/*
 * Builds the dictionary page of one GBK character from the lookup tables. dictionary_entry takes
 * the first character of a text and fills its simplified stroke count and known flag. Only when
 * is_known_character accepts it does it go on to fill the readings, Kangxi count, radical,
 * element, surname flag, gloss and naming sense. dictionary_page_html turns an entry into a GB2312
 * HTML page through page and row, or into a short refusal when the entry is not known. The radical
 * table is parsed on the first lookup_radical call and shared by every later call.
 */
#include "chars/dictionary_page.h"

#include <mutex>
#include <unordered_map>

#include "chars/char_lookup.h"
#include "chars/char_meaning.h"
#include "chars/char_tables.h"
#include "chars/name_chars.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Maps each character to its radical using the lines of radicals.txt whose first GBK character is
// followed by a single blank; the third GBK character of such a line is the value. Lines with
// fewer than three characters are skipped, and for a repeated key emplace keeps the first line.
// call_once builds the map once even when calls race.
const std::unordered_map<std::string, std::string>& radical_index() {
    static std::unordered_map<std::string, std::string> index;
    static std::once_flag once;
    std::call_once(once, [] {
        for (const std::string& line : gbk_split(embedded_data("chars/radicals.txt"), "\n")) {
            const std::vector<std::string_view> chars = gbk_chars(line);
            if (chars.size() >= 3 && chars[1] == " ") index.emplace(chars[0], chars[2]);
        }
    });
    return index;
}

std::string page(std::string_view title, std::string_view body) {
    return "<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; charset=gb2312\">"
           "<title>" +
           std::string(title) + "</title></head><body>" + std::string(body) + "</body></html>\r\n";
}

std::string row(std::string_view label, std::string_view value) {
    return "<tr><td width=90><font color=\"#808080\">" + std::string(label) + "</font></td><td>" +
           std::string(value) + "</td></tr>";
}

}  // namespace

std::string lookup_radical(std::string_view ch) {
    // Only the first two bytes form the key, so a longer text is looked up by its first two bytes.
    const auto it = radical_index().find(std::string(ch.substr(0, 2)));
    return it == radical_index().end() ? std::string() : it->second;
}

DictionaryEntry dictionary_entry(std::string_view text) {
    DictionaryEntry e;
    const std::vector<std::string_view> chars = gbk_chars(text);
    if (chars.empty()) return e;
    e.character = chars.front();
    // Anything not two bytes long keeps only its character, with strokes at -1 and known false.
    if (e.character.size() != 2) return e;
    e.simplified_strokes = lookup_simplified_strokes(e.character);
    e.known = is_known_character(e.character);
    // Every field after this stays at its default for a character the stroke tables do not count.
    if (!e.known) return e;
    e.traditional = lookup_traditional(e.character);
    e.readings = lookup_pinyin(e.character);
    e.kangxi_strokes = lookup_kangxi_strokes(e.character);
    e.radical = lookup_radical(e.character);
    e.element = lookup_element(e.character);
    // A character counts as a common surname when the surname index gives it a page.
    e.common_surname = !surname_page(e.character).empty();
    e.gloss = meaning_gloss(e.character);
    e.naming_sense = naming_sense(e.character);
    return e;
}

int dictionary_character_count() {
    // known_character_count tests every two-byte GBK code, so it runs once, on the first call, and
    // the static keeps the result.
    static const int count = known_character_count();
    return count;
}

std::string dictionary_caption() {
    return "新华字典(收录" + std::to_string(dictionary_character_count()) + "个汉字)";
}

std::string dictionary_page_html(const DictionaryEntry& e) {
    if (!e.known) {
        // A Chinese character gets the one refusal every lookup gives.
        if (is_chinese_character(e.character))
            return page("查找字典中", "<p>" + unnameable_char_message(e.character) + "</p>");
        // Only a two-byte character is quoted back; an empty or single-byte entry gets the generic
        // wording "这个字".
        const std::string shown = e.character.empty() || e.character.size() != 2 ? "" : e.character;
        return page("查找字典中", "<p>字典里暂时没有收录" +
                                      (shown.empty() ? std::string("这个字") : "“" + shown + "”") +
                                      "。</p>");
    }
    std::string body = "<p><font size=7 color=\"#0099CC\">" + e.character + "</font></p>";
    body += "<table border=0 cellspacing=4 style=\"font-size:11pt\">";
    body += row("繁体", e.traditional);
    body += row("拼音", e.readings);
    // A count of 0 or below, such as the -1 default, shows as "-".
    body += row("简体笔画", e.simplified_strokes > 0 ? std::to_string(e.simplified_strokes) : "-");
    body += row("康熙笔画", e.kangxi_strokes > 0 ? std::to_string(e.kangxi_strokes) : "-");
    body += row("部首", e.radical.empty() ? "-" : e.radical);
    body += row("五行", e.element);
    body += row("常见姓氏", e.common_surname ? "是" : "否");
    // Gloss and naming sense are HTML-escaped; the other values are inserted as the lookups return
    // them.
    if (!e.gloss.empty()) body += row("字义", html_escaped(e.gloss));
    if (!e.naming_sense.empty()) body += row("寓意", html_escaped(e.naming_sense));
    body += "</table>";
    return page(e.character, body);
}

}  // namespace lancheng
