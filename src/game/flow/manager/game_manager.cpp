/*
 * Carries the player from level to level: it picks a catalogue from the feature flags, turns the
 * saved 1-based index into an entry, and replaces the loaded level and its screen. A request such
 * as transitionToNextLevel or handleResetGame is turned down while a change is pending; otherwise
 * it starts a reload routine, directly or beneath a transition cover. The routine drops the
 * screen, unloads the level, waits and calls loadLevel, which finishes in loadLevelTail. Unloading
 * has to come first, because loadLevel throws while a live level is still held.
 */
#include "game/flow/manager/game_manager.hpp"
#include "game/meta/notifications/welcome_back.hpp"
#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/packs/vip_gate.hpp"
#include "game/meta/progression/progression_screens.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/meta/store/vip_rewards.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/input/input.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/ads/internet_required_ui.hpp"
#include "game/services/analytics/analytics_helper.hpp"
#include "game/services/shading/shading_manager.hpp"
#include "platform/platform.hpp"

#include <climits>
#include <stdexcept>

namespace zel::game {

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

void reportCriticalError(const std::string& message) {
    platform::Platform::current().analytics().errorEvent(platform::ErrorSeverity::Critical, message);
}

}  // namespace

/// Counts a reload routine as running for as long as its frame lives, so that a routine ended by an error or by
/// the death of the cover it ran on stops counting too.
struct LevelChangeGuard {
    explicit LevelChangeGuard(GameManager& manager) : manager(manager) { ++manager.reloadsRunning; }
    ~LevelChangeGuard() {
        // The manager can be gone before a suspended routine's frame is, so the count is touched
        // only while the reference still holds.
        if (manager) --manager->reloadsRunning;
    }
    // A copy would count down a second time for a single count up, and a running change would look
    // finished.
    LevelChangeGuard(const LevelChangeGuard&) = delete;
    LevelChangeGuard& operator=(const LevelChangeGuard&) = delete;
    Ref<GameManager> manager;
};

