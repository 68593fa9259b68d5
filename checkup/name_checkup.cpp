/*
 * Runs the name check-up. On first use it builds shared tables from embedded data: one entry per
 * two-byte GBK code (level, strokes, readings, avoided reason, pool flags), syllables split into
 * initial and rhyme, homophone words keyed by syllable run, surname readings and compound
 * surnames. check_name hands the surname and given name to a Checker. Its collect pass fills one
 * Slot per character with its reading, then sound, homophones, characters, numbers and elements
 * read those slots and append findings in that order. collect must run first, because every later
 * pass reads slots_.
 */
#include "checkup/name_checkup.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <unordered_set>

#include "birth/bazi_reading.h"
#include "chars/char_lookup.h"
#include "chars/char_meaning.h"
#include "chars/char_tables.h"
#include "generation/generation_parameters.h"
#include "numerology/five_grids.h"
#include "numerology/number_table.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Marks a Reading whose syllable is unknown; every pass that compares or prints syllables skips or
// blanks it.
constexpr std::uint16_t kNoSyllable = 0xFFFF;
// One slot per lead byte 0x81..0xFE (126 values) times trail byte 0x40..0xFE (191 values), the
// range code_index maps onto 0..kCodeCount-1.
constexpr int kCodeCount = 126 * 191;
// Longest syllable run compared with homophone words; longer words are dropped when the table
// loads.
constexpr int kMaxRun = 5;
// Stroke counts strictly above this earn a many-strokes tip.
constexpr int kManyStrokes = 20;

// Index of a two-byte GBK character; -1 for anything else.
int code_index(std::string_view ch) {
    if (ch.size() != 2) return -1;
    const auto lead = static_cast<unsigned char>(ch[0]);
    const auto trail = static_cast<unsigned char>(ch[1]);
    if (lead < 0x81 || lead > 0xFE || trail < 0x40 || trail > 0xFE) return -1;
    // Row-major over the lead byte: lead 0x82 with trail 0x41 gives 1 * 191 + 1 = 192.
    return (lead - 0x81) * 191 + (trail - 0x40);
}

struct Reading {
    std::uint16_t syllable = kNoSyllable;
    // Tone 0 means the text had no digit; only 1 to 4 count as known tones, and 5 in a homophone
    // word matches any tone.
    std::uint8_t tone = 0;
};

struct SyllableInfo {
    std::string text;     // "zhang"
    std::string initial;  // "zh"; empty for a zero initial
    std::string rhyme;    // the final without its medial: "ang"
};

struct CharEntry {
    std::int8_t level = -1;  // common-character level 1-3, 0 outside the standard, -1 unknown
    std::uint8_t strokes = 0;
    bool boy_pool = false;
    bool girl_pool = false;
    bool polyphone = false;
    std::int16_t avoided = -1;  // index of the reason
    Reading first;
    std::int32_t readings = -1;  // index into Tables::readings
};

struct Word {
    std::string text;
    std::vector<Reading> syllables;
    // Set when the word line's fifth field is "2"; strong words raise the homophone severity.
    bool strong = false;
};

struct Tables {
    std::vector<CharEntry> chars = std::vector<CharEntry>(kCodeCount);
    std::vector<std::vector<std::string>> readings;  // "dan1", "shan4" ...
    std::vector<SyllableInfo> syllables;
    std::unordered_map<std::string, std::uint16_t> syllable_ids;
    std::vector<std::string> avoided_reasons;
    std::vector<Word> words;
    // run_key of a word's syllables mapped to its indexes in words; tones are not in the key, so
    // words differing only in tone share an entry.
    std::unordered_map<std::uint64_t, std::vector<int>> words_by_key;
    std::unordered_map<std::string, std::vector<Reading>> surname_readings;
    std::unordered_set<std::string> compound_surnames;
    CheckupListSizes sizes;
};

