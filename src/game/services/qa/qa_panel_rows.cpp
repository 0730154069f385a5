// The QA panel's lines: what each label reads and what each button does to the switches.
#include "engine/canvas/text.hpp"
#include "engine/localization/localization.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/decimal_text.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/haptics/vibration_manager.hpp"
#include "game/services/qa/qa_panel.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

// The second line reports whether the internet is reachable at the moment the label is built, so
// it can differ between two refreshes without any switch having changed. With both switches on and
// no connection it reads "Wifi Required: ON (Strict)", then "Not reachable".
std::string wifiText(const FeatureFlags& f) {
    bool reachable = platform::Platform::current().device().isInternetReachable();
    return "Wifi Required: " + (f.wifiRequired ? std::string("ON") + (f.strictNoWifi ? " (Strict)" : "") : "OFF") +
           "\n" + (reachable ? "Reachable" : "Not reachable");
}
// Cycles off, on, strict, off. The last step clears both switches together, because a strictNoWifi
// left on would make the next round jump from off straight to strict.
void wifiStep(FeatureFlags& f) {
    if (!f.wifiRequired)
        f.wifiRequired = true;
    else if (!f.strictNoWifi)
        f.strictNoWifi = true;
    else
        f.wifiRequired = f.strictNoWifi = false;
}

// Zero and every negative delay read as "OFF", which is how the -1 set by noTouchStep shows.
std::string noTouchText(const FeatureFlags& f) {
    return "No Touch Ad: " + (f.adDelayWhenNoTouch > 0 ? decimalText(f.adDelayWhenNoTouch) + " sec" : "OFF");
}
// Cycles 7, 10, 15, -1 and back to 7. A value outside the cycle, such as 0 or 20, also goes to 7.
// Comparing floats with == works here because these small whole numbers are held exactly.
void noTouchStep(FeatureFlags& f) {
    float& d = f.adDelayWhenNoTouch;
    d = d == 7 ? 10 : d == 10 ? 15 : d == 15 ? -1 : 7;
}

std::string levelsOnText(const FeatureFlags& f) { return "Levels On: " + std::to_string(f.levelsOn); }
// Any value but 0 goes to 0, so a stored 3 steps to 0 and then alternates between 1 and 0.
void levelsOnStep(FeatureFlags& f) { f.levelsOn = f.levelsOn == 0 ? 1 : 0; }

// guidePointBrushing wins when both switches are on. brushingStep tests it first as well, so a
// press moves on from the state that the label shows.
std::string brushingText(const FeatureFlags& f) {
    return std::string("Vibration: ") + (f.guidePointBrushing    ? "Brushing"
                                         : f.continuousVibration ? "Continuous"
                                                                 : "OFF");
}
// Cycles OFF, Brushing, Continuous, OFF, leaving at most one of the two switches on after a press.
void brushingStep(FeatureFlags& f) {
    if (f.guidePointBrushing) {
        f.guidePointBrushing = false;
        f.continuousVibration = true;
    } else {
        // Reached with brushing off. From OFF, continuousVibration is false, so brushing turns on;
        // from Continuous it is true, so brushing stays off and the next line turns the last one
        // off. The order matters: clearing continuousVibration first would make both cases turn
        // brushing on.
        f.guidePointBrushing = !f.continuousVibration;
        f.continuousVibration = false;
    }
}

// The tests run from the outermost switch inwards, so the fix and the cats switch show only while
// the ones before them are on. With toonShader off the label reads "OFF" whatever the other two
// hold.
std::string toonText(const FeatureFlags& f) {
    return std::string("Toon Shading: ") + (!f.toonShader            ? "OFF"
                                            : !f.toonShaderFix       ? "ON (BROKEN)"
                                            : !f.noToonShaderForCats ? "ON (FIX)"
                                                                     : "ON (FIX & NO CATS)");
}
// Each press turns on the first of the three switches that is still off, and a press with all
// three on clears them all. From all off that gives four states; if toonShaderFix was already on
// while toonShader was off, the first press lands on "ON (FIX)" directly.
void toonStep(FeatureFlags& f) {
    if (!f.toonShader)
        f.toonShader = true;
    else if (!f.toonShaderFix)
        f.toonShaderFix = true;
    else if (!f.noToonShaderForCats)
        f.noToonShaderForCats = true;
    else
        f.toonShader = f.toonShaderFix = f.noToonShaderForCats = false;
}

