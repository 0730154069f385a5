/*
 * Defines the vector operations that need a tolerance, a clamp or trigonometry. Inputs too short
 * to have a direction are caught before any division, so they give zero or an unchanged result.
 * The signed angles take their size from the unsigned ones and add only a sign.
 */
#include "engine/math/vector.hpp"

#include <algorithm>

namespace zel {
namespace {
constexpr float kRadToDeg = 57.29577951308232f;
float clamp01(float t) { return t < 0 ? 0 : t > 1 ? 1 : t; }
}  // namespace

Vec2 Vec2::normalized() const {
    float len = length();
    return len > 1e-5f ? *this / len : Vec2{};
}

Vec2 Vec2::lerp(Vec2 a, Vec2 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

Vec2 Vec2::moveTowards(Vec2 from, Vec2 to, float maxStep) {
    Vec2 d = to - from;
    float len = d.length();
    // A step that reaches the target returns it exactly, without rounding. The zero test matters
    // for a negative maxStep, where d / len would be 0 / 0.
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}

float Vec2::angle(Vec2 from, Vec2 to) {
    float denom = std::sqrt(from.lengthSquared() * to.lengthSquared());
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine slightly past 1, where acos gives NaN.
    return std::acos(std::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float Vec2::signedAngle(Vec2 from, Vec2 to) {
    float a = angle(from, to);
    return from.x * to.y - from.y * to.x < 0 ? -a : a;
}

Vec3 Vec3::normalized() const {
    float len = length();
    return len > 1e-5f ? *this / len : Vec3{};
}

Vec3 Vec3::lerp(Vec3 a, Vec3 b, float t) { return lerpUnclamped(a, b, clamp01(t)); }

Vec3 Vec3::moveTowards(Vec3 from, Vec3 to, float maxStep) {
    Vec3 d = to - from;
    float len = d.length();
    if (len <= maxStep || len == 0) return to;
    return from + d / len * maxStep;
}

Vec3 Vec3::project(Vec3 v, Vec3 onNormal) {
    float sq = onNormal.lengthSquared();
    if (sq < 1e-15f) return {};
    return onNormal * (dot(v, onNormal) / sq);
}

Vec3 Vec3::projectOnPlane(Vec3 v, Vec3 planeNormal) { return v - project(v, planeNormal); }

float Vec3::angle(Vec3 from, Vec3 to) {
    float denom = std::sqrt(from.lengthSquared() * to.lengthSquared());
    if (denom < 1e-15f) return 0;
    return std::acos(std::clamp(dot(from, to) / denom, -1.0f, 1.0f)) * kRadToDeg;
}

float Vec3::signedAngle(Vec3 from, Vec3 to, Vec3 axis) {
    float a = angle(from, to);
    // The cross product is perpendicular to both inputs; its side relative to axis gives the sign.
    return dot(axis, cross(from, to)) < 0 ? -a : a;
}

Vec3 Vec3::clampMagnitude(Vec3 v, float maxLength) {
    float sq = v.lengthSquared();
    if (sq <= maxLength * maxLength) return v;
    return v / std::sqrt(sq) * maxLength;
}

}  // namespace zel
