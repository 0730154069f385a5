/*
 * Moves objects along paths for a counted number of frames and compares where they end up with
 * distances worked out by hand. The first tests put a mover component on a path and read the Mover
 * child's position, the rollercoaster tests build a loop from child objects, and the last ones
 * check how a hinge motor is turned back toward level. step(n) runs n frames, 60 to the second
 * unless a frame length is given, so expected values come from frames times speed.
 */
#include "game/variants/paths/path_movers.hpp"

#include "engine/path/path_component.hpp"
#include "engine/physics/joint.hpp"
#include "engine/scene/clock.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class PathMovers : public zel::testing::WorldTest {
protected:
    /// A straight track 10 long along +x, a mover object and `component` (inline YAML) on the track.
    Object& track(const std::string& component) {
        // The component text becomes one list entry, so it must be a complete map in braces.
        // Inside it, /Mover names the child and /:PathComponent the path on this root.
        return spawn("name: Track\ncomponents:\n  - {PathComponent: {anchors: [[0, 0, 0], [10, 0, 0]]}}\n  - " +
                     component + "\nchildren: [{name: Mover}]");
    }
    Transform& mover(Object& root) { return root.find("Mover")->transform(); }
};

TEST_F(PathMovers, MoveAlongPathTweensToItsShareAndHoldsAtTheEnd) {
    struct Case {
        float share, expectedX;
    } cases[] = {{0.5f, 5}, {1.0f, 10}, {1.7f, 10}};
    // Ten frames are a third of the 0.5 second tween, and fifty in all outlast it. The share of
    // 1.7 shows that progress keeps the value asked for while the position stops at the end, x =
    // 10.
    for (const Case& c : cases) {
        Object& root = track(
            "{MoveAlongPath: {target: /Mover, pathComponent: \"/:PathComponent\", duration: 0.5, "
            "targetDistanceProgress: " +
            std::to_string(c.share) + "}}");
        step(10);
        EXPECT_LT(mover(root).position().x, c.expectedX - 0.5f) << "halfway through the tween";
        step(40);
        EXPECT_NEAR(mover(root).position().x, c.expectedX, 1e-3f) << c.share;
        EXPECT_NEAR(root.getComponent<MoveAlongPath>()->progress, c.share, 1e-4f);
        destroy(root);
        // Gives the destruction a frame to go through before the next Track is spawned.
        step();
    }
}

TEST_F(PathMovers, MoveAlongPathRestartsFromTheStartEachTimeItIsEnabled) {
    Object& root = track(
        "{MoveAlongPath: {target: /Mover, pathComponent: \"/:PathComponent\", duration: 0.2, "
        "targetDistanceProgress: 1}}");
    step(30);
    auto& move = *root.getComponent<MoveAlongPath>();
    move.setEnabled(false);
    move.setEnabled(true);
    step();
    // One frame is 1/12 of the 0.2 second tween; a move that had not restarted would still be at
    // 10.
    EXPECT_LT(mover(root).position().x, 2);
    // Disabling leaves a running move to finish.
    move.setEnabled(false);
    step(30);
    EXPECT_NEAR(mover(root).position().x, 10, 1e-3f);
}

TEST_F(PathMovers, MoveConstantlyAlongPathCountsFramesAndStopsWithTime) {
    Object& root = track(
        "{MoveConstantlyAlongPath: {targetToSnap: /Mover, pathComponent: \"/:PathComponent\", smooth: false, "
        "movementDelta: 0.5}}");
    auto& crawl = *root.getComponent<MoveConstantlyAlongPath>();
    step(4, 0.1f);  // per frame, not per second: four frames go 2 however long they take
    EXPECT_NEAR(crawl.distance, 2, 1e-4f);
    EXPECT_NEAR(mover(root).position().x, 2, 1e-3f);
    // The time scale is global, so it has to go back to 1 for the frames below and for tests that
    // run later.
    Clock::setTimeScale(0);
    step(5);
    EXPECT_NEAR(crawl.distance, 2, 1e-4f);
    Clock::setTimeScale(1);
    step(18);  // 9 further: past the end it wraps to the start
    // 18 frames of 0.5 add 9 to the 2 already covered. The distance itself runs on to 11 and only
    // the position wraps, to 11 - 10 = 1.
    EXPECT_NEAR(crawl.distance, 11, 1e-3f);
    EXPECT_NEAR(mover(root).position().x, 1, 1e-2f);
}