/// Off, on, on with its second switch, and off again.
void twoStep(bool& first, bool& second) {
    // Takes the switches by reference and changes the caller's fields in place. Both are cleared
    // together at the end, so a later round passes through the state with only the first one on.
    if (!first)
        first = true;
    else if (!second)
        second = true;
    else
        first = second = false;
}

// The "(After Story)" note depends on currencyMultiplier being on;
// showCurrencyMultiplierAfterStory alone still reads "OFF".
std::string multiplierText(const FeatureFlags& f) {
    return "Currency Multipier: " +
           (f.currencyMultiplier ? std::string("ON") + (f.showCurrencyMultiplierAfterStory ? " (After Story)" : "")
                                 : "OFF");
}
void multiplierStep(FeatureFlags& f) { twoStep(f.currencyMultiplier, f.showCurrencyMultiplierAfterStory); }

// careCenterLater shows only while careCenter is on, matching the order in which twoStep sets
// them.
std::string careCenterText(const FeatureFlags& f) {
    return std::string("Care Center: ") + (!f.careCenter ? "OFF" : f.careCenterLater ? "ON (Later)" : "ON");
}
void careCenterStep(FeatureFlags& f) { twoStep(f.careCenter, f.careCenterLater); }

// The number in brackets is notificationDays. Two days with doubleNotification on reads
// "Notifications : ON (2) double".
std::string notificationsText(const FeatureFlags& f) {
    return "Notifications : " + (f.notifications ? "ON (" + std::to_string(f.notificationDays) + ")" +
                                                       (f.doubleNotification ? " double" : "")
                                                 : "OFF");
}
// Cycles off, 1 day, 1 day double, 2 days, 2 days double, off. The current place is read from
// notificationDays and doubleNotification, not from notifications, so those two must be kept in
// step with it.
void notificationsStep(FeatureFlags& f) {
    // Any day count other than 1 or 2 counts as the start of the cycle, so a stored 0 or 5 both
    // become 1.
    if (f.notificationDays != 1 && f.notificationDays != 2) {
        f.notifications = true;
        f.notificationDays = 1;
        // Cleared on entering the cycle, and no later step sets it again, so going round to off
        // does not bring the old value back.
        f.requireDelayForNotifs = false;
    } else if (!f.doubleNotification) {
        f.doubleNotification = true;
    } else if (f.notificationDays == 1) {
        f.notifications = true;
        f.notificationDays = 2;
        // Doubling is dropped with the move to two days so that the plain two-day state is visited
        // before the doubled one.
        f.doubleNotification = false;
    } else {
        f.notifications = false;
        f.notificationDays = 0;
        f.doubleNotification = false;
    }
}

/// The monster switches in the order the button steps through them, with what the label calls each.
struct Monster {
    // A pointer to a member, so that one table can both read and write the switches through
    // whichever FeatureFlags is passed in.
    bool FeatureFlags::*flag;
    const char* name;
};
// This order is shared by monstersText and monstersStep: the label names the earliest entry that
// is on, and a press moves that same entry on. Moving or inserting an entry changes both the cycle
// and which name wins when several are on.
constexpr Monster kMonsters[] = {{&FeatureFlags::monstersEarlyWithBonus, "EarlyWithBonus"},
                                 {&FeatureFlags::monstersPartOfLevelsWithBonus, "PartOfLevelsWithBonus"},
                                 {&FeatureFlags::monstersEarly, "Early"},
                                 {&FeatureFlags::monstersLater, "Later"},
                                 {&FeatureFlags::monstersPartOfLevels, "PartOfLevels"},
                                 {&FeatureFlags::bonusLevels, "Bonus"}};

