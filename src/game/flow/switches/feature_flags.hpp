#pragma once
// The one holder of the game's switches and tuned numbers. Other code reads its
// fields directly and calls saveState() after changing one. Every persisted
// switch is read with its current value as the default, so a value once given
// by an experiment or the QA panel stays until changed.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <span>
#include <string>
#include <variant>
#include <vector>

/// Every persisted switch, in the order it is read and written: key constant, preference key, type, field and the
/// value a new FeatureFlags holds. Loading, saving, the type description and the QA panel all walk this one list.
#define ZEL_PERSISTED_SWITCHES(X)                                                                                    \
    X(AB_LEVEL_ORDER_CONFIG_KEY, "abLevelOrderConfigKey", bool, abLevelOrder, false)                                 \
    X(AB_WIFI_REQUIRED_CONFIG_KEY, "abWifiRequiredConfigKey", bool, wifiRequired, false)                             \
    X(AB_AD_BEFORE_WIN_CONFIG_KEY, "abAdBeforeWinConfigKey", bool, adBeforeWin, false)                               \
    X(AB_DYNAMIC_DIFFICULTY_CONFIG_KEY, "abDynamicDifficultyConfigKey", bool, dynamicDifficulty, false)              \
    X(AB_SHOW_REPLAY_BUTTON_CONFIG_KEY, "abShowReplayButtonConfigKey", bool, showReplayButton, false)                \
    X(AB_NO_AD_AFTER_STORY_CONFIG_KEY, "abNoAdAfterStoryConfigKey", bool, noAdAfterStoryLevel, false)                \
    X(AB_DELAY_RV30_CONFIG_KEY, "abDelayRV30ConfigKey", bool, delay30AfterRV, false)                                 \
    X(AB_GEM_BUTTON_CONFIG_KEY, "abGemButtonConfigKey", bool, showGemButton, false)                                  \
    X(AB_AD_AFTER_FAIL_CONFIG_KEY, "abAdAfterFailConfigKey", bool, adAfterFail, false)                               \
    X(AB_DYNAMIC_CUT_SCENE_SKIP_CONFIG_KEY, "abDynamicCutSceneSkipConfigKey", bool, dynamicCutSceneSkip, false)      \
    X(EMULATE_SEASON_DELAY_SINCE_LAUNCH, "emulateSeasonDelaySinceLaunch", bool, emulateDelaySinceLaunch, false)      \
    X(AB_WELCOME_BACK, "abWelcomeBack", bool, welcomeBack, false)                                                    \
    X(AB_AD_DELAY_WHEN_NO_TOUCH, "abAdDelayWhenNoTouch", float, adDelayWhenNoTouch, -1.0f)                           \
    X(AB_AD_DELAY_WHEN_NO_TOUCH_TRIGGER, "abAdDelayWhenNoTouchTrigger", bool,                                        \
      adDelayWhenNoTouchTriggerAtLevelStartAndEnd, false)                                                            \
    X(AB_STORY_ECONOM_NOV, "abStoryEconomNov", bool, storyEconomy, false)                                            \
    X(AB_GEM_RV300, "abGemRv300", bool, gemRv300, false)                                                             \
    X(AB_NO_AD_AFTER_FAIL_NOV, "abNoAdAfterFailNov", bool, noAdAfterFail, false)                                     \
    X(AB_NO_AD_AFTER_RV_NOV, "abNoAdAfterRvNov", bool, noAdAfterRv, false)                                           \
    X(AB_MUSIC, "abMusic", bool, music, false)                                                                       \
    X(AB_VOICE_OVER, "abVoiceOver", bool, voiceOver, false)                                                          \
    X(AB_SPECIAL_LEVELS, "abSpecialLevels", bool, specialLevels, false)                                              \
    X(AB_FASTER_CONTINUE_BTN, "abFasterContinueBtn", bool, fasterContinueButton, false)                              \
    X(AB_FASTER_SECOND_CONTINUE_BTN, "abFasterSecondContinueBtn", bool, fasterSecondContinueButton, false)           \
    X(AB_ALLOW_EASY_BASED_ON_LEVEL_DURATION, "abAllowEasyBasedOnLevelDuration", bool, allowEasyBasedOnLevelDuration, \
      false)                                                                                                         \
    X(AB_HAPTICS_DEF_INDEX, "abHapticsDefIndex", int, hapticsDefinitionIndex, -1)                                    \
    X(AB_TOON_SHADER, "abToonShader", bool, toonShader, false)                                                       \
    X(AB_LEVELS_ON, "abLevelsOn", int, levelsOn, -1)                                                                 \
    X(AB_GUIDE_POINT_BRUSHING, "abGuidePointBrushing", bool, guidePointBrushing, false)                              \
    X(AB_SKIP_BUTTON, "abSkipButton", bool, skipButton, false)                                                       \
    X(AB_VIP_FOR_RV, "abVipForRv", bool, vipForRv, false)                                                            \
    X(AB_LOUDER_SFX, "abLouderSfx", bool, louderSfx, false)                                                          \
    X(AB_DELAY_SECOND_STORY_LEVEL, "abDelaySecondStoryLevel", bool, delaySecondStoryLevel, false)                    \
    X(AB_FIRST_STORY_LEVEL_FREE, "abFirstStoryLevelFree", bool, firstStoryLevelFree, false)                          \
    X(AB_EASIER_START, "abEasierStart", bool, easierStart, false)                                                    \
    X(AB_VOICE_OVER_FOR_NON_ENGLISH, "abVoiceOverForNonEnglish", bool, voiceOverForNonEnglish, false)                \
    X(AB_STRICT_NO_WIFI, "abStrictNoWifi", bool, strictNoWifi, false)                                                \
    X(AB_DO_NOT_SHOW_GEM_BUTTON, "abDoNotShowGemButton", bool, doNotShowGemButton, false)                            \
    X(AB_SHOW_HOME_DECO_CONFIG_KEY, "abShowHomeDecoConfigKey", bool, showHomeDeco, false)                            \
    X(AB_CURRENCY_MULTIPLIER_CONFIG_KEY, "abCurrencyMultiplierConfigKey", bool, currencyMultiplier, false)           \
    X(AB_CURRENCY_MULTIPLIER_AFTER_STORY_CONFIG_KEY, "abCurrencyMultiplierAfterStoryConfigKey", bool,                \
      showCurrencyMultiplierAfterStory, false)                                                                       \
    X(AB_ALLOW_AD_DURING_FIRST_STORY_LEVEL_CONFIG_KEY, "abAllowAdDuringFirstStoryLevelConfigKey", bool,              \
      allowAdDuringFirstStoryLevel, false)                                                                           \
    X(AB_NOTIFS2, "abNotifs2", bool, notifications, false)                                                           \
    X(AB_NOTIFS2_DAYS, "abNotifs2Days", int, notificationDays, 0)                                                    \
    X(AB_REQUIRE_DELAY_FOR_NOTIFS, "abRequireDelayForNotifs", bool, requireDelayForNotifs, false)                    \
    X(AB_DOUBLE_NOTIFS, "abDoubleNotifs", bool, doubleNotification, false)                                           \
    X(AB_CONTINUOUS_VIBRATION_CONFIG_KEY, "abContinuousVibrationConfigKey", bool, continuousVibration, false)        \
    X(AB_MONSTERS_EARLY_WITH_BONUS, "abMonstersEarlyWithBonus", bool, monstersEarlyWithBonus, false)                 \
    X(AB_MONSTERS_PART_OF_LEVELS_WITH_BONUS, "abMonstersPartOfLevelsWithBonus", bool, monstersPartOfLevelsWithBonus, \
      false)                                                                                                         \
    X(AB_MONSTERS_EARLY, "abMonstersEarly", bool, monstersEarly, false)                                              \
    X(AB_MONSTERS_LATER, "abMonstersLater", bool, monstersLater, false)                                              \
    X(AB_MONSTERS_PART_OF_LEVELS, "abMonstersPartOfLevels", bool, monstersPartOfLevels, false)                       \
    X(AB_BONUS_LEVELS, "abBonusLevels", bool, bonusLevels, false)                                                    \
    X(AB_NO_BOOST_ON_STORY_PROGRESSION, "abNoBoostOnStoryProgression", bool, noBoostOnStoryProgression, false)       \
    X(AB_INCREASE_TOUCH_AREA, "abIncreaseTouchArea", bool, increaseTouchArea, false)                                 \
    X(AB_AD_ON_RESTART, "abAdOnRestart", bool, adOnRestart, false)                                                   \
    X(AB_ALLOW_EASY_PROGRESS_BEHAVIOR, "abAllowEasyProgressBehavior", bool, allowEasyProgressBehavior, false)        \
    X(AB_SMILEY_INSTEAD_OF_HEARTS, "abSmileyInsteadOfHearts", bool, smileyInsteadOfHearts, false)                    \
    X(AB_BOOST40_PERCENT, "abBoost40Percent", bool, boost40Percent, false)                                           \
    X(AB_CARE_CENTER, "abCareCenter", bool, careCenter, false)                                                       \
    X(AB_CARE_CENTER_LATER, "abCareCenterLater", bool, careCenterLater, false)                                       \
    X(AB_NO_MULTIPLIER_ON_BONUS_LEVELS, "abNoMultiplierOnBonusLevels", bool, noMultiplierOnBonusLevels, false)       \
    X(AB_TOON_SHADER_FIX, "abToonShaderFix", bool, toonShaderFix, false)                                             \
    X(AB_NO_TOON_SHADER_FOR_CATS, "abNoToonShaderForCats", bool, noToonShaderForCats, false)                         \
    X(AB_TRIGGER_AD_APP_RESUME, "abTriggerAdAppResume", bool, triggerAdAppResume, false)                             \
    X(AB_PROGRESSION_NO_BOOST, "abProgressionNoBoost", bool, progressionNoBoost, false)                              \
    X(AB_SECOND_STORY_NO_RV, "abSecondStoryNoRv", bool, secondStoryNoRv, false)                                      \
    X(AB_FIX_SFX_OVERLAYING_AD, "abFixSfxOverlayingAd", bool, fixSfxOverlayingAd, false)                             \
    X(AB_END_GAME_RANDOMIZATION_SEED, "abEndGameRandomizationSeed", int, endGameRandomizationSeed, -1)               \
    X(AB_START_GAME_RANDOMIZATION_SEED, "abStartGameRandomizationSeed", int, startGameRandomizationSeed, -1)         \
    X(AB_OSTREL_SECONDS, "abOstrelSeconds", int, ostrelSeconds, 0)                                                   \
    X(AB_OSTREL_ON_RV_SECONDS, "abOstrelOnRvSeconds", int, ostrelOnRvSeconds, 0)                                     \
    X(APP_VERSION_ORIGINAL, "veltamOriginalAppVersion", float, originalAppVersion, 0)                                \
    X(APP_FIRST_LAUNCH, "vtAppFirstLaunch", bool, firstLaunch, true)

