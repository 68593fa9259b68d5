// The character lookups against the shipped tables.
#include "chars/char_lookup.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "chars/char_tables.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::u;

// Each pair is a character and the Kangxi count lookup_kangxi_strokes must return for it; the
// streamed u(ch) puts the failing character in the log in readable form.
TEST(CharLookup, KangxiStrokesOfKnownCharacters) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"祺", 13}, {"松", 18}, {"哎", 8},  {"祁", 8},  {"颃", 13}, {"炜", 13}, {"金", 8},
        {"健", 11}, {"轩", 10}, {"泽", 17}, {"罐", 24}, {"鹦", 28}, {"叶", 15}, {"范", 11},
        {"啊", 16}, {"阿", 13}, {"王", 4},  {"海", 11}, {"朋", 8},  {"肖", 9},
    };
    for (const auto& [ch, strokes] : cases) EXPECT_EQ(lookup_kangxi_strokes(ch), strokes) << u(ch);
    // Not a character any table knows: a full-width comma, ASCII, nothing.
    for (std::string_view ch : {"，", "a", ""}) EXPECT_EQ(lookup_kangxi_strokes(ch), 0) << u(ch);
}

// The list is character, dash, count, slash per entry. set_kangxi_corrections changes state that
// every later lookup reads, so the test ends by setting an empty list; without that, later tests
// would see 祺 as 20.
TEST(CharLookup, CorrectionListWinsOverEveryTable) {
    set_kangxi_corrections("祺-20/松-7/啊-1/");
    EXPECT_EQ(lookup_kangxi_strokes("祺"), 20);  // same-form table says 13
    EXPECT_EQ(lookup_kangxi_strokes("松"), 7);   // traditional table says 18
    EXPECT_EQ(lookup_kangxi_strokes("啊"), 1);   // GB table says 16
    // A correction list that names other characters leaves this one to the normal table order.
    EXPECT_EQ(lookup_kangxi_strokes("柏"), 9);   // not corrected: the tables answer
    set_kangxi_corrections("");
    EXPECT_EQ(lookup_kangxi_strokes("祺"), 13);
}

// The result has three kinds: a positive count, 0 for a point in the GB2312 hanzi rows that holds
// no character, and -1 for anything outside those rows, including the empty string.
TEST(CharLookup, SimplifiedStrokes) {
    const std::vector<std::pair<std::string, int>> cases = {
        {"啊", 10},       {"阿", 7},        {"埃", 10}, {"挨", 10}, {"王", 4},
        {"李", 7},        {"张", 7},        {"刘", 6},  {"祺", 12}, {"座", 10},
        {"\xD7\xFA", 0},  {"\xD7\xFE", 0},  // unassigned code points after 座
        {"，", -1},       {"軒", -1},       {"a", -1},  {"", -1},  // outside the GB2312 hanzi area
        {"\xB0\xA0", -1}, {"\xB0\xFF", -1},
    };
    for (const auto& [ch, strokes] : cases)
        EXPECT_EQ(lookup_simplified_strokes(ch), strokes) << u(ch);
}

// The five element characters map to themselves; a sign or ASCII letter gives "未" rather than an
// empty string.
TEST(CharLookup, Elements) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"金", "金"}, {"木", "木"}, {"水", "水"}, {"火", "火"}, {"土", "土"},
        {"雪", "水"}, {"晨", "火"}, {"浩", "水"}, {"煜", "火"}, {"柏", "木"},
        {"锋", "金"}, {"峰", "土"}, {"，", "未"}, {"a", "未"},
    };
    for (const auto& [ch, element] : cases) EXPECT_EQ(lookup_element(ch), element) << u(ch);
}

// In the table, {n} opens a section and each line is a quoted label, a full-width colon and its
// members. 川 is listed under both 金 and 木, and the first group wins. 火 appears in no group and
// still gives 火, so an element character answers as itself even with this table. 雪 is listed
// nowhere and gives "未".
TEST(CharLookup, ElementWithAnExplicitTable) {
    const std::string table = "{3}\r\n“金”：川\r\n“水”：小\r\n{4}\r\n“木”：木川\r\n";
    EXPECT_EQ(lookup_element("川", table), "金");  // its first group decides
    EXPECT_EQ(lookup_element("小", table), "水");
    EXPECT_EQ(lookup_element("雪", table), "未");
    EXPECT_EQ(lookup_element("火", table), "火");
}

// A character with no traditional form, a traditional character and ASCII all come back unchanged.
TEST(CharLookup, TraditionalForms) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"钟", "鍾"}, {"轩", "軒"}, {"松", "鬆"}, {"叶", "葉"},
        {"范", "范"}, {"王", "王"}, {"軒", "軒"}, {"a", "a"},
    };
    for (const auto& [ch, trad] : cases) EXPECT_EQ(lookup_traditional(ch), trad) << u(ch);
}