// Initial and rhyme of a toneless syllable ("v" for ü).
SyllableInfo split_syllable(const std::string& s) {
    SyllableInfo info{s, {}, {}};
    static constexpr std::array<std::string_view, 21> kInitials = {
        "zh", "ch", "sh", "b", "p", "m", "f", "d", "t", "n", "l",
        "g",  "k",  "h",  "j", "q", "x", "r", "z", "c", "s"};
    std::string final = s;
    // y and w spell the medials i, u and ü rather than initials, so they are stripped and the
    // medial restored with no initial: "yan" becomes "ian", "yu" becomes "v", "wo" becomes "uo".
    if (s.starts_with("y")) {
        final = s.substr(1);
        if (final.starts_with("u"))
            final = "v" + final.substr(1);
        else if (!final.starts_with("i"))
            final = "i" + final;
    } else if (s.starts_with("w")) {
        final = s.substr(1);
        if (!final.starts_with("u")) final = "u" + final;
    } else {
        // Two-letter initials are listed first so "zhang" takes "zh" and not "z"; an initial must
        // leave a final behind, so a syllable equal to an initial keeps no initial.
        for (std::string_view i : kInitials) {
            if (s.starts_with(i) && s.size() > i.size()) {
                info.initial = std::string(i);
                final = s.substr(i.size());
                break;
            }
        }
        const std::string& in = info.initial;
        // After j, q and x a written u is ü: "jue" gives the final "ve".
        if ((in == "j" || in == "q" || in == "x") && final.starts_with("u"))
            final = "v" + final.substr(1);
        // Restores the finals that spelling shortens: "liu" gives "iou", "gui" gives "uei", "lun"
        // gives "uen".
        if (final == "iu")
            final = "iou";
        else if (final == "ui")
            final = "uei";
        else if (final == "un")
            final = "uen";
        // The vowel after z, c, s, zh, ch, sh and r becomes "-i", so "shi" does not rhyme with
        // "li".
        if (final == "i" && (in == "z" || in == "c" || in == "s" || in == "zh" || in == "ch" ||
                             in == "sh" || in == "r"))
            final = "-i";
    }
    auto vowel = [](char c) { return c == 'a' || c == 'o' || c == 'e'; };
    std::string rhyme = final;
    // The rhyme drops a medial before a, o or e, so "ian" gives "an" and "uang" gives "ang". "ie"
    // and "ve" both become "^e", so "jie" rhymes with "xue" but not with "ge".
    if (rhyme == "ie" || rhyme == "ve")
        rhyme = "^e";
    else if (rhyme.size() >= 2 && (rhyme[0] == 'i' || rhyme[0] == 'u' || rhyme[0] == 'v') &&
             vowel(rhyme[1]))
        rhyme = rhyme.substr(1);
    info.rhyme = rhyme;
    return info;
}

// Ids follow first-seen order, and the same text always gets the same id, so equal ids mean the
// same toneless syllable.
std::uint16_t intern(Tables& t, const std::string& syllable) {
    auto it = t.syllable_ids.find(syllable);
    if (it != t.syllable_ids.end()) return it->second;
    const auto id = static_cast<std::uint16_t>(t.syllables.size());
    t.syllables.push_back(split_syllable(syllable));
    t.syllable_ids.emplace(syllable, id);
    return id;
}

// "zhang1" -> syllable and tone; tone 0 when the text carries no digit.
Reading parse_reading(Tables& t, std::string_view text) {
    Reading r;
    if (text.empty()) return r;
    std::string s(text);
    if (s.back() >= '0' && s.back() <= '9') {
        r.tone = static_cast<std::uint8_t>(s.back() - '0');
        s.pop_back();
    }
    if (s.empty()) return r;
    r.syllable = intern(t, s);
    return r;
}

// The length sits in the top bits and each syllable id fills the next 12 bits, so runs of
// different lengths never share a key. For ids 3 and 7 the key is ((2 << 12) | 3) << 12 | 7. With
// kMaxRun 5, sixty bits of ids plus the length fit in 64.
std::uint64_t run_key(const Reading* syllables, int n) {
    std::uint64_t key = static_cast<std::uint64_t>(n);
    for (int i = 0; i < n; ++i) key = (key << 12) | syllables[i].syllable;
    return key;
}

// The text lines of an embedded table, without comment lines.
std::vector<std::string_view> table_lines(std::string_view name) {
    std::vector<std::string_view> lines;
    std::string_view text = embedded_data(name);
    while (!text.empty()) {
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.remove_suffix(1);
        if (!line.empty() && line.front() != '#') lines.push_back(line);
    }
    return lines;
}

