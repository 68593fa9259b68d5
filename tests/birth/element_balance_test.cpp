#include "birth/element_balance.h"

#include <gtest/gtest.h>

#include "birth/bazi_reading.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

BirthInfo birthday(const char* y, const char* m, const char* d, const char* h) {
    return {BirthKind::Birthday, y, m, d, h};
}

// Worked by hand from the pillars (points in tenths, 金木水火土): stems 10 each, hidden stems
// 10 / 7+3 / 6+3+1, the month branch twice.
TEST(ElementBalance, WorkedExamples) {
    struct Case {
        const char* what;
        BirthInfo birth;
        FourPillars pillars;
        std::array<int, 5> tenths;
        int support, opposition;
        Strength strength;
        const char* favourable;
        const char* unfavourable;
    } cases[] = {
        // 癸 water among metal and water: 金 10+10+20(酉 twice)+1(丑)+6(申) = 47,
        // 水 10+10(子)+3(丑)+3(申) = 26, 土 10+6(丑)+1(申) = 17. Support 水+金 73 against 17.
        // Wood and fire tie at 0: wood first.
        {"strong",
         birthday("2008", "9", "10", "15"),
         {"戊子", "辛酉", "癸丑", "庚申"},
         {47, 0, 26, 0, 17},
         73,
         17,
         Strength::Strong,
         "木火",
         "金"},
        // 乙 wood in the earth month 未: 金 1(丑)+3(戌) = 4, 木 10+2(未 twice) = 12,
        // 水 10(子)+3(丑) = 13, 火 10+6(未 twice)+1(戌) = 17, 土 10+10+12(未 twice)+6(丑)+6(戌)
        // = 44. Support 木+水 25 against 65; earth leads the opposition.
        {"weak",
         birthday("2008", "7", "24", "19"),
         {"戊子", "己未", "乙丑", "丙戌"},
         {4, 12, 13, 17, 44},
         25,
         65,
         Strength::Weak,
         "水木",
         "土"},
        // 立春 2024 falls at 16:27 on 4 February. At 15h the year is still 癸卯 and the month
        // 乙丑: 金 10+2(丑 twice)+3(戌)+6(申) = 21, 木 10+10(卯) = 20, 水 10+6(丑)+3(申) = 19,
        // 火 1(戌), 土 10+12(丑)+6(戌)+1(申) = 29. 戊 earth: support 土+火 30 against 60; metal
        // leads the opposition.
        {"before 立春",
         birthday("2024", "2", "4", "15"),
         {"癸卯", "乙丑", "戊戌", "庚申"},
         {21, 20, 19, 1, 29},
         30,
         60,
         Strength::Weak,
         "火土",
         "金"},
        // At 17h: 甲辰 丙寅. 金 10+3(戌)+10(酉) = 23, 木 10+3(辰)+12(寅 twice) = 25, 水 1(辰),
        // 火 10+6(寅)+1(戌) = 17, 土 10+6(辰)+2(寅)+6(戌) = 24. Support 41 against 49: still
        // weak, but now wood leads the opposition.
        {"after 立春",
         birthday("2024", "2", "4", "17"),
         {"甲辰", "丙寅", "戊戌", "辛酉"},
         {23, 25, 1, 17, 24},
         41,
         49,
         Strength::Weak,
         "火土",
         "木"},
        // Support and opposition always sum to 90, so their difference is even: 6 is the
        // least that tips the verdict, 4 the most that stays 中和.
        // 壬 water in the month 戌: 金 10+10+6(戌 twice)+6(申)+3(戌) = 35, 水 10+3(申) = 13,
        // 火 10+7(午)+2(戌 twice)+1(戌) = 20, 土 3(午)+12(戌 twice)+1(申)+6(戌) = 22.
        // Support 48 against 42: strong by 0.6. Wood has none, then fire.
        {"just strong",
         birthday("1990", "11", "3", "19"),
         {"庚午", "丙戌", "壬申", "庚戌"},
         {35, 0, 13, 20, 22},
         48,
         42,
         Strength::Strong,
         "木火",
         "金"},
        // 癸 water in the month 辰: 金 10+10(酉) = 20, 木 1(未)+6(辰 twice)+1(未) = 8,
        // 水 10+10+2(辰 twice) = 22, 火 3+3(未 twice) = 6, 土 10+6(未)+12(辰 twice)+6(未) = 34.
        // Support 42 against 48: weak by 0.6.
        {"just weak",
         birthday("1991", "5", "3", "13"),
         {"辛未", "壬辰", "癸酉", "己未"},
         {20, 8, 22, 6, 34},
         42,
         48,
         Strength::Weak,
         "金水",
         "土"},
        // 乙 wood in the month 卯: 金 10+1(丑) = 11, 木 10+20(卯 twice)+3(亥) = 33, 水 7(亥)
        // +3(丑) = 10, 火 10+7(午) = 17, 土 10+3(午)+6(丑) = 19. Support 43 against 47 is within
        // the margin: 中和. Water is fewest and generates wood; of the rest earth has most.
        {"balanced within the margin",
         birthday("1990", "3", "11", "1"),
         {"庚午", "己卯", "乙亥", "丁丑"},
         {11, 33, 10, 17, 19},
         43,
         47,
         Strength::Balanced,
         "水木",
         "土"},
        // 壬 water: 金 10+6(申)+1(丑) = 17, 木 1(未)+6(辰 twice) = 7, 水 10+10+2(辰 twice)+3(申)
        // +3(丑) = 28, 火 10+3(未) = 13, 土 6(未)+12(辰 twice)+1(申)+6(丑) = 25. Support 水+金
        // 45 against 45. Wood is fewest and generates fire; of the rest water has most.
        {"balanced",
         birthday("2003", "4", "29", "1"),
         {"癸未", "丙辰", "壬申", "辛丑"},
         {17, 7, 28, 13, 25},
         45,
         45,
         Strength::Balanced,
         "木火",
         "水"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto reading = make_bazi_reading(c.birth);
        ASSERT_TRUE(reading);
        EXPECT_EQ(reading->pillars, c.pillars);
        const ElementBalance& b = reading->balance;
        EXPECT_EQ(b.tenths, c.tenths);
        EXPECT_EQ(b.support, c.support);
        EXPECT_EQ(b.opposition, c.opposition);
        EXPECT_EQ(b.strength, c.strength);
        EXPECT_EQ(b.favourable, c.favourable);
        EXPECT_EQ(b.unfavourable, c.unfavourable);
        EXPECT_FALSE(b.date_only);
        EXPECT_FALSE(b.custom);
    }
}

// The date alone: year, month and day pillars at noon, 7 points. 2008-09-10: 戊子 辛酉 癸丑.
// 金 10+20(酉 twice)+1(丑) = 31, 水 10+10(子)+3(丑) = 23, 土 10+6(丑) = 16.
TEST(ElementBalance, DateAloneCountsThreePillars) {
    const auto b = element_balance_of_birth(birthday("2008", "9", "10", "未知"));
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->date_only);
    EXPECT_EQ(b->tenths, (std::array<int, 5>{31, 0, 23, 0, 16}));
    EXPECT_EQ(b->support, 54);
    EXPECT_EQ(b->strength, Strength::Strong);
    EXPECT_EQ(b->favourable, "木火");
    EXPECT_EQ(b->unfavourable, "金");
    EXPECT_EQ(date_pillars(2008, 9, 10), (FourPillars{"戊子", "辛酉", "癸丑", ""}));

    // A known hour counts all four pillars; an impossible date counts nothing.
    EXPECT_FALSE(element_balance_of_birth(birthday("2008", "9", "10", "15"))->date_only);
    EXPECT_FALSE(element_balance_of_birth(birthday("2009", "2", "29", "未知")));
    EXPECT_FALSE(element_balance(FourPillars{"戊子", "辛酉", "癸", "庚申"}));
    EXPECT_FALSE(element_balance(FourPillars{"戊子", "辛酉", "癸丑", "庚庚"}));
}

