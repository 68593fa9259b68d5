/*
 * Checks the nine deductions and the score taken from 100. Deductions 0 to 4 come from the five
 * grids, by each grid's verdict and kind; 5 to 8 come from the three-talent verdicts and the
 * relation verdict. The fast score_of_grids must always agree with score_grids and score_name,
 * including after the scoring parameters change. The parameters are global state, so the test that
 * changes them sets the shipped field back before it ends. Last come score formatting and the
 * comment bands.
 */
#include "numerology/name_score.h"

#include <gtest/gtest.h>

#include <array>

#include "numerology/number_table.h"
#include "numerology/relation_table.h"
#include "numerology/scoring_parameters.h"
#include "platform/data_access.h"
#include "platform/gbk_text.h"
#include "tests/support/test_support.h"

namespace lancheng {
namespace {

using Deductions = std::array<double, 9>;

// One known name per row, with every value score_name must reproduce from the text alone.
struct NameCase {
    const char *surname, *given;
    FiveGrids grids;
    const char* talents;
    const char* relation;
    Deductions deductions;
    double score;
};

TEST(NameScore, KnownNames) {
    const NameCase cases[] = {
        {"王", "小明", {5, 7, 11, 15, 9}, "土金木", "吉", {0, 0, 0, 0, 2, 5, 2, 0, 0}, 91},
        {"李", "明", {8, 15, 9, 15, 2}, "金土水", "平", {0, 0, 10, 0, 2, 5, 2, 0, 0.5}, 80.5},
        {"张", "伟", {12, 22, 12, 22, 2}, "木木木", "平", {1, 15, 10, 15, 2, 0, 0, 0, 0.5}, 56.5},
    };
    for (const auto& c : cases) {
        const NameScore s = score_name(c.surname, c.given);
        const std::string name = test::u(std::string(c.surname) + c.given);
        EXPECT_EQ(s.grids, c.grids) << name;
        EXPECT_EQ(s.talents, c.talents) << name;
        EXPECT_EQ(s.relation_verdict, c.relation) << name;
        EXPECT_EQ(s.deductions, c.deductions) << name;
        EXPECT_EQ(s.score, c.score) << name;
        // Scoring the grids alone must give the same score, so the talents and relation depend
        // only on the grids.
        EXPECT_EQ(score_of_grids(c.grids), c.score) << name;
    }
}

TEST(NameScore, GridPenaltiesByVerdictAndKind) {
    // 3 大吉, 7 吉, 6 半吉, 4 凶, 2 大凶; numbers outside 1..81 carry no deduction.
    const struct {
        int n;
        // A grid's penalty follows its verdict and its kind, not its number. 80 carries an unlucky
        // verdict and costs as much as 4, while 81 costs nothing.
        std::array<double, 5> by_kind;  // heaven, person, earth, total, outer
    } cases[] = {{3, {0, 0, 0, 0, 0}},     {7, {0, 0, 0, 0, 0}},    {6, {0, 5, 1, 5, 1}},
                 {4, {1, 15, 10, 15, 2}},  {2, {1, 15, 10, 15, 2}}, {81, {0, 0, 0, 0, 0}},
                 {80, {1, 15, 10, 15, 2}}, {82, {0, 0, 0, 0, 0}},   {0, {0, 0, 0, 0, 0}},
                 {-4, {0, 0, 0, 0, 0}}};
    for (const auto& c : cases)
        for (int k = 0; k < 5; ++k)
            EXPECT_EQ(grid_penalty(c.n, GridKind(k + 1)), c.by_kind[k]) << c.n << " kind " << k + 1;
    // A grid of 82 or more deducts nothing, whatever its kind.
    EXPECT_EQ(score_grids({82, 83, 84, 85, 86}).deductions[0], 0);
    // Beyond 81 there is no verdict, so every grid kind deducts 0.
    for (int k = 0; k < 5; ++k) EXPECT_EQ(score_grids({82, 82, 82, 82, 82}).deductions[k], 0);
}

// The four values are the talent, base-luck, success-luck and relation penalties. From the rows:
// talent costs 5, 1 or 0 for unlucky, even or lucky. Base luck costs 2 or 0 for unlucky or lucky.
// Success luck costs 2, 0.5 or 0. The relation costs 1, 0.5 or 0.
TEST(NameScore, TalentPenalties) {
    EXPECT_EQ(talent_penalties("金金火", "凶"), (std::array<double, 4>{5, 2, 2, 1}));
    EXPECT_EQ(talent_penalties("土木木", "平"), (std::array<double, 4>{1, 0, 2, 0.5}));
    EXPECT_EQ(talent_penalties("火火火", "吉"), (std::array<double, 4>{1, 0, 0.5, 0}));
    EXPECT_EQ(talent_penalties("木火土", "吉"), (std::array<double, 4>{0, 0, 0, 0}));
    EXPECT_EQ(talent_penalties("", "凶"), (std::array<double, 4>{0, 0, 0, 0}));
    // An empty key or an unknown element gives no talent entry, so even an unlucky relation
    // deducts nothing.
    EXPECT_EQ(talent_penalties("未金木", "大凶"), (std::array<double, 4>{0, 0, 0, 0}));
}

// Walks a deterministic spread of grids, including numbers outside 1..81 and every digit pair.
template <typename F>
void for_spread_of_grids(F&& f) {
    // A fixed-seed linear congruential generator, so every run walks the same 60000 grids. Values
    // run from -3 to 96 to reach numbers outside 1..81.
    unsigned x = 12345;
    auto next = [&] {
        x = x * 1103515245u + 12345u;
        return static_cast<int>((x >> 8) % 100) - 3;  // -3 .. 96
    };
    for (int i = 0; i < 60000; ++i) f(FiveGrids{next(), next(), next(), next(), next()});
}

TEST(NameScore, IndexedScoreEqualsTextSearch) {
    // The verdict is empty exactly when the number lies outside 1..81, the same rule the penalties
    // rely on.
    for (int n = -3; n <= 90; ++n) EXPECT_EQ(read_number_verdict(n).empty(), n < 1 || n > 81) << n;
    for_spread_of_grids([](const FiveGrids& g) {
        ASSERT_EQ(score_of_grids(g), score_grids(g).score)
            << g.heaven << " " << g.person << " " << g.earth << " " << g.total << " " << g.outer;
    });
}

TEST(NameScore, NoNameBelow47) {
    double lowest = 100;
    for (int s1 = 1; s1 <= 36; ++s1)
        for (int s2 = 0; s2 <= 36; ++s2)
            for (int g1 = 1; g1 <= 36; ++g1)
                for (int g2 = 0; g2 <= 36; ++g2) {
                    const int sn[2] = {s1, s2}, gn[2] = {g1, g2};
                    // A second stroke of 0 shortens the span to one character. The loops therefore
                    // cover single and double surnames and given names: 36·37·36·37 = 1774224
                    // shapes.
                    const FiveGrids g = five_grids_from_strokes(std::span(sn, s2 ? 2 : 1),
                                                                std::span(gn, g2 ? 2 : 1));
                    lowest = std::min(lowest, score_of_grids(g));
                }
    EXPECT_GE(lowest, 47);
    // Every deduction at its maximum.
    EXPECT_EQ(100 - 1 - 15 - 10 - 15 - 2 - 5 - 2 - 2 - 1, 47);
}

TEST(NameScore, ParametersChangeTheDeductions) {
    // Fields are split on backslashes. With these values, 王小明's talent and base-luck deductions
    // become 7 and 3, so 100-2-7-3 = 88.
    set_scoring_parameters("|\\2\\3\\3\\7\\格");
    EXPECT_EQ(scoring_parameters().p5, 7);
    const NameScore s = score_name("王", "小明");  // 土金木: 凶 凶 吉, relation 吉
    EXPECT_EQ(s.deductions[5], 7);
    EXPECT_EQ(s.deductions[6], 3);
    EXPECT_EQ(s.score, 88);
    for_spread_of_grids(
        [](const FiveGrids& g) { ASSERT_EQ(score_of_grids(g), score_grids(g).score); });
    // Restores the global parameters so that later tests score with the shipped values again.
    set_scoring_parameters(kShippedScoringField);
    EXPECT_EQ(score_name("王", "小明").score, 91);

    // Empty text yields an empty separator and zero numbers, not an error.
    const ScoringParameters empty = parse_scoring_parameters("");
    EXPECT_EQ(empty.key_separator, "");
    EXPECT_EQ(empty.p5, 0);
    // The defaults are the fifth field of the shipped generation parameter record.
    const auto fields = gbk_split(embedded_data("generation/parameters.txt"), "/");
    ASSERT_GE(fields.size(), 5u);
    // The record's field may end in CR or LF, which are stripped before the compare.
    EXPECT_EQ(fields[4].substr(0, fields[4].find_last_not_of("\r\n") + 1), kShippedScoringField);
    const ScoringParameters shipped = parse_scoring_parameters(kShippedScoringField);
    EXPECT_EQ(shipped.key_separator, "|");
    // Packs the four shipped numbers into one value: p2=1, p3=2, item4=3, p5=5.
    EXPECT_EQ(shipped.p2 * 1000 + shipped.p3 * 100 + shipped.item4 * 10 + shipped.p5, 1235);
    EXPECT_EQ(shipped.grid_suffix, "格");
}

TEST(NameScore, FormatAndComment) {
    // Whole scores print with no decimal part; halves keep one digit.
    EXPECT_EQ(format_score(91), "91");
    EXPECT_EQ(format_score(80.5), "80.5");
    EXPECT_EQ(format_score(47), "47");
    EXPECT_EQ(format_score(100), "100");
    const struct {
        double score;
        const char* begins;
    } bands[] = {{47, "你的名字可能不是很好"},   {59.5, "你的名字可能不是很好"},
                 {60, "你的名字可能不太好"},     {69.99999995, "你的名字可能不太理想"},
                 {79.5, "你的名字可能不太理想"}, {80, "你的名字取得不错"},
                 {89.5, "你的名字取得不错"},     {89.99999999, "你的名字取得非常棒"},
                 {90, "你的名字取得非常棒"},     {100, "你的名字取得非常棒"}};
    // Values a hair below 70 or 90 already fall in the band above, which the checked 69.99999995
    // and 89.99999999 show. 59.5, 79.5 and 89.5 stay in the band below.
    for (const auto& b : bands)
        EXPECT_TRUE(score_comment(b.score).starts_with(b.begins)) << b.score;
}

}  // namespace
}  // namespace lancheng
