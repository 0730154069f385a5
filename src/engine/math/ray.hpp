#pragma once
// A half-line for picking and casts.

#include "engine/math/vector.hpp"

namespace zel {

struct Ray {
    Vec3 origin;
    Vec3 direction = Vec3::forward();  ///< Unit length, or zero when built from a zero direction.

    Ray() = default;
    Ray(Vec3 origin_, Vec3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    Vec3 point(float distance) const { return origin + direction * distance; }
};

}  // namespace zel
