/*
 * Answers per-character questions from the embedded tables: Kangxi and modern stroke counts,
 * element, traditional form, and numbered or tone-marked pinyin. Each index lives in a
 * function-local static, so it is built by the first call that needs it, and the language runs
 * that build once even across threads. The Kangxi correction list is the one mutable state. A
 * writer publishes it under a mutex through an atomic pointer, and lookup_kangxi_strokes reads
 * that pointer before the tables.
 */
#include "chars/char_lookup.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "base/vendor_service.h"
#include "chars/char_tables.h"
#include "chars/table_search.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {

namespace {

// Every index is built on its first use, on its own: a process that looks up one character's
// strokes never reads the readings table, and so on.

// The platform's readings of each character with their tone digits, from the generated readings
// table.
struct PlatformReadings {
    // Holds one reading list for each possible two-byte code, so a lookup indexes directly by
    // char_code with no search.
    std::unique_ptr<std::vector<std::string>[]> by_code { new std::vector<std::string>[ 65536 ] };
};

PlatformReadings build_platform_readings() {
    PlatformReadings m;
    // "阿 a1,a5,e1" per line: the readings in order, tone digits kept in the file.
    for (const std::string& line : gbk_split(embedded_data("chars/platform_readings.txt"), "\n")) {
        // A line must be at least one character, a separator and a letter long, and must start
        // with a double-byte character; substr(3) then skips the character and its separator.
        if (line.size() < 4 || !is_double_byte_char(std::string_view(line).substr(0, 2))) continue;
        auto& list = m.by_code[char_code(line)];
        for (std::string& r : gbk_split(std::string_view(line).substr(3), ",")) {
            while (!r.empty() && r.back() == '\r') r.pop_back();
            // Readings keep the file's order, so reading n is list[n-1]; entries that do not start
            // with a lowercase letter are dropped.
            if (!r.empty() && r.front() >= 'a' && r.front() <= 'z') list.push_back(std::move(r));
        }
    }
    return m;
}

// The traditional form of each character, 0 where none is listed.
std::unique_ptr<std::uint16_t[]> build_traditional_map() {
    // The () sets all 65536 entries to 0, the mark for no traditional form.
    std::unique_ptr<std::uint16_t[]> map(new std::uint16_t[65536]());
    // "松鬆" per line.
    for (const std::string& line : gbk_split(embedded_data("chars/traditional_map.txt"), "\n")) {
        // Each line holds the simplified character and then the traditional one, two bytes each; a
        // pair that is not two double-byte characters is skipped.
        if (line.size() < 4) continue;
        const std::string_view from = std::string_view(line).substr(0, 2),
                               to = std::string_view(line).substr(2, 2);
        if (is_double_byte_char(from) && is_double_byte_char(to))
            map[char_code(from)] = char_code(to);
    }
    return map;
}

const KangxiIndex& kangxi_index() {
    static const KangxiIndex built{KangxiSources{kangxi_same_form_table(),
                                                 kangxi_traditional_table(), kangxi_gb_table(),
                                                 stroke_section_table()}};
    return built;
}

const ElementIndex& element_index() {
    static const ElementIndex built{stroke_element_table()};
    return built;
}

const PinyinIndex& pinyin_index() {
    static const PinyinIndex built{pinyin_table()};
    return built;
}

const PlatformReadings& platform_readings() {
    static const PlatformReadings built = build_platform_readings();
    return built;
}

const std::uint16_t* traditional_map() {
    static const std::unique_ptr<std::uint16_t[]> built = build_traditional_map();
    return built.get();
}

// The correction list is swapped as a whole; replaced lists stay alive so a reader that loaded
// the old pointer never sees it freed.
std::atomic<const CorrectionIndex*> g_corrections{nullptr};
std::mutex g_corrections_mutex;
std::vector<std::unique_ptr<CorrectionIndex>> g_correction_lists;
std::string g_correction_text;  // the list in force, as given

std::string code_text(std::uint16_t code) {
    return std::string{static_cast<char>(code >> 8), static_cast<char>(code & 0xFF)};
}

// Marks for tones 1..4 of a, o, e, i, u, ü and ü-e.
constexpr std::string_view kMarks[7][4] = {
    {"ā", "á", "ǎ", "à"}, {"ō", "ó", "ǒ", "ò"}, {"ē", "é", "ě", "è"},     {"ī", "í", "ǐ", "ì"},
    {"ū", "ú", "ǔ", "ù"}, {"ǖ", "ǘ", "ǚ", "ǜ"}, {"üē", "üé", "üě", "üè"},
};

int vowel_row(char c) {
    switch (c) {
        case 'a':
            return 0;
        case 'o':
            return 1;
        case 'e':
            return 2;
        case 'i':
            return 3;
        case 'u':
            return 4;
        default:
            return -1;
    }
}

// The letter at row with tone t; tone 5 (only reached with a "v") leaves the letter unmarked.
std::string marked(int row, int tone) {
    if (tone >= 1 && tone <= 4) return std::string(kMarks[row][tone - 1]);
    if (row == 5) return "ü";
    if (row == 6) return "üe";
    return std::string(1, "aoeiu"[row]);
}

// Traced: "gui4" marks the i because u is followed by i, giving "guì"; "lve4" gives "lüè"; "a5"
// has no v and gives "a"; "lv5" gives "lü"; "m2" has no vowel, so the loop ends and the input
// comes back with its digit.
std::string mark_syllable(std::string_view s) {
    if (s.empty()) return {};
    const char last = s.back();
    // Without a tone digit there is nothing to mark and no digit to drop.
    if (last < '1' || last > '5') return std::string(s);
    const int tone = last - '0';
    const std::string_view body = s.substr(0, s.size() - 1);
    // A neutral tone needs no mark, so only the digit is dropped, unless a v must still become ü.
    if (tone == 5 && body.find('v') == std::string_view::npos) return std::string(body);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const char c = body[i];
        const char next = i + 1 < body.size() ? body[i + 1] : '\0';
        std::string out(body.substr(0, i));
        if (c == 'a' || c == 'o' || c == 'e') {
            out += marked(vowel_row(c), tone);
            out += body.substr(i + 1);
            return out;
        }
        // For i and u the mark goes on a following vowel: "liu2" gives "liú" and "xia1" gives
        // "xiā".
        if (c == 'u' || c == 'i') {
            const bool next_takes =
                c == 'u' ? (next == 'a' || next == 'i' || next == 'e' || next == 'o')
                         : (next == 'a' || next == 'u' || next == 'e' || next == 'o');
            if (next_takes) {
                out += c;
                out += marked(vowel_row(next), tone);
                out += body.substr(i + 2);
            } else {
                out += marked(vowel_row(c), tone);
                out += body.substr(i + 1);
            }
            return out;
        }
        // A v stands for ü; when an e follows, both are replaced by the üe row.
        if (c == 'v') {
            if (next == 'e') {
                out += marked(6, tone);
                out += body.substr(i + 2);
            } else {
                out += marked(5, tone);
                out += body.substr(i + 1);
            }
            return out;
        }
    }
    return std::string(s);
}

}  // namespace

