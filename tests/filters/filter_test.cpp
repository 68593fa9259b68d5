// The list filter's row tests, the classic filter, the surname lock and the element limit.
#include <gtest/gtest.h>

#include "filters/classic_filter.h"
#include "filters/favourable_preset.h"
#include "filters/filter_settings.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using test::u;

FilterSettings page(FilterPage p) {
    FilterSettings s;
    s.page = p;
    return s;
}

StrokeRange range(int from, int to) {
    return StrokeRange{true, from, to};
}

// One row of a result list: name, given part and its element string.
struct Row {
    const char* name;
    const char* given;
    const char* elements;
};
const Row kLin{"林浩明", "浩明", "木水火"};         // strokes: 林 8/8, 浩 10/11, 明 8/8
const Row kWang{"王明", "明", "土火"};              // 王 4/4
const Row kOuyang{"欧阳金坤", "金坤", "土火金土"};  // a compound surname

bool passes(const FilterSettings& s, const Row& r) {
    return list_row_passes(s, r.name, r.given, r.elements);
}

TEST(ListFilter, ElementPage) {
    FilterSettings s = page(FilterPage::Elements);
    // No box checked keeps every row.
    for (const Row& r : {kLin, kWang, kOuyang}) EXPECT_TRUE(passes(s, r)) << u(r.name);

    struct Case {
        const char *second, *third, *required, *forbidden;
        bool lin, wang, ouyang;
    } cases[] = {
        {"水", "", "", "", true, false, false},
        {"", "火", "", "", true, true, false},  // 王明 has no second given character
        {"", "土", "", "", false, true, true},
        {"", "", "木", "", true, false, false},  // 林 brings the 木 of the surname
        {"", "", "金土", "", false, false, true},
        {"", "", "", "土", true, false, false},
        {"水金", "火土", "火", "木", false, false, true},
    };
    for (const Case& c : cases) {
        s.second_elements = ElementSet::from_text(c.second);
        s.third_elements = ElementSet::from_text(c.third);
        s.required_elements = ElementSet::from_text(c.required);
        s.forbidden_elements = ElementSet::from_text(c.forbidden);
        EXPECT_EQ(passes(s, kLin), c.lin) << u(c.second) << u(c.third) << u(c.required);
        EXPECT_EQ(passes(s, kWang), c.wang) << u(c.second) << u(c.third) << u(c.required);
        EXPECT_EQ(passes(s, kOuyang), c.ouyang) << u(c.second) << u(c.third) << u(c.required);
    }
}

TEST(ListFilter, StrokePageCountsAMissingCharacterAsZero) {
    FilterSettings s = page(FilterPage::Strokes);
    EXPECT_TRUE(passes(s, kWang));
    s.second_strokes = range(5, 25);
    s.total_strokes = range(10, 45);
    EXPECT_TRUE(passes(s, kWang));  // 8, 0 and 4 + 8 + 0
    s.total_strokes = range(13, 45);
    EXPECT_FALSE(passes(s, kWang));
    s.total_strokes = {};
    s.third_strokes = range(5, 25);  // a checked range sees the 0 of the absent character
    EXPECT_FALSE(passes(s, kWang));

    struct Case {
        StrokeKind kind;
        StrokeRange second, third, total;
        bool lin;
    } cases[] = {
        {StrokeKind::Simplified, range(10, 10), {}, range(26, 26), true},
        {StrokeKind::Kangxi, range(10, 10), {}, {}, false},
        {StrokeKind::Kangxi, range(11, 11), range(8, 8), range(27, 27), true},
        {StrokeKind::Simplified, range(11, 5), {}, {}, false},  // a reversed range keeps nothing
    };
    for (const Case& c : cases) {
        FilterSettings t = page(FilterPage::Strokes);
        t.stroke_kind = c.kind;
        t.second_strokes = c.second;
        t.third_strokes = c.third;
        t.total_strokes = c.total;
        EXPECT_EQ(passes(t, kLin), c.lin) << c.second.from << " " << c.total.from;
    }
}

