/*
 * Checks that a rectangle given by corner and size owns its minimum edges but not its maximum
 * ones, so rectangles laid side by side never both contain a point on their shared edge.
 */
#include "engine/math/rect.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Rect, EdgesCentreAndContains) {
    Rect r{10, 20, 100, 50};
    EXPECT_EQ(r.xMax(), 110.0f);
    EXPECT_EQ(r.yMax(), 70.0f);
    EXPECT_EQ(r.center(), Vec2(60, 45));
    EXPECT_EQ(r.size(), Vec2(100, 50));
    EXPECT_EQ(Rect::fromMinMax({10, 20}, {110, 70}), r);
    EXPECT_TRUE(r.contains({10, 20}));
    EXPECT_TRUE(r.contains({109.9f, 69.9f}));
    EXPECT_FALSE(r.contains({110, 30}));
    EXPECT_FALSE(r.contains({50, 70}));
    EXPECT_FALSE(r.contains({50, 19.9f}));
}

TEST(Rect, OverlapsNeedsSharedArea) {
    Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.overlaps({2, 2, 1, 1}));
    EXPECT_TRUE((Rect{2, 2, 1, 1}.overlaps(r)));
    // Touching along x = 10 shares no area, so it is no overlap.
    EXPECT_FALSE(r.overlaps({10, 0, 5, 5}));
    EXPECT_FALSE(r.overlaps({0, -5, 10, 5}));
    EXPECT_FALSE(r.overlaps({20, 20, 1, 1}));
}

}  // namespace zel
