/*
 * Checks guide points whose pull on a hand fades in while the finger is down and out after it
 * lifts, and a component that shifts the model along an axis while such a point is held away from
 * its bone. Touches reach the points through touch() or by setting isTouchDown directly, after
 * five frames of set-up. Frame counts stand for durations at 60 frames a second, with one to spare
 * where a fade must have ended.
 */
#include "game/guide/ik/held_ik_guide_point.hpp"

#include "game/guide/touch/touch_plane.hpp"
#include "ik_test_scene.hpp"

namespace zel::game {
namespace {

// The touch radius of 10 lets touches near the toy take a point. Right comes before Left in the
// pull's list, and one test depends on that order. Right's weight of 1 is there to be overridden.
constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  # Held still, so that the rest pose is the pose.
  - {use: figures/toy_ik, name: Toy, set: {"Model:Animator": {enabled: false}}}
  - name: Pull
    components: [{PullAnimatorUsingHeldIKGuidePoint: {guidePoints: [/Plane/Right, /Plane/Left], pulledAxis: [1, 0, 0],
                  requiredDistanceFromBoneToPull: 0.1, pullingSpeed: 2}}]
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Right
        components: [{HeldIKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightHand, positionWeight: 1,
                      touchDistanceToPointToMove: 10}}]
        children: [{name: Control}]
      - name: Left
        components: [{HeldIKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: LeftHand,
                      touchDistanceToPointToMove: 10}}]
        children: [{name: Control}]
)";

class HeldPoint : public IKScene {
protected:
    HeldPoint() : level(spawn(kLevel)) {
        right.controlPoint = level.find("Plane/Right/Control")->transform();
        left.controlPoint = level.find("Plane/Left/Control")->transform();
    }

    Object& level;
    HeldIKGuidePoint& right = *level.find("Plane/Right")->getComponent<HeldIKGuidePoint>();
    HeldIKGuidePoint& left = *level.find("Plane/Left")->getComponent<HeldIKGuidePoint>();
    PullAnimatorUsingHeldIKGuidePoint& pull = *level.find("Pull")->getComponent<PullAnimatorUsingHeldIKGuidePoint>();
    FullBodyIK& ik = *level.find("Toy/Model")->getComponent<FullBodyIK>();
    Transform& model = level.find("Toy/Model")->transform();
    TouchPlane& plane = *level.find("Plane")->getComponent<TouchPlane>();
    float weight() const { return ik.rightHandEffector.positionWeight; }
    /// What the plane does for a finger going down or up at `at`.
    void touch(Vec3 at, bool down) {
        plane.lastRawTouchPosition = at;
        right.handleTouchToggled(at, down);
    }
    void touch(bool down) { touch(right.controlPoint->position(), down); }
};

TEST_F(HeldPoint, RestsWithNoPullAndFollowsTheBone) {
    step(5);
    ASSERT_TRUE(right.isInitialized());
    EXPECT_EQ(right.positionWeight, 0);
    EXPECT_EQ(weight(), 0) << "pinned with the weight of 0 although the template said 1";
    EXPECT_LT(Vec3::distance(right.controlPoint->position(), ik.rightHand->position()), 1e-4);
    EXPECT_LT(Vec3::distance(ik.rightHandEffector.position, ik.rightHand->position()), 1e-4);
    EXPECT_EQ(errors(), 0);
}

TEST_F(HeldPoint, TheWeightFadesInWhileHeldAndOutAfterwards) {
    right.weightFadeOutDuration = 0.5f;
    step(5);
    touch(true);
    // Fading in takes a second: 30 frames are about half of it and 61 are just past its end.
    step(30);
    EXPECT_GT(weight(), 0.2f);
    EXPECT_LT(weight(), 1);
    step(31);
    EXPECT_FLOAT_EQ(weight(), 1);

    touch(false);
    EXPECT_TRUE(right.fadingOut);
    step(15);
    EXPECT_GT(weight(), 0);
    touch(true);  // a new touch fades in from where it is
    EXPECT_FALSE(right.fadingOut);
    float from = weight();
    step(5);
    EXPECT_GT(weight(), from);
    touch(false);
    step(31);
    EXPECT_EQ(weight(), 0);
    EXPECT_FALSE(right.fadingOut);
    EXPECT_EQ(errors(), 0);
}

TEST_F(HeldPoint, ATouchTooFarToTakeThePointStillFadesItsWeightIn) {
    right.touchDistanceToPointToMove = 0.01f;
    step(5);
    touch(right.controlPoint->position() + Vec3(3, 0, 0), true);
    // Holding the point and fading its weight are separate: 3 units away is outside the radius of
    // 0.01, so the point is not taken, but the weight still climbs to 1.
    EXPECT_FALSE(right.isTouchDown);
    step(61);
    EXPECT_FLOAT_EQ(weight(), 1);
}

