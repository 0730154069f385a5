/*
 * Checks that a curve blends between its keys with Hermite tangents and holds the end values
 * outside them. A key lists time, value, arriving slope and leaving slope.
 */
#include "engine/math/curve.hpp"

#include <gtest/gtest.h>

#include <limits>

namespace zel {

TEST(Curve, EmptyAndSingleKey) {
    EXPECT_EQ(Curve{}.evaluate(3), 0.0f);
    Curve one{{{2, 7}}};
    EXPECT_EQ(one.evaluate(-5), 7.0f);
    EXPECT_EQ(one.evaluate(2), 7.0f);
    EXPECT_EQ(one.evaluate(9), 7.0f);
}

TEST(Curve, LinearEaseAndConstantShapes) {
    Curve line = Curve::linear(0, 0, 2, 10);
    Curve ease{{{0, 0, 0, 0}, {2, 10, 0, 0}}};  // leaves and arrives flat
    Curve flat = Curve::constant(0, 1, 4);
    struct Case {
        float t, line, ease;
    };
    // The ease column is 10 * (3u² - 2u³) with u = t / 2. At t = 0.5, u is 0.25, which gives 10 *
    // (0.1875 - 0.03125) = 1.5625.
    const Case cases[] = {{-1, 0, 0},  {0, 0, 0},  {0.5f, 2.5f, 1.5625f}, {1, 5, 5}, {1.5f, 7.5f, 8.4375f},
                          {2, 10, 10}, {3, 10, 10}};
    for (const Case& c : cases) {
        EXPECT_FLOAT_EQ(line.evaluate(c.t), c.line) << c.t;
        EXPECT_FLOAT_EQ(ease.evaluate(c.t), c.ease) << c.t;
        EXPECT_FLOAT_EQ(flat.evaluate(c.t), 4) << c.t;
    }
    // Both keys sit at time 1, a span of zero length, and the later value is the answer.
    EXPECT_FLOAT_EQ(Curve::linear(1, 3, 1, 8).evaluate(1), 8);
}

TEST(Curve, HermiteUsesTangentsAndInfiniteTangentSteps) {
    // Leaving with slope 4 over a span of 1 that ends flat at the same height bulges upwards.
    Curve bump{{{0, 0, 0, 4}, {1, 0, 0, 0}}};
    // Both heights are 0, so just the leaving slope counts: 4 * (0.125 - 0.5 + 0.5) = 0.5.
    EXPECT_FLOAT_EQ(bump.evaluate(0.5f), 0.5f);
    EXPECT_GT(bump.evaluate(0.25f), 0.0f);
    constexpr float kInf = std::numeric_limits<float>::infinity();
    Curve step{{{0, 1, 0, kInf}, {1, 5, 0, 0}}};
    // An infinite slope holds the first value right up to the next key.
    EXPECT_EQ(step.evaluate(0.99f), 1.0f);
    EXPECT_EQ(step.evaluate(1), 5.0f);
}

TEST(Curve, KeysInAnyOrder) {
    Curve c{{{2, 20, 10, 10}, {0, 0, 10, 10}, {1, 10, 10, 10}}};
    EXPECT_FLOAT_EQ(c.evaluate(0.5f), 5);
    EXPECT_FLOAT_EQ(c.evaluate(1.5f), 15);
}

}  // namespace zel
