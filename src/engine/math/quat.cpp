/*
 * Converts between quaternions and angles, axes or directions, and blends rotations. The builders
 * fall back to the identity when a direction has no length. Since q and -q are the same rotation,
 * comparisons ignore the sign and the blends flip one end to take the short way.
 */
#include "engine/math/quat.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

constexpr float kDegToRad = 0.017453292519943295f;
constexpr float kRadToDeg = 57.29577951308232f;

// fmod keeps the sign, so -90 is lifted to 270. A tiny negative value plus 360 can round to 360
// itself, which the last line turns into 0.
float wrap360(float degrees) {
    float d = std::fmod(degrees, 360.0f);
    if (d < 0) d += 360.0f;
    return d >= 360.0f ? 0.0f : d;
}

// Each branch solves first for a component that is well away from zero, with s four times that
// component, so the divisions stay accurate. The identity basis has trace 3, giving s = 4 and w =
// 1. The three vectors must be unit length and perpendicular.
Quat fromBasis(Vec3 r, Vec3 u, Vec3 f) {
    // Columns r, u, f form the rotation matrix.
    float trace = r.x + u.y + f.z;
    Quat q;
    if (trace > 0) {
        float s = std::sqrt(trace + 1.0f) * 2;
        q = {(u.z - f.y) / s, (f.x - r.z) / s, (r.y - u.x) / s, 0.25f * s};
    } else if (r.x > u.y && r.x > f.z) {
        float s = std::sqrt(1.0f + r.x - u.y - f.z) * 2;
        q = {0.25f * s, (u.x + r.y) / s, (f.x + r.z) / s, (u.z - f.y) / s};
    } else if (u.y > f.z) {
        float s = std::sqrt(1.0f + u.y - r.x - f.z) * 2;
        q = {(u.x + r.y) / s, 0.25f * s, (f.y + u.z) / s, (f.x - r.z) / s};
    } else {
        float s = std::sqrt(1.0f + f.z - r.x - u.y) * 2;
        q = {(f.x + r.z) / s, (f.y + u.z) / s, 0.25f * s, (r.y - u.x) / s};
    }
    return q.normalized();
}

}  // namespace

Quat Quat::euler(Vec3 d) {
    Quat qx = angleAxis(d.x, Vec3::right());
    Quat qy = angleAxis(d.y, Vec3::up());
    Quat qz = angleAxis(d.z, Vec3::forward());
    // The rightmost factor acts first: roll about Z, then pitch about X, then yaw about Y.
    // eulerAngles() relies on this order.
    return qy * qx * qz;
}

Quat Quat::angleAxis(float degrees, Vec3 axis) {
    Vec3 n = axis.normalized();
    if (n.lengthSquared() == 0) return identity();
    float half = degrees * kDegToRad * 0.5f;
    float s = std::sin(half);
    return {n.x * s, n.y * s, n.z * s, std::cos(half)};
}

Quat Quat::lookRotation(Vec3 forward, Vec3 up) {
    Vec3 f = forward.normalized();
    if (f.lengthSquared() == 0) return identity();
    Vec3 r = Vec3::cross(up, f);
    if (r.lengthSquared() < 1e-12f) {
        // Looking straight along `up`: tip the head over the way a neck would.
        Vec3 alt = std::fabs(f.y) > 0.5f ? Vec3{0, 0, f.y > 0 ? -1.0f : 1.0f} : Vec3::up();
        // The substitute is never parallel to f: it lies on Z when f is steep and on Y otherwise.
        // Straight up and straight down both give r = +X.
        r = Vec3::cross(alt, f);
    }
    r = r.normalized();
    Vec3 u = Vec3::cross(f, r);
    return fromBasis(r, u, f);
}