TEST_F(HeldPoint, CancellingFadesOutOverOneSecondWhateverTheFadeOutDuration) {
    // With this duration a fade would have run about a third of its way after 61 frames, so the 0
    // below shows that cancelling uses a second of its own.
    right.weightFadeOutDuration = 3;
    step(5);
    touch(true);
    step(61);
    right.cancelTouch();
    EXPECT_FALSE(right.isTouchDown);
    EXPECT_FALSE(right.movingToBone) << "no snap-back";
    step(61);
    EXPECT_EQ(weight(), 0);
}

TEST_F(HeldPoint, AFixedFadeOutEasesTheControlPointHalfwayEachFrame) {
    right.fixFadeOutDuration = true;
    step(5);
    touch(true);
    right.controlPoint->setPosition(ik.rightHand->position() + Vec3(0.4f, 0, 0));
    touch(false);
    right.isTouchDown = false;
    Vec3 effector = ik.rightHandEffector.position;
    step(1);
    // Halving the 0.4 gap once leaves about 0.2, the middle of the range accepted here.
    float gap = Vec3::distance(right.controlPoint->position(), ik.rightHand->position());
    EXPECT_GT(gap, 0.1f);
    EXPECT_LT(gap, 0.3f);
    EXPECT_EQ(ik.rightHandEffector.position, effector) << "the effector is left alone while fading";
}

// The first offset moves the model by 2 / 60 * 3 = 0.1 in one frame, 3 being 0.3 in units of the
// required 0.1. Against the axis, below 0.1 or across the axis nothing moves, though isPulled() is
// true in all four cases because the point is held.
TEST_F(HeldPoint, ThePullMovesTheCarrierAlongItsAxisOnly) {
    struct Case {
        Vec3 offset;
        float moved;  // along x, as a share of speed * frame time
    } cases[] = {{{0.3f, 0, 0}, 3}, {{-0.3f, 0, 0}, 0}, {{0.05f, 0, 0}, 0}, {{0, 0.5f, 0}, 0}};
    step(5);
    for (const Case& c : cases) {
        right.isTouchDown = true;
        right.controlPoint->setPosition(ik.rightHand->position() + c.offset);
        Vec3 before = model.position();
        step(1);
        EXPECT_TRUE(pull.isPulled());
        EXPECT_NEAR(model.position().x - before.x, 2.0f / 60 * c.moved, 1e-4) << c.offset.x << " " << c.offset.y;
        EXPECT_NEAR(model.position().y, before.y, 1e-6);
        model.setPosition(before);
    }
    right.isTouchDown = false;
    step(1);
    EXPECT_FALSE(pull.isPulled());
    EXPECT_EQ(errors(), 0);
}

TEST_F(HeldPoint, OnlyTheFirstTouchedPointOfTheListPulls) {
    step(5);
    right.isTouchDown = left.isTouchDown = true;
    right.controlPoint->setPosition(ik.rightHand->position() + Vec3(-0.3f, 0, 0));  // against the axis
    left.controlPoint->setPosition(ik.leftHand->position() + Vec3(0.5f, 0, 0));
    Vec3 before = model.position();
    step(1);
    // The left point would pull along the axis, but the list is searched for a held point, not for
    // one that moves the model, so Right wins and nothing moves.
    EXPECT_EQ(pull.pulledGuidePoint.get(), &right);
    EXPECT_EQ(model.position(), before);
}

TEST_F(HeldPoint, ReEnablingThePullWithinAFrameKeepsOneLoop) {
    step(5);
    right.isTouchDown = true;
    right.controlPoint->setPosition(ik.rightHand->position() + Vec3(0.3f, 0, 0));
    // Two loops side by side would move the model by 0.2 in the frame instead of 0.1.
    pull.setEnabled(false);
    pull.setEnabled(true);
    Vec3 before = model.position();
    step(1);
    EXPECT_NEAR(model.position().x - before.x, 2.0f / 60 * 3, 1e-4) << "one tick, not two";
}

TEST_F(HeldPoint, AfterADisableOneWaitingTickStillRunsAndThePulledPointStays) {
    step(5);
    right.isTouchDown = true;
    right.controlPoint->setPosition(ik.rightHand->position() + Vec3(0.3f, 0, 0));
    pull.setEnabled(false);
    Vec3 before = model.position();
    step(1);
    EXPECT_GT(model.position().x, before.x);
    before = model.position();
    right.isTouchDown = false;
    step(2);
    EXPECT_EQ(model.position(), before);
    // With the loop ended nothing clears the pulled point, even though the point is no longer
    // held; in a running loop the next frame does.
    EXPECT_TRUE(pull.isPulled());
}

}  // namespace
}  // namespace zel::game
