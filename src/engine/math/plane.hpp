#pragma once
// An infinite plane: the points p where dot(normal, p) + distance == 0.

#include "engine/math/ray.hpp"

namespace zel {

struct Plane {
    Vec3 normal = Vec3::up();  ///< Unit length.
    float distance = 0;        ///< Signed offset along the normal; the plane passes through -normal * distance.

    Plane() = default;
    Plane(Vec3 normal_, Vec3 point) : normal(normal_.normalized()), distance(-Vec3::dot(normal, point)) {}
    Plane(Vec3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}

    /// Signed: positive on the side the normal points to.
    float getDistanceToPoint(Vec3 p) const { return Vec3::dot(normal, p) + distance; }
    Vec3 closestPointOnPlane(Vec3 p) const { return p - normal * getDistanceToPoint(p); }
    Plane flipped() const { return {-normal, -distance}; }

    /// Hits from either side. `enter` is the distance along the ray; it is negative when the plane is behind
    /// (a miss) and 0 for a parallel ray (also a miss).
    bool raycast(const Ray& ray, float& enter) const;
};

}  // namespace zel
