/*
 * Checks the small animation components and the AnimationUtils calls against the toy figure, whose
 * animator is disabled so that world frames leave its clip alone. A test spawns a level from
 * template text, runs the components with step at 60 frames a second, and moves the animator
 * itself with update or an AnimationUtils call. A trigger set by a component therefore shows as a
 * next state after a hand update, which is why tiny updates come before such checks. Warnings and
 * errors are read back through the log and errors().
 */
#include "engine/animation/legacy_animation.hpp"
#include "engine/scene/world.hpp"
#include "game/scripting/animation/animation_fixture.hpp"
#include "game/scripting/animation/animation_players.hpp"
#include "game/scripting/animation/animation_utils.hpp"
#include "game/scripting/animation/animator_setters.hpp"

#include <functional>
#include <limits>

namespace zel::game {
namespace {

class AnimationHelpers : public animation_testing::AnimationKitTest {
protected:
    // The extra text continues the children list opened here, so it has to begin with a newline
    // and keep the two-space indent of stillToy.
    Object& level(const std::string& more = "") {
        return spawn(std::string("name: Level\nchildren:") + stillToy + more);
    }
};

// The steps build on one another: the clip time reached by one block is where the next begins.
// Idle lasts 2 s, so 0.12 s is 0.06 of it.
TEST_F(AnimationHelpers, ReadTheCurrentClipAndStepByHandUntilFrozen) {
    Object& o = level();
    Animator& a = animatorOf(o);
    EXPECT_EQ(AnimationUtils::getCurrentAnimatorClipName(a), "Idle");
    AnimationUtils::advanceAnimationByTime(a, 0.12f);
    EXPECT_NEAR(AnimationUtils::getCurrentAnimatorTime(a), 0.12f, 1e-5);
    EXPECT_NEAR(AnimationUtils::getCurrentAnimatorNormalizedTime(a), 0.06f, 1e-5);
    EXPECT_EQ(a.speed, 0);

    // The named clip supplies the length to multiply by; the clip that moves is the one already
    // playing, so its time goes from 0.12 to 0.12 + 0.8 = 0.92 s.
    AnimationUtils::advanceAnimationByNormalizedTime(a, "Wave", 0.5f, false);  // 1.6 s clip: 0.8 s more
    EXPECT_NEAR(clipTime(a), 0.92f, 1e-4);
    EXPECT_FLOAT_EQ(AnimationUtils::getAnimationDuration(a, "Stretch"), 3);

    EXPECT_EQ(AnimationUtils::getAnimationDuration(a, "Nope"), 0);
    EXPECT_TRUE(log.contains("Animation not found when trying to get duration for manually advancing animation: Nope",
                             LogLevel::Warning));
    AnimationUtils::advanceAnimationByNormalizedTime(a, "Nope", 1, true);  // steps by 0: nothing moves
    EXPECT_NEAR(clipTime(a), 0.92f, 1e-4);

    // Endless input moves nothing; huge input ends.
    AnimationUtils::advanceAnimationByTime(a, std::numeric_limits<float>::infinity());
    EXPECT_NEAR(clipTime(a), 0.92f, 1e-4);
    EXPECT_GT(AnimationUtils::stepFrozen(a, 1e9f), 500);
    EXPECT_EQ(a.speed, 0);
}

// Without a clip the name is simply empty, but asking for the time throws, so callers have to
// treat the two differently.
TEST_F(AnimationHelpers, AnAnimatorWithoutAClipHasNoNameAndNoTime) {
    Object& o = spawn("name: Bare\ncomponents: [Animator]");
    Animator& a = *o.getComponent<Animator>();
    EXPECT_EQ(AnimationUtils::getCurrentAnimatorClipName(a), "");
    EXPECT_THROW(AnimationUtils::getCurrentAnimatorTime(a), std::runtime_error);
}

TEST_F(AnimationHelpers, SupplementingMakesUpTheTimeATransitionSwallowed) {
    for (bool supplement : {false, true}) {
        Object& o = level();
        Animator& a = animatorOf(o);
        // The first hand step starts a 0.2 s fade into Wave, which then has played 0.95 s of the 1 s asked.
        a.setTrigger("Wave");
        // Idle is named for its length: 2 s x 0.5 asks for a step of 1 s, while the trigger makes
        // Wave the clip that receives it. Supplementing adds the missing 0.05 s.
        AnimationUtils::advanceAnimationByNormalizedTime(a, "Idle", 0.5f, supplement);
        EXPECT_TRUE(a.currentState().isName("Wave"));
        EXPECT_NEAR(clipTime(a), supplement ? 1.0f : 0.95f, 1e-4) << supplement;
    }
}

// Setters are spawned disabled and enabled by hand, with no frame before the check. A setter
// therefore has to do its work inside setEnabled to pass.
TEST_F(AnimationHelpers, SettersActWhenEnabled) {
    struct Case {
        const char* type;
        const char* fields;
        std::function<void(Animator&, Component&, Object&)> check;
    };
    // Target's Tally is disabled in the template, so true here means the setter switched it on.
    auto target = [](Object& root) { return root.find("Target")->getComponent<kit_testing::Tally>()->enabled(); };
    // The last three cases run while the toy plays Idle. Wave does not match, so the reversed case
    // enables its target and the plain one does not; Idle matches and enables it.
    const Case cases[] = {
        {"TriggerAnimation", "triggerName: Wave, turnOnApplyRootMotion: true, turnOffApplyRootMotion: true",
         [](Animator& a, Component&, Object&) {
             // With both flags set, turning root motion off wins.
             EXPECT_FALSE(a.applyRootMotion);
             a.update(0.01f);
             EXPECT_TRUE(a.nextState().isName("Wave"));
         }},
        {"SetAnimationBool", "paramName: Walking, value: true, turnOnApplyRootMotion: true, unassignOnDisable: true",
         [](Animator& a, Component& c, Object&) {
             EXPECT_TRUE(a.getBool("Walking") && a.applyRootMotion);
             c.setEnabled(false);
             EXPECT_FALSE(a.getBool("Walking"));
         }},
        {"SetAnimatorTime", "animationName: Stretch, time: 0.5, scale: 0.5",
         [](Animator& a, Component& c, Object&) {
             EXPECT_TRUE(a.currentState().isName("Stretch"));
             // The time is multiplied by the scale: 0.5 x 0.5 = 0.25 on enabling, then 1 x 0.5 =
             // 0.5 through setTime.
             EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.25f);
             EXPECT_EQ(a.speed, 0);
             static_cast<SetAnimatorTime&>(c).setTime(1);
             EXPECT_FLOAT_EQ(a.currentState().normalizedTime, 0.5f);
         }},
        {"EnableOnMatchingAnimation", "animationName: Wave, reverse: true, component: /Target:Tally",
         [&](Animator&, Component&, Object& root) { EXPECT_TRUE(target(root)); }},
        {"EnableOnMatchingAnimation", "animationName: Wave, component: /Target:Tally",
         [&](Animator&, Component&, Object& root) { EXPECT_FALSE(target(root)); }},
        {"EnableOnMatchingAnimation", "animationName: Idle, component: /Target:Tally",
         [&](Animator&, Component&, Object& root) { EXPECT_TRUE(target(root)); }},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fields);
        // Doubled braces come out of fmt as literal ones; the two plain pairs take the type and
        // its fields.
        Object& o = level(fmt::format(R"(
  - {{name: Target, components: [{{Tally: {{enabled: false}}}}]}}
  - {{name: Setter, components: [{{{}: {{{}, animator: /Toy/Model:Animator, enabled: false}}}}]}})",
                                      k.type, k.fields));
        // Fetching the setter by its Script base lets one table mix component types. It relies on
        // Setter carrying a single component.
        Component& c = *o.find("Setter")->getComponent<Script>();
        c.setEnabled(true);
        k.check(animatorOf(o), c, o);
        destroyImmediate(o);
    }
    EXPECT_EQ(errors(), 0);
}

