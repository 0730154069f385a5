/*
 * Drives an Animator on a small rig and checks which state it is in, how far that state has run
 * and how far the hips have turned. Tests set triggers, bools or states, then advance by frames of
 * 1/60 s or by a manual update, and compare with angles worked out from clips that turn at an even
 * rate. The second half gives the clip a moving root and checks whether the object, or a hook on
 * it, receives that motion.
 */
#include "engine/animation/animator.hpp"

#include "animation_fixture.hpp"
#include "engine/scene/object.hpp"

namespace zel::testing {
namespace {

class AnimatorTest : public AnimationTest {
protected:
    // Idle turns the hips 0..90 over 1 s and loops; Wave and Cheer play once; Walk loops.
    AnimatorTest() : toy(rig()), anim(animator(toy)) {
        AnimatorController& c = controller();
        c.parameters = {parameter("Wave", AnimatorParameterType::Trigger),
                        parameter("Cheer", AnimatorParameterType::Trigger),
                        parameter("Walking", AnimatorParameterType::Bool)};
        c.states = {state("Idle", turn("Idle", "Hips", 90)), state("Wave", turn("Wave", "Hips/Arm", 90), false),
                    state("Cheer", turn("Cheer", "Hips/Arm", -90), false), state("Walk", turn("Walk", "Hips", -90))};
        // The order matters, because one test changes the transition at index 4, the one into
        // Walk. Its empty source name means any state. The two transitions without a parameter
        // wait for the end of the clip, exit time 1, and all five are instant.
        c.transitions = {transition("Idle", "Wave", "Wave"), transition("Wave", "Cheer", "Cheer"),
                         transition("Wave", "Idle", "", 1), transition("Cheer", "Idle", "", 1),
                         transition("", "Walk", "Walking")};
        anim.setController(c);
    }
    bool in(std::string_view state) { return anim.currentState().isName(state); }