std::string monstersText(const FeatureFlags& f) {
    for (const Monster& m : kMonsters)
        if (f.*m.flag) return std::string("Monsters: ") + m.name;
    return "Monsters: OFF";
}
// Hands the "on" state from one table entry to the next. With Early and Bonus both on, the label
// reads "Early" and a press leaves Later and Bonus on; once the moving one reaches Bonus the two
// have merged, and the next press turns everything off.
void monstersStep(FeatureFlags& f) {
    // Only the first one on moves on; any later one stays as it was.
    for (size_t i = 0; i < std::size(kMonsters); ++i) {
        if (!(f.*kMonsters[i].flag)) continue;
        f.*kMonsters[i].flag = false;
        // The last entry has no successor, so stepping off "Bonus" sets nothing and the label
        // falls to "OFF". The bounds test also keeps the index inside the table.
        if (i + 1 < std::size(kMonsters)) f.*kMonsters[i + 1].flag = true;
        // Returning here keeps the loop from meeting the entry just turned on and pushing it along
        // again in the same press.
        return;
    }
    // Reached only when no entry was on, which makes "EarlyWithBonus" the first state after "OFF".
    f.*kMonsters[0].flag = true;
}

// Negative means off, while 0 is a real seed and reads "ON (0)".
std::string seedText(const char* prefix, int seed) {
    return prefix + (seed < 0 ? std::string("OFF") : "ON (" + std::to_string(seed) + ")");
}
// Cycles -1, 0, 1, 2, 3, -1. Anything already above 3 also drops to -1, so a stored 40 becomes off
// on the first press.
void seedStep(int& seed) { seed = seed + 1 > 3 ? -1 : seed + 1; }
std::string endSeedText(const FeatureFlags& f) { return seedText("End Game Seed: ", f.endGameRandomizationSeed); }
void endSeedStep(FeatureFlags& f) { seedStep(f.endGameRandomizationSeed); }
std::string startSeedText(const FeatureFlags& f) { return seedText("Start Game Seed: ", f.startGameRandomizationSeed); }
void startSeedStep(FeatureFlags& f) { seedStep(f.startGameRandomizationSeed); }

// The RV part appears only while ostrelSeconds is not 0. With 7 and 5 the label reads "Ostrel: ON
// (7) RV: ON (5)".
std::string ostrelText(const FeatureFlags& f) {
    if (f.ostrelSeconds == 0) return "Ostrel: OFF";
    return "Ostrel: ON (" + std::to_string(f.ostrelSeconds) +
           ") RV: " + (f.ostrelOnRvSeconds != 0 ? "ON (" + std::to_string(f.ostrelOnRvSeconds) + ")" : "OFF");
}
// Walks 5, 7, 10 seconds with RV off, then the same three with RV at 5, then off. As pairs of
// seconds and RV: 0/0, 5/0, 7/0, 10/0, 5/5, 7/5, 10/5, 0/0.
void ostrelStep(FeatureFlags& f) {
    int& s = f.ostrelSeconds;
    int& rv = f.ostrelOnRvSeconds;
    if (s <= 0) {
        s = 5;
        rv = 0;
    } else if (s == 5 || s == 7) {
        s = s == 5 ? 7 : 10;
        // Keeps the RV half of the cycle as it was, but brings any positive value to 5 and
        // anything else to 0.
        rv = rv > 0 ? 5 : 0;
    } else if (rv <= 0) {
        // The first round ended at 10 with RV off, so the second starts over at 5 with RV on. A
        // seconds value outside the cycle, such as 20, also arrives here or at the reset below,
        // depending on RV.
        s = rv = 5;
    } else {
        s = rv = 0;
    }
}

