/*
 * Implements the element set, the stroke lookup, the list filter's row test, and the surname lock
 * that fixes the surname's own element. Unlike the classic filter, list_row_passes ignores the
 * group check boxes and treats an empty set or empty pinyin text as no condition. It finds the
 * surname by cutting the given part off the end of the full name. list_row_test wraps that test in
 * RowTest form, while surname_lock and filter_caption derive the fixed element and the window
 * caption from the surname.
 */
#include "filters/filter_settings.h"

#include <bit>
#include <vector>

#include "chars/char_lookup.h"
#include "chars/char_meaning.h"
#include "generation/allowed_lists.h"
#include "platform/gbk_text.h"

namespace lancheng {
int strokes_of(std::string_view ch, StrokeKind kind) {
    return kind == StrokeKind::Simplified ? lookup_simplified_strokes(ch)
                                          : lookup_kangxi_strokes(ch);
}

namespace {

bool contains_text(std::string_view haystack, std::string_view needle) {
    return gbk_find(haystack, needle) != std::string_view::npos;
}

}  // namespace

ElementSet ElementSet::from_text(std::string_view text) {
    ElementSet s;
    for (std::string_view ch : gbk_chars(text)) s.set(element_index(ch));
    return s;
}

// Indexes outside 0 to 4 are ignored, so from_text skips characters whose element index falls
// outside that range.
void ElementSet::set(int index, bool on) {
    if (index < 0 || index >= 5) return;
    if (on)
        bits_ = static_cast<std::uint8_t>(bits_ | (1U << index));
    else
        bits_ = static_cast<std::uint8_t>(bits_ & ~(1U << index));
}

bool ElementSet::has(std::string_view element) const {
    return has(element_index(element));
}

int ElementSet::count() const {
    return std::popcount(bits_);
}

std::string ElementSet::text() const {
    std::string out;
    for (int i = 0; i < 5; ++i)
        if (has(i)) out += kElementNames[i];
    return out;
}

std::string lower_ascii(std::string_view text) {
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i) {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        // A lead byte with a byte after it skips the pair. A lead byte that ends the text is
        // handled as a single byte.
        if (gbk_is_lead(c) && i + 1 < out.size()) {
            ++i;  // a trail byte may look like a letter
            continue;
        }
        if (c >= 'A' && c <= 'Z') out[i] = static_cast<char>(c - 'A' + 'a');
    }
    return out;
}

bool list_row_passes(const FilterSettings& s, std::string_view full_name, std::string_view given,
                     std::string_view element_string) {
    // For 王小明 (6 GBK bytes) with given 小明 (4 bytes), the surname is 王. A given part longer than
    // the full name leaves the surname empty.
    const std::string_view surname =
        full_name.substr(0, full_name.size() >= given.size() ? full_name.size() - given.size() : 0);
    const std::vector<std::string_view> given_chars = gbk_chars(given);
    const std::string_view c1 = given_chars.size() > 0 ? given_chars[0] : std::string_view{};
    const std::string_view c2 = given_chars.size() > 1 ? given_chars[1] : std::string_view{};
    switch (s.page) {
        case FilterPage::Elements: {
            const std::vector<std::string_view> elements = gbk_chars(element_string);
            // The element string has one entry per character, so a one-character surname puts e1
            // at index 1 and e2 at index 2, and a compound surname puts them at 2 and 3.
            const std::size_t at = gbk_char_count(surname);
            const std::string_view e1 = at < elements.size() ? elements[at] : std::string_view{};
            const std::string_view e2 =
                at + 1 < elements.size() ? elements[at + 1] : std::string_view{};
            if (!s.second_elements.empty() && !s.second_elements.has(e1)) return false;
            // The third-character set applies only when a second given character exists.
            if (!s.third_elements.empty() && !c2.empty() && !s.third_elements.has(e2)) return false;
            for (int i = 0; i < 5; ++i) {
                const bool present = contains_text(element_string, kElementNames[i]);
                if (s.required_elements.has(i) && !present) return false;
                if (s.forbidden_elements.has(i) && present) return false;
            }
            return true;
        }
        case FilterPage::Strokes: {
            const int l = c1.empty() ? 0 : strokes_of(c1, s.stroke_kind);
            const int m = c2.empty() ? 0 : strokes_of(c2, s.stroke_kind);
            int total = l + m;
            // Every surname character is added, so both characters of a compound surname count
            // toward the total.
            for (std::string_view ch : gbk_chars(surname)) total += strokes_of(ch, s.stroke_kind);
            return s.second_strokes.contains(l) && s.third_strokes.contains(m) &&
                   s.total_strokes.contains(total);
        }
        case FilterPage::Pinyin: {
            const std::string p1 = c1.empty() ? std::string() : pinyin_reading(c1, 1);
            const std::string p2 = c2.empty() ? std::string() : pinyin_reading(c2, 1);
            if (!s.second_pinyin.empty() && s.second_pinyin != p1) return false;
            if (!s.third_pinyin.empty() && s.third_pinyin != p2) return false;
            if (!s.any_pinyin.empty() && s.any_pinyin != p1 && s.any_pinyin != p2) return false;
            return true;
        }
        case FilterPage::Text:
            return (s.required_text.empty() || contains_text(full_name, s.required_text)) &&
                   (s.meaning_text.empty() || text_has_meaning(given, s.meaning_text));
        case FilterPage::Fifth:
            return true;
    }
    return true;
}

RowTest list_row_test(const FilterSettings& settings) {
    // Settings are captured by value, so later edits to the caller's object do not change a test
    // already made.
    return [settings](const ResultRow& row, std::string_view given) {
        return list_row_passes(settings, row.name(), given, row.text(kElementsColumn));
    };
}

SurnameLock surname_lock(std::string_view surname) {
    SurnameLock lock;
    // An empty surname keeps index -1 and "未", so filter_caption returns the bare caption.
    if (surname.empty()) return lock;
    lock.element = lookup_element(surname);
    lock.index = element_index(lock.element);
    return lock;
}

std::string filter_caption(std::string_view surname, const SurnameLock& lock) {
    if (lock.element == "未") return std::string(kFilterCaption);
    return std::string(kFilterCaption) + "(姓氏" + std::string(surname) + "的属性为" +
           lock.element + ",因此为固定选项)";
}

}  // namespace lancheng
