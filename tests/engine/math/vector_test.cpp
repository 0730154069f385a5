/*
 * Checks the vector operations on small cases worked by hand, including zero vectors, which must
 * give zero instead of dividing by a zero length. The == of these types is itself tolerant, so
 * EXPECT_EQ on vectors throughout these tests accepts tiny rounding errors.
 */
#include "engine/math/vector.hpp"

#include <gtest/gtest.h>

namespace zel {

TEST(Vector, EqualityIsWithinASquaredDistanceOf1e10) {
    // 9e-6 squared is 8.1e-11, just under the 1e-10 limit, while 2e-5 squared is 4e-10 and over
    // it.
    EXPECT_EQ(Vec3(1, 2, 3), Vec3(1, 2, 3 + 9e-6f));
    EXPECT_NE(Vec3(1, 2, 3), Vec3(1, 2, 3 + 2e-5f));
    EXPECT_EQ(Vec2(0, 0), Vec2(9e-6f, 0));
    EXPECT_NE(Vec2(0, 0), Vec2(2e-5f, 0));
}

TEST(Vector, NormalisingZeroGivesZero) {
    EXPECT_EQ(Vec3::zero().normalized(), Vec3::zero());
    EXPECT_EQ(Vec2::zero().normalized(), Vec2::zero());
    EXPECT_EQ(Vec3(3, 0, 4).normalized(), Vec3(0.6f, 0, 0.8f));
}

TEST(Vector, BlendsAndSteps) {
    EXPECT_EQ(Vec3::lerp({0, 0, 0}, {10, 0, 0}, 1.5f), Vec3(10, 0, 0));
    EXPECT_EQ(Vec3::lerpUnclamped({0, 0, 0}, {10, 0, 0}, 1.5f), Vec3(15, 0, 0));
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {10, 0, 0}, 3), Vec3(3, 0, 0));
    // A step longer than the distance left stops on the target.
    EXPECT_EQ(Vec3::moveTowards({0, 0, 0}, {1, 0, 0}, 3), Vec3(1, 0, 0));
    EXPECT_EQ(Vec2::moveTowards({0, 0}, {0, 4}, 1), Vec2(0, 1));
}

TEST(Vector, ProjectionAndAngles) {
    EXPECT_EQ(Vec3::project({3, 4, 0}, {2, 0, 0}), Vec3(3, 0, 0));
    EXPECT_EQ(Vec3::project({3, 4, 0}, Vec3::zero()), Vec3::zero());
    // The part along the normal is removed, which leaves (3, 0, 0).
    EXPECT_EQ(Vec3::projectOnPlane({3, 4, 0}, Vec3::up()), Vec3(3, 0, 0));
    EXPECT_NEAR(Vec3::angle(Vec3::right(), Vec3::forward()), 90.0f, 1e-4f);
    EXPECT_EQ(Vec3::angle(Vec3::zero(), Vec3::forward()), 0.0f);
    // Clockwise about +Y seen from above takes +Z to +X in our left-handed space.
    EXPECT_NEAR(Vec3::signedAngle(Vec3::forward(), Vec3::right(), Vec3::up()), 90.0f, 1e-4f);
    EXPECT_NEAR(Vec2::signedAngle(Vec2::right(), Vec2::up()), 90.0f, 1e-4f);
    EXPECT_EQ(Vec3::clampMagnitude({0, 10, 0}, 2), Vec3(0, 2, 0));
}

}  // namespace zel
