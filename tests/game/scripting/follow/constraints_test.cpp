/*
 * Checks components that tie an object's position or rotation to other objects or to the camera.
 * Each test spawns its objects from YAML, moves the sources by hand, steps the world and compares
 * the constrained transform with a value worked out from the inputs. The shared fixture supplies
 * the camera object and its framing component, which the tests use as something to follow, to face
 * or to steer.
 */
#include "game/scripting/follow/constraints.hpp"

#include "game/scripting/camera/camera_fixture.hpp"

namespace zel::game {
namespace {

class Constraints : public camera_testing::CameraTest {
protected:
    // Both helpers use the result of find directly, so the path must name an existing object below
    // the given root.
    Vec3 at(Object& root, const char* path) { return root.find(path)->transform().position(); }
    void put(Object& root, const char* path, Vec3 p) { root.find(path)->transform().setPosition(p); }
};

TEST_F(Constraints, YawTurnsTheShortWayTowardTheLineBetweenTwoObjects) {
    // Keeps the framing from moving the eye, so the test watches the Yaw value alone.
    framing->updateCameraTransform = false;
    framing->Yaw = 170;
    Vec3 along = Quat::euler(0, 190, 0) * Vec3::forward();
    Object& o = spawn(R"(
name: Line
children: [{name: Source}, {name: Target}]
components: [{KeepYawLookingAtObject: {source: /Source, target: /Target, smoothTime: 0.2}}]
)");
    // The line from Source at the origin now points along 190 degrees, which is the same heading
    // as -170. From 170 the short way is 20 degrees upward, and Yaw may run past 180 rather than
    // wrap.
    put(o, "Target", along * 5);
    step();
    EXPECT_GT(framing->Yaw, 170);
    EXPECT_LT(framing->Yaw, 190);
    step(600);
    EXPECT_NEAR(framing->Yaw, 190, 0.5);  // 20 degrees on, not 340 back
}

TEST_F(Constraints, BetweenTwoTheTargetClimbsBackSlowlyAndDropsAtOnce) {
    Object& o = spawn(R"(
name: Rig
children:
  - {name: A, position: [-1, 0, 0]}
  - {name: B, position: [1, 0, 0]}
  - {name: Held, position: [0, 2, 0]}
components: [{KeepTransformBetweenTwoTransforms: {target: /Held, betweenA: /A, betweenB: /B}}]
)");
    step();
    put(o, "B", {3, 0, 4});
    put(o, "Held", {9, 1, 9});
    // The midpoint of A and B is now (1, 0, 2), which supplies x and z. Height follows another
    // rule: Held started at 2, was put at 1, and regains 0.1 in these 60 frames.
    step(60);
    EXPECT_NEAR(at(o, "Held").x, 1, 1e-5);
    EXPECT_NEAR(at(o, "Held").z, 2, 1e-5);
    EXPECT_NEAR(at(o, "Held").y, 1.1f, 0.01);  // 0.1 units a second back up
    put(o, "Held", {1, 5, 2});
    // From above, the way back to height 2 takes a single step.
    step();
    EXPECT_NEAR(at(o, "Held").y, 2, 1e-5);
}

TEST_F(Constraints, SyncCopiesPoseWithAnOffsetAndMultiplierInItsMode) {
    Object& o = spawn(R"(
name: Sync
children:
  - {name: From}
  - {name: Half, position: [0, 1, 0]}
  - {name: Never}
components:
  - SyncTransforms: {from: /From, to: /Half, maintainOriginalOffset: true, multiplier: 0.5, updateType: 1}
  - SyncTransforms: {from: /From, to: /Never, updateType: 2}
)");
    // This step runs before From moves, so the offset kept for Half is its starting (0, 1, 0).
    step();
    Transform& from = o.find("From")->transform();
    from.setPosition({4, 0, 0});
    from.setRotation(Quat::euler(0, 90, 0));
    from.setLocalScale({2, 2, 2});
    step();
    // The multiplier scales From's position before the offset is added: 4 * 0.5 = 2 for x and 0 +
    // 1 for y. Rotation and scale are copied whole, as the next two checks show.
    EXPECT_TRUE(at(o, "Half") == Vec3(2, 1, 0));
    EXPECT_TRUE(o.find("Half")->transform().rotation() == Quat::euler(0, 90, 0));
    EXPECT_TRUE(o.find("Half")->transform().localScale() == Vec3(2, 2, 2));
    EXPECT_TRUE(at(o, "Never") == Vec3::zero());
}

TEST_F(Constraints, SyncWithCameraPrefersTheMainOneAndFallsBackWithAnError) {
    Object& other = spawn("name: Other Camera\ncomponents: [Camera]");
    Object& rider = spawn("name: Rider\ncomponents: [SyncTransformWithCamera]");
    eye->transform().setPosition({1, 2, 3});
    step();
    EXPECT_TRUE(rider.transform().position() == Vec3(1, 2, 3));  // "Main Camera" wins over the one found first
    EXPECT_EQ(errors(), 0);

    // No camera on a root of the scene: the main camera below one stands in.
    other.setActive(false);
    // With both root cameras inactive, the one left is Lens, a child of Rig.
    eye->setActive(false);
    spawn("name: Rig\nchildren: [{name: Lens, tag: MainCamera, position: [5, 0, 0], components: [Camera]}]");
    Object& late = spawn("name: Late\ncomponents: [SyncTransformWithCamera]");
    step();
    EXPECT_TRUE(log.contains("Main camera not found on scene, using fall back but fix it!", LogLevel::Error));
    EXPECT_TRUE(late.transform().position() == Vec3(5, 0, 0));
}

TEST_F(Constraints, FacingTurnsTowardTheCameraOrATargetKeepingFlaggedAxes) {
    eye->transform().setPosition({0, 10, 10});
    Object& o = spawn(R"(
name: Faces
rotation: [0, 0, 0]
children:
  - {name: Once, rotation: [20, 0, 0], components: [{FaceCamera: {ignoredAxis: {x: true}}}]}
  - {name: Always, components: [{FaceCamera: {continuous: true, offset: [0, 10, 0]}}]}
  - {name: Target, position: [5, 0, 0]}
  - {name: Turner, components: [{MaintainRotationToFaceTarget: {rotatedObject: /Turner, target: /Target}}]}
  - {name: Held, components: [{MaintainRotation: {rotation: [0, 45, 0]}}]}
)");
    step();
    Vec3 once = o.find("Once")->transform().eulerAngles();
    EXPECT_NEAR(once.x, 20, 1e-3);  // kept
    EXPECT_NEAR(once.y, 0, 1e-3);   // straight at the camera along +z
    Vec3 always = o.find("Always")->transform().eulerAngles();
    // The offset is added to the angles: facing the camera gives a yaw of 0, plus 10.
    EXPECT_NEAR(always.y, 10, 1e-3);
    EXPECT_NEAR(always.x, 315, 1e-2);  // looking up at 45 degrees
    // Target lies straight along +x from Turner at the origin.
    EXPECT_TRUE(o.find("Turner")->transform().forward() == Vec3(1, 0, 0));
    o.find("Held")->transform().setRotation(Quat::euler(0, 0, 0));
    step();
    EXPECT_TRUE(o.find("Held")->transform().rotation() == Quat::euler(0, 45, 0));

    eye->transform().setPosition({10, 0, 0});
    step();
    EXPECT_NEAR(o.find("Once")->transform().eulerAngles().y, 0, 1e-3);  // not continuous
    // Seen from the origin the camera is now along +x, a yaw of 90, and the offset brings it to
    // 100.
    EXPECT_NEAR(o.find("Always")->transform().eulerAngles().y, 100, 1e-2);
}

TEST_F(Constraints, TurningTowardATargetNeverStepsInPhysicsMode) {
    Object& o = spawn(R"(
name: Faces
children:
  - {name: Target, position: [5, 0, 0]}
  - {name: Turner, components: [{MaintainRotationToFaceTarget: {rotatedObject: /Turner, target: /Target, updateType: PhysicsUpdate}}]}
)");
    step(3);
    // Forward is still the unrotated +z after three steps, whereas in the default mode the test
    // above sees the turn after one.
    EXPECT_TRUE(o.find("Turner")->transform().forward() == Vec3(0, 0, 1));
}

}  // namespace
}  // namespace zel::game
