/*
 * Turns the outcome of a level into what follows it: the complete or failed screen, a restart, or
 * an advance to the next level, with the analytics events for each. Level changes first ask
 * isLevelChangePending, so a second tap cannot overlap a running reload. Screens are reached
 * through `ui`, which is emptied before another one takes its place, while modal dialogs and the
 * connection screen are found by searching the scene. The event functions share issueLevelEvent,
 * which reads the index and the loaded level when called, so events must go out before the index
 * or level moves on.
 */
#include "engine/canvas/canvas.hpp"
#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/packs/pack_adverts.hpp"
#include "game/meta/packs/vip_gate.hpp"
#include "game/meta/progression/progression_screens.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/meta/store/vip_rewards.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/ads/internet_required_ui.hpp"
#include "game/services/analytics/analytics_helper.hpp"
#include "platform/platform.hpp"

#include <climits>

namespace zel::game {

namespace {

const char* boolText(bool b) { return b ? "True" : "False"; }

/// A component found by its registered type name, for kinds that other parts of the game define.
bool carries(const Level* level, const char* typeName) {
    // An unregistered type name and a null level both end in false, so callers can pass whatever
    // is loaded without checking first.
    const TypeInfo* type = Types::find(typeName);
    return level && type && level->object().getComponent(*type);
}

}  // namespace

void GameManager::handleLevelComplete() {
    // A restart or skip already covering the view wins: the complete screen would open under it and move the index.
    if (isLevelChangePending()) {
        logWarning("A level change is under way; the level-complete screen is not shown");
        return;
    }
    // The screen is built in a routine, so it is the routine that must set `ui`; this function has
    // nothing to return to its caller.
    start(doShowLevelComplete());
}

// Replaces the current screen with the complete screen, preferring the hidden copy made at start
// to a fresh one. The level itself stays loaded underneath, since the events and the later advance
// still read it.
Routine GameManager::doShowLevelComplete() {
    // The count stops at INT_MAX because overflowing a signed int is undefined behaviour.
    if (numberOfLevelSuccessesInARow < INT_MAX) ++numberOfLevelSuccessesInARow;
    hideCurrentUi();
    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Without feature flags there is no advert, and a level that asks for a review never gets one
    // before its win screen.
    bool showAd = flags && flags->adBeforeWin && !isReviewLevel();
    // Only the hidden copy made at start counts as ready: a screen found later may be one fading out.
    UIComplete* screen = nullptr;
    // The copy must still exist, not be on its way to destruction, and still be inactive; failing
    // any of these, a new screen is made from the template.
    if (precreatedCompleteUi && !precreatedCompleteUi->pendingDestruction() &&
        !precreatedCompleteUi->object().activeSelf()) {
        screen = precreatedCompleteUi.get();
        // Set before activation, so code that runs as the screen becomes active already sees the
        // choice.
        screen->showAdOnStart = showAd;
        screen->object().setActive(true);
    } else if (gameCompleteUiTemplate) {
        screen = &instantiate(*gameCompleteUiTemplate);
    }
    // Letting go of the copy here makes it single-use: the next win goes through the template
    // branch.
    precreatedCompleteUi = {};
    if (screen) {
        screen->showAdOnStart = showAd;
        ui = screen;
    }
    // Sent once the screen is already in `ui`, so reporting cannot delay its choice or creation.
    issueLevelCompletedAnalyticsEvent();
    // This wait also makes the function a coroutine; with no co_ keyword in the body it would have
    // to return a Routine itself.
    co_await nextFrame();
}

// Prepares the complete screen ahead of the first win. Nothing is made without a template, or when
// a root object of the active scene already carries such a screen.
void GameManager::precreateCompleteUiInstance() {
    if (!gameCompleteUiTemplate) return;
    for (Object* root : world().activeScene().roots())
        if (root->getComponent<UIComplete>()) return;
    Object& original = gameCompleteUiTemplate->object();
    bool wasActive = original.activeSelf();
    // The template is switched off while it is copied, so the copy is born inactive and does not
    // show. That inactive state is what doShowLevelComplete later tests for. The template then
    // gets its former state back.
    original.setActive(false);
    precreatedCompleteUi = instantiate(*gameCompleteUiTemplate);
    original.setActive(wasActive);
}

void GameManager::handleLevelFailed(std::string reason) {
    // Remembers which level failed, not just that one did, so the mark does not carry over to a
    // level loaded later.
    failedLevel = level;
    // Raised before the failure event below, which compares this count with its limit: the third
    // failure in a row is reported with 3, not 2.
    if (numberOfLevelFailsInARow < INT_MAX) ++numberOfLevelFailsInARow;
    hideCurrentUi();
    // The level's own screen parts (speech bubbles, answer buttons) would poke out round the failed screen's
    // panel; the level stays as it is below and is reloaded or left from there.
    if (level)
        for (Canvas* canvas : TransformExtensions::findAll<Canvas>(level->transform(), 10)) canvas->setEnabled(false);
    ui = instantiateScreen(gameOverUiTemplate.get());
    issueLevelFailedAnalyticsEvent(reason);
}

void GameManager::handleRestartGame(bool issueRestartAnalyticsEvent, bool allowShowingAd) {
    // The level can refuse a restart; then nothing changes and no event or advert follows.
    if (level && !level->canRestartLevel()) return;
    if (isLevelChangePending()) {
        logWarning("A level change is already under way; the restart is ignored");
        return;
    }
    if (ui && !ui->pendingDestruction()) {
        // The screen leaves slightly faster than the cover arrives.
        if (gameTransition)
            ui->hideAndDestroy(0.9f * gameTransition->transitionInDuration);
        else
            ui->hideAndDestroy();
    }
    // Forgotten at once, although the old screen may still be fading, so no later code treats it
    // as the current one.
    ui = {};
    // Comes before both the interceptor and the reload, so the level is cancelled whichever of
    // them takes over.
    if (level) level->cancel();
    if (level && level->willInterceptRestart) {
        auto intercept = level->willInterceptRestart;  // it may unload the level that holds it
        intercept();
    } else {
        // The position is read once the view is covered; the level may be gone by then.
        Ref<GameManager> self = this;
        // Run when the reload begins, not now. A level that is still loaded is reloaded at its own
        // levelIndex, which can differ from the player's; otherwise the plain reload is used.
        auto reload = [self] {
            Level* loaded = self->level.get();
            return loaded ? self->reloadLevelAt(loaded->levelIndex) : self->reloadLevel();
        };
        if (gameTransition)
            startCover(instantiate(*gameTransition), reload);
        else
            start(reload());
    }
    // Reached on the intercepted path too, so a restart handled by the level itself is still
    // reported and may still show an advert.
    if (issueRestartAnalyticsEvent) issueLevelRestartdAnalyticsEvent();
    if (allowShowingAd && TavrolinAdManager::Instance) TavrolinAdManager::Instance->handleLevelLoaded();
}

// Leaves a finished level in a fixed order: count it, let the level intercept, offer the
// unlock-progression screen, then go to the next level. The first step that takes over ends the
// function.
void GameManager::handleAdvanceLevel(bool shouldTransition, bool shouldIncrementLevelIndex, bool allowShowingRewadUi,
                                     bool showAd) {
    // A second tap while the first advance is covering the view would count the level twice.
    if (isLevelChangePending()) {
        logWarning("A level change is already under way; the advance is ignored");
        return;
    }
    // Having no level loaded counts as the regular case, so the index can still move.
    if (!level || !level->isSpecialLevel) {
        // Done before the interceptor, so progress is counted even when the level handles its own
        // departure.
        if (shouldIncrementLevelIndex) incrementLevelIndex();
        if (level && level->willInterceptDestroy) {
            // Called through a copy, because the callback may destroy the level that owns the
            // original.
            auto intercept = level->willInterceptDestroy;
            intercept();
            return;
        }
        if (allowShowingRewadUi) {
            SpecialAdProgressionItemModel* model = SpecialAdProgressionItemModel::tryGetAvailableSpecialAdProgression();
            if (model && !model->wasShown()) {
                // Without a screen the player would be left on a finished level with no way on: advance instead.
                if (auto* screen = showSpecialLevelAdProgressionUi(model)) {
                    // showInPlaceOfLevel has already unloaded the level, so this screen now
                    // decides how the player goes on.
                    screen->showAdOnStart = showAd;
                    return;
                }
                logWarning("No unlock-progression screen could be made; advancing to the next level");
            }
        }
    } else {
        logInfo("GameManager.handleAdvanceLevel(): Level index is not incremented (special level)");
    }
    // Serves special levels, whose branch above only logs; a regular level with an interceptor has
    // normally returned already.
    if (level && level->willInterceptDestroy) {
        auto intercept = level->willInterceptDestroy;
        intercept();
        return;
    }
    transitionToNextLevel(shouldTransition, showAd);
}

// Both events go out before the advance, because the advance raises levelIndex: skipping level 7
// must be reported as 7, not as the level after it.
void GameManager::skipAndAdvanceLoadedLevel() {
    issueLevelSkippedAnalyticsEvent();
    issueLevelCompletedAnalyticsEvent();
    handleAdvanceLevel(true, true, false, true);
}

// A skipped level is reported as skipped and also as completed. The index and the loaded level are
// left alone.
void GameManager::handleLevelSkipped() {
    issueLevelSkippedAnalyticsEvent();
    issueLevelCompletedAnalyticsEvent();
}

// Moves the player on by one level and stores the result. Returns false, with nothing changed,
// while a special level is loaded, since those do not count towards the player's progress.
bool GameManager::incrementLevelIndex() {
    if (isSpecialLevelLoaded()) return false;
    wasLevelIndexDecrementedSinceLastIncrement = false;
    // Without a catalogue the count passed is 0.
    levelIndex = nextLevelIndex(levelIndex, levels ? levels->getLevelCount() : 0);
    // Stored right away, before any level change starts, so the progress does not depend on the
    // next load finishing.
    Preferences::setInt(LEVEL_INDEX_KEY, levelIndex);
    Preferences::save();
    // The finished level is still the loaded one here, so it is that level, not the next, which
    // decides whether to ask for a review.
    if (isReviewLevel()) start(doRequestReview());
    return true;
}

// Steps back in memory only; unlike incrementLevelIndex it writes nothing to the preferences. The
// flag tells later code that the last move was backwards.
bool GameManager::decrementLevelIndex() {
    if (isSpecialLevelLoaded()) return false;
    wasLevelIndexDecrementedSinceLastIncrement = true;
    if (levelIndex > INT_MIN) --levelIndex;
    return true;
}

// A level asks for a review by carrying this component; without a loaded level the answer is
// false.
bool GameManager::isReviewLevel() const { return carries(level.get(), "RequestReview"); }

// Lets one frame pass, then starts the request as a routine of its own and ends without waiting
// for it.
Routine GameManager::doRequestReview() {
    co_await nextFrame();
    start(doRequestAndroidReview());
}

// The parameter `start` is a member function pointer that picks the request or the launch, and it
// hides the start() used elsewhere for routines. The answer travels through shared fields, so
// steps must run one after another.
Routine GameManager::awaitReviewStep(Signal<platform::ReviewError>& finished, void (platform::Review::*start)()) {
    // Both halves answer the same way: remember the error and let the routine go on.
    reviewStepDone = false;
    // Connected before the step is started, so an answer given during that very call is not
    // missed.
    finished.connect(*this, [this](platform::ReviewError e) {
        reviewStepDone = true;
        reviewError = int(e);
    });
    (reviewManager->*start)();
    while (!reviewStepDone) co_await nextFrame();
    // Each step leaves its signal unconnected, so a later request does not have its answer handled
    // twice.
    finished.disconnect(*this);
}

// Runs the review in two steps, request then launch; the launch is tried only if the request ended
// with None.
Routine GameManager::doRequestAndroidReview() {
    using platform::Review, platform::ReviewError;
    logInfo("Request android review....");
    reviewManager = &platform::Platform::current().review();
    co_await awaitReviewStep(reviewManager->requestFinished, &Review::requestReview);
    if (reviewError == int(ReviewError::None)) {
        logInfo("Request flow fetched successfully... Attempting to show...");
        co_await awaitReviewStep(reviewManager->launchFinished, &Review::launchReview);
        if (reviewError == int(ReviewError::None)) {
            logInfo("Review shown successfully!");
            co_return;
        }
    }
    // Failure of either step ends here, and reviewError holds the answer of the step that ran
    // last.
    logWarning("Error occurred when requesting review flow: {}", reviewErrorName(ReviewError(reviewError)));
}

// The current screen goes even when there is no gameplay template; the result is then null and no
// screen is current.
UIGameplay* GameManager::showGameplayUi() {
    hideCurrentUi();
    if (!gameplayUiTemplate) return nullptr;
    UIGameplay& screen = instantiate(*gameplayUiTemplate);
    ui = screen;
    return &screen;
}

// Acts only if the current screen is the gameplay one. The overlay is fetched first because hiding
// empties `ui`, and the returned pointer belongs to a screen that is leaving, so it should not be
// kept.
BlendShapeGameplayUI* GameManager::hideGameplayUi() {
    BlendShapeGameplayUI* overlay = getGameplayUi();
    if (!overlay) return nullptr;
    hideCurrentUi();
    return overlay;
}

// Null both when no screen is up and when the current one is of another kind, which is how callers
// tell gameplay from other screens.
BlendShapeGameplayUI* GameManager::getGameplayUi() const {
    return ui ? ui->object().getComponent<BlendShapeGameplayUI>() : nullptr;
}

// The screen stays current with its buttons hidden, unlike after hideGameplayUi.
BlendShapeGameplayUI* GameManager::hideGameplayButtons() {
    BlendShapeGameplayUI* overlay = getGameplayUi();
    if (overlay) overlay->hideButtons();
    return overlay;
}

UIStore* GameManager::showStoreUi() { return showInPlaceOfLevel(storeUiTemplate); }

SpecialLevelAdProgressionUI* GameManager::showSpecialLevelAdProgressionUi(SpecialAdProgressionItemModel* model) {
    // If the template is missing, this returns null before hiding or unloading anything.
    // handleAdvanceLevel relies on that: the level is still there to advance from.
    SpecialLevelAdProgressionUI* screen = showInPlaceOfLevel(specialLevelAdProgressionUI);
    if (screen) screen->specialAdProgressionItemModel = model;
    return screen;
}

VIPRewardUI* GameManager::showRewardUi() { return showInPlaceOfLevel(rewardUiTemplate); }

SpecialLevelAdUI* GameManager::showSpecialLevelPackAdUi() { return showInPlaceOfLevel(specialLevelAdUI); }

// Shown on top: neither the current screen nor the level is removed, and `ui` does not point to
// the intro, so the caller must keep the pointer if it needs it.
SpecialLevelIntroUI* GameManager::showSpecialLevelIntroUi() {
    return specialLevelIntroUI ? &instantiate(*specialLevelIntroUI) : nullptr;
}

// At most one modal dialog at a time: showing one hides the one that is up.
template <class Words>
UIModalTextDialog* GameManager::showModalDialog(const Words& title, const Words& message, bool success) {
    // Done before the template check, so an open dialog closes even when no new one can be made.
    hideModal();
    if (!modalTextDialogUI) return nullptr;
    UIModalTextDialog& dialog = instantiate(*modalTextDialogUI);
    dialog.setMessage(title, message, success);
    return &dialog;
}

// Both overloads share the template above. Its body is in this source file, so another file can
// call these overloads but could not instantiate the template for a new kind of words.
UIModalTextDialog* GameManager::showModalTextDialogUi(const std::string& title, const std::string& message,
                                                      bool success) {
    return showModalDialog(title, message, success);
}

UIModalTextDialog* GameManager::showModalTextDialogUi(const LocalizedString& title, const LocalizedString& message,
                                                      bool success) {
    return showModalDialog(title, message, success);
}

// The manager keeps no reference to the dialog, so it is searched for in the scene each time;
// finding none is fine.
void GameManager::hideModal() {
    if (auto* dialog = TransformUtils::findInScene<UIModalTextDialog>(2, false)) dialog->hideAndDestroy();
}

// Closes the dialog only if it is the one meant, so a late call cannot take away a different one
// shown since.
void GameManager::hideModalById(const std::string& id) {
    auto* dialog = TransformUtils::findInScene<UIModalTextDialog>(2, false);
    if (dialog && dialog->modalId == id) dialog->hideAndDestroy();
}

// Repeated calls give back the screen already up instead of stacking copies; null means none was
// up and there is no template.
InternetRequiredUI* GameManager::showInternetRequiredUI() {
    if (auto* shown = TransformUtils::findInScene<InternetRequiredUI>(3, false)) return shown;
    logWarning("Error. Instantiate(internetRequiredUI)");
    return internetRequiredUI ? &instantiate(*internetRequiredUI) : nullptr;
}

void GameManager::showProductionDebugConsole() {
    if (productionDebugConsole) instantiate(*productionDebugConsole);
}

// False when no level is loaded, so the index functions above still work between levels.
bool GameManager::isSpecialLevelLoaded() const { return level && level->isSpecialLevel; }

std::string GameManager::getSpecialLevelPackName() const { return level ? level->specialLevelPackName : std::string(); }

template <class Report>
void GameManager::issueLevelEvent(const char* line, Report report) {
    // Everything is read once and the pack name is copied, so each reporter gets the same values
    // even if one of them changes the level. With the player at 12 and a pack's level 3 loaded,
    // they receive 12, true, the pack's name and 3; without a level, false, an empty name and 0.
    Level* loaded = level.get();
    int index = levelIndex;
    bool isSpecial = loaded && loaded->isSpecialLevel;
    std::string packName = loaded ? loaded->specialLevelPackName : std::string();
    int specialIndex = loaded ? loaded->levelIndex : 0;
    // The format text arrives as a parameter, so it needs fmt::runtime to pass without a
    // compile-time check; its placeholders {0} to {3} must match these four arguments.
    if (Log::enabled()) logInfo(fmt::runtime(line), index, boolText(isSpecial), packName, specialIndex);
    // Iterates over a copy, since a report that altered the member list would invalidate the loop.
    auto helpers = analyticsHelpers;
    for (auto& helper : helpers)
        if (helper) report(*helper, index, isSpecial, packName, specialIndex);
}

void GameManager::issueLevelStartedAnalyticsEvent() {
    issueLevelEvent(
        "Issuing Level Started analytics event: Level Index: {0} Is Special: {1} Special Pack Name: {2} Special Level "
        "Index: {3} ",
        [](AnalyticsHelper& h, int i, bool s, const std::string& p, int si) { h.OnLevelStarted(i, s, p, si); });
}

void GameManager::issueLevelCompletedAnalyticsEvent() {
    // A reporter's fault must not stop the result screen from opening.
    issueLevelEvent(
        "Issuing Level Completed analytics event: Level Index: {0} Is Special: {1} Special Pack Name: {2} Special "
        "Level Index: {3} ",
        [](AnalyticsHelper& h, int i, bool s, const std::string& p, int si) {
            // Caught per reporter, so the others are still told. Only exceptions derived from
            // std::exception stop here.
            try {
                h.OnLevelComplete(i, s, p, si);
            } catch (const std::exception& e) {
                logError("Level completed analytics event failed: {}", e.what());
            }
        });
}

void GameManager::issueLevelSkippedAnalyticsEvent() {
    issueLevelEvent(
        "Issuing Level Skipped analytics event: Level Index: {0} Is Special: {1} Special Pack Name: {2} Special Level "
        "Index: {3} ",
        [](AnalyticsHelper& h, int i, bool s, const std::string& p, int si) { h.OnLevelSkipped(i, s, p, si); });
}

void GameManager::issueLevelRestartdAnalyticsEvent() {
    issueLevelEvent(
        "Issuing Level Restart analytics event: Level Index: {0} Is Special: {1} Special Pack Name: {2} Special Level "
        "Index: {3} ",
        [](AnalyticsHelper& h, int i, bool s, const std::string& p, int si) { h.OnLevelRestarted(i, s, p, si); });
}

void GameManager::issueLevelFailedAnalyticsEvent(std::string reason) {
    // Capturing `reason` by reference is fine because issueLevelEvent calls the lambda before it
    // returns and does not keep it.
    issueLevelEvent(
        "Issuing Level Failed analytics event: Level Index: {0} Is Special: {1} Special Pack Name: {2} Special Level "
        "Index: {3} ",
        [&reason](AnalyticsHelper& h, int i, bool s, const std::string& p, int si) {
            h.OnLevelFailed(i, reason, s, p, si);
        });
    // True from the third failure in a row, as 3 > 2, and again for each further one until the
    // count is reset.
    if (numberOfLevelFailsInARow > 2) issueExcessiveFailuresInARowAnalyticsEvent();
}

void GameManager::issueExcessiveFailuresInARowAnalyticsEvent() {
    // Copied before reporting, so every reporter is given the same number.
    int failures = numberOfLevelFailsInARow;
    issueLevelEvent(
        "Issuing LevelExcessiveFailures analytics event: Level Index: {0} Is Special: {1} Special Pack Name: {2} "
        "Special Level Index: {3} ",
        [failures](AnalyticsHelper& h, int i, bool s, const std::string& p, int si) {
            h.OnLevelExcessiveFailures(i, failures, s, p, si);
        });
}

}  // namespace zel::game
