/*
 * Checks a box with sides along the axes: what it contains, how it grows and which of its points
 * is nearest. Flat and single-point boxes count as valid.
 */
#include "engine/math/bounds.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Bounds, ContainsIsInclusiveAndZeroThicknessIsValid) {
    Bounds box = Bounds::fromMinMax({0, 0, 0}, {2, 2, 2});
    for (Vec3 p : {Vec3{1, 1, 1}, Vec3{0, 0, 0}, Vec3{2, 2, 2}, Vec3{2, 1, 0}}) EXPECT_TRUE(box.contains(p));
    for (Vec3 p : {Vec3{-0.01f, 1, 1}, Vec3{1, 2.01f, 1}, Vec3{1, 1, 3}}) EXPECT_FALSE(box.contains(p));

    Bounds sheet = Bounds::fromMinMax({0, 1, 0}, {2, 1, 2});
    EXPECT_EQ(sheet.size(), Vec3(2, 0, 2));
    EXPECT_TRUE(sheet.contains({1, 1, 1}));
    EXPECT_FALSE(sheet.contains({1, 1.001f, 1}));
    Bounds point{{5, 5, 5}, {}};
    EXPECT_TRUE(point.contains({5, 5, 5}));
}

TEST(Bounds, EncapsulateAndExpand) {
    Bounds b{{0, 0, 0}, {}};
    b.encapsulate(Vec3{2, -1, 0});
    b.encapsulate(Vec3{-1, 3, 1});
    EXPECT_EQ(b.min(), Vec3(-1, -1, 0));
    EXPECT_EQ(b.max(), Vec3(2, 3, 1));
    b.encapsulate(Bounds::fromMinMax({0, 0, -4}, {1, 1, 1}));
    // Adding a box moves only the sides it passes: min z drops from 0 to -4, while x and y stay.
    EXPECT_EQ(b.min(), Vec3(-1, -1, -4));
    // The amount is the growth of the whole size, so 2 moves each side by 1.
    b.expand(2);
    EXPECT_EQ(b.min(), Vec3(-2, -2, -5));
    EXPECT_EQ(b.max(), Vec3(3, 4, 2));
}

TEST(Bounds, ClosestPoint) {
    Bounds box = Bounds::fromMinMax({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(box.closestPoint({1, 1, 1}), Vec3(1, 1, 1));
    // Each axis is clamped by itself: 5 comes down to 2, 1 stays, and -3 comes up to 0.
    EXPECT_EQ(box.closestPoint({5, 1, -3}), Vec3(2, 1, 0));
}

}  // namespace zel