// Always yields at least one part, and empty parts are kept: "a,,b" gives "a", "", "b", and ""
// gives one empty part.
std::vector<std::string_view> split_view(std::string_view s, char sep) {
    std::vector<std::string_view> parts;
    while (true) {
        const std::size_t at = s.find(sep);
        parts.push_back(s.substr(0, at));
        if (at == std::string_view::npos) break;
        s.remove_prefix(at + 1);
    }
    return parts;
}

// Readings are stored as written for display. A character is a polyphone only with more than one
// distinct syllable regardless of tone, so "hao3,hao4" is not one. A later call for the same
// character replaces first, polyphone and readings.
void set_readings(Tables& t, CharEntry& e, std::string_view list) {
    std::vector<std::string> readings;
    std::unordered_set<std::uint16_t> distinct;
    for (std::string_view r : split_view(list, ',')) {
        if (r.empty()) continue;
        readings.emplace_back(r);
        const Reading parsed = parse_reading(t, r);
        if (parsed.syllable != kNoSyllable) distinct.insert(parsed.syllable);
    }
    // An empty list leaves the entry as it was.
    if (readings.empty()) return;
    e.first = parse_reading(t, readings.front());
    e.polyphone = distinct.size() > 1;
    e.readings = static_cast<std::int32_t>(t.readings.size());
    t.readings.push_back(std::move(readings));
}

std::unique_ptr<Tables> build_tables() {
    auto t = std::make_unique<Tables>();

    // Level and strokes of every GBK hanzi; readings of the characters outside GB2312.
    for (std::string_view line : table_lines("checkup/char_facts.txt")) {
        const auto f = split_view(line, ' ');
        const int at = code_index(f[0]);
        if (at < 0 || f.size() < 3) continue;
        CharEntry& e = t->chars[at];
        e.level = static_cast<std::int8_t>(read_leading_number(f[1]));
        e.strokes = static_cast<std::uint8_t>(read_leading_number(f[2]));
        if (e.level == 1) ++t->sizes.common_level1;
        if (e.level == 2) ++t->sizes.common_level2;
        if (e.level == 3) ++t->sizes.common_level3;
        if (f.size() >= 4) set_readings(*t, e, f[3]);
    }
    // GB2312 readings: the character tables' reading list.
    for (std::string_view line : table_lines("chars/platform_readings.txt")) {
        const std::size_t space = line.find(' ');
        if (space == std::string_view::npos) continue;
        const int at = code_index(line.substr(0, space));
        if (at >= 0) set_readings(*t, t->chars[at], line.substr(space + 1));
    }
    for (std::string_view line : table_lines("checkup/avoided_chars.txt")) {
        const auto f = split_view(line, '|');
        const int at = code_index(f[0]);
        if (at < 0 || f.size() < 2) continue;
        // The reason's position in avoided_reasons is the character's index; a character listed
        // twice keeps its last reason.
        t->chars[at].avoided = static_cast<std::int16_t>(t->avoided_reasons.size());
        t->avoided_reasons.emplace_back(f[1]);
    }
    t->sizes.avoided = static_cast<int>(t->avoided_reasons.size());

    const GenerationParameters shipped = shipped_generation_parameters();
    for (const bool male : {true, false}) {
        for (const std::string& ch : pool_for_sex(shipped, male)) {
            const int at = code_index(ch);
            if (at < 0) continue;
            (male ? t->chars[at].boy_pool : t->chars[at].girl_pool) = true;
        }
    }

    for (std::string_view line : table_lines("checkup/homophone_words.txt")) {
        const auto f = split_view(line, '|');
        // Fields used are 0 (the word), 2 (its space-separated toned syllables) and 4 (the
        // strength flag). Words of fewer than two or more than kMaxRun syllables are skipped
        // before getting an index.
        if (f.size() < 5) continue;
        Word w{std::string(f[0]), {}, f[4] == "2"};
        for (std::string_view s : split_view(f[2], ' '))
            w.syllables.push_back(parse_reading(*t, s));
        const int n = static_cast<int>(w.syllables.size());
        if (n < 2 || n > kMaxRun) continue;
        t->words_by_key[run_key(w.syllables.data(), n)].push_back(
            static_cast<int>(t->words.size()));
        t->words.push_back(std::move(w));
    }
    t->sizes.words = static_cast<int>(t->words.size());

    for (std::string_view line : table_lines("checkup/surname_readings.txt")) {
        const auto f = split_view(line, ' ');
        std::vector<Reading> readings;
        // The first field is the surname, and each later field is one character's reading.
        for (std::size_t i = 1; i < f.size(); ++i) readings.push_back(parse_reading(*t, f[i]));
        t->surname_readings.emplace(std::string(f[0]), std::move(readings));
    }
    t->sizes.surname_readings = static_cast<int>(t->surname_readings.size());

    for (std::string_view line : split_view(surname_page_index(), '\n')) {
        // "|欧阳|page"
        const auto f = split_view(line, '|');
        // Only second fields of exactly four bytes, two two-byte characters, are taken as compound
        // surnames.
        if (f.size() >= 3 && f[1].size() == 4) t->compound_surnames.emplace(f[1]);
    }
    return t;
}

