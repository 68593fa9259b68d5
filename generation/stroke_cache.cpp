/*
 * Builds the stroke lookup in one pass over the given characters: each is appended to the text
 * form and its count is kept either in a 65536-entry table indexed by its two bytes or, for
 * characters of any other length, in a map. strokes() reads back from the same table or map, so
 * lookups give 0 until build() has run.
 */
#include "generation/stroke_cache.h"

#include "chars/char_lookup.h"
#include "platform/gbk_text.h"

namespace lancheng {
namespace {

int two_byte_index(std::string_view ch) {
    if (ch.size() != 2) return -1;
    // The two bytes, unsigned, form one index: bytes 0xB0 0xA1 give 176 * 256 + 161 = 45217.
    return static_cast<unsigned char>(ch[0]) * 256 + static_cast<unsigned char>(ch[1]);
}

}  // namespace

StrokeCache::StrokeCache() : two_byte_(65536, -1) {}

void StrokeCache::build(const std::vector<std::string>& characters,
                        const std::function<void(std::size_t, std::size_t)>& progress) {
    text_.assign(1, '|');
    std::fill(two_byte_.begin(), two_byte_.end(), static_cast<signed char>(-1));
    other_.clear();
    for (std::size_t i = 0; i < characters.size(); ++i) {
        const std::string& ch = characters[i];
        int count = lookup_kangxi_strokes(ch);
        // A failed lookup is stored as 0, the same answer strokes() gives for an absent character.
        if (count < 0) count = 0;
        text_ += ch;
        text_ += '|';
        // Pads to two digits: 7 is written as "07", 12 as "12".
        if (count < 10) text_ += '0';
        text_ += std::to_string(count);
        text_ += '|';
        // The first entry of a character is the one a lookup finds.
        const int index = two_byte_index(ch);
        if (index >= 0) {
            // A repeated character keeps its first count; counts above 127 are clamped to fit a
            // signed char.
            if (two_byte_[index] < 0)
                two_byte_[index] = static_cast<signed char>(count > 127 ? 127 : count);
        } else {
            // emplace leaves an existing key untouched, so here too the first entry wins.
            other_.emplace(ch, count);
        }
        if (progress) progress(i + 1, characters.size());
    }
}

int StrokeCache::strokes(std::string_view ch) const {
    const int index = two_byte_index(ch);
    if (index >= 0) return two_byte_[index] < 0 ? 0 : two_byte_[index];
    const auto it = other_.find(std::string(ch));
    return it == other_.end() ? 0 : it->second;
}

std::vector<std::string> stroke_cache_characters(std::string_view surname,
                                                 std::string_view generation_char,
                                                 const std::vector<std::string>& pool) {
    std::vector<std::string> out;
    for (std::string_view ch : gbk_chars(surname)) out.emplace_back(ch);
    if (!generation_char.empty()) out.emplace_back(generation_char);
    out.insert(out.end(), pool.begin(), pool.end());
    return out;
}

}  // namespace lancheng
