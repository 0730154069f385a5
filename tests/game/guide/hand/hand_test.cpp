/*
 * Drives a Hand in a small spawned world and checks what its poses, moves and item do to the
 * objects around it; the last test maps bone names from one rig to another. The hand tests call
 * build() first, which spawns the scene and runs one frame, then work on the component directly.
 * Animator states and the move behind the camera need time and are read after stepping, while the
 * fields that setPose fills are read at once.
 */
#include "game/guide/hand/hand.hpp"

#include "engine/assets/content_folder.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using Pose = Hand::Pose;

// root is null until build() has run, and hand(), at() and inState() go through it without a
// check. The bone mapper test spawns its own level and leaves root alone.
class HandProp : public zel::testing::WorldTest {
protected:
    HandProp() { world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir())); }

    /// The content's hand under a root at (5, 0, 0), beside a camera looking along +z and a followed object.
    Object& build() {
        root = &spawn(R"(
name: Root
position: [5, 0, 0]
children:
  - {use: parts/hand/hand, name: Hand}
  - {name: Camera, tag: MainCamera, position: [0, 1, -4], components: [Camera]}
  - {name: Followed, position: [1, 2, 3], children: [{name: Offset, position: [0, 1, 0]}]}
)");
        step();
        return *root;
    }
    Hand& hand() const { return *root->find("Hand")->getComponent<Hand>(); }
    Transform& at(const char* path) const { return root->find(path)->transform(); }
    bool inState(const char* name) const { return hand().animator->currentState().isName(name); }
    // Turns seconds into frames at 60 a second. The added half rounds, so a product just under a
    // whole number does not lose a frame: 0.3 gives 18 frames, 0.5 gives 30.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }

    Object* root = nullptr;
};

TEST_F(HandProp, EachPoseFiresItsTriggerOnceAndTheAnimatorTakesIt) {
    build();
    ASSERT_TRUE(hand().animator);
    EXPECT_EQ(hand().animator.get(), root->find("Hand/Model")->getComponent<Animator>());
    // Make Fist set twice would be left pending, and would pull the hand back into a fist after Grab.
    hand().setPose(Pose::Fist, Quat::identity(), nullptr);
    hand().setPose(Pose::Fist, Quat::identity(), nullptr);
    seconds(0.5f);
    EXPECT_TRUE(inState("Fist"));
    // setPose ignores the pose the hand already has, so no case repeats the one before it: the
    // hand enters the loop as a fist, starts with Grab and comes back to Fist last.
    const std::pair<Pose, const char*> cases[] = {
        {Pose::Grab, "Grab"},   {Pose::Flat, "Flat"},   {Pose::Pinch, "Pinch"}, {Pose::ThumbsUp, "ThumbsUp"},
        {Pose::Scoop, "Scoop"}, {Pose::Point, "Point"}, {Pose::Hold, "Hold"},   {Pose::Fist, "Fist"}};
    for (auto [pose, state] : cases) {
        hand().setPose(pose, Quat::identity(), nullptr);
        seconds(0.5f);
        EXPECT_TRUE(inState(state)) << state;
        EXPECT_EQ(hand().currentPose, pose);
    }
    EXPECT_STREQ(Hand::triggerOf(Pose::Fist), "Make Fist");
    EXPECT_STREQ(Hand::triggerOf(Pose::ThumbsUp), "Thumbs Up");
    EXPECT_STREQ(Hand::triggerOf(Pose(8)), "");
    EXPECT_EQ(errors(), 0);
}

TEST_F(HandProp, APoseCentresTheHandOnItsFingerAndSetsItsRotations) {
    build();
    Hand& h = hand();
    h.setPose(Pose::Hold, Quat::identity(), nullptr);  // a new hand already holds: ignored
    EXPECT_FALSE(h.centerTransform);
    h.holdHandRotationOffset = Vec3(0, 0, 30);
    h.flatHandRotationOffset = Vec3(10, 0, 0);
    at("Hand").setRotation(Quat::euler(0, 45, 0));
    // Without a finger, Flat centres on the end of the middle finger and Pinch on that of the
    // index; a finger passed in replaces this default. The offset goes by the pose: Flat and Hold
    // have their own, Pinch has none.
    struct Case {
        Pose pose;
        const char* finger;  ///< Given to setPose, or none.
        const char* centre;
        Vec3 offset;
    } cases[] = {
        {Pose::Flat, nullptr, "Hand/Model/Middle/Mid/End", {10, 0, 0}},
        {Pose::Pinch, nullptr, "Hand/Model/Index/Mid/End", {}},
        {Pose::Flat, "Hand/Model/Ring/Mid/End", "Hand/Model/Ring/Mid/End", {10, 0, 0}},
        {Pose::Hold, "Followed", "Followed", {0, 0, 30}},
    };
    for (const Case& c : cases) {
        if (h.currentPose == c.pose) h.setPose(Pose::Grab, Quat::identity(), nullptr);
        h.setPose(c.pose, Quat::euler(0, 90, 0), c.finger ? &at(c.finger) : nullptr);
        EXPECT_EQ(h.centerTransform.get(), &at(c.centre)) << c.centre;
        EXPECT_LT(Quat::angle(h.handRotationOffset, Quat::euler(c.offset)), 1e-3f);
        EXPECT_LT(Quat::angle(h.targetRotation, Quat::euler(0, 45, 0)), 1e-3f);
    }
    // Move places the centre's position plus the offset: the hand itself goes there.
    Vec3 centre = at("Followed").position();
    // Followed is still the centre from the last case, at (5 + 1, 2, 3) in the world, so the hand
    // lands at (6, 2.5, 3).
    h.move(Vec3(0, 0.5f, 0));
    EXPECT_LT(Vec3::distance(at("Hand").position(), centre + Vec3(0, 0.5f, 0)), 1e-5f);
}

