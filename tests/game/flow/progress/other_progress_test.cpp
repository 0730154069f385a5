/*
 * Checks the measures driven by time, stored values, paint and animation, on the scale where 1 is
 * untouched and 0 is solved. Inputs are either set straight on the source component or produced by
 * running frames. Several cases pin down divisions by zero and the difference between values that
 * are clamped and values that are passed on as they are.
 */
#include "game/flow/progress/other_progress.hpp"

#include "engine/animation/animation_fixture.hpp"
#include "engine/render/effects.hpp"
#include "engine/scene/clock.hpp"

#include <cmath>

namespace zel::game {
namespace {

class OtherProgress : public zel::testing::AnimationTest {
protected:
    // Turns seconds into frames at 60 a second. Rounding keeps a product that falls just below a
    // whole number from losing a frame.
    void seconds(float s) { step(int(std::lround(s * 60))); }
};

// The start time is taken once, on the first frame, and the answer is what remains: 2 of 4 seconds
// gives 0.5. After 4.5 seconds it stays at 0 instead of going negative.
TEST_F(OtherProgress, TimeRunsDownFromTheFirstFrame) {
    auto& timed = *spawn("name: T\ncomponents: [{TimedProgressProvider: {requiredDuration: 4}}]")
                       .getComponent<TimedProgressProvider>();
    step();
    float start = timed.startTimestamp;
    EXPECT_EQ(timed.getProgress(), 1);
    seconds(2);
    EXPECT_NEAR(timed.getProgress(), 0.5f, 1e-4);
    seconds(2.5f);
    EXPECT_EQ(timed.getProgress(), 0);
    EXPECT_EQ(timed.startTimestamp, start);

    // No duration at all: untouched on its first frame (not NaN), solved once any time has passed.
    auto& instant = *spawn("name: I\ncomponents: [TimedProgressProvider]").getComponent<TimedProgressProvider>();
    step();
    EXPECT_EQ(instant.getProgress(), 1);
    step();
    EXPECT_EQ(instant.getProgress(), 0);
}

// addProgress keeps the stored value within 0 and 1, so 0.7 twice gives 1 and not 1.4. setProgress
// stores what it is given, even 1.5.
TEST_F(OtherProgress, CustomValuesAreStoredAsSetAndClampedWhenAdded) {
    auto& custom =
        *spawn("name: C\ncomponents: [CustomValueProgressProvider]").getComponent<CustomValueProgressProvider>();
    EXPECT_EQ(custom.getProgress(), 0);  // the stored 0 reads as solved
    custom.addProgress(0.7f);
    custom.addProgress(0.7f);
    EXPECT_EQ(custom.progress, 1);
    custom.setProgress(1.5f);
    EXPECT_FLOAT_EQ(custom.getProgress(), 1.5f);
    // With the switch off the stored value counts upwards and the answer is turned round: 1 - 1.5
    // = -0.5.
    custom.zeroMeansCompletion = false;
    EXPECT_FLOAT_EQ(custom.getProgress(), -0.5f);
    custom.addProgress(-3);
    EXPECT_EQ(custom.progress, 0);
}

// The answer is 1 - texels / target, held at 0 once the target is passed: 1 of 3 leaves 2/3, and
// 150 of 100 leaves 0. With a target of 0 the division is avoided, and whether anything was
// painted decides between 0 and 1.
TEST_F(OtherProgress, PaintedTexelsCountTowardsTheTarget) {
    struct Case {
        int texels, target;
        float expected;
    } cases[] = {
        {50, 100, 0.5f}, {1, 3, 2.0f / 3}, {150, 100, 0},
        {0, 100, 1},     {3, 0, 0},        {0, 0, 1},  // nothing of nothing: untouched, not NaN
    };
    Object& o = spawn(R"(
name: Wall
components:
  - PaintChannelCounter
  - {PaintChannelProgressProvider: {counter: /:PaintChannelCounter}}
  - {PaintChannelCounterRatioProgressProvider: {counter: /:PaintChannelCounter}}
)");
    auto& counter = *o.getComponent<PaintChannelCounter>();
    auto& texels = *o.getComponent<PaintChannelProgressProvider>();
    for (auto& c : cases) {
        // Written by hand and read without a step. This wall has no PaintableSurface to count
        // from.
        counter.changedTexels = c.texels;
        texels.targetCount = c.target;
        EXPECT_NEAR(texels.getProgress(), c.expected, 1e-6) << c.texels << "/" << c.target;
        // lastProgress holds the part that is done, the opposite of the returned remainder.
        EXPECT_NEAR(texels.lastProgress, 1 - c.expected, 1e-6);
    }
    counter.changedRatio = 0.25f;
    EXPECT_FLOAT_EQ(o.getComponent<PaintChannelCounterRatioProgressProvider>()->getProgress(), 0.75f);
}

TEST_F(OtherProgress, ThePaintCounterFollowsItsSurface) {
    Object& o = spawn(R"(
name: Wall
components: [{PaintableSurface: {width: 4, height: 4}}, PaintChannelCounter, {PaintChannelProgressProvider: {counter: /:PaintChannelCounter, targetCount: 8}}]
)");
    auto& surface = *o.getComponent<PaintableSurface>();
    step();
    surface.paint({0.5f, 0.5f}, 1, Color::red());
    // The counter takes over the surface's numbers during a frame, so a step is needed between
    // painting and reading.
    step();
    auto& counter = *o.getComponent<PaintChannelCounter>();
    EXPECT_EQ(counter.changedTexels, surface.changedTexelCount());
    EXPECT_GT(counter.changedTexels, 0);
    EXPECT_FLOAT_EQ(counter.changedRatio, surface.changedRatio());
    EXPECT_LT(o.getComponent<PaintChannelProgressProvider>()->getProgress(), 1);
}

// Compares a measure bound to the clip "Open" with one that adopts whatever clip is playing. They
// differ once the animator changes to "Rest".
TEST_F(OtherProgress, AnAnimatorsClipAndSpeedDriveTheirMeasures) {
    AnimatorController& c = controller();
    c.states = {state("Open", clip("Open", 2)), state("Rest", clip("Rest", 1))};
    Object& toy = rig();
    Animator& anim = animator(toy);
    anim.setController(c);
    Object& o = spawn(R"(
name: Measures
components:
  - {AnimationStateProgressProvider: {animation: Open, scale: 2}}
  - {AnimationStateProgressProvider: {animation: Open, automaticallyDetermineAnimation: true}}
  - AnimationSpeedProgressProvider
)");
    auto states = o.getComponents<AnimationStateProgressProvider>();
    // The animator is assigned before the first step, during which the measures note where the
    // clip stands as their offset.
    for (auto* s : states) s->animator = &anim;
    o.getComponent<AnimationSpeedProgressProvider>()->animator = &anim;
    step();
    float offset = states[0]->initialOffset;
    seconds(0.5f);  // a quarter of the clip
    float played = anim.currentState().normalizedTime - offset;
    // Half a second of the two-second clip is 0.25. A scale of 2 makes it count double, leaving
    // about 0.5, while the unscaled measure is left with about 0.75.
    EXPECT_NEAR(states[0]->getProgress(), 1 - played * 2, 1e-5);
    EXPECT_NEAR(states[1]->getProgress(), 1 - played, 1e-5);
    anim.play("Rest");
    step();
    EXPECT_EQ(states[0]->getProgress(), 1);  // another clip: back to untouched
    float kept = states[1]->getProgress();
    EXPECT_EQ(states[1]->animation, "Rest");  // adopted, keeping its last value
    EXPECT_LT(kept, 1);
    states[1]->setEnabled(false);
    // A disabled measure goes on answering with its last value.
    EXPECT_EQ(states[1]->getProgress(), kept);

    anim.speed = 0.25f;
    // The answer is what the speed lacks to 1: 1 - 0.25. A slower animator is further from solved.
    EXPECT_FLOAT_EQ(o.getComponent<AnimationSpeedProgressProvider>()->getProgress(), 0.75f);
}

}  // namespace
}  // namespace zel::game