Quat Quat::fromToRotation(Vec3 from, Vec3 to) {
    Vec3 a = from.normalized(), b = to.normalized();
    if (a.lengthSquared() == 0 || b.lengthSquared() == 0) return identity();
    float d = Vec3::dot(a, b);
    // For opposite directions the cross product and 1 + d both vanish, so this makes a half turn
    // about some perpendicular axis. The second choice of axis covers a lying along X.
    if (d < -0.999999f) {
        Vec3 axis = Vec3::cross(Vec3::right(), a);
        if (axis.lengthSquared() < 1e-6f) axis = Vec3::cross(Vec3::up(), a);
        return angleAxis(180, axis);
    }
    Vec3 c = Vec3::cross(a, b);
    // Normalising this sum halves the angle between a and b. For perpendicular vectors c has
    // length 1 and w is 1, so w becomes 0.7071, a 90 degree turn.
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Vec3 Quat::eulerAngles() const {
    Quat q = normalized();
    // With this order of turns, m12 is -sin(pitch), while m10 and m11 are cos(pitch) times the
    // sine and cosine of the roll.
    float m12 = 2 * (q.y * q.z - q.w * q.x);
    float m10 = 2 * (q.x * q.y + q.w * q.z);
    float m11 = 1 - 2 * (q.x * q.x + q.z * q.z);
    // Reading the pitch through atan2 keeps it exact right up to 90 degrees, where asin loses it.
    float cosPitch = std::sqrt(m10 * m10 + m11 * m11);
    float pitch = std::atan2(-m12, cosPitch);
    float yaw, roll;
    if (cosPitch > 5e-4f) {
        yaw = std::atan2(2 * (q.x * q.z + q.w * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
        roll = std::atan2(m10, m11);
    } else {
        // Gimbal lock: yaw and roll turn about the same axis, so fold the roll into the yaw.
        yaw = std::atan2(-2 * (q.x * q.z - q.w * q.y), 1 - 2 * (q.y * q.y + q.z * q.z));
        roll = 0;
    }
    return {wrap360(pitch * kRadToDeg), wrap360(yaw * kRadToDeg), wrap360(roll * kRadToDeg)};
}

Quat Quat::normalized() const {
    float len = std::sqrt(lengthSquared());
    if (len < 1e-12f) return identity();
    return *this * (1.0f / len);
}

void Quat::toAngleAxis(float& degrees, Vec3& axis) const {
    Quat q = normalized();
    // A non-negative w keeps the reported angle within 0..180.
    if (q.w < 0) q = q * -1.0f;
    degrees = 2 * std::acos(std::clamp(q.w, -1.0f, 1.0f)) * kRadToDeg;
    float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
    axis = s < 1e-6f ? Vec3::right() : Vec3{q.x / s, q.y / s, q.z / s};
}

// Expands q * v * inverse(q) into two cross products, which holds only for a unit quaternion.
Vec3 Quat::operator*(Vec3 v) const {
    Vec3 u{x, y, z};
    Vec3 t = Vec3::cross(u, v) * 2.0f;
    return v + t * w + Vec3::cross(u, t);
}

bool Quat::operator==(Quat o) const { return std::fabs(dot(*this, o)) > 1.0f - 1e-6f; }

float Quat::angle(Quat a, Quat b) {
    float d = std::min(std::fabs(dot(a.normalized(), b.normalized())), 1.0f);
    // acos is coarse near 1, so almost equal rotations report exactly 0.
    return d > 1.0f - 1e-6f ? 0.0f : 2 * std::acos(d) * kRadToDeg;
}

Quat Quat::lerp(Quat a, Quat b, float t) { return lerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Quat Quat::lerpUnclamped(Quat a, Quat b, float t) {
    if (dot(a, b) < 0) b = b * -1.0f;
    return Quat{a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t, a.w + (b.w - a.w) * t}
        .normalized();
}

Quat Quat::slerp(Quat a, Quat b, float t) { return slerpUnclamped(a, b, std::clamp(t, 0.0f, 1.0f)); }

Quat Quat::slerpUnclamped(Quat a, Quat b, float t) {
    a = a.normalized();
    b = b.normalized();
    float d = dot(a, b);
    if (d < 0) {
        b = b * -1.0f;
        d = -d;
    }
    // Near-equal inputs would divide by a sine close to zero, and over so small an arc the linear
    // blend is nearly the same.
    if (d > 0.9995f) return lerpUnclamped(a, b, t);
    float theta = std::acos(std::min(d, 1.0f));
    float s = std::sin(theta);
    float wa = std::sin((1 - t) * theta) / s, wb = std::sin(t * theta) / s;
    return Quat{a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb}.normalized();
}

}  // namespace zel
