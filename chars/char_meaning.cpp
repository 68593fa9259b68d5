/*
 * Answers meaning questions about characters from one embedded table. The table is parsed once
 * under std::call_once into a map by character, plus a list that keeps the file's order. Every
 * query goes through lookup_meaning; only chars_with_meaning walks the order list, so its result
 * follows the file.
 */
#include "chars/char_meaning.h"

#include <mutex>
#include <unordered_map>

#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

struct MeaningTable {
    std::vector<std::string> order;
    std::unordered_map<std::string, CharMeaning> by_char;
};

// Lines "字|字义|寓意" with an optional fourth field "忌"; "#" starts a comment line.
const MeaningTable& table() {
    static MeaningTable t;
    static std::once_flag once;
    std::call_once(once, [] {
        for (std::string line : gbk_split(embedded_data("chars/char_meanings.txt"), "\n")) {
            // A trailing carriage return is dropped before the blank and comment tests, so files
            // with CRLF endings parse the same way.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            if (line.empty() || line.front() == '#') continue;
            const std::vector<std::string> fields = gbk_split(line, "|");
            // A line needs a character and a gloss, and its first field must be exactly one GBK
            // character; any other line is skipped without notice.
            if (fields.size() < 2 || gbk_char_count(fields[0]) != 1) continue;
            CharMeaning m;
            m.gloss = fields[1];
            if (fields.size() > 2) m.naming_sense = fields[2];
            m.unfortunate = fields.size() > 3 && fields[3] == "忌";
            // For a duplicate character the first line wins: emplace fails and the order list is
            // not extended, so order never holds a character twice.
            if (t.by_char.emplace(fields[0], std::move(m)).second) t.order.push_back(fields[0]);
        }
    });
    return t;
}

}  // namespace

const CharMeaning* lookup_meaning(std::string_view ch) {
    const MeaningTable& t = table();
    // The map is keyed by std::string, so each call builds a key from ch.
    const auto it = t.by_char.find(std::string(ch));
    return it == t.by_char.end() ? nullptr : &it->second;
}

std::string meaning_gloss(std::string_view ch) {
    const CharMeaning* m = lookup_meaning(ch);
    return m ? m->gloss : std::string();
}

std::string naming_sense(std::string_view ch) {
    const CharMeaning* m = lookup_meaning(ch);
    return m ? m->naming_sense : std::string();
}

bool meaning_holds(std::string_view ch, std::string_view word) {
    if (word.empty()) return false;
    const CharMeaning* m = lookup_meaning(ch);
    return m && (gbk_find(m->gloss, word) != std::string_view::npos ||
                 gbk_find(m->naming_sense, word) != std::string_view::npos);
}

bool text_has_meaning(std::string_view text, std::string_view word) {
    for (std::string_view ch : gbk_chars(text))
        if (meaning_holds(ch, word)) return true;
    return false;
}

std::vector<std::string> chars_with_meaning(std::string_view word) {
    std::vector<std::string> found;
    for (const std::string& ch : table().order)
        if (meaning_holds(ch, word)) found.push_back(ch);
    return found;
}

std::string given_name_senses(std::string_view given) {
    std::string text;
    for (std::string_view ch : gbk_chars(given)) {
        const CharMeaning* m = lookup_meaning(ch);
        if (!m) continue;
        // The naming sense is preferred, and the gloss stands in when it is empty.
        const std::string& sense = m->naming_sense.empty() ? m->gloss : m->naming_sense;
        if (!text.empty()) text += '\n';
        text += std::string(ch) + "：" + sense;
    }
    return text;
}

std::string_view first_unfortunate_char(std::string_view text) {
    for (std::string_view ch : gbk_chars(text)) {
        const CharMeaning* m = lookup_meaning(ch);
        if (m && m->unfortunate) return ch;
    }
    return {};
}

MeaningTableSizes meaning_table_sizes() {
    MeaningTableSizes sizes;
    // Every entry counts once as a gloss; those with a naming sense and those marked unfortunate
    // are counted separately.
    for (const auto& [ch, m] : table().by_char) {
        ++sizes.glosses;
        sizes.naming_senses += m.naming_sense.empty() ? 0 : 1;
        sizes.unfortunate += m.unfortunate ? 1 : 0;
    }
    return sizes;
}

}  // namespace lancheng
