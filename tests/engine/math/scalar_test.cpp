/*
 * Fixes the numeric behaviour of the scalar helpers and of smoothDamp, with weight on the edge
 * cases: reversed bounds, zero lengths, angles across 360 and zero time steps. The smoothDamp
 * tests pass the velocity by reference from call to call, as a frame loop does, and check both the
 * returned position and the velocity left behind. Expected values that floats hold exactly are
 * compared with EXPECT_EQ, while rounded ones get a tolerance.
 */
#include "engine/math/scalar.hpp"

#include <gtest/gtest.h>

namespace zel::math {

TEST(Scalar, ClampToleratesMinAboveMax) {
    struct Case {
        float v, lo, hi, expected;
    };
    const Case cases[] = {
        {5, 0, 10, 5},
        {-1, 0, 10, 0},
        {11, 0, 10, 10},
        {0, 0, 10, 0},
        {10, 0, 10, 10},
        // lo > hi: below lo gives lo, everything else hi.
        {-5, 10, 0, 10},
        {5, 10, 0, 10},
        {20, 10, 0, 0},
    };
    for (const Case& c : cases) EXPECT_EQ(clamp(c.v, c.lo, c.hi), c.expected) << c.v << " in " << c.lo << ".." << c.hi;
    EXPECT_EQ(clamp(7, 10, 0), 10);
    EXPECT_EQ(clamp01(1.5f), 1.0f);
}

TEST(Scalar, LerpsAndInverseLerp) {
    EXPECT_EQ(lerp(2, 4, 0.5f), 3.0f);
    EXPECT_EQ(lerp(2, 4, 3), 4.0f);
    EXPECT_EQ(lerp(2, 4, -1), 2.0f);
    EXPECT_EQ(lerpUnclamped(2, 4, 2), 6.0f);
    EXPECT_EQ(inverseLerp(2, 4, 3), 0.5f);
    // Reversed ends still work: (3.5 - 4) / (2 - 4) = 0.25.
    EXPECT_EQ(inverseLerp(4, 2, 3.5f), 0.25f);
    EXPECT_EQ(inverseLerp(2, 4, 9), 1.0f);
    // Equal ends give 0 instead of dividing by zero.
    EXPECT_EQ(inverseLerp(3, 3, 3), 0.0f);
    EXPECT_EQ(smoothStep(0, 10, 0.5f), 5.0f);
    // The curve starts flat: 3 * 0.01 - 2 * 0.001 = 0.028, so the result is about 0.28 where a
    // straight line gives 1.
    EXPECT_LT(smoothStep(0, 10, 0.1f), 1.0f);
    EXPECT_EQ(smoothStep(0, 10, 2), 10.0f);
}

TEST(Scalar, AnglesGoTheShortWay) {
    struct Case {
        float from, to, delta;
    };
    // Differences are wrapped by whole turns, and a half turn comes out as +180: 540 - 0 drops one
    // turn to 180, and 90 + 720 drops two to 90.
    const Case cases[] = {{10, 350, -20}, {350, 10, 20}, {0, 180, 180}, {0, 540, 180}, {-720, 90, 90}, {0, 0, 0}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(deltaAngle(c.from, c.to), c.delta) << c.from << " -> " << c.to;
    // The result is not wrapped back: halfway along the 20 degree arc from 350 is 360, not 0.
    EXPECT_FLOAT_EQ(lerpAngle(350, 10, 0.5f), 360);
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 5), 355);
    // A step larger than the remaining arc returns the target as given, 10 rather than 370.
    EXPECT_FLOAT_EQ(moveTowardsAngle(350, 10, 50), 10);
}

TEST(Scalar, StepsRepeatsAndPingPong) {
    EXPECT_EQ(moveTowards(0, 10, 3), 3.0f);
    EXPECT_EQ(moveTowards(0, -10, 3), -3.0f);
    EXPECT_EQ(moveTowards(0, 2, 3), 2.0f);
    EXPECT_FLOAT_EQ(repeat(7.5f, 3), 1.5f);
    // Negative input wraps upwards into the range, unlike std::fmod, which would keep the sign and
    // give -0.5.
    EXPECT_FLOAT_EQ(repeat(-0.5f, 3), 2.5f);
    EXPECT_EQ(repeat(5, 0), 0.0f);
    // The wave has period 6: 4 is one past the peak at 3, so it has come back to 2.
    EXPECT_FLOAT_EQ(pingPong(4, 3), 2.0f);
    EXPECT_FLOAT_EQ(pingPong(7, 3), 1.0f);
    EXPECT_EQ(pingPong(7, 0), 0.0f);
}

TEST(Scalar, ApproximatelyIsRelative) {
    EXPECT_TRUE(approximately(1.0f, 1.0f + 5e-7f));
    EXPECT_FALSE(approximately(1.0f, 1.00001f));
    EXPECT_TRUE(approximately(1e6f, 1e6f + 0.5f));
    // The tolerance scales with the values, so next to zero even 1e-30 counts as different.
    EXPECT_FALSE(approximately(0.0f, 1e-30f));
    EXPECT_TRUE(approximately(0.0f, -0.0f));
    EXPECT_EQ(sign(0), 1.0f);
    EXPECT_EQ(sign(-0.5f), -1.0f);
}

