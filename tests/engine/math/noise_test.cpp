/*
 * Checks a two-dimensional noise function by sampling it for range, variety, smoothness and odd
 * inputs.
 */
#include "engine/math/noise.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace zel {

TEST(Noise, StaysIn0To1AndUsesMostOfIt) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 200; ++i)
        for (int j = 0; j < 200; ++j) {
            // x runs from -17 to about 17.4, so negative coordinates are covered, and the uneven
            // steps land at many different places between whole numbers.
            float n = gradientNoise(i * 0.173f - 17, j * 0.191f + 3);
            ASSERT_GE(n, 0.0f);
            ASSERT_LE(n, 1.0f);
            lo = std::fmin(lo, n);
            hi = std::fmax(hi, n);
        }
    EXPECT_LT(lo, 0.2f);
    EXPECT_GT(hi, 0.8f);
}

TEST(Noise, WholeNumberedRowsDiffer) {
    int differing = 0, distinctLattice = 0;
    float first = gradientNoise(0, 0);
    for (int i = 0; i < 50; ++i) {
        float x = i * 0.37f;
        if (std::fabs(gradientNoise(x, 0) - gradientNoise(x, 1)) > 1e-3f) ++differing;
        // Plain gradient noise has the same value at every whole-numbered point. Here more than 40
        // of the 50 must differ from the first.
        if (std::fabs(gradientNoise(float(i), 0) - first) > 1e-3f) ++distinctLattice;
    }
    EXPECT_GT(differing, 40);
    EXPECT_GT(distinctLattice, 40);
}

TEST(Noise, IsSmoothAndRepeatable) {
    for (float x = -3; x < 3; x += 0.05f) {
        EXPECT_EQ(gradientNoise(x, 2.5f), gradientNoise(x, 2.5f));
        // A change under 0.01 over a step of 0.001 rules out jumps.
        EXPECT_LT(std::fabs(gradientNoise(x + 0.001f, 2.5f) - gradientNoise(x, 2.5f)), 0.01f);
    }
    EXPECT_EQ(gradientNoise(std::numeric_limits<float>::quiet_NaN(), 0), 0.5f);
    // Coordinates this large do not fit any built-in integer type, so a plain conversion to a cell
    // number would not do.
    float far = gradientNoise(1e30f, -1e30f);
    EXPECT_TRUE(far >= 0 && far <= 1);
}

}  // namespace zel