// The lambdas fix the arguments of handleAdvanceLevel and handleRestartGame, so calling these
// operations by name needs none.
void GameManager::describe(TypeBuilder<GameManager>& type) {
    type.field("internetRequiredUI", &GameManager::internetRequiredUI)
        .field("productionDebugConsole", &GameManager::productionDebugConsole)
        .field("gameStartUiTemplate", &GameManager::gameStartUiTemplate)
        .field("gameCompleteUiTemplate", &GameManager::gameCompleteUiTemplate)
        .field("gameOverUiTemplate", &GameManager::gameOverUiTemplate)
        .field("gameplayUiTemplate", &GameManager::gameplayUiTemplate)
        .field("gameTransition", &GameManager::gameTransition)
        .field("modalTextDialogUI", &GameManager::modalTextDialogUI)
        .field("specialLevelAdProgressionUI", &GameManager::specialLevelAdProgressionUI)
        .field("specialLevelAdUI", &GameManager::specialLevelAdUI)
        .field("specialLevelIntroUI", &GameManager::specialLevelIntroUI)
        .field("storeUiTemplate", &GameManager::storeUiTemplate)
        .field("rewardUiTemplate", &GameManager::rewardUiTemplate)
        .field("ui", &GameManager::ui)
        .field("level", &GameManager::level)
        .field("levelIndex", &GameManager::levelIndex)
        .runTimeField("previouslyLoadedLevelIndex", &GameManager::previouslyLoadedLevelIndex)
        .field("loadLevelOnStart", &GameManager::loadLevelOnStart)
        .runTimeField("numberOfLevelFailsInARow", &GameManager::numberOfLevelFailsInARow)
        .runTimeField("numberOfLevelSuccessesInARow", &GameManager::numberOfLevelSuccessesInARow)
        .runTimeField("levelsLoaded", &GameManager::levelsLoaded)
        .field("gameName", &GameManager::gameName)
        .field("showStartUIWhenLevelLoads", &GameManager::showStartUIWhenLevelLoads)
        .field("multiTouchEnabled", &GameManager::multiTouchEnabled)
        .field("analyticsHelpers", &GameManager::analyticsHelpers)
        .field("supportMultiTouch", &GameManager::supportMultiTouch)
        .field("levelsA", &GameManager::levelsA)
        .field("monstersEarlyWithBonusLevels", &GameManager::monstersEarlyWithBonusLevels)
        .field("monstersPartOfLevelsWithBonusLevels", &GameManager::monstersPartOfLevelsWithBonusLevels)
        .field("monstersEarlyLevels", &GameManager::monstersEarlyLevels)
        .field("monstersLaterLevels", &GameManager::monstersLaterLevels)
        .field("monstersPartOfLevels", &GameManager::monstersPartOfLevels)
        .field("bonusLevels", &GameManager::bonusLevels)
        .field("levelsAWithCareCenter", &GameManager::levelsAWithCareCenter)
        .field("bonusLevelsWithCareCenter", &GameManager::bonusLevelsWithCareCenter)
        .field("levelsRandomSeed1", &GameManager::levelsRandomSeed1)
        .field("levelsRandomSeed2", &GameManager::levelsRandomSeed2)
        .field("levelsRandomSeed3", &GameManager::levelsRandomSeed3)
        .field("levelsTemplate", &GameManager::levelsTemplate)
        .field("levels", &GameManager::levels)
        .field("gameOpenTransitionColor", &GameManager::gameOpenTransitionColor)
        .field("crossPromo", &GameManager::crossPromo)
        .field("maxLevelIndex", &GameManager::maxLevelIndex)
        .field("indexToStartShowingStoreButton", &GameManager::indexToStartShowingStoreButton)
        .runTimeField("wasLevelIndexDecrementedSinceLastIncrement",
                      &GameManager::wasLevelIndexDecrementedSinceLastIncrement)
        .field("seasonalModel", &GameManager::seasonalModel)
        .field("defaultCameraColor", &GameManager::defaultCameraColor)
        .runTimeField("initialized", &GameManager::initialized)
        .operation("handleLevelStarted", &GameManager::handleLevelStarted)
        .operation("handleLevelComplete", &GameManager::handleLevelComplete)
        .operation("handleLevelFailed", &GameManager::handleLevelFailed)
        .operation("handleLevelSkipped", &GameManager::handleLevelSkipped)
        .operation("skipAndAdvanceLoadedLevel", &GameManager::skipAndAdvanceLoadedLevel)
        .operation("handleAdvanceLevel", [](GameManager& m) { m.handleAdvanceLevel(true, true, true, true); })
        .operation("handleRestartGame", [](GameManager& m) { m.handleRestartGame(true, true); })
        .operation("handleResetGame", &GameManager::handleResetGame)
        .operation("handleAdvanceStore", &GameManager::handleAdvanceStore)
        .operation("loadNextLevel", &GameManager::loadNextLevel)
        .operation("loadPrevLevel", &GameManager::loadPrevLevel)
        .operation("incrementLevelIndex", &GameManager::incrementLevelIndex)
        .operation("decrementLevelIndex", &GameManager::decrementLevelIndex)
        .operation("showProductionDebugConsole", &GameManager::showProductionDebugConsole);
}

void GameManager::onCreate() {
    Instance = this;
    // The value set on the object is only the default for a player with no saved index.
    levelIndex = Preferences::getInt(LEVEL_INDEX_KEY, levelIndex);
    if (Camera* camera = Camera::main()) defaultCameraColor = camera->backgroundColor;
}