TEST_F(PathMovers, SmoothMoversCloseInAtTheirSpeedLimit) {
    Object& root = track(
        "{SnapToClosestPathPoint: {targetToSnap: /Mover, pathComponent: \"/:PathComponent\", "
        "maxDistanceMovedPerSecond: 2}}");
    // The closest track point is (4, 0, 0), straight below, so x must not change on the way. Half
    // a second takes y from 3 to 2, and the two seconds after that allow 4 more, which is more
    // than is left.
    mover(root).setPosition({4, 3, 0});
    step(30);  // half a second at 2 a second
    EXPECT_NEAR(mover(root).position().y, 2, 0.05f);
    EXPECT_NEAR(mover(root).position().x, 4, 1e-3f);
    step(120);
    EXPECT_NEAR(mover(root).position().y, 0, 1e-3f);
}

TEST_F(PathMovers, SnapToClosestPathPointCanSnapAtOnce) {
    Object& root = spawn(R"(
name: Track
components:
  - {PathComponent: {anchors: [[0, 0, 0], [10, 0, 0]]}}
children:
  - name: Mover
    position: [3, 5, 0]
    active: false
    components: [{SnapToClosestPathPoint: {targetToSnap: /Mover, pathComponent: "/:PathComponent", snapImmediatelyWhenEnabled: true}}]
)");
    // Mover is spawned inactive so that this call enables the component. No frame runs before the
    // checks, so the snap has to happen during activation.
    root.find("Mover")->setActive(true);
    EXPECT_NEAR(mover(root).position().y, 0, 1e-4f);
    EXPECT_NEAR(mover(root).position().x, 3, 1e-3f);
}

TEST_F(PathMovers, WithoutAPathOrWithAPathOfNoLengthMoversLogAndStay) {
    // The entries leave their braces open so that the loop can add a path reference or just close
    // them.
    const char* movers[] = {"SnapToClosestPathPoint: {targetToSnap: /Mover",
                            "MoveConstantlyAlongPath: {targetToSnap: /Mover",
                            "MoveAlongPath: {targetDistanceProgress: 1, target: /Mover"};
    for (const char* m : movers) {
        for (bool withPath : {false, true}) {
            std::string yaml = "name: Point\ncomponents:\n";
            // Both anchors are the same point, which gives a path of length 0.
            if (withPath) yaml += "  - {PathComponent: {anchors: [[1, 1, 1], [1, 1, 1]]}}\n";
            yaml += std::string("  - {") + m + (withPath ? ", pathComponent: \"/:PathComponent\"}}" : "}}");
            Object& root = spawn(yaml + "\nchildren: [{name: Mover, position: [5, 5, 5]}]");
            step(30);
            // Exact equality is meant: the mover must not be nudged, not even onto the path's one
            // point at (1, 1, 1).
            EXPECT_EQ(root.find("Mover")->transform().position(), Vec3(5, 5, 5)) << m << withPath;
            EXPECT_TRUE(log.contains(withPath ? "no length" : "no path to follow", LogLevel::Warning)) << m;
            EXPECT_EQ(errors(), 0);
            destroy(root);
            step();
        }
    }
}

TEST_F(PathMovers, TheRollercoasterRidesALoopThroughItsChildren) {
    Object& root = spawn(R"(
name: Coaster
components:
  - RollercoasterPath: {movedObject: /Cart, speed: 4, speedCurve: {keys: [{time: 0, value: 1}, {time: 1, value: 1}]}}
children:
  - {name: A, position: [0, 0, 0]}
  - {name: B, position: [4, 1, 0]}
  - {name: C, position: [4, 1, 4]}
  - {name: D, position: [0, 0, 4]}
  - {name: Cart}
)");
    step();
    auto& ride = *root.getComponent<RollercoasterPath>();
    // Keeps the 4 units ridden below well inside the first lap.
    ASSERT_GT(ride.totalDistance, 10);
    EXPECT_NEAR(Vec3::distance(root.find("Cart")->transform().position(), Vec3(0, 0, 0)), 0, 0.3f);
    step(60);  // one second at 4 a second
    EXPECT_NEAR(ride.distance, 4, 0.1f);
    Vec3 at = ride.path->getPointAtDistance(ride.distance);
    EXPECT_NEAR(Vec3::distance(root.find("Cart")->transform().position(), at), 0, 1e-3f);
    // The ride looks along the track.
    Vec3 ahead = ride.path->getDirectionAtDistance(ride.distance);
    EXPECT_GT(Vec3::dot(root.find("Cart")->transform().forward(), ahead), 0.99f);
}

