/*
 * Runs scene generators on small scenes spawned from YAML and compares the object tree, the
 * written template or the log afterwards. SmallGenerators covers generators that leave the scene
 * unchanged and one that clears item containers from runner platforms. PoseLevels poses a figure,
 * has PoseLevelGenerator record the solved pose as marker children, and reads those back through
 * markers(). Recording happens a frame after generate(), so those tests step the world before they
 * count markers.
 */
#include "game/variants/generation/small_generators.hpp"
#include "engine/animation/animator.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/template_writer.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/scripting/animation/animation_utils.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using SmallGenerators = zel::testing::WorldTest;

TEST_F(SmallGenerators, TheSettingsOnlyGeneratorsLeaveTheSceneAsItWas) {
    Object& root = spawn(R"(
name: Track
components:
  - GenerateAlongPath: {template: /Item, gap: 2}
  - GenerateInGrid: {template: /Item, count: [3, 1, 2], itemSize: [1, 1, 1], intertwined: true}
  - OffsetPlatforms: {axis: Z, offsets: [0.5, -1]}
  - SpaceOutPlatforms: {platformTemplate: /Item, platformBounds: [2, 1, 4], scaleToFit: true, size: {min: 1, max: 3}, axis: Y, count: 4}
  - UIGridGenerator
children:
  - name: Item
    position: [1, 0, 0]
)");
    // The text written here is the yardstick for the final comparison; it would show a changed
    // setting as well as an added or removed child.
    std::string before = writeTemplate(root);
    EXPECT_NE(before.find("GenerateAlongPath: {template: \"/Item\", gap: 2}"), std::string::npos) << before;
    EXPECT_NE(before.find("axis: Z"), std::string::npos) << before;
    std::vector<Generator*> generators;
    for (size_t i = 0; i < root.componentCount(); ++i)
        if (auto* g = dynamic_cast<Generator*>(&root.component(i))) generators.push_back(g);
    // Counting first keeps the loop below from passing because a cast found nothing.
    ASSERT_EQ(generators.size(), 5u);
    for (Generator* g : generators) {
        // With the flag on, clearing is allowed to remove things, so an unchanged scene proves
        // more than a skipped clear. It goes off again below so that the flag itself can't differ
        // in the written text.
        g->clearOnGenerate = true;
        g->generate();
        g->clearGenerated();
        g->clearOnGenerate = false;
    }
    // A frame passes first, so that removals put off to the end of the frame would be seen too.
    step();
    EXPECT_EQ(writeTemplate(root), before);
    EXPECT_EQ(root.getComponent<GenerateInGrid>()->itemTemplate.get(), root.find("Item"));
}

TEST_F(SmallGenerators, ClearingRunnerItemsRemovesEachPlatformsContainerAtOnce) {
    // The platforms cover three layouts: Items nested under Deck, no Items, and Items directly on
    // the platform. Another Items sits beside Platforms, to catch a search by name that looks
    // beyond the platforms.
    Object& run = spawn(R"(
name: Run
components:
  - RaisedPlatformRunnerManager: {platformContainer: /Platforms}
  - RunnerPlatformItemGenerator: {runnerManager: "/:RaisedPlatformRunnerManager", containerName: Items, scaleRange: {min: 1, max: 2}}
children:
  - name: Platforms
    children:
      - name: First
        position: [0, 0, 2]
        children: [{name: Deck, children: [{name: Items, children: [{name: Fish}]}]}]
      - name: Bare
        position: [0, 0, 6]
      - name: Last
        position: [0, 0, 10]
        children: [{name: Items}]
  - name: Items
)");
    auto& gen = *run.getComponent<RunnerPlatformItemGenerator>();
    gen.clearGenerated();  // clearOnGenerate is off: nothing goes
    EXPECT_TRUE(run.find("Platforms/First/Deck/Items"));
    EXPECT_TRUE(run.find("Platforms/Last/Items"));

    gen.clearOnGenerate = true;
    gen.clearGenerated();
    EXPECT_FALSE(run.find("Platforms/First/Deck/Items"));  // gone now, not at the end of the frame
    EXPECT_FALSE(run.find("Platforms/Last/Items"));
    EXPECT_TRUE(run.find("Platforms/Bare"));
    EXPECT_TRUE(run.find("Items")) << "only the platforms' containers go";
    gen.generate();
    EXPECT_EQ(run.find("Platforms")->childCount(), 3u);

    gen.runnerManager = nullptr;
    gen.clearGenerated();  // warns, and does nothing
    EXPECT_EQ(errors(), 0);
}

class PoseLevels : public zel::testing::WorldTest {
protected:
    // The scenes below pull in figures/toy_ik by name, so the content folder has to be in place
    // before the first spawn.
    PoseLevels() { world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir())); }

    // The argument is pasted inside the braces right after the ik value, so it must be empty or
    // begin with a comma, as in ", targetPose: Cheer". The right hand effector has weight 1 at the
    // position the marker test compares against.
    Object& setup(const std::string& generator) {
        return spawn(R"(
name: Pose setup
children:
  - use: figures/toy_ik
    name: Toy
    set:
      "Model:FullBodyIK": {rightHandEffector: {position: [0.34, 0.85, 0.04], positionWeight: 1}}
  - name: Pose
    components:
      - PoseLevelGenerator: {ik: "/Toy/Model:FullBodyIK")" +
                     generator + R"(}
)");
    }
    // Looks at direct children only and keeps their order, which lets callers pick the right hand
    // as index 6. The pointers lead into the scene, and generating again replaces the markers, so
    // collect them anew after that.
    static std::vector<IKBoneOrientation*> markers(Object& pose) {
        std::vector<IKBoneOrientation*> out;
        for (size_t i = 0; i < pose.childCount(); ++i)
            if (auto* m = pose.child(i).getComponent<IKBoneOrientation>()) out.push_back(m);
        return out;
    }
};

