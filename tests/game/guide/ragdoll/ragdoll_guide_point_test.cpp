/*
 * Plays touches against ragdoll and puppet guide points and checks the touch state, body settings
 * and rig weights that follow. A test builds its scene from YAML text, normally waits in settle()
 * until the point takes touches, then aims presses and drags at the handle through screenOf().
 * RagdollScene joints the handle to one weightless limb, while PuppetScene joints it to the right
 * hand of the whole toy figure. Tests that loop destroy their scene and step once before they
 * build the next.
 */
#include "game/guide/ragdoll/ragdoll_guide_point.hpp"
#include "engine/core/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "ragdoll_scene.hpp"

namespace zel::game::testing {
namespace {

/// Names a free layer for the test's length.
TEST_F(RagdollScene, TouchesBeforeTheSnapAreIgnoredAndTheHandleRestsOnTheLimbAfter) {
    Object& root = build("snapToOriginal: {x: true}");
    RagdollGuidePoint& p = point(root);
    // Held still, so that the joint does not draw the two together before the snap.
    p.limb()->setKinematic(true);
    p.rb->setKinematic(true);
    limb(root).setPosition({1.2f, 1, 0});
    handle(root).setPosition({1, 1, 0});
    // Pressed before settle(), while the point is not taking touches yet, so isTouchDown must stay
    // false. The release ends this touch, so that the press after settle() counts as a new one.
    press(screenOf(handle(root).position()));
    EXPECT_FALSE(p.isTouchDown);
    release(screenOf(handle(root).position()));
    settle();
    EXPECT_TRUE(p.isInitialized());
    EXPECT_NEAR(p.originalPosition.x, 1.2f, 1e-4f);  // x from the limb, y from the control point
    EXPECT_NEAR(p.originalPosition.y, 1, 1e-4f);
    EXPECT_EQ(p.distanceBone.get(), &root.find("Bone")->transform());
    press(screenOf(handle(root).position()));
    EXPECT_TRUE(p.isTouchDown);
    EXPECT_TRUE(p.rb->isKinematic());
    Vec3 before = handle(root).position();
    move(screenOf(before + Vec3(0.5f, 0, 0)));
    EXPECT_NEAR(handle(root).position().x, before.x + 0.5f, 0.02f);
    release(screenOf(before + Vec3(0.5f, 0, 0)));
    // The test made this body kinematic itself before the snap, yet letting go leaves it dynamic:
    // the end of a touch does not bring back the earlier setting.
    EXPECT_FALSE(p.rb->isKinematic());
    EXPECT_EQ(errors(), 0);
}

// A radius of 4 takes a touch 3.5 units away whatever the switch says, and a radius of 3 refuses
// it even with the switch on. No FeatureFlags object at all (-1) is a case of its own, apart from
// one whose switch is off (0).
TEST_F(RagdollScene, ADesignedRadiusOfFourTakesAnyTouchWithTheLargerAreaOrNoSwitches) {
    struct Case {
        float radius;
        int flags;  // -1 none, 0 off, 1 on
        bool farTouchTaken;
    } cases[] = {{4, 1, true}, {4, -1, true}, {4, 0, true}, {3, -1, false}, {3, 1, false}};
    for (const Case& c : cases) {
        // The pointer is static and outlives a round. Without this reset the second row, which
        // wants no flags, would still see the object made for the first.
        FeatureFlags::Instance = nullptr;
        if (c.flags >= 0) {
            auto& flags = world.createObject("Flags").addComponent<FeatureFlags>();
            flags.increaseTouchArea = c.flags == 1;
            FeatureFlags::Instance = &flags;
        }
        Object& root = build("touchDistanceToPointToMove: " + std::to_string(c.radius));
        settle();
        RagdollGuidePoint& p = point(root);
        // 3.5 units away: outside a radius of 3, inside one of 4 that stayed 4.
        press(screenOf(handle(root).position() + Vec3(-3.5f, 0, 0)));
        EXPECT_EQ(p.isTouchDown, c.farTouchTaken) << c.radius << " " << c.flags;
        // Ends the touch before its scene goes, so that the next round does not start with a
        // finger down.
        release(kCenter);
        destroy(root);
        // Gives the destruction a frame before the next build uses the same object names and
        // absolute paths again.
        step();
    }
}

// The wall is 0.2 wide and centred on x = 2, so its near face is at 1.9. The handle stands at x =
// 1 and asks for 1.3, short of the face, and is still refused: the check looks further ahead than
// the requested step. A refused move gives back the starting point, and a move away from the wall
// passes unchanged.
TEST_F(RagdollScene, AWallOnTheObstacleLayerStopsTheDragTowardIt) {
    Object& wall = spawn("name: Wall\nlayer: Obstacle\ncomponents: [{BoxCollider: {size: [0.2, 4, 4]}}]");
    wall.transform().setPosition({2, 1, 0});
    Object& root = build();
    settle();
    RagdollGuidePoint& p = point(root);
    Vec3 at = p.controlPoint->position();
    EXPECT_EQ(p.snapToBounds(at + Vec3(0.3f, 0, 0)), at);
    EXPECT_EQ(p.snapToBounds(at - Vec3(0.3f, 0, 0)), at - Vec3(0.3f, 0, 0));
}

// The bone starts at the origin and the point asks for x = 4, which is 2 more than the leash
// allows. The point is returned as asked and the bone makes up the difference, ending at 4 - 2 =
// 2.
TEST_F(RagdollScene, TheLeashMovesTheParentBoneTowardTheDraggedPoint) {
    Object& root = build("maxDistanceFromBone: 2");
    settle();
    RagdollGuidePoint& p = point(root);
    Vec3 q = p.snapToBounds({4, 0, 0});
    EXPECT_EQ(q, Vec3(4, 0, 0));
    EXPECT_NEAR(root.find("Bone")->transform().position().x, 2, 1e-4f);
}

// The original y is 1 and the offset 0.5, so the goal is 1.5 and the gap starts at 0.5. Two
// physics steps take it to 0.05 and then 0.005.
TEST_F(RagdollScene, AHeldAxisClosesNinetyPercentOfItsGapEachPhysicsStep) {
    Object& root =
        build("maintainOriginalPositionWhenTouchDown: {y: true}, maintainedOriginalPositionOffset: [0, 0.5, 0]");
    settle();
    RagdollGuidePoint& p = point(root);
    press(screenOf(handle(root).position()));
    float goal = p.originalPosition.y + 0.5f;
    float gap = std::fabs(handle(root).position().y - goal);
    EXPECT_NEAR(gap, 0.5f, 1e-4f);
    // The counter moves on only when the gap has changed, so the loop lasts until two physics
    // steps were seen, however many frames that takes.
    for (int steps = 0; steps < 2;) {
        step();
        float next = std::fabs(handle(root).position().y - goal);
        if (next == gap) continue;  // a frame without a physics step
        EXPECT_NEAR(next, gap * 0.1f, 1e-4f);
        gap = next, ++steps;
    }
}

// The lifted mass already applies before the first touch, not only after a release. While held the
// body weighs 1, and cancelTouch() restores both the lifted mass and the dynamic body.
TEST_F(RagdollScene, TheLiftedMassHoldsWhileLetGo) {
    Object& root = build("massWhenTouchLifted: 5");
    settle();
    RagdollGuidePoint& p = point(root);
    EXPECT_EQ(p.rb->mass(), 5);
    press(screenOf(handle(root).position()));
    EXPECT_EQ(p.rb->mass(), 1);
    p.cancelTouch();
    EXPECT_EQ(p.rb->mass(), 5);
    EXPECT_FALSE(p.rb->isKinematic());
}

// Has no leading slash, because it serves both root.find() and the YAML below, which puts the
// slash in front itself.
constexpr const char* kHand = "Toy/Rig/rig:Hips/rig:Spine/rig:Chest/rig:RightUpperArm/rig:RightLowerArm/rig:RightHand";

/// The toy's ragdoll standing on a floor, with a puppet point on its right hand.
class PuppetScene : public RagdollScene {
protected:
    // `fields` are further entries of the point's map, added after heldPinWeight. A `floorLayer`
    // of 0 writes no layer entry, so the floor keeps the default one. The floor is 1 high and
    // centred on y = -0.5, which puts its top at 0.
    Object& buildPuppet(const std::string& fields = "", int floorLayer = 0) {
        std::string floor = floorLayer ? ", layer: " + std::to_string(floorLayer) : "";
        Object& root = level(R"(
  - {use: figures/toy_ragdoll, name: Toy}
  - {name: Floor, position: [0, -0.5, 0], components: [{BoxCollider: {size: [40, 1, 40]}}])" +
                             floor + R"(}
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Point
        active: false
        components: [{PuppetGuidePoint: {controlPoint: /Plane/Point/Handle, heldPinWeight: 0.3)" +
                             (fields.empty() ? "" : ", " + fields) + R"(}}]
        children:
          - name: Handle
            components:
              - Rigidbody
              - ConfigurableJoint: {connectedBody: "/)" +
                             std::string(kHand) + R"(:Rigidbody", xMotion: Locked, yMotion: Locked, zMotion: Locked}
)");
        // The point is inactive in the YAML and is moved onto the hand before it wakes. The locked
        // joint then starts with handle and hand together, instead of pulling the hand across to
        // where the point was created.
        Object& pointObject = *root.find("Plane/Point");
        pointObject.transform().setPosition(root.find(kHand)->transform().position());
        pointObject.setActive(true);
        step();
        return root;
    }
    static PuppetGuidePoint& puppet(Object& root) {
        return *root.find("Plane/Point")->getComponent<PuppetGuidePoint>();
    }
    /// Holds the hand, lifts it by `lift` and lets go.
    void liftAndLetGo(Object& root, float lift) {
        Vec3 at = handle(root).position();
        press(screenOf(at));
        // Gives the delayed change to the held pin weight time to happen, so that the lift is done
        // with an unpinned puppet.
        step(2);
        for (int i = 1; i <= 10; ++i) move(screenOf(at + Vec3(0, lift * float(i) / 10, 0)));
        release(screenOf(at + Vec3(0, lift, 0)));
    }
};

TEST_F(PuppetScene, HoldingSetsTheHeldPinWeightTwoEndsOfFrameAfterTheTouch) {
    Object& root = buildPuppet();
    settle();
    PuppetGuidePoint& p = puppet(root);
    // Asserted rather than expected, since the lines below dereference the rig and would crash
    // without it.
    ASSERT_TRUE(p.ragdollRig);
    ASSERT_TRUE(p.animator);
    // Both Toy/Model and Toy/Rig have a bone called rig:Hips; the point must pick the one under
    // Model.
    EXPECT_EQ(p.hips.get(), &root.find("Toy/Model/rig:Hips")->transform());
    press(screenOf(handle(root).position()));
    EXPECT_TRUE(p.isTouchDown);
    EXPECT_FALSE(p.unpinned);
    EXPECT_EQ(p.ragdollRig->pinWeight, 1);
    step();
    EXPECT_TRUE(p.unpinned);
    EXPECT_FLOAT_EQ(p.ragdollRig->pinWeight, 0.3f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(PuppetScene, LetGoInTheAirItStaysUnpinned) {
    Object& root = buildPuppet();  // the floor is not on the ground layer
    settle();
    PuppetGuidePoint& p = puppet(root);
    liftAndLetGo(root, 0.4f);
    // Two seconds at sixty steps a second, twice the time in which the pinning returns over
    // ground.
    step(120);
    EXPECT_TRUE(p.unpinned);
    EXPECT_FLOAT_EQ(p.ragdollRig->pinWeight, 0.3f);
    EXPECT_EQ(errors(), 0);
}

// The floor is on the Water layer here, which the point takes as ground. The fade is sampled 30
// steps after the release, when the weight must lie between 0.3 and 1, and again at 70, when it
// must be back at 1. The forbidden round waits 100 steps and must still read 0.3.
TEST_F(PuppetScene, LetGoOverTheGroundThePinningReturnsOverASecondUnlessForbidden) {
    const int water = Layers::find("Water");
    for (bool allowed : {true, false}) {
        Object& root = buildPuppet(allowed ? "" : "allowRestoreToPuppet: false", water);
        settle();
        PuppetGuidePoint& p = puppet(root);
        liftAndLetGo(root, 0.4f);
        step(30);
        if (allowed) {
            // The flag clears when the return begins, not when the weight has reached 1.
            EXPECT_FALSE(p.unpinned);
            EXPECT_GT(p.ragdollRig->pinWeight, 0.3f);
            EXPECT_LT(p.ragdollRig->pinWeight, 1.0f);
            step(40);
            EXPECT_FLOAT_EQ(p.ragdollRig->pinWeight, 1);
        } else {
            step(70);
            EXPECT_FLOAT_EQ(p.ragdollRig->pinWeight, 0.3f);
        }
        EXPECT_EQ(errors(), 0);
        destroy(root);
        step();
    }
}

TEST_F(RagdollScene, APuppetPointWithoutARigSaysSoAndGoesOnWithoutIt) {
    Object& root = build("", "", "PuppetGuidePoint");
    EXPECT_TRUE(log.contains("Ragdoll Rig expected but not found!"));
    settle();
    press(screenOf(handle(root).position()));
    step(5);
    release(screenOf(handle(root).position()));
    step(5);
    // The one error is the message logged during the build; holding and letting go without a rig
    // must add none.
    EXPECT_EQ(errors(), 1);
}

}  // namespace
}  // namespace zel::game::testing
