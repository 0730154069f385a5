/*
 * Checks rotations as quaternions: Euler angles in degrees both ways, look directions, blends,
 * angles and axes. Multiplying a quaternion by a vector turns the vector, and +z is forward.
 * Equality treats q and -q as the same rotation, so most checks compare whole rotations or their
 * effect on a vector and do not depend on the sign a function returns. Inputs with no clear
 * answer, such as a zero direction or axis, must give the identity.
 */
#include "engine/math/quat.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zel {
namespace {

bool finite(Quat q) { return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w); }

}  // namespace

TEST(Quat, EulerAxesFollowTheLeftHandedConvention) {
    struct Case {
        Vec3 euler, in, out;
    };
    const Case cases[] = {
        {{0, -90, 0}, Vec3::right(), Vec3::forward()}, {{0, 90, 0}, Vec3::forward(), Vec3::right()},
        {{90, 0, 0}, Vec3::forward(), Vec3::down()},   {{0, 0, 90}, Vec3::right(), Vec3::up()},
        {{0, 180, 0}, Vec3::forward(), Vec3::back()},
    };
    for (const Case& c : cases) {
        Vec3 got = Quat::euler(c.euler) * c.in;
        EXPECT_EQ(got, c.out) << c.euler.x << "," << c.euler.y << "," << c.euler.z << " gave " << got.x << "," << got.y
                              << "," << got.z;
    }
}

TEST(Quat, EulerComposesYawThenPitchThenRollAndProductAppliesRightFirst) {
    // The rightmost factor acts first, so a vector is rolled about z, then pitched about x, then
    // yawed about y.
    Quat composed = Quat::euler(0, 30, 0) * Quat::euler(20, 0, 0) * Quat::euler(0, 0, 40);
    EXPECT_EQ(Quat::euler(20, 30, 40), composed);
    // b first: roll +X up to +Y, then yaw leaves +Y alone.
    Vec3 v = (Quat::euler(0, 90, 0) * Quat::euler(0, 0, 90)) * Vec3::right();
    EXPECT_EQ(v, Vec3::up());
}

TEST(Quat, EulerAnglesReadBackIn0To360AndRoundTrip) {
    // At a pitch of 90 or -90, yaw and roll turn about the same axis and cannot be told apart. The
    // cases just beside those values test the change to that special handling.
    const Vec3 cases[] = {{10, 20, 30},  {-10, -20, -30}, {0, 0, 0},     {89.9f, 45, 10}, {-89.9f, 200, 300},
                          {90, 30, 0},   {90, 30, 50},    {-90, 10, 70}, {270, 0, 0},     {45, 359, 1},
                          {179, 10, 20}, {89.5f, 0, 5},   {90, 0, 0},    {89.8f, 20, 40}, {-89.76f, 0, 30}};
    for (Vec3 e : cases) {
        Quat q = Quat::euler(e);
        Vec3 back = q.eulerAngles();
        for (int i = 0; i < 3; ++i) {
            EXPECT_GE(back[i], 0.0f);
            // 360 itself is ruled out. Adding 360 to a tiny negative angle can round to exactly
            // 360 in a float, so that case needs care.
            EXPECT_LT(back[i], 360.0f);
        }
        // The rotation must match but the angles need not: pitch 179, yaw 10, roll 20 is the same
        // turn as pitch 1, yaw 190, roll 200.
        EXPECT_EQ(Quat::euler(back), q) << e.x << "," << e.y << "," << e.z << " read back as " << back.x << ","
                                        << back.y << "," << back.z;
    }
}

TEST(Quat, EulerAnglesOfPlainAnglesAreThemselves) {
    EXPECT_EQ(Quat::euler(10, 20, 30).eulerAngles(), Vec3(10, 20, 30));
    EXPECT_EQ(Quat::euler(-10, 0, 0).eulerAngles(), Vec3(350, 0, 0));
}

