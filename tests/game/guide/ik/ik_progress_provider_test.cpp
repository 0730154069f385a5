/*
 * Measures how far a figure is from a stored pose, first on single hand-built entries and then
 * through a provider with a toy rig. An entry compares a bone with its marker and reports the
 * share of the start distance that is left, from 1 at the start to 0 on the marker. A provider
 * builds one entry for each of its listed types from the markers in its cache, and this happens on
 * the fourth step, so markers must be created and moved before then. Autocompletion tweens the
 * rig's effectors to the markers and must end quietly when the rig is destroyed.
 */
#include "game/guide/ik/ik_progress_provider.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "ik_test_scene.hpp"

#include <cmath>

namespace zel::game {
namespace {

class IKPose : public IKScene {
protected:
    /// A marker at `target` and a bone at `bone`, measured by bone, with the entry started there.
    std::shared_ptr<IKOrientationProgress> entry(Vec3 target, Vec3 bone, bool crossLine = false) {
        Object& o = spawn("name: Case\ncomponents: [IKBoneOrientation]\nchildren: [{name: Bone}]");
        o.transform().setPosition(target);
        o.child(0).transform().setParent(nullptr);
        o.child(0).transform().setPosition(bone);
        auto e = std::make_shared<IKOrientationProgress>();
        e->orientation = o.getComponent<IKBoneOrientation>();
        e->boneTransform = &o.transform().child(0).transform();
        e->measureUsingCrossLine = crossLine;
        // Starting records the present distance as the full way, so both the marker and the bone
        // have to be in place first.
        e->start();
        return e;
    }
};

TEST_F(IKPose, EntryProgressIsTheShareOfTheStartDistanceLeft) {
    // In plain mode the value is distance left over start distance, limited to 1: 0.05 / 0.25 =
    // 0.2 in the first row, 2 / 1 cut to 1 in the second. In cross-line mode only the part of the
    // remaining way along the start direction counts: after the 60 degree turn that is cos 60 =
    // 0.5, although the bone is still a full unit away. Past the line that part is negative and
    // becomes 0.
    struct Case {
        Vec3 start, now;
        bool crossLine;
        float expected;
    } cases[] = {
        {{0.1f, 0, 0}, {0.95f, 0, 0}, false, 0.2f},       // start distance raised to 0.25
        {{1, 0, 0}, {-1, 0, 0}, false, 1},                // twice as far: 1, not 2
        {{1, 0, 0}, {0.5f, -0.8660254f, 0}, true, 0.5f},  // turned by 60 degrees
        {{1, 0, 0}, {2, 0, 0}, true, 0},                  // past the target line
        {{1, 0, 0}, {1, 0, 0}, true, 0},                  // on the target: no division by 0
    };
    for (const Case& c : cases) {
        // The marker is fixed at x = 1 and the start offset is counted back from it, so a start of
        // 0.1 puts the bone at x = 0.9.
        auto e = entry({1, 0, 0}, {1 - c.start.x, 0, 0}, c.crossLine);
        e->boneTransform->setPosition(c.now);
        float p = e->getProgress();
        EXPECT_FALSE(std::isnan(p));
        EXPECT_NEAR(p, c.expected, 1e-5) << c.now.x << " " << c.now.y;
    }
}

TEST_F(IKPose, PivotModeFollowsTheBodyAndRecordsItsDistance) {
    Object& o = spawn(R"(
name: Pivot
children:
  - {name: Body, components: [IKBoneOrientation]}
  - {name: Hand, position: [2, 0, 0], components: [{IKBoneOrientation: {type: RightHand}}]}
  - {name: Follower}
  - {name: Bone, position: [0, 0, 0]}
)");
    auto e = std::make_shared<IKOrientationProgress>();
    // In pivot mode the target is the hand marker's place relative to the body marker, here (2, 0,
    // 0), carried over to the Follower's position and rotation.
    e->orientation = o.find("Hand")->getComponent<IKBoneOrientation>();
    e->relativePivotOrientation = o.find("Body")->getComponent<IKBoneOrientation>();
    e->relativePivotTransform = o.find("Follower")->transform();
    e->boneTransform = o.find("Bone")->transform();
    e->measureRelativetoPivot = true;
    e->start();
    EXPECT_NEAR(e->getProgress(), 1, 1e-5);
    // The distance is stored as a by-product of getProgress, so it is valid only after that call.
    EXPECT_NEAR(e->lastProgressDistanceToTarget, 2, 1e-5);
    // The body turns a quarter and the bone turns with it: unchanged.
    o.find("Follower")->transform().setRotation(Quat::euler(0, 90, 0));
    o.find("Bone")->transform().setPosition({0, 0, 1});
    // A quarter turn about the vertical axis takes the offset (2, 0, 0) to (0, 0, -2). The bone at
    // (0, 0, 1) is then 3 away, and 3 / 2 gives 1.5.
    EXPECT_NEAR(e->getProgress(), Vec3::distance({0, 0, -2}, {0, 0, 1}) / 2, 1e-5);
    EXPECT_NEAR(e->lastProgressDistanceToTarget, 3, 1e-5);  // and not clamped
    EXPECT_GT(e->getProgress(), 1);
}

TEST_F(IKPose, TheMeasureBuildsItsEntriesFromTheMarkersAndReachesZeroAtThePose) {
    Object& level = spawn(R"(
name: Level
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Pose
    components: [{IKProgressProvider: {types: [LeftHand, RightHand]}}]
    children:
      - {name: Markers, components: [{IKBoneOrientationCache: {ik: /Toy/Model:FullBodyIK}}]}
)");
    auto& cache = *level.find("Pose/Markers")->getComponent<IKBoneOrientationCache>();
    auto& measure = *level.find("Pose")->getComponent<IKProgressProvider>();
    cache.generate();
    // One marker is made for each effector, in the order of the effector values, so children 5 and
    // 6 are the left and the right hand.
    ASSERT_EQ(cache.transform().childCount(), 9u);
    EXPECT_EQ(cache.transform().child(6).object().name(), "RightHand");
    Transform& right = cache.transform().child(6);
    Transform& left = cache.transform().child(5);
    // Both shifts are longer than 0.25, about 0.33 and 0.27. A shorter one would be measured
    // against the 0.25 floor and the pose would start below 1.
    right.setPosition(right.position() + Vec3(0.1f, 0.3f, 0.1f));
    left.setPosition(left.position() + Vec3(-0.1f, 0.25f, 0));

    step(3);  // entries come one end of frame after the guide points settle
    EXPECT_FALSE(measure.initialized);
    EXPECT_EQ(measure.getProgress(), 1);
    step(1);
    ASSERT_TRUE(measure.initialized);
    // The cache holds nine markers, but entries are built just for the two types the provider
    // lists. That is why the lookup for the body gives null although its marker exists.
    ASSERT_EQ(measure.orientationProgreses.size(), 2u);
    EXPECT_EQ(measure.findOrientationProgress(BodyEffectorType::RightHand)->orientation.get(),
              right.object().getComponent<IKBoneOrientation>());
    EXPECT_EQ(measure.findOrientationProgress(BodyEffectorType::Body), nullptr);
    EXPECT_NEAR(measure.getProgress(), 1, 1e-3);

    cache.assignToEffectors();         // the list is still empty: nothing happens
    cache.saveEffectorOrientations();  // refills, then stores the effector targets...
    cache.assignBonesToAnimator();
    auto* ik = level.find("Toy/Model")->getComponent<FullBodyIK>();
    for (auto type : {BodyEffectorType::LeftHand, BodyEffectorType::RightHand}) {
        auto& e = ik->effector(type);
        // No guide point is present to take hold of the effectors, so the test gives them their
        // weight itself; at weight 0 their positions would not pull the hands.
        e.positionWeight = 1;
        e.position = measure.findOrientationProgress(type)->getTargetPosition();
    }
    step(2);
    // The limit is loose because the solver has to bring both hands to their markers together and
    // may stop a little short.
    EXPECT_LT(measure.getProgress(), 0.2f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKPose, AutocompletionTweensTheEffectorsOntoTheMarkers) {
    Object& level = spawn(R"(
name: Level
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Pose
    components: [{IKProgressProvider: {types: [RightHand]}}]
    children:
      - {name: Markers, components: [{IKBoneOrientationCache: {ik: /Toy/Model:FullBodyIK}}]}
)");
    auto& cache = *level.find("Pose/Markers")->getComponent<IKBoneOrientationCache>();
    IKBoneOrientation& marker = cache.createType(BodyEffectorType::RightHand);
    auto* ik = level.find("Toy/Model")->getComponent<FullBodyIK>();
    // A new marker starts on its bone, so the shift that follows is the whole distance the tween
    // has to cover.
    EXPECT_LT(Vec3::distance(marker.transform().position(), ik->rightHand->position()), 1e-5);
    marker.transform().setPosition(marker.transform().position() + Vec3(0, 0.3f, 0.1f));
    auto& measure = *level.find("Pose")->getComponent<IKProgressProvider>();
    step(5);
    ik->rightHandEffector.positionWeight = 1;
    ik->rightHandEffector.pinToBone(1, 0);
    measure.autocomplete(0.5f);
    // Twenty of the tween's 30 frames have passed, so some way must be left. Twelve more bring the
    // count to 32, just past its end.
    step(20);
    EXPECT_GT(measure.getProgress(), 0);
    step(12);
    EXPECT_EQ(measure.getProgress(), 0);
    EXPECT_LT(Vec3::distance(ik->rightHandEffector.position, marker.transform().position()), 1e-5);
    EXPECT_LT(Vec3::distance(ik->rightHand->position(), marker.transform().position()), 1e-3);
    // Tweens still running when the rig goes die with it.
    measure.autocomplete(1);
    // The rig goes after two frames of a 60 frame tween. The steps after that would log an error
    // if the tween still wrote to it.
    step(2);
    world.destroyLater(*ik);
    step(5);
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKPose, AMissingCacheIsALoggedErrorAndTheValueStaysOne) {
    Object& o = spawn("name: Lonely\ncomponents: [{IKProgressProvider: {types: [Body]}}]");
    // Entries would be built on the fourth step, so five steps are enough for the missing cache to
    // be noticed.
    step(5);
    EXPECT_TRUE(log.contains("has no pose cache", LogLevel::Error));
    // The value stays at 1 and not 0, so a pose that cannot be measured never counts as reached.
    EXPECT_EQ(o.getComponent<IKProgressProvider>()->getProgress(), 1);
}

}  // namespace
}  // namespace zel::game
