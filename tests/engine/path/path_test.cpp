// Bezier paths and their sampled form: length, the frame along the path,
// ends, closest points, and the component that carries one.

#include "engine/path/path_component.hpp"
#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

#include <cmath>

namespace zel::testing {
namespace {

/// The length by brute force along the curve itself.
float integratedLength(const BezierPath& b) {
    // Midpoint rule with 20000 steps per segment: the first sample sits at t = 0.5 / 20000 =
    // 0.000025. The sum is kept in double because so many tiny float terms would lose digits as
    // the total grows.
    double total = 0;
    for (int s = 0; s < b.numSegments(); ++s) {
        auto seg = b.segment(s);
        const int n = 20000;
        for (int k = 0; k < n; ++k) total += BezierPath::derivative(seg, (float(k) + 0.5f) / n).length() / n;
    }
    return float(total);
}

TEST(BezierPath, TheSampledLengthMatchesTheCurve) {
    BezierPath curve({{0, 0, 0}, {2, 1, 3}, {-1, 2, 6}, {0, 0, 9}});
    VertexPath path(curve, nullptr);
    EXPECT_NEAR(path.length(), integratedLength(curve), 1e-3f * path.length());
    BezierPath loop({{1, 0, 0}, {0, 0, 1}, {-1, 0, 0}, {0, 0, -1}}, true, PathSpace::XZ);
    VertexPath ring(loop, nullptr);
    EXPECT_NEAR(ring.length(), integratedLength(loop), 1e-3f * ring.length());
    EXPECT_TRUE(ring.isClosedLoop());
    EXPECT_TRUE(ring.getPointAtDistance(0) == ring.getPointAtDistance(ring.length()));
    // Every anchor lies on the curve, and the vertex data agree with each other.
    for (Vec3 a : {Vec3{0, 0, 1}, Vec3{-1, 0, 0}}) EXPECT_LT(Vec3::distance(ring.getClosestPointOnPath(a), a), 1e-3f);
    EXPECT_EQ(ring.times.front(), 0);
    EXPECT_EQ(ring.times.back(), 1);
    EXPECT_EQ(ring.cumulativeLengthAtEachVertex.back(), ring.length());
}

TEST(BezierPath, StraightStretchesAreExactAndEndsLoopOrStop) {
    VertexPath line(BezierPath({{0, 0, 0}, {0, 0, 10}}), nullptr);
    EXPECT_NEAR(line.length(), 10, 1e-4);
    struct Case {
        float distance;
        EndOfPath end;
        float z;
    };
    // On a length of 10, Loop wraps 13 to 13 - 10 = 3 and -2 to 10 - 2 = 8, Stop clamps to 10 and
    // 0, and Reverse runs back from the end, 10 - 3 = 7.
    for (Case c : {Case{4, EndOfPath::Loop, 4}, Case{13, EndOfPath::Loop, 3}, Case{-2, EndOfPath::Loop, 8},
                   Case{13, EndOfPath::Stop, 10}, Case{-2, EndOfPath::Stop, 0}, Case{13, EndOfPath::Reverse, 7}})
        EXPECT_NEAR(line.getPointAtDistance(c.distance, c.end).z, c.z, 1e-3) << c.distance << " " << int(c.end);
}

TEST(BezierPath, TheNormalPointsSidewaysAndTheRotationLooksAlongWithItAsUp) {
    // Both spaces must give the same frame for a line along +z. The rotation's up axis is the path
    // normal, which is sideways, so world up ends on the right.
    for (PathSpace space : {PathSpace::XYZ, PathSpace::XZ}) {
        VertexPath line(BezierPath({{0, 0, 0}, {0, 0, 10}}, false, space), nullptr);
        EXPECT_TRUE(line.getNormalAtDistance(5) == Vec3::right());
        EXPECT_TRUE(line.getDirectionAtDistance(5) == Vec3::forward());
        Quat r = line.getRotationAtDistance(5);
        EXPECT_TRUE(r * Vec3::forward() == Vec3::forward());
        EXPECT_TRUE(r * Vec3::up() == Vec3::right());
    }
    // Round a level bend the normal stays level and on the right of the way ahead.
    BezierPath bend({{0, 0, 0}, {5, 0, 0}, {5, 0, 5}});
    VertexPath path(bend, nullptr);
    for (float d : {0.0f, 3.0f, 6.0f}) {
        // With up (0, 1, 0) and a heading of (0, 0, 1) this cross product gives (1, 0, 0), so the
        // order of its arguments is what makes it the right side and not the left.
        Vec3 right = Vec3::cross(Vec3::up(), path.getDirectionAtDistance(d)).normalized();
        EXPECT_LT(Vec3::distance(path.getNormalAtDistance(d), right), 1e-3f) << d;
    }
    for (int i = 0; i < path.numPoints(); ++i) {
        EXPECT_NEAR(path.localNormals[size_t(i)].y, 0, 1e-3);
        EXPECT_NEAR(Vec3::dot(path.localNormals[size_t(i)], path.localTangents[size_t(i)]), 0, 1e-3);
    }
}

TEST(BezierPath, TheClosestPointAndItsDistanceAlong) {
    VertexPath line(BezierPath({{0, 0, 0}, {0, 0, 10}}), nullptr);
    EXPECT_TRUE(line.getClosestPointOnPath({3, 1, 4}) == Vec3(0, 0, 4));
    EXPECT_NEAR(line.getClosestDistanceAlongPath({3, 1, 4}), 4, 1e-4);
    // Points beyond either end project to that end, so the distance stays within 0 to 10.
    EXPECT_NEAR(line.getClosestDistanceAlongPath({0, 0, -5}), 0, 1e-4);
    EXPECT_NEAR(line.getClosestDistanceAlongPath({0, 0, 50}), 10, 1e-4);
    VertexPath curve(BezierPath({{0, 0, 0}, {2, 1, 3}, {-1, 2, 6}, {0, 0, 9}}), nullptr);
    for (float d : {1.0f, 4.5f, 9.0f}) {
        Vec3 on = curve.getPointAtDistance(d);
        // A small step off along the normal leaves the nearest point about where it was, so the
        // distance must come back within 0.02 although the point is no longer on the curve.
        Vec3 off = on + curve.getNormalAtDistance(d) * 0.05f;
        EXPECT_NEAR(curve.getClosestDistanceAlongPath(off), d, 0.02f) << d;
    }
}

TEST(BezierPath, AppendingAndFlattening) {
    BezierPath b({{0, 0, 0}, {0, 0, 2}});
    b.addSegmentToEnd({0, 0, 5});
    EXPECT_EQ(b.numAnchors(), 3);
    EXPECT_NEAR(VertexPath(b, nullptr).length(), 5, 1e-3);
    b.setClosed(true);
    // Three anchors make two open segments; closing adds the one from the last back to the first.
    EXPECT_EQ(b.numSegments(), 3);
    b.addSegmentToEnd({4, 0, 5});  // a loop has no end to add to
    EXPECT_EQ(b.numAnchors(), 3);
    EXPECT_EQ(b.numSegments(), 3);
    BezierPath flat({{0, 3, 0}, {2, -1, 2}}, false, PathSpace::XZ);
    EXPECT_EQ(flat.anchor(0).y, 0);
    // Flattening has to clear the height of the control points as well as that of the anchors.
    EXPECT_EQ(flat.controlPointBounds().size().y, 0);
}

/// Reads a path in its creation hook, before the path component's own hooks have run.
class PathReader : public Script {
public:
    // Stays at -1 if the hook has not run, which can't be mistaken for a length.
    float lengthAtCreation = -1;

private:
    void onCreate() override { lengthAtCreation = object().getComponent<PathComponent>()->path().length(); }
};

class PathComponentTest : public WorldTest {
protected:
    PathComponentTest() { Types::get<PathReader>(); }
};

TEST_F(PathComponentTest, ThePathIsThereInCreationHooksAndMovesWithItsObject) {
    Object& o = spawn(R"(
name: Track
position: [1, 0, 0]
components:
  - PathReader
  - PathComponent: {anchors: [[0, 0, 0], [0, 0, 4], [0, 0, 6]], space: XZ}
)");
    EXPECT_NEAR(o.getComponent<PathReader>()->lengthAtCreation, 6, 1e-3);
    auto* track = o.getComponent<PathComponent>();
    EXPECT_TRUE(track->path().getPointAtDistance(4) == Vec3(1, 0, 4));
    o.transform().setPosition({0, 2, 0});
    EXPECT_TRUE(track->path().getPointAtDistance(4) == Vec3(0, 2, 4));
    // The query is in world space: with the object at height 2, the point (5, 2, 5) lies beside
    // local z = 5.
    EXPECT_NEAR(track->path().getClosestDistanceAlongPath({5, 2, 5}), 5, 1e-3);
    // The anchors are edited in place with no call to rebuild, so path() itself must notice the
    // change; the new anchor moves the end from 6 to 10.
    track->anchors.push_back({0, 0, 10});
    EXPECT_NEAR(track->path().length(), 10, 1e-3);
}

}  // namespace
}  // namespace zel::testing
