/*
 * Turns directions into quaternions and unit vectors, keeping no state, with separate branches
 * where an axis or a cross product would vanish.
 */
#include "engine/ik/ik_math.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

Vec3 anyPerpendicular(Vec3 v) {
    Vec3 c = Vec3::cross(v, std::fabs(v.x) < 0.9f ? Vec3::right() : Vec3::up());
    return c.normalized();
}

Quat between(Vec3 a, Vec3 b, Vec3 fallback) {
    float d = Vec3::dot(a, b);
    if (d < -0.999999f) {
        Vec3 axis = perpendicular(fallback, a).normalized();
        if (axis.lengthSquared() == 0) axis = anyPerpendicular(a);
        return {axis.x, axis.y, axis.z, 0};
    }
    Vec3 c = Vec3::cross(a, b);
    // Adding 1 to the cosine halves the angle: for a right angle the sum is 1 and |c| is 1, so
    // normalizing gives a half angle of 45 degrees.
    return Quat{c.x, c.y, c.z, 1 + d}.normalized();
}

Quat frameRotation(Vec3 a0, Vec3 n0, Vec3 a1, Vec3 n1) {
    Quat swing = between(a0, a1, n0);
    Vec3 carried = perpendicular(swing * n0, a1).normalized();
    if (carried.lengthSquared() == 0) return swing;
    // The swing has already brought a0 onto a1, so this second turn must be about a1 alone; both
    // normals lie across it, and it is the fallback axis when they are opposite.
    return between(carried, n1, a1) * swing;
}

Quat rotationFromVector(Vec3 v, float maxRadians) {
    float angle = v.length();
    if (angle < 1e-12f) return {};
    Vec3 axis = v / angle;
    float half = 0.5f * std::min(angle, maxRadians);
    float s = std::sin(half);
    return {axis.x * s, axis.y * s, axis.z * s, std::cos(half)};
}

Vec3 turnAbout(Vec3 from, Vec3 to, Vec3 axis, float maxRadians) {
    float angle = std::atan2(Vec3::dot(axis, Vec3::cross(from, to)), Vec3::dot(from, to));
    if (std::fabs(angle) <= maxRadians) return to;
    float step = angle > 0 ? maxRadians : -maxRadians;
    return (from * std::cos(step) + Vec3::cross(axis, from) * std::sin(step)).normalized();
}

float smoothStep(float low, float high, float x) {
    float t = std::clamp((x - low) / (high - low), 0.0f, 1.0f);
    return t * t * (3 - 2 * t);
}

}  // namespace zel
