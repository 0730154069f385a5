// Temporary stand-ins for functions whose owners define them elsewhere; removed when those arrive.
#include "game/flow/level/level.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/analytics/analytics_helper.hpp"

namespace zel::game {

void Level::describe(TypeBuilder<Level>&) {}
void Level::onCreate() {}
bool Level::finishLevelWithSuccess() { return false; }
bool Level::finishLevelWithFailure() { return false; }

void UIManager::describe(TypeBuilder<UIManager>&) {}
void UIManager::handleAdvanceLevelClick() {}
void UIManager::handleRestartGameAfterFailureClick() {}
void UIManager::handleRestartGameAfterSuccessClick() {}
void UIManager::handleRestartGameDuringGameplayClick() {}
void UIManager::hideAndDestroy(float) {}
void UIManager::onFirstFrame() {}

void UITransition::describe(TypeBuilder<UITransition>&) {}
void UITransition::transition(Action) {}
Routine UITransition::doAction(Action) { co_return; }

void UIComplete::describe(TypeBuilder<UIComplete>&) {}
void UIComplete::onFirstFrame() {}
void UIGameplay::describe(TypeBuilder<UIGameplay>&) {}
void UIGameplay::onFirstFrame() {}
void SpeechBubbleUI::describe(TypeBuilder<SpeechBubbleUI>&) {}
void BlendShapeGameplayUI::describe(TypeBuilder<BlendShapeGameplayUI>&) {}
void BlendShapeGameplayUI::hideButtons() {}

void CutScene::describe(TypeBuilder<CutScene>&) {}
void CutScene::onCreate() {}
void CutScene::onEnable() {}
void CutScene::advanceCutScene() {}
void CutScene::advanceCutSceneWithDelay(float) {}
Routine CutScene::doAdvanceCutSceneWithDelay(float) { co_return; }

void FeatureFlags::describe(TypeBuilder<FeatureFlags>&) {}
void FeatureFlags::onCreate() {}
void FeatureFlags::onFirstFrame() {}
void FeatureFlags::acknowledgeFirstLaunch() {}

bool TavrolinAdManager::handleLevelLoaded() { return false; }
void TavrolinAdManager::registerTriggerAdOnNoTouch(bool) {}

void AnalyticsHelper::describe(TypeBuilder<AnalyticsHelper>&) {}
void AnalyticsHelper::OnLevelStarted(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelComplete(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelSkipped(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelRestarted(int, bool, std::string, int) {}
void AnalyticsHelper::OnLevelFailed(int, std::string, bool, std::string, int) {}
void AnalyticsHelper::OnLevelExcessiveFailures(int, int, bool, std::string, int) {}

}  // namespace zel::game
