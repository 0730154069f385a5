/*
 * Supplies small float and integer vectors that are passed and returned by value. Operators build
 * a new vector, and the compound assignments store the result of the matching operator back.
 * Squared length is the common base: length, distance and the approximate equality of the two- and
 * three-part float vectors start from it. Short operations are defined inline so they can be used
 * anywhere, many of them in constant expressions, while those with tolerances or angles are only
 * declared here.
 */
#pragma once
// Plain vectors of the game's left-handed space: +X right, +Y up, +Z forward.
// Equality is approximate: two vectors are equal below a squared distance of 1e-10.

#include <cmath>

namespace zel {

struct Vec2 {
    float x = 0, y = 0;

    constexpr Vec2() = default;
    constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}

    static constexpr Vec2 zero() { return {0, 0}; }
    static constexpr Vec2 one() { return {1, 1}; }
    static constexpr Vec2 up() { return {0, 1}; }
    static constexpr Vec2 right() { return {1, 0}; }

    // Index 0 is x and every other index is y; no range check is made.
    float& operator[](int i) { return i == 0 ? x : y; }
    float operator[](int i) const { return i == 0 ? x : y; }

    constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
    constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
    constexpr Vec2 operator-() const { return {-x, -y}; }
    constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
    // No test for zero: dividing by 0 gives infinities or NaN, so callers check the length first,
    // as normalized does.
    constexpr Vec2 operator/(float s) const { return {x / s, y / s}; }
    Vec2& operator+=(Vec2 o) { return *this = *this + o; }
    Vec2& operator-=(Vec2 o) { return *this = *this - o; }
    Vec2& operator*=(float s) { return *this = *this * s; }
    Vec2& operator/=(float s) { return *this = *this / s; }
    // The limit is on the squared distance, so vectors closer than about 1e-5 match: (0, 0) equals
    // (0.000009, 0). Such equality does not chain, since a may match b and b match c while a and c
    // differ, which makes it unfit for hashing or sorting.
    bool operator==(Vec2 o) const { return (*this - o).lengthSquared() < 1e-10f; }

    // Avoids the square root, so prefer it for comparing lengths.
    constexpr float lengthSquared() const { return x * x + y * y; }
    float length() const { return std::sqrt(lengthSquared()); }
    /// Zero stays zero.
    Vec2 normalized() const;

    static constexpr float dot(Vec2 a, Vec2 b) { return a.x * b.x + a.y * b.y; }
    static float distance(Vec2 a, Vec2 b) { return (a - b).length(); }
    static constexpr Vec2 scale(Vec2 a, Vec2 b) { return {a.x * b.x, a.y * b.y}; }
    static Vec2 lerp(Vec2 a, Vec2 b, float t);  ///< t clamped to 0..1.
    // A t outside 0..1 runs past the ends: from 0 to 10, t = 1.5 gives 15. lerp clamps t and then
    // calls this.
    static constexpr Vec2 lerpUnclamped(Vec2 a, Vec2 b, float t) { return a + (b - a) * t; }
    static Vec2 moveTowards(Vec2 from, Vec2 to, float maxStep);
    /// Unsigned angle in degrees, 0..180.
    static float angle(Vec2 from, Vec2 to);
    /// Signed angle in degrees, counter-clockwise positive.
    static float signedAngle(Vec2 from, Vec2 to);
    // Works on each component separately, so the result may equal neither input: (1, 5) and (3, 2)
    // give (1, 2). With fmin, a NaN on one side yields the other side's number.
    static Vec2 min(Vec2 a, Vec2 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y)}; }
    static Vec2 max(Vec2 a, Vec2 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y)}; }
};

constexpr Vec2 operator*(float s, Vec2 v) { return v * s; }

struct Vec3 {
    float x = 0, y = 0, z = 0;

    constexpr Vec3() = default;
    constexpr Vec3(float x_, float y_, float z_) : x(x_), y(y_), z(z_) {}
    // Explicit, so a Vec2 does not turn into a Vec3 unnoticed.
    constexpr explicit Vec3(Vec2 v, float z_ = 0) : x(v.x), y(v.y), z(z_) {}

    static constexpr Vec3 zero() { return {0, 0, 0}; }
    static constexpr Vec3 one() { return {1, 1, 1}; }
    static constexpr Vec3 up() { return {0, 1, 0}; }
    static constexpr Vec3 down() { return {0, -1, 0}; }
    static constexpr Vec3 right() { return {1, 0, 0}; }
    static constexpr Vec3 left() { return {-1, 0, 0}; }
    static constexpr Vec3 forward() { return {0, 0, 1}; }
    static constexpr Vec3 back() { return {0, 0, -1}; }

