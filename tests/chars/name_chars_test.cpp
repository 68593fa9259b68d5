#include "chars/name_chars.h"

#include <gtest/gtest.h>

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
    EXPECT_EQ(unnameable_char_message("＜"), "“＜”不是可以计算康熙笔画的汉字");
    EXPECT_EQ(unnameable_char_message("\t"), "“\\x09”不是可以计算康熙笔画的汉字");
}

}  // namespace
}  // namespace lancheng
