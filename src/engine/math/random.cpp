/*
 * Every value is built from nextUint(), which advances the state once per call, so the number and
 * order of draws decide all later results. Some methods reject and redraw, and so use a varying
 * number of draws.
 */
#include "engine/math/random.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

constexpr uint64_t kMultiplier = 6364136223846793005ull;

}  // namespace

// A permuted congruential generator: 64 bits of state, 32-bit output by xorshift and a random rotation.
void Random::seed(uint64_t seed, uint64_t stream) {
    state_ = 0;
    // The increment must be odd for the generator to run through all 2^64 states.
    increment_ = stream << 1u | 1u;
    nextUint();
    state_ += seed;
    nextUint();
}

uint32_t Random::nextUint() {
    uint64_t old = state_;
    state_ = old * kMultiplier + increment_;
    auto shifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rot = static_cast<uint32_t>(old >> 59u);
    // The mask turns a shift by 32, undefined when rot is 0, into a shift by 0.
    return (shifted >> rot) | (shifted << ((32u - rot) & 31u));
}

float Random::value01() { return static_cast<float>(nextUint() >> 8) * (1.0f / 16777215.0f); }

// Dividing by 2^24 keeps the largest value just below 1, so chance(1) always succeeds.
float Random::unit() { return static_cast<float>(nextUint() >> 8) * (1.0f / 16777216.0f); }

float Random::range(float min, float max) {
    float lo = std::min(min, max), hi = std::max(min, max);
    return std::clamp(lo + (hi - lo) * value01(), lo, hi);
}

int Random::range(int min, int maxExclusive) {
    if (maxExclusive <= min) return min;
    // Widening first keeps a span beyond the int range from overflowing.
    auto span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - min);
    // Multiply-and-shift, rejecting the few values that would favour some results.
    uint64_t m = uint64_t(nextUint()) * span;
    auto low = static_cast<uint32_t>(m);
    if (low < span) {
        // This is 2^32 mod span. A span of 6 gives 4, so low values 0 to 3 are redrawn.
        uint32_t threshold = (0u - span) % span;
        while (low < threshold) {
            m = uint64_t(nextUint()) * span;
            low = static_cast<uint32_t>(m);
        }
    }
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(m >> 32));
}

Vec3 Random::insideUnitSphere() {
    for (;;) {
        // Braces evaluate left to right, so the draws fill x, y, z in a fixed order.
        Vec3 p{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        if (p.lengthSquared() <= 1) return p;
    }
}

Vec3 Random::onUnitSphere() {
    for (;;) {
        Vec3 p = insideUnitSphere();
        float sq = p.lengthSquared();
        // Points near the centre are redrawn to avoid dividing by a tiny length.
        if (sq > 1e-4f) return p / std::sqrt(sq);
    }
}

Quat Random::rotation() {
    // A point uniform in the 4D ball, pushed out to its surface, is a uniform rotation.
    for (;;) {
        Quat q{range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f), range(-1.0f, 1.0f)};
        float sq = q.lengthSquared();
        if (sq <= 1 && sq > 1e-4f) return q * (1.0f / std::sqrt(sq));
    }
}

bool Random::chance(float p) { return unit() < p; }

Random& Random::global() {
    static Random instance(0);
    return instance;
}

}  // namespace zel
