/*
 * Builds the query for English names that sound like a Chinese given name, answers it locally from
 * a shipped name table, and turns the answer into rows and an HTML page. initial_keys takes the
 * first pinyin letter and keys_of_initial maps it to two sound keys, which english_query_path
 * percent-encodes together with the gender key. english_service_answer filters english_names by
 * sex and by either key, then writes slash-separated lines that parse_english_answer splits back
 * into rows for english_name_page.
 */
#include "tools/english_names.h"

#include <cctype>

#include "chars/char_lookup.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

std::string percent_encode(std::string_view s) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (char c : s) {
        const auto b = static_cast<unsigned char>(c);
        // Unreserved characters are kept; every other byte becomes %XX in upper-case hex. A blank,
        // byte 0x20, gives the digits 2 and 0, so "%20". GBK bytes are encoded one at a time.
        if (std::isalnum(b) || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            out += kHex[b >> 4];
            out += kHex[b & 15];
        }
    }
    return out;
}

std::string lower_ascii(std::string_view s) {
    std::string out(s);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

}  // namespace

InitialKeys keys_of_initial(std::string_view l) {
    static const std::pair<std::string_view, InitialKeys> kTable[] = {
        {"a", {"a", "i"}},  {"c", {"c", "s"}}, {"j", {"j", "g"}},
        {"k", {"k", "ch"}}, {"o", {"o", "a"}}, {"q", {"ch", "q"}},
        {"x", {"sh", "x"}}, {"y", {"y", "e"}}, {"z", {"z", "th"}},
    };
    for (const auto& [letter, keys] : kTable)
        if (l == letter) return keys;
    // A letter missing from the table fills both keys with itself, and an empty letter gives two
    // empty keys.
    return {std::string(l), std::string(l)};
}

InitialKeys initial_keys(std::string_view given) {
    const std::string g = without_blanks(given);
    const auto chars = gbk_chars(g);
    std::string letter;
    // For other lengths, or when the first character has no reading, the letter stays empty, so
    // both keys are empty and no name can match them.
    if (chars.size() == 1 || chars.size() == 2) {
        const std::string reading = pinyin_reading(chars.front(), 1);
        if (!reading.empty()) letter = reading.substr(0, 1);
    }
    return keys_of_initial(letter);
}

std::string gender_key(bool male, bool female, bool neutral) {
    // Each later flag overwrites the one before, so the last true flag wins.
    std::string key = "男";
    if (male) key = "男";
    if (female) key = "女";
    if (neutral) key = "中性";
    return key;
}

std::string english_query_path(const InitialKeys& keys, std::string_view gender) {
    // Appended piece by piece: GCC 12 takes a literal + string chain here for an overflow.
    std::string path(kEnglishNamePath);
    path += "?key1=";
    path += percent_encode(keys.key1);
    path += "&key2=";
    path += percent_encode(keys.key2);
    path += "&xb=";
    path += percent_encode(gender);
    return path;
}

std::vector<EnglishNameRow> parse_english_answer(std::string_view answer, int min_length,
                                                 int max_length) {
    std::vector<EnglishNameRow> rows;
    // Reading "<br>" as "/" makes it one more field separator. Lines with fewer than six fields
    // are skipped, so the local no-match line gives no rows. Field 2, the sex, is not shown.
    const std::string text = gbk_replace_all(answer, "<br>", "/");
    for (std::string line : gbk_split(text, "\n")) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty()) continue;
        const std::vector<std::string> f = gbk_split(line, "/");
        if (f.size() < 6) continue;
        EnglishNameRow row;
        row.name = without_blanks(f[0]);
        // Length counts bytes after blanks are removed: "Zoe" is 3 and passes with bounds 3 and
        // 20.
        const int length = static_cast<int>(row.name.size());
        if (length < min_length || length > max_length) continue;
        row.chinese = f[1];
        // Each present info field is followed by a blank, so a non-empty info ends with one.
        if (!f[3].empty()) row.info += "来源：" + f[3] + " ";
        if (!f[4].empty()) row.info += "名人：" + f[4] + " ";
        if (!f[5].empty()) row.info += f[5] + " ";
        rows.push_back(std::move(row));
    }
    return rows;
}

