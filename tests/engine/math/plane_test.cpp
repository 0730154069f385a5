/*
 * Checks rays and planes. Both bring their direction or normal to unit length, so the distances
 * they give are true lengths.
 */
#include "engine/math/plane.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Ray, DirectionIsNormalised) {
    Ray ray({1, 0, 0}, {0, 0, 5});
    EXPECT_EQ(ray.direction, Vec3::forward());
    EXPECT_EQ(ray.point(2), Vec3(1, 0, 2));
    // A zero direction cannot be normalised and stays zero.
    EXPECT_EQ(Ray({}, {}).direction, Vec3::zero());
}

TEST(Plane, DistanceAndClosestPoint) {
    Plane floor(Vec3{0, 2, 0}, Vec3{0, 1, 0});
    EXPECT_EQ(floor.normal, Vec3::up());
    // The floor passes through y = 1, so a point at y = 4 is 3 above it. The given normal has
    // length 2 and would double this if it were not normalised.
    EXPECT_FLOAT_EQ(floor.getDistanceToPoint({5, 4, 5}), 3);
    EXPECT_FLOAT_EQ(floor.getDistanceToPoint({5, -1, 5}), -2);
    EXPECT_EQ(floor.closestPointOnPlane({3, 7, -2}), Vec3(3, 1, -2));
    EXPECT_FLOAT_EQ(floor.flipped().getDistanceToPoint({0, 3, 0}), -2);
}

TEST(Plane, RaycastHitsFromEitherSideAndMissesParallelOrBehind) {
    Plane wall(Vec3::back(), Vec3{0, 0, 5});
    struct Case {
        Ray ray;
        bool hit;
        float enter;
    };
    // The slanted direction becomes (0, 0.6, 0.8), so reaching z = 5 from z = 1 takes 4 / 0.8 = 5.
    // A plane behind the ray is a miss but still reports its negative distance.
    const Case cases[] = {
        {{{0, 0, 0}, {0, 0, 1}}, true, 5},    // from the front
        {{{0, 0, 9}, {0, 0, -1}}, true, 4},   // from the back
        {{{0, 0, 1}, {0, 3, 4}}, true, 5},    // slanted
        {{{0, 0, 0}, {1, 0, 0}}, false, 0},   // parallel
        {{{0, 0, 9}, {0, 0, 1}}, false, -4},  // behind
        {{{0, 0, 5}, {0, 0, 1}}, true, 0},    // starting on it
    };
    for (const Case& c : cases) {
        // Starts at a value that no case expects, so a raycast that leaves it unset fails, even on
        // a miss.
        float enter = 123;
        EXPECT_EQ(wall.raycast(c.ray, enter), c.hit) << c.ray.origin.z;
        EXPECT_FLOAT_EQ(enter, c.enter) << c.ray.origin.z;
    }
}

}  // namespace zel