TEST_F(PoseLevels, GeneratingOutsidePlayModeOnlySaysSo) {
    Object& root = setup("");
    world.setPlaying(false);
    root.find("Pose")->getComponent<PoseLevelGenerator>()->generate();
    world.setPlaying(true);
    // Play mode is back on and two frames run, so a routine queued despite the error would have
    // added its markers by now.
    step(2);
    EXPECT_TRUE(log.contains("You can only generate pose level while in Play mode.", LogLevel::Error));
    EXPECT_EQ(root.find("Pose")->childCount(), 0u);
    EXPECT_EQ(root.find("Pose")->getComponent<IKBoneOrientationCache>(), nullptr);
    log.clear();
}

TEST_F(PoseLevels, TheMarkersRecordThePoseTheSolverReachedAFrameLater) {
    Object& root = setup("");
    step(2);
    Object& pose = *root.find("Pose");
    auto& gen = *pose.getComponent<PoseLevelGenerator>();
    gen.generate();
    EXPECT_EQ(pose.childCount(), 0u) << "the routine waits a frame before it records";
    step();
    std::vector<IKBoneOrientation*> first = markers(pose);
    ASSERT_EQ(first.size(), 9u);
    auto* ik = root.find("Toy/Model")->getComponent<FullBodyIK>();
    IKBoneOrientation* hand = first[6];
    EXPECT_EQ(hand->type, BodyEffectorType::RightHand);
    EXPECT_LT(Vec3::distance(hand->transform().position(), Vec3(0.34f, 0.85f, 0.04f)), 0.05f);
    EXPECT_EQ(pose.getComponent<IKBoneOrientationCache>()->ik.get(), ik);

    gen.generate();  // again: the markers are replaced, not added to
    step();
    // Adding instead of replacing would give 18.
    EXPECT_EQ(markers(pose).size(), 9u);
    EXPECT_EQ(errors(), 0);
}

TEST_F(PoseLevels, SettingTheAnimatorPoseFreezesTheClip) {
    Object& root = setup("");
    step();
    auto& animator = *root.find("Toy/Model")->getComponent<Animator>();

    PoseLevelGenerator::setAnimatorPose(animator, "Wave", 0);
    EXPECT_EQ(AnimationUtils::getCurrentAnimatorClipName(animator), "Wave");
    EXPECT_NEAR(AnimationUtils::getCurrentAnimatorNormalizedTime(animator), 0, 1e-4);
    EXPECT_EQ(animator.speed, 0);
    // Checked before the second call because the log keeps its entries: posing at time 0 writes no
    // such line, while 0.5 does.
    EXPECT_FALSE(log.contains("Time: "));

    PoseLevelGenerator::setAnimatorPose(animator, "Wave", 0.5f);
    EXPECT_NEAR(AnimationUtils::getCurrentAnimatorNormalizedTime(animator), 0.5f, 0.02f);
    EXPECT_EQ(animator.speed, 0);
    EXPECT_TRUE(log.contains("Time: "));
    step(3);
    EXPECT_NEAR(AnimationUtils::getCurrentAnimatorNormalizedTime(animator), 0.5f, 0.02f) << "it stays frozen";
}

TEST_F(PoseLevels, ATargetClipPosesTheCharacterBeforeTheMarkersAreTaken) {
    Object& root = spawn(R"(
name: Pose setup
children:
  - {use: figures/toy_ik, name: Toy}
  - name: Pose
    components:
      - PoseLevelGenerator: {ik: "/Toy/Model:FullBodyIK", targetPose: Cheer, targetPoseNormalizedTime: 0.5, originalPose: Wave}
  - name: Rest
    components: [{IKBoneOrientationCache: {ik: "/Toy/Model:FullBodyIK"}}]
)");
    step(2);
    // The resting markers are requested before the generator moves the figure to Cheer, and give
    // the hand position to compare with.
    root.find("Rest")->getComponent<IKBoneOrientationCache>()->generate();
    root.find("Pose")->getComponent<PoseLevelGenerator>()->generate();
    // One frame is enough for the generator to pose the figure, take its markers and go on to
    // originalPose.
    step();
    auto cheer = markers(*root.find("Pose"));
    auto rest = markers(*root.find("Rest"));
    ASSERT_EQ(cheer.size(), 9u);
    ASSERT_EQ(rest.size(), 9u);
    // Half way into the cheer the hands are up, well away from where they hang at rest.
    EXPECT_GT(Vec3::distance(cheer[6]->transform().position(), rest[6]->transform().position()), 0.1f);
    // Then it is left at the start of the named starting pose, frozen.
    auto& animator = *root.find("Toy/Model")->getComponent<Animator>();
    EXPECT_EQ(AnimationUtils::getCurrentAnimatorClipName(animator), "Wave");
    EXPECT_EQ(animator.speed, 0);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
