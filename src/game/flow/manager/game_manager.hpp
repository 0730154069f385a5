#pragma once
// The game-flow manager of the main scene: the one loaded level, the one
// current screen, the player's level index and every level change.

#include "engine/localization/localized_string.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/routine.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel::platform {
class Review;
enum class ReviewError;
}  // namespace zel::platform

namespace zel::game {

class Level;
class LevelDefinition;
class LevelDefinitionList;
class UIManager;
class UITransition;
class UIGameplay;
class UIComplete;
class BlendShapeGameplayUI;
class UIModalTextDialog;
class AnalyticsHelper;
class SeasonalRewardModel;
class InternetRequiredUI;
class VIPRewardUI;
class SpecialLevelAdProgressionUI;
class SpecialLevelAdUI;
class SpecialLevelIntroUI;
class SpecialAdProgressionItemModel;
class UIStore;
class DebugConsoleEvent;

class GameManager : public Script {
public:
    static void describe(TypeBuilder<GameManager>& type);

    static inline Ref<GameManager> Instance;
    static constexpr const char* LEVEL_INDEX_KEY = "LevelIndex";

    // Screen templates, set in the main scene.
    Ref<InternetRequiredUI> internetRequiredUI;
    Ref<UIManager> productionDebugConsole;  ///< Optional.
    Ref<VIPRewardUI> rewardUiTemplate;
    Ref<SpecialLevelAdProgressionUI> specialLevelAdProgressionUI;
    Ref<SpecialLevelAdUI> specialLevelAdUI;
    Ref<SpecialLevelIntroUI> specialLevelIntroUI;
    Ref<UIManager> gameStartUiTemplate;  ///< Optional: shown after a load instead of gameplay.
    Ref<UIComplete> gameCompleteUiTemplate;
    Ref<UIManager> gameOverUiTemplate;
    Ref<UIGameplay> gameplayUiTemplate;
    Ref<UITransition> gameTransition;  ///< The cover of every level change.
    Ref<UIStore> storeUiTemplate;
    Ref<UIModalTextDialog> modalTextDialogUI;

    Ref<UIManager> ui;                   ///< The current screen.
    Ref<Level> level;                    ///< The loaded level; at most one.
    int levelIndex = 1;                  ///< The player's 1-based level number; may exceed the catalogue size.
    int previouslyLoadedLevelIndex = 0;  ///< levelIndex at the last load that changed it.
    bool loadLevelOnStart = true;
    int numberOfLevelFailsInARow = 0;      ///< Failures of the current level index.
    int numberOfLevelSuccessesInARow = 0;  ///< Cleared at every load.
    int levelsLoaded = 0;                  ///< Loads since start; shows that one tap never reloads twice.
    std::string gameName;                  ///< Title of the start screen.
    bool showStartUIWhenLevelLoads = true;
    bool multiTouchEnabled = false;                      ///< Given to the input's multi-touch switch at start.
    std::vector<Ref<AnalyticsHelper>> analyticsHelpers;  ///< The reporters on this object, found at start.
    bool supportMultiTouch = false;                      ///< Read by the touch reader.

    // Catalogue templates; the first is the regular one.
    Ref<LevelDefinitionList> levelsA;
    Ref<LevelDefinitionList> monstersEarlyWithBonusLevels;
    Ref<LevelDefinitionList> monstersPartOfLevelsWithBonusLevels;
    Ref<LevelDefinitionList> monstersEarlyLevels;
    Ref<LevelDefinitionList> monstersLaterLevels;
    Ref<LevelDefinitionList> monstersPartOfLevels;
    Ref<LevelDefinitionList> bonusLevels;
    Ref<LevelDefinitionList> levelsAWithCareCenter;
    Ref<LevelDefinitionList> bonusLevelsWithCareCenter;
    Ref<LevelDefinitionList> levelsRandomSeed1;
    Ref<LevelDefinitionList> levelsRandomSeed2;
    Ref<LevelDefinitionList> levelsRandomSeed3;
    Ref<LevelDefinitionList> levelsTemplate;  ///< The catalogue template chosen last.
    Ref<LevelDefinitionList> levels;          ///< The active catalogue, an instance under the manager.

    Color gameOpenTransitionColor = Color::black();
    Ref<Object> crossPromo;
    int maxLevelIndex = 0;  ///< Size of the catalogue chosen at start-up; set once.
    int indexToStartShowingStoreButton = 5;
    bool wasLevelIndexDecrementedSinceLastIncrement = false;
    Ref<SeasonalRewardModel> seasonalModel;     ///< Optional welcome-back model asked at start.
    Color defaultCameraColor = Color::black();  ///< The main camera's background at creation.
    bool initialized = false;

    // Queries
    int getLevelIndex() const { return levelIndex; }
    void setLevelIndex(int index) { levelIndex = index; }
    int getMaxLevelIndex() const { return maxLevelIndex; }
    LevelDefinitionList* getLevels() const;
    Level* getLoadedLevel() const;
    UIManager* getUi() const;
    bool isLevelsLooped() const;
    int getLevelsLoopedCount() const;
    LevelDefinition* getLevelDefinition(LevelDefinition* optionalLevelDefinition, int optionalLevelIndex);
    LevelDefinition* getLevelDefinitionForIndex(int index);