// The order matters: the delayed trigger needs the toy's own controller, as twoStates has no Wave
// trigger, and the Blend ramp needs the swap first, as twoStates supplies that parameter.
TEST_F(AnimationHelpers, FloatsControllersAndDelayedTriggers) {
    Object& o = level(R"(
  - {name: Swap, components: [{SetAnimationController: {animator: /Toy/Model:Animator, enabled: false}}]}
  - name: Float
    components: [{SetAnimationFloatParameter: {animator: /Toy/Model:Animator, parameterName: Blend, value: 1, duration: 1, enabled: false}}]
  - {name: Later, components: [{DelayedTriggerAnimation: {animator: /Toy/Model:Animator, triggerName: Wave, delay: 0.5}}]}
)");
    Animator& a = animatorOf(o);
    // The delay of 0.5 s is 30 frames, so the trigger is still unset after 20 and set after 32.
    step(20);
    a.update(0.001f);
    EXPECT_FALSE(a.inTransition());
    step(12);
    a.update(0.001f);
    EXPECT_TRUE(a.nextState().isName("Wave"));

    auto& swap = *o.find("Swap")->getComponent<SetAnimationController>();
    swap.controller = twoStates();
    swap.setEnabled(true);
    EXPECT_TRUE(a.currentState().isName("A"));
    o.find("Float")->getComponent<SetAnimationFloatParameter>()->setEnabled(true);
    step(30);
    // After 30 of 60 frames a ramp from 0 to 1 stands at 0.5; the tolerance is a little over two
    // frames of 1/60 each.
    EXPECT_NEAR(a.getFloat("Blend"), 0.5f, 0.04f);  // linear
    // The ramp is only halfway here, yet a value set by hand arrives at once, without waiting for
    // a frame.
    o.find("Float")->getComponent<SetAnimationFloatParameter>()->setValue(0.2f);
    EXPECT_FLOAT_EQ(a.getFloat("Blend"), 0.2f);
}

