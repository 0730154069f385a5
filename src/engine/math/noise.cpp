#include "engine/math/noise.hpp"

#include <cmath>
#include <cstdint>

namespace zel {
namespace {

// Keeps the lattice indices in range; float has no fraction left this far out anyway.
constexpr float kWrap = 16777216.0f;
// Irrational-looking shifts that move whole numbers off the lattice, where gradient noise is always zero.
constexpr float kShiftX = 0.3183099f;
constexpr float kShiftY = 0.5772157f;
// The largest value 2D gradient noise with unit gradients can reach is sqrt(0.5).
constexpr float kToUnit = 0.70710678f;

uint32_t hash(int32_t ix, int32_t iy) {
    uint32_t h = static_cast<uint32_t>(ix) * 0x27d4eb2du ^ static_cast<uint32_t>(iy) * 0x165667b1u;
    h ^= h >> 15;
    h *= 0x2c1b3c6du;
    h ^= h >> 12;
    h *= 0x297a2d39u;
    h ^= h >> 15;
    return h;
}

float corner(int32_t ix, int32_t iy, float dx, float dy) {
    // Eight unit directions, every 45 degrees.
    constexpr float d = 0.70710678f;
    static constexpr float gx[8] = {1, d, 0, -d, -1, -d, 0, d};
    static constexpr float gy[8] = {0, d, 1, d, 0, -d, -1, -d};
    uint32_t g = hash(ix, iy) & 7u;
    return gx[g] * dx + gy[g] * dy;
}

float fade(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

float gradientNoise(float x, float y) {
    if (!std::isfinite(x) || !std::isfinite(y)) return 0.5f;
    x = std::fmod(x, kWrap) + kShiftX;
    y = std::fmod(y, kWrap) + kShiftY;
    float fx = std::floor(x), fy = std::floor(y);
    auto ix = static_cast<int32_t>(fx), iy = static_cast<int32_t>(fy);
    float dx = x - fx, dy = y - fy;
    float u = fade(dx), v = fade(dy);
    float n00 = corner(ix, iy, dx, dy);
    float n10 = corner(ix + 1, iy, dx - 1, dy);
    float n01 = corner(ix, iy + 1, dx, dy - 1);
    float n11 = corner(ix + 1, iy + 1, dx - 1, dy - 1);
    float nx0 = n00 + (n10 - n00) * u;
    float nx1 = n01 + (n11 - n01) * u;
    float n = nx0 + (nx1 - nx0) * v;
    float out = 0.5f + 0.5f * n / kToUnit;
    return out < 0 ? 0.0f : out > 1 ? 1.0f : out;
}

}  // namespace zel
