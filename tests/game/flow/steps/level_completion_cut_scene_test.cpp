/*
 * Checks the last step of a level, which marks the level finished, celebrates and, after a pause,
 * hands over. A failed level gets neither celebration nor handover, and a cancel during the pause
 * withholds the handover. End is spawned inactive so that a test can set the controller's state
 * before the step begins. Tests then activate it, let frames pass and read the flags on the step
 * and on the controller.
 */
#include "game/flow/steps/level_completion_cut_scene.hpp"

#include "game/flow/steps/step_fixture.hpp"

#include <string>

namespace zel::game {
namespace {

class Completion : public StepTest {
protected:
    Object& make(const std::string& fields = "{}") {
        return spawn(R"(
name: Level
components: [BlendShapeLevel]
children:
  - {name: End, active: false, components: [{LevelCompletionCutScene: )" +
                     fields + "}]}\n");
    }
    static LevelCompletionCutScene& end(Object& level) {
        return *level.find("End")->getComponent<LevelCompletionCutScene>();
    }
    static BlendShapeLevel& controller(Object& level) { return *level.getComponent<BlendShapeLevel>(); }
};

TEST_F(Completion, FinishesCelebratesAndHandsOverAfterThePause) {
    Object& level = make();
    level.find("End")->setActive(true);
    step();
    EXPECT_TRUE(controller(level).finished);
    EXPECT_FALSE(controller(level).finishedWithFailure);
    // Counting starts after the first frame. The celebration is checked only once the handover is
    // seen, so it just has to have happened by then.
    int frames = framesUntil([&] { return end(level).handedOver; });
    EXPECT_TRUE(end(level).celebrated);
    EXPECT_GE(frames, 90);
    EXPECT_LE(frames, 92);
}

TEST_F(Completion, WithNoDelaysEverythingFollowsWithinTwoFrames) {
    Object& level = make("{delayBeforeShowingConfetti: 0, delayBeforeCompletion: 0, celebrationType: None}");
    level.find("End")->setActive(true);
    // The three frames leave room for a routine that gives up a frame even for a delay of zero.
    step(3);
    EXPECT_TRUE(end(level).handedOver);
}

TEST_F(Completion, AFailedOrCancelledLevelIsNeverCompleted) {
    Object& failed = make();
    // The failure is recorded before the step becomes active. The 120 frames exceed the roughly 92
    // a normal handover takes, so the flags are not just late.
    controller(failed).finishLevelWithFailure();
    failed.find("End")->setActive(true);
    step(120);
    EXPECT_FALSE(end(failed).celebrated);
    EXPECT_FALSE(end(failed).handedOver);

    Object& restarted = make();
    restarted.find("End")->setActive(true);
    step(60);
    // Frame 60 lies between celebration and handover: what has already happened stands, and only
    // the handover is withheld.
    controller(restarted).cancel();
    step(60);
    EXPECT_TRUE(end(restarted).celebrated);
    EXPECT_FALSE(end(restarted).handedOver);
}

TEST_F(Completion, ALatePressNeitherEndsTheStepNorItsRoutine) {
    Object& level = make();
    level.find("End")->setActive(true);
    step(30);
    // An ordinary step would deactivate itself here and take its running routine with it. This one
    // must stay active, and 30 + 70 frames bring it past its normal handover.
    end(level).advanceCutSceneByContinueButton();
    end(level).advanceCutScene();
    EXPECT_TRUE(level.find("End")->activeSelf());
    step(70);
    EXPECT_TRUE(end(level).handedOver);
}

TEST_F(Completion, AStepWithoutALevelDoesNothing) {
    // There is no level above this step, and it is active from the spawn, so its start has to cope
    // with a missing controller.
    Object& loose = spawn("name: End\ncomponents: [LevelCompletionCutScene]");
    step(120);
    EXPECT_FALSE(loose.getComponent<LevelCompletionCutScene>()->celebrated);
    EXPECT_FALSE(loose.getComponent<LevelCompletionCutScene>()->handedOver);
}

}  // namespace
}  // namespace zel::game
