/*
 * Plays out what happens when an answer in a dialogue is chosen: the story goes on, waits for an
 * event, or ends the level. Each test picks a bubble by name from one small level and passes it a
 * callback that counts how often the story went on. A wrong answer doesn't call back but finishes
 * the level about a second later, as a failure or, after an earlier failure in a row, as a win.
 * That choice depends on the global `GameManager::Instance`, which a test sets up only when it
 * needs one.
 */
#include "game/scripting/speech/dialogue_bubbles.hpp"

#include "engine/canvas/text.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/flow/steps/level_completion_cut_scene.hpp"
#include "game/flow/steps/step_fixture.hpp"

namespace zel::game {
namespace {

/// A tea party's answers: a rude one, one that plays out first, a plain one, and the level's ending.
constexpr const char* kTeaParty = R"(
name: Tea
components: [BlendShapeLevel]
children:
  - name: Rude
    active: false
    components: [{SpeechBubble: {failWhenSelected: true}}]
    children: [{name: Words, active: false, components: [{Text: {text: "Go away"}}]}]
  - name: Polite
    components:
      - SpeechBubble:
          advanceEvent: [{target: "/Polite:Text", call: setText, with: bowed}]
      - Text
  - {name: Plain, components: [SpeechBubble]}
  - {name: Selfie, components: [SelfieSpeechBubble]}
  - {name: Title, active: false, components: [{TitleCompletionUICustomization: {enabled: false, title: Phew}}]}
  - {name: End, active: false, components: [{LevelCompletionCutScene: {delayBeforeCompletion: 3}}]}
)";

class Dialogue : public StepTest {
protected:
    Dialogue() { level = &spawn(kTeaParty); }
    // `Instance` may point at a manager owned by this test's world. It has to be cleared before
    // the base class goes, or it would dangle into the next test.
    ~Dialogue() override { GameManager::Instance = nullptr; }
    SpeechBubble& bubble(const char* name) { return *level->find(name)->getComponent<SpeechBubble>(); }
    BlendShapeLevel& controller() { return *level->getComponent<BlendShapeLevel>(); }
    // Builds a manager with one failure in a row behind it. Its object is inactive and `Instance`
    // is assigned by hand, so the count is all the manager contributes.
    void failedBefore() {
        Object& o = spawn("name: Main\nactive: false\ncomponents: [GameManager]");
        GameManager::Instance = o.getComponent<GameManager>();
        GameManager::Instance->numberOfLevelFailsInARow = 1;
    }
    // The callback is tied to the level object and adds one to `wentOn` for each time the story
    // goes on.
    Callback<> counting() {
        return Callback<>(*level, [this] { ++wentOn; });
    }
    Object* level = nullptr;
    int wentOn = 0;
};

TEST_F(Dialogue, AChosenAnswerGoesOnAtOnceOrOnceItsEventHasPlayedOut) {
    bubble("Plain").advanceSpeechBubble(counting());
    EXPECT_EQ(wentOn, 1);

    // This bubble has an event, so choosing it plays the event, which sets the text to "bowed",
    // and holds the callback back. The count stays at 1 until the forced advance releases it.
    bubble("Polite").advanceSpeechBubble(counting());
    EXPECT_EQ(wentOn, 1);
    EXPECT_EQ(level->find("Polite")->getComponent<Text>()->text(), "bowed");
    bubble("Polite").forceAdvanceSpeechBubble();
    EXPECT_EQ(wentOn, 2);

    // A selfie bubble doesn't call back, neither when chosen nor when forced, so the count remains
    // 2.
    bubble("Selfie").advanceSpeechBubble(counting());
    bubble("Selfie").forceAdvanceSpeechBubble();
    bubble("Plain").forceAdvanceSpeechBubble();  // nothing remembered
    EXPECT_EQ(wentOn, 2);
}

TEST_F(Dialogue, AWrongAnswerShowsAndFailsTheLevelASecondLater) {
    bubble("Rude").advanceSpeechBubble(counting());
    // The bubble's object starts inactive in the level; choosing the answer is what brings it up.
    EXPECT_TRUE(level->find("Rude")->activeSelf());
    EXPECT_EQ(bubble("Rude").text->text(), "Go away") << "found below, inactive too";
    // 55 frames are about 0.92 s and ten more make 1.08 s, on either side of the one-second wait.
    step(55);
    EXPECT_FALSE(controller().finished);
    step(10);
    EXPECT_TRUE(controller().finishedWithFailure);
    EXPECT_EQ(wentOn, 0);
}

TEST_F(Dialogue, AfterAFailureInARowTheWrongAnswerWinsAtOnce) {
    failedBefore();
    bubble("Rude").advanceSpeechBubble(counting());
    step(65);
    auto& end = *level->find("End")->getComponent<LevelCompletionCutScene>();
    EXPECT_TRUE(level->find("End")->activeSelf());
    // The ending's delays are cut to zero, including the 3 s given in the level's YAML. Without
    // that, the three frames stepped below couldn't finish the level.
    EXPECT_EQ(end.delayBeforeShowingConfetti, 0);
    EXPECT_EQ(end.delayBeforeCompletion, 0);
    EXPECT_TRUE(level->find("Title")->getComponent<TitleCompletionUICustomization>()->enabled());
    step(3);
    EXPECT_TRUE(controller().finished);
    EXPECT_FALSE(controller().finishedWithFailure);
}

TEST_F(Dialogue, WithoutACompletionStepAFailureInARowStillFails) {
    failedBefore();
    // The win goes through the completion step. With that step destroyed there is nothing to win
    // with, and the failure count makes no difference.
    destroyImmediate(*level->find("End"));
    bubble("Rude").advanceSpeechBubble(counting());
    step(65);
    EXPECT_TRUE(controller().finishedWithFailure);
}

TEST_F(Dialogue, AWrongAnswerOutsideALevelLogsAndFailsNothing) {
    // This bubble has no level above it. The tea party is in the same world but isn't picked up in
    // its place, so its controller stays unfinished and one error is logged.
    Object& loose = spawn("name: Loose\ncomponents: [{SpeechBubble: {failWhenSelected: true}}]");
    loose.getComponent<SpeechBubble>()->advanceSpeechBubble(counting());
    step(65);
    EXPECT_EQ(errors(), 1);
    EXPECT_FALSE(controller().finished);
}

}  // namespace
}  // namespace zel::game
