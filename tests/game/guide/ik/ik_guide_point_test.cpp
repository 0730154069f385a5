/*
 * Runs a guide point for one effector on a toy figure in a small level, from its start-up frames
 * through drags, snap-back, autocompletion and progress easing. A finger moves the control point,
 * the point hands that position to the rig's right-hand effector, and the pose's progress provider
 * measures the hand against a marker. Start-up is spread over frames: the point is initialised on
 * the third step and finds its progress entry on the fifth, so tests that need a ready point step
 * five times first. The easing test puts a hand-made entry in place of the one from the level.
 */
#include "game/guide/ik/ik_guide_point.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/points/guide_point_sprite.hpp"
#include "ik_test_scene.hpp"

namespace zel::game {
namespace {

constexpr const char* kLevel = R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Step
    components: [IKCutScene]
    children:
      - name: Pose
        components: [{IKProgressProvider: {types: [RightHand]}}]
        children:
          - {name: Markers, components: [{IKBoneOrientationCache: {ik: /Toy/Model:FullBodyIK}}]}
  - name: Point
    components: [{IKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: RightHand}}]
    children: [{name: Control}]
)";

class IKPoint : public IKScene {
protected:
    // The wiring must be done before the first step, because start-up reads it. The marker is
    // created on the hand bone and then moved by (0, 0.3, 0.1), so the pose starts about 0.32 away
    // from the hand. That is above the 0.25 floor that entries put under their start distance, so
    // progress can begin at a full 1.
    IKPoint() : level(spawn(kLevel)) {
        point.controlPoint = level.find("Point/Control")->transform();
        level.find("Step")->getComponent<IKCutScene>()->progressProvider = &measure;
        IKBoneOrientation& marker = level.find("Step/Pose/Markers")
                                        ->getComponent<IKBoneOrientationCache>()
                                        ->createType(BodyEffectorType::RightHand);
        target = marker.transform().position() + Vec3(0, 0.3f, 0.1f);
        marker.transform().setPosition(target);
    }

    Object& level;
    IKGuidePoint& point = *level.find("Point")->getComponent<IKGuidePoint>();
    IKProgressProvider& measure = *level.find("Step/Pose")->getComponent<IKProgressProvider>();
    FullBodyIK& ik = *level.find("Toy/Model")->getComponent<FullBodyIK>();
    Transform& hand = *ik.rightHand;
    Vec3 target;

    /// What the touch plane does for a held finger: the control point moves, then the point hears of it.
    void drag(Vec3 to) {
        point.isTouchDown = true;
        point.controlPoint->setPosition(to);
        point.handleTouchMoved(to, Vec3::zero());
    }
};

