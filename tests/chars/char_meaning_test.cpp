// The meaning table: glosses and naming senses, the search by meaning and the name tips.
#include "chars/char_meaning.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "filters/super_filter.h"
#include "generation/generation_parameters.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::u;

bool holds(const std::string& text, std::string_view word) {
    return gbk_find(text, word) != std::string_view::npos;
}

// Pools for both sexes are gathered from the generation parameters and from the super pool page.
// The size floor stops an empty pool from passing the loop without checking anything.
TEST(CharMeaning, EveryPoolCharacterHasAGlossAndANamingSense) {
    std::vector<std::string> pool;
    for (const bool male : {true, false}) {
        const auto high = pool_for_sex(shipped_generation_parameters(), male);
        const auto super = super_pool_section(shipped_super_pool_page(), male ? "男" : "女");
        pool.insert(pool.end(), high.begin(), high.end());
        pool.insert(pool.end(), super.begin(), super.end());
    }
    ASSERT_GT(pool.size(), 2000u);
    for (const std::string& ch : pool) {
        const CharMeaning* m = lookup_meaning(ch);
        ASSERT_NE(m, nullptr) << u(ch);
        EXPECT_FALSE(m->gloss.empty() || m->naming_sense.empty()) << u(ch);
        EXPECT_FALSE(m->unfortunate) << u(ch);
    }
    // These are lower bounds, so the meaning table can grow without the test failing.
    const MeaningTableSizes sizes = meaning_table_sizes();
    EXPECT_GE(sizes.glosses, 3978);
    EXPECT_GE(sizes.naming_senses, 1367);
    EXPECT_GT(sizes.unfortunate, 0);
}

TEST(CharMeaning, GlossesAParentRecognises) {
    struct Case {
        const char* ch;
        const char* word;
    } cases[] = {{"琳", "美玉"}, {"睿", "深远"}, {"睿", "聪明"}, {"萱", "忘忧"}, {"死", "死亡"}};
    for (const Case& c : cases) {
        const std::string gloss = meaning_gloss(c.ch), sense = naming_sense(c.ch);
        EXPECT_TRUE(holds(gloss + sense, c.word)) << u(c.ch) << ": " << u(gloss + sense);
        EXPECT_TRUE(meaning_holds(c.ch, c.word)) << u(c.ch);
    }
    EXPECT_EQ(lookup_meaning("丂"), nullptr);  // outside the four sets
    EXPECT_EQ(meaning_gloss("丂"), "");
    // An empty word never holds, even though it is part of every text.
    EXPECT_FALSE(meaning_holds("琳", ""));
    // A word made of the end of one character and the start of the next is no match.
    const std::string gloss = meaning_gloss("琳");
    // At least four bytes means at least two double-byte characters, so substr(1, 2) takes the
    // trail byte of the first and the lead byte of the second.
    ASSERT_GE(gloss.size(), 4u);
    EXPECT_FALSE(meaning_holds("琳", gloss.substr(1, 2)));
}

TEST(CharMeaning, SearchAndTipsAndIllMeaning) {
    // The search returns every character whose meaning holds the word, the word's own character 玉
    // included.
    const std::vector<std::string> jade = chars_with_meaning("玉");
    for (const char* ch : {"琳", "瑶", "琪", "玉"})
        EXPECT_NE(std::find(jade.begin(), jade.end(), ch), jade.end()) << u(ch);
    for (const std::string& ch : jade) EXPECT_TRUE(meaning_holds(ch, "玉")) << u(ch);
    EXPECT_TRUE(chars_with_meaning("没有这样的意思").empty());

    // True when any character of the text holds the word; 明 alone does not.
    EXPECT_TRUE(text_has_meaning("明瑶", "美玉"));
    EXPECT_FALSE(text_has_meaning("明", "美玉"));

    // One line per character: the naming sense, or the gloss of a character without one.
    const std::string tip = given_name_senses("梓阿丂");
    // 丂 has no meaning entry, so it adds no line, and the tip has two lines for three characters.
    const std::vector<std::string> lines = gbk_split(tip, "\n");
    ASSERT_EQ(lines.size(), 2u) << u(tip);
    EXPECT_EQ(lines[0], "梓：" + naming_sense("梓"));
    EXPECT_EQ(lines[1], "阿：" + meaning_gloss("阿"));
    EXPECT_EQ(given_name_senses("丂"), "");

    // Only the first unfortunate character is returned, and an empty string means none.
    EXPECT_EQ(first_unfortunate_char("明懒死"), "懒");
    EXPECT_EQ(first_unfortunate_char("明月"), "");
}

}  // namespace
}  // namespace lancheng