const Tables& tables() {
    // Built on the first call and then shared read-only by every later lookup.
    static const std::unique_ptr<Tables> t = build_tables();
    return *t;
}

const CharEntry* entry_of(std::string_view ch) {
    const int at = code_index(ch);
    return at < 0 ? nullptr : &tables().chars[at];
}

std::string quoted(std::string_view text) {
    return "「" + std::string(text) + "」";
}

std::string tone_name(int tone) {
    switch (tone) {
        case 1:
            return "第一声（阴平）";
        case 2:
            return "第二声（阳平）";
        case 3:
            return "第三声（上声）";
        case 4:
            return "第四声（去声）";
        default:
            return "轻声";
    }
}

// Counts 0 to 5 come out as Chinese words, larger ones as digits.
std::string count_word(std::size_t n) {
    static constexpr std::array<std::string_view, 6> kWords = {"零", "一", "两", "三", "四", "五"};
    return n < kWords.size() ? std::string(kWords[n]) : std::to_string(n);
}

// One character of the name being checked.
struct Slot {
    std::string_view ch;
    const CharEntry* entry = nullptr;
    Reading reading;
    bool in_given = false;
};

// Holds references to the tables, the output being filled and the options; run fixes the order of
// the passes, and each appends to out_.findings.
class Checker {
  public:
    Checker(const Tables& t, NameCheckup& out, const CheckupOptions& options)
        : t_(t), out_(out), options_(options) {}

    void run() {
        collect();
        sound();
        homophones();
        characters();
        numbers();
        elements();
    }

  private:
    void add(std::string code, Severity severity, std::string text) {
        out_.findings.push_back({std::move(code), severity, std::move(text)});
    }

    const SyllableInfo* info(const Slot& s) const {
        return s.reading.syllable == kNoSyllable ? nullptr : &t_.syllables[s.reading.syllable];
    }

    void collect() {
        const auto surname_chars = gbk_chars(out_.surname);
        const auto given_chars = gbk_chars(out_.given);
        const std::vector<Reading>* surname_readings = nullptr;
        // Surname readings are used only when their count matches the surname's characters;
        // otherwise each surname character falls back to its own first reading.
        if (auto it = t_.surname_readings.find(out_.surname);
            it != t_.surname_readings.end() && it->second.size() == surname_chars.size())
            surname_readings = &it->second;
        for (std::size_t i = 0; i < surname_chars.size() + given_chars.size(); ++i) {
            Slot s;
            s.in_given = i >= surname_chars.size();
            s.ch = s.in_given ? given_chars[i - surname_chars.size()] : surname_chars[i];
            s.entry = entry_of(s.ch);
            if (!s.in_given && surname_readings)
                s.reading = (*surname_readings)[i];
            else if (s.entry)
                s.reading = s.entry->first;
            slots_.push_back(s);
            // The reading text is syllable plus tone digit, so an unknown tone still writes "0";
            // an unknown syllable writes an empty string.
            out_.readings.push_back(s.reading.syllable == kNoSyllable
                                        ? std::string()
                                        : t_.syllables[s.reading.syllable].text +
                                              std::to_string(s.reading.tone));
            out_.tones.push_back(static_cast<char>('0' + s.reading.tone));
        }
    }

