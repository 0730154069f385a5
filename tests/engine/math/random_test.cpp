/*
 * Checks a seeded generator by its results: equal seeds replay the same sequence, recorded outputs
 * stay fixed, and ranges, shapes and odds keep their bounds. Seeds are constants, so the
 * statistical checks give the same verdict on each run. Each draw moves the generator on, so the
 * order of calls inside a test matters.
 */
#include "engine/math/random.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

namespace zel {

TEST(Random, SameSeedSameSequence) {
    Random a(42), b(42), c(43);
    bool differs = false;
    for (int i = 0; i < 100; ++i) {
        uint32_t x = a.nextUint();
        EXPECT_EQ(x, b.nextUint());
        differs |= x != c.nextUint();
    }
    EXPECT_TRUE(differs);
    // Seeding again must drop the state left by the 100 draws above, so that a matches a newly
    // built generator.
    a.seed(7);
    Random d(7);
    EXPECT_EQ(a.value01(), d.value01());
    EXPECT_EQ(a.rotation(), d.rotation());
}

TEST(Random, SequenceIsFixedAcrossPlatforms) {
    // The published first outputs of this generator for seed 42, stream 54.
    Random reference(42, 54);
    for (uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u})
        EXPECT_EQ(reference.nextUint(), expected);
    // Recorded from our default stream: a change here breaks the replay of seeded play scripts.
    Random r(12345);
    EXPECT_EQ(r.nextUint(), 1411482639u);
    EXPECT_FLOAT_EQ(r.value01(), 0.73695385f);
    EXPECT_EQ(r.range(0, 1000), 782);
}

TEST(Random, RangesStayInBounds) {
    Random r(3);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        float f = r.range(-2.0f, 5.0f);
        ASSERT_GE(f, -2.0f);
        ASSERT_LE(f, 5.0f);
        float swapped = r.range(5.0f, -2.0f);
        ASSERT_GE(swapped, -2.0f);
        ASSERT_LE(swapped, 5.0f);
        int n = r.range(-3, 4);
        ASSERT_GE(n, -3);
        ASSERT_LT(n, 4);
        seen.insert(n);
        float u = r.value01();
        ASSERT_GE(u, 0.0f);
        ASSERT_LE(u, 1.0f);
    }
    // The upper end is exclusive for ints, so -3 to 4 offers seven values, -3 through 3.
    EXPECT_EQ(seen.size(), 7u);
    // An empty or reversed int range returns its first argument.
    EXPECT_EQ(r.range(5, 5), 5);
    EXPECT_EQ(r.range(5, 2), 5);
    // The width here is 2^32 - 1, which a signed int cannot hold.
    int wide = r.range(-2147483647 - 1, 2147483647);
    EXPECT_LT(wide, 2147483647);
}

TEST(Random, ShapesAndChance) {
    Random r(9);
    Vec3 sum{};
    for (int i = 0; i < 2000; ++i) {
        ASSERT_LE(r.insideUnitSphere().lengthSquared(), 1.0f);
        Vec3 d = r.onUnitSphere();
        ASSERT_NEAR(d.length(), 1.0f, 1e-5f);
        sum += d;
        ASSERT_NEAR(r.rotation().lengthSquared(), 1.0f, 1e-5f);
        ASSERT_FALSE(r.chance(0));
        ASSERT_TRUE(r.chance(1));
    }
    // Uniform directions average out near the centre.
    EXPECT_LT((sum / 2000.0f).length(), 0.1f);
    int hits = 0;
    for (int i = 0; i < 10000; ++i) hits += r.chance(0.25f);
    // The standard deviation is about 43, so 200 leaves wide room around 10000 * 0.25.
    EXPECT_NEAR(hits, 2500, 200);
}

TEST(Random, GlobalIsShared) {
    Random::global().seed(5);
    Random fresh(5);
    EXPECT_EQ(Random::global().nextUint(), fresh.nextUint());
    EXPECT_EQ(&Random::global(), &Random::global());
}

}  // namespace zel
