/*
 * Spawns small screens from inline scene text, steps the world in frames of 1/60 s and checks what
 * the loading bar, the start screen, the text dialog, the settings panel and the bonus intro then
 * show. Handlers are often called directly rather than through a click, so the tests need no
 * pointer input. References in the scene text start at the root of the spawned tree. The platform
 * settings and the listener's volume outlive a test, so a test that changes them sets them again
 * before it ends.
 */
#include "game/flow/screens/start_screens.hpp"

#include "engine/audio/audio_system.hpp"
#include "engine/canvas/image.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/util/constants.hpp"
#include "platform/local/local_services.hpp"
#include "platform/platform.hpp"
#include "screens_fixture.hpp"
#include "support/temp_folder.hpp"

#include <fstream>

namespace zel::game {
namespace {

// Builds loading screens whose frame is 1000 units wide, so a bar's width divided by 1000 is the
// filled share: 600 units means 60 %.
class StartScreens : public ScreensTest {
protected:
    /// A loading screen whose bar spans a frame 1000 units wide.
    Object& loadingScreen(const std::string& fields = "{}") {
        // No field of UILoadingBar points at the bar, and barWidth looks it up by path, so the
        // names Frame and LevelProgressBar must stay. `fields` is pasted into the scene text as it
        // stands and has to be a braced map.
        return spawn(R"(
name: Loading
components: [{RectTransform: {sizeDelta: [1000, 1920]}}, Canvas, {UILoadingBar: )" +
                     fields + R"(}]
children:
  - name: Frame
    components: [{RectTransform: {sizeDelta: [1000, 60]}}]
    children:
      - {name: LevelProgressBar, components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}, Image]}
)");
    }
    // With stretched anchors sizeDelta holds only the difference from the parent (0 at full
    // width), so the laid-out width is what tells the fill.
    static float barWidth(Object& screen) {
        return static_cast<RectTransform&>(screen.find("Frame/LevelProgressBar")->transform()).width();
    }
};

// Frames 1 + 59 make 1 s and bring the bar to one half, so a full run takes 2 s. At frame 120 the
// bar is full, but `finished` needs progress to go past 1. The two frames after that do so, and
// progress is then held at exactly 1.
TEST_F(StartScreens, TheLoadingBarFillsByElapsedTimeAndLeavesOncePastFull) {
    Object& o = loadingScreen();
    auto& bar = *o.getComponent<UILoadingBar>();
    // The first frame lets the script start: it measures the full 1000 units before it shrinks the
    // bar to nothing.
    step();
    EXPECT_FLOAT_EQ(bar.progressBarWidth, 1000);
    EXPECT_NEAR(barWidth(o), 0, 1e-3);  // empty below 5 %
    step(59);
    EXPECT_NEAR(bar.progress, 0.5f, 0.01f);
    EXPECT_NEAR(barWidth(o), 1000 * bar.progress, 1e-2);
    step(60);
    EXPECT_FALSE(bar.finished);  // exactly full is not past full
    step(2);
    EXPECT_TRUE(bar.finished);
    EXPECT_EQ(bar.progress, 1);
    EXPECT_NEAR(barWidth(o), 1000, 1e-3);
}

TEST_F(StartScreens, ALoaderDrivesTheBarOverItsRange) {
    Object& o = loadingScreen("{updateProgressBasedOnElapsedTime: false, minProgress: 0.2}");
    auto& bar = *o.getComponent<UILoadingBar>();
    step();
    EXPECT_NEAR(barWidth(o), 200, 1e-3);
    bar.setProgress(0.5f);
    EXPECT_NEAR(barWidth(o), 600, 1e-3);
    bar.setProgress(1);
    EXPECT_FALSE(bar.finished);
    EXPECT_NEAR(barWidth(o), 1000, 1e-3);
    // With this off even 1.5, which is past full, must not finish the screen.
    bar.finishWhenProgressReachedOne = false;
    bar.setProgress(1.5f);
    EXPECT_FALSE(bar.finished);
    Object& plain = spawn("name: Plain\ncomponents: [RectTransform, Canvas, UILoadingBar]");
    step();
    plain.getComponent<UILoadingBar>()->setProgress(2);  // no bar: still finishes
    EXPECT_TRUE(plain.getComponent<UILoadingBar>()->finished);
}

// The callback is due only when the zoom has ended: not yet 25 frames (0.42 s) after the call, and
// exactly once by 35 (0.58 s). The logo comes to rest at 1.1 times its size, not at 1.
TEST_F(StartScreens, ZoomingTheLogoCallsBackOnceItIsIn) {
    Object& o = spawn(R"(
name: Loading
components: [RectTransform, Canvas, {UILoadingBar: {logo: /Logo:Image, updateProgressBasedOnElapsedTime: false}}]
children: [{name: Logo, components: [RectTransform, Image]}]
)");
    step();
    int calls = 0;
    // `calls` is captured by reference, so it must live until the last step that may run the
    // callback.
    o.getComponent<UILoadingBar>()->zoominAndCallback([&calls] { ++calls; });
    step(25);
    EXPECT_EQ(calls, 0);
    step(10);
    EXPECT_EQ(calls, 1);
    EXPECT_NEAR(o.find("Logo")->transform().localScale().x, 1.1f, 1e-5);
}

TEST_F(StartScreens, TheStartScreenShowsTheGamesName) {
    gameManager().gameName = "Zelvoria";
    Object& o = spawn(R"(
name: Start
components: [RectTransform, Canvas, {UIStart: {titleText: /Title:Text}}]
children: [{name: Title, components: [RectTransform, Text]}]
)");
    step();
    EXPECT_EQ(textOf(*o.find("Title")), "Zelvoria");
}

// A plain string goes straight into the text and leaves the StringBinding off, so that only one of
// them sets the label. A LocalizedString goes the other way: the binding takes the reference and
// is switched on.
TEST_F(StartScreens, TheModalDialogTakesPlainOrLocalizedTextAndShowsFailureInRed) {
    Object& o = spawn(R"(
name: Modal
components:
  - RectTransform
  - Canvas
  - UIModalTextDialog: {titleText: /Title:StringBinding, messageText: /Message:StringBinding, closeButton: /Close:Image, barImage: /Bar:Image, dialog: /Dialog}
children:
  - {name: Title, components: [RectTransform, Text, {StringBinding: {enabled: false}}]}
  - {name: Message, components: [RectTransform, Text, {StringBinding: {enabled: false}}]}
  - {name: Close, components: [RectTransform, Image]}
  - {name: Bar, components: [RectTransform, Image]}
  - {name: Dialog, components: [RectTransform]}
)");
    auto& modal = *o.getComponent<UIModalTextDialog>();
    // The failure flag is passed below with no red sprite assigned; the texts must be set all the
    // same.
    modal.redCloseButtonSprite = nullptr;
    modal.setMessage(std::string("Oops"), std::string("No connection"), true);
    EXPECT_EQ(textOf(*o.find("Title")), "Oops");
    EXPECT_EQ(textOf(*o.find("Message")), "No connection");
    EXPECT_FALSE(o.find("Title")->getComponent<StringBinding>()->enabled());

    modal.setMessage(LocalizedString{"UI", 7, ""}, LocalizedString{"UI", 8, ""}, true);
    EXPECT_TRUE(o.find("Message")->getComponent<StringBinding>()->enabled());
    EXPECT_EQ(o.find("Message")->getComponent<StringBinding>()->reference().id, 8);

    // Moves add up instead of replacing one another: (0, 0) + (10, -20) + (5, 0) = (15, -20).
    modal.moveDialog(10, -20);
    modal.moveDialog(5, 0);
    EXPECT_EQ(static_cast<RectTransform&>(o.find("Dialog")->transform()).anchoredPosition(), Vec2(15, -20));
}

// Taps reach the panel through its handlers, and the platform's local device plays the keypad.
// What is typed, confirmed or cancelled there takes effect in the panel on the next step, so a
// step has to follow before the result is checked.
class SettingsPanel : public ScreensTest {
protected:
    // The haptics button is left unset here, so the panel must work without it.
    Object& panel() {
        return spawn(R"(
name: Settings
components:
  - RectTransform
  - Canvas
  - UISettingsPanel: {soundButton: /Sound:Button, trackingConsentButton: /Consent:Button, privacyButton: /Privacy:Button}
children:
  - {name: Sound, components: [RectTransform, Image, Button]}
  - {name: Consent, components: [RectTransform, Image, Button]}
  - {name: Privacy, components: [RectTransform, Image, Button]}
)");
    }
    platform::LocalDevice& device() { return platform::Platform::current().localDevice(); }
};

// Sixteen taps leave the keypad closed and the seventeenth opens it. A wrong entry keeps it open,
// so a digit can be taken back and replaced, and the right one unlocks without a confirm.
TEST_F(SettingsPanel, SeventeenSoundTapsOpenASecretKeypadThatTakesOnlyTheDeveloperCode) {
    FeatureFlags& f = flags();
    f.showDebugLevelNavigationButtons = false;
    Object& o = panel();
    auto& settings = *o.getComponent<UISettingsPanel>();
    EXPECT_FALSE(o.find("Consent")->activeSelf());  // not required by the publisher
    for (int i = 0; i < 16; ++i) settings.handleSoundButtonClick();
    EXPECT_EQ(device().keyboardStatus(), platform::KeyboardStatus::Closed);
    settings.handleSoundButtonClick();
    EXPECT_EQ(device().keyboardStatus(), platform::KeyboardStatus::Visible);
    // The entry comes in parts with a step between them, so the panel also sees an incomplete
    // code, which must neither unlock anything nor close the keypad.
    device().type("837");
    step();
    device().type("1");
    step();
    EXPECT_TRUE(settings.activeKeyboard);  // a wrong code waits for more
    device().backspace();
    device().type("0");
    step();
    EXPECT_FALSE(settings.activeKeyboard);
    EXPECT_EQ(device().keyboardStatus(), platform::KeyboardStatus::Closed);
    EXPECT_TRUE(f.showDebugLevelNavigationButtons);
    // What was typed must not end up in the log.
    EXPECT_FALSE(log.contains("8370"));
    settings.handleSoundButtonClick();  // the 18th opens nothing
    EXPECT_EQ(device().keyboardStatus(), platform::KeyboardStatus::Closed);
}

// The right code is already in the field when the keypad closes, and no step ran in between, so
// the closing has to win over the text. Each way of closing gets new flags and a new panel.
TEST_F(SettingsPanel, AConfirmedOrCancelledKeypadClosesWithoutUnlocking) {
    for (bool cancel : {false, true}) {
        FeatureFlags& f = flags();
        f.showDebugLevelNavigationButtons = false;
        auto& settings = *panel().getComponent<UISettingsPanel>();
        // Puts the count one short of the limit, so that the next click is the seventeenth.
        settings.tapCount = 16;
        settings.handleSoundButtonClick();
        device().type("8370");
        cancel ? device().cancel() : device().confirm();
        step();
        EXPECT_FALSE(settings.activeKeyboard);
        EXPECT_FALSE(f.showDebugLevelNavigationButtons) << cancel;
    }
}

// The first pass sets a different code, the second an empty one. Each pass first types the shipped
// code, which must no longer match, then replaces it with the code of the first pass. That unlocks
// in the first pass only; under the empty setting neither entry does.
TEST_F(SettingsPanel, TheDeveloperCodeIsASettingAndAnEmptyOneOpensNothing) {
    platform::Settings old = platform::Platform::current().settings();
    for (std::string code : {"1234", ""}) {
        platform::Settings settings = old;
        settings.device.developerCode = code;
        // Configured before the panel is made and the keypad opened, so the whole pass runs under
        // the new setting.
        platform::Platform::current().configure(settings, {});
        FeatureFlags& f = flags();
        f.showDebugLevelNavigationButtons = false;
        auto& settingsPanel = *panel().getComponent<UISettingsPanel>();
        settingsPanel.tapCount = 16;
        settingsPanel.handleSoundButtonClick();
        device().type("8370");
        step();
        EXPECT_TRUE(settingsPanel.activeKeyboard) << "the shipped code no longer opens it";
        // One backspace for each of the four characters. No step runs until the new text is in, so
        // the panel does not see the states in between.
        device().backspace();
        device().backspace();
        device().backspace();
        device().backspace();
        device().type("1234");
        step();
        EXPECT_EQ(f.showDebugLevelNavigationButtons, !code.empty()) << code;
    }
    // A failed EXPECT does not leave the test, so this line is still reached and later tests get
    // the old settings back.
    platform::Platform::current().configure(old, {});
}

// The first click goes from on to off and shows in four places: the static switch, the button's
// alpha of 0.5, the On and Off children trading places, and a line in the analytics file. The
// second click must undo the first three.
TEST_F(SettingsPanel, TheHapticsButtonFlipsTheSwitchDimsItselfAndReportsTheToggle) {
    Object& o = spawn(R"(
name: Settings
components:
  - RectTransform
  - Canvas
  - UISettingsPanel: {hapticsButton: /Haptics:Button}
children:
  - name: Haptics
    components: [RectTransform, Image, Button]
    children:
      - name: Switch
        components: [RectTransform]
        children:
          - {name: On, components: [RectTransform, Image]}
          - {name: Off, active: false, components: [RectTransform, Image]}
)");
    // Exactly one of the two children may show, so both are checked against the same flag.
    auto switchShows = [&](bool on) {
        EXPECT_EQ(o.find("Haptics/Switch/On")->activeSelf(), on);
        EXPECT_EQ(o.find("Haptics/Switch/Off")->activeSelf(), !on);
    };
    auto& settings = *o.getComponent<UISettingsPanel>();
    zel::testing::TempFolder data;
    platform::Settings old = platform::Platform::current().settings();
    // The platform writes its events under the given folder, so a fresh one makes the first line
    // of the analytics file the event of this click.
    platform::Platform::current().configure(old, data.path());
    Constants::hapticsEnabled = true;
    settings.hndleHapticsButtonClick();
    EXPECT_FALSE(Constants::hapticsEnabled);
    EXPECT_FLOAT_EQ(o.find("Haptics")->getComponent<Image>()->alpha(), 0.5f);
    switchShows(false);
    std::ifstream events(data.path() / "analytics.jsonl");
    std::string line;
    std::getline(events, line);
    EXPECT_NE(line.find(R"("kind":"error","severity":"Warning","message":"Haptic toggled")"), std::string::npos)
        << line;
    // The platform is pointed away from the folder before `data` goes out of scope.
    platform::Platform::current().configure(old, {});
    settings.hndleHapticsButtonClick();
    EXPECT_TRUE(Constants::hapticsEnabled);
    EXPECT_FLOAT_EQ(o.find("Haptics")->getComponent<Image>()->alpha(), 1);
    switchShows(true);
}

// The sound and privacy buttons start out shown, so the first click hides them and the second
// brings them back. The volume is changed outside the panel, so the test calls refreshButtonState
// to bring the sound button up to date: alpha 0.5 at volume 0, and 1 at volume 1.
TEST_F(SettingsPanel, TheSettingsButtonTogglesTheOtherButtonsAndDimsSoundWhenMuted) {
    Object& o = panel();
    auto& settings = *o.getComponent<UISettingsPanel>();
    settings.handleSettingsButtonClick();
    EXPECT_FALSE(o.find("Sound")->activeSelf());
    EXPECT_FALSE(o.find("Privacy")->activeSelf());
    EXPECT_FALSE(o.find("Consent")->activeSelf());  // shown only where consent is required
    settings.handleSettingsButtonClick();
    EXPECT_TRUE(o.find("Sound")->activeSelf());
    AudioListener::setVolume(0);
    settings.refreshButtonState();
    EXPECT_FLOAT_EQ(o.find("Sound")->getComponent<Image>()->alpha(), 0.5f);
    AudioListener::setVolume(1);
    settings.refreshButtonState();
    EXPECT_FLOAT_EQ(o.find("Sound")->getComponent<Image>()->alpha(), 1);
}

// After 15 frames (0.25 s) the title has moved up and the chest down. The click then starts two
// things of different length: the screen is gone within 30 frames (0.5 s), while the step changes
// only after 1.1 s, or 66 frames. So Hunt is still inactive at frame 30 after the click and active
// at frame 90.
TEST_F(ScreensTest, TheBonusIntroBobsAndItsPlayButtonStartsTheFirstStepOnce) {
    spawn("name: Cam\ntag: MainCamera\ncomponents: [Camera]");
    Object& level = spawn(R"(
name: Bonus
components: [BlendShapeLevel]
children:
  - {name: Effect, active: false, components: [WorldTransitionEffect]}
  - name: Steps
    children:
      - {name: Intro, components: [{CutScene: {next: /Steps/Hunt}}]}
      - {name: Hunt, active: false, components: [CutScene]}
  - name: Intro screen
    components:
      - RectTransform
      - Canvas
      - BonusLevelIntroUI:
          titleText: /Intro screen/Title:Text
          chestImage: /Intro screen/Chest:Image
          playButton: /Intro screen/Play:Button
          worldEffectTemplate: /Effect:WorldTransitionEffect
          cutSceneToAdvance: /Steps/Intro:CutScene
    children:
      - {name: Title, components: [RectTransform, Text]}
      - {name: Chest, components: [RectTransform, Image]}
      - {name: Play, components: [RectTransform, Image, Button]}
)");
    auto& intro = *level.find("Intro screen")->getComponent<BonusLevelIntroUI>();
    RectTransform& title = *level.find("Intro screen/Title")->getComponent<RectTransform>();
    RectTransform& chest = *level.find("Intro screen/Chest")->getComponent<RectTransform>();
    step(15);
    ASSERT_TRUE(intro.worldEffectInstance);
    EXPECT_GT(title.anchoredPosition().y, 5);
    EXPECT_LT(chest.anchoredPosition().y, -2);
    Button& play = *level.find("Intro screen/Play")->getComponent<Button>();
    play.click();
    // This click lands while the screen is already on its way out, and must not start anything a
    // second time.
    play.click();
    EXPECT_TRUE(intro.wasHidden);
    step(30);
    EXPECT_FALSE(level.find("Intro screen")) << "gone after its fade";
    EXPECT_FALSE(level.find("Steps/Hunt")->activeSelf()) << "the step waits 1.1 s";
    step(60);
    EXPECT_TRUE(level.find("Steps/Hunt")->activeSelf());
    EXPECT_FALSE(level.find("Steps/Intro")->activeSelf());
}

// Each call shows a copy of the template, and the copy keeps the template's modalId. That is why
// hiding by "rate" finds the second dialog although no id is passed when it is shown. A Ref turns
// null once its object is destroyed, which is how the test sees a dialog go.
TEST_F(ScreensTest, TheGameShowsOneModalDialogAtATimeAndHidesItByIdOnlyWhenItMatches) {
    Object& templates = spawn(R"(
name: Templates
children:
  - name: Holder
    children:
      - name: Dialog
        components:
          - RectTransform
          - UIModalTextDialog: {titleText: /Holder/Dialog/Title:StringBinding, messageText: /Holder/Dialog/Message:StringBinding, modalId: rate}
        children:
          - {name: Title, components: [RectTransform, Text, {StringBinding: {enabled: false}}]}
          - {name: Message, components: [RectTransform, Text, {StringBinding: {enabled: false}}]}
)");
    GameManager& gm = gameManager();
    gm.modalTextDialogUI = templates.find("Holder/Dialog")->getComponent<UIModalTextDialog>();
    Ref<UIModalTextDialog> first(gm.showModalTextDialogUi("Oh no", "No video right now", false));
    step();
    Ref<UIModalTextDialog> second(gm.showModalTextDialogUi("Thanks", "Enjoy", true));
    ASSERT_TRUE(second);
    EXPECT_EQ(textOf(*second->object().find("Title")), "Thanks");
    step(30);
    EXPECT_FALSE(first) << "showing a dialog hides the one that was up";
    gm.hideModalById("other");
    // Waits as long as the first dialog was given to disappear, so a dialog hidden by the wrong id
    // would be gone by now.
    step(30);
    EXPECT_TRUE(second);
    gm.hideModalById("rate");
    step(30);
    EXPECT_FALSE(second);
}

}  // namespace
}  // namespace zel::game
