#pragma once
// Rotations. Euler angles are in degrees and compose as R = Ry * Rx * Rz;
// `a * b` applies b first. Euler (0, -90, 0) takes +X to +Z.

#include "engine/math/vector.hpp"

namespace zel {

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;

    constexpr Quat() = default;
    constexpr Quat(float x_, float y_, float z_, float w_) : x(x_), y(y_), z(z_), w(w_) {}

    static constexpr Quat identity() { return {}; }
    static Quat euler(Vec3 degrees);
    static Quat euler(float x, float y, float z) { return euler({x, y, z}); }
    static Quat angleAxis(float degrees, Vec3 axis);
    /// Looks along `forward` with `up` as near to up as it can; defined for zero and vertical directions.
    static Quat lookRotation(Vec3 forward, Vec3 up = Vec3::up());
    static Quat fromToRotation(Vec3 from, Vec3 to);

    /// Euler angles in degrees, each in 0..360; stable at a pitch of 90.
    Vec3 eulerAngles() const;
    Quat inverse() const { return Quat{-x, -y, -z, w} * (1.0f / lengthSquared()); }
    Quat normalized() const;
    constexpr float lengthSquared() const { return x * x + y * y + z * z + w * w; }
    void toAngleAxis(float& degrees, Vec3& axis) const;

    Quat operator*(Quat b) const {
        return {w * b.x + x * b.w + y * b.z - z * b.y, w * b.y + y * b.w + z * b.x - x * b.z,
                w * b.z + z * b.w + x * b.y - y * b.x, w * b.w - x * b.x - y * b.y - z * b.z};
    }
    Vec3 operator*(Vec3 v) const;
    constexpr Quat operator*(float s) const { return {x * s, y * s, z * s, w * s}; }
    /// Rotations are equal when they turn things alike: q and -q count as the same.
    bool operator==(Quat o) const;

    static constexpr float dot(Quat a, Quat b) { return a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w; }
    /// Angle between two rotations in degrees, 0..180.
    static float angle(Quat a, Quat b);
    /// Normalised linear blend, the short way; t clamped to 0..1.
    static Quat lerp(Quat a, Quat b, float t);
    static Quat lerpUnclamped(Quat a, Quat b, float t);
    /// Spherical blend, the short way; t clamped to 0..1.
    static Quat slerp(Quat a, Quat b, float t);
    static Quat slerpUnclamped(Quat a, Quat b, float t);
};

}  // namespace zel