int lookup_kangxi_strokes(std::string_view ch) {
    // The acquire load pairs with the release store in set_kangxi_corrections.
    if (const CorrectionIndex* c = g_corrections.load(std::memory_order_acquire)) {
        if (auto v = c->find(ch)) return *v;
    }
    return kangxi_index().find(ch);
}

int lookup_simplified_strokes(std::string_view ch) {
    if (ch.size() < 2) return -1;
    const unsigned b1 = static_cast<unsigned char>(ch[0]);
    const unsigned b2 = static_cast<unsigned char>(ch[1]);
    // Only lead bytes 0xB0 to 0xF7 and trail bytes 0xA1 to 0xFE pass, which is 72 rows of 94, or
    // 6768 entries. For example, 0xB0A1 maps to index 0, and 0xF7FE maps to 71*94+93 = 6767.
    if (b1 < 0xB0 || b1 > 0xF7 || b2 <= 0xA0 || b2 == 0xFF) return -1;
    return simplified_stroke_array()[(b1 - 0xB0) * 94 + (b2 - 0xA1)];
}

std::string lookup_element(std::string_view ch) {
    return std::string(element_index().find(ch));
}

std::string lookup_element(std::string_view ch, std::string_view table) {
    // A table that is the container's element section itself, with the same address and size, uses
    // the prebuilt index; any other text is searched directly.
    if (table.data() == stroke_element_table().data() &&
        table.size() == stroke_element_table().size()) {
        return lookup_element(ch);
    }
    return element_by_search(table, ch);
}

std::string lookup_traditional(std::string_view ch) {
    if (ch == "钟") return "鍾";
    return traditional_form(ch);
}

std::string traditional_form(std::string_view ch) {
    if (!is_double_byte_char(ch)) return std::string(ch);
    const std::uint16_t to = traditional_map()[char_code(ch)];
    return to ? code_text(to) : std::string(ch);
}

std::string lookup_pinyin(std::string_view ch) {
    if (ch.empty()) return {};
    // The readings table answers first; after it comes the first platform reading, without its
    // tone.
    if (const std::string* r = pinyin_index().find(ch)) return *r;
    return pinyin_reading(ch, 1);
}

std::string mark_tones(std::string_view syllables) {
    std::string out;
    bool first = true;
    for (const std::string& s : gbk_split(syllables, ",")) {
        if (!first) out += ',';
        first = false;
        out += mark_syllable(s);
    }
    return out;
}

std::string numbered_pinyin_reading(std::string_view ch, int n) {
    // A reading is given only for characters inside the simplified stroke area; n is 1-based, and
    // an n past the end of the list gives empty.
    if (!is_double_byte_char(ch) || n < 1 || lookup_simplified_strokes(ch) < 0) return {};
    const auto& list = platform_readings().by_code[char_code(ch)];
    return static_cast<std::size_t>(n) <= list.size() ? list[n - 1] : std::string();
}

std::string pinyin_reading(std::string_view ch, int n) {
    std::string r = numbered_pinyin_reading(ch, n);
    while (!r.empty() && r.back() >= '0' && r.back() <= '9') r.pop_back();
    return r;
}

std::string marked_pinyin_reading(std::string_view ch, int n) {
    return mark_tones(numbered_pinyin_reading(ch, n));
}

void set_kangxi_corrections(std::string_view list) {
    std::lock_guard lock(g_corrections_mutex);
    g_correction_text = std::string(list);
    // The text is recorded even when it is empty, and an empty list unpublishes the index, so
    // lookups go straight to the tables.
    if (list.empty()) {
        g_corrections.store(nullptr, std::memory_order_release);
        return;
    }
    // Earlier indexes stay in the vector, so a reader still holding an old pointer keeps valid
    // memory.
    g_correction_lists.push_back(std::make_unique<CorrectionIndex>(list));
    g_corrections.store(g_correction_lists.back().get(), std::memory_order_release);
}

std::string kangxi_corrections() {
    std::lock_guard lock(g_corrections_mutex);
    return g_correction_text;
}

std::string fetch_kangxi_corrections() {
    return online_config_value(fetch_url_bytes(kOnlineConfigPath), "kang");
}

std::string_view element_table() {
    return stroke_element_table();
}

}  // namespace lancheng
