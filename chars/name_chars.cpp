/*
 * Decides which GBK characters can stand in a name: a two-byte code in a Chinese-character area
 * that also has a Kangxi stroke count above zero. is_chinese_character tests the byte ranges, and
 * is_known_character adds the stroke lookup. The count, the search for the first unnameable
 * character and the refusal text are all built on those two.
 */
#include "chars/name_chars.h"

#include <cstdio>

#include "chars/char_lookup.h"
#include "platform/gbk_text.h"

namespace lancheng {

bool is_chinese_character(std::string_view ch) {
    if (ch.size() != 2) return false;
    const unsigned lead = static_cast<unsigned char>(ch[0]);
    const unsigned trail = static_cast<unsigned char>(ch[1]);
    // A trail byte below 0x40, 0x7F or 0xFF is refused for every area.
    if (trail < 0x40 || trail == 0x7F || trail == 0xFF) return false;
    // GBK/4 shares its lead bytes with GB2312 (禤 is B650), so it is tested first.
    if (lead >= 0xAA && lead <= 0xFE && trail <= 0xA0) return true;           // GBK/4
    if (lead >= 0xB0 && lead <= 0xF7) return trail >= 0xA1 && trail <= 0xFE;  // GB2312
    if (lead >= 0x81 && lead <= 0xA0) return true;                            // GBK/3
    // Leads A1-A9 end here, and so does a lead of AA-AF with a trail above A0. A1A1, for example,
    // is refused.
    return false;
}

bool is_known_character(std::string_view ch) {
    return is_chinese_character(ch) && lookup_kangxi_strokes(ch) > 0;
}

// Tries leads 81-FE against trails 40-FE, 126 × 191 = 24,066 codes, counting those
// is_known_character accepts; trail FF is left out as is_chinese_character refuses it.
int known_character_count() {
    int n = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead)
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const char ch[2] = {static_cast<char>(lead), static_cast<char>(trail)};
            n += is_known_character(std::string_view(ch, 2));
        }
    return n;
}

std::string_view first_unnameable_char(std::string_view text) {
    for (std::string_view ch : gbk_chars(text))
        if (!is_known_character(ch)) return ch;
    return {};
}

std::string unnameable_char_message(std::string_view ch) {
    if (is_chinese_character(ch))
        return "「" + std::string(ch) + "」不在本软件的字库中，无法计算笔画";
    // A printable ASCII sign or a GBK symbol or letter shows as it is; anything else as its
    // bytes.
    const bool printable = (ch.size() == 1 && ch[0] > 0x20 && ch[0] < 0x7F) ||
                           (ch.size() == 2 && gbk_is_lead(static_cast<unsigned char>(ch[0])) &&
                            static_cast<unsigned char>(ch[1]) >= 0x40);
    std::string shown;
    if (printable)
        shown.append(ch.data(), ch.size());
    else
        for (unsigned char c : ch) {
            char hex[8];
            // Each byte becomes four characters, so byte 0x0A shows as \x0A; the eight-byte buffer
            // holds them with the terminator.
            std::snprintf(hex, sizeof hex, "\\x%02X", c);
            shown += hex;
        }
    return "“" + shown + "”不是可以计算康熙笔画的汉字";
}

}  // namespace lancheng
