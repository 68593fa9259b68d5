/*
 * Finds Kangxi stroke counts, element labels and readings in the embedded GBK tables in two ways.
 * The free functions search the text for one character on each call. The index classes walk a
 * table once into arrays of 65,536 slots keyed by char_code, which their find methods then only
 * read. Most scans go through gbk_find and gbk_char_size, because a trail byte can equal an ASCII
 * separator such as "|" or "{". kangxi_by_search and KangxiIndex consult the same four sources in
 * the same order, and a count from an earlier source is kept.
 */
#include "chars/table_search.h"

#include <algorithm>

#include "chars/char_lookup.h"
#include "platform/gbk_text.h"

namespace lancheng {

namespace {

constexpr std::string_view kElementChars[5] = {"金", "木", "水", "火", "土"};

// Returns 1-5 for 金, 木, 水, 火, 土 in that order and 0 for anything else, so 0 also reads as "no
// element".
int element_number(std::string_view ch) {
    for (int i = 0; i < 5; ++i) {
        if (ch == kElementChars[i]) return i + 1;
    }
    return 0;
}

int number_at(std::string_view text, std::size_t pos) {
    // A position past the end gives 0 instead of letting substr throw.
    return pos <= text.size() ? static_cast<int>(read_leading_number(text.substr(pos))) : 0;
}

// The digits up to the next "|" after pos.
int field_number(std::string_view text, std::size_t pos) {
    if (pos > text.size()) return 0;
    const std::size_t end = text.find('|', pos);
    // For "√健|11|..." with pos at "11", the field is "11" and gives 11. With no later bar, npos as
    // the length takes the rest of the text.
    return static_cast<int>(
        read_leading_number(text.substr(pos, end == std::string_view::npos ? end : end - pos)));
}

// Calls f(position, character) for every two-byte character of text, in order.
template <typename F>
void for_each_double_byte(std::string_view text, F&& f) {
    for (std::size_t i = 0; i < text.size();) {
        // f is called only where gbk_char_size starts a two-byte character, never at a trail byte.
        const std::size_t n = gbk_char_size(text, i);
        if (n == 2) f(i, text.substr(i, 2));
        i += n;
    }
}

}  // namespace

std::optional<int> kangxi_in_corrections(std::string_view list, std::string_view ch) {
    if (list.empty() || !is_double_byte_char(ch)) return std::nullopt;
    const std::size_t at = gbk_find(list, std::string(ch) + "-");
    if (at == std::string_view::npos) return std::nullopt;
    // A correction reads "X-12/": the count starts three bytes after the match, past the character
    // and dash, and runs to the next slash or the end.
    const std::size_t from = at + 3;
    const std::size_t end = list.find('/', from);
    return static_cast<int>(
        read_leading_number(list.substr(from, end == std::string_view::npos ? end : end - from)));
}

std::optional<int> kangxi_in_same_form(std::string_view table, std::string_view ch) {
    if (!is_double_byte_char(ch)) return std::nullopt;
    const std::size_t at = gbk_find(table, ch);
    if (at == std::string_view::npos) return std::nullopt;
    // The first occurrence is taken; at + 3 skips the character and its bar to reach the count.
    return field_number(table, at + 3);
}

std::optional<int> kangxi_in_traditional(std::string_view table, std::string_view ch) {
    if (!is_double_byte_char(ch)) return std::nullopt;
    // An entry's first field follows "√"; the traditional form in the second field follows "|".
    const std::size_t at = gbk_find(table, "√" + std::string(ch) + "|");
    if (at == std::string_view::npos) return std::nullopt;
    // The traditional form may end in byte 0x7C, so the separator is found on a boundary.
    const std::size_t third = gbk_find(table, "|", at + 5);
    // An entry with no third bar gives 0, which still ends the search in kangxi_by_search because
    // the optional holds a value.
    if (third == std::string_view::npos) return 0;
    return field_number(table, third + 1);
}

std::optional<int> kangxi_in_gb(std::string_view table, std::string_view ch) {
    if (!is_double_byte_char(ch)) return std::nullopt;
    const std::size_t at = gbk_find(table, ch);
    if (at == std::string_view::npos) return std::nullopt;
    // Units are five bytes, a character, two digits and a blank, so "啊16 " gives 16.
    return static_cast<int>(read_leading_number(table.substr(at + 2, 2)));
}

std::optional<int> kangxi_in_sections(std::string_view table, std::string_view ch) {
    if (!is_double_byte_char(ch)) return std::nullopt;
    const std::size_t at = gbk_find(table, ch);
    if (at == std::string_view::npos) return std::nullopt;
    // The last "{" before it that is a character of its own (a trail byte may be 0x7B too).
    std::size_t header = std::string_view::npos;
    // Walking on boundaries up to the character keeps the last "{"; the number after it, such as
    // 12 in "{12}", is returned as the count.
    for (std::size_t i = 0; i < at; i += gbk_char_size(table, i)) {
        if (table[i] == '{') header = i;
    }
    // A character before any header gets 0, which still ends the search in kangxi_by_search.
    return header == std::string_view::npos ? 0 : number_at(table, header + 1);
}

int kangxi_by_search(const KangxiSources& s, std::string_view ch) {
    // A character found in an earlier table keeps that count even when a later table lists it too;
    // 0 means no source has it.
    if (auto v = kangxi_in_same_form(s.same_form, ch)) return *v;
    if (auto v = kangxi_in_traditional(s.traditional, ch)) return *v;
    if (auto v = kangxi_in_gb(s.gb, ch)) return *v;
    if (auto v = kangxi_in_sections(s.sections, ch)) return *v;
    return 0;
}

std::string element_by_search(std::string_view table, std::string_view ch) {
    // The five element characters are their own element.
    if (const int e = element_number(ch)) return std::string(kElementChars[e - 1]);
    if (ch.empty()) return "未";
    const std::size_t at = gbk_find(table, ch);
    if (at == std::string_view::npos) return "未";
    const std::string_view before = table.substr(0, at);
    std::size_t best = std::string_view::npos;
    int element = 0;
    // The last occurrence of each element character, on character boundaries.
    for_each_double_byte(before, [&](std::size_t pos, std::string_view c) {
        if (const int e = element_number(c)) {
            best = pos;
            element = e;
        }
    });
    // The element is that of the last element character before the first occurrence of ch. In a
    // group "“金”：锦", 锦 gets 金; with none before it the answer is 未.
    return best == std::string_view::npos ? "未" : std::string(kElementChars[element - 1]);
}

std::optional<std::string> pinyin_syllables_by_search(std::string_view table, std::string_view ch) {
    // nullopt only for an empty ch or one absent from the whole table.
    if (ch.empty() || gbk_find(table, ch) == std::string_view::npos) return std::nullopt;
    std::string out;
    bool first = true;
    // Lines end in CR LF; neither byte can be part of a character, so plain searches split them.
    for (std::size_t start = 0; start < table.size();) {
        std::size_t end = table.find("\r\n", start);
        if (end == std::string_view::npos) end = table.size();
        const std::string_view line = table.substr(start, end - start);
        // start skips the CR LF; for a last line without it, start passes the size and the loop
        // ends.
        start = end + 2;
        if (line.empty() || gbk_find(line, ch) == std::string_view::npos) continue;
        if (!first) out += ',';
        first = false;
        const std::size_t blank = line.find(' ');
        // The unmarked syllable before the first blank, "a1" in "a1 阿啊", is added once per line
        // holding ch, joined by commas.
        if (blank != std::string_view::npos) out.append(line.substr(0, blank));
    }
    return out;
}

// Slots start at -1, meaning no source has filled them. set clamps to 0..32767 and writes only a
// -1 slot, so the first source to give a count wins, as in kangxi_by_search.
KangxiIndex::KangxiIndex(const KangxiSources& s) : counts_(new std::int16_t[65536]) {
    std::fill_n(counts_.get(), 65536, std::int16_t{-1});
    // Later sources only fill codes that the earlier ones left open.
    auto set = [&](std::string_view ch, int value) {
        std::int16_t& slot = counts_[char_code(ch)];
        if (slot < 0) slot = static_cast<std::int16_t>(std::clamp(value, 0, 32767));
    };
    // seen is cleared before each table so that only the first occurrence in that table counts,
    // matching gbk_find's first match.
    std::unique_ptr<bool[]> seen(new bool[65536]);
    auto first_time = [&](std::string_view ch) {
        bool& s = seen[char_code(ch)];
        if (s) return false;
        return s = true;
    };
    auto next_table = [&] { std::fill_n(seen.get(), 65536, false); };

    next_table();
    for_each_double_byte(s.same_form, [&](std::size_t pos, std::string_view ch) {
        // The count of a same-form character is read three bytes on, past the character and its
        // bar.
        if (first_time(ch)) set(ch, field_number(s.same_form, pos + 3));
    });
    // Keys of the traditional table are the characters right after "√".
    next_table();
    for_each_double_byte(s.traditional, [&](std::size_t pos, std::string_view ch) {
        // A key sits right after "√" at pos + 2, with its bar at pos + 4; pos + 5 > size guards
        // that read.
        if (ch != "√" || pos + 5 > s.traditional.size() || s.traditional[pos + 4] != '|') return;
        const std::string_view key = s.traditional.substr(pos + 2, 2);
        if (!is_double_byte_char(key) || !first_time(key)) return;
        const std::size_t third = gbk_find(s.traditional, "|", pos + 5);
        set(key, third == std::string_view::npos ? 0 : field_number(s.traditional, third + 1));
    });
    next_table();
    for_each_double_byte(s.gb, [&](std::size_t pos, std::string_view ch) {
        if (first_time(ch)) set(ch, static_cast<int>(read_leading_number(s.gb.substr(pos + 2, 2))));
    });
    next_table();
    // section holds the number after the last "{" seen, so characters before any header get 0, as
    // in kangxi_in_sections.
    int section = 0;
    for (std::size_t i = 0; i < s.sections.size();) {
        const std::size_t n = gbk_char_size(s.sections, i);
        if (s.sections[i] == '{') section = number_at(s.sections, i + 1);
        if (n == 2) {
            const std::string_view ch = s.sections.substr(i, 2);
            if (first_time(ch)) set(ch, section);
        }
        i += n;
    }
}

// Keys are characters followed directly by "-". Each key's first occurrence takes the count
// kangxi_in_corrections reads, and sorting by code lets find use lower_bound.
CorrectionIndex::CorrectionIndex(std::string_view list) {
    for_each_double_byte(list, [&](std::size_t pos, std::string_view ch) {
        if (pos + 2 >= list.size() || list[pos + 2] != '-') return;
        const std::uint16_t code = char_code(ch);
        for (const auto& e : entries_) {
            if (e.first == code) return;
        }
        entries_.emplace_back(code, *kangxi_in_corrections(list, ch));
    });
    std::sort(entries_.begin(), entries_.end());
}

std::optional<int> CorrectionIndex::find(std::string_view ch) const {
    if (entries_.empty() || !is_double_byte_char(ch)) return std::nullopt;
    const std::uint16_t code = char_code(ch);
    // The probe (code, -1) sorts at or before any entry for code whose count is -1 or more.
    const auto it = std::lower_bound(entries_.begin(), entries_.end(), std::make_pair(code, -1));
    if (it == entries_.end() || it->first != code) return std::nullopt;
    return it->second;
}

// Slots start at 0. On the walk, each character's first occurrence takes the last element seen
// before it, or 6 before any; 6 is outside 1-5, so find gives 未 for it. The walk fills a slot
// before updating last, so the five element characters are then set to themselves.
ElementIndex::ElementIndex(std::string_view table) : elements_(new std::uint8_t[65536]()) {
    int last = 6;
    for_each_double_byte(table, [&](std::size_t, std::string_view ch) {
        std::uint8_t& slot = elements_[char_code(ch)];
        if (slot == 0) slot = static_cast<std::uint8_t>(last);
        if (const int e = element_number(ch)) last = e;
    });
    for (int i = 0; i < 5; ++i)
        elements_[char_code(kElementChars[i])] = static_cast<std::uint8_t>(i + 1);
}

std::string_view ElementIndex::find(std::string_view ch) const {
    if (!is_double_byte_char(ch)) return "未";
    const std::uint8_t e = elements_[char_code(ch)];
    return (e >= 1 && e <= 5) ? kElementChars[e - 1] : std::string_view("未");
}

// slot_ starts at -1 for every code; a character's slot is the index of its readings string, given
// out in order of first appearance.
PinyinIndex::PinyinIndex(std::string_view table) : slot_(new std::int32_t[65536]) {
    std::fill_n(slot_.get(), 65536, -1);
    // The readings of a character are the marked syllables of its lines in table order; each
    // line's syllable is marked once, and a character met twice on one line counts once.
    std::vector<std::int32_t> last_line;  // by slot
    std::int32_t line_no = 0;
    for (std::size_t start = 0; start < table.size();) {
        std::size_t end = table.find("\r\n", start);
        if (end == std::string_view::npos) end = table.size();
        const std::string_view line = table.substr(start, end - start);
        start = end + 2;
        ++line_no;
        const std::size_t blank = line.find(' ');
        const std::string marked =
            mark_tones(line.substr(0, blank == std::string_view::npos ? 0 : blank));
        for_each_double_byte(line, [&](std::size_t, std::string_view ch) {
            std::int32_t& slot = slot_[char_code(ch)];
            if (slot < 0) {
                slot = static_cast<std::int32_t>(readings_.size());
                readings_.emplace_back();
                last_line.push_back(0);
            } else if (last_line[static_cast<std::size_t>(slot)] == line_no) {
                return;
            } else {
                readings_[static_cast<std::size_t>(slot)] += ',';
            }
            last_line[static_cast<std::size_t>(slot)] = line_no;
            readings_[static_cast<std::size_t>(slot)] += marked;
        });
    }
}

const std::string* PinyinIndex::find(std::string_view ch) const {
    if (!is_double_byte_char(ch)) return nullptr;
    const std::int32_t s = slot_[char_code(ch)];
    // A null pointer means a character never met in the table, so it is told apart from an empty
    // readings string.
    return s < 0 ? nullptr : &readings_[s];
}

}  // namespace lancheng