    void sound() {
        const std::size_t n = slots_.size();
        // Polyphones, with the surname reading where the surname has one of its own.
        for (std::size_t i = 0; i < n; ++i) {
            const Slot& s = slots_[i];
            if (!s.entry || !s.entry->polyphone) continue;
            // A character repeated right after itself in the same part is reported once, so a
            // doubled given name such as 菲菲 yields one polyphone note.
            if (i > 0 && slots_[i - 1].ch == s.ch && slots_[i - 1].in_given == s.in_given) continue;
            std::string list;
            for (const std::string& r : t_.readings[s.entry->readings]) {
                if (!list.empty()) list += "、";
                list += mark_tones(r);
            }
            std::string text = quoted(s.ch) + "是多音字（" + list + "）";
            // The surname reading is added only when it differs from the character's first
            // reading.
            if (!s.in_given && s.reading.syllable != s.entry->first.syllable)
                text += "，作姓读 " + mark_tones(out_.readings[i]);
            text += "，别人可能读错";
            add("polyphone", Severity::Info, std::move(text));
        }

        // Tones.
        bool all_known = n >= 2;
        for (const Slot& s : slots_)
            all_known = all_known && s.reading.tone >= 1 && s.reading.tone <= 4;
        if (all_known) {
            const int first = slots_[0].reading.tone;
            const bool same = std::all_of(slots_.begin(), slots_.end(),
                                          [&](const Slot& s) { return s.reading.tone == first; });
            if (same) {
                // Level tones run smoothly; three or more falling or dipping ones sound harsh.
                add("same-tone", n >= 3 && first >= 3 ? Severity::Warn : Severity::Info,
                    count_word(n) + "个字都是" + tone_name(first) + "，读起来平板，缺少起伏");
            } else if (n >= 3 && slots_[n - 1].reading.tone == 4 &&
                       slots_[n - 2].reading.tone == 4 && slots_[n - 3].reading.tone == 4) {
                // When the tones differ, only three fourth tones at the very end are flagged:
                // tones 2, 4, 4, 4 warn, while 4, 4, 4, 2 say nothing.
                add("same-tone", Severity::Warn, "名字末尾连着三个第四声（去声），读起来生硬");
            }
        }

        // The same syllable more than once; a reduplicated given name (菲菲) is meant so.
        std::vector<bool> grouped(n, false);
        // Each syllable group is reported once from its first slot; grouped marks the later slots
        // so they do not start the same group again.
        for (std::size_t i = 0; i < n; ++i) {
            if (grouped[i] || slots_[i].reading.syllable == kNoSyllable) continue;
            std::vector<std::size_t> at{i};
            for (std::size_t j = i + 1; j < n; ++j)
                if (slots_[j].reading.syllable == slots_[i].reading.syllable) at.push_back(j);
            if (at.size() < 2) continue;
            for (std::size_t j : at) grouped[j] = true;
            // Only exactly two identical characters in the given name are excused: 张菲菲 passes, but
            // the same syllable in surname and given name, or three times, is reported.
            const bool reduplicated =
                at.size() == 2 && slots_[at[0]].in_given && slots_[at[0]].ch == slots_[at[1]].ch;
            if (reduplicated) continue;
            bool adjacent = false;
            std::string chars;
            for (std::size_t k = 0; k < at.size(); ++k) {
                chars += quoted(slots_[at[k]].ch);
                // Any two consecutive positions of the group being neighbours makes the repeat a
                // warning.
                if (k > 0 && at[k] == at[k - 1] + 1) adjacent = true;
            }
            add("repeat-syllable", adjacent ? Severity::Warn : Severity::Info,
                chars + "都读 " + t_.syllables[slots_[i].reading.syllable].text +
                    (adjacent ? "，连着念像绕口令" : "，同一个音出现两次"));
        }

        // Alliteration and rhyme of neighbours whose syllables differ.
        pair_finding("alliteration", "声母相同（", "），是双声",
                     [](const SyllableInfo& a, const SyllableInfo& b) {
                         // An empty initial never matches, so two zero-initial syllables are not
                         // alliteration; an empty result means no match.
                         return !a.initial.empty() && a.initial == b.initial ? a.initial
                                                                             : std::string();
                     });
        pair_finding("rhyme", "韵母相近（", "），是叠韵",
                     [](const SyllableInfo& a, const SyllableInfo& b) {
                         return a.rhyme == b.rhyme ? a.rhyme : std::string();
                     });
    }

