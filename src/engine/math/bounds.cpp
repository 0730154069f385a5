/*
 * Works on the box's corners, derived from centre and half size, and converts back after growing.
 */
#include "engine/math/bounds.hpp"

#include <algorithm>

namespace zel {

void Bounds::encapsulate(Vec3 point) { setMinMax(Vec3::min(min(), point), Vec3::max(max(), point)); }

void Bounds::encapsulate(const Bounds& other) {
    // Two opposite corners are enough, since they hold the box's extremes on all axes.
    encapsulate(other.min());
    encapsulate(other.max());
}

bool Bounds::contains(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

Vec3 Bounds::closestPoint(Vec3 p) const {
    Vec3 lo = min(), hi = max();
    return {std::clamp(p.x, lo.x, hi.x), std::clamp(p.y, lo.y, hi.y), std::clamp(p.z, lo.z, hi.z)};
}

}  // namespace zel
