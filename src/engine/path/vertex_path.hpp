#pragma once
// A Bezier path sampled into vertices, with a length, a sideways normal and a
// rotation at any distance along it, and the closest point to any place. Its
// points are local to a transform, so moving the transform moves the path.

#include "engine/math/quat.hpp"
#include "engine/path/bezier_path.hpp"
#include "engine/scene/transform.hpp"

#include <vector>

namespace zel {

/// What a distance past either end means: around again, back the other way, or held at the end.
enum class EndOfPath { Loop = 0, Reverse = 1, Stop = 2 };

class VertexPath {
public:
    VertexPath() = default;
    /// Samples `bezier`, adding a vertex where the curve has turned by `maxAngleError` degrees since the last one,
    /// but no closer than `minVertexSpacing`. An empty transform means world space.
    VertexPath(const BezierPath& bezier, Ref<Transform> transform, float maxAngleError = 0.3f,
               float minVertexSpacing = 0);

    float length() const { return length_; }
    bool isClosedLoop() const { return closed_; }
    PathSpace space() const { return space_; }
    int numPoints() const { return int(localPoints.size()); }

    // Per vertex, in the transform's space.
    std::vector<Vec3> localPoints;
    std::vector<Vec3> localTangents;
    std::vector<Vec3> localNormals;
    std::vector<float> times;                         ///< 0..1 share of the length at each vertex.
    std::vector<float> cumulativeLengthAtEachVertex;  ///< Distance along the path, local units.

    Vec3 getPoint(int i) const;
    Vec3 getTangent(int i) const;
    Vec3 getNormal(int i) const;

    Vec3 getPointAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    Vec3 getDirectionAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    /// Sideways: +X when heading +Z on a level path.
    Vec3 getNormalAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;
    /// Looks along the path with the normal as its up.
    Quat getRotationAtDistance(float distance, EndOfPath end = EndOfPath::Loop) const;

    Vec3 getClosestPointOnPath(Vec3 worldPoint) const;
    /// How far along the path its closest point to `worldPoint` lies.
    float getClosestDistanceAlongPath(Vec3 worldPoint) const;

private:
    struct Lerp {
        int a = 0, b = 0;
        float t = 0;
    };
    Lerp at(float distance, EndOfPath end) const;
    float wrap(float distance, EndOfPath end) const;
    Vec3 toWorld(Vec3 p) const;
    Vec3 toWorldDirection(Vec3 d) const;
    void closest(Vec3 worldPoint, Vec3& point, float& distance) const;

    Ref<Transform> transform_;
    float length_ = 0;
    bool closed_ = false;
    PathSpace space_ = PathSpace::XYZ;
};

}  // namespace zel
