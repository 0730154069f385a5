/*
 * Applies framing presets to one camera and reads back its eight parameters and its list of
 * targets. A preset carries both: assigning it writes the parameters, at once or over a
 * transition, and swaps the targets immediately if it has a list. Other components change presets,
 * mix two of them by position or time, or fill the targets from animators, bones, effectors and
 * guide points. Most scenes are spawned with the acting objects inactive, and activating one is
 * what triggers it, so the order of activation is the order of the steps. Several tests build on
 * the targets the previous activation left.
 */
#include "game/scripting/camera/camera_presets.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/flow/level/level.hpp"
#include "game/scripting/camera/camera_targets.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/follow/followers.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

/// A level root for the searches that look for one.
class PresetTestLevel : public Level {
public:
    static void describe(TypeBuilder<PresetTestLevel>&) {}
};

class Presets : public zel::testing::WorldTest {
protected:
    Presets() {
        // Touches the type ahead of the scene texts, which refer to it by name.
        Types::get<PresetTestLevel>();
        Object& eye = spawn(R"(
name: Eye
tag: MainCamera
components: [{Camera: {aspect: 1}}, FramingCamera]
)");
        framing = eye.getComponent<FramingCamera>();
    }
    // Reads the camera back in the form a preset uses, so one comparison covers all eight values.
    // Their order is pitch, yaw, roll, padding left, right, up, down, then the smooth time.
    FramingParameters cameraParameters() const { return FramingCameraDefinition::parametersOf(*framing); }
    FramingCamera* framing;
};

// The last key is the list of children, at an indentation a test can continue: one appends further
// objects to this text. Bare carries two presets that differ in having no list and an empty one.
constexpr const char* kLevel = R"(
name: Level
components: [PresetTestLevel]
children:
  - name: Preset
    components:
      - FramingCameraDefinition:
          {pitch: 10, yaw: 20, roll: 30, paddingLeft: 1, paddingRight: 2, paddingUp: 3, paddingDown: 4,
           moveSmoothTime: 0.5, cameraSceneObjects: [/A, /B]}
  - name: Smooth
    components: [{FramingCameraDefinition: {yaw: 90, smoothTransitionDuration: 0.5, cameraSceneObjects: [/B]}}]
  - name: Bare
    components: [FramingCameraDefinition, {FramingCameraDefinition: {cameraSceneObjects: []}}]
  - {name: A, position: [-1, 0, 0]}
  - {name: B, position: [1, 0, 0]}
)";

TEST_F(Presets, APresetSetsAllEightParametersAndItsTargetsAtOnce) {
    Object& level = spawn(kLevel);
    auto* preset = level.find("Preset")->getComponent<FramingCameraDefinition>();
    preset->assignToCamera();
    EXPECT_EQ(cameraParameters(), (FramingParameters{10, 20, 30, 1, 2, 3, 4, 0.5f}));
    ASSERT_EQ(framing->GetTargets().size(), 2u);
    EXPECT_EQ(framing->GetTargets()[1].get(), level.find("B"));
    EXPECT_TRUE(log.contains("Assigning to camera with object count: 2"));

    // No list and an empty list both leave the targets; only a list takes new objects.
    auto bare = level.find("Bare")->getComponents<FramingCameraDefinition>();
    bare[0]->assignToCamera();
    EXPECT_EQ(framing->GetTargets().size(), 2u);
    // The targets stay, but the parameters do not: a preset without values writes the defaults
    // over the camera's.
    EXPECT_EQ(cameraParameters(), (FramingParameters{}));
    bare[0]->addCameraObject(level.find("A"));
    bare[1]->addCameraObject(level.find("A"));
    // The list is optional. Adding to a preset that has none does not create one, so it goes on
    // leaving the targets alone.
    EXPECT_FALSE(bare[0]->cameraSceneObjects);
    EXPECT_EQ(bare[1]->cameraSceneObjects->size(), 1u);

    std::unique_ptr<FramingCameraDefinition> copy = preset->clone();
    EXPECT_EQ(copy->parameters(), preset->parameters());
    EXPECT_EQ(*copy->cameraSceneObjects, *preset->cameraSceneObjects);
    // The copy owns its list, so removing from it must leave both objects in the original.
    copy->removeCameraObject(level.find("A"));
    EXPECT_EQ(preset->cameraSceneObjects->size(), 2u);
}

