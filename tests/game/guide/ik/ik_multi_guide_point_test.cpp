/*
 * Runs a guide point that moves both hands at once, and a head point beside it, under a shared
 * touch plane. The multi point keeps one offset for each effector, writes control point plus
 * offset to the effectors on a drag, and is held on a leash near the hands; its progress is that
 * of the best entry in its lists. The head point drives a separate head target object that stays
 * inactive until the point has settled. The multi point is ready on the third step and the head
 * point on the fifth, so the tests step that far before they touch anything.
 */
#include "game/guide/ik/ik_multi_guide_point.hpp"

#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "ik_test_scene.hpp"

namespace zel::game {
namespace {

// Both points are children of the plane, and the head point tests rely on this: they set the touch
// position and the ignored axes on the plane and expect the point to take them from there.
constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  # Held still, so that the rest pose is the pose.
  - {use: figures/toy_ik, name: Toy, set: {"Model:Animator": {enabled: false}}}
  - name: Step
    components: [IKCutScene]
    children:
      - name: Pose
        components: [{IKProgressProvider: {types: [LeftHand, RightHand]}}]
        children:
          - {name: Markers, components: [{IKBoneOrientationCache: {ik: /Toy/Model:FullBodyIK}}]}
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Hands
        components: [{IKMultiGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorTypes: [LeftHand, RightHand],
                      snapToXAxis: true}}]
        children: [{name: Control}]
      - name: Head
        components: [IKHeadPoint]
        children: [{name: Control}]
)";

class MultiPoint : public IKScene {
protected:
    // The head target needs a rig reference that exists only after spawning, so it is built here
    // rather than in the template. It starts inactive so that a test can see the head point switch
    // it on.
    MultiPoint() : level(spawn(kLevel)) {
        Object& look = world.createObject("Look", &level.find("Toy")->transform());
        look.addComponent<HeadEffector>().ik = &ik;
        look.setActive(false);
        head.ik = look.getComponent<HeadEffector>();
        hands.controlPoint = level.find("Plane/Hands/Control")->transform();
        head.controlPoint = level.find("Plane/Head/Control")->transform();
        level.find("Step")->getComponent<IKCutScene>()->progressProvider = &measure;
    }

    /// Pose markers for both hands, `by` away from where the hands are now.
    void poseBothHands(Vec3 by) {
        auto& cache = *level.find("Step/Pose/Markers")->getComponent<IKBoneOrientationCache>();
        for (BodyEffectorType type : {BodyEffectorType::LeftHand, BodyEffectorType::RightHand}) {
            // createType places the marker on the bone as it is now, so the offset is added to the
            // current hand position. Call this before the measure builds its entries, or the point
            // will find none.
            IKBoneOrientation& marker = cache.createType(type);
            marker.transform().setPosition(marker.transform().position() + by);
        }
    }

    Object& level;
    IKMultiGuidePoint& hands = *level.find("Plane/Hands")->getComponent<IKMultiGuidePoint>();
    IKHeadPoint& head = *level.find("Plane/Head")->getComponent<IKHeadPoint>();
    IKProgressProvider& measure = *level.find("Step/Pose")->getComponent<IKProgressProvider>();
    FullBodyIK& ik = *level.find("Toy/Model")->getComponent<FullBodyIK>();
};

