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

}  // namespace zel