TEST_F(Presets, ASmoothPresetEasesItsParametersButSwapsTheTargetsAtOnce) {
    Object& level = spawn(kLevel);
    auto* smooth = level.find("Smooth")->getComponent<FramingCameraDefinition>();
    // The second argument switches the transition off, so the yaw is there without a step.
    smooth->assignTo(framing, false);
    EXPECT_EQ(framing->Yaw, 90);  // no transition when told to ignore it
    // Gives the transition below a start of 0, which makes the yaw simply 90 times the ratio.
    framing->Yaw = 0;

    smooth->assignToCamera();
    // Right after the call the new target is in place while the yaw has not moved yet.
    EXPECT_EQ(framing->GetTargets().size(), 1u);
    EXPECT_EQ(framing->Yaw, 0);
    // Half of the 0.5 s transition. The ratio is eased, so the test reads it from the preset
    // instead of expecting 0.5.
    step(15);
    float r = smooth->transitionRatio();
    EXPECT_GT(r, 0);
    EXPECT_LT(r, 1);
    EXPECT_NEAR(framing->Yaw, 90 * r, 1e-3);
    // 35 frames in total, past the 30 of the transition; yaw and ratio must land exactly on their
    // ends.
    step(20);
    EXPECT_EQ(framing->Yaw, 90);
    EXPECT_EQ(smooth->transitionRatio(), 1);

    framing->Yaw = 0;
    smooth->assignToCamera();
    step(5);
    smooth->setEnabled(false);  // stops the transition where it stands
    float held = framing->Yaw;
    step(30);
    EXPECT_EQ(framing->Yaw, held);
    EXPECT_LT(held, 90);
}

TEST_F(Presets, DesignerComponentsOverrideTurnAndRemove) {
    Object& tools = spawn(std::string(kLevel) + R"(
  - {name: Override, active: false, components: [{OverrideFramingCameraDefinition: {from: /Preset, to: /Smooth}}]}
  - {name: Assign, active: false, components: [{AssignCameraTargetDefinition: {optionalDefinition: /Smooth}}]}
  - {name: Turn, active: false, components: [{AddYawToCameraDefinition: {definition: /Preset, yawDelta: 15}}]}
  - name: Remove
    active: false
    components: [{RemoveSceneObjectFromCameraDefinition: {definition: /Preset, objectToRemove: /A, assignToCameraOnRemoval: true}}]
)");
    for (const char* name : {"Override", "Assign"}) tools.find(name)->setActive(true);
    // The from-preset's parameters, with the to-preset's targets.
    EXPECT_EQ(framing->Pitch, 10);
    // Outlasts Smooth's 30-frame transition, so a value still on its way would have settled by
    // now.
    step(40);
    EXPECT_EQ(cameraParameters(), (FramingParameters{10, 20, 30, 1, 2, 3, 4, 0.5f}));
    ASSERT_EQ(framing->GetTargets().size(), 1u);
    EXPECT_EQ(framing->GetTargets()[0]->name(), "B");

    // Turns the preset's yaw from 20 to 35 but leaves the camera at 20.
    tools.find("Turn")->setActive(true);
    EXPECT_EQ(framing->Yaw, 20);  // the camera waits for the preset to be applied again
    // Takes A out of the preset and then assigns it, which brings the earlier turn to the camera
    // as well: yaw 35, with B left as the target.
    tools.find("Remove")->setActive(true);
    EXPECT_EQ(framing->Yaw, 35);
    ASSERT_EQ(framing->GetTargets().size(), 1u);
    EXPECT_EQ(framing->GetTargets()[0]->name(), "B");
}

