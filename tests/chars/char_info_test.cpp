// describe_char with its surname cache, and the stroke query tool's walk.
#include "chars/char_info.h"

#include <gtest/gtest.h>

#include <string>

#include "chars/char_lookup.h"
#include "chars/stroke_query.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

TEST(DescribeChar, ComputesOnlyTheWantedFields) {
    fill_surname_cache("");
    const CharInfo all = describe_char("祺");
    EXPECT_EQ(all.simplified_strokes, 12);
    EXPECT_EQ(all.kangxi_strokes, 13);
    EXPECT_EQ(all.pinyin, "qi");
    EXPECT_EQ(all.element, "金");
    EXPECT_EQ(all.traditional, "祺");

    const CharInfo some = describe_char("松", {.kangxi = true, .traditional = true});
    EXPECT_EQ(some.kangxi_strokes, 18);
    EXPECT_EQ(some.traditional, "鬆");
    EXPECT_EQ(some.simplified_strokes, -1);
    EXPECT_EQ(some.pinyin, "");
    EXPECT_EQ(some.element, "未");

    CharInfo kept;
    kept.pinyin = "keep";
    describe_char("松", {.kangxi = true}, kept);
    EXPECT_EQ(kept.pinyin, "keep");
    EXPECT_EQ(kept.kangxi_strokes, 18);
}

TEST(DescribeChar, SurnameSlotsGiveAllFields) {
    fill_surname_cache("欧阳");
    const CharInfo second = describe_char("阳", {.kangxi = true});
    EXPECT_EQ(second.kangxi_strokes, 17);
    EXPECT_EQ(second.pinyin, "yang");  // from the slot although not asked for
    EXPECT_EQ(second.traditional, "陽");
    EXPECT_EQ(describe_char("欧", {}).kangxi_strokes, 15);

    // A single-character surname leaves slot 2 empty, and an empty slot matches nothing.
    fill_surname_cache("王");
    EXPECT_EQ(describe_char("王", {}).element, lookup_element("王"));
    EXPECT_EQ(describe_char("阳", {}).kangxi_strokes, 0);
    EXPECT_EQ(describe_char("", {}).pinyin, "");
    fill_surname_cache("");
    EXPECT_EQ(describe_char("王", {}).kangxi_strokes, 0);
}

TEST(StrokeQuery, WalksTheInput) {
    EXPECT_EQ(stroke_query("王小明 祺").output, "王(4)小(3)明(8) 祺(13)");
    // ASCII other than a blank is dropped; a lone lead byte at the end is dropped.
    EXPECT_EQ(stroke_query("a王,  b\xB0").output, "王(4)  ");
    EXPECT_EQ(stroke_query("松").message, "");
}

TEST(StrokeQuery, LimitsGiveMessages) {
    EXPECT_EQ(stroke_query("").message, "请输入至少一个字");
    EXPECT_EQ(stroke_query(std::string(198, ' ') + "王").message, "输入的文字不能超过100个");
    const StrokeQueryResult longest = stroke_query(std::string(198, ' ') + "a");
    EXPECT_EQ(longest.message, "");
    EXPECT_EQ(longest.output, std::string(198, ' '));
}

}  // namespace
}  // namespace lancheng