// "(low end)" is shown for information; hapticsStep leaves testHapticsForLowEndDevices alone.
std::string hapticsText(const FeatureFlags& f) {
    return "Haptics Index: " + std::to_string(f.hapticsDefinitionIndex) +
           (f.testHapticsForLowEndDevices ? " (low end)" : "");
}
// Counts up to the storage's highest index and then wraps to -1. With a highest index of 2 the
// values run -1, 0, 1, 2, -1.
void hapticsStep(FeatureFlags& f) {
    HapticStorage& storage = HapticStorage::getInstance();
    int next = f.hapticsDefinitionIndex + 1;
    f.hapticsDefinitionIndex = next > storage.getMaxIndex() ? -1 : next;
    // The storage gets the new index as well as the switch, so the two agree as soon as the press
    // is handled.
    storage.setIndex(f.hapticsDefinitionIndex);
}

// Reads the locale from Localization and not from the switches; the unnamed parameter is there to
// fit the signature of Row::text.
std::string localeText(const FeatureFlags&) { return Localization::selectedLocale().name; }

// Gathers the build facts in one line. The bracket opened after the versions stays open while the
// optional notes are added, and the return closes it before the two test ids, as in "(prod, mild,
// offline) id variant".
std::string compatibilityText(const FeatureFlags& f) {
    auto& platform = platform::Platform::current();
    std::string text = "App Version: " + decimalText(f.currentAppVersion) + "/" + decimalText(f.originalAppVersion) +
                       " (" + (GameManager::sztuczka() ? "szt" : "prod");
    if (LovePosesLevelPackManager::shouldUseMildLovePoses()) text += ", mild";
    // Instance is tested first because the label can be built while there is no ad manager; the
    // note is then left out.
    if (TavrolinAdManager::Instance && TavrolinAdManager::Instance->isOffline()) text += ", offline";
    if (f.isTestActive) text += ", test: " + f.activeTestKey + " (" + std::to_string(f.activeTestValue) + ")";
    return text + ") " + platform.analytics().abTestId() + " " + platform.analytics().abVariantId();
}

using P = ProductionDebugConsoleUI;

// A line with one switch and a prefix. The null text and step tell it apart from a stepped line.
// The values fill Row by position, here and in the three helpers below, so a change to the order
// of Row's fields must be made in all four.
constexpr P::Row plain(Ref<Text> P::*label, const char* handler, const char* flag, const char* prefix,
                       bool resetsShading = false) {
    return {label, handler, flag, prefix, nullptr, nullptr, resetsShading, nullptr};
}
// A line with its own text and step functions; flag and prefix stay null because it may touch
// several switches at once.
constexpr P::Row stepped(Ref<Text> P::*label, const char* handler, std::string (*text)(const FeatureFlags&),
                         void (*step)(FeatureFlags&), bool resetsShading = false) {
    return {label, handler, nullptr, nullptr, text, step, resetsShading, nullptr};
}
// Has no label member to write to, so it carries a caption for the line the panel makes itself.
constexpr P::Row unlabelled(const char* handler, const char* flag, const char* caption) {
    return {nullptr, handler, flag, nullptr, nullptr, nullptr, false, caption};
}
// The null handler marks a line with nothing to press. Text may be null too, as for versionText
// and notificationText, and the row then offers no way to work out its label.
constexpr P::Row facts(Ref<Text> P::*label, std::string (*text)(const FeatureFlags&) = nullptr) {
    return {label, nullptr, nullptr, nullptr, text, nullptr, false, nullptr};
}