TEST_F(AnimationHelpers, RandomAnimationsLoopUntilDisabled) {
    // Walk lasts 1 s: Wave, "CombatIdle" a second later, then Wave again 2 to 3 s after that.
    Object& o = level(R"(
  - {name: Tally, components: [Tally]}
  - name: Random
    components:
      - TriggerRandomAnimations:
          animator: /Toy/Model:Animator
          animations: [{animationName: Walk, triggerName: Wave, delayBeforeNext: {min: 2, max: 3}}]
          animationPlayedListeners: [{target: /Tally:Tally, call: hit}]
)");
    auto& random = *o.find("Random")->getComponent<TriggerRandomAnimations>();
    // The template gives no duration; it is taken from the length of the clip called Walk.
    EXPECT_FLOAT_EQ(random.animations[0].duration, 1);
    EXPECT_EQ(tally(o).count, 1);
    // 170 frames are 2.83 s, just short of the earliest second hit at 1 + 2 = 3 s.
    step(60 * 2 + 50);
    EXPECT_EQ(tally(o).count, 1);
    EXPECT_TRUE(log.contains("CombatIdle", LogLevel::Warning)) << "the toy has no such trigger, and says so";
    // At 290 frames, or 4.83 s, the latest second hit at 1 + 3 = 4 s has passed and the earliest
    // third at 6 s is still to come, so the count is 2 whatever delay was drawn.
    step(60 * 2);
    EXPECT_EQ(tally(o).count, 2);
    random.setEnabled(false);
    // A round takes at most 4 s, so a loop still running would add a hit within these 8 s.
    step(60 * 8);
    EXPECT_EQ(tally(o).count, 2);

    random.animations.clear();
    random.setEnabled(true);
    EXPECT_EQ(errors(), 1) << "an empty list is a template fault";
}

TEST_F(AnimationHelpers, PlayersAndReactions) {
    Object& o = level(R"(
  - {name: Legacy, components: [{LegacyAnimation: {clips: ["figures/toy_model:Wave"], playAutomatically: false}}]}
  - {name: Play, components: [{PlayLegacyAnimation: {animation: /Legacy:LegacyAnimation, name: Wave, speed: 2}}]}
  - {name: Buy, components: [{PlayCharacterAnimation: {characterAnimators: [/Toy/Model:Animator], onPurchasedTrigger: Cheer}}]}
  - name: End
    components: [{Animator: {enabled: false}}, AniEnd]
)");
    auto& legacy = *o.find("Legacy")->getComponent<LegacyAnimation>();
    // Legacy does not start by itself, so a playing Wave was started by PlayLegacyAnimation, which
    // also hands its speed to the clip's state.
    EXPECT_TRUE(legacy.isPlaying("Wave"));
    EXPECT_EQ(legacy.state("Wave")->speed, 2);

    o.find("Buy")->getComponent<PlayCharacterAnimation>()->Button_PlayOnPurchasedAnimation();
    animatorOf(o).update(0.01f);
    EXPECT_TRUE(animatorOf(o).nextState().isName("Cheer"));
    o.find("Buy")->getComponent<PlayCharacterAnimation>()->characterAnimators.clear();
    EXPECT_THROW(o.find("Buy")->getComponent<PlayCharacterAnimation>()->Button_PlayOnPurchasedAnimation(),
                 std::invalid_argument);

    Object& end = *o.find("End");
    // The controller starts in A, so two frames leave End active. Its animator is disabled and the
    // second clip lasts 1 s, so what AniEnd answers one frame after play is the state's name, not
    // the clip running out.
    end.getComponent<Animator>()->setController(twoStates("AniEnd"));
    step(2);
    EXPECT_TRUE(end.activeSelf());
    end.getComponent<Animator>()->play("AniEnd");
    step();
    EXPECT_FALSE(end.activeSelf());
}

TEST_F(AnimationHelpers, ScalePulsesLoopAndEndWithTheirComponent) {
    struct Case {
        const char* component;
        float halfPeriod;
    };
    for (Case k : {Case{"StretchAnimation: {endScale: [2, 2, 2]}", 0.5f},
                   Case{"StretchScaleAnimationEffect: {stretchedScale: [2, 2, 2]}", 1}}) {
        SCOPED_TRACE(k.component);
        Object& o = spawn(std::string("name: Pulse\ncomponents: [{") + k.component + "}]");
        int half = int(k.halfPeriod * 60);
        step(half);
        EXPECT_NEAR(o.transform().localScale().x, 2, 0.02f);
        step(half);
        EXPECT_NEAR(o.transform().localScale().x, 1, 0.02f);
        step(half / 2);
        float mid = o.transform().localScale().x;
        EXPECT_GT(mid, 1.1f) << "and round again";
        world.destroyNow(*o.getComponent<ScalePulse>());
        step(half);
        EXPECT_FLOAT_EQ(o.transform().localScale().x, mid) << "a pulse nobody stops ends with its component";
        destroyImmediate(o);
    }
}

}  // namespace
}  // namespace zel::game