TEST(ListFilter, PinyinAndTextPages) {
    FilterSettings s = page(FilterPage::Pinyin);
    s.second_pinyin = "hao";
    EXPECT_TRUE(passes(s, kLin));
    s.third_pinyin = "ming";
    EXPECT_TRUE(passes(s, kLin));
    EXPECT_FALSE(passes(s, kWang));
    s = page(FilterPage::Pinyin);
    s.any_pinyin = "ming";
    EXPECT_TRUE(passes(s, kLin));
    EXPECT_TRUE(passes(s, kWang));
    s.any_pinyin = "min";  // exact comparison
    EXPECT_FALSE(passes(s, kLin));
    EXPECT_EQ(lower_ascii("MinG"), "ming");

    s = page(FilterPage::Text);
    EXPECT_TRUE(passes(s, kLin));
    s.required_text = "浩";
    EXPECT_TRUE(passes(s, kLin));
    EXPECT_FALSE(passes(s, kWang));
    s.required_text = "\xB0";  // half a character never matches across a boundary
    EXPECT_FALSE(passes(s, kLin));
}

TEST(ListFilter, MeaningKeepsNamesWhoseGivenCharactersHoldTheWord) {
    struct Case {
        const char* word;
        const char* name;
        const char* contains;  // the full-name text condition beside it
        bool kept;
    } cases[] = {
        {"玉", "林琳", "", true},      // 琳: a fine jade
        {"玉", "林明瑶", "", true},    // the second given character holds it
        {"玉", "林玉", "", true},      // the character itself is glossed with the word
        {"玉", "林明", "", false},     //
        {"树木", "林明", "", false},   // the surname's gloss does not count
        {"树木", "林森", "", true},    //
        {"光明", "林明", "", true},    // found in the naming sense
        {"光明", "林浩", "", false},   //
        {"", "林浩", "", true},        // no word keeps every name
        {"玉", "林明瑶", "明", true},  // both conditions hold
        {"玉", "林琳", "明", false},   // the text condition still applies
    };
    for (const Case& c : cases) {
        FilterSettings s = page(FilterPage::Text);
        s.meaning_text = c.word;
        s.required_text = c.contains;
        const std::string name = c.name;
        EXPECT_EQ(list_row_passes(s, name, std::string_view(name).substr(2), ""), c.kept)
            << u(c.word) << " " << u(c.name);
    }
}

TEST(ListFilter, RowTestThinsAResultList) {
    ResultList list;
    // Elements come from the characters: 木水火, 木火, 木金土.
    for (const char* name : {"林浩明", "林明", "林金坤"})
        list.rows.push_back(ResultRow::make(name, {}, 0, 0, 0));
    ASSERT_EQ(list.rows[2].text(kElementsColumn), "木金土");
    FilterSettings s = page(FilterPage::Elements);
    s.forbidden_elements = ElementSet::from_text("土");
    EXPECT_EQ(filter_result_list(list, "林", list_row_test(s)), 2u);
    EXPECT_EQ(list.rows[1].name(), "林明");
}

TEST(SurnameLock, FixesTheSurnameElement) {
    const SurnameLock lin = surname_lock("林");
    EXPECT_EQ(lin.index, 1);
    EXPECT_EQ(lin.element, "木");
    EXPECT_EQ(filter_caption("林", lin), "设置筛选条件(姓氏林的属性为木,因此为固定选项)");
    EXPECT_EQ(surname_lock("").index, -1);
    EXPECT_EQ(filter_caption("", surname_lock("")), "设置筛选条件");
}

// "按喜用神": favourable elements for the given characters, unfavourable ones forbidden, the
// surname's own element never forbidden; the other groups stay as they were.
TEST(FavourablePreset, TicksTheGivenCharactersAndForbidsTheRest) {
    ElementBalance b;
    b.favourable = "木火";
    b.unfavourable = "金土";
    FilterSettings s = page(FilterPage::Elements);
    s.required_elements = ElementSet::from_text("水");
    s.required_on = true;
    apply_favourable_elements(s, b, surname_lock("王"), false);  // 王 is earth
    EXPECT_EQ(s.second_elements.text(), "木火");
    EXPECT_EQ(s.third_elements.text(), "木火");
    EXPECT_TRUE(s.second_elements_on && s.third_elements_on && s.forbidden_on);
    EXPECT_EQ(s.forbidden_elements.text(), "金");
    EXPECT_EQ(s.required_elements.text(), "水");
    s.required_elements = {};
    EXPECT_TRUE(passes(s, {"王林炎", "林炎", "土木火"}));
    EXPECT_FALSE(passes(s, {"王林铭", "林铭", "土木金"}));

    FilterSettings two = page(FilterPage::Elements);
    b.unfavourable = "土";
    apply_favourable_elements(two, b, surname_lock("王"), true);
    EXPECT_TRUE(two.third_elements.empty());
    EXPECT_FALSE(two.third_elements_on);
    EXPECT_FALSE(two.forbidden_on);  // only the surname's element was unfavourable
}