TEST_F(Presets, BlendLineAndFadeMixPresetsByPositionAndTime) {
    Object& rig = spawn(R"(
name: Rig
components:
  - CameraBlendLine: {controlPoint: /Point, centerCamera: /From, fromCamera: /From, toCamera: /To}
  - FadeFramingCamera: {from: /From, to: /To}
children:
  - {name: Point, position: [0.25, 0, 0]}
  - {name: From, components: [{FramingCameraDefinition: {pitch: 10, yaw: 0}}]}
  - {name: To, components: [{FramingCameraDefinition: {pitch: 30, yaw: 80, moveSmoothTime: 1}}]}
)");
    step();
    // A control point at x 0.25 gives a ratio of 0.5, so every parameter lies midway: pitch (10 +
    // 30) / 2 = 20, yaw 40, smooth time 0.5.
    EXPECT_EQ(rig.getComponent<CameraBlendLine>()->ratio, 0.5f);
    EXPECT_EQ(cameraParameters(), (FramingParameters{20, 40, 0, 0, 0, 0, 0, 0.5f}));
    rig.find("Point")->transform().setLocalPosition({1, 0, 0});
    step();
    // The ratio stops at 1 and the camera then has To's values.
    EXPECT_EQ(rig.getComponent<CameraBlendLine>()->ratio, 1);
    EXPECT_EQ(framing->Yaw, 80);

    auto* fade = rig.getComponent<FadeFramingCamera>();
    // No frame is stepped from here on, because the blend line would write its own mix over the
    // fade's. A quarter of the way from 0 to 80 is 20.
    fade->setTime(0.25f);
    EXPECT_EQ(framing->Yaw, 20);
    // Times above 1 are held at To, not extrapolated.
    fade->setTime(1.5f);
    EXPECT_EQ(cameraParameters(), (FramingParameters{30, 80, 0, 0, 0, 0, 0, 1}));
    fade->setEnabled(false);
    // A disabled fade ignores the time; otherwise the yaw would fall back to From's 0.
    fade->setTime(0);
    EXPECT_EQ(framing->Yaw, 80);
}

TEST_F(Presets, AssignersFillTheTargetsFromTheLevel) {
    Object& level = spawn(R"(
name: Level
components: [PresetTestLevel]
children:
  - name: Toy
    components: [Animator]
    children:
      - {name: "rig:LeftHand"}
      - {name: "rig:LeftFoot"}
      - {name: Arm, children: [{name: "rig:RightHand"}]}
  - {name: Idle, active: false, components: [Animator]}
  - name: Assigners
    children:
      - {name: Animators, active: false, components: [AssignAllActiveAnimatorsToFramingCamera]}
      - {name: Limbs, active: false, components: [{AssignAllActiveAnimatorLimbsToFramingCamera: {includeHead: true}}]}
      - {name: Clones, active: false, components: [{CameraSwapTargetsWithClones: {keepExistingTargets: true}}]}
      - name: Twice
        active: false
        components:
          - AssignAllActiveAnimatorLimbsToFramingCamera: {keepExistingTargets: true, optionalAnimatorList: [/Toy, /Toy]}
)");
    // Joins the names in list order, so one comparison covers the members, their order and
    // duplicates.
    auto names = [this] {
        std::string all;
        for (auto& t : framing->GetTargets()) all += t->name() + ",";
        return all;
    };
    level.find("Assigners/Animators")->setActive(true);
    // Idle has an animator too but is inactive, so it is left out.
    EXPECT_EQ(names(), "Toy,");
    level.find("Assigners/Limbs")->setActive(true);
    // The limbs replace Toy because existing targets are not kept. Feet come before hands, and
    // bones are found at any depth, such as the right hand below Arm.
    EXPECT_EQ(names(), "rig:LeftFoot,rig:LeftHand,rig:RightHand,");  // the toy has no head bone
    // Toy is listed twice and the targets are kept, so each bone is offered several times.
    level.find("Assigners/Twice")->setActive(true);
    EXPECT_EQ(names(), "rig:LeftFoot,rig:LeftHand,rig:RightHand,");  // a bone already framed is not added again
    level.find("Assigners/Clones")->setActive(true);
    // The three bones stay and three clones join them. The clones come first, so index 0 is the
    // copy of the left foot.
    ASSERT_EQ(framing->GetTargets().size(), 6u);
    Object& clone = *framing->GetTargets()[0];
    // Clones hang under the level root instead of the bone's parent, and start at the bone's world
    // position.
    EXPECT_EQ(clone.parent(), &level);
    EXPECT_TRUE(clone.transform().position() == level.find("Toy/rig:LeftFoot")->transform().position());
}