TEST_F(PathMovers, TheRideCanSteerTheCameraYaw) {
    Object& eye = spawn("name: Eye\ntag: MainCamera\ncomponents: [Camera, FramingCamera]");
    Object& root = spawn(R"(
name: Coaster
components:
  - RollercoasterPath: {movedObject: /Cart, yawOffset: 15, speedCurve: {keys: [{time: 0, value: 1}]}}
children: [{name: A}, {name: B, position: [6, 0, 0]}, {name: C, position: [6, 0, 6]}, {name: Cart}]
)");
    step(5);
    auto& camera = *eye.getComponent<FramingCamera>();
    EXPECT_EQ(camera.Yaw, 0) << "only when asked";
    root.getComponent<RollercoasterPath>()->setUpdateCameraYawBasedOnPath(true);
    step(5);
    // The yaw follows the cart's own heading, with the yawOffset of 15 added.
    EXPECT_NEAR(camera.Yaw, root.find("Cart")->transform().eulerAngles().y + 15, 1e-3f);
}

TEST_F(PathMovers, TheSpeedCurveScalesTheRideOverTheLap) {
    Object& root = spawn(R"(
name: Coaster
components:
  - RollercoasterPath: {movedObject: /Cart, speed: 4, speedCurve: {keys: [{time: 0, value: 0.5}, {time: 1, value: 0.5}]}}
children: [{name: A}, {name: B, position: [6, 0, 0]}, {name: C, position: [6, 0, 6]}, {name: Cart}]
)");
    // 4 times the curve's constant 0.5 is 2 a second, so 61 frames cover about 2.03, inside the
    // tolerance.
    step(61);
    EXPECT_NEAR(root.getComponent<RollercoasterPath>()->distance, 2, 0.1f);
}

TEST_F(PathMovers, ABalanceTurnsItsMotorTowardLevel) {
    struct Case {
        // 350 is the same tilt as -10, so it needs the opposite turn from 10. The size of the
        // speed, 45, comes from the motor's starting -45, and only the sign follows the tilt.
        float tilt, expected;
    } cases[] = {{10, -45}, {350, 45}, {-30, 45}, {170, -45}};
    for (const Case& c : cases) {
        Object& saw = spawn(R"(
name: Saw
components:
  - {Rigidbody: {useGravity: false}}
  - {BoxCollider: {size: [4, 0.2, 1]}}
  - HingeJoint: {axis: [0, 0, 1], useMotor: true, motorTargetVelocity: -45, motorForce: 5}
  - BalanceHingeJoint
)");
        saw.transform().setLocalEulerAngles({0, 0, c.tilt});
        step();
        EXPECT_EQ(saw.getComponent<BalanceHingeJoint>()->targetVelocityMagnitude, 45);
        EXPECT_EQ(saw.getComponent<HingeJoint>()->motorTargetVelocity, c.expected) << c.tilt;
        destroy(saw);
        step();
    }
}

TEST_F(PathMovers, ABalanceAtRestLeavesItsMotorAlone) {
    // A kinematic body is not turned by its motor, so it stays level and the -30 must survive with
    // its sign.
    Object& saw = spawn(R"(
name: Saw
components:
  - {Rigidbody: {useGravity: false, isKinematic: true}}
  - HingeJoint: {axis: [0, 0, 1], useMotor: true, motorTargetVelocity: -30, motorForce: 5}
  - BalanceHingeJoint
)");
    step(5);
    EXPECT_EQ(saw.getComponent<HingeJoint>()->motorTargetVelocity, -30);
}

TEST_F(PathMovers, AngleDeltasAreNegatedTurnsInTheHalfOpenCircle) {
    EXPECT_FLOAT_EQ(BalanceHingeJoint::getDegAngleDelta(10, 30), -20);
    // 10 - 350 is -340, and adding a full turn brings it to 20.
    EXPECT_FLOAT_EQ(BalanceHingeJoint::getDegAngleDelta(10, 350), 20);
    EXPECT_FLOAT_EQ(BalanceHingeJoint::getDegAngleDelta(0, 180), -180);
    // 0 - (-180) is 180, which the range leaves out, so it wraps to -180.
    EXPECT_FLOAT_EQ(BalanceHingeJoint::getDegAngleDelta(0, -180), -180);
}

}  // namespace
}  // namespace zel::game
