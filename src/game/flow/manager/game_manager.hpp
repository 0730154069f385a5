#pragma once
// The game-flow manager of the main scene: the one loaded level, the one
// current screen, the player's level index and every level change.

#include "engine/localization/localized_string.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <string>
#include <vector>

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

class GameManager : public Script {
public:
    static void describe(TypeBuilder<GameManager>& type);

    static inline Ref<GameManager> Instance;
    static constexpr const char* LEVEL_INDEX_KEY = "LevelIndex";

    // Screen templates, set in the main scene.
    Ref<InternetRequiredUI> internetRequiredUI;
    Ref<UIManager> productionDebugConsole;
    Ref<UIManager> gameStartUiTemplate;
    Ref<UIComplete> gameCompleteUiTemplate;
    Ref<UIManager> gameOverUiTemplate;
    Ref<UIGameplay> gameplayUiTemplate;
    Ref<UITransition> gameTransition;  ///< The cover of every level change.
    Ref<UIModalTextDialog> modalTextDialogUI;

    Ref<UIManager> ui;   ///< The current screen.
    Ref<Level> level;    ///< The loaded level; at most one.
    int levelIndex = 1;  ///< The player's 1-based level number; may exceed the catalogue size.
    int previouslyLoadedLevelIndex = 0;
    bool loadLevelOnStart = true;
    int numberOfLevelFailsInARow = 0;
    int numberOfLevelSuccessesInARow = 0;
    std::string gameName;
    bool showStartUIWhenLevelLoads = true;
    bool multiTouchEnabled = false;
    std::vector<Ref<AnalyticsHelper>> analyticsHelpers;
    bool supportMultiTouch = false;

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
    Ref<SeasonalRewardModel> seasonalModel;
    Color defaultCameraColor = Color::black();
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
    Routine reloadLevel();
    Routine reloadLevelWith(Ref<LevelDefinition> optionalLevelDefinition);
    Routine reloadLevelAt(int optionalLevelIndex);
    Routine debugLoadLevel(int index);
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

    // Screens
    UIGameplay* showGameplayUi();
    BlendShapeGameplayUI* hideGameplayUi();
    BlendShapeGameplayUI* getGameplayUi() const;
    BlendShapeGameplayUI* hideGameplayButtons();
    void precreateCompleteUiInstance();
    UIModalTextDialog* showModalTextDialogUi(const std::string& title, const std::string& message, bool success);
    UIModalTextDialog* showModalTextDialogUi(const LocalizedString& title, const LocalizedString& message,
                                             bool success);
    void hideModal();
    void hideModalById(const std::string& id);
    InternetRequiredUI* showInternetRequiredUI();
    void showProductionDebugConsole();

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
    void onCreate() override;
    void onFirstFrame() override;
};

}  // namespace zel::game
