#pragma once
// A chain of cubic Bezier segments through anchor points, open or closed, in 3D
// or flattened onto a plane. Handles are placed automatically so the curve runs
// smoothly through every anchor.

#include "engine/math/bounds.hpp"
#include "engine/math/vector.hpp"

#include <array>
#include <vector>

namespace zel {

/// Where a path lives: free in 3D, or flat on the XY or XZ plane.
enum class PathSpace { XYZ = 0, XY = 1, XZ = 2 };

class BezierPath {
public:
    BezierPath() = default;
    /// Through `anchors` (at least two; one more is made up when fewer are given).
    explicit BezierPath(const std::vector<Vec3>& anchors, bool closed = false, PathSpace space = PathSpace::XYZ);

    /// Adds an anchor after the last one; a closed path is left as it is.
    void addSegmentToEnd(Vec3 anchor);
    bool isClosed() const { return closed_; }
    void setClosed(bool closed);
    PathSpace space() const { return space_; }
    /// Handle length as a share of the distance to the neighbouring anchor.
    float autoControlLength() const { return autoControlLength_; }
    void setAutoControlLength(float share);

    int numAnchors() const { return int(points_.size() + (closed_ ? 0 : 2)) / 3; }
    int numSegments() const { return int(points_.size()) / 3; }
    /// Anchors and handles in order: anchor, handle, handle, anchor...
    const std::vector<Vec3>& points() const { return points_; }
    Vec3 anchor(int i) const { return points_[size_t(i) * 3 % points_.size()]; }
    std::array<Vec3, 4> segment(int i) const;
    /// The box around every anchor and handle.
    Bounds controlPointBounds() const;

    static Vec3 evaluate(const std::array<Vec3, 4>& s, float t);
    static Vec3 derivative(const std::array<Vec3, 4>& s, float t);

private:
    void autoSetControlPoints();
    Vec3 flat(Vec3 p) const;

    std::vector<Vec3> points_;
    bool closed_ = false;
    PathSpace space_ = PathSpace::XYZ;
    float autoControlLength_ = 0.3f;
};

}  // namespace zel
