#include "chars/name_chars.h"

#include <gtest/gtest.h>

#include "chars/char_lookup.h"
#include "chars/dictionary_page.h"
#include "chars/stroke_query.h"
#include "generation/generation_mode.h"
#include "numerology/name_score.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

// Only Chinese characters the stroke tables count may stand in a name; everything else used
// to be scored from zero strokes.
TEST(NameChars, ChineseCharactersWithAStrokeCountOnly) {
    struct Case {
        std::string_view text;
        std::string_view first_bad;
    } cases[] = {
        {"林明", ""},
        {"蜮乗", "乗"},  // GBK/3 (trail byte 0x5C) the tables do not count
        {"林a", "a"},
        {"＜林", "＜"},  // full-width sign
        {"林\t", "\t"},
        {"Ａ", "Ａ"},              // full-width letter
        {"\xA2\xA1", "\xA2\xA1"},  // a numeral sign
        {"\xAA\xA1", "\xAA\xA1"},  // user-defined area
        {"\xD7\xFA", "\xD7\xFA"},  // unassigned GB2312 point
        {"林\xC1", "\xC1"},        // half a character at the end
        {"", ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(first_unnameable_char(c.text), c.first_bad) << test::u(c.text);
    EXPECT_EQ(unnameable_char_message("乗"), "「乗」不在本软件的字库中，无法计算笔画");
    EXPECT_EQ(unnameable_char_message("＜"), "“＜”不是可以计算康熙笔画的汉字");
    EXPECT_EQ(unnameable_char_message("\t"), "“\\x09”不是可以计算康熙笔画的汉字");
}

// One range of characters everywhere: for every Chinese character of GBK, scoring, the surname
// check, the dictionary and the stroke query all accept it exactly when the tables count it,
// and all refuse it with the one message that names it.
TEST(NameChars, EveryLookupAcceptsTheSameCharacters) {
    int known = 0;
    for (unsigned lead = 0x81; lead <= 0xFE; ++lead) {
        for (unsigned trail = 0x40; trail <= 0xFE; ++trail) {
            const std::string ch{static_cast<char>(lead), static_cast<char>(trail)};
            if (!is_chinese_character(ch)) continue;
            const bool k = is_known_character(ch);
            known += k;
            const std::string message = k ? "" : unnameable_char_message(ch);
            const std::string shown = test::u(ch);
            EXPECT_EQ(first_unnameable_char("林" + ch).empty(), k) << shown;
            EXPECT_EQ(check_surname(ch).message, message) << shown;
            EXPECT_EQ(dictionary_entry(ch).known, k) << shown;
            const StrokeQueryResult q = stroke_query(ch);
            EXPECT_EQ(q.message, message) << shown;
            if (k) {
                EXPECT_EQ(q.output, ch + "(" + std::to_string(lookup_kangxi_strokes(ch)) + ")")
                    << shown;
                EXPECT_GT(score_name("林", ch).grids.earth, 1) << shown;
            } else {
                EXPECT_NE(dictionary_page_html(dictionary_entry(ch)).find(message),
                          std::string::npos)
                    << shown;
            }
        }
    }
    EXPECT_EQ(known, known_character_count());
    // Characters of the GBK extension count too; one the tables lack is named as such, not
    // called "not a Chinese character" (禤 is a real surname).
    for (const char* ch : {"玥", "喆"}) EXPECT_TRUE(is_known_character(ch)) << test::u(ch);
    EXPECT_EQ(check_surname("禤").message, "「禤」不在本软件的字库中，无法计算笔画");
}

}  // namespace
}  // namespace lancheng
