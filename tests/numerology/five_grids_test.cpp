#include "numerology/five_grids.h"

#include <gtest/gtest.h>

#include <vector>

#include "tests/support/test_support.h"

namespace lancheng {
namespace {

struct StrokeCase {
    const char* what;
    std::vector<int> surname, given;
    FiveGrids grids;  // heaven, person, earth, total, outer
};

TEST(FiveGrids, FormulasForEveryNameShape) {
    const StrokeCase cases[] = {
        {"s1 g1 g2 (王小明)", {4}, {3, 8}, {5, 7, 11, 15, 9}},
        {"s1 s2 g1 (欧阳明)", {15, 17}, {8}, {32, 25, 9, 40, 16}},
        {"s1 g1", {7}, {8}, {8, 15, 9, 15, 2}},
        {"s1 s2 g1 g2", {15, 17}, {3, 8}, {32, 20, 11, 43, 23}},
        // A given name of three characters takes no part: earth 0, total = surname sum,
        // person = last surname count, outer = S - L + 1 for the single surname.
        {"three-character given name", {4}, {3, 8, 5}, {5, 4, 0, 4, 1}},
        {"empty given name", {15, 17}, {}, {32, 17, 0, 32, 15}},
        {"empty surname", {}, {3, 8}, {0, 3, 11, 11, 8}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(five_grids_from_strokes(c.surname, c.given), c.grids) << c.what;
    }
}

TEST(FiveGrids, NumbersAreNotReduced) {
    const std::vector<int> s{30, 30}, g{15, 15};
    const FiveGrids grids = five_grids_from_strokes(s, g);
    EXPECT_EQ(grids.total, 90);
    EXPECT_EQ(grids.heaven, 60);
}

TEST(FiveGrids, FromTextUsesKangxiCounts) {
    EXPECT_EQ(compute_five_grids("王", "小明"), (FiveGrids{5, 7, 11, 15, 9}));
    EXPECT_EQ(compute_five_grids("欧阳", "明"), (FiveGrids{32, 25, 9, 40, 16}));
    // Parts that are not one or two two-byte characters contribute nothing.
    EXPECT_EQ(compute_five_grids("王", "小明华"), (FiveGrids{5, 4, 0, 4, 1}));
    EXPECT_EQ(compute_five_grids("王a", "小明"), (FiveGrids{0, 3, 11, 11, 8}));
    EXPECT_EQ(compute_five_grids("", ""), FiveGrids{});
}

TEST(FiveGrids, ElementsAndThreeTalents) {
    const struct {
        int n;
        const char* element;
    } cases[] = {{0, "水"}, {1, "木"},  {2, "木"}, {3, "火"},  {14, "火"}, {5, "土"},  {26, "土"},
                 {7, "金"}, {48, "金"}, {9, "水"}, {10, "水"}, {81, "木"}, {90, "水"}, {-1, "未"}};
    for (const auto& c : cases) EXPECT_EQ(element_of_number(c.n), c.element) << c.n;
    EXPECT_EQ(three_talents_of({11, 17, 16, 0, 0}), "木金土");
    EXPECT_EQ(three_talents_of({5, 7, 11, 15, 9}), "土金木");
}

}  // namespace
}  // namespace lancheng