TEST_F(IKPoint, StartsOnTheBoneThenFindsItsPoseEntry) {
    // Start-up takes several frames, so the expectations are checked between single steps:
    // settings after two, the bone position after three, the progress entry after five.
    step(2);  // set up two frames and an end of frame after its first frame
    EXPECT_FALSE(point.isInitialized());
    EXPECT_EQ(point.touchDistanceToPointToMove, 4);  // no switches: 0 becomes 4
    step(1);
    ASSERT_TRUE(point.isInitialized());
    EXPECT_LT(Vec3::distance(point.controlPoint->position(), hand.position()), 1e-5);
    EXPECT_EQ(point.originalPosition, point.controlPoint->position());
    EXPECT_EQ(point.effector()->positionWeight, 1);
    step(1);
    EXPECT_TRUE(measure.initialized);
    EXPECT_TRUE(point.orientationProgresses.empty());
    // With no entry found yet the point reports 1, the value of an untouched pose, so an unready
    // point cannot pass for a solved one.
    EXPECT_EQ(point.getProgress(), 1);
    step(1);  // one end of frame after the measure built its entries
    ASSERT_EQ(point.orientationProgresses.size(), 1u);
    EXPECT_EQ(point.orientationProgresses[0], measure.findOrientationProgress(BodyEffectorType::RightHand));
    EXPECT_LT(Vec3::distance(point.getTargetPosition(), target), 1e-5);
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKPoint, DraggingTheControlPointMovesTheHandInTheSameFrame) {
    step(5);
    point.touchDistanceToPointToMove = 0;  // a touch anywhere takes the point
    point.handleTouchToggled(hand.position(), true);
    // This goal lies towards the marker: about 0.12 of the original 0.32 is left, which is why
    // progress must drop below 1 further down.
    Vec3 goal = hand.position() + Vec3(0.05f, 0.2f, 0.05f);
    drag(goal);
    // The effector takes the new position inside handleTouchMoved, before a frame runs. The hand
    // bone itself follows when the solver runs in the next step.
    EXPECT_LT(Vec3::distance(point.effector()->position, goal), 1e-5);
    step(1);
    EXPECT_LT(Vec3::distance(hand.position(), goal), 1e-3);
    EXPECT_LT(point.getProgress(), 1);

    point.handleTouchToggled(goal, false);
    point.isTouchDown = false;
    // Letting go starts the way back to the bone. The flag stays up until the control point has
    // arrived, and the sprite has to keep updating meanwhile although no finger moves it.
    EXPECT_TRUE(point.movingToBone);
    EXPECT_TRUE(point.shouldForceUpdateSprite());
    step(40);
    EXPECT_FALSE(point.movingToBone);
    EXPECT_LT(Vec3::distance(point.controlPoint->position(), hand.position()), 1e-3);
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKPoint, ATouchBeforeInitialisationIsIgnored) {
    // One step is short of the three that initialisation needs, so the touch must leave both the
    // flag and the stored touch offset alone, even with a reach of 0 that takes touches anywhere.
    step(1);
    point.touchDistanceToPointToMove = 0;
    point.handleTouchToggled(Vec3::zero(), true);
    EXPECT_FALSE(point.isTouchDown);
    EXPECT_EQ(point.deltaTouchStartPositionToControlPoint, Vec3::zero());
}

TEST_F(IKPoint, AutocompletionTweensTheEffectorOntoTheMarkerAndTheControlPointFollows) {
    step(5);
    EXPECT_TRUE(point.autocomplete(0.5f));
    EXPECT_TRUE(point.autocompleted);
    EXPECT_FALSE(point.autocomplete(0.5f));  // once
    // At 60 steps a second the half-second tween lasts 30 frames, and two more leave room for its
    // last write and the solve after it.
    step(32);
    EXPECT_LT(Vec3::distance(point.effector()->position, target), 1e-5);
    EXPECT_LT(Vec3::distance(hand.position(), target), 1e-3);
    // During autocompletion the direction is reversed: the tween drives the effector and the
    // control point copies it.
    EXPECT_LT(Vec3::distance(point.controlPoint->position(), target), 1e-5);
    EXPECT_EQ(point.getProgress(), 0);
    EXPECT_LT(measure.getProgress(), 0.2f);
}

TEST_F(IKPoint, WithoutEntriesItReportsOneAndAutocompletionFreezesIt) {
    // Without a provider on the cutscene the point has nowhere to look for entries, so its list
    // stays empty however long it runs.
    level.find("Step")->getComponent<IKCutScene>()->progressProvider = nullptr;
    step(5);
    EXPECT_TRUE(point.orientationProgresses.empty());
    EXPECT_EQ(point.getProgress(), 1);
    // The false result tells the caller that no tween was started, but the point counts as
    // autocompleted all the same.
    EXPECT_FALSE(point.autocomplete(0.5f));
    EXPECT_TRUE(point.autocompleted);
}

TEST_F(IKPoint, EasyModeArrivesAfterTheDynamicDifficultyDelay) {
    auto& flags = world.createObject("Flags").addComponent<FeatureFlags>();
    FeatureFlags::Instance = &flags;
    flags.easierGame = true;
    flags.easierStart = true;
    PlayerSkillTracker::dynamicDifficultyDelay = 1;
    // The delay is 1 second, or 60 frames. After 50 steps the easing is still linear, and the 15
    // that follow carry the time to about 1.08 seconds.
    step(50);
    EXPECT_EQ(point.progressEase, Ease::Linear);
    step(15);
    EXPECT_EQ(point.progressEase, Ease::InSine);
    EXPECT_EQ(point.maxDistanceToTargetToPerformProgressEasing, 2);
}