TEST(Quat, LookRotationLooksAlongTheDirectionEvenWhenDegenerate) {
    // Straight up and straight down are parallel to the up vector, so their cross product is zero
    // and gives no sideways axis.
    const Vec3 directions[] = {{0, 0, 1}, {1, 0, 0}, {0, 1, 0}, {0, -1, 0}, {0, 0, -1}, {1, 2, 3}, {0, 1e-3f, 1}};
    for (Vec3 d : directions) {
        Quat q = Quat::lookRotation(d);
        ASSERT_TRUE(finite(q));
        EXPECT_EQ(q * Vec3::forward(), d.normalized()) << d.x << "," << d.y << "," << d.z;
        EXPECT_NEAR(q.lengthSquared(), 1.0f, 1e-5f);
    }
    Quat zero = Quat::lookRotation(Vec3::zero());
    EXPECT_TRUE(finite(zero));
    EXPECT_EQ(zero, Quat::identity());
    // With a usable up vector, the head stays up.
    EXPECT_EQ(Quat::lookRotation({1, 0, 0}) * Vec3::up(), Vec3::up());
}

TEST(Quat, BlendsTakeTheShortWay) {
    Quat a = Quat::euler(0, 10, 0);
    Quat b = Quat::euler(0, 350, 0) * -1.0f;  // same rotation, opposite hemisphere
    for (auto blend : {&Quat::slerp, &Quat::lerp}) {
        Quat mid = blend(a, b, 0.5f);
        // The short way from 10 to 350 degrees passes through 0, so the middle is no turn at all;
        // the long way would give 180.
        EXPECT_EQ(mid, Quat::identity());
        // A straight blend of two different unit quaternions is shorter than 1, so lerp has to
        // rescale its result.
        EXPECT_NEAR(mid.lengthSquared(), 1.0f, 1e-5f);
        EXPECT_EQ(blend(a, b, 2.0f), b);  // clamped
        EXPECT_EQ(blend(a, b, -1.0f), a);
    }
    // slerp turns at an even speed, so a quarter of 120 degrees is exactly 30.
    EXPECT_EQ(Quat::slerp(Quat::euler(0, 0, 0), Quat::euler(0, 120, 0), 0.25f), Quat::euler(0, 30, 0));
}

TEST(Quat, EqualityIgnoresSignAndAngleMeasuresTheTurn) {
    Quat q = Quat::euler(30, 40, 50);
    EXPECT_EQ(q, q * -1.0f);
    EXPECT_NE(q, Quat::euler(30, 41, 50));
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 90, 0)), 90.0f, 1e-3f);
    // 270 degrees one way is 90 the other way, and the smaller angle is reported.
    EXPECT_NEAR(Quat::angle(Quat::identity(), Quat::euler(0, 270, 0)), 90.0f, 1e-3f);
}

TEST(Quat, FromToRotationTurnsTheOneOntoTheOther) {
    // The second and third pairs are opposite directions, where the cross product is zero and an
    // axis at right angles has to be chosen. The last pair is not of unit length, so both sides
    // are normalised before they are compared.
    const Vec3 pairs[][2] = {
        {{1, 0, 0}, {0, 1, 0}}, {{0, 0, 1}, {0, 0, -1}}, {{1, 0, 0}, {-1, 0, 0}}, {{1, 2, 3}, {-3, 1, 0}}};
    for (const auto& p : pairs) EXPECT_EQ(Quat::fromToRotation(p[0], p[1]) * p[0].normalized(), p[1].normalized());
}

TEST(Quat, AngleAxisRoundTripsAndInverseUndoes) {
    Quat q = Quat::angleAxis(70, {1, 1, 0});
    float degrees;
    Vec3 axis;
    q.toAngleAxis(degrees, axis);
    EXPECT_NEAR(degrees, 70.0f, 1e-3f);
    // The axis went in with length sqrt(2) and comes back with length 1.
    EXPECT_EQ(axis, Vec3(1, 1, 0).normalized());
    EXPECT_EQ(q.inverse() * q, Quat::identity());
    EXPECT_EQ(Quat::angleAxis(45, Vec3::zero()), Quat::identity());
}

}  // namespace zel
