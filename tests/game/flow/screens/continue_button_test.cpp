/*
 * Checks when the skip and continue buttons appear, what a reward does to them and where the
 * button comes to rest. Timing is tested through a subclass that records calls instead of showing
 * anything, so those tests need no overlay. Reward and layout tests use small canvases of their
 * own. The last fixture spawns a gameplay overlay first and then a level whose measure opens the
 * button through a progress trigger.
 */
#include "game/flow/screens/continue_button.hpp"

#include "engine/scene/clock.hpp"
#include "game/flow/progress/progress_triggers.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/steps/step_fixture.hpp"
#include "screens_fixture.hpp"

#include <utility>
#include <vector>

namespace zel::game {
namespace {

/// Records when each button would show, with an ad that is ready or not.
class RecordingDelay : public ShowContinueButtonWithDelay {
public:
    static void describe(TypeBuilder<RecordingDelay>& type) { type.field("ready", &RecordingDelay::ready); }
    bool ready = false;
    std::vector<std::pair<float, ContinueButtonType>> shown;
    int hidden = 0;
    // Stores the game time of the call, which keeps running from case to case; a test has to
    // subtract its own start.
    void showButton(ContinueButtonType type) override { shown.emplace_back(Clock::time(), type); }
    void hideButton() override { ++hidden; }

private:
    // Replaces the query for an ad, so `ready` alone decides whether Skip can be offered.
    bool isRewardedVideoAvailable() override { return ready; }
};

class ContinueButtons : public ScreensTest {
protected:
    // The YAML below names RecordingDelay, so its type is touched before the first spawn.
    ContinueButtons() { Types::get<RecordingDelay>(); }
};

// With delays of 20 and 10, Skip is due at 20 s and Continue at 20 + 10 = 30 s. Without an ad Skip
// is left out, but Continue does not come sooner. The last case also needs a level on which the
// button was used before; it offers Continue at 10 s and no Skip.
TEST_F(ContinueButtons, SkipComesAfterItsDelayWhenAnAdIsReadyAndContinueAfterBoth) {
    enum Flag { None, Faster, FasterSecond };
    struct Case {
        Flag flag;
        bool ready;
        std::vector<std::pair<float, ContinueButtonType>> expected;
    } cases[] = {
        {None, true, {{20, ContinueButtonType::Skip}, {30, ContinueButtonType::Continue}}},
        {None, false, {{30, ContinueButtonType::Continue}}},
        {Faster, true, {{10, ContinueButtonType::Skip}, {25, ContinueButtonType::Continue}}},
        {FasterSecond, true, {{10, ContinueButtonType::Continue}}},
    };
    for (const Case& c : cases) {
        FeatureFlags& f = flags();
        // Both flags and the level's mark are assigned in every case, so nothing is left over from
        // the one before.
        f.fasterContinueButton = c.flag == Faster;
        f.fasterSecondContinueButton = c.flag == FasterSecond;
        loadedLevel().wasContinueButtonUsed = c.flag == FasterSecond;
        Object& o = spawn(std::string("name: Step\ncomponents: [{RecordingDelay: {skipDelay: 20, "
                                      "additionalDelayIfSkipUnavailable: 10, ready: ") +
                          (c.ready ? "true" : "false") + "}}]");
        float start = Clock::time();
        // 32 seconds, a little past the latest button at 30.
        step(60 * 32);
        auto& delay = *o.getComponent<RecordingDelay>();
        ASSERT_EQ(delay.shown.size(), c.expected.size()) << c.flag;
        for (size_t i = 0; i < c.expected.size(); ++i) {
            // 0.05 s is a tolerance of three frames.
            EXPECT_NEAR(delay.shown[i].first - start, c.expected[i].first, 0.05f) << c.flag << " " << i;
            EXPECT_EQ(delay.shown[i].second, c.expected[i].second);
        }
        destroy(o);
        step();
    }
}

TEST_F(ContinueButtons, AStepThatEndsEarlyShowsNothingAndDisablingHides) {
    Object& o =
        spawn("name: Step\ncomponents: [{RecordingDelay: {skipDelay: 1, additionalDelayIfSkipUnavailable: 1}}]");
    auto& delay = *o.getComponent<RecordingDelay>();
    step(30);
    delay.setEnabled(false);
    EXPECT_EQ(delay.hidden, 1);
    // 1.5 s in all: the skip delay has passed, but no ad is ready, and Continue is due only at 1 +
    // 1 = 2 s. The next 40 frames go past that.
    step(60);
    EXPECT_EQ(delay.shown.size(), 0u);  // disabling alone leaves the routine running...
    step(40);
    EXPECT_EQ(delay.shown.size(), 1u);
    Object& other =
        spawn("name: Other\ncomponents: [{RecordingDelay: {skipDelay: 1, additionalDelayIfSkipUnavailable: 1}}]");
    step(30);
    other.setActive(false);  // ...while the step's end stops it
    // 2.5 s in all, beyond the time at which Continue would have come.
    step(120);
    EXPECT_EQ(other.getComponent<RecordingDelay>()->shown.size(), 0u);
}

TEST_F(ContinueButtons, SkipIsAllowedOrForbiddenFromLevelEighteenOn) {
    struct Case {
        int levelIndex;
        bool skipSwitch;
        bool requireFeatureFlag;
        // Level 17 is below the threshold. From 18 on, the change needs the switch, unless the
        // component does not require the flag.
        bool changed;
    } cases[] = {{17, true, true, false}, {18, true, true, true}, {18, false, true, false}, {18, false, false, true}};
    for (const Case& c : cases) {
        gameManager().levelIndex = c.levelIndex;
        flags().skipButton = c.skipSwitch;
        Object& o = spawn(std::string(R"(
name: Step
components:
  - RecordingDelay
  - SetAllowSkipOnContinueButton: {button: /:RecordingDelay, allowSkipButton: false, requireFeatureFlag: )") +
                          (c.requireFeatureFlag ? "true" : "false") + "}");
        // Checked without a step: the setting is applied during the spawn. Skip is allowed by
        // default, so a changed button reads false.
        EXPECT_EQ(o.getComponent<RecordingDelay>()->allowSkipButton, !c.changed) << c.levelIndex;
        destroy(o);
    }
}

TEST_F(ContinueButtons, APressHidesTheButtonButALateGrantOnAFinishedLevelIsIgnored) {
    Level& level = loadedLevel();
    Object& root = spawn(R"(
name: Buttons
components: [RectTransform, Canvas]
children:
  - {name: Continue, components: [RectTransform, Image, Button]}
  - {name: Behaviour, components: [ContinueButtonBehavior]}
)");
    auto& behavior = *root.find("Behaviour")->getComponent<ContinueButtonBehavior>();
    Button& button = *root.find("Continue")->getComponent<Button>();
    // A reward may arrive after the level has ended. It must then neither hide the button nor mark
    // the level as having used it.
    level.finished = true;
    behavior.handleRewardSkipLevel(button);
    EXPECT_TRUE(button.object().activeSelf());
    EXPECT_FALSE(level.wasContinueButtonUsed);
    level.finished = false;
    behavior.handleRewardSkipLevel(button);
    EXPECT_FALSE(button.object().activeSelf());
    EXPECT_TRUE(level.wasContinueButtonUsed);
}

// Anchored to the right edge with its pivot on the left, the button lies just outside its parent
// at x = 0. It moves in by the label's preferred width plus offsetX, not by the 400 of the label's
// rectangle.
TEST_F(ContinueButtons, TheButtonSlidesLeftOfItsAnchorByItsLabelsWidth) {
    Object& o = spawn(R"(
name: Overlay
components: [RectTransform, Canvas]
children:
  - name: Continue
    components: [{RectTransform: {anchorMin: [1, 0.5], anchorMax: [1, 0.5], pivot: [0, 0.5]}}, {ContinueButton: {text: /Continue/Label:Text, offsetX: 40}}]
    children: [{name: Label, components: [{RectTransform: {sizeDelta: [400, 80]}}, {Text: {text: Continue, fontSize: 50}}]}]
)");
    step(40);
    auto& rect = static_cast<RectTransform&>(o.find("Continue")->transform());
    float width = o.find("Continue/Label")->getComponent<Text>()->preferredWidth();
    // Guards the next check, which a label measured as empty would make nearly meaningless.
    EXPECT_GT(width, 50);
    EXPECT_NEAR(rect.anchoredPosition().x, -(width + 40), 1e-3);
    EXPECT_TRUE(log.contains("Preferred width: "));
}

class ContinueOnProgress : public ScreensTest {
protected:
    ContinueOnProgress() {
        Types::get<StepMeasure>();
        // Continue starts inactive, so finding it active later proves that something showed it.
        overlay = spawn(R"(
name: Gameplay
components: [RectTransform, Canvas, {BlendShapeGameplayUI: {continueButton: /Continue:ContinueButton}}]
children: [{name: Continue, active: false, components: [RectTransform, Image, Button, ContinueButton]}]
)")
                      .getComponent<BlendShapeGameplayUI>();
    }
    bool continueShown() const { return overlay->continueButton->object().activeSelf(); }
    BlendShapeGameplayUI* overlay = nullptr;
};

TEST_F(ContinueOnProgress, ContinueShowsOnceTheStepIsHalfDoneAndStays) {
    Object& level = spawn(R"(
name: Level
children:
  - name: Step
    components: [{GuideCutScene: {progressProvider: /Measure:StepMeasure}}]
    children: [{name: Offer, components: [{ShowContinueButtonOnProgress: {behavior: "/Step/Offer:ContinueButtonBehavior"}}, ContinueButtonBehavior]}]
  - {name: Measure, components: [StepMeasure]}
)");
    auto& measure = *level.find("Measure")->getComponent<StepMeasure>();
    Object& offer = *level.find("Step/Offer");
    // The measure falls as the step advances: 0.6 is not yet half done, while 0.5 is exactly the
    // limit and counts.
    measure.value = 0.6f;
    step(3);
    EXPECT_FALSE(continueShown());
    // The YAML gives Offer no trigger; ShowContinueButtonOnProgress adds it at run time and sets
    // its limit to 0.5.
    ASSERT_NE(offer.getComponent<ProgressProviderTrigger>(), nullptr);
    EXPECT_FLOAT_EQ(offer.getComponent<ProgressProviderTrigger>()->progress, 0.5f);
    measure.value = 0.5f;
    step();
    EXPECT_TRUE(continueShown());
    // The shared overlay button is handed the behaviour of this step.
    EXPECT_EQ(overlay->continueButtonBehavior.get(), offer.getComponent<ContinueButtonBehavior>());
    // Leaves the trigger's range again, which must not take back a button already offered.
    measure.value = 0.8f;
    step();
    EXPECT_TRUE(continueShown()) << "falling back does not hide it";
}

// One object has no guide step above it, the other has a step without a progress provider. In both
// cases no trigger is added, and nothing is logged as an error.
TEST_F(ContinueOnProgress, OutsideAGuideStepOrWithoutAMeasureItDoesNothing) {
    Object& loose = spawn("name: Loose\ncomponents: [ShowContinueButtonOnProgress]");
    Object& bare = spawn(
        "name: Step\ncomponents: [GuideCutScene]\nchildren: [{name: Offer, components: "
        "[ShowContinueButtonOnProgress]}]");
    step(3);
    EXPECT_EQ(loose.getComponent<ProgressProviderTrigger>(), nullptr);
    EXPECT_EQ(bare.find("Offer")->getComponent<ProgressProviderTrigger>(), nullptr);
    EXPECT_FALSE(continueShown());
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
