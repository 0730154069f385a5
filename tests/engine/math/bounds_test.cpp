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
    EXPECT_TRUE(sheet.intersects(box));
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
    EXPECT_EQ(b.min(), Vec3(-1, -1, -4));
    b.expand(2);
    EXPECT_EQ(b.min(), Vec3(-2, -2, -5));
    EXPECT_EQ(b.max(), Vec3(3, 4, 2));
}

TEST(Bounds, ClosestPointAndDistance) {
    Bounds box = Bounds::fromMinMax({0, 0, 0}, {2, 2, 2});
    EXPECT_EQ(box.closestPoint({1, 1, 1}), Vec3(1, 1, 1));
    EXPECT_EQ(box.closestPoint({5, 1, -3}), Vec3(2, 1, 0));
    EXPECT_EQ(box.sqrDistance({5, 1, 1}), 9.0f);
    EXPECT_EQ(box.sqrDistance({1, 1, 1}), 0.0f);
}

TEST(Bounds, IntersectsCountsTouching) {
    Bounds a = Bounds::fromMinMax({0, 0, 0}, {1, 1, 1});
    EXPECT_TRUE(a.intersects(Bounds::fromMinMax({1, 0, 0}, {2, 1, 1})));
    EXPECT_TRUE(a.intersects(Bounds::fromMinMax({0.5f, 0.5f, 0.5f}, {3, 3, 3})));
    EXPECT_FALSE(a.intersects(Bounds::fromMinMax({1.01f, 0, 0}, {2, 1, 1})));
    EXPECT_FALSE(a.intersects(Bounds::fromMinMax({0, 0, 2}, {1, 1, 3})));
}

TEST(Bounds, IntersectRay) {
    Bounds box = Bounds::fromMinMax({-1, -1, 4}, {1, 1, 6});
    struct Case {
        Ray ray;
        bool hit;
        float distance;
    };
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, true, 4},    // straight on
        {{{0, 0, 10}, {0, 0, -1}}, true, 4},  // from the far side
        {{{0, 0, 5}, {1, 0, 0}}, true, 0},    // starting inside
        {{{0, 0, 10}, {0, 0, 1}}, false, 0},  // box behind
        {{{0, 2, 0}, {0, 0, 1}}, false, 0},   // parallel, outside the slab
        {{{0, 1, 0}, {0, 0, 1}}, true, 4},    // grazing the top face
        {{{-5, 0, 5}, {1, 0, 0}}, true, 4},
    };
    for (const Case& c : cases) {
        float d = -1;
        EXPECT_EQ(box.intersectRay(c.ray, d), c.hit)
            << c.ray.origin.x << "," << c.ray.origin.y << "," << c.ray.origin.z;
        if (c.hit) {
            EXPECT_FLOAT_EQ(d, c.distance);
        }
    }
    Bounds sheet = Bounds::fromMinMax({-1, 0, -1}, {1, 0, 1});
    float d = 0;
    EXPECT_TRUE(sheet.intersectRay({{0, 3, 0}, {0, -1, 0}}, d));
    EXPECT_FLOAT_EQ(d, 3);
}

}  // namespace zel
