#pragma once
// Axis-aligned box. A box of zero thickness on any axis is valid: it still contains its own surface.

#include "engine/math/vector.hpp"

namespace zel {

struct Bounds {
    Vec3 center;
    Vec3 extents;  ///< Half the size on each axis.

    static Bounds fromMinMax(Vec3 min, Vec3 max) { return {(min + max) * 0.5f, (max - min) * 0.5f}; }

    Vec3 min() const { return center - extents; }
    Vec3 max() const { return center + extents; }
    Vec3 size() const { return extents * 2.0f; }
    void setMinMax(Vec3 min, Vec3 max) { *this = fromMinMax(min, max); }

    /// Grows to take in the point.
    void encapsulate(Vec3 point);
    /// Grows to take in the other box.
    void encapsulate(const Bounds& other);
    /// Grows the size by `amount` on every axis (half of it on each face).
    void expand(float amount) { extents += Vec3::one() * (amount * 0.5f); }

    /// Inclusive: points on the faces are inside.
    bool contains(Vec3 point) const;
    /// The point itself when inside, otherwise the nearest point of the box.
    Vec3 closestPoint(Vec3 point) const;

    bool operator==(const Bounds& o) const { return center == o.center && extents == o.extents; }
};

}  // namespace zel
