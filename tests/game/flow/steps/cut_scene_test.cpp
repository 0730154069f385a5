/*
 * Checks how a chain of steps hands over: ending a step deactivates its object and activates the
 * next one, and the level's current step follows. A guide step can be ended by a direct call, by
 * the continue button, by a touch release or by a polled measure that falls below a threshold. The
 * tests set the measure by hand and count frames until the second step is active. The measure
 * starts at 1, so the step stays until a test lowers it or calls it.
 */
#include "game/flow/steps/cut_scene.hpp"

#include "game/flow/steps/step_fixture.hpp"

namespace zel::game {
namespace {

// Only Solve is active at the spawn. Then has a successor of its own, so an advance that wrongly
// carries over to it shows up as Last being active.
constexpr const char* kChain = R"(
name: Level
components: [BlendShapeLevel]
children:
  - {name: Input, components: [InputManager]}
  - {name: Measure, components: [StepMeasure]}
  - name: Solve
    components: [{GuideCutScene: {progressProvider: /Measure:StepMeasure, next: /Then}}]
  - {name: Then, active: false, components: [{CutScene: {next: /Last}}]}
  - {name: Last, active: false, components: [CutScene]}
)";

class Steps : public StepTest {
protected:
    // Must stay the first member: the references below are initialised from it, in order of
    // declaration.
    Object& level = spawn(kChain);
    StepMeasure& measure = *level.find("Measure")->getComponent<StepMeasure>();
    GuideCutScene& solve = *level.find("Solve")->getComponent<GuideCutScene>();
    Object& then = *level.find("Then");
    bool advanced() const { return then.activeSelf(); }
};

TEST_F(Steps, TheLevelRecordsEachStepAsItBecomesActive) {
    auto& controller = *level.getComponent<BlendShapeLevel>();
    EXPECT_EQ(controller.currentCutScene.get(), &solve);
    solve.advanceCutScene();
    solve.advanceCutScene();  // the second call finds the step inactive
    EXPECT_FALSE(solve.object().activeSelf());
    EXPECT_EQ(controller.currentCutScene.get(), then.getComponent<CutScene>());
    EXPECT_FALSE(level.find("Last")->activeSelf());
}

TEST_F(Steps, AMeasureBelowTheThresholdAdvancesAfterThePollAndTheDelay) {
    step();
    measure.value = 0.2f;  // exactly at the threshold is not solved
    // The 120 frames are well beyond the 76 allowed further down, so -1 means refused and not
    // merely late.
    EXPECT_EQ(framesUntil([&] { return advanced(); }, 120), -1);
    measure.value = 0.19f;
    int frames = framesUntil([&] { return advanced(); });
    // The window covers the delay plus however long the next poll was away when the value dropped.
    EXPECT_GE(frames, 60);
    EXPECT_LE(frames, 76);
}

TEST_F(Steps, AMeasureThatRisesDuringTheDelayCancelsThatAttempt) {
    step();
    measure.value = 0;
    step(20);  // the poll has seen it and the delay runs
    // A low value seen by one poll does not commit the step; the measure has to stay low through
    // the delay.
    measure.value = 0.5f;
    EXPECT_EQ(framesUntil([&] { return advanced(); }, 120), -1);
}

TEST_F(Steps, ATouchReleaseChecksAtOnceWithoutTheDelay) {
    step();
    measure.value = 0;
    // Emitting false is the release. The step is over on the second frame after it, far sooner
    // than the 60 frames a poll needs.
    level.find("Input")->getComponent<InputManager>()->touchToggleListeners.emit(false);
    step();
    EXPECT_FALSE(advanced());
    step();
    EXPECT_TRUE(advanced());
}

TEST_F(Steps, ABlockedMeasureWaitsWhileTheButtonStillAdvances) {
    step();
    solve.setAllowAdvanceByProgressProvider(false);
    measure.value = 0;
    EXPECT_EQ(framesUntil([&] { return advanced(); }, 150), -1);
    // The block holds back only the measure, so the button ends the step within the call.
    solve.advanceCutSceneByContinueButton();
    EXPECT_TRUE(advanced());
}

TEST_F(Steps, ADelayedAdvanceDiesWithTheStepItBelongedTo) {
    step();
    solve.advanceCutSceneWithDelay(2);
    step(30);
    // The step is ended 30 frames into its 2 s delay. The 150 frames that follow run past the
    // remaining 90, giving a leftover call time to fire.
    solve.advanceCutScene();
    step(150);
    EXPECT_TRUE(advanced());
    EXPECT_FALSE(level.find("Last")->activeSelf());
    // A delayed advance of the live step goes on from inside its own routine.
    then.getComponent<CutScene>()->advanceCutSceneWithDelay(0.5f);
    // Half a second is about 30 frames, so more than 25 shows that the delay was kept.
    EXPECT_GT(framesUntil([&] { return level.find("Last")->activeSelf(); }), 25);
    EXPECT_FALSE(then.activeSelf());
}

TEST_F(Steps, WithoutAMeasureTheStepNeverCompletesByItself) {
    // A missing measure is a legal setup: the step is simply never complete, and polling it logs
    // no error.
    solve.progressProvider = nullptr;
    EXPECT_FALSE(solve.canComplete());
    EXPECT_EQ(framesUntil([&] { return advanced(); }, 120), -1);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
