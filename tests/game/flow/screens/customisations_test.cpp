/*
 * Puts customisation components on a level, spawns small result and gameplay screens beside it,
 * steps the world and checks what the labels, bindings and buttons became. In the result screen
 * tests the component is added before the screen is spawned, and the labels are read after a step.
 * The screens' text sits next to bindings that are on, off or absent, so both the plain text path
 * and the bound path are seen. The last two tests follow message texts: first a pair linked by
 * hand, then the copies that the gameplay screen makes from its template.
 */
#include "game/flow/screens/customisations.hpp"

#include "engine/localization/string_binding.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/failed_ui.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/game_types.hpp"
#include "screens_fixture.hpp"

namespace zel::game {
namespace {

// The binding is authored disabled, so a test can tell a changed reference from a changed switch.
// "Well done" is the text left standing when no customisation applies.
constexpr const char* kComplete = R"(
name: Complete
components: [RectTransform, Canvas, {BlendShapeCompleteUI: {titleText: /Title:Text}}]
children:
  - {name: Title, components: [RectTransform, {Text: {text: Well done}}, {StringBinding: {enabled: false}}]}
)";

// Retry starts with a wired restart call and a label bound to entry UI/7, so a customisation has
// both a listener and a live binding to displace.
constexpr const char* kFailed = R"(
name: Failed
components: [RectTransform, Canvas, {BlendShapeGameOverUI: {titleText: /Subtitle:Text, tryAgainButton: /Retry:Button}}]
children:
  - {name: Subtitle, components: [RectTransform, {Text: {text: Oh no}}]}
  - name: Retry
    components: [RectTransform, Image, {Button: {onClick: [{target: /:BlendShapeGameOverUI, call: handleRestartGameAfterFailureClick}]}}]
    children: [{name: Label, components: [RectTransform, {Text: {text: Try again}}, {StringBinding: {stringReference: UI/7}}]}]
)";

class Customisations : public ScreensTest {
protected:
    Customisations() { registerResultScreensTypes(); }
};

TEST_F(Customisations, TheCompleteTitleIsReplacedOnlyWhileTheCustomisationIsEnabled) {
    // Each round builds its own level and screen and ends with a step after the two destroys, so
    // nothing of the enabled round is left to answer for the disabled one.
    for (bool enabled : {true, false}) {
        Level& level = loadedLevel();
        auto& custom = level.object().addComponent<TitleCompletionUICustomization>();
        custom.title = "Splash!";
        custom.localizedString = LocalizedString{"Levels", 42, {}};
        custom.setEnabled(enabled);
        Object& screen = spawn(kComplete);
        step();
        Object& title = *screen.find("Title");
        EXPECT_EQ(textOf(title), enabled ? "Splash!" : "Well done") << enabled;
        auto& binding = *title.getComponent<StringBinding>();
        // A reference nobody has touched keeps id 0, so 0 in the disabled round proves the entry
        // was not copied across.
        EXPECT_EQ(binding.reference().id, enabled ? 42 : 0);
        EXPECT_FALSE(binding.enabled()) << "the binding's own switch is left alone";
        destroy(screen);
        destroy(level.object());
        step();
    }
}

TEST_F(Customisations, AFailSubtitleAppliesEvenWhenDisabled) {
    Level& level = loadedLevel();
    auto& custom = level.object().addComponent<SetTitleFailUICutomization>();
    custom.title = "Too slow!";
    // The complete title above ignores a disabled component; here the same switch has no effect
    // and the title is still taken.
    custom.setEnabled(false);
    Object& screen = spawn(kFailed);
    step();
    EXPECT_EQ(textOf(*screen.find("Subtitle")), "Too slow!");
    EXPECT_EQ(custom.getLocalizationFallbackString(), "Too slow!");
}

TEST_F(Customisations, TryAgainBecomesAContinueThatAdvancesOnce) {
    GameManager& gm = gameManager();
    Level& level = loadedLevel();
    int advanced = 0;
    // Counts the attempts to take the level down. The lambda holds the counter by reference, so
    // the counter has to stay in scope until the clicks below are done.
    level.willInterceptDestroy.set(level, [&advanced] { ++advanced; });
    level.object().addComponent<SetButtonTextFailUICustomization>();
    Object& screen = spawn(kFailed);
    step();
    Object& label = *screen.find("Retry")->find("Label");
    EXPECT_EQ(textOf(label), "Continue") << "no entry id: the plain fallback, and the binding stops";
    EXPECT_FALSE(label.getComponent<StringBinding>()->enabled());

    // Taken before the clicks, so the later check is relative and does not depend on where the
    // manager starts.
    int index = gm.levelIndex;
    auto& button = *screen.find("Retry")->getComponent<Button>();
    EXPECT_EQ(button.onClick.wiredCount(), 0u) << "the restart is no longer wired";
    button.click();
    button.click();  // a second tap while the screen fades
    EXPECT_EQ(advanced, 1);
    EXPECT_EQ(gm.levelIndex, index + 1);
    EXPECT_FALSE(screen.getComponent<BlendShapeGameOverUI>()->inputEnabled);
}