TEST(ElementBalance, AParentsChoiceReplacesTheElements) {
    EXPECT_EQ(element_choice_from_text("水木|火"), (ElementChoice{"水木", "火"}));
    // Non-elements, repeats and an element on both sides are dropped.
    EXPECT_EQ(element_choice_from_text("水x水金|金土 土"), (ElementChoice{"水金", "土"}));
    EXPECT_EQ(element_choice_from_text(""), ElementChoice{});
    EXPECT_EQ(element_choice_text({"水木", "火"}), "水木|火");

    const ElementChoice choice{"金", "木"};
    const auto b = element_balance_of_birth(birthday("2008", "9", "10", "15"), choice);
    ASSERT_TRUE(b);
    EXPECT_TRUE(b->custom);
    EXPECT_EQ(b->favourable, "金");
    EXPECT_EQ(b->unfavourable, "木");
    EXPECT_EQ(b->strength, Strength::Strong);  // the points and the verdict stay computed
    EXPECT_FALSE(element_balance_of_birth(birthday("2008", "9", "10", "15"), {})->custom);

    // Kept in the settings beside the birth lists; the reading page says "自定".
    ASSERT_TRUE(save_element_choice(choice));
    EXPECT_EQ(saved_element_choice(), choice);
    compute_bazi_reading(birthday("2008", "9", "10", "15"), saved_element_choice());
    EXPECT_EQ(current_bazi_reading().balance.favourable, "金");
    EXPECT_NE(bazi_page_html(current_bazi_reading()).find("喜用神：金　忌神：木（自定）"),
              std::string::npos);
    ASSERT_TRUE(save_element_choice({}));
    EXPECT_TRUE(saved_element_choice().empty());
}

