/*
 * Enables small components that write weights, reach, pull and bend goals to a figure's rig, and
 * checks the values at once or after a tween. The fixture places the setters on an inactive
 * object, lets the level run one frame, and the test then switches the object on, since enabling
 * is what triggers a setter. Setters without a duration write during the enable call itself; the
 * others need time, counted at 60 steps a second. The last tests cover values outside the enums,
 * the lookup of an effector's bone and the reset of guide points.
 */
#include "game/guide/ik/ik_rig_setters.hpp"

#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "ik_test_scene.hpp"

#include <fmt/format.h>
#include <string>

namespace zel::game {
namespace {

class IKRigSetters : public IKScene {
protected:
    /// The toy, two chain solvers, a head target, a bend goal and an inactive Setter object holding `setters`.
    Object& build(const std::string& setters, const std::string& more = "") {
        // The texts are joined into one template, so the setters go inside a flow list, separated
        // by commas, while extra objects must begin with a line break and be indented as children
        // of Level.
        Object& root = spawn(R"(
name: Level
components: [Level]
children:
  - {use: figures/toy_ik, name: Toy}
  - {name: Tail, components: [{FabrikChain: {bones: [/Tail/A, /Tail/A/B]}}], children: [{name: A, children: [{name: B, position: [0, 1, 0]}]}]}
  - {name: Ears, components: [{FabrikChain: {bones: [/Ears/A, /Ears/A/B]}}], children: [{name: A, children: [{name: B, position: [0, 1, 0]}]}]}
  - {name: Look, components: [{HeadEffector: {ik: /Toy/Model:FullBodyIK}}]}
  - {name: Goal, position: [0, 1, 1]}
)" + more + R"(
  - name: Setter
    active: false
    components: [)" + setters +
                             "]\n");
        // One frame runs before a test enables anything, so the rig has started and its defaults
        // are in place when the setters write.
        step();
        return root;
    }
    FullBodyIK& ik(Object& root) { return *root.find("Toy/Model")->getComponent<FullBodyIK>(); }
    void enable(Object& root) { root.find("Setter")->setActive(true); }
    // Adding 0.5 rounds to the nearest frame; plain truncation could lose one when the product
    // falls just under a whole number.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
};

constexpr const char* kRig = "ik: /Toy/Model:FullBodyIK";

TEST_F(IKRigSetters, EachSetterWritesItsValueWhenEnabled) {
    // Doubled braces are literal ones in the format string, and {0} is replaced by the rig
    // reference, so one argument serves all the setters.
    Object& root =
        build(fmt::format("{{SetIKBoneWeight: {{{0}, effectorType: LeftFoot, positionWeight: 0.7}}}},"
                          "{{SetIKBoneRotationWeight: {{{0}, effectorType: RightHand, rotationWeight: 0.4}}}},"
                          "{{SetIKHeadPositionWeight: {{ik: /Look:HeadEffector, positionWeight: 0.3}}}},"
                          "{{SetIKMaintainHeadRotation: {{{0}, value: 0.6}}}},"
                          "{{SetIKMaintainLimbRotation: {{{0}, limb: RightLeg, value: 0.8}}}},"
                          "{{SetIKArmReach: {{{0}, reach: 0.25}}}},"
                          "{{SetIKPull: {{{0}, chainType: LeftLeg, pull: 0.2}}}}",
                          kRig));
    FullBodyIK& rig = ik(root);
    enable(root);
    // No step lies between enabling and these checks: without a duration the values must already
    // be there.
    EXPECT_FLOAT_EQ(rig.leftFootEffector.positionWeight, 0.7f);
    EXPECT_FLOAT_EQ(rig.rightHandEffector.rotationWeight, 0.4f);
    EXPECT_FLOAT_EQ(root.find("Look")->getComponent<HeadEffector>()->positionWeight, 0.3f);
    EXPECT_FLOAT_EQ(rig.maintainHeadRotationWeight, 0.6f);
    EXPECT_FLOAT_EQ(rig.rightLeg.maintainRotationWeight, 0.8f);
    EXPECT_FLOAT_EQ(rig.leftArm.reach, 0.25f);
    EXPECT_FLOAT_EQ(rig.rightArm.reach, 0.25f);
    // The arm setter writes both arms and leaves the legs at 0.05. In the same way the pull setter
    // changes its own leg and leaves the other at 1.
    EXPECT_FLOAT_EQ(rig.leftLeg.reach, 0.05f);
    EXPECT_FLOAT_EQ(rig.leftLeg.pull, 0.2f);
    EXPECT_FLOAT_EQ(rig.rightLeg.pull, 1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKRigSetters, AWeightWithADurationArrivesThatLateAndAgainAtEachEnable) {
    Object& root =
        build(fmt::format("{{SetIKBoneWeight: {{{}, effectorType: RightHand, duration: 0.5, "
                          "positionWeight: 1}}}}",
                          kRig));
    BodyEffector& hand = ik(root).rightHandEffector;
    enable(root);
    // This is 15 of the tween's 30 frames, so the weight has to be somewhere between its two ends.
    seconds(0.25f);
    EXPECT_GT(hand.positionWeight, 0.1f);
    EXPECT_LT(hand.positionWeight, 1);
    // Disabled half way: the tween runs on.
    root.find("Setter")->setActive(false);
    seconds(0.3f);
    EXPECT_FLOAT_EQ(hand.positionWeight, 1);
    // The weight is put back to 0 so that the second enable has something to do. The setter was
    // switched off above, and without that the next call would change nothing and trigger nothing.
    hand.positionWeight = 0;
    enable(root);
    seconds(0.6f);
    EXPECT_FLOAT_EQ(hand.positionWeight, 1);
}

TEST_F(IKRigSetters, TweenedSettersReachTheirValues) {
    Object& root = build(
        fmt::format("{{SetIKEffectorReach: {{{0}, reach: 0.3, duration: 0.2, effectors: [LeftFoot, RightHand]}}}},"
                    "{{SetIKMappingWeight: {{{0}, mappingWeight: 0.4, duration: 0.2}}}},"
                    "{{SetFABRIKMappingWeight: {{fabrik: /Tail:FabrikChain, mappingWeight: 0.5, duration: 0.2,"
                    " additionalFabriks: [/Ears:FabrikChain]}}}}",
                    kRig));
    FullBodyIK& rig = ik(root);
    enable(root);
    EXPECT_FLOAT_EQ(rig.weight(), 1);  // nothing at once
    seconds(0.3f);
    // Effectors are mapped to the limb they end: the left foot sets the left leg's reach and the
    // right hand the right arm's. Limbs that are not listed keep 0.05.
    EXPECT_FLOAT_EQ(rig.leftLeg.reach, 0.3f);
    EXPECT_FLOAT_EQ(rig.rightArm.reach, 0.3f);
    EXPECT_FLOAT_EQ(rig.leftArm.reach, 0.05f);
    EXPECT_FLOAT_EQ(rig.rightLeg.reach, 0.05f);
    EXPECT_FLOAT_EQ(rig.weight(), 0.4f);
    EXPECT_FLOAT_EQ(root.find("Tail")->getComponent<FabrikChain>()->weight(), 0.5f);
    // The second chain is named only in the additional list and must get the same tween as the
    // main one.
    EXPECT_FLOAT_EQ(root.find("Ears")->getComponent<FabrikChain>()->weight(), 0.5f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKRigSetters, ABendGoalMovesAtOnceAndItsWeightBlendsIn) {
    Object& root = build(fmt::format("{{SetIKBendGoal: {{{}, limb: RightArm, bendGoal: /Goal, weight: 1}}}}", kRig));
    LimbChain& arm = ik(root).rightArm;
    enable(root);
    EXPECT_EQ(arm.bendGoal.get(), &root.find("Goal")->transform());
    // The goal is in place from the first moment but has no influence yet. Setting the weight at
    // once as well would make the elbow jump.
    EXPECT_EQ(arm.bendGoalWeight, 0);
    seconds(0.25f);
    EXPECT_GT(arm.bendGoalWeight, 0.1f);
    EXPECT_LT(arm.bendGoalWeight, 1);
    // With the 15 frames above this makes 33, a little over half a second, by which time the blend
    // must be complete.
    seconds(0.3f);
    EXPECT_FLOAT_EQ(arm.bendGoalWeight, 1);
}

TEST_F(IKRigSetters, ClearBendGoalsClearsAllFourAfterItsDelayAndKeepsTheWeights) {
    Object& root = build(fmt::format("{{ClearBendGoals: {{{}}}}}", kRig));
    FullBodyIK& rig = ik(root);
    Transform& goal = root.find("Goal")->transform();
    for (LimbChain* limb : {&rig.leftArm, &rig.rightArm, &rig.leftLeg, &rig.rightLeg}) {
        limb->bendGoal = goal;
        limb->bendGoalWeight = 0.5f;
    }
    enable(root);
    // The goals are still set after 27 frames and gone after 33, which puts the delay at about
    // half a second.
    seconds(0.45f);
    EXPECT_TRUE(rig.rightLeg.bendGoal);
    seconds(0.1f);
    for (LimbChain* limb : {&rig.leftArm, &rig.rightArm, &rig.leftLeg, &rig.rightLeg}) {
        EXPECT_FALSE(limb->bendGoal);
        // Clearing takes away just the goal. The weight keeps its 0.5, so a goal assigned later
        // acts with that weight straight away.
        EXPECT_EQ(limb->bendGoalWeight, 0.5f);
    }
}

TEST_F(IKRigSetters, AnEffectorOrLimbOutsideTheListIsAnErrorAndChangesNothing) {
    // Content cannot name one: the number is refused where it stands and the field keeps its default.
    Log::setEnabled(false);
    Ref<Object> refused =
        world.resources().templateFromText("components: [{SetIKBoneWeight: {effectorType: 9}}]", "refused.yaml");
    Log::setEnabled(true);
    ASSERT_EQ(world.resources().faults().size(), 1u);
    // Searching backwards from position 0 can match only at the start, so this is a test for a
    // prefix. Column 47 is where the 9 stands in the text.
    EXPECT_EQ(world.resources().faults()[0].line.rfind("refused.yaml:1:47: 9 is no BodyEffectorType", 0), 0u)
        << world.resources().faults()[0].line;
    EXPECT_EQ(refused->getComponent<SetIKBoneWeight>()->effectorType, BodyEffectorType::Body);
    // Set at run time, the rig itself would take value 9 for the right foot.
    Object& root =
        build(fmt::format("{{SetIKBoneWeight: {{{0}, positionWeight: 0.7}}}}, {{SetIKPull: {{{0}}}}}", kRig));
    // Both values are one past the end of their lists, as effectors run from 0 to 8 and limbs from
    // 0 to 3. They are set while the object is inactive, so that the enable below is the first to
    // see them.
    root.find("Setter")->getComponent<SetIKBoneWeight>()->effectorType = BodyEffectorType(9);
    root.find("Setter")->getComponent<SetIKPull>()->chainType = BodyChainType(4);
    enable(root);
    // The foot is the effector to check here, because it is the one a passed-on 9 would have
    // changed.
    EXPECT_EQ(ik(root).rightFootEffector.positionWeight, 0);
    EXPECT_EQ(errors(), 2);
    EXPECT_TRUE(log.contains("No IK effector of type 9", LogLevel::Error));
    EXPECT_TRUE(log.contains("No IK limb of type 4", LogLevel::Error));
}

TEST_F(IKRigSetters, ATweenDiesWithTheRig) {
    Object& root = build(fmt::format("{{SetIKMaintainHeadRotation: {{{}, value: 1, duration: 1}}}}", kRig));
    enable(root);
    step(5);
    // Only the figure is destroyed, five frames into a 60 frame tween; the setter lives on. The
    // second that follows runs past the tween's planned end.
    zel::destroy(*root.find("Toy"));
    seconds(1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(IKRigSetters, TheBoneOfAnEffectorComesFromTheSkeletonReferences) {
    Object& root = build("");
    FullBodyIK& rig = ik(root);
    // The table uses plain integers so that values outside the enum can be tried on both sides.
    // Shoulders map to the upper arms and hips to the thighs.
    const std::pair<int, Transform*> cases[] = {
        {0, rig.root.get()},
        {1, rig.leftUpperArm.get()},
        {2, rig.rightUpperArm.get()},
        {3, rig.leftThigh.get()},
        {4, rig.rightThigh.get()},
        {5, rig.leftHand.get()},
        {6, rig.rightHand.get()},
        {7, rig.leftFoot.get()},
        {8, rig.rightFoot.get()},
        {9, nullptr},
        {-1, nullptr},
    };
    for (auto [value, bone] : cases) {
        EXPECT_EQ(IKUtils::getBoneReferenceForEffector(rig, BodyEffectorType(value)), bone) << value;
        // Without this a bone missing from the rig would pass unnoticed, since null would equal
        // null in the check above.
        EXPECT_EQ(bool(bone), value >= 0 && value <= 8) << value;
    }
}

TEST_F(IKRigSetters, ResettingGuidePointsInitialisesThemAgainAndSkipsGoneOnes) {
    Object& root = build("{ResetIKGuidePoints: {guidePoints: [/Point:IKGuidePoint, /Gone:IKGuidePoint]}}", R"(
  - name: Step
    components: [{IKCutScene: {progressProvider: /Step/Pose:IKProgressProvider}}]
    children:
      - name: Pose
        components: [{IKProgressProvider: {types: [LeftHand]}}]
        children: [{name: Markers, components: [{IKBoneOrientationCache: {ik: /Toy/Model:FullBodyIK}}]}]
  - name: Point
    components: [{IKGuidePoint: {ik: /Toy/Model:FullBodyIK, effectorType: LeftHand, controlPoint: /Point/Control}}]
    children: [{name: Control}]
  - {name: Gone, active: false, components: [IKGuidePoint]})");
    root.find("Step/Pose/Markers")->getComponent<IKBoneOrientationCache>()->createType(BodyEffectorType::LeftHand);
    // The object goes before the setter is enabled, so the list holds a reference to something
    // that no longer exists and the reset has to step over it.
    zel::destroy(*root.find("Gone"));
    step(6);
    auto& point = *root.find("Point")->getComponent<IKGuidePoint>();
    ASSERT_TRUE(point.isInitialized());
    ASSERT_EQ(point.orientationProgresses.size(), 1u);
    // The flag is raised by hand to show that the reset lowers it; otherwise its being false
    // afterwards would prove nothing.
    point.autocompleted = true;
    enable(root);
    // The state is cleared during the enable call, while setting up again is spread over the
    // following frames as it was at the start.
    EXPECT_FALSE(point.isInitialized());
    EXPECT_FALSE(point.autocompleted);
    step(3);
    EXPECT_FALSE(point.isInitialized());
    step(1);  // four frames and an end of frame later
    EXPECT_TRUE(point.isInitialized());
    EXPECT_TRUE(point.orientationProgresses.empty());
    step(2);  // the entries are searched again
    EXPECT_EQ(point.orientationProgresses.size(), 1u);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