TEST_F(Customisations, ARetryButtonWithAnEntryIsBoundToIt) {
    Level& level = loadedLevel();
    // With an entry set, the label moves from the authored id 7 to 9 and its binding stays on, the
    // opposite of the case without an id.
    level.object().addComponent<SetButtonTextFailUICustomization>().localizedString = LocalizedString{"UI", 9, {}};
    Object& screen = spawn(kFailed);
    step();
    auto& binding = *screen.find("Retry")->find("Label")->getComponent<StringBinding>();
    EXPECT_EQ(binding.reference().id, 9);
    EXPECT_TRUE(binding.enabled());
}

TEST_F(Customisations, AMessageTextFollowsItsMessageFromTheFirstChange) {
    // Hint has just a plain message, while Keyed also has an entry: "Levels/42" must arrive at the
    // binding as table Levels with id 42.
    Object& level = spawn(R"(
name: Level
components: [Level]
children:
  - {name: Hint, components: [{MessageFeedback: {message: Gently!, hideOnDisable: true}}]}
  - {name: Keyed, components: [{MessageFeedback: {message: Plain, localizedString: Levels/42}}]}
)");
    Object& hud = spawn(R"(
name: Hud
components: [RectTransform, Canvas]
children:
  - name: A
    components: [RectTransform, {Text: {text: authored}}, {StringBinding: {enabled: false}}, {MessageFeedbackText: {text: /A:Text, stringEvent: /A:StringBinding}}]
  - name: B
    components: [RectTransform, Text, {StringBinding: {enabled: false}}, {MessageFeedbackText: {text: /B:Text, stringEvent: /B:StringBinding}}]
)");
    auto& hint = *level.find("Hint")->getComponent<MessageFeedback>();
    auto& keyed = *level.find("Keyed")->getComponent<MessageFeedback>();
    auto& a = *hud.find("A")->getComponent<MessageFeedbackText>();
    auto& b = *hud.find("B")->getComponent<MessageFeedbackText>();
    // The links are made before the first step, because the checks after it expect the text and
    // the binding to be filled from the message already.
    a.messageFeedback = &hint;
    b.messageFeedback = &keyed;
    step();
    EXPECT_EQ(textOf(*hud.find("A")), "Gently!");
    EXPECT_FALSE(hud.find("A")->getComponent<StringBinding>()->enabled());
    auto& keyedBinding = *hud.find("B")->getComponent<StringBinding>();
    EXPECT_TRUE(keyedBinding.enabled());
    EXPECT_EQ(keyedBinding.reference(), (LocalizedString{"Levels", 42, {}}));
    EXPECT_TRUE(hud.find("A")->getComponent<Text>()->enabled()) << "authored state until the first change";

    hint.setVisible(true);
    step();
    EXPECT_TRUE(hud.find("A")->getComponent<Text>()->enabled());
    // A false condition is no request to hide, so the text must still be enabled after the step.
    hint.makeInvisibleIfTrue(false);
    step();
    EXPECT_TRUE(hud.find("A")->getComponent<Text>()->enabled());
    // This hides the text because Hint is authored with hideOnDisable set to true.
    hint.setEnabled(false);  // hides on disable
    step();
    EXPECT_FALSE(hud.find("A")->getComponent<Text>()->enabled());

    // Errors are compared with the count so far, so just those raised while the texts run without
    // their messages would fail the test.
    int before = errors();
    destroy(level);  // the text outlives its message while the screen fades
    step(2);
    EXPECT_EQ(errors(), before);
}

TEST_F(Customisations, TheGameplayScreenMakesOneTextPerMessageOfTheLevelAtEachRebuild) {
    registerScreensTypes();
    registerLevelTypes();
    // One sits directly under the level and Deep one object further down, so the search has to go
    // below the direct children. Off is inactive and must yield no text.
    Object& level = spawn(R"(
name: Level
components: [BlendShapeLevel]
children:
  - {name: One, components: [{MessageFeedback: {message: One}}]}
  - {name: Two, children: [{name: Deep, components: [{MessageFeedback: {message: Two}}]}]}
  - {name: Off, active: false, components: [{MessageFeedback: {message: Off}}]}
)");
    // The template names its Text by a path from the root, yet a copy has to write to its own
    // Text. Were the path shared, both messages would land in one place.
    Object& hud = spawn(R"(
name: Gameplay
components: [RectTransform, Canvas, {BlendShapeGameplayUI: {messageFeedbackText: /Messages/Template:MessageFeedbackText}}]
children:
  - name: Messages
    components: [RectTransform]
    children:
      - {name: Template, active: false, components: [RectTransform, Text, {MessageFeedbackText: {text: /Messages/Template:Text}}]}
)");
    auto& overlay = *hud.getComponent<BlendShapeGameplayUI>();
    auto& controller = *level.getComponent<BlendShapeLevel>();
    // The second round proves replacement: two messages must still give two texts, not four.
    for (int rebuild = 0; rebuild < 2; ++rebuild) {
        overlay.updateGuidePoints(controller);
        step();
        std::vector<MessageFeedbackText*> texts;
        // The inactive template is not among the results, otherwise the count would be three.
        TransformUtils::findAll<MessageFeedbackText>(&hud.transform(), texts, 5, false);
        ASSERT_EQ(texts.size(), 2u) << "the earlier copies go, the inactive message gets none";
        for (MessageFeedbackText* text : texts) {
            EXPECT_EQ(&text->transform().parent()->object(), hud.find("Messages"));
            ASSERT_TRUE(text->messageFeedback);
            EXPECT_EQ(text->text->text(), text->messageFeedback->message) << "each copy shows its own message";
        }
    }
}

}  // namespace
}  // namespace zel::game