TEST_F(IKPoint, EasedProgressUsesTheDistanceOfTheBestEntryAlsoInPivotMode) {
    // A pivot entry 2 units from its target, started 2.5 away: 0.8. Its distance is beyond the easing range,
    // so the eased point must still say 0.8 rather than treat the pose as solved.
    Object& o = spawn("name: Case\ncomponents: [IKBoneOrientation]\nchildren: [{name: Pivot}, {name: Bone}]");
    o.transform().setPosition({2.5f, 0, 0});
    auto e = std::make_shared<IKOrientationProgress>();
    e->orientation = o.getComponent<IKBoneOrientation>();
    e->relativePivotOrientation = e->orientation;
    e->relativePivotTransform = o.find("Pivot")->transform();
    e->boneTransform = o.find("Bone")->transform();
    e->measureRelativetoPivot = true;
    // A zero offset puts the target exactly on the Pivot child at x = 2. The marker's own place at
    // x = 2.5 therefore plays no part in the distance.
    e->localPositionDeltaToRelativePivotOrientation = Vec3::zero();
    e->originalPositionDelta = 2.5f;
    o.find("Pivot")->transform().setPosition({2, 0, 0});
    o.find("Bone")->transform().setPosition({0, 0, 0});
    point.orientationProgresses = {e};
    point.progressEase = Ease::InSine;
    point.maxDistanceToTargetToPerformProgressEasing = 1.5f;
    EXPECT_NEAR(point.getProgress(), 0.8f, 1e-5);
    // Near the target the eased distance takes over: InSine(0.75 / 1.5) = 0.2929.
    o.find("Bone")->transform().setPosition({1.25f, 0, 0});
    // The uneased share here would be 0.75 / 2.5 = 0.3, very near the eased 0.2929, so the tight
    // tolerance is what tells the two apart.
    EXPECT_NEAR(point.getProgress(), evaluate(Ease::InSine, 0.5f), 1e-5);
}

TEST_F(IKPoint, SpriteScaleShrinksOnlyBelowAQuarter) {
    // Below 0.25 the scale runs linearly from 0.65 up to 1, so progress 0.1 gives 0.65 + 0.4 *
    // 0.35 = 0.79. Both branches meet at 1 for 0.25, which keeps the sprite from jumping there.
    struct Case {
        float progress, scale;
    } cases[] = {{0.25f, 1}, {0.9f, 1}, {0.1f, 0.65f + 0.1f * 4 * 0.35f}, {0, 0.65f}};
    for (const Case& c : cases) EXPECT_FLOAT_EQ(point.getGuidePointSpriteScaleForProgress(c.progress), c.scale);
}

TEST_F(IKPoint, ItsCircleHintsTheWayToThePosesHand) {
    Object& camera = spawn("name: Eye\ntag: MainCamera\ncomponents: [Camera]");
    camera.transform().setPosition({0, 0.6f, -3});
    Object& canvas = spawn(
        "name: UI\ncomponents: [RectTransform, Canvas]\nchildren: [{name: Circle, components: [RectTransform, Image, "
        "GuidePointSprite]}]");
    auto& circle = *canvas.find("Circle")->getComponent<GuidePointSprite>();
    circle.guidePoint = &point;
    step(5);  // the point finds its pose entry at the end of its fifth frame
    // The hint must be the marker's world position projected onto the canvas, so the expectation
    // is computed from the target and not from the hand.
    Vec2 expected = UIUtils::WorldToCanvasPosition(*circle.canvasRectTransform, *camera.getComponent<Camera>(), target);
    Vec3 to = circle.getHintToPosition();
    EXPECT_NEAR(to.x, expected.x, 1e-3);
    EXPECT_NEAR(to.y, expected.y, 1e-3);
    EXPECT_GT(to.y, 0) << "the raised hand is above the middle of the screen";
}

}  // namespace
}  // namespace zel::game
