/*
 * Solves for where the ray meets the plane, treating slopes under 1e-6 as parallel to avoid a
 * near-zero divide.
 */
#include "engine/math/plane.hpp"

#include <cmath>

namespace zel {

bool Plane::raycast(const Ray& ray, float& enter) const {
    float along = Vec3::dot(ray.direction, normal);
    float toPlane = -getDistanceToPoint(ray.origin);
    if (std::fabs(along) < 1e-6f) {
        enter = 0;
        return false;
    }
    enter = toPlane / along;
    return enter >= 0;
}

}  // namespace zel