    // Index 0 is x, 1 is y, and every other index is z.
    float& operator[](int i) { return i == 0 ? x : i == 1 ? y : z; }
    float operator[](int i) const { return i == 0 ? x : i == 1 ? y : z; }
    constexpr Vec2 xy() const { return {x, y}; }

    constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr Vec3 operator-() const { return {-x, -y, -z}; }
    constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
    constexpr Vec3 operator/(float s) const { return {x / s, y / s, z / s}; }
    Vec3& operator+=(Vec3 o) { return *this = *this + o; }
    Vec3& operator-=(Vec3 o) { return *this = *this - o; }
    Vec3& operator*=(float s) { return *this = *this * s; }
    Vec3& operator/=(float s) { return *this = *this / s; }
    bool operator==(Vec3 o) const { return (*this - o).lengthSquared() < 1e-10f; }

    constexpr float lengthSquared() const { return x * x + y * y + z * z; }
    float length() const { return std::sqrt(lengthSquared()); }
    /// Zero (or nearly zero) stays zero.
    Vec3 normalized() const;

    static constexpr float dot(Vec3 a, Vec3 b) { return a.x * b.x + a.y * b.y + a.z * b.z; }
    // Order matters, as swapping a and b flips the sign. right() crossed with up() gives (0, 0,
    // 1), which is forward().
    static constexpr Vec3 cross(Vec3 a, Vec3 b) {
        return {a.y * b.z - a.z * b.y, a.z * b.x - a.x * b.z, a.x * b.y - a.y * b.x};
    }
    static float distance(Vec3 a, Vec3 b) { return (a - b).length(); }
    static constexpr Vec3 scale(Vec3 a, Vec3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
    static Vec3 lerp(Vec3 a, Vec3 b, float t);  ///< t clamped to 0..1.
    static constexpr Vec3 lerpUnclamped(Vec3 a, Vec3 b, float t) { return a + (b - a) * t; }
    static Vec3 moveTowards(Vec3 from, Vec3 to, float maxStep);
    // The part of v along onNormal, which need not have length 1; a nearly zero onNormal gives
    // zero.
    static Vec3 project(Vec3 v, Vec3 onNormal);
    // What is left of v once its part along planeNormal is taken away; a nearly zero normal leaves
    // v unchanged.
    static Vec3 projectOnPlane(Vec3 v, Vec3 planeNormal);
    /// Unsigned angle in degrees, 0..180.
    static float angle(Vec3 from, Vec3 to);
    /// Angle in degrees, positive when turning clockwise about `axis` seen from its tip.
    static float signedAngle(Vec3 from, Vec3 to, Vec3 axis);
    // Shortens v to maxLength and keeps its direction; shorter vectors come back untouched.
    // maxLength is squared for the test, so it should not be negative.
    static Vec3 clampMagnitude(Vec3 v, float maxLength);
    static Vec3 min(Vec3 a, Vec3 b) { return {std::fmin(a.x, b.x), std::fmin(a.y, b.y), std::fmin(a.z, b.z)}; }
    static Vec3 max(Vec3 a, Vec3 b) { return {std::fmax(a.x, b.x), std::fmax(a.y, b.y), std::fmax(a.z, b.z)}; }
};

constexpr Vec3 operator*(float s, Vec3 v) { return v * s; }

struct Vec4 {
    float x = 0, y = 0, z = 0, w = 0;

    constexpr Vec4() = default;
    constexpr Vec4(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}
    constexpr Vec4(Vec3 v, float w_) : x(v.x), y(v.y), z(v.z), w(w_) {}

    constexpr Vec3 xyz() const { return {x, y, z}; }
    constexpr Vec4 operator+(Vec4 o) const { return {x + o.x, y + o.y, z + o.z, w + o.w}; }
    constexpr Vec4 operator-(Vec4 o) const { return {x - o.x, y - o.y, z - o.z, w - o.w}; }
    constexpr Vec4 operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    // All four components count, w included, under the same 1e-10 limit.
    bool operator==(Vec4 o) const {
        Vec4 d = *this - o;
        return d.x * d.x + d.y * d.y + d.z * d.z + d.w * d.w < 1e-10f;
    }
};

// Whole-number vector with exact equality, unlike the float types. Sums that overflow int are
// undefined, as for plain ints.
struct IntVec2 {
    int x = 0, y = 0;
    constexpr IntVec2 operator+(IntVec2 o) const { return {x + o.x, y + o.y}; }
    constexpr IntVec2 operator-(IntVec2 o) const { return {x - o.x, y - o.y}; }
    constexpr bool operator==(const IntVec2&) const = default;
};

struct IntVec3 {
    int x = 0, y = 0, z = 0;
    constexpr IntVec3 operator+(IntVec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
    constexpr IntVec3 operator-(IntVec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
    constexpr bool operator==(const IntVec3&) const = default;
};

}  // namespace zel