// The order matters: the catalogue must exist before its entries can be counted into
// maxLevelIndex, and both must be ready before the first reload starts.
void GameManager::onFirstFrame() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->firstLaunch) flags->acknowledgeFirstLaunch();
    bool logging = !flags || flags->debugLoggingEnabled;
    logInfo("Starting GameManager. Logging enabled: {}", boolText(logging));
    // Switched off only after the line above, so the log still shows that the manager started and
    // that logging was disabled.
    if (!logging) Log::setEnabled(false);
    Input::setMultiTouchEnabled(multiTouchEnabled);

    for (AnalyticsHelper* helper : object().getComponents<AnalyticsHelper>()) analyticsHelpers.push_back(helper);
    logInfo("Found analytics helpers: {}", analyticsHelpers.size());

    refreshLevels();
    maxLevelIndex = levels ? levels->getLevelCount() : 0;

    logInfo("GameManager.Start() level index: {} load level on start:  {}", levelIndex, boolText(loadLevelOnStart));
    bool intercepted = false;
    if (seasonalModel) {
        // A failing seasonal model must not block the launch: after an exception intercepted stays
        // false and the regular level loads.
        try {
            intercepted = seasonalModel->interceptInitialization();
        } catch (const std::exception& e) {
            logError("Unexpected error while intercepting seasonals {}", e.what());
        }
    }
    if (loadLevelOnStart && !intercepted) {
        Ref<GameManager> self = this;
        if (gameTransition) {
            UITransition& cover = instantiate(*gameTransition);
            // No level is on show yet at launch, so the cover spends no time coming in.
            cover.transitionInDuration = 0;
            cover.color = gameOpenTransitionColor;
            startCover(cover, [self] { return self->reloadLevel(); });
        } else {
            start(reloadLevel());
        }
    }
    initialized = true;
    precreateCompleteUiInstance();
    tellAboutSavedGame();
}

// Damage is tested first because its messages also have a variant for an unwritable store. A
// damaged store that was partly salvaged and cannot be written gives SavePartlyLostOff, one dialog
// instead of two.
void GameManager::tellAboutSavedGame() {
    // Once a launch: the store is opened once, before the main scene.
    const PreferenceStore& store = Preferences::store();
    bool unwritable = store.status() == PreferenceStore::Status::Unwritable;
    if (store.damaged()) {
        // Damaged and unwritable at once, the one message tells of both.
        const char* message = store.salvaged() ? (unwritable ? "SavePartlyLostOff" : "SavePartlyLost")
                                               : (unwritable ? "SaveLostOff" : "SaveLost");
        showModalTextDialogUi(LocalizedString{"UI", 0, "SaveDamagedTitle"}, LocalizedString{"UI", 0, message}, false);
    } else if (unwritable) {
        showModalTextDialogUi(LocalizedString{"UI", 0, "SaveOffTitle"}, LocalizedString{"UI", 0, "SaveOff"}, false);
    }
}

// With 10 levels, 2147483647 is followed by 2147483628, which is 20 below the value that would
// have overflowed, so both the place in the round and the parity of the round are kept. The
// doubling is done in long long because it can exceed an int itself. With no levels, or too many
// to step back by, the index stays as it is.
int GameManager::nextLevelIndex(int index, int levelCount) {
    if (index < INT_MAX) return index + 1;
    // The next index no longer fits: go back two whole rounds of the catalogue, so that the same next level comes
    // up from the same one of the alternating end-game orders.
    long long back = 2LL * levelCount;
    return levelCount > 0 && back <= INT_MAX ? int(INT_MAX - back + 1) : index;
}

LevelDefinitionList* GameManager::getLevels() const { return levels.get(); }

// Compares identity, not index: a fresh instance of the same level has not failed, and unloadLevel
// clears the record.
bool GameManager::hasLevelFailed(const Level& failed) const { return failedLevel.get() == &failed; }
Level* GameManager::getLoadedLevel() const { return level.get(); }
UIManager* GameManager::getUi() const { return ui.get(); }

// With 10 levels this turns true at index 11. A catalogue of one level, or a count not yet set,
// never counts as looped.
bool GameManager::isLevelsLooped() const { return levelIndex >= 2 && 1 < maxLevelIndex && maxLevelIndex < levelIndex; }

