#pragma once
// The QA panel of release builds, opened from the settings panel with the
// developer code. One line per remote switch shows its state; tapping a line
// steps the switch, saves every switch at once and rewrites the lines. It also
// shows the build's facts, gives coins, cycles the language and opens the ad and
// haptics tuning overlays. Every button but coins and language ignores taps in
// the panel's first second, so the tap that opened it changes nothing.

#include "game/flow/screens/ui_manager.hpp"

#include <span>
#include <string>
#include <utility>
#include <vector>

namespace zel {
class Text;
class RectTransform;
}  // namespace zel

namespace zel::game {

class FeatureFlags;
class AdManagerDebugUI;
class HapticSensitivityDebugUI;

/// The panel's text labels, in the order the panel lists them.
#define ZEL_QA_LABELS(X)                               \
    X(abLevelOrderText)                                \
    X(wifiRequiredText)                                \
    X(abDynamicDifficultyText)                         \
    X(abReplayButtonText)                              \
    X(noAdAfterStoryLevelText)                         \
    X(delay30AfterRVText)                              \
    X(showGemButtonText)                               \
    X(adAfterFailText)                                 \
    X(dynamicCutSceneSkipText)                         \
    X(isSeasonDelaySinceLaunch)                        \
    X(welcomeBackText)                                 \
    X(adDelayWhenNoTouchText)                          \
    X(adDelayWhenNoTouchTriggerAtLevelStartAndEndText) \
    X(abStoryEconomy)                                  \
    X(abGemRv300)                                      \
    X(abNoAdAfterFail)                                 \
    X(abNoAdAfterRv)                                   \
    X(versionText)                                     \
    X(notificationText)                                \
    X(levelCompatibilityVersionText)                   \
    X(localeText)                                      \
    X(hapticsIndexText)                                \
    X(levelsOn)                                        \
    X(brushing)                                        \
    X(toonShading)                                     \
    X(musicText)                                       \
    X(voiceOverText)                                   \
    X(specialLevelsText)                               \
    X(fasterContinueButtonText)                        \
    X(fasterSecondContinueButtonText)                  \
    X(allowEasyBasedOnLevelDurationText)               \
    X(adBeforeWinText)                                 \
    X(skipButtonText)                                  \
    X(vipForRvText)                                    \
    X(louderSfxText)                                   \
    X(delaySecondStoryLevelText)                       \
    X(firstStoryLevelFreeText)                         \
    X(easierStartText)                                 \
    X(voiceOverForNonEnglishText)                      \
    X(currencyMultiplierText)                          \
    X(showHomeDecoText)                                \
    X(allowAdDuringFirstStoryLevel)                    \
    X(notificationsText)                               \
    X(monstersText)                                    \
    X(noBoostOnStoryProgressionText)                   \
    X(increaseTouchAreaText)                           \
    X(adOnRestartText)                                 \
    X(allowEasyProgressBehaviorText)                   \
    X(smileyInsteadOfHeartsText)                       \
    X(boost40PercentText)                              \
    X(careCenterText)                                  \
    X(noMultiplierOnBonusLevelsText)                   \
    X(triggerAdAppResumeText)                          \
    X(progressionNoBoostText)                          \
    X(secondStoryNoRvText)                             \
    X(fixSfxOverlayingAdText)                          \
    X(ostrel)                                          \
    X(startGameRandomizationSeedText)                  \
    X(endGameRandomizationSeedText)

class ProductionDebugConsoleUI : public UIManager {
public:
    static void describe(TypeBuilder<ProductionDebugConsoleUI>& type);

#define ZEL_QA_LABEL_FIELD(name) Ref<Text> name;
    ZEL_QA_LABELS(ZEL_QA_LABEL_FIELD)
#undef ZEL_QA_LABEL_FIELD
    float startTimestamp = 0;  ///< Game time of the first frame; taps within a second of it are ignored.
    Ref<AdManagerDebugUI> adManagerDebugUITemplate;
    Ref<HapticSensitivityDebugUI> hapticSensitivityDebugUITemplate;

    /// The line made for each switch whose label the template leaves unset: a button whose text is the label.
    Ref<Object> rowTemplate;
    /// Where the made lines go, one page of them showing at a time.
    Ref<RectTransform> rows;
    int rowsPerPage = 12;
    Ref<Text> pageText;  ///< "2 / 5".

    /// One line of the panel: its label, the operation its button calls and what that does.
    struct Row {
        Ref<Text> ProductionDebugConsoleUI::*label;  ///< nullptr for a switch with no label.
        const char* handler;                         ///< nullptr for a line that only shows facts.
        /// A plain on/off line: the switch its button inverts, and its label's prefix before "ON" or "OFF".
        const char* flag;
        const char* prefix;
        /// Any other line: what its label reads and how a press steps its switches.
        std::string (*text)(const FeatureFlags& flags);
        void (*step)(FeatureFlags& flags);
        bool resetsShading;   ///< After saving, the levels' shading is decided again.
        const char* caption;  ///< What the made line reads when the switch has no label.
    };
    static std::span<const Row> panelRows();

    /// The at least 1 s since opening test: a second of game time has passed since the first frame.
    bool validate() const;
    /// Sets every label from the switches as they are now.
    void refreshText();
    /// Runs the press of one line's handler, as its button does.
    void press(const Row& row);

    void clickAddCoinsText();
    void handleLocaleClick();
    void showAdStats();
    void showHapticSensitivityDebugUITemplate();
    void nextPage();
    void previousPage();
    int page() const { return page_; }
    int pageCount() const;

protected:
    void onFirstFrame() override;

private:
    void makeRows();
    void showPage();

    int page_ = 0;
    std::vector<std::pair<const Row*, Ref<Text>>> captions_;  ///< The made lines of switches with no label.
};

}  // namespace zel::game
