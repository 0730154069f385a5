/*
 * Holds a colour as four floats with componentwise arithmetic, on which comparison and blending
 * are built. The operators neither clamp nor spare alpha, so sums can leave 0..1 and opacity
 * changes along with the colour. withAlpha() sets the opacity on its own.
 */
#pragma once
// Linear RGBA colour; components may exceed 1 (emission). Equality is approximate.

#include "engine/math/vector.hpp"

#include <cstdint>

namespace zel {

struct Color {
    float r = 0, g = 0, b = 0, a = 1;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}

    static constexpr Color white() { return {1, 1, 1, 1}; }
    static constexpr Color black() { return {0, 0, 0, 1}; }
    static constexpr Color clear() { return {0, 0, 0, 0}; }
    static constexpr Color red() { return {1, 0, 0, 1}; }
    static constexpr Color green() { return {0, 1, 0, 1}; }
    static constexpr Color blue() { return {0, 0, 1, 1}; }
    static constexpr Color yellow() { return {1, 0.92156863f, 0.015686275f, 1}; }
    /// From 0xRRGGBB or 0xRRGGBBAA text ("#ff8800", "ff8800cc"); false when it is not one.
    static bool parseHex(const char* text, Color& out);
    /// Hue, saturation and value all in 0..1.
    static Color hsv(float h, float s, float v, float a = 1);
    // v is the largest of r, g and b, so an emissive colour gives a v above 1. Alpha is not
    // reported.
    void toHsv(float& h, float& s, float& v) const;

    constexpr Color withAlpha(float alpha) const { return {r, g, b, alpha}; }
    constexpr Color operator+(Color o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(Color o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    constexpr Color operator*(Color o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    // Alpha is scaled too: white times 0.5 is half transparent as well as grey.
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // Compares squared distance, so colours less than 0.00001 apart are equal. This is not
    // transitive: a chain of equal neighbours can have unequal ends.
    bool operator==(Color o) const {
        Color d = *this - o;
        return d.r * d.r + d.g * d.g + d.b * d.b + d.a * d.a < 1e-10f;
    }
    static Color lerp(Color x, Color y, float t);  ///< t clamped to 0..1.
    // A t outside 0..1 extrapolates: from 0 to 1 at t = 1.5 a component becomes 1.5.
    static constexpr Color lerpUnclamped(Color x, Color y, float t) { return x + (y - x) * t; }
    constexpr Vec4 toVec4() const { return {r, g, b, a}; }
};

}  // namespace zel
