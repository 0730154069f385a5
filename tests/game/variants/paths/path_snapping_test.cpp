/*
 * Checks the tools that lay objects out along a path: bending positions written for a straight
 * road onto the path, finding the closest of several paths, snapping marked objects of a level
 * onto it, and telling whether a road runs straight. The scenes mostly use a path 10 long on the z
 * axis, so that distance along the path equals z and sideways equals x, and expected values can be
 * read off the coordinates.
 */
#include "game/variants/paths/path_snapping.hpp"

#include "engine/path/path_component.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using PathSnapping = zel::testing::WorldTest;

TEST_F(PathSnapping, TheTransformerBendsTheStraightLayoutAlongThePath) {
    Object& root = spawn(R"(
name: Track
components:
  - {PathComponent: {anchors: [[0, 0, 0], [0, 0, 10]], space: XZ}}
  - {PathOrientationTransformer: {pathComponent: "/:PathComponent"}}
)");
    // The input is read as sideways offset, height and distance: x and y are carried over and z
    // says how far along the path to go. On this path, from the start to the end, that gives the
    // input back unchanged.
    auto& bend = *root.getComponent<PathOrientationTransformer>();
    EXPECT_EQ(bend.transformPosition({1, 2, 4}), Vec3(1, 2, 4));
    EXPECT_EQ(bend.transformPosition({1, 2, -3}), Vec3(1, 2, -3));  // before the start: offset from vertex 0
    EXPECT_EQ(bend.transformPosition({0, 0, 30}), Vec3(0, 0, 10));  // past the end: held there
    // Before the start the normal is the +z unit vector, not the sideways one that the next lines
    // expect on the path itself.
    EXPECT_EQ(bend.getNormal({0, 0, -1}), Vec3(0, 0, 1));
    Vec3 n = bend.getNormal({0, 0, 5});  // sideways: +x heading +z
    EXPECT_NEAR(n.x, 1, 1e-4f);
    EXPECT_NEAR(bend.getDistance({3, 0, 6}), 6, 1e-3f);
    // No limit is set in the scene, so these two lines pin the default: 1.9 to the side still
    // belongs to the path, 2.1 does not.
    EXPECT_TRUE(bend.isWithinAffinity({1.9f, 0, 5}));
    EXPECT_FALSE(bend.isWithinAffinity({2.1f, 0, 5}));
    // With the extra quarter turn an object placed unrotated stands upright along the track.
    Quat r = bend.transformRotation({0, 0, 5}, Quat::identity());
    // Comparing the rotated axes instead of the quaternions avoids a false failure, since q and -q
    // are the same rotation.
    EXPECT_NEAR(Vec3::dot(r * Vec3::up(), Vec3::up()), 1, 1e-3f);
    EXPECT_NEAR(Vec3::dot(r * Vec3::forward(), Vec3::forward()), 1, 1e-3f);
}

TEST_F(PathSnapping, ANormalOffsetShiftsThePathSidewaysUntilReset) {
    Object& root = spawn(R"(
name: Track
components:
  - {PathComponent: {anchors: [[0, 0, 0], [0, 0, 10]], space: XZ}}
  - {PathOrientationTransformer: {pathComponent: "/:PathComponent", normalOffset: 2}}
)");
    auto& bend = *root.getComponent<PathOrientationTransformer>();
    EXPECT_NEAR(bend.getPositionAtDistance(5).x, 2, 1e-3f);
    // Writing the field alone has no effect on positions already worked out; code that changes the
    // offset at run time has to call reset() as well.
    bend.normalOffset = 0;
    EXPECT_NEAR(bend.getPositionAtDistance(5).x, 2, 1e-3f);  // kept until reset
    bend.reset();
    EXPECT_NEAR(bend.getPositionAtDistance(5).x, 0, 1e-3f);
}

