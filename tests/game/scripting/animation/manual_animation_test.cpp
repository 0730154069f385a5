/*
 * Drives an animator by hand through three components and reads the resulting clip time back. A
 * test spawns a toy with an animator, a counter for finish calls and a driver object that carries
 * the component under test, then moves time through the component's own methods or by stepping
 * frames. Clip times are mostly compared with a base taken once the animator is out of its own
 * playback, so that the differences show what the component added. Finish calls are read from the
 * counter, which changes in a later step than the one that reaches the target.
 */
#include "game/scripting/animation/manual_animation.hpp"
#include "game/scripting/animation/animation_fixture.hpp"

namespace zel::game {
namespace {

class ManualAnimation : public animation_testing::AnimationKitTest {
protected:
    // Takes the component as one YAML entry and puts it on Driver. The text goes through fmt, so
    // doubled braces come out as single ones and the triple pair wraps the argument in one pair of
    // braces.
    Object& level(const std::string& component) {
        return spawn(fmt::format(R"(
name: Level
children:
  - {{use: figures/toy, name: Toy}}
  - {{name: Tally, components: [Tally]}}
  - {{name: Driver, components: [{{{}}}]}}
)",
                                 component));
    }
};

TEST_F(ManualAnimation, TheUpdaterTakesOverAndStopsAtTheTarget) {
    Object& o = level(
        "ManualAnimationUpdater: {animator: /Toy/Model:Animator, targetTime: 2, duration: 4, "
        "finishListeners: [{target: /Tally:Tally, call: hit}]}");
    // The target lies 2 animation seconds ahead and is to be covered in 4 seconds, so one second
    // of advancing moves the clip by 2 / 4 = 0.5.
    auto& updater = *o.find("Driver")->getComponent<ManualAnimationUpdater>();
    Animator& a = animatorOf(o);
    step(3);
    EXPECT_FALSE(a.enabled()) << "taken out of its own playback";
    float base = clipTime(a);
    updater.advanceAnimation(1);  // 0.5 animation seconds per second
    EXPECT_NEAR(clipTime(a) - base, 0.5f, 1e-5);
    // This value counts in animation seconds, not in seconds of the duration: 2 already stands on
    // the target. The finish needs a further advance that would go past it.
    updater.setTime(2);
    EXPECT_FALSE(updater.isFinished()) << "reaching the target exactly does not finish";
    updater.advanceAnimation(10);
    EXPECT_NEAR(clipTime(a) - base, 2, 1e-5) << "no further than the target";
    EXPECT_TRUE(updater.isFinished());
    // Finishing does not call the listeners on the spot; the call arrives with the next step.
    EXPECT_EQ(tally(o).count, 0);
    step();
    EXPECT_EQ(tally(o).count, 1);
    // Once finished, neither an advance nor a jump back to 0 moves the clip or calls the listeners
    // a second time.
    updater.advanceAnimation(1);
    updater.setTime(0);
    step(3);
    EXPECT_EQ(tally(o).count, 1);
    EXPECT_NEAR(clipTime(a) - base, 2, 1e-5);
}

TEST_F(ManualAnimation, WithoutADurationTheFirstStepForwardReachesTheTarget) {
    Object& o = level(
        "ManualAnimationUpdater: {animator: /Toy/Model:Animator, targetTime: 1.5, "
        "finishListeners: [{target: /Tally:Tally, call: hit}]}");
    auto& updater = *o.find("Driver")->getComponent<ManualAnimationUpdater>();
    Animator& a = animatorOf(o);
    step(3);
    float base = clipTime(a);
    // With no duration the speed is infinite, and 0 times infinity would be NaN. A zero advance
    // therefore has to leave the clip alone.
    updater.advanceAnimation(0);
    EXPECT_FALSE(updater.isFinished());
    EXPECT_FLOAT_EQ(clipTime(a), base) << "no 0 x infinity reaches the animator";
    // Any positive advance overshoots at infinite speed and is cut to the target, so 0.01 s gives
    // the full 1.5.
    updater.advanceAnimation(0.01f);
    EXPECT_TRUE(updater.isFinished());
    EXPECT_NEAR(clipTime(a) - base, 1.5f, 1e-5);
    step();
    EXPECT_EQ(tally(o).count, 1);
}

TEST_F(ManualAnimation, TheUpdaterCanRunWithTheFrames) {
    Object& o = level(
        "ManualAnimationUpdater: {animator: /Toy/Model:Animator, targetTime: 0.5, duration: 1, animateInUpdate: true, "
        "finishListeners: [{target: /Tally:Tally, call: hit}]}");
    // The one-second duration takes 60 frames. Frame 55 is still short of it and frame 65 is past
    // both the end and the later listener call.
    step(55);
    EXPECT_EQ(tally(o).count, 0);
    step(10);
    EXPECT_EQ(tally(o).count, 1);
    EXPECT_TRUE(o.find("Driver")->getComponent<ManualAnimationUpdater>()->isFinished());
}

TEST_F(ManualAnimation, TheNormalizedUpdaterOnlyMovesForward) {
    Object& o = level("NormalizedManualAnimationUpdater: {animator: /Toy/Model:Animator, animationName: Idle}");
    auto& updater = *o.find("Driver")->getComponent<NormalizedManualAnimationUpdater>();
    Animator& a = animatorOf(o);
    // The updater does not take the animator out of its own playback here, so the test does it;
    // otherwise the step below would add to the clip time.
    a.setEnabled(false);
    step();
    EXPECT_FLOAT_EQ(updater.duration, 2);
    float base = clipTime(a);
    // Times are fractions of the named clip: 0.25 of Idle's 2 s is 0.5 s. The animator's speed is
    // back at 0 afterwards, so nothing moves between calls.
    updater.setTime(0.25f);
    EXPECT_NEAR(clipTime(a) - base, 0.5f, 1e-5);
    EXPECT_NEAR(updater.totalUpdatedTime, 0.5f, 1e-5);
    EXPECT_EQ(a.speed, 0);
    // 0.1 would be 0.2 s, behind the 0.5 s already played, so it is ignored rather than rewound.
    updater.setTime(0.1f);
    EXPECT_NEAR(clipTime(a) - base, 0.5f, 1e-5);
    EXPECT_EQ(a.speed, 0);
}

TEST_F(ManualAnimation, TheNormalizedUpdaterMakesUpWhatATransitionSwallowed) {
    Object& o = level(
        "NormalizedManualAnimationUpdater: {animator: /Toy/Model:Animator, animationName: Idle, "
        "trySupplementMissedFrames: true}");
    auto& updater = *o.find("Driver")->getComponent<NormalizedManualAnimationUpdater>();
    Animator& a = animatorOf(o);
    a.setEnabled(false);
    step();
    // The trigger is pending when the time is set, so the same update that advances the clip also
    // has to pass through the transition.
    a.setTrigger("Wave");
    updater.setTime(0.5f);  // 1 s asked; the fade into Wave leaves it 0.95 s in
    EXPECT_TRUE(a.currentState().isName("Wave"));
    EXPECT_NEAR(clipTime(a), 1, 1e-4);
    EXPECT_NEAR(updater.totalUpdatedTime, 1, 1e-4);
}

TEST_F(ManualAnimation, AdvancingByHandInSecondsOrFractionsOfAClip) {
    struct Case {
        const char* fields;
        // Stretch turns a fraction of 0.5 into 1.5 s, as the clip is 3 s long. With an unknown
        // clip the 0.5 is taken as plain seconds and an error is logged.
        float advanced;  // seconds of animation
        int errors;
    };
    const Case cases[] = {
        {"time: 0.4", 0.4f, 1},  // no clip named: an error, and plain seconds
        {"time: 0.5, normalized: true, animationName: Stretch", 1.5f, 0},
        {"time: 0.5, normalized: true, animationName: Stretch, interpolateTime: true", 1.5f, 0},
        {"time: 0.5, normalized: true, animationName: Nope", 0.5f, 1},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(k.fields);
        // The error count runs on over the cases, so each case compares with its own start.
        int before = errors();
        Object& o = level(
            fmt::format("ManuallyAdvanceAnimation: {{animator: /Toy/Model:Animator, enabled: false, {}}}", k.fields));
        Animator& a = animatorOf(o);
        a.setEnabled(false);
        // The component is spawned disabled because it advances on enabling; the animator must be
        // out of its own playback first. No step follows, so the clip time holds just this
        // advance.
        o.find("Driver")->getComponent<ManuallyAdvanceAnimation>()->setEnabled(true);
        EXPECT_NEAR(clipTime(a), k.advanced, 1e-4);
        EXPECT_EQ(errors() - before, k.errors);
        destroyImmediate(o);
    }
    EXPECT_TRUE(log.contains("Animation not found when trying to get duration for manually advancing animation: Nope",
                             LogLevel::Error));
}

}  // namespace
}  // namespace zel::game
