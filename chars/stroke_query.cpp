/*
 * Turns the stroke query tool's input into each character followed by its Kangxi count. It walks
 * the GBK bytes by hand and stops with a message at the first Chinese character the tables do not
 * count.
 */
#include "chars/stroke_query.h"

#include "chars/char_lookup.h"
#include "chars/name_chars.h"

namespace lancheng {

StrokeQueryResult stroke_query(std::string_view input) {
    if (input.empty()) return {{}, "请输入至少一个字"};
    // The limit is in bytes, so 199 bytes pass and 200 do not.
    if (input.size() >= 200) return {{}, "输入的文字不能超过100个"};
    StrokeQueryResult result;
    for (std::size_t i = 0; i < input.size();) {
        const auto b1 = static_cast<unsigned char>(input[i]);
        // A lead byte at the very end pairs with 0, which fails the trail test, so it is dropped
        // like a single byte.
        const auto b2 = i + 1 < input.size() ? static_cast<unsigned char>(input[i + 1]) : 0u;
        if (b1 >= 0x81 && b2 >= 0x40 && b2 != 0x7F && b2 != 0xFF) {
            const std::string_view ch = input.substr(i, 2);
            i += 2;
            // A Chinese character is counted or named as unknown, never dropped unsaid.
            if (is_chinese_character(ch) && !is_known_character(ch))
                return {{}, unnameable_char_message(ch)};
            // Other two-byte units with a trail below 0x81 are dropped. Units with both bytes 0x81
            // or above are shown with whatever count the lookup gives.
            if (!is_chinese_character(ch) && b2 < 0x81) continue;  // a sign of the GBK extension
            result.output.append(ch);
            result.output += "(" + std::to_string(lookup_kangxi_strokes(ch)) + ")";
        } else {
            // Every other single byte, ASCII letters and digits included, is dropped.
            if (b1 == ' ') result.output += ' ';
            ++i;
        }
    }
    return result;
}

}  // namespace lancheng
