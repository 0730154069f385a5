#pragma once
// Small rotation helpers the solvers share.

#include "engine/math/quat.hpp"

namespace zel {

/// The part of `v` across a unit `axis`.
inline Vec3 perpendicular(Vec3 v, Vec3 axis) { return v - axis * Vec3::dot(v, axis); }

/// Some unit vector across a unit `v`.
Vec3 anyPerpendicular(Vec3 v);

/// The shortest turn from unit `a` to unit `b`; half a turn about `fallback` when they are opposite.
Quat between(Vec3 a, Vec3 b, Vec3 fallback);

/// The turn that takes the frame (a0, n0) onto (a1, n1): unit axes, each n across its a.
Quat frameRotation(Vec3 a0, Vec3 n0, Vec3 a1, Vec3 n1);

/// The turn about `v` by |v| radians, at most `maxRadians`.
Quat rotationFromVector(Vec3 v, float maxRadians);

/// Unit `from` turned about unit `axis` toward unit `to` (both across the axis) by at most
/// `maxRadians`; exactly `to` once within that.
Vec3 turnAbout(Vec3 from, Vec3 to, Vec3 axis, float maxRadians);

/// 0 below `low`, 1 above `high`, smooth between.
float smoothStep(float low, float high, float x);

/// How far the shortest turn from unit `a` to unit `b` can be trusted to carry a direction across
/// them: 1 up to about a right angle apart, falling to 0 as they come opposite, where it is undefined.
inline float carryTrust(Vec3 a, Vec3 b) { return smoothStep(-0.8f, -0.3f, Vec3::dot(a, b)); }

}  // namespace zel