// In the labels' own order, then the three switches that have none.
const P::Row kRows[] = {
    plain(&P::abLevelOrderText, "toggleABLevelOrderText", "abLevelOrder", "AB: Level Order: "),
    stepped(&P::wifiRequiredText, "toggleABWifiRequiredText", wifiText, wifiStep),
    plain(&P::abDynamicDifficultyText, "toggleABDynamicDifficultyText", "dynamicDifficulty", "AB Dynamic Difficulty: "),
    plain(&P::abReplayButtonText, "toggleABReplayButtonEarlierText", "showReplayButton", "AB Show Replay Button: "),
    plain(&P::noAdAfterStoryLevelText, "toggleABnoAdAfterStoryLevelText", "noAdAfterStoryLevel",
          "AB No Ad After Story Level: "),
    plain(&P::delay30AfterRVText, "toggleABdelay30AfterRVText", "delay30AfterRV", "AB Delay 30s After RV: "),
    plain(&P::showGemButtonText, "toggleABshowGemButtonText", "showGemButton", "AB Show Story Gem Button: "),
    plain(&P::adAfterFailText, "toggleABAdAfterFailTextText", "adAfterFail", "AB Ad After Fails: "),
    plain(&P::dynamicCutSceneSkipText, "toggleABDynamicCutSceneSkipText", "dynamicCutSceneSkip", "AB Dynamic Skip: "),
    plain(&P::isSeasonDelaySinceLaunch, "toggleEmulateSeasonDelaySinceLaunchText", "emulateDelaySinceLaunch",
          "Emulate Delay Since Launch : "),
    plain(&P::welcomeBackText, "toggleWelcomeBackTextText", "welcomeBack", "Welcome Back: "),
    stepped(&P::adDelayWhenNoTouchText, "toggleAdDelayWhenNoTouchText", noTouchText, noTouchStep),
    plain(&P::adDelayWhenNoTouchTriggerAtLevelStartAndEndText, "toggleAdDelayWhenNoTouchTriggerAtLevelStartAndEndText",
          "adDelayWhenNoTouchTriggerAtLevelStartAndEnd", "Trigger Start/End: "),
    plain(&P::abStoryEconomy, "toggleABStoryEconomy", "storyEconomy", "AB Story Economy: "),
    plain(&P::abGemRv300, "toggleABGemRv300", "gemRv300", "AB Gem 300: "),
    plain(&P::abNoAdAfterFail, "toggleABNoAdAfterFail", "noAdAfterFail", "AB No Ad After Fail: "),
    plain(&P::abNoAdAfterRv, "toggleABNoAdAfterRv", "noAdAfterRv", "AB No Ad After RV: "),
    facts(&P::versionText),
    facts(&P::notificationText),
    facts(&P::levelCompatibilityVersionText, compatibilityText),
    // The language line's button has its own handler, outside the switches.
    facts(&P::localeText, localeText),
    stepped(&P::hapticsIndexText, "toggleABHaptics", hapticsText, hapticsStep),
    stepped(&P::levelsOn, "toggleABLevelsOn", levelsOnText, levelsOnStep),
    stepped(&P::brushing, "toggleABBrushing", brushingText, brushingStep),
    stepped(&P::toonShading, "toggleABToonShading", toonText, toonStep, true),
    plain(&P::musicText, "toggleABMusic", "music", "Music: "),
    plain(&P::voiceOverText, "toggleABVoiceOver", "voiceOver", "Voice Over: "),
    // These four decide the shading again, though they have nothing to do with it; testers are used to it.
    plain(&P::specialLevelsText, "toggleABSpecialLevels", "specialLevels", "Special levels: ", true),
    plain(&P::fasterContinueButtonText, "toggleABFasterContinueBtn", "fasterContinueButton",
          "Faster continue btn: ", true),
    plain(&P::fasterSecondContinueButtonText, "toggleABFasteSecondContinueBtn", "fasterSecondContinueButton",
          "Faster second continue btn: ", true),
    plain(&P::allowEasyBasedOnLevelDurationText, "toggleABAllowEasyBasedOnLevelDurationBtn",
          "allowEasyBasedOnLevelDuration", "Allow easy based on duration: ", true),
    plain(&P::adBeforeWinText, "toggleABAdBeforeWin", "adBeforeWin", "Ad Before Win: "),
    plain(&P::skipButtonText, "toggleABSkipButton", "skipButton", "Skip Button: "),
    plain(&P::vipForRvText, "toggleABVipForRv", "vipForRv", "VIP For RV: "),
    plain(&P::louderSfxText, "toggleABLouderSfx", "louderSfx", "Louder SFX: "),
    plain(&P::delaySecondStoryLevelText, "toggleABDelaySecondStoryLevel", "delaySecondStoryLevel",
          "Delayed 2nd Story Level: "),
    plain(&P::firstStoryLevelFreeText, "toggleABFirstStoryLevelFree", "firstStoryLevelFree",
          "First Story Level Free: "),
    plain(&P::easierStartText, "toggleABEasierStart", "easierStart", "Easier Start: "),
    plain(&P::voiceOverForNonEnglishText, "toggleABVoiceOverForNonEnglish", "voiceOverForNonEnglish",
          "Voice Over For Non EN: "),
    stepped(&P::currencyMultiplierText, "toggleABCurrencyMultiplier", multiplierText, multiplierStep),
    plain(&P::showHomeDecoText, "toggleABShowHomeDeco", "showHomeDeco", "Show Home Deco: "),
    plain(&P::allowAdDuringFirstStoryLevel, "toggleABAllowAdDuringFirstStoryLevel", "allowAdDuringFirstStoryLevel",
          "Allow Ad During First Story: "),
    stepped(&P::notificationsText, "toggleABNotificationsText", notificationsText, notificationsStep),
    stepped(&P::monstersText, "toggleABMonsters", monstersText, monstersStep),
    plain(&P::noBoostOnStoryProgressionText, "toggleABNoBoostOnStoryProgression", "noBoostOnStoryProgression",
          "No Boost Story Progression: "),
    plain(&P::increaseTouchAreaText, "toggleABIncreaseTouchArea", "increaseTouchArea", "Increase Touch Area: "),
    plain(&P::adOnRestartText, "toggleABAdOnRestart", "adOnRestart", "Ad On Restart: "),
    plain(&P::allowEasyProgressBehaviorText, "toggleABAllowEasyProgressBehavior", "allowEasyProgressBehavior",
          "Allow Easy Progress Behavior: "),
    plain(&P::smileyInsteadOfHeartsText, "toggleABSmileyInsteadOfHearts", "smileyInsteadOfHearts",
          "Smiley Instead Heart: "),
    plain(&P::boost40PercentText, "toggleABBoost40Percent", "boost40Percent", "Boost 40%: "),
    stepped(&P::careCenterText, "toggleABCareCenter", careCenterText, careCenterStep),
    plain(&P::noMultiplierOnBonusLevelsText, "toggleABnNoMultiplierOnBonusLevels", "noMultiplierOnBonusLevels",
          "No Multiplier On Bonus: "),
    plain(&P::triggerAdAppResumeText, "toggleABTriggerAdAppResume", "triggerAdAppResume", "Ad On Resume: "),
    plain(&P::progressionNoBoostText, "toggleABProgressionNoBoost", "progressionNoBoost", "No Boost On Progression: "),
    plain(&P::secondStoryNoRvText, "toggleABSecondStoryNoRv", "secondStoryNoRv", "Second Story No Rv: "),
    plain(&P::fixSfxOverlayingAdText, "toggleABFixSfxOverlayingad", "fixSfxOverlayingAd", "Fix Sfx Overlaing Ad: "),
    stepped(&P::ostrel, "toggleABOstrelText", ostrelText, ostrelStep),
    stepped(&P::startGameRandomizationSeedText, "toggleABStartGameRandomizationSeedText", startSeedText, startSeedStep),
    stepped(&P::endGameRandomizationSeedText, "toggleABEndGameRandomizationSeedText", endSeedText, endSeedStep),
    // Not saved: these last until the game restarts.
    unlabelled("toggleABCircleThickness", "useThickerCircleHints", "Thicker circles"),
    unlabelled("toggleABEasierGameText", "easierGame", "Easier game"),
    unlabelled("toggleSimplerCircleGradientText", "useFlatColorGreenCircleHints", "Flat circle colour"),
};

}  // namespace

// The span views a table that lives as long as the program, so pointers to its rows, like those
// kept in captions_, stay valid.
std::span<const ProductionDebugConsoleUI::Row> ProductionDebugConsoleUI::panelRows() { return kRows; }

}  // namespace zel::game
