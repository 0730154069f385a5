/*
 * Samples a Bezier path into vertices with tangents, normals and running lengths, then answers
 * queries by distance or by nearest point. The constructor does all the sampling, in local space;
 * queries interpolate between two vertices and apply the transform last, so a moved object needs
 * no new samples. Distances are therefore in local units and measured along the straight pieces
 * between vertices. wrap and at turn a distance into a pair of vertices for the point, direction
 * and normal queries.
 */
#include "engine/path/vertex_path.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

// On the XY plane a path heading +X gets +Y. Elsewhere a path heading straight up is parallel to
// the up axis and the first cross product has no length, so forward is used instead and gives -X.
Vec3 sideways(Vec3 tangent, PathSpace space) {
    // Left-handed: up x forward is right, so a path heading +Z has +X for its normal.
    if (space == PathSpace::XY) return Vec3::cross(Vec3::forward(), tangent).normalized();
    Vec3 n = Vec3::cross(Vec3::up(), tangent).normalized();
    return n.lengthSquared() > 0 ? n : Vec3::cross(Vec3::forward(), tangent).normalized();
}

}  // namespace

VertexPath::VertexPath(const BezierPath& bezier, Ref<Transform> transform, float maxAngleError, float minVertexSpacing)
    : transform_(transform), closed_(bezier.isClosed()), space_(bezier.space()) {
    int segments = bezier.numSegments();
    if (segments == 0) return;
    auto add = [&](Vec3 p, Vec3 tangent) {
        localPoints.push_back(p);
        localTangents.push_back(tangent.normalized());
    };
    auto first = bezier.segment(0);
    add(first[0], BezierPath::derivative(first, 0));
    Vec3 tangentAdded = localTangents.back();
    float sinceAdded = 0;
    for (int s = 0; s < segments; ++s) {
        auto seg = bezier.segment(s);
        // A rough length, the chord plus half the control polygon, sets the number of samples: a
        // straight segment of length 1 with its handles in order gives 1.5, hence 160 steps.
        float estimate =
            Vec3::distance(seg[0], seg[3]) +
            (Vec3::distance(seg[0], seg[1]) + Vec3::distance(seg[1], seg[2]) + Vec3::distance(seg[2], seg[3])) * 0.5f;
        int steps = std::clamp(int(estimate * 100) + 10, 10, 5000);
        Vec3 prev = seg[0];
        for (int k = 1; k <= steps; ++k) {
            float t = float(k) / float(steps);
            Vec3 p = BezierPath::evaluate(seg, t);
            Vec3 tangent = BezierPath::derivative(seg, t);
            // The derivative vanishes where a handle lies on its anchor; the step from the
            // previous sample then gives the direction.
            if (tangent.lengthSquared() == 0) tangent = p - prev;
            sinceAdded += Vec3::distance(p, prev);
            prev = p;
            bool last = s == segments - 1 && k == steps;
            // The angle is measured from the last vertex kept, not the last sample, so a gentle
            // bend adds up until it counts. Both limits must be met, and sinceAdded runs on across
            // segments. The final sample is kept regardless, so the path reaches its end, which on
            // a closed path is the first anchor again.
            if (last || (Vec3::angle(tangentAdded, tangent) > maxAngleError && sinceAdded >= minVertexSpacing)) {
                add(p, tangent);
                tangentAdded = localTangents.back();
                sinceAdded = 0;
            }
        }
    }
    size_t n = localPoints.size();
    cumulativeLengthAtEachVertex.assign(n, 0);
    for (size_t i = 1; i < n; ++i)
        cumulativeLengthAtEachVertex[i] =
            cumulativeLengthAtEachVertex[i - 1] + Vec3::distance(localPoints[i - 1], localPoints[i]);
    length_ = cumulativeLengthAtEachVertex.back();
    times.resize(n);
    for (size_t i = 0; i < n; ++i) times[i] = length_ > 0 ? cumulativeLengthAtEachVertex[i] / length_ : 0;
    localNormals.resize(n);
    // On a plane each normal follows from its own tangent, so nothing has to be carried along.
    if (space_ != PathSpace::XYZ) {
        for (size_t i = 0; i < n; ++i) localNormals[i] = sideways(localTangents[i], space_);
        return;
    }
    // In 3D the normal is carried along with as little twist as possible (double reflection).
    localNormals[0] = sideways(localTangents[0], space_);
    for (size_t i = 1; i < n; ++i) {
        Vec3 v1 = localPoints[i] - localPoints[i - 1];
        float c1 = Vec3::dot(v1, v1);
        // Coincident vertices give no plane to reflect in, and c1 is a divisor below.
        if (c1 == 0) {
            localNormals[i] = localNormals[i - 1];
            continue;
        }
        // The first reflection carries the previous normal and tangent across to this vertex; the
        // second, along v2, turns the carried tangent into the real one and takes the normal with
        // it. Each vertex builds on the one before, so the order matters.
        Vec3 rL = localNormals[i - 1] - v1 * (2 / c1 * Vec3::dot(v1, localNormals[i - 1]));
        Vec3 tL = localTangents[i - 1] - v1 * (2 / c1 * Vec3::dot(v1, localTangents[i - 1]));
        Vec3 v2 = localTangents[i] - tL;
        float c2 = Vec3::dot(v2, v2);
        Vec3 r = c2 == 0 ? rL : rL - v2 * (2 / c2 * Vec3::dot(v2, rL));
        // Projecting removes rounding drift, keeping the normal square to the tangent.
        localNormals[i] = Vec3::projectOnPlane(r, localTangents[i]).normalized();
    }
}