// Whole division, so with 10 levels the indices 11 to 19 give 1 and 20 to 29 give 2. The zero
// check also guards the division.
int GameManager::getLevelsLoopedCount() const {
    if (maxLevelIndex == 0) {
        logError("Error! maxLevelIndex is not set yet");
        return 0;
    }
    return levelIndex / maxLevelIndex;
}

// Later choices override earlier ones: care center, then the first matching monster or bonus flag,
// then the end-game order. Among the flags in the else-if chain the first one set wins, and only
// the plain bonus choice has a care center variant.
LevelDefinitionList* GameManager::getLevelsTemplate() const {
    FeatureFlags* f = FeatureFlags::Instance.get();
    if (!f) return levelsA.get();
    const Ref<LevelDefinitionList>* choice = &levelsA;
    bool care = f->careCenter || f->careCenterLater;
    if (care) choice = &levelsAWithCareCenter;
    if (f->monstersEarlyWithBonus)
        choice = &monstersEarlyWithBonusLevels;
    else if (f->monstersPartOfLevelsWithBonus)
        choice = &monstersPartOfLevelsWithBonusLevels;
    else if (f->monstersEarly)
        choice = &monstersEarlyLevels;
    else if (f->monstersLater)
        choice = &monstersLaterLevels;
    else if (f->monstersPartOfLevels)
        choice = &monstersPartOfLevels;
    else if (f->bonusLevels)
        choice = care ? &bonusLevelsWithCareCenter : &bonusLevels;
    // A negative seed turns the end-game orders off. Otherwise they alternate with the regular
    // catalogue by the parity of the loop count: with 10 levels and seed 0, indices 11 to 19 use
    // levelsRandomSeed1 and 20 to 29 the regular choice again. A seed above 2 changes nothing.
    if (f->endGameRandomizationSeed >= 0 && levelIndex > 1 && 1 < maxLevelIndex && maxLevelIndex < levelIndex &&
        getLevelsLoopedCount() % 2 == 1) {
        if (f->endGameRandomizationSeed == 0)
            choice = &levelsRandomSeed1;
        else if (f->endGameRandomizationSeed == 1)
            choice = &levelsRandomSeed2;
        else if (f->endGameRandomizationSeed == 2)
            choice = &levelsRandomSeed3;
    }
    // An unset choice falls back to levelsA, even when another flag had picked a different
    // catalogue before the end-game order replaced it.
    return *choice ? choice->get() : levelsA.get();
}

// The choice depends on levelIndex as well as on the flags, so this is called again before each
// lookup by getLevelDefinition. Comparing with the last chosen template makes a repeated call cost
// no new instance.
void GameManager::refreshLevels() {
    LevelDefinitionList* chosen = getLevelsTemplate();
    if (chosen == levelsTemplate.get()) return;
    levelsTemplate = chosen;
    // With nothing to choose, the last instance stays in use, while the cleared levelsTemplate
    // lets a later choice be instantiated.
    if (!chosen) return;
    // The previous instance stays where it is; only the new one is asked from now on.
    levels = instantiate(*chosen, Vec3{}, Quat::identity(), &transform());
    levels->initialize();
}

// An explicit entry wins, then the optional index, then the player's own index. A negative
// optional index means none was given; one for which the catalogue has no entry, such as 0, also
// ends at the player's index.
LevelDefinition* GameManager::getLevelDefinition(LevelDefinition* optionalLevelDefinition, int optionalLevelIndex) {
    refreshLevels();
    if (optionalLevelDefinition) return optionalLevelDefinition;
    if (!levels) return nullptr;
    LevelDefinition* definition = optionalLevelIndex >= 0 ? levels->getLevelDefinition(optionalLevelIndex) : nullptr;
    return definition ? definition : levels->getLevelDefinition(levelIndex);
}

// Asks the current catalogue as it stands: no refresh, and no fallback to the player's index.
LevelDefinition* GameManager::getLevelDefinitionForIndex(int index) {
    return levels ? levels->getLevelDefinition(index) : nullptr;
}

