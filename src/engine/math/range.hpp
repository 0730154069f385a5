#pragma once
// Tunable ranges for authored fields ("spawn every 2..4 seconds").

#include "engine/math/scalar.hpp"

#include <cmath>

namespace zel {

struct FloatRange {
    float min = 0, max = 1;

    constexpr float clamp(float v) const { return math::clamp(v, min, max); }
    /// Inclusive at both ends.
    constexpr bool contains(float v) const { return v >= min && v <= max; }
    /// t clamped to 0..1.
    constexpr float lerp(float t) const { return math::lerp(min, max, t); }
    float inverseLerp(float v) const { return math::inverseLerp(min, max, v); }
    constexpr float length() const { return max - min; }
};

/// Both ends included.
struct IntRange {
    int min = 0, max = 1;

    constexpr int clamp(int v) const { return math::clamp(v, min, max); }
    constexpr bool contains(int v) const { return v >= min && v <= max; }
    /// Rounds to the nearest whole value; t clamped to 0..1.
    int lerp(float t) const { return min + static_cast<int>(std::lround(float(max - min) * math::clamp01(t))); }
    /// How many whole values it holds; 0 when max < min.
    constexpr int count() const { return max < min ? 0 : max - min + 1; }
};

}  // namespace zel