    template <class Same>
    void pair_finding(const char* code, const char* middle, const char* tail, Same same) {
        std::vector<std::string> parts;
        for (std::size_t i = 0; i + 1 < slots_.size(); ++i) {
            const SyllableInfo* a = info(slots_[i]);
            const SyllableInfo* b = info(slots_[i + 1]);
            if (!a || !b || slots_[i].reading.syllable == slots_[i + 1].reading.syllable) continue;
            const std::string common = same(*a, *b);
            if (common.empty()) continue;
            std::string shown = common;
            if (shown == "^e") shown = "e";
            if (shown == "-i") shown = "i";
            parts.push_back(quoted(slots_[i].ch) + quoted(slots_[i + 1].ch) + middle + shown +
                            tail);
        }
        if (parts.empty()) return;
        std::string text;
        for (const std::string& p : parts) text += (text.empty() ? "" : "；") + p;
        add(code, parts.size() >= 2 ? Severity::Warn : Severity::Info, text + "，念起来有些拗口");
    }

    void homophones() {
        const int n = static_cast<int>(slots_.size());
        std::vector<Reading> r;
        for (const Slot& s : slots_) r.push_back(s.reading);
        // Counts characters, not bytes, so it is the slot index where the given name starts.
        const int given_start = static_cast<int>(gbk_char_count(out_.surname));
        std::vector<std::pair<int, int>> matched;  // runs already reported
        // Runs are tried longest first, down to two syllables. A run lying wholly inside an
        // already reported run is skipped, so a four-syllable match hides its shorter parts, while
        // runs that stick out of it are still tried.
        for (int len = std::min(n, kMaxRun); len >= 2; --len) {
            for (int start = 0; start + len <= n; ++start) {
                bool known = true;
                for (int k = start; k < start + len; ++k)
                    known = known && r[k].syllable != kNoSyllable;
                if (!known) continue;
                const bool inside = std::any_of(matched.begin(), matched.end(), [&](auto m) {
                    return start >= m.first && start + len <= m.second;
                });
                if (inside) continue;
                auto it = t_.words_by_key.find(run_key(r.data() + start, len));
                if (it == t_.words_by_key.end()) continue;
                // The closest word: a match with tones first.
                const Word* best = nullptr;
                bool best_toned = false;
                // A tone match beats a mismatch, and between equals a strong word beats a plain
                // one; otherwise the first word in table order stays.
                for (int w : it->second) {
                    const Word& word = t_.words[w];
                    bool toned = true;
                    for (int k = 0; k < len; ++k) {
                        const int wt = word.syllables[k].tone;
                        toned = toned && (wt == 5 || wt == r[start + k].tone);
                    }
                    if (!best || (toned && !best_toned) ||
                        (toned == best_toned && word.strong && !best->strong)) {
                        best = &word;
                        best_toned = toned;
                    }
                }
                // whole means the run is the entire name, or exactly the given name.
                const bool whole =
                    (start == 0 && len == n) || (start == given_start && start + len == n);
                // Three or more syllables heard alike are a warning, with the tones a fault;
                // two are only noted unless they make the whole (given) name or a coarse word.
                Severity severity;
                // For example, a toned two-syllable match that is the whole given name is Bad,
                // while the same run with different tones and a plain word is only Info.
                if (len >= 3)
                    severity = best_toned ? Severity::Bad : Severity::Warn;
                else if (best_toned)
                    severity = whole          ? Severity::Bad
                               : best->strong ? Severity::Warn
                                              : Severity::Info;
                else
                    severity = whole && best->strong ? Severity::Warn : Severity::Info;
                std::string run;
                for (int k = start; k < start + len; ++k) run += slots_[k].ch;
                add("homophone", severity,
                    best_toned
                        ? quoted(run) + "读起来和" + quoted(best->text) + "一样，容易被人取笑"
                        : quoted(run) + "读起来像" + quoted(best->text) + "（声调不同）");
                matched.emplace_back(start, start + len);
            }
        }
    }