namespace zel::game {

class FeatureFlags;

/// One row of the persisted switches, for code that walks them all (load, save, the QA panel).
struct PersistedSwitch {
    using Member = std::variant<bool FeatureFlags::*, int FeatureFlags::*, float FeatureFlags::*>;
    const char* key;
    const char* field;
    Member member;
};

class FeatureFlags : public Script {
public:
    static void describe(TypeBuilder<FeatureFlags>& type);

    static inline Ref<FeatureFlags> Instance;

#define ZEL_SWITCH_KEY(constant, key, type, field, fallback) static constexpr const char* constant = key;
    ZEL_PERSISTED_SWITCHES(ZEL_SWITCH_KEY)
#undef ZEL_SWITCH_KEY

    // Persisted, in the order they are read and written.
#define ZEL_SWITCH_FIELD(constant, key, type, field, fallback) type field = fallback;
    ZEL_PERSISTED_SWITCHES(ZEL_SWITCH_FIELD)
#undef ZEL_SWITCH_FIELD

    // Not persisted; the scene object may set them.
    bool debugLoggingEnabled = true;  ///< False switches the engine's log off when the game starts.
    bool useGreenCircleHints = true;  ///< Guide-point circles colour by progress and autocomplete.
    bool useFlatColorGreenCircleHints = false;
    bool useThickerCircleHints = false;
    bool useMockAds = false;  ///< The ad manager shows its own mock screen instead of the network's ads.
    bool vibrationEnabled = true;
    bool showDebugLevelNavigationButtons = false;
    bool easierGame = false;  ///< Forced on at every load.
    bool testHapticsForLowEndDevices = false;
    float currentAppVersion = 0;  ///< This build's version; what a first launch records as the original one.
    bool isTestActive = false;    ///< A remote experiment answered a variant.
    std::string activeTestKey;    ///< The last experiment that answered.
    int activeTestValue = 0;      ///< Its variant.
    std::vector<Ref<Object>> sceneObjectsToEnableOnInitialization;  ///< Activated once the experiments are read.

