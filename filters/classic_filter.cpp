/*
 * Turns the classic result text into a list of names and keeps those that pass the conditions of
 * one filter page. On the fifth page it first inserts a generation character into each name.
 * apply_classic_filter refuses surnames of more than one character and splits the text with
 * classic_filter_items. It calls insert_generation_char only for the fifth page, then tests each
 * item with classic_item_passes and appends each survivor followed by a space. Text is GBK
 * throughout, so characters are split with the gbk helpers rather than byte by byte.
 */
#include "filters/classic_filter.h"

#include <unordered_set>

#include "chars/char_lookup.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

// Keeps only the first character of the generation text, however many bytes it spans.
std::string first_char(std::string_view text) {
    if (text.empty()) return {};
    return std::string(text.substr(0, gbk_char_size(text, 0)));
}

}  // namespace

std::vector<std::string> classic_filter_items(std::string_view classic_text) {
    // Longer runs of spaces can still leave empty pieces after the split, and the loop below drops
    // them.
    std::string text = gbk_replace_all(classic_text, "\r\n", "");
    text = gbk_replace_all(text, "  ", " ");
    std::vector<std::string> items;
    for (std::string& item : gbk_split(text, " "))
        if (!item.empty()) items.push_back(std::move(item));
    return items;
}

std::vector<std::string> insert_generation_char(const std::vector<std::string>& items,
                                                std::string_view surname, bool two_characters,
                                                std::string_view generation_char, int position) {
    const std::string c = first_char(generation_char);
    // Without a character, or with a position other than 2 or 3, the items come back unchanged,
    // duplicates included.
    if (c.empty() || (position != 2 && position != 3)) return items;
    std::vector<std::string> out;
    std::unordered_set<std::string> seen;
    for (const std::string& item : items) {
        const std::vector<std::string_view> chars = gbk_chars(item);
        std::string name;
        if (two_characters) {
            const std::string_view given = chars.size() > 1 ? chars[1] : std::string_view{};
            // With surname 李, item 李明 and character 德, position 2 gives 李德明 and position 3 gives
            // 李明德.
            name = position == 2 ? std::string(surname) + c + std::string(given) : item + c;
        } else {
            // For 李明华 at position 2, index 1 is replaced, giving 李德华. A short item such as 李明 at
            // position 3 has no index 2, so 德 is appended: 李明德.
            const std::size_t at = position == 2 ? 1 : 2;
            for (std::size_t i = 0; i < chars.size(); ++i)
                name += i == at ? c : std::string(chars[i]);
            if (chars.size() <= at) name += c;
        }
        // Replacing a character can make names equal: 李明华 and 李光华 both become 李德华 at position 2,
        // and only the first is kept.
        if (seen.insert(name).second) out.push_back(std::move(name));
    }
    return out;
}

bool classic_item_passes(const FilterSettings& s, std::string_view item) {
    const std::vector<std::string_view> chars = gbk_chars(item);
    // Missing characters become empty views. They count as 0 strokes or an empty reading below.
    const std::string_view surname = chars.empty() ? std::string_view{} : chars[0];
    const std::string_view c1 = chars.size() > 1 ? chars[1] : std::string_view{};
    const std::string_view c2 = chars.size() > 2 ? chars[2] : std::string_view{};
    switch (s.page) {
        case FilterPage::Strokes: {
            const int sn = surname.empty() ? 0 : strokes_of(surname, s.stroke_kind);
            const int l = c1.empty() ? 0 : strokes_of(c1, s.stroke_kind);
            const int m = c2.empty() ? 0 : strokes_of(c2, s.stroke_kind);
            // With strokes 7, 3 and 5 the total tested is 15. A missing third character counts 0,
            // so it passes an active third range only if that range includes 0.
            return s.second_strokes.contains(l) && s.third_strokes.contains(m) &&
                   s.total_strokes.contains(sn + l + m);
        }
        case FilterPage::Pinyin: {
            const std::string p1 = c1.empty() ? std::string() : pinyin_reading(c1, 1);
            const std::string p2 = c2.empty() ? std::string() : pinyin_reading(c2, 1);
            // The box flags decide here rather than empty text, so a checked box with empty text
            // demands an empty reading.
            if (s.second_pinyin_on && p1 != s.second_pinyin) return false;
            if (s.third_pinyin_on && p2 != s.third_pinyin) return false;
            if (s.any_pinyin_on && p1 != s.any_pinyin && p2 != s.any_pinyin) return false;
            return true;
        }
        case FilterPage::Elements: {
            // An absent surname reads "未", which contains no element name and so adds nothing to
            // the presence checks.
            const std::string es = surname.empty() ? std::string("未") : lookup_element(surname);
            const std::string e1 = c1.empty() ? std::string() : lookup_element(c1);
            const std::string e2 = c2.empty() ? std::string() : lookup_element(c2);
            if (s.second_elements_on && !s.second_elements.has(e1)) return false;
            // An absent second given character passes as soon as one element is chosen.
            if (s.third_elements_on &&
                !(c2.empty() ? !s.third_elements.empty() : s.third_elements.has(e2)))
                return false;
            const std::string all = es + e1 + e2;
            for (int i = 0; i < 5; ++i) {
                const bool present = gbk_find(all, kElementNames[i]) != std::string_view::npos;
                if (s.required_on && s.required_elements.has(i) && !present) return false;
                if (s.forbidden_on && s.forbidden_elements.has(i) && present) return false;
            }
            return true;
        }
        case FilterPage::Text:
        case FilterPage::Fifth:
            return s.required_text.empty() ||
                   gbk_find(item, s.required_text) != std::string_view::npos;
    }
    return true;
}

ClassicFilterResult apply_classic_filter(
    const FilterSettings& settings, std::string_view classic_text, std::string_view surname,
    bool two_characters, const std::function<void(std::size_t, std::size_t)>& progress) {
    ClassicFilterResult result;
    if (gbk_char_count(surname) > 1) {
        result.refused = true;
        return result;
    }
    std::vector<std::string> items = classic_filter_items(classic_text);
    if (settings.page == FilterPage::Fifth)
        items = insert_generation_char(items, surname, two_characters, settings.generation_char,
                                       settings.generation_position);
    for (std::size_t i = 0; i < items.size(); ++i) {
        // The counter is 1-based and is reported before the test, so the last call is (n, n) even
        // when nothing passes.
        if (progress) progress(i + 1, items.size());
        if (!classic_item_passes(settings, items[i])) continue;
        result.text += items[i] + " ";
        ++result.kept;
    }
    return result;
}

}  // namespace lancheng
