// The table searches: the whole-character and first-occurrence rules on small fixtures, and the
// indexes the lookups use held equal to the plain text searches on the shipped tables.
#include "chars/table_search.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "chars/char_lookup.h"
#include "chars/char_tables.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::u;

// "“思" is A1 B0 CB BC: its middle two bytes B0 CB are 八, which must never match there.
// The GBK characters 81 7B and 83 7C end in the bytes of "{" and "|", which are not separators.
const KangxiSources kFixture{
    "√柏|9|√金|8|√“思|5|",
    "√轩|軒|10|√鹦|鸚|28|√轩|軒|99|√仪|\x83\x7C|15|",
    "哎 8 哎11 祁8\r\n柏 1 轩 1 鸚28 松 8 ",
    "{5}\r\n：“思\r\n{12}\r\n：\x81\x7B八\r\n",
};

TEST(TableSearch, KangxiOrderAndIrregularEntries) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"柏", 9},               // same-form table before the GB table
        {"轩", 10},              // first entry of a key wins
        {"軒", 0},               // a second field is never a key, and no later source lists it
        {"鸚", 28},              // ... but a later source may
        {"哎", 8},               // first of two GB units
        {"祁", 8},               // its number field ends in CR
        {"松", 8},  {"八", 12},  // not matched across 《“思》
        {"思", 5},  {"仪", 15}, {"王", 0},
    };
    const KangxiIndex index(kFixture);
    for (const auto& [ch, strokes] : cases) {
        EXPECT_EQ(kangxi_by_search(kFixture, ch), strokes) << u(ch);
        EXPECT_EQ(index.find(ch), strokes) << u(ch);
    }
}

TEST(TableSearch, CorrectionList) {
    const std::string list = "柏-12/“思-7/柏-3/松-/";
    const CorrectionIndex index(list);
    const std::vector<std::pair<std::string, std::optional<int>>> cases = {
        {"柏", 12}, {"思", 7}, {"松", 0}, {"八", std::nullopt}, {"王", std::nullopt},
    };
    for (const auto& [ch, strokes] : cases) {
        EXPECT_EQ(kangxi_in_corrections(list, ch), strokes) << u(ch);
        EXPECT_EQ(index.find(ch), strokes) << u(ch);
    }
}

TEST(TableSearch, ElementAndReadingsOnFixtures) {
    const std::string elements = "{4}\r\n“木”：木“思\r\n“水”：八\r\n";
    EXPECT_EQ(element_by_search(elements, "八"), "水");
    EXPECT_EQ(ElementIndex(elements).find("八"), "水");
    EXPECT_EQ(element_by_search(elements, "思"), "木");

    const std::string readings = "ba1 八“思\r\nsi1 思\r\nyu4 域\r\n蜮\r\n";
    EXPECT_EQ(pinyin_syllables_by_search(readings, "思"), "ba1,si1");
    EXPECT_EQ(pinyin_syllables_by_search(readings, "蜮"), "");
    EXPECT_EQ(pinyin_syllables_by_search(readings, "王"), std::nullopt);
    const PinyinIndex index(readings);
    EXPECT_EQ(*index.find("思"), "bā,sī");
    EXPECT_EQ(*index.find("蜮"), "");
    EXPECT_EQ(index.find("王"), nullptr);
}

// Every GB2312 code point and every character of every shipped table.
std::vector<std::string> all_characters() {
    std::set<std::string> chars;
    for (int b1 = 0xB0; b1 <= 0xF7; ++b1) {
        for (int b2 = 0xA1; b2 <= 0xFE; ++b2) chars.insert(std::string{char(b1), char(b2)});
    }
    for (std::string_view table : {kangxi_same_form_table(), kangxi_traditional_table(),
                                   kangxi_gb_table(), element_table(), pinyin_table()}) {
        for (std::string_view ch : gbk_chars(table)) {
            if (ch.size() == 2) chars.emplace(ch);
        }
    }
    return {chars.begin(), chars.end()};
}

TEST(TableSearch, IndexesAnswerAsTheTextSearches) {
    const KangxiSources shipped{kangxi_same_form_table(), kangxi_traditional_table(),
                                kangxi_gb_table(), stroke_section_table()};
    const std::string element_copy(element_table());  // another address: the plain search runs
    int checked = 0;
    for (const std::string& ch : all_characters()) {
        ASSERT_EQ(lookup_kangxi_strokes(ch), kangxi_by_search(shipped, ch)) << u(ch);
        ASSERT_EQ(lookup_element(ch), lookup_element(ch, element_copy)) << u(ch);
        const auto syllables = pinyin_syllables_by_search(pinyin_table(), ch);
        ASSERT_EQ(lookup_pinyin(ch), syllables ? mark_tones(*syllables) : pinyin_reading(ch, 1))
            << u(ch);
        ++checked;
    }
    EXPECT_GT(checked, 7000);
}

}  // namespace
}  // namespace lancheng