    /// Remote experiments read on the first frame.
    static constexpr const char* CARE_CENTER_EXPERIMENT = "CareCenter";
    static constexpr const char* OSTREL_EXPERIMENT = "Ostrel";
    static constexpr const char* RANDOMIZE_LEVELS_END_EXPERIMENT = "RandomizeLevelsEnd";
    /// Appended to an experiment's key for the analytics service's fallback value.
    static constexpr const char* ANALYTICS_FALLBACK_SUFFIX = "Qv";

    static std::span<const PersistedSwitch> persistedSwitches();

    void loadState();
    void saveState();
    void acknowledgeFirstLaunch();
    static bool getPersistedBool(const std::string& key, bool defaultValue);
    static void setPersistedBool(const std::string& key, bool value);
    /// The remote variant of an experiment, -1 when there is none.
    int GetConfigValue(const std::string& key);
    /// "1" to "7" give 1 to 7; anything else, "0" included, gives -1.
    static int getValueAsInt(const std::string& value);

    // Experiment appliers: each takes the variant, sets its switches, reports a letter and saves.
    void setCareCenterAbTestValue(int value);
    void setOstrelAbTestValue(int value);
    void setRandomizeLevelsAtEndAbTestValue(int value);
    void setRandomizeLevelsAtStartAbTestValue(int value);
    void setInterstitialTuningAbTestValue(int value);
    void setRvTuningAbTestValue(int value);
    void setLessFrictionAbTestValue(int value);
    void setNoTouchInterstitialsAbTestValue(int value);
    void setMultiplierAbTestValue(int value);
    void setNotifsAbTestValue(int value);
    void setMonstersAbTestValue(int value);
    void setToonAbTestValue(int value);
    void setProgressionAbTestValue(int value);

    Routine doMonitorAnalyticsReadiness();
    /// Waits a frame; nothing starts it.
    Routine doInitializeHaptics();

private:
    void onCreate() override;
    void onFirstFrame() override;
    /// Sets an analytics dimension to a variant's letter.
    static void reportVariant(int dimension, char letter);
    void finishApplier(const char* name, int value);
};

}  // namespace zel::game