TEST_F(PathSnapping, TheClosestPathWinsAndTiesKeepTheEarlier) {
    Object& root = spawn(R"(
name: Paths
children:
  - {name: Near, components: [{PathComponent: {anchors: [[0, 0, 0], [0, 0, 10]]}}]}
  - {name: Far, components: [{PathComponent: {anchors: [[5, 0, 0], [5, 0, 10]]}}]}
  - {name: Same, components: [{PathComponent: {anchors: [[0, 0, 0], [0, 0, 10]]}}]}
)");
    const VertexPath& near = root.find("Near")->getComponent<PathComponent>()->path();
    const VertexPath& far = root.find("Far")->getComponent<PathComponent>()->path();
    const VertexPath& same = root.find("Same")->getComponent<PathComponent>()->path();
    // From (1, 3, 4) the closest point on Near is (0, 0, 4), which is sqrt(1 + 9) away, and Far is
    // sqrt(16 + 9) = 5 away. The side distance therefore includes the height. Near and Same tie,
    // and Near comes first in the list although Far precedes both.
    auto o = SnapToPathGenerator::getClosestPathOrientation({&far, &near, &same}, {1, 3, 4});
    ASSERT_TRUE(o);
    EXPECT_EQ(o->path, &near);
    EXPECT_NEAR(o->forwardPathDistance, 4, 1e-3f);
    EXPECT_NEAR(o->sidePathDistance, std::sqrt(10.0f), 1e-3f);
    EXPECT_NEAR(o->rotation.eulerAngles().x, 0, 1e-3f);
    // With no paths there is no result at all, so a caller has to test it before reading its
    // fields.
    EXPECT_FALSE(SnapToPathGenerator::getClosestPathOrientation({}, {0, 0, 0}));
}

TEST_F(PathSnapping, GenerateSnapsFarObjectsButNotNestedOnesAndFlattensThePaths) {
    Object& root = spawn(R"(
name: Level
components: [Level]
children:
  - {name: Path, components: [{PathComponent: {anchors: [[0, 0, 0], [0, 0, 10]]}}]}
  - name: Snapper
    components: [{SnapToPathGenerator: {sidePathDistanceSnappingThreshold: 1, snapRotation: false}}]
  - name: Far
    position: [3, 0, 5]
    components: [PathSnappable]
    children: [{name: Inner, position: [0, 0, 1], components: [PathSnappable]}]
  - {name: Close, position: [0.5, 0, 5], components: [PathSnappable]}
  - {name: Off, position: [4, 0, 2], components: [{PathSnappable: {enableSnapping: false}}]}
)");
    // With a threshold of 1, Far at 3 to the side is pulled in while Close at 0.5 is left alone.
    // Inner starts at world z 5 + 1 = 6 and keeps its offset from Far.
    root.find("Snapper")->getComponent<SnapToPathGenerator>()->generate();
    Transform& far = root.find("Far")->transform();
    EXPECT_NEAR(far.position().x, 0, 1e-3f);
    EXPECT_NEAR(far.position().z, 5, 1e-3f);
    EXPECT_NEAR(root.find("Far/Inner")->transform().position().x, 0, 1e-3f);  // rode along with its parent
    EXPECT_NEAR(root.find("Far/Inner")->transform().position().z, 6, 1e-3f);
    EXPECT_NEAR(root.find("Close")->transform().position().x, 0.5f, 1e-5f);
    EXPECT_NEAR(root.find("Off")->transform().position().x, 4, 1e-5f);
    // The scene gives the path no space, so XZ here is the work of generate().
    EXPECT_EQ(root.find("Path")->getComponent<PathComponent>()->space, PathSpace::XZ);
}

TEST_F(PathSnapping, WithoutAPathGenerateSaysSoAndMovesNothing) {
    Object& root = spawn(R"(
name: Level
components: [Level]
children:
  - {name: Snapper, components: [SnapToPathGenerator]}
  - {name: Far, position: [3, 0, 5], components: [PathSnappable]}
)");
    root.find("Snapper")->getComponent<SnapToPathGenerator>()->generate();
    // The comparison is exact because the object must not be touched, not even moved to the place
    // it already has.
    EXPECT_EQ(root.find("Far")->transform().position(), Vec3(3, 0, 5));
    EXPECT_TRUE(log.contains("no path below the level", LogLevel::Warning));
}

TEST_F(PathSnapping, ARoadHolderKnowsAStraightPath) {
    struct Case {
        const char* anchors;
        // Straight means running along z: two anchors already make a line, yet a shift of 4 in x
        // or a climb of 1 in y turns the answer to false.
        bool straight;
    } cases[] = {
        {"[[0, 0, 0], [0, 0, 10]]", true}, {"[[0, 0, 0], [4, 0, 10]]", false}, {"[[0, 0, 0], [0, 1, 10]]", false}};
    for (const Case& c : cases) {
        Object& root = spawn(std::string("name: Road\ncomponents:\n  - {PathComponent: {anchors: ") + c.anchors +
                             "}}\n  - {RoadPathHolder: {pathComponent: \"/:PathComponent\"}}");
        EXPECT_EQ(root.getComponent<RoadPathHolder>()->isStraightPath(), c.straight) << c.anchors;
        destroy(root);
        step();
    }
}

}  // namespace
}  // namespace zel::game