// Each pass of the loop either ends the load or gives up one source, so it cannot run forever. If
// an explicit entry has no template and level 7 has none either, the first pass drops the entry,
// the second sets levelIndex to 1, and the third loads level 1 or throws.
void GameManager::loadLevel(LevelDefinition* optionalLevelDefinition, int optionalLevelIndex, bool allowSkip) {
    Ref<LevelDefinition> explicitDefinition = optionalLevelDefinition;
    while (true) {
        if (level && !level->pendingDestruction())
            throw std::runtime_error("Attempting to load a level while one is already loaded");
        refreshLevels();
        // A level placed in the scene by hand is played as it is; one on its way out is not.
        level = {};
        for (Object* root : world().activeScene().roots())
            if (Level* placed = root->getComponent<Level>();
                placed && TransformUtils::isActive(*placed) && !placed->pendingDestruction()) {
                level = placed;
                break;
            }
        // A placed level bypasses the catalogue: no customization, no skip test and no change to
        // the failure and success counters. The tail still runs for it.
        if (level) break;

        LevelDefinition* definition = getLevelDefinition(explicitDefinition.get(), optionalLevelIndex);
        Level* levelTemplate = definition ? definition->getLevelTemplate() : nullptr;
        if (levelTemplate) {
            logInfo("Loading level {}", levelIndex);
            Level& instance = instantiate(*levelTemplate);
            level = instance;
            definition->handleLevelInstanceCreated(instance);
            // An explicitly requested entry overrules the instance's own wish to be skipped, but
            // not the entry's. The skip path returns before the tail, so no screen is shown and
            // the advanced index is saved only once a later level loads.
            if (allowSkip &&
                ((!explicitDefinition && instance.shouldLevelBeSkipped()) || definition->shouldLevelBeSkipped())) {
                logInfo("Skipping level because it demands to be skipped: {}", levelIndex);
                issueLevelStartedAnalyticsEvent();
                issueLevelCompletedAnalyticsEvent();
                // A skipped pack level is outside the regular chain: the player's index stays where it is.
                if (!instance.isSpecialLevel)
                    levelIndex = nextLevelIndex(levelIndex, levels ? levels->getLevelCount() : 0);
                // Unloads this instance at once; nothing here may touch the level afterwards.
                start(reloadLevelWith({}));
                return;
            }
            // Handlers attached to the template are handed on to the playing instance; an empty
            // one leaves whatever the instance already has.
            if (levelTemplate->willInterceptDestroy)
                instance.willInterceptDestroy = levelTemplate->willInterceptDestroy;
            if (levelTemplate->willInterceptComplete)
                instance.willInterceptComplete = levelTemplate->willInterceptComplete;
            if (levelTemplate->willInterceptRestart)
                instance.willInterceptRestart = levelTemplate->willInterceptRestart;
            if (levelTemplate->specialLevelPackManager)
                instance.specialLevelPackManager = levelTemplate->specialLevelPackManager;
            instance.levelIndex = definition->levelIndex;
            // Replaying the same index keeps the failure count, which PlayerSkillTracker reads:
            // two failures on level 7 still count when 7 is loaded again, and moving on to 8
            // clears them.
            if (levelIndex != previouslyLoadedLevelIndex) {
                previouslyLoadedLevelIndex = levelIndex;
                numberOfLevelFailsInARow = 0;
            }
            numberOfLevelSuccessesInARow = 0;
            break;
        }

        if (explicitDefinition) {
            reportCriticalError("Game reset special level bug!");
        } else {
            logError("Level not found: {}", levelIndex);
            if (levelIndex == 1) throw std::runtime_error(fmt::format("Level {} not found.", levelIndex));
            reportCriticalError("Game reset due to bug!");
            levelIndex = 1;
        }
        // The retry goes by the player's index alone and may skip levels again, whatever the
        // caller asked for.
        explicitDefinition = {};
        optionalLevelIndex = -1;
        allowSkip = true;
    }
    loadLevelTail();
}