TEST_F(Presets, EffectorAndRagdollAssignersListBonesAsOftenAsAsked) {
    Object& level = spawn(R"(
name: Level
components: [PresetTestLevel]
children:
  - name: Toy
    components:
      - FullBodyIK: {leftHand: /Toy/Hand, rightHand: /Toy/Other}
      - RagdollRig: {muscles: [{target: /Toy/Hand, group: Hand}, {target: /Toy/Other, group: Hand}, {target: /Toy, group: Hips}]}
    children: [{name: Hand}, {name: Other}]
  - name: Effectors
    active: false
    components:
      - AssignIKEffectorsToFramingCamera: {ik: /Toy:FullBodyIK, effectors: [LeftHand, RightHand, LeftHand]}
  - name: Limbs
    active: false
    components:
      - AssignRagdollLimbsToFramingCamera: {ragdollRig: /Toy:RagdollRig, limbs: [Hips, Hand], keepExistingTargets: true}
)");
    auto names = [this] {
        std::string all;
        for (auto& t : framing->GetTargets()) all += t->name() + ",";
        return all;
    };
    level.find("Effectors")->setActive(true);
    EXPECT_EQ(names(), "");  // at the end of the frame
    step();
    // Effectors are not made unique: the left hand was asked for twice and is listed twice.
    EXPECT_EQ(names(), "Hand,Other,Hand,");
    level.find("Limbs")->setActive(true);
    step();
    // Appended in the order of the limbs asked for, not of the muscles: Hips gives Toy, then Hand
    // gives both muscles of that group. Objects already framed are added again.
    EXPECT_EQ(names(), "Hand,Other,Hand,Toy,Hand,Other,");
}

TEST_F(Presets, ControlPointsOfTheRigsListedGuidePointsCanStandInForItsBones) {
    Object& level = spawn(R"(
name: Level
components: [PresetTestLevel]
children:
  - name: Toy
    components: [{FullBodyIK: {leftHand: /Toy/Hand, rightHand: /Toy/Other}}]
    children: [{name: Hand}, {name: Other}]
  - {name: Other toy, components: [FullBodyIK]}
  - {name: Left, components: [{IKGuidePoint: {ik: /Toy:FullBodyIK, effectorType: LeftHand, controlPoint: /Left/Grip}}], children: [{name: Grip}]}
  - {name: Right, components: [{IKGuidePoint: {ik: /Toy:FullBodyIK, effectorType: RightHand, controlPoint: /Right/Grip}}], children: [{name: Grip}]}
  - {name: Foreign, components: [{IKGuidePoint: {ik: /Other toy:FullBodyIK, effectorType: LeftHand, controlPoint: /Foreign/Grip}}], children: [{name: Grip}]}
  - name: Assign
    active: false
    components:
      - AssignIKEffectorsToFramingCamera: {ik: /Toy:FullBodyIK, effectors: [LeftHand, LeftHand], assignAtEndOfFrame: false, assignControlPoints: true}
)");
    // No step is needed, since waiting for the end of the frame is switched off in the text. Right
    // is dropped because its effector is not listed, Foreign because it guides another rig.
    level.find("Assign")->setActive(true);
    ASSERT_EQ(framing->GetTargets().size(), 1u);  // once per guide point, and only this rig's listed effectors
    EXPECT_EQ(framing->GetTargets()[0].get(), level.find("Left/Grip"));
}

TEST_F(Presets, FollowingClonesTrackTheTargetsSidewaysAtTheHeightTheyWereSwappedAt) {
    Object& level = spawn(R"(
name: Level
components: [PresetTestLevel]
children:
  - {name: Runner, position: [0, 2, 0]}
  - {name: Swap, active: false, components: [CameraSwapTargetsWithFollowingClonesSnapToY]}
)");
    Object& runner = *level.find("Runner");
    // The swap works on what the camera holds at that moment, so the runner must be a target
    // before the object is activated.
    framing->SetTargets({&runner});
    level.find("Swap")->setActive(true);
    ASSERT_EQ(framing->GetTargets().size(), 1u);
    Object& clone = *framing->GetTargets()[0];
    EXPECT_EQ(clone.parent(), &level);
    auto* follow = clone.getComponent<SmoothFollowTransform>();
    ASSERT_TRUE(follow && follow->enabled());
    EXPECT_TRUE(follow->smooth && follow->ignoreY && follow->moveToTargetOnEnable);

    runner.transform().setPosition({10, 8, 0});
    // One second at the speed limit brings the clone from 0 to 5 of the 10 units. Its height stays
    // 2 although the runner rose to 8.
    step(60);
    EXPECT_NEAR(clone.transform().position().x, 5, 1e-3);  // 5 units a second at most
    EXPECT_FLOAT_EQ(clone.transform().position().y, 2);
}

}  // namespace
}  // namespace zel::game