std::string english_name_page(const std::vector<EnglishNameRow>& rows) {
    std::string blocks;
    // Each row gives two table rows, the second a 1-pixel grey divider; all three texts are
    // HTML-escaped.
    for (const auto& r : rows) {
        blocks += "<tr><td><b><font face=\"Arial\" color=\"#FF3300\">" + html_escaped(r.name) +
                  "</font></b></td><td><font color=\"#3C3C3C\">" + html_escaped(r.chinese) +
                  "</font></td><td><font color=\"#C0C0C0\">" + html_escaped(r.info) +
                  "</font></td></tr>\r\n"
                  "<tr><td colspan=\"3\" height=\"1\" bgcolor=\"#CCCCCC\" "
                  "style=\"font-size:1px\"></td></tr>\r\n";
    }
    // The row blocks take the place of the marker text in the embedded page template.
    return gbk_replace_all(embedded_data("tools/ename_page.htm"), "替换", blocks);
}

std::string_view english_page_background() {
    return embedded_data("tools/backpic2_gif.bin");
}

std::string english_result_caption(std::string_view given) {
    return "与『" + std::string(given) + "』相关的英文名，请选用一个您最满意的。";
}

const std::vector<EnglishName>& english_names() {
    // Parsed once, on first use, through the static local. Lines with fewer than six '|' fields
    // are skipped, and fields are taken in struct order.
    static const std::vector<EnglishName> names = [] {
        std::vector<EnglishName> out;
        for (std::string line : gbk_split(embedded_data("tools/english_names.txt"), "\n")) {
            if (!line.empty() && line.back() == '\r') line.pop_back();
            const auto f = gbk_split(line, "|");
            if (f.size() < 6) continue;
            out.push_back({f[0], f[1], f[2], f[3], f[4], f[5]});
        }
        return out;
    }();
    return names;
}

namespace {

// A bare "z", "c" or "s" is its own sound: it does not take in "zh", "ch" or "sh".
bool begins_with_sound(std::string_view text, std::string_view key) {
    // Example: the key "s" fails against "shane", while "sh" matches it.
    if (!text.starts_with(key)) return false;
    const bool bare = key == "z" || key == "c" || key == "s";
    return !(bare && text.size() > 1 && text[1] == 'h');
}

bool sounds_like(const EnglishName& n, std::string_view key) {
    if (key.empty()) return false;
    // The spelling is compared in lower case; failing that, the first reading of the
    // transliteration's first character is used.
    if (begins_with_sound(lower_ascii(n.name), key)) return true;
    const auto chars = gbk_chars(n.chinese);
    return !chars.empty() && begins_with_sound(pinyin_reading(chars.front(), 1), key);
}

}  // namespace

std::string english_service_answer(std::string_view key1, std::string_view key2,
                                   std::string_view xb) {
    const std::string k1 = lower_ascii(key1), k2 = lower_ascii(key2);
    // Any xb other than the three known keys turns the sex filter off.
    const bool any_sex = xb != "男" && xb != "女" && xb != "中性";
    std::string out;
    for (const EnglishName& n : english_names()) {
        if (!any_sex && n.sex != xb) continue;
        if (!sounds_like(n, k1) && !sounds_like(n, k2)) continue;
        out += n.name + "/" + n.chinese + "/" + n.sex + "/" + n.origin + "/" + n.famous + "/" +
               "寓意：" + n.meaning + "\r\n";
    }
    if (out.empty()) out = "没有找到读音相近的英文名\r\n";
    return out;
}

std::string english_how_to_page() {
    return std::string(embedded_data("tools/ename_help.htm"));
}

}  // namespace lancheng