// Shared end of a load, for catalogue and placed levels alike. With a start screen the level waits
// for handleLevelStarted; without one, play begins here.
void GameManager::loadLevelTail() {
    ++levelsLoaded;
    if (!gameStartUiTemplate || !showStartUIWhenLevelLoads)
        loadGameplay();
    else
        ui = instantiateScreen(gameStartUiTemplate.get());
    // Saved only now that a level is up, so a load that throws leaves the stored index alone.
    Preferences::setInt(LEVEL_INDEX_KEY, levelIndex);
    Preferences::save();
    issueLevelStartedAnalyticsEvent();
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->dynamicDifficulty && level) PlayerSkillTracker::handleLevelLoaded(*level);
    if (ShadingManager::Instance) ShadingManager::Instance->handleLevelLoaded(level.get());
    if (TavrolinAdManager::Instance) TavrolinAdManager::Instance->registerTriggerAdOnNoTouch(false);
}

// The gameplay screen is requested before the level starts.
void GameManager::loadGameplay() {
    showGameplayUi();
    if (level) level->startLevel();
}

// Second half of a load that stopped at the start screen, which has to go before the gameplay
// screen takes its place.
void GameManager::handleLevelStarted() {
    hideCurrentUi();
    loadGameplay();
}

// The duration is taken while the level still exists. Clearing the reference is what lets the next
// loadLevel pass its check, and calling this with nothing loaded does nothing.
void GameManager::unloadLevel() {
    if (!level) return;
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (flags && flags->dynamicDifficulty) PlayerSkillTracker::handleLevelUnloaded(*level);
    destroy(level->object());
    level = {};
    failedLevel = {};
    // Logs the index the level was loaded under, since levelIndex may already have moved on.
    logInfo("Unloading level {}", previouslyLoadedLevelIndex);
}

// A change has two phases: a cover that has not yet run its action, and a reload routine in
// progress. A cover on its way out no longer counts, so one destroyed early does not block later
// changes.
bool GameManager::isLevelChangePending() const {
    return reloadsRunning > 0 || (pendingCover && !pendingCover->pendingDestruction());
}

// The entry is taken by value as a Ref, so the suspended routine holds its own copy and reads it
// again after the waits. A null entry means the level at the player's index.
Routine GameManager::reloadLevelWith(Ref<LevelDefinition> optionalLevelDefinition) {
    LevelChangeGuard guard(*this);
    dropCurrentUi();
    unloadLevel();
    // The same lookup that loadLevel will make, done early so that the template can load while
    // nothing is being played.
    if (LevelDefinition* definition = getLevelDefinition(optionalLevelDefinition.get(), -1)) {
        Routine preload = definition->preloadLevel();
        co_await std::move(preload);
    }
    // Gives the unloaded objects a frame to go before the new level is instantiated.
    co_await nextFrame();
    loadLevel(optionalLevelDefinition.get(), -1, true);
}

// Loads the level at the given index without storing it in levelIndex, so the player's own place
// is unchanged. There is no preload here; the template is fetched inside loadLevel.
Routine GameManager::reloadLevelAt(int optionalLevelIndex) {
    LevelChangeGuard guard(*this);
    dropCurrentUi();
    unloadLevel();
    co_await nextFrame();
    loadLevel(nullptr, optionalLevelIndex, true);
}

// Moves the player to the given index. Skipping is off, so a level that asks to be skipped can
// still be opened this way.
Routine GameManager::debugLoadLevel(int index) {
    LevelChangeGuard guard(*this);
    dropCurrentUi();
    unloadLevel();
    levelIndex = index;
    co_await nextFrame();
    loadLevel(nullptr, -1, false);
    Preferences::setInt(LEVEL_INDEX_KEY, levelIndex);
}

