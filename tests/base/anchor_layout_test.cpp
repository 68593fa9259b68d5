#include "base/anchor_layout.h"

#include <gtest/gtest.h>

namespace lancheng {
namespace {

TEST(AnchorLayout, StylesAndTheirEffect) {
    // Control at (10, 20) size 100 x 30 in a 400 x 300 client; the client then grows by
    // 100 x 50.
    struct Case {
        int style;
        AnchorRect after;
    };
    const Case cases[] = {
        {1, {10, 20, 200, 80}},   // stretches both ways
        {2, {10, 70, 100, 30}},   // follows the bottom, stays left
        {3, {110, 70, 100, 30}},  // follows the bottom-right corner
        {4, {10, 20, 100, 80}},   // stretches in height only
        {5, {10, 70, 200, 30}},   // stretches in width, follows the bottom
        {6, {110, 20, 100, 80}},  // at the right, stretches in height
        {7, {110, 20, 100, 30}},  // follows the top-right corner
    };
    for (const Case& c : cases) {
        const auto flags = anchor_style_flags(c.style);
        ASSERT_TRUE(flags) << c.style;
        const AnchorRecord r = measure_anchor({10, 20, 100, 30}, 400, 300, *flags);
        EXPECT_EQ(r.right, 290);
        EXPECT_EQ(r.bottom, 250);
        EXPECT_EQ(anchor_layout(r, 500, 350), c.after) << "style " << c.style;
        // Back to the enrolled size gives the enrolled place: nothing drifts.
        EXPECT_EQ(anchor_layout(r, 400, 300), (AnchorRect{10, 20, 100, 30})) << c.style;
    }
    for (int style : {0, 8, -1, 100}) EXPECT_FALSE(anchor_style_flags(style)) << style;
}

TEST(AnchorLayout, ShrinkingBelowTheMarginsGivesNegativeSizes) {
    const AnchorRecord r = measure_anchor({8, 40, 200, 100}, 300, 200, *anchor_style_flags(1));
    // Margins: left 8, right 92, top 40, bottom 60.
    EXPECT_EQ(anchor_layout(r, 250, 150), (AnchorRect{8, 40, 150, 50}));
    EXPECT_EQ(anchor_layout(r, 90, 80), (AnchorRect{8, 40, -10, -20}));
}

}  // namespace
}  // namespace lancheng