TEST(SmoothDamp, ApproachesWithoutOvershootFromEitherSide) {
    for (float start : {0.0f, 20.0f}) {
        float x = start, velocity = 0;
        float previousGap = std::fabs(10 - x);
        for (int frame = 0; frame < 600; ++frame) {
            x = smoothDamp(x, 10, velocity, 0.3f, kInfinity, 1 / 60.0f);
            // The gap is signed by the starting side, so passing 10 makes it negative and fails
            // the first assertion.
            float gap = start < 10 ? 10 - x : x - 10;
            ASSERT_GE(gap, 0.0f) << "overshot at frame " << frame;
            ASSERT_LE(gap, previousGap);
            previousGap = gap;
        }
        EXPECT_NEAR(x, 10, 1e-3f);
    }
}

TEST(SmoothDamp, LargeStepsStillDoNotOvershoot) {
    float velocity = 50;
    // At 50 units a second, a step of one second would fly far past 1; the result must stop on the
    // target and the velocity be cleared, or the next frame would move off again.
    EXPECT_EQ(smoothDamp(0, 1, velocity, 0.1f, kInfinity, 1), 1.0f);
    EXPECT_EQ(velocity, 0.0f);
    Vec3 v3{0, 0, 100};
    Vec3 goal{1, 2, 3};
    Vec3 p = smoothDamp(Vec3{}, goal, v3, 0.1f, kInfinity, 5);
    // The dot product is positive only if p lies beyond the goal, seen along the line from the
    // origin.
    EXPECT_LE(Vec3::dot(p - goal, goal), 0.0f);
    EXPECT_NEAR(Vec3::distance(p, goal), 0, 1e-2f);
}

TEST(SmoothDamp, ZeroTimeArrivesAndZeroStepStays) {
    float velocity = 3;
    // Zero smoothing time wins over the speed limit, as 10 / 60 would allow a step of only 0.17.
    EXPECT_EQ(smoothDamp(0, 5, velocity, 0, 10, 1 / 60.0f), 5.0f);
    EXPECT_EQ(velocity, 0.0f);
    velocity = 3;
    // A zero time step, as in a paused frame, must change neither position nor velocity.
    EXPECT_EQ(smoothDamp(0, 5, velocity, 0.3f, kInfinity, 0), 0.0f);
    EXPECT_EQ(velocity, 3.0f);
    velocity = 0;
    // Already on the target with no time passing, a velocity derived by dividing by the step would
    // be 0 / 0, hence the finite check.
    EXPECT_EQ(smoothDamp(5, 5, velocity, 0.3f, kInfinity, 0), 5.0f);
    EXPECT_TRUE(std::isfinite(velocity));

    Vec2 v2{1, 1};
    EXPECT_EQ(smoothDamp(Vec2{}, Vec2{3, 4}, v2, 0, kInfinity, 0.1f), Vec2(3, 4));
    EXPECT_EQ(v2, Vec2{});
    Vec3 v3{};
    EXPECT_EQ(smoothDamp(Vec3{1, 1, 1}, Vec3{3, 4, 5}, v3, 0.2f, kInfinity, 0), Vec3(1, 1, 1));
}

TEST(SmoothDamp, MaxSpeedLimitsTheStep) {
    float velocity = 0;
    float x = 0;
    for (int frame = 0; frame < 10; ++frame) {
        float before = x;
        x = smoothDamp(x, 100, velocity, 0.2f, 5, 0.1f);
        // The limit is 5 units a second, so a step of 0.1 seconds may cover 0.5 units plus
        // rounding.
        EXPECT_LE(x - before, 5 * 0.1f + 1e-4f);
    }
    Vec3 v{};
    Vec3 p = smoothDamp(Vec3{}, Vec3{100, 0, 0}, v, 0.2f, 5, 0.1f);
    EXPECT_LE(p.length(), 0.5f + 1e-4f);
    EXPECT_GT(p.x, 0.0f);
}

TEST(SmoothDamp, AngleTurnsTheShortWay) {
    float velocity = 0;
    float a = smoothDampAngle(350, 10, velocity, 0.2f, kInfinity, 1 / 60.0f);
    EXPECT_GT(a, 350.0f);
    for (int frame = 0; frame < 600; ++frame) a = smoothDampAngle(a, 10, velocity, 0.2f, kInfinity, 1 / 60.0f);
    // Turning upwards from 350 may settle near 370, so the comparison goes through deltaAngle
    // instead of comparing with 10 directly.
    EXPECT_NEAR(deltaAngle(a, 10), 0, 1e-3f);
}

TEST(SmoothDamp, VectorsLagButConverge) {
    Vec3 p{}, v{};
    // Called with zero velocity each frame, as the game's cameras do: still reaches the goal.
    for (int frame = 0; frame < 300; ++frame) {
        Vec3 zero{};
        p = smoothDamp(p, Vec3{0, 5, 0}, zero, 0.08f, kInfinity, 1 / 60.0f);
    }
    EXPECT_EQ(p, Vec3(0, 5, 0));
    p = {};
    p = smoothDamp(p, Vec3{0, 5, 0}, v, 1, kInfinity, 1 / 60.0f);
    // From rest with a smoothing time of a second, the first frame moves a little but stays far
    // from 5.
    EXPECT_GT(p.y, 0.0f);
    EXPECT_LT(p.y, 0.1f);
}

}  // namespace zel::math