TEST(ElementBalance, WhatAGivenNameBrings) {
    const auto b = element_balance_of_birth(birthday("2008", "9", "10", "15"));  // 喜木火 忌金
    ASSERT_TRUE(b);
    struct Case {
        const char* given;
        const char* supplies;
        const char* carries;
        int rank;
    } cases[] = {
        {"林炎", "木火", "", 0},  // 林 木, 炎 火
        {"林铭", "木", "金", 1},  // 铭 金
        {"雅", "", "", 2},        // 雅 土
        {"钰", "", "金", 3},      // 钰 金
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(test::u(c.given));
        const ElementFit fit = element_fit_of_name(c.given, *b);
        EXPECT_EQ(fit.supplies, c.supplies);
        EXPECT_EQ(fit.carries, c.carries);
        EXPECT_EQ(element_fit_rank(fit), c.rank);
    }
    const auto notes = element_fit_notes("林铭", *b);
    ASSERT_EQ(notes.size(), 2u);
    EXPECT_FALSE(notes[0].warning);
    EXPECT_EQ(notes[0].text, "名字中「林」属木，补了八字的喜用神木");
    EXPECT_TRUE(notes[1].warning);
    EXPECT_EQ(notes[1].text, "名字中「铭」属金，是八字的忌神");

    // The score report's paragraph says what the computed elements leave out; a parent's own
    // are theirs to judge.
    const std::string html = element_fit_html("林铭", *b);
    EXPECT_NE(html.find("日主水身强，喜木火，忌金。按日主强弱计算，未作调候，不论从格。"),
              std::string::npos)
        << test::u(html);
    ElementBalance own = *b;
    apply_element_choice(own, {"金", "木"});
    EXPECT_EQ(element_fit_html("林铭", own).find("调候"), std::string::npos);
}

}  // namespace
}  // namespace lancheng