    // The toy must stay declared before the animator: members are initialized in this order, and
    // the animator is looked up on the toy.
    Object& toy;
    Animator& anim;
};

TEST_F(AnimatorTest, ATriggerFiresOnceAndAnUnknownOneWarnsOnce) {
    step();
    anim.setTrigger("Wave");
    step();
    EXPECT_TRUE(in("Wave"));
    // Wave lasts 60 frames, so 61 carry it past its exit time. The 120 after that show that the
    // trigger was used up, since Idle would otherwise leave again at once.
    step(61);
    EXPECT_TRUE(in("Idle"));
    step(120);
    EXPECT_TRUE(in("Idle"));

    anim.setTrigger("Nope");
    anim.setTrigger("Nope");
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
    EXPECT_TRUE(log.contains("trigger 'Nope'", LogLevel::Warning));
}

TEST_F(AnimatorTest, TwoTriggersInOneFrameBothCount) {
    step();
    anim.setTrigger("Wave");
    anim.setTrigger("Cheer");
    // Cheer can be entered from Wave but not from Idle, so its trigger has to stay set through
    // this step and fire in the next.
    step();
    EXPECT_TRUE(in("Wave"));
    step();
    EXPECT_TRUE(in("Cheer"));

    // The same trigger twice plays its transition twice.
    step(70);
    ASSERT_TRUE(in("Idle"));
    anim.setTrigger("Wave");
    anim.setTrigger("Wave");
    step(2);
    EXPECT_TRUE(in("Wave"));
    // With the 2 steps before, 72 frames have gone by, more than the 60 that Wave lasts. Being in
    // Wave now means it ended, went through Idle and was started again by the second trigger.
    step(70);
    EXPECT_TRUE(in("Wave")) << "the second Wave was lost";
}

TEST_F(AnimatorTest, ExitTimeWaitsForTheNormalizedTime) {
    step();
    anim.setTrigger("Wave");
    step();
    // 54 of 60 frames give 0.9. The tolerance of 0.02 leaves room for one frame, about 0.017, and
    // 8 more frames pass the end.
    step(54);
    EXPECT_TRUE(in("Wave"));
    EXPECT_NEAR(anim.currentState().normalizedTime, 0.9f, 0.02f);
    step(8);
    EXPECT_TRUE(in("Idle"));
}

TEST_F(AnimatorTest, AnyStateTransitionsLeaveEveryStateButDoNotRestartTheirTarget) {
    step();
    anim.setTrigger("Wave");
    step();
    // The bool stays true, so the condition for entering Walk holds on every later frame too, even
    // while Walk is playing.
    anim.setBool("Walking", true);
    step();
    EXPECT_TRUE(in("Walk"));
    step(150);
    EXPECT_TRUE(in("Walk"));
    EXPECT_NEAR(anim.currentState().normalizedTime, 2.5f, 0.02f) << "unwrapped, and never restarted";
    // At 2.5 loops the pose is that of half a loop, half of -90. The tolerance of 1.5 degrees is
    // one frame's turn.
    EXPECT_NEAR(yaw(*toy.transform().find("Hips")), -45, 1.5f);
}

TEST_F(AnimatorTest, PlayTakesANameWithOrWithoutTheLayerAndAHash) {
    anim.play("Base Layer.Cheer", 0.5f);
    EXPECT_TRUE(in("Cheer"));
    EXPECT_FLOAT_EQ(anim.currentState().normalizedTime, 0.5f);
    anim.play(Animator::stringToHash("Wave"));
    EXPECT_TRUE(anim.currentState().isName("Base Layer.Wave"));
    EXPECT_EQ(anim.currentClip()->shortName(), "Wave");
    // An unknown name leaves the current state as it was and logs a warning.
    anim.play("Sleep");
    EXPECT_TRUE(in("Wave"));
    EXPECT_TRUE(log.contains("no state 'Sleep'", LogLevel::Warning));
}

TEST_F(AnimatorTest, AtSpeedZeroTheCrossFadeMixIsHeldAndStillWritten) {
    Transform& hips = *toy.transform().find("Hips");
    anim.speed = 0;
    anim.play("Idle", 0.5f);  // hips at 45
    anim.update(0);
    // Walk starts at half its length and the fade starts half done. The mix of 45 and -45 is
    // therefore 0, and speed zero keeps it there.
    anim.crossFade(Animator::stringToHash("Base Layer.Walk"), 1, 0.5f, 0.5f);  // toward -45
    step();
    EXPECT_NEAR(yaw(hips), 0, 1e-3);
    hips.setLocalRotation(Quat::euler(0, 30, 0));  // the animator writes its pose again every frame
    step(30);
    EXPECT_NEAR(yaw(hips), 0, 1e-3);
    EXPECT_TRUE(anim.inTransition());
    EXPECT_FLOAT_EQ(anim.transitionProgress(), 0.5f);
    EXPECT_TRUE(anim.nextState().isName("Walk"));
    EXPECT_FLOAT_EQ(anim.currentState().normalizedTime, 0.5f);
}

TEST_F(AnimatorTest, ATransitionCrossFadesOverItsDurationThenHandsOver) {
    Transform& hips = *toy.transform().find("Hips");
    AnimatorController& c = *anim.controller;
    c.transitions[4].duration = 0.5f;        // into Walk, in seconds
    // Half of 1 s is 0.5 s, or 30 frames. The first step below just starts the fade, so 15 more
    // bring it to the middle.
    c.transitions[4].fixedDuration = false;  // now half of Idle's 1 s
    anim.play("Idle", 0.5f);
    anim.setBool("Walking", true);
    step();
    ASSERT_TRUE(anim.inTransition());
    step(15);  // a quarter of a second into the fade
    EXPECT_NEAR(anim.transitionProgress(), 0.5f, 1e-3);
    float idle = 90 * anim.currentState().normalizedTime, walk = -90 * anim.nextState().normalizedTime;
    EXPECT_NEAR(walk, -22.5f, 1e-3) << "Walk starts with the fade";
    EXPECT_NEAR(yaw(hips), (idle + walk) / 2, 1e-2);
    EXPECT_TRUE(in("Idle"));
    // That makes 31 frames since the fade began, one more than it lasts. Walk has used them all:
    // 31/60 of -90 is -46.5 degrees.
    step(16);
    EXPECT_FALSE(anim.inTransition());
    EXPECT_TRUE(in("Walk"));
    EXPECT_NEAR(anim.currentState().normalizedTime, 31 / 60.0f, 1e-3) << "Walk ran on through the fade";
    EXPECT_NEAR(yaw(hips), -46.5f, 1e-2);
}

TEST_F(AnimatorTest, ManualUpdateAppliesAtOnceEvenDisabledBackwardsAndByZero) {
    Transform& hips = *toy.transform().find("Hips");
    anim.setEnabled(false);
    step(10);
    EXPECT_NEAR(yaw(hips), 0, 1e-3) << "a disabled animator does not play by itself";
    anim.update(0.5f);
    EXPECT_NEAR(yaw(hips), 45, 1e-3);
    // Time 0.5 less 0.25 leaves 0.25, and a quarter of 90 is 22.5 degrees.
    anim.update(-0.25f);
    EXPECT_NEAR(yaw(hips), 22.5f, 1e-3);
    EXPECT_FLOAT_EQ(anim.currentState().normalizedTime, 0.25f);
    anim.update(0);
    EXPECT_NEAR(yaw(hips), 22.5f, 1e-3);
    anim.speed = 2;
    // Speed scales manual updates too: 0.1 s at speed 2 adds 0.2 to the 0.25 reached before.
    anim.update(0.1f);
    EXPECT_FLOAT_EQ(anim.currentState().normalizedTime, 0.45f);
    anim.setTrigger("Wave");
    anim.update(0);
    EXPECT_TRUE(in("Wave")) << "transitions run in a manual update";
}

TEST_F(AnimatorTest, OverriddenClipsPlayInsteadOfTheControllers) {
    AnimationClip& other = turn("Idle", "Hips", 120);
    other.setName("clips/alt#Idle");
    anim.overrideClip("Idle", other);
    // Half of the override's 120 degrees is 60, where the controller's own clip would give 45.
    anim.update(0.5f);
    EXPECT_NEAR(yaw(*toy.transform().find("Hips")), 60, 1e-3);
    EXPECT_EQ(anim.currentClip(), &other);
    EXPECT_EQ(anim.findClip("Idle"), &other);
}

TEST_F(AnimatorTest, AClipOfItsOwnFileIsFoundByItsStateNameInAnyCase) {
    AnimationClip& other = turn("Idle", "Hips", 120);
    other.setName("parts/bee_clips/idle");  // resource paths are lower case
    anim.overrideClip("Idle", other);
    EXPECT_EQ(anim.findClip("Idle"), &other);
    EXPECT_EQ(anim.findClip("idle"), &other);
    // Case is ignored, but the whole name has to match; its beginning is not enough.
    EXPECT_EQ(anim.findClip("Idl"), nullptr);
}

/// Takes the root motion: the animator must not move the object then.
class RootMotionCatcher : public Script {
public:
    Vec3 total;
    int calls = 0;

private:
    void onRootMotion() override {
        // The motion is already turned to the object's facing: the clip moves along z, and the
        // walker, turned by 90 degrees, adds it up in x.
        total += getComponent<Animator>()->deltaPosition();
        ++calls;
    }
};

class RootMotion : public AnimationTest {
protected:
    RootMotion() {
        Types::get<RootMotionCatcher>();
        AnimationClip& walk = clip("Walk", 1);
        BoneCurve root;  // two units forward a loop
        root.positionTimes = {0, 1};
        root.positions = {{0, 0, 0}, {0, 0, 2}};
        walk.bones.push_back(root);
        AnimatorController& c = controller();
        c.states = {state("Walk", walk)};
        ctrl = &c;
    }
    // The extra text goes straight into the component list, so it must begin with a comma. The
    // turn of 90 degrees about Y makes the clip's forward z come out as world x.
    Object& walker(const char* extra = "") {
        Object& o = spawn(std::string("name: Walker\nrotation: [0, 90, 0]\ncomponents: [Animator") + extra + "]");
        animator(o).setController(*ctrl);
        return o;
    }
    AnimatorController* ctrl = nullptr;
};

TEST_F(RootMotion, MovesTheObjectAlongItsFacingOnlyWhenOn) {
    Object& still = walker();
    Object& moving = walker();
    animator(moving).applyRootMotion = true;
    step(90);
    EXPECT_EQ(still.transform().position(), Vec3::zero());
    EXPECT_NEAR(moving.transform().position().x, 3, 1e-3) << "1.5 loops of 2 units, across a loop's end";
    EXPECT_NEAR(moving.transform().position().z, 0, 1e-3);
    // Half a second backwards takes back half a loop, one unit, so 3 becomes 2.
    animator(moving).update(-0.5f);
    EXPECT_NEAR(moving.transform().position().x, 2, 1e-3);
}

TEST_F(RootMotion, TurnsCarryTheNextLoopAlongTheNewFacing) {
    AnimationClip& walk = *ctrl->states[0].clip;
    walk.bones[0].rotationTimes = {0, 1};
    walk.bones[0].rotations = {Quat{}, Quat::euler(0, 90, 0)};
    Object& o = walker();
    // Undoes the walker's turn, so that the first loop runs along z and ends at (0, 0, 2).
    o.transform().setRotation(Quat{});
    animator(o).applyRootMotion = true;
    step(60);
    EXPECT_EQ(o.transform().position(), Vec3(0, 0, 2));
    EXPECT_NEAR(o.transform().eulerAngles().y, 90, 1e-2);
    // The object now faces along x, so the second loop adds its two units there and ends at (2, 0,
    // 2).
    step(60);
    EXPECT_NEAR(Vec3::distance(o.transform().position(), Vec3(2, 0, 2)), 0, 1e-3);
    EXPECT_NEAR(o.transform().eulerAngles().y, 180, 1e-2);
}

TEST_F(RootMotion, AHookOnTheObjectTakesTheMotionInstead) {
    Object& o = walker(", RootMotionCatcher");
    animator(o).applyRootMotion = true;
    // Half a loop is one unit. The catcher gets all of it in 30 calls, while the object stays at
    // the origin.
    step(30);
    auto* catcher = o.getComponent<RootMotionCatcher>();
    EXPECT_EQ(o.transform().position(), Vec3::zero());
    EXPECT_EQ(catcher->calls, 30);
    EXPECT_NEAR(catcher->total.x, 1, 1e-3);
}

}  // namespace
}  // namespace zel::testing
