/*
 * Closes a level with two routines started on the first frame. One finishes the level, pauses,
 * celebrates, pauses again and hands over to the game manager, giving up if the level has failed
 * or been cancelled. The other clears the title and hides the thumbnail a frame later.
 */
#include "game/flow/steps/level_completion_cut_scene.hpp"

#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {

void LevelCompletionCutScene::describe(TypeBuilder<LevelCompletionCutScene>& type) {
    type.field("delayBeforeShowingConfetti", &LevelCompletionCutScene::delayBeforeShowingConfetti)
        .field("delayBeforeCompletion", &LevelCompletionCutScene::delayBeforeCompletion)
        .field("celebrationType", &LevelCompletionCutScene::celebrationType)
        .field("celebrated", &LevelCompletionCutScene::celebrated)
        .field("handedOver", &LevelCompletionCutScene::handedOver);
}

void LevelCompletionCutScene::onFirstFrame() {
    start(doHandleLevelCompletion(level));
    start(doHideTitleAndThumbnail());
}

Routine LevelCompletionCutScene::doHandleLevelCompletion(Ref<BlendShapeLevel> level) {
    if (!level) co_return;
    level->finishLevelWithSuccess();
    // A level that has just failed cannot succeed afterwards: no coins, no result screen.
    if (level->finishedWithFailure) co_return;
    co_await seconds(delayBeforeShowingConfetti);
    if (AudioManager::Instance) AudioManager::Instance->playLevelComplete();
    std::vector<LevelCompletionCelebration*> found;
    TransformUtils::findAllInScene(found, 3);
    // Held as Ref and tested one by one, in case celebrating one removes another.
    std::vector<Ref<LevelCompletionCelebration>> celebrations(found.begin(), found.end());
    for (auto& celebration : celebrations)
        if (celebration) celebration->celebrate(celebrationType);
    VibrationManager::vibrateSuccess();
    celebrated = true;
    // With the default delays of 0 and 1.5, the hand-over comes about 1.5 seconds after the level
    // is finished.
    co_await seconds(delayBeforeCompletion);
    if (!level || level->cancelled) co_return;  // a restart took the level back meanwhile
    // Set before the call, so code reached from handleLevelComplete already sees it.
    handedOver = true;
    if (GameManager* manager = GameManager::Instance.get()) manager->handleLevelComplete();
}

Routine LevelCompletionCutScene::doHideTitleAndThumbnail() {
    co_await nextFrame();
    object().addComponent<ClearTitle>();
    GameManager* manager = GameManager::Instance.get();
    UIManager* screen = manager ? manager->ui.get() : nullptr;
    // Without a manager or its screen the title is still cleared; only the thumbnail is left
    // alone.
    if (!screen) co_return;
    if (auto* overlay = screen->getComponent<BlendShapeGameplayUI>()) overlay->hideThumbnail();
}

}  // namespace zel::game
