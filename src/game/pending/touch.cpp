// Stand-in bodies for what other folders declare, so that this branch links.

#include "engine/math/vector.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"

namespace zel::game {

void Level::describe(TypeBuilder<Level>&) {}
void Level::onCreate() {}
bool Level::finishLevelWithSuccess() { return false; }
bool Level::finishLevelWithFailure() { return false; }

void GameManager::onCreate() {}
void GameManager::onFirstFrame() {}

void FeatureFlags::describe(TypeBuilder<FeatureFlags>&) {}
void FeatureFlags::onCreate() {}
void FeatureFlags::onFirstFrame() {}

void UIManager::describe(TypeBuilder<UIManager>&) {}
void UIManager::handleAdvanceLevelClick() {}
void UIManager::handleRestartGameAfterFailureClick() {}
void UIManager::handleRestartGameAfterSuccessClick() {}
void UIManager::handleRestartGameDuringGameplayClick() {}
void UIManager::hideAndDestroy(float) {}
void UIManager::onFirstFrame() {}
Vec2 UIUtils::WorldToCanvasPosition(const RectTransform&, const Camera&, Vec3) { return {}; }

void InternetRequiredUI::describe(TypeBuilder<InternetRequiredUI>&) {}

void AudioManager::playPlacement() {}

void VicinityProgressProvider::describe(TypeBuilder<VicinityProgressProvider>&) {}
float VicinityProgressProvider::getProgress() { return 1; }
Vec3 VicinityProgressProvider::getTargetPosition() { return {}; }
void CrossLineProgressProvider::describe(TypeBuilder<CrossLineProgressProvider>&) {}
float CrossLineProgressProvider::getProgress() { return 1; }
void AnimatorBonePinRotationProgressProvider::describe(TypeBuilder<AnimatorBonePinRotationProgressProvider>&) {}
float AnimatorBonePinRotationProgressProvider::getProgress() { return 1; }

}  // namespace zel::game
