#pragma once
// The one holder of the game's switches and tuned numbers. Other code reads its
// fields directly and calls saveState() after changing one. Every persisted
// switch is read with its current value as the default, so a value once given
// by an experiment or the QA panel stays until changed.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <string>
#include <vector>

namespace zel::game {

class FeatureFlags : public Script {
public:
    static void describe(TypeBuilder<FeatureFlags>& type);

    static inline Ref<FeatureFlags> Instance;

    // Persisted, in the order they are read and written.
    bool abLevelOrder = false;
    bool wifiRequired = false;
    bool adBeforeWin = false;
    bool dynamicDifficulty = false;
    bool showReplayButton = false;
    bool noAdAfterStoryLevel = false;
    bool delay30AfterRV = false;
    bool showGemButton = false;
    bool adAfterFail = false;
    bool dynamicCutSceneSkip = false;
    bool emulateDelaySinceLaunch = false;
    bool welcomeBack = false;
    float adDelayWhenNoTouch = -1.0f;
    bool adDelayWhenNoTouchTriggerAtLevelStartAndEnd = false;
    bool storyEconomy = false;
    bool gemRv300 = false;
    bool noAdAfterFail = false;
    bool noAdAfterRv = false;
    bool music = false;
    bool voiceOver = false;
    bool specialLevels = false;
    bool fasterContinueButton = false;
    bool fasterSecondContinueButton = false;
    bool allowEasyBasedOnLevelDuration = false;
    int hapticsDefinitionIndex = -1;
    bool toonShader = false;
    int levelsOn = -1;
    bool guidePointBrushing = false;
    bool skipButton = false;
    bool vipForRv = false;
    bool louderSfx = false;
    bool delaySecondStoryLevel = false;
    bool firstStoryLevelFree = false;
    bool easierStart = false;
    bool voiceOverForNonEnglish = false;
    bool strictNoWifi = false;
    bool doNotShowGemButton = false;
    bool showHomeDeco = false;
    bool currencyMultiplier = false;
    bool showCurrencyMultiplierAfterStory = false;
    bool allowAdDuringFirstStoryLevel = false;
    bool notifications = false;
    int notificationDays = 0;
    bool requireDelayForNotifs = false;
    bool doubleNotification = false;
    bool continuousVibration = false;
    bool monstersEarlyWithBonus = false;
    bool monstersPartOfLevelsWithBonus = false;
    bool monstersEarly = false;
    bool monstersLater = false;
    bool monstersPartOfLevels = false;
    bool bonusLevels = false;
    bool noBoostOnStoryProgression = false;
    bool increaseTouchArea = false;
    bool adOnRestart = false;
    bool allowEasyProgressBehavior = false;
    bool smileyInsteadOfHearts = false;
    bool boost40Percent = false;
    bool careCenter = false;
    bool careCenterLater = false;
    bool noMultiplierOnBonusLevels = false;
    bool toonShaderFix = false;
    bool noToonShaderForCats = false;
    bool triggerAdAppResume = false;
    bool progressionNoBoost = false;
    bool secondStoryNoRv = false;
    bool fixSfxOverlayingAd = false;
    int endGameRandomizationSeed = -1;
    int startGameRandomizationSeed = -1;
    int ostrelSeconds = 0;
    int ostrelOnRvSeconds = 0;
    float originalAppVersion = 0;
    bool firstLaunch = true;

    // Not persisted; the scene object may set them.
    bool debugLoggingEnabled = true;
    bool useGreenCircleHints = true;
    bool useFlatColorGreenCircleHints = false;
    bool useThickerCircleHints = false;
    bool useMockAds = false;
    bool vibrationEnabled = true;
    bool showDebugLevelNavigationButtons = false;
    bool easierGame = false;
    bool testHapticsForLowEndDevices = false;
    float currentAppVersion = 0;
    bool isTestActive = false;
    std::string activeTestKey;
    int activeTestValue = 0;
    std::vector<Ref<Object>> sceneObjectsToEnableOnInitialization;

    void loadState();
    void saveState();
    void acknowledgeFirstLaunch();
    static bool getPersistedBool(const std::string& key, bool defaultValue);
    static void setPersistedBool(const std::string& key, bool value);
    int GetConfigValue(const std::string& key);
    static int getValueAsInt(const std::string& value);

private:
    void onCreate() override;
    void onFirstFrame() override;
    Routine doMonitorAnalyticsReadiness();
};

}  // namespace zel::game