TEST_F(MultiPoint, StartsBetweenTheHandsWhichKeepTheirPlaces) {
    Vec3 left = ik.leftHand->position(), right = ik.rightHand->position();
    // The checks below compare the control point with x = 0, which is the middle of the hands only
    // if the figure stands symmetrically.
    ASSERT_NEAR(left.x + right.x, 0, 1e-4) << "the toy stands centred";
    step(2);  // set up two frames and an end of frame after its first frame
    EXPECT_FALSE(hands.isInitialized());
    step(1);
    ASSERT_TRUE(hands.isInitialized());
    EXPECT_NEAR(hands.controlPoint->position().x, 0, 1e-5);
    EXPECT_EQ(hands.originalPosition, hands.controlPoint->position());
    ASSERT_EQ(hands.offsets.size(), 2u);
    // An offset is the hand's place relative to the control point. With the control point at x = 0
    // its x is simply the x of the hand.
    EXPECT_NEAR(hands.offsets[0].x, left.x, 1e-4);
    EXPECT_NEAR(hands.offsets[1].x, right.x, 1e-4);
    // Taking control must not move anything: the effectors get full weight but are set to where
    // the hands already are.
    EXPECT_LT(Vec3::distance(ik.leftHandEffector.position, left), 1e-4);
    EXPECT_LT(Vec3::distance(ik.rightHandEffector.position, right), 1e-4);
    EXPECT_EQ(ik.leftHandEffector.positionWeight, 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(MultiPoint, ADragMovesBothHandsAndTheLeashKeepsThePointNearThem) {
    step(5);
    Vec3 left = ik.leftHandEffector.position;
    hands.isTouchDown = true;
    Vec3 by(0.1f, 0.15f, 0);
    hands.controlPoint->setPosition(hands.controlPoint->position() + by);
    hands.handleTouchMoved(hands.controlPoint->position(), Vec3::zero());
    EXPECT_LT(Vec3::distance(ik.leftHandEffector.position, left + by), 1e-4);
    step(1);
    // The tolerance is wider than for the effector because the bones are placed by the solver,
    // which has to satisfy both hands at once.
    EXPECT_LT(Vec3::distance(ik.leftHand->position(), left + by), 0.02f);

    ik.leftArm.pull = ik.rightArm.pull = 0;  // the torso stays: the hands cannot follow
    // Three units is far beyond the leash of 1, so the next frame has to pull the control point
    // back.
    hands.controlPoint->setPosition(hands.controlPoint->position() + Vec3(3, 0, 0));
    hands.handleTouchMoved(hands.controlPoint->position(), Vec3::zero());
    step(1);
    // Taking the offset off the hand gives the spot where the control point would sit if the hand
    // had followed it. The leash is measured from that spot.
    Vec3 anchor = ik.rightHand->position() - hands.offsets[1];  // the last effector's leash wins
    EXPECT_NEAR(Vec3::distance(hands.controlPoint->position(), anchor), 1, 1e-3);
    EXPECT_EQ(errors(), 0);
}

TEST_F(MultiPoint, IgnoringTheVerticalAxisKeepsTheHandsHeights) {
    hands.ignoreAxisY = true;
    step(5);
    float left = ik.leftHandEffector.position.y, right = ik.rightHandEffector.position.y;
    hands.isTouchDown = true;
    hands.controlPoint->setPosition(hands.controlPoint->position() + Vec3(0.1f, 0.4f, 0));
    // The control point was raised by 0.4, but only its sideways part may reach the effectors.
    hands.handleTouchMoved(hands.controlPoint->position(), Vec3::zero());
    EXPECT_FLOAT_EQ(ik.leftHandEffector.position.y, left);
    EXPECT_FLOAT_EQ(ik.rightHandEffector.position.y, right);
}

TEST_F(MultiPoint, ProgressIsTheBestEntryEasedOnItsOwnScale) {
    // The marker stays at the origin and the start distance is set to 1, so the bone's x is the
    // progress itself: a bone at x = 0.6 reports 0.6.
    auto entry = [&](float progress) {
        Object& o = spawn("name: Case\ncomponents: [IKBoneOrientation]\nchildren: [{name: Bone}]");
        auto e = std::make_shared<IKOrientationProgress>();
        e->orientation = o.getComponent<IKBoneOrientation>();
        e->boneTransform = o.find("Bone")->transform();
        e->originalPositionDelta = 1;
        o.find("Bone")->transform().setPosition({progress, 0, 0});
        return e;
    };
    // The outer list has one place for each effector, and each place holds that effector's
    // entries. The smallest progress over all of them wins, here 0.3 over 0.6.
    hands.orientationProgresses = {{entry(0.6f)}, {entry(0.3f)}};
    EXPECT_NEAR(hands.getProgress(), 0.3f, 1e-5);
    hands.progressEase = Ease::InSine;
    // InSine(0.3) = 1 - cos(0.3 * 90 degrees) = 1 - 0.891 = 0.109.
    EXPECT_NEAR(hands.getProgress(), 0.109f, 1e-3);
    EXPECT_EQ(IKMultiGuidePoint::findBestOrientationProgress({}), nullptr);
}

TEST_F(MultiPoint, AutocompletionSendsEachHandToItsMarker) {
    poseBothHands({0, 0.2f, 0.1f});
    step(6);
    ASSERT_EQ(hands.orientationProgresses.size(), 2u);
    EXPECT_TRUE(hands.autocomplete(0.5f));
    EXPECT_FALSE(hands.autocomplete(0.5f));
    // The tween of half a second takes 30 frames at 60 steps a second; the two extra steps let the
    // last values reach the bones.
    step(32);
    for (auto& list : hands.orientationProgresses) EXPECT_EQ(list.at(0)->getProgress(), 0);
    EXPECT_LT(measure.getProgress(), 0.2f);
    // While the effectors are tweened the control point is derived back from the first of them,
    // its position minus its offset.
    EXPECT_LT(Vec3::distance(hands.controlPoint->position(), ik.leftHandEffector.position - hands.offsets[0]), 1e-5);
}

TEST_F(MultiPoint, WithoutEntriesAutocompletionSaysNoButFreezesThePoint) {
    step(6);
    for (auto& list : hands.orientationProgresses) EXPECT_TRUE(list.empty());
    EXPECT_FALSE(hands.autocomplete(0.5f));
    EXPECT_TRUE(hands.autocompleted);
}

TEST_F(MultiPoint, NoEffectorsIsATemplateFault) {
    Object& o = spawn("name: Empty\ncomponents: [IKMultiGuidePoint]\nchildren: [{name: Control}]");
    // The rig is supplied so that the empty effector list is the fault that gets reported, not a
    // missing rig.
    o.getComponent<IKMultiGuidePoint>()->ik = &ik;
    step(1);
    EXPECT_TRUE(log.contains("has no effectors", LogLevel::Error));
}

TEST_F(MultiPoint, TheHeadPointSettlesOnTheHeadAfterFourFrames) {
    Transform& headEffector = head.ik->transform();
    // The head point waits longer than the hands do. Its target must still be off on the fourth
    // step, because an active target would already pull the head before it has been placed on the
    // bone.
    step(4);  // first frame, then four more
    EXPECT_FALSE(head.ik->object().activeSelf());
    step(1);
    ASSERT_TRUE(head.ik->object().activeSelf());
    Vec3 bone = ik.head->position();
    EXPECT_LT(Vec3::distance(head.controlPoint->position(), bone), 1e-5);
    EXPECT_LT(Vec3::distance(headEffector.position(), bone), 1e-5);
    EXPECT_EQ(head.originalPosition, bone);
    EXPECT_EQ(errors(), 0);
}

TEST_F(MultiPoint, TheHeadTargetFollowsTheDragAndTheSnapBackRunsThroughASecondTouch) {
    step(6);
    Vec3 rest = head.controlPoint->position();
    // As the plane does: its hit first, then the toggle; the hands' circle lies further from it.
    TouchPlane& plane = *level.find("Plane")->getComponent<TouchPlane>();
    // The plane's last hit decides which circle the touch belongs to. Putting it right on the
    // head's control point makes the head the nearest one.
    plane.lastRawTouchPosition = rest;
    head.handleTouchToggled(rest, true);
    Vec3 to = rest + Vec3(0.4f, 0.1f, 0);
    head.controlPoint->setPosition(to);
    head.handleTouchMoved(to, Vec3::zero());
    // The target is compared with the control point and not with the requested position, since a
    // boundary may have shortened the drag. The next check makes sure that most of the 0.41 drag
    // was kept.
    EXPECT_EQ(head.ik->transform().position(), head.controlPoint->position());
    EXPECT_GT(Vec3::distance(head.ik->transform().position(), rest), 0.3f);

    head.handleTouchToggled(to, false);
    EXPECT_TRUE(head.movingToBone);
    // Five frames in, the snap-back is still under way when the second touch lands. That touch
    // must neither stop it nor leave the flag set.
    step(5);
    plane.lastRawTouchPosition = head.controlPoint->position();
    head.handleTouchToggled(head.controlPoint->position(), true);
    step(30);
    EXPECT_FALSE(head.movingToBone);
    EXPECT_LT(Vec3::distance(head.controlPoint->position(), ik.head->position()), 1e-3);
}

TEST_F(MultiPoint, TheHeadBoundaryLeavesOutThePlanesIgnoredAxes) {
    level.find("Plane")->getComponent<TouchPlane>()->ignoreAxisZ = true;
    // The boundary is a radius around the original position, so a point 0.5 out is returned as it
    // is and one 3 out is pulled back along its own direction to length 1.
    head.originalPosition = Vec3::zero();
    head.boundaryRadius = 1;
    struct Case {
        Vec3 in, out;
    } cases[] = {{{0.5f, 0, 0}, {0.5f, 0, 0}}, {{3, 0, 0}, {1, 0, 0}}};
    for (const Case& c : cases) EXPECT_LT(Vec3::distance(head.snapToBounds(c.in), c.out), 1e-5);
}

}  // namespace
}  // namespace zel::game