// The cover is recorded before its transition begins, so a second request is refused while it
// closes. Once the action runs the record is cleared, and the routine's own guard marks the change
// as pending.
void GameManager::startCover(UITransition& cover, std::function<Routine()> action) {
    pendingCover = cover;
    Ref<GameManager> self = this;
    cover.transition([self, action] {
        if (self) self->pendingCover = {};
        return action();
    });
}

void GameManager::transitionToNextLevel(bool shouldTransition, bool showAd, LevelDefinition* optionalLevelDefinition,
                                        UITransition* optionalTransitionInstance) {
    if (isLevelChangePending()) {
        logWarning("A level change is already under way; another is not started");
        // The caller has handed over its cover, so a refused request must still take it off the
        // screen.
        if (optionalTransitionInstance) optionalTransitionInstance->hideAndDestroy();
        return;
    }
    hideCurrentUi();
    Ref<GameManager> self = this;
    Ref<LevelDefinition> definition = optionalLevelDefinition;
    UITransition* cover = optionalTransitionInstance;
    // The manager's own cover is made only when one is wanted and none was passed in; with no
    // template either, the reload starts uncovered.
    if (shouldTransition && !cover && gameTransition) cover = &instantiate(*gameTransition);
    if (shouldTransition && cover)
        startCover(*cover, [self, definition] { return self->reloadLevelWith(definition); });
    else
        start(reloadLevelWith(definition));
    if (showAd && TavrolinAdManager::Instance) TavrolinAdManager::Instance->handleLevelLoaded();
}

void GameManager::handleResetGame() {
    // Tested before levelIndex is touched: a refused reset must not alter the index under a load
    // already running.
    if (isLevelChangePending()) return;
    hideCurrentUi();
    levelIndex = 1;
    Ref<GameManager> self = this;
    if (gameTransition)
        startCover(instantiate(*gameTransition), [self] { return self->reloadLevel(); });
    else
        start(reloadLevel());
}

// Leaves levelIndex alone, so the reload brings up the level the player had reached.
void GameManager::handleAdvanceStore() {
    if (isLevelChangePending()) return;
    hideCurrentUi();
    Ref<GameManager> self = this;
    if (!gameTransition) {
        start(reloadLevel());
        return;
    }
    UITransition& cover = instantiate(*gameTransition);
    cover.color = Color::black();
    startCover(cover, [self] { return self->reloadLevel(); });
}

void GameManager::loadNextLevel() {
    if (isLevelChangePending()) return;
    Ref<Level> loaded = level;
    incrementLevelIndex();
    // An interceptor replaces the normal load. The index has been advanced by then, so it must not
    // be advanced again.
    if (loaded && loaded->willInterceptDestroy) {
        auto intercept = loaded->willInterceptDestroy;  // it may unload the level that holds it
        intercept();
        return;
    }
    start(debugLoadLevel(levelIndex));
}

void GameManager::loadPrevLevel() {
    if (isLevelChangePending()) return;
    // Steps back from the first level to the last: with 10 levels, 1 goes to 10 and 11 also goes
    // to 10.
    start(debugLoadLevel(levelIndex < 2 ? maxLevelIndex : levelIndex - 1));
}

// Lets the screen close in its own way. The reference is emptied at once, so a following screen
// can take its place while the old one is still leaving.
void GameManager::hideCurrentUi() {
    if (ui && !ui->pendingDestruction()) ui->hideAndDestroy();
    ui = {};
}

// Destroys the screen without letting it hide first; the reload routines use this so that no old
// screen outlasts its level.
void GameManager::dropCurrentUi() {
    if (ui) destroy(ui->object());
    ui = {};
}

UIManager* GameManager::instantiateScreen(UIManager* screenTemplate) {
    return screenTemplate ? &instantiate(*screenTemplate) : nullptr;
}

// The transform plays no part in the lookup; the manager is searched for in the scene.
GameManager* TransformExtensions::getGameManager(const Transform&) {
    return TransformUtils::findInScene<GameManager>(1, false);
}

}  // namespace zel::game
