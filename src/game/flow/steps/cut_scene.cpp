/*
 * Runs the hand-over between steps and the checks that let a guide step end itself. Enabling a
 * step reports it to its level; advancing deactivates its object, reports that too, then activates
 * the following step. A guide step tests its measure on a timer and on touch release, and both
 * paths meet in checkLevelCompletion. A routine then waits, tests again and calls the virtual
 * advanceCutSceneByProgressProvider.
 */
#include "game/flow/steps/cut_scene.hpp"

#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/input_manager.hpp"

namespace zel::game {

void CutScene::describe(TypeBuilder<CutScene>& type) {
    type.field("level", &CutScene::level)
        .field("next", &CutScene::next)
        .operation("advanceCutScene", &CutScene::advanceCutScene)
        .operation("advanceCutSceneWithDelay", &CutScene::advanceCutSceneWithDelay)
        .operation("advanceCutSceneByContinueButton", &CutScene::advanceCutSceneByContinueButton);
}

void CutScene::findLevel() {
    // An assigned level is kept; the search runs only while the reference is empty, so this can be
    // called before each use.
    if (!level) level = TransformExtensions::findParent<BlendShapeLevel>(transform(), true);
}

void CutScene::onCreate() { findLevel(); }

void CutScene::onEnable() {
    findLevel();
    if (level) level->handleCutSceneEnabled(*this);
}

void CutScene::advanceCutScene() {
    findLevel();
    // A step that is already switched off stops here, so a repeated call does not activate next
    // again.
    if (!object().activeSelf()) return;
    object().setActive(false);
    // Without a level the chain stops here: the step is inactive, but next is not activated. With
    // one, the level hears that this step ended before next is activated.
    if (!level) return;
    level->handleCutSceneDisabled(*this);
    if (next) next->object().setActive(true);
}

void CutScene::advanceCutSceneWithDelay(float delay) { start(doAdvanceCutSceneWithDelay(delay)); }

Routine CutScene::doAdvanceCutSceneWithDelay(float delay) {
    co_await seconds(delay);
    advanceCutScene();
}

void GuideCutScene::describe(TypeBuilder<GuideCutScene>& type) {
    type.field("progressProvider", &GuideCutScene::progressProvider)
        .field("progressToFinish", &GuideCutScene::progressToFinish)
        .field("guidePointsToActivate", &GuideCutScene::guidePointsToActivate)
        .field("avoidDelayIfTouchUpAndProgressAchieved", &GuideCutScene::avoidDelayIfTouchUpAndProgressAchieved)
        .field("allowAdvanceByProgressProvider", &GuideCutScene::allowAdvanceByProgressProvider)
        .operation("setAllowAdvanceByProgressProvider", &GuideCutScene::setAllowAdvanceByProgressProvider);
}

namespace {
/// The progress bar of the gameplay overlay, when there is one.
ProgressManager* progressBar(int depth) {
    auto* overlay = TransformUtils::findInScene<BlendShapeGameplayUI>(depth, false);
    return overlay ? overlay->progressManager.get() : nullptr;
}
}  // namespace

void GuideCutScene::onCreate() {
    CutScene::onCreate();
    // The copy keeps the loop valid if waking a point changes guidePointsToActivate.
    std::vector<Ref<GuidePoint>> points = guidePointsToActivate;
    for (auto& point : points)
        if (point) point->object().setActive(true);
}

void GuideCutScene::onFirstFrame() {
    if (ProgressManager* bar = progressBar(3)) bar->setProgressProvider(progressProvider.get());
    if (level && level->inputManager) {
        // Remembered so that onDisable disconnects from this same manager, even if the level's
        // reference has changed by then.
        listenedInput = level->inputManager;
        listenedInput->touchToggleListeners.connect(*this, [this](bool down) { handleTouchToggled(down); });
    }
    start(monitorCutSceneCompletion());
}

void GuideCutScene::onDisable() {
    if (listenedInput) listenedInput->touchToggleListeners.disconnect(*this);
    listenedInput = nullptr;
    if (ProgressManager* bar = progressBar(3)) bar->setProgressProvider(nullptr);
}

// Lower means closer to done: with the default of 0.2, a measure of 0.19 completes and 0.2 does
// not. No provider means not complete.
bool GuideCutScene::canComplete() { return progressProvider && progressProvider->getProgress() < progressToFinish; }

void GuideCutScene::handleTouchToggled(bool touchDown) {
    if (!touchDown && avoidDelayIfTouchUpAndProgressAchieved) start(doCheckLevelCompletion(false));
}

void GuideCutScene::checkLevelCompletion(bool delayBeforeFinish) {
    // The flag is not set yet, so during a long delay the polling can start several of these
    // routines; each tests the flag again after its wait.
    if (!levelCompletionTriggered && canComplete()) start(doAdvanceCutSceneWithSuccess(delayBeforeFinish));
}

Routine GuideCutScene::monitorCutSceneCompletion() {
    // The loop has no exit condition of its own: a step that refuses to advance can clear
    // levelCompletionTriggered, and a later poll then tries again.
    while (true) {
        co_await seconds(0.25f);
        co_await endOfFrame();
        checkLevelCompletion(true);
    }
}

Routine GuideCutScene::doCheckLevelCompletion(bool delayBeforeFinish) {
    co_await endOfFrame();
    checkLevelCompletion(delayBeforeFinish);
}

Routine GuideCutScene::doAdvanceCutSceneWithSuccess(bool delayBeforeFinish) {
    if (delayBeforeFinish && progressProvider) co_await seconds(progressProvider->delayBeforeFinish);
    co_await endOfFrame();
    // The measure may have risen or the advance may have been forbidden during the wait, so all is
    // tested afresh. Stopping here leaves the flag unset for the next poll.
    if (levelCompletionTriggered || !canComplete() || !allowAdvanceByProgressProvider) co_return;
    // Set before the call, because an override that refuses clears it again; setting it afterwards
    // would undo that.
    levelCompletionTriggered = true;
    advanceCutSceneByProgressProvider();
}

}  // namespace zel::game