// Several readings are joined by commas in tone-marked form. A syllable with no vowel, such as m2,
// keeps its digit. 蜮 is known but has no reading, so it gives an empty string.
TEST(CharLookup, Readings) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"阿", "ā,a,ē"}, {"哼", "hēng,hng"}, {"呒", "m2"},  {"蜮", ""},    {"", ""},
        {"略", "lüè"},   {"女", "nǚ"},       {"贵", "guì"}, {"刘", "liú"}, {"长", "cháng,zhǎng"},
    };
    for (const auto& [ch, pinyin] : cases) EXPECT_EQ(lookup_pinyin(ch), pinyin) << u(ch);
}

// Digits 1 to 4 become a mark on a vowel and 5 is dropped. v becomes ü. In ve and ue the e carries
// the mark, and in iu and ui the second vowel does. A syllable with no vowel (m2, ng2) keeps its
// digit. Text with no digit is left as it is.
TEST(CharLookup, MarkTones) {
    const std::vector<std::pair<std::string, std::string>> cases = {
        {"lve4", "lüè"},   {"lv4", "lǜ"},         {"gui4", "guì"},       {"liu4", "liù"},
        {"m2", "m2"},      {"ng2", "ng2"},        {"hng5", "hng"},       {"a5", "a"},
        {"lv5", "lü"},     {"nve4", "nüè"},       {"xue2", "xué"},       {"jia1", "jiā"},
        {"quan2", "quán"}, {"zhuang4", "zhuàng"}, {"a1,a5,e1", "ā,a,ē"}, {"", ""},
        {"ma", "ma"},
    };
    for (const auto& [in, out] : cases) EXPECT_EQ(mark_tones(in), out) << in;
}

// The index counts from 1, so 0 and any index past the last reading give an empty string. Output
// is plain letters with v for ü and no tone.
TEST(CharLookup, PlatformReadings) {
    EXPECT_EQ(pinyin_reading("长", 1), "chang");
    EXPECT_EQ(pinyin_reading("长", 2), "zhang");
    EXPECT_EQ(pinyin_reading("长", 3), "");
    EXPECT_EQ(pinyin_reading("驴", 1), "lv");
    EXPECT_EQ(pinyin_reading("蜮", 1), "yu");
    EXPECT_EQ(pinyin_reading("長", 1), "");  // not GB2312
    EXPECT_EQ(pinyin_reading("长", 0), "");
}

// Blank items keep their spaces, and the counting is 1-based; past the last item the result is
// empty.
TEST(CharTables, SymbolListKeepsBlankItems) {
    EXPECT_EQ(symbol_item(1), "  ");
    EXPECT_EQ(symbol_item(2), " ");
    EXPECT_EQ(symbol_item(4), "\\");
    EXPECT_EQ(symbol_item(5), "邹");
    EXPECT_EQ(symbol_item(11), "女3_2");
    EXPECT_EQ(symbol_item(12), "http://127.0.0.1:8080");
    EXPECT_EQ(symbol_item(13), "namefornewset.htm");
    EXPECT_EQ(symbol_item(14), "");
}

// The element table is the named section of the container. The stroke section table is the same
// text with its quoted labels removed, so no opening quote mark is left in it.
TEST(CharTables, ElementTableIsTheContainerSection) {
    const std::string_view container = table_container();
    EXPECT_TRUE(container.starts_with("[测试]\r\n\r\n符号_1["));
    EXPECT_TRUE(container.ends_with("]汉字五行属性_2\r\n\r\n\r\n"));
    EXPECT_TRUE(element_table().starts_with("{1}\r\n“"));
    EXPECT_EQ(element_table(), container_section(container, "汉字五行属性"));
    EXPECT_EQ(stroke_section_table(), strip_element_labels(element_table()));
    EXPECT_EQ(gbk_find(stroke_section_table(), "“"), std::string_view::npos);
}

// A compound surname matches only in its own order; the reversed pair gives an empty string. ASCII
// has no dictionary page.
TEST(CharTables, PageIndexes) {
    EXPECT_EQ(surname_page("赵"), "2009_05_27_1.htm");
    EXPECT_EQ(surname_page("钱"), "2009_05_27_2.htm");
    EXPECT_TRUE(surname_page("欧阳").starts_with("2009_05_27_"));
    EXPECT_EQ(surname_page("阳欧"), "");
    EXPECT_TRUE(dictionary_page("♀").ends_with(".html"));
    EXPECT_TRUE(dictionary_page("祺").ends_with(".html"));
    EXPECT_EQ(dictionary_page("a"), "");
}

}  // namespace
}  // namespace lancheng
