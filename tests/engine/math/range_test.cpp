/*
 * Pins down the edge rules of float ranges, int ranges and layer masks: both ends of a range
 * belong to it, blends clamp their factor, and layers outside 0 to 31 are never members.
 */
#include "engine/math/range.hpp"

#include "engine/math/layer_mask.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Range, FloatRangeClampsBlendsAndContains) {
    FloatRange r{2, 4};
    EXPECT_EQ(r.clamp(5), 4.0f);
    EXPECT_EQ(r.clamp(1), 2.0f);
    EXPECT_TRUE(r.contains(2));
    EXPECT_TRUE(r.contains(4));
    EXPECT_FALSE(r.contains(4.01f));
    EXPECT_EQ(r.lerp(0.5f), 3.0f);
    EXPECT_EQ(r.lerp(7), 4.0f);
    EXPECT_EQ(r.inverseLerp(3.5f), 0.75f);
    EXPECT_EQ(r.length(), 2.0f);
}

TEST(Range, IntRangeIncludesBothEnds) {
    IntRange r{1, 3};
    EXPECT_EQ(r.count(), 3);
    EXPECT_TRUE(r.contains(3));
    EXPECT_FALSE(r.contains(4));
    EXPECT_EQ(r.clamp(-2), 1);
    EXPECT_EQ(r.lerp(0.5f), 2);
    // Int blends round to the nearest value: 1 + 0.8 * 2 = 2.6 gives 3.
    EXPECT_EQ(r.lerp(0.8f), 3);
    EXPECT_EQ(r.lerp(2), 3);
    EXPECT_EQ((IntRange{3, 1}).count(), 0);
}

TEST(LayerMask, MembershipAndBounds) {
    LayerMask m = LayerMask::of({0, 5, 31});
    // Layer n is bit n, so 0, 5 and 31 give 0x1 + 0x20 + 0x80000000.
    EXPECT_EQ(m.bits, 0x80000021u);
    EXPECT_TRUE(m.contains(5));
    EXPECT_TRUE(m.contains(31));
    EXPECT_FALSE(m.contains(4));
    EXPECT_FALSE(LayerMask{}.contains(32));
    EXPECT_FALSE(LayerMask{}.contains(-1));
    EXPECT_TRUE(LayerMask{}.contains(17));
    // Layers out of range are dropped rather than shifted into some other bit.
    EXPECT_EQ(LayerMask::of({-1, 32, 40}), LayerMask::none());
    EXPECT_EQ(m.without(5).with(6), LayerMask::of({0, 6, 31}));
    EXPECT_EQ(m & LayerMask::of({5, 6}), LayerMask::of({5}));
}

}  // namespace zel