    void characters() {
        // A sex that is neither Boy nor Girl leaves both flags false, handled by the last branch
        // below.
        const bool boy = options_.sex == ChildSex::Boy, girl = options_.sex == ChildSex::Girl;
        std::vector<std::string_view> boys_only, girls_only;
        for (const Slot& s : slots_) {
            if (!s.in_given) continue;
            const CharEntry* e = s.entry;
            const int level = e ? e->level : -1;
            // Level 0 (outside the standard), -1 (unknown) and a missing entry all take the
            // warning branch.
            if (level <= 0)
                add("rare-char", Severity::Warn,
                    quoted(s.ch) +
                        "不在《通用规范汉字表》里，很多人不认识，有些电脑和证件系统也打不出来");
            else if (level == 3)
                add("rare-char", Severity::Info,
                    quoted(s.ch) + "是《通用规范汉字表》的三级字，不是常用字，不少人不认识");
            if (e && e->strokes > kManyStrokes)
                add("many-strokes", Severity::Info,
                    quoted(s.ch) + "有 " + std::to_string(e->strokes) +
                        " 画，孩子学写名字会比较吃力");
            // An avoided character is Bad, and the meaning check is then skipped for it.
            if (e && e->avoided >= 0)
                add("avoided-char", Severity::Bad,
                    quoted(s.ch) + "有“" + t_.avoided_reasons[e->avoided] +
                        "”的意思，起名一般避开");
            else if (const CharMeaning* m = lookup_meaning(s.ch); m && m->unfortunate)
                add("meaning", Severity::Warn,
                    quoted(s.ch) + "的字义是“" + m->gloss + "”，多含不好的意思，不宜入名");
            if (e && e->boy_pool && !e->girl_pool) boys_only.push_back(s.ch);
            if (e && e->girl_pool && !e->boy_pool) girls_only.push_back(s.ch);
        }
        auto joined = [](const std::vector<std::string_view>& chars) {
            std::string text;
            for (std::string_view c : chars) text += quoted(c);
            return text;
        };
        // At most one other-sex finding is added; without a known sex it warns only when both
        // boy-only and girl-only characters appear.
        if (boy && !girls_only.empty())
            add("other-sex", Severity::Warn, joined(girls_only) + "在本软件的字库里只用于女孩名");
        else if (girl && !boys_only.empty())
            add("other-sex", Severity::Warn, joined(boys_only) + "在本软件的字库里只用于男孩名");
        else if (!boy && !girl && !boys_only.empty() && !girls_only.empty())
            add("other-sex", Severity::Warn,
                joined(boys_only) + "多用于男孩名，" + joined(girls_only) +
                    "多用于女孩名，名字的性别不明");
    }

    // For a girl: the grids whose number reading says it does not suit women. The score leaves
    // the sex out, so the check-up is where this shows.
    void numbers() {
        if (options_.sex != ChildSex::Girl) return;
        // Built once: for each number 1 to 81, whether its short reading holds the female-unsuited
        // note; index 0 stays false.
        static const std::array<bool, 82> unsuited = [] {
            std::array<bool, 82> out{};
            for (int n = 1; n <= 81; ++n)
                out[n] = gbk_find(read_number_entry(n).short_text, kFemaleUnsuitedNote) !=
                         std::string_view::npos;
            return out;
        }();
        const FiveGrids g = compute_five_grids(out_.surname, out_.given);
        const std::pair<const char*, int> grids[] = {{"天格", g.heaven},
                                                     {"人格", g.person},
                                                     {"地格", g.earth},
                                                     {"外格", g.outer},
                                                     {"总格", g.total}};
        std::string named;
        for (const auto& [grid, n] : grids)
            if (n >= 1 && n <= 81 && unsuited[n])
                named += (named.empty() ? "" : "、") + std::string(grid) + " " + std::to_string(n);
        if (!named.empty())
            add("female-unsuited", Severity::Warn, named + " 的数理说“女性不宜此数”，女孩名宜避开");
    }