TEST_F(HandProp, ItRidesWithTheFollowedObjectTakingItsWorldPositionAsLocal) {
    build();
    hand().followedObject = at("Followed");
    hand().offsetTransform = at("Followed/Offset");
    step();
    // Followed at (6, 2, 3) in the world, offset (0, 1, 0): the hand's local position, under a root at x 5.
    EXPECT_LT(Vec3::distance(at("Hand").localPosition(), Vec3(6, 3, 3)), 1e-5f);
    // The root's 5 counts twice along x, once in the followed world position and once through the
    // parent: 6 + 5 = 11.
    EXPECT_LT(Vec3::distance(at("Hand").position(), Vec3(11, 3, 3)), 1e-5f);
}

TEST_F(HandProp, MovingBehindTheCameraKeepsTheHeightAndMayHideTheHand) {
    build();
    hand().followedObject = at("Followed");
    Vec3 start = at("Followed").position();
    // The camera looks along +z, so a distance of 2 takes Followed from (6, 2, 3) to (6, 2, 1)
    // over half a second. The hand is still shown halfway, and hidden by frame 33, when the move
    // has ended.
    hand().moveBehindCamera(nullptr, 0.5f, true, 2);
    seconds(0.25f);
    EXPECT_TRUE(root->find("Hand")->activeSelf());
    seconds(0.3f);
    EXPECT_LT(Vec3::distance(at("Followed").position(), start - Vec3(0, 0, 2)), 1e-4f);
    EXPECT_FALSE(root->find("Hand")->activeSelf());
    // Without a followed object the hand itself moves, and stays shown.
    root->find("Hand")->setActive(true);
    hand().followedObject = {};
    Vec3 handStart = at("Hand").position();
    hand().moveBehindCamera(nullptr, 0.2f, false, 1);
    seconds(0.3f);
    EXPECT_LT(Vec3::distance(at("Hand").position(), handStart - Vec3(0, 0, 1)), 1e-4f);
    EXPECT_TRUE(root->find("Hand")->activeSelf());
    EXPECT_EQ(errors(), 0);
}

TEST_F(HandProp, ShowingTheIronPutsItInTheHandAndHidesTheModel) {
    build();
    at("Hand").setRotation(Quat::euler(0, 30, 0));
    hand().setRotation(Quat::euler(0, 90, 0));
    hand().showIron();
    ASSERT_TRUE(hand().item);
    Transform& iron = hand().item->transform();
    // The iron hangs from the hand itself and not from Model, so switching Model off leaves it
    // active.
    EXPECT_EQ(iron.parent(), &at("Hand"));
    EXPECT_EQ(iron.localPosition(), Vec3::zero());
    EXPECT_LT(Quat::angle(iron.localRotation(), Quat::identity()), 1e-3f);
    EXPECT_FALSE(root->find("Hand/Model")->activeSelf());
    EXPECT_TRUE(hand().item->activeInHierarchy());
}

TEST_F(HandProp, TheBoneMapperCopiesNamesAndFindsThemOnAnotherRig) {
    Object& level = spawn(R"(
name: Level
children:
  - {use: figures/toy_ik, name: Source}
  - {use: figures/toy_model, name: Target, components: [FullBodyIK]}
  - name: Mapper
    components: [{FullBodyIKBoneMapper: {sourceIk: /Source/Model:FullBodyIK, targetIk: /Target:FullBodyIK}}]
)");
    auto& mapper = *level.find("Mapper")->getComponent<FullBodyIKBoneMapper>();
    auto& source = *level.find("Source/Model")->getComponent<FullBodyIK>();
    auto& target = *level.find("Target")->getComponent<FullBodyIK>();
    mapper.mapFromIk();
    EXPECT_EQ(mapper.leftHand, "rig:LeftHand");
    EXPECT_EQ(mapper.root, "Model");
    ASSERT_EQ(mapper.spine.size(), source.spine.size());
    EXPECT_EQ(mapper.eyes, (std::vector<std::string>{"rig:LeftEye", "rig:RightEye"}));
    // The name copied from the source is Model, but the target's solver sits on the object named
    // Target, so the root name is changed before the lookup.
    mapper.root = "Target";
    mapper.spine.push_back("rig:Tail");  // not on this model: an empty entry
    mapper.applyToIk();
    EXPECT_EQ(target.root.get(), &level.find("Target")->transform());
    Transform* targetHand = target.leftHand.get();
    ASSERT_TRUE(targetHand);
    EXPECT_EQ(targetHand->object().name(), "rig:LeftHand");
    // Both rigs have a bone of this name, so the name alone would not show which one was found.
    EXPECT_NE(targetHand, source.leftHand.get());
    EXPECT_TRUE(targetHand->isChildOf(level.find("Target")->transform()));
    ASSERT_EQ(target.spine.size(), source.spine.size() + 1);
    EXPECT_TRUE(target.spine[0]);
    EXPECT_FALSE(target.spine.back());
    EXPECT_EQ(target.eyes.size(), 2u);
}

}  // namespace
}  // namespace zel::game
