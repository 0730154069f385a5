/*
 * Keeps the curve as a single list, each anchor followed by two handles, and places all handles
 * anew whenever the anchors, the closing or the share change. An open path of k anchors holds 3k -
 * 2 points; a closed one holds 3k, its last two handles leading back to the first anchor. The
 * counts of anchors and segments are worked out from that size, so edits must keep it.
 */
#include "engine/path/bezier_path.hpp"

#include <algorithm>

namespace zel {

BezierPath::BezierPath(const std::vector<Vec3>& anchors, bool closed, PathSpace space) : space_(space) {
    std::vector<Vec3> a = anchors;
    if (a.empty()) a.push_back(Vec3::zero());
    if (a.size() == 1) a.push_back(a[0] + Vec3::forward());
    points_.push_back(flat(a[0]));
    points_.push_back(Vec3::zero());
    points_.push_back(Vec3::zero());
    points_.push_back(flat(a[1]));
    for (size_t i = 2; i < a.size(); ++i) {
        points_.push_back(Vec3::zero());
        points_.push_back(Vec3::zero());
        points_.push_back(flat(a[i]));
    }
    // setClosed returns at once for an open path, so the handles have to be placed here.
    autoSetControlPoints();
    setClosed(closed);
}

Vec3 BezierPath::flat(Vec3 p) const {
    if (space_ == PathSpace::XZ) p.y = 0;
    if (space_ == PathSpace::XY) p.z = 0;
    return p;
}

void BezierPath::addSegmentToEnd(Vec3 anchor) {
    // A loop has no end to add to.
    if (closed_) return;
    points_.push_back(Vec3::zero());
    points_.push_back(Vec3::zero());
    points_.push_back(flat(anchor));
    autoSetControlPoints();
}

void BezierPath::setClosed(bool closed) {
    if (closed == closed_) return;
    closed_ = closed;
    if (closed) {
        points_.push_back(Vec3::zero());
        points_.push_back(Vec3::zero());
    } else {
        points_.resize(points_.size() - 2);
    }
    autoSetControlPoints();
}

void BezierPath::setAutoControlLength(float share) {
    autoControlLength_ = std::max(share, 0.01f);
    autoSetControlPoints();
}

std::array<Vec3, 4> BezierPath::segment(int i) const {
    size_t n = points_.size();
    size_t b = size_t(i) * 3;
    // The modulo leads the last segment of a closed path back to the first anchor: with 9 points,
    // segment 2 is 6, 7, 8, 0.
    return {points_[b], points_[b + 1], points_[b + 2], points_[(b + 3) % n]};
}

Bounds BezierPath::controlPointBounds() const {
    Vec3 lo = points_.empty() ? Vec3::zero() : points_[0];
    Vec3 hi = lo;
    for (Vec3 p : points_) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    return Bounds::fromMinMax(lo, hi);
}

Vec3 BezierPath::evaluate(const std::array<Vec3, 4>& s, float t) {
    float u = 1 - t;
    return s[0] * (u * u * u) + s[1] * (3 * u * u * t) + s[2] * (3 * u * t * t) + s[3] * (t * t * t);
}

Vec3 BezierPath::derivative(const std::array<Vec3, 4>& s, float t) {
    float u = 1 - t;
    return (s[1] - s[0]) * (3 * u * u) + (s[2] - s[1]) * (6 * u * t) + (s[3] - s[2]) * (3 * t * t);
}

void BezierPath::autoSetControlPoints() {
    int anchors = numAnchors();
    int n = int(points_.size());
    // Wraps negative indices too: with 9 points, -3 becomes 6, the last anchor.
    auto at = [&](int i) -> Vec3& { return points_[size_t((i % n + n) % n)]; };
    for (int a = 0; a < anchors; ++a) {
        int i = a * 3;
        Vec3 anchor = at(i);
        Vec3 dir;
        float dist[2] = {0, 0};
        bool hasPrev = closed_ || a > 0, hasNext = closed_ || a < anchors - 1;
        if (hasPrev) {
            Vec3 offset = at(i - 3) - anchor;
            dir += offset.normalized();
            dist[0] = offset.length();
        }
        if (hasNext) {
            Vec3 offset = at(i + 3) - anchor;
            // Subtracting here and negating the distance lets one direction serve both handles. On
            // a straight line with neighbours 10 and 20 away and a share of 0.3, they sit 3 before
            // and 6 after the anchor.
            dir -= offset.normalized();
            dist[1] = -offset.length();
        }
        dir = dir.normalized();
        // The handle before the anchor lies toward the previous one, the one after toward the next.
        if (hasPrev) at(i - 1) = anchor + dir * (dist[0] * autoControlLength_);
        if (hasNext) at(i + 1) = anchor + dir * (dist[1] * autoControlLength_);
    }
    // The outer handles of an open path are moved midway between their anchor and the other
    // handle, one after the other: two anchors 1 apart with a share of 0.3 give 0.35, then (1 +
    // 0.35) / 2 = 0.675.
    if (!closed_ && n >= 4) {
        points_[1] = (points_[0] + points_[2]) * 0.5f;
        points_[size_t(n) - 2] = (points_[size_t(n) - 1] + points_[size_t(n) - 3]) * 0.5f;
    }
}

}  // namespace zel