    void elements() {
        if (!options_.birth_known) return;
        // A known birth with nothing lacking means all five elements are present.
        if (options_.lacking.empty()) {
            add("elements", Severity::Info, "八字五行俱全，不缺哪一行");
            return;
        }
        std::string givers;
        for (const std::string_view element : {"金", "木", "水", "火", "土"}) {
            // lacking is searched as text, so it may name several elements at once; matches are
            // gathered in the fixed 金木水火土 order.
            if (options_.lacking.find(element) == std::string::npos) continue;
            std::string chars;
            for (const Slot& s : slots_)
                if (s.in_given && lookup_element(s.ch) == element) chars += quoted(s.ch);
            if (chars.empty()) continue;
            // supplies collects each lacking element that some given character carries, in the
            // same order.
            out_.supplies += element;
            givers += (givers.empty() ? "" : "，") + chars + "属" + std::string(element);
        }
        if (out_.supplies.empty())
            add("elements", Severity::Info,
                "八字五行缺" + options_.lacking + "，名字里没有补上所缺的五行");
        else
            add("elements", Severity::Info,
                "八字五行缺" + options_.lacking + "，名字中" + givers + "，补上了" + out_.supplies);
    }

    const Tables& t_;
    NameCheckup& out_;
    const CheckupOptions& options_;
    std::vector<Slot> slots_;
};

}  // namespace

std::string_view severity_name(Severity severity) {
    switch (severity) {
        case Severity::Info:
            return "info";
        case Severity::Warn:
            return "warn";
        case Severity::Bad:
            return "bad";
    }
    // Reached only by a value outside the listed enumerators.
    return "info";
}

bool set_checkup_birth(CheckupOptions& options, const BirthInfo& birth) {
    const auto reading = make_bazi_reading(birth);
    // Without a reading, options are left untouched.
    if (!reading) return false;
    options.birth_known = true;
    options.lacking = reading->lacking;
    return true;
}

int NameCheckup::warnings() const {
    return static_cast<int>(std::count_if(findings.begin(), findings.end(), [](const Finding& f) {
        // Warn and Bad both count as warnings.
        return f.severity != Severity::Info;
    }));
}

bool NameCheckup::has(std::string_view code) const {
    return std::any_of(findings.begin(), findings.end(),
                       [&](const Finding& f) { return f.code == code; });
}

std::pair<std::string, std::string> split_full_name(std::string_view full_name) {
    const auto chars = gbk_chars(full_name);
    if (chars.empty()) return {};
    std::size_t surname_bytes = chars[0].size();
    // A compound surname needs at least three characters, so a two-character name always splits
    // after its first character.
    if (chars.size() >= 3) {
        const std::string first_two = std::string(chars[0]) + std::string(chars[1]);
        if (tables().compound_surnames.contains(first_two)) surname_bytes = first_two.size();
    }
    return {std::string(full_name.substr(0, surname_bytes)),
            std::string(full_name.substr(surname_bytes))};
}

std::string checkup_name_problem(std::string_view full_name) {
    const auto chars = gbk_chars(full_name);
    if (chars.empty()) return "名字是空的";
    for (std::string_view ch : chars) {
        const CharEntry* e = entry_of(ch);
        // A negative level marks a non-hanzi; level 0, outside the standard, is still accepted.
        if (!e || e->level < 0) return "名字里有不是汉字的字符：" + std::string(ch);
    }
    // Emptiness and non-hanzi are checked before the count, so those messages take precedence.
    if (chars.size() < 2) return "名字至少要有两个字（姓和名）";
    if (chars.size() > 4) return "名字最多四个字";
    return {};
}

NameCheckup check_name(std::string_view surname, std::string_view given,
                       const CheckupOptions& options) {
    NameCheckup out;
    out.surname = std::string(surname);
    out.given = std::string(given);
    // Findings are appended in the Checker's pass order.
    Checker(tables(), out, options).run();
    return out;
}

NameCheckup check_full_name(std::string_view full_name, const CheckupOptions& options) {
    const auto [surname, given] = split_full_name(full_name);
    return check_name(surname, given, options);
}

int checkup_warning_count(std::string_view surname, std::string_view given, ChildSex sex) {
    // Only the sex is set, so the birth is unknown and the elements pass adds nothing.
    CheckupOptions options;
    options.sex = sex;
    return check_name(surname, given, options).warnings();
}

CheckupListSizes checkup_list_sizes() {
    // Calling this forces the tables to be built if they were not yet.
    return tables().sizes;
}

}  // namespace lancheng