TEST(RequiredElements, AFourthIsTooMany) {
    EXPECT_FALSE(required_limit_exceeded(ElementSet::from_text("金木水")));
    EXPECT_TRUE(required_limit_exceeded(ElementSet::from_text("金木水火")));
}

TEST(ClassicFilter, ItemsAndGenerationCharacter) {
    const std::string text = "王浩明  王明杰\r\n 王子轩 王浩杰 ";
    EXPECT_EQ(classic_filter_items(text),
              (std::vector<std::string>{"王浩明", "王明杰", "王子轩", "王浩杰"}));

    const std::vector<std::string> three = {"王浩明", "王浩杰", "王子明"};
    EXPECT_EQ(insert_generation_char(three, "王", false, "德", 2),
              (std::vector<std::string>{"王德明", "王德杰"}));
    EXPECT_EQ(insert_generation_char(three, "王", false, "德", 3),
              (std::vector<std::string>{"王浩德", "王子德"}));
    const std::vector<std::string> two = {"王浩", "王明", "王浩"};
    EXPECT_EQ(insert_generation_char(two, "王", true, "德", 2),
              (std::vector<std::string>{"王德浩", "王德明"}));
    EXPECT_EQ(insert_generation_char(two, "王", true, "德", 3),
              (std::vector<std::string>{"王浩德", "王明德"}));
    // Without a character the names stay as they are.
    EXPECT_EQ(insert_generation_char(three, "王", false, "", 0), three);
}

TEST(ClassicFilter, CheckedGroupsDecide) {
    FilterSettings s = page(FilterPage::Elements);
    // A checked group with no element removes every item.
    s.second_elements_on = true;
    EXPECT_FALSE(classic_item_passes(s, "林浩明"));
    s.second_elements.set(2);  // 水
    EXPECT_TRUE(classic_item_passes(s, "林浩明"));
    // Element boxes of an unchecked group are not consulted.
    s.forbidden_elements = ElementSet::from_text("木");
    EXPECT_TRUE(classic_item_passes(s, "林浩明"));
    s.forbidden_on = true;
    EXPECT_FALSE(classic_item_passes(s, "林浩明"));

    // The second given character: an absent one passes once an element is chosen.
    FilterSettings t = page(FilterPage::Elements);
    t.third_elements_on = true;
    EXPECT_FALSE(classic_item_passes(t, "王明"));
    t.third_elements.set(0);
    EXPECT_TRUE(classic_item_passes(t, "王明"));
    EXPECT_FALSE(classic_item_passes(t, "林浩明"));

    // A checked pinyin box with an empty text keeps only items without that character.
    FilterSettings p = page(FilterPage::Pinyin);
    p.third_pinyin_on = true;
    EXPECT_TRUE(classic_item_passes(p, "王明"));
    EXPECT_FALSE(classic_item_passes(p, "林浩明"));
}

TEST(ClassicFilter, WholeRun) {
    FilterSettings s = page(FilterPage::Strokes);
    s.second_strokes = range(5, 9);
    std::size_t calls = 0;
    const ClassicFilterResult r = apply_classic_filter(s, "王浩明  王明杰 \r\n王子轩 ", "王", false,
                                                       [&](std::size_t, std::size_t) { ++calls; });
    EXPECT_FALSE(r.refused);
    EXPECT_EQ(r.text, "王明杰 ");  // 浩 10, 子 3 strokes
    EXPECT_EQ(calls, 3u);

    EXPECT_TRUE(apply_classic_filter(s, "欧阳明杰 ", "欧阳", false).refused);

    FilterSettings g = page(FilterPage::Fifth);
    g.generation_char = "德";
    g.generation_position = 2;
    g.required_text = "明";
    EXPECT_EQ(apply_classic_filter(g, "王浩明 王子明 王浩杰", "王", false).text, "王德明 ");
}

}  // namespace
}  // namespace lancheng