Vec3 VertexPath::toWorld(Vec3 p) const {
    // Without a transform, local coordinates are returned as they are.
    Transform* t = transform_.get();
    return t ? t->transformPoint(p) : p;
}

Vec3 VertexPath::toWorldDirection(Vec3 d) const {
    Transform* t = transform_.get();
    return t ? t->transformDirection(d) : d;
}

Vec3 VertexPath::getPoint(int i) const { return toWorld(localPoints[size_t(i)]); }
Vec3 VertexPath::getTangent(int i) const { return toWorldDirection(localTangents[size_t(i)]); }
Vec3 VertexPath::getNormal(int i) const { return toWorldDirection(localNormals[size_t(i)]); }

// With a length of 10, Reverse takes 13 to 7 and -3 to 3, while Loop takes -3 to 7. std::fmod
// keeps the sign of d, hence the corrections for negative results. Loop maps exactly 10 to 0; Stop
// and Reverse keep it at 10.
float VertexPath::wrap(float d, EndOfPath end) const {
    if (length_ <= 0) return 0;
    if (end == EndOfPath::Stop) return std::clamp(d, 0.0f, length_);
    if (end == EndOfPath::Reverse) {
        float m = std::fmod(d, 2 * length_);
        if (m < 0) m += 2 * length_;
        return m > length_ ? 2 * length_ - m : m;
    }
    float m = std::fmod(d, length_);
    return m < 0 ? m + length_ : m;
}

VertexPath::Lerp VertexPath::at(float distance, EndOfPath end) const {
    Lerp l;
    size_t n = cumulativeLengthAtEachVertex.size();
    if (n < 2) return l;
    float d = wrap(distance, end);
    // Finds the first vertex beyond d: with lengths 0, 2, 5 and d = 3 the pair is 1 and 2 with t =
    // 1/3. At the very end no vertex lies beyond, and the clamp picks the last pair.
    auto it = std::upper_bound(cumulativeLengthAtEachVertex.begin(), cumulativeLengthAtEachVertex.end(), d);
    size_t b = std::clamp(size_t(it - cumulativeLengthAtEachVertex.begin()), size_t(1), n - 1);
    size_t a = b - 1;
    float span = cumulativeLengthAtEachVertex[b] - cumulativeLengthAtEachVertex[a];
    l.a = int(a);
    l.b = int(b);
    l.t = span > 0 ? std::clamp((d - cumulativeLengthAtEachVertex[a]) / span, 0.0f, 1.0f) : 0;
    return l;
}

Vec3 VertexPath::getPointAtDistance(float distance, EndOfPath end) const {
    if (localPoints.empty()) return toWorld(Vec3::zero());
    Lerp l = at(distance, end);
    return toWorld(Vec3::lerp(localPoints[size_t(l.a)], localPoints[size_t(l.b)], l.t));
}

Vec3 VertexPath::getDirectionAtDistance(float distance, EndOfPath end) const {
    if (localTangents.empty()) return Vec3::forward();
    Lerp l = at(distance, end);
    // Blending two unit vectors shortens them, so the result is normalized again.
    return toWorldDirection(Vec3::lerp(localTangents[size_t(l.a)], localTangents[size_t(l.b)], l.t).normalized());
}

Vec3 VertexPath::getNormalAtDistance(float distance, EndOfPath end) const {
    if (localNormals.empty()) return Vec3::right();
    Lerp l = at(distance, end);
    return toWorldDirection(Vec3::lerp(localNormals[size_t(l.a)], localNormals[size_t(l.b)], l.t).normalized());
}

Quat VertexPath::getRotationAtDistance(float distance, EndOfPath end) const {
    // The path's own normal is the second axis, so the rotation banks with the path.
    return Quat::lookRotation(getDirectionAtDistance(distance, end), getNormalAtDistance(distance, end));
}

void VertexPath::closest(Vec3 worldPoint, Vec3& point, float& distance) const {
    Transform* t = transform_.get();
    // The search runs in local space, so the distance found fits the AtDistance queries.
    Vec3 q = t ? t->inverseTransformPoint(worldPoint) : worldPoint;
    point = localPoints.empty() ? Vec3::zero() : localPoints[0];
    distance = 0;
    float best = (point - q).lengthSquared();
    for (size_t i = 0; i + 1 < localPoints.size(); ++i) {
        Vec3 a = localPoints[i], ab = localPoints[i + 1] - a;
        float len2 = ab.lengthSquared();
        // Projects onto the piece and clamps to its ends; a piece without length counts as its
        // start point.
        float s = len2 > 0 ? std::clamp(Vec3::dot(q - a, ab) / len2, 0.0f, 1.0f) : 0;
        Vec3 p = a + ab * s;
        float d2 = (p - q).lengthSquared();
        // The strict comparison keeps the earliest of equally near points, such as the start of a
        // closed path over its end.
        if (d2 < best) {
            best = d2;
            point = p;
            distance = cumulativeLengthAtEachVertex[i] + std::sqrt(len2) * s;
        }
    }
    point = toWorld(point);
}

Vec3 VertexPath::getClosestPointOnPath(Vec3 worldPoint) const {
    Vec3 p;
    float d;
    closest(worldPoint, p, d);
    return p;
}

float VertexPath::getClosestDistanceAlongPath(Vec3 worldPoint) const {
    Vec3 p;
    float d;
    closest(worldPoint, p, d);
    return d;
}

}  // namespace zel