    // Loading
    void refreshLevels();
    LevelDefinitionList* getLevelsTemplate() const;
    void loadLevel(LevelDefinition* optionalLevelDefinition, int optionalLevelIndex, bool allowSkip);
    void unloadLevel();
    void loadGameplay();
    void handleLevelStarted();
    Routine reloadLevel() { return reloadLevelWith({}); }
    Routine reloadLevelWith(Ref<LevelDefinition> optionalLevelDefinition);
    Routine reloadLevelAt(int optionalLevelIndex);
    Routine debugLoadLevel(int index);
    /// A reload is running, or waits for its cover: another level change now would overlap it.
    bool isLevelChangePending() const;
    void transitionToNextLevel(bool shouldTransition, bool showAd, LevelDefinition* optionalLevelDefinition = nullptr,
                               UITransition* optionalTransitionInstance = nullptr);
    void handleResetGame();
    void handleAdvanceStore();
    void loadNextLevel();
    void loadPrevLevel();

    // Results and flow
    void handleLevelComplete();
    void handleLevelFailed(std::string reason);
    void handleRestartGame(bool issueRestartAnalyticsEvent, bool allowShowingAd);
    void handleAdvanceLevel(bool shouldTransition, bool shouldIncrementLevelIndex, bool allowShowingRewadUi,
                            bool showAd);
    void skipAndAdvanceLoadedLevel();
    void handleLevelSkipped();
    bool incrementLevelIndex();
    bool decrementLevelIndex();
    bool isReviewLevel() const;
    /// The level has reported a failure while loaded; it cannot succeed afterwards.
    bool hasLevelFailed(const Level& failed) const;
    Routine doShowLevelComplete();
    Routine doRequestReview();
    Routine doRequestAndroidReview();
    /// Starts one half of the review flow and waits for its answer in `reviewError`.
    /// The one modal dialog, with plain or localized words.
    template <class Words>
    UIModalTextDialog* showModalDialog(const Words& title, const Words& message, bool success);
    /// Puts a screen made from `screen` up in place of the current one and of the level under it; null without
    /// a template.
    template <class Screen>
    Screen* showInPlaceOfLevel(const Ref<Screen>& screen) {
        if (!screen) return nullptr;
        hideCurrentUi();
        unloadLevel();
        Screen& shown = instantiate(*screen);
        ui = shown;
        return &shown;
    }
    Routine awaitReviewStep(Signal<platform::ReviewError>& finished, void (platform::Review::*start)());

    // Screens
    UIGameplay* showGameplayUi();
    BlendShapeGameplayUI* hideGameplayUi();
    BlendShapeGameplayUI* getGameplayUi() const;
    BlendShapeGameplayUI* hideGameplayButtons();
    void precreateCompleteUiInstance();
    /// Puts up a message when the saved game was damaged or cannot be saved.
    void tellAboutSavedGame();
    /// The level index after `index` in a catalogue of `levelCount` levels; at the top of the int range it steps
    /// back whole rounds of the catalogue, so that winning still moves on to the next level.
    static int nextLevelIndex(int index, int levelCount);
    UIStore* showStoreUi();
    SpecialLevelAdProgressionUI* showSpecialLevelAdProgressionUi(SpecialAdProgressionItemModel* model);
    VIPRewardUI* showRewardUi();
    SpecialLevelAdUI* showSpecialLevelPackAdUi();
    SpecialLevelIntroUI* showSpecialLevelIntroUi();
    UIModalTextDialog* showModalTextDialogUi(const std::string& title, const std::string& message, bool success);
    UIModalTextDialog* showModalTextDialogUi(const LocalizedString& title, const LocalizedString& message,
                                             bool success);
    void hideModal();
    void hideModalById(const std::string& id);
    InternetRequiredUI* showInternetRequiredUI();
    void showProductionDebugConsole();
    void handleDebugConsoleEvent(const DebugConsoleEvent&) {}

    // Queries of the loaded level
    bool isSpecialLevelLoaded() const;
    std::string getSpecialLevelPackName() const;
    static bool shouldHideObjectionableContent() { return false; }
    static bool sztuczka() { return false; }

    // Analytics
    void issueLevelStartedAnalyticsEvent();
    void issueLevelCompletedAnalyticsEvent();
    void issueLevelSkippedAnalyticsEvent();
    void issueLevelRestartdAnalyticsEvent();
    void issueLevelFailedAnalyticsEvent(std::string reason);
    void issueExcessiveFailuresInARowAnalyticsEvent();

private:
    friend struct LevelChangeGuard;
    void onCreate() override;
    void onFirstFrame() override;
    /// Fades out and forgets the current screen.
    void hideCurrentUi();
    /// Destroys the current screen at once, as a reload does.
    void dropCurrentUi();
    void loadLevelTail();
    void startCover(UITransition& cover, std::function<Routine()> action);
    UIManager* instantiateScreen(UIManager* screenTemplate);
    template <class Report>
    void issueLevelEvent(const char* line, Report report);

    Ref<UIComplete> precreatedCompleteUi;  ///< The hidden copy made at start; shown at most once.
    Ref<Level> failedLevel;                ///< The loaded level, once it has failed.
    Ref<UITransition> pendingCover;        ///< A cover that has yet to start its reload.
    int reloadsRunning = 0;
    platform::Review* reviewManager = nullptr;  ///< The review client of the request under way.
    bool reviewStepDone = false;                ///< The review request or launch under way has answered.
    int reviewError = 0;
};

}  // namespace zel::game
