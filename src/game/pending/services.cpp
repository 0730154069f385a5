// Temporary bodies of other owners' functions, so that this branch links.
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/guide/touch/input_manager.hpp"

namespace zel::game {

void UIManager::describe(TypeBuilder<UIManager>&) {}
void UIManager::handleAdvanceLevelClick() {}
void UIManager::handleRestartGameAfterFailureClick() {}
void UIManager::handleRestartGameAfterSuccessClick() {}
void UIManager::handleRestartGameDuringGameplayClick() {}
void UIManager::hideAndDestroy(float) {}
void UIManager::onFirstFrame() {}
bool Level::isWithLongTransitions(bool) const { return false; }
bool Level::finishLevelWithSuccess() { return false; }
bool Level::finishLevelWithFailure() { return false; }
void Level::onCreate() {}
void GameManager::onCreate() {}
void GameManager::onFirstFrame() {}
InternetRequiredUI* GameManager::showInternetRequiredUI() { return nullptr; }
void TouchTimestampMonitor::describe(TypeBuilder<TouchTimestampMonitor>&) {}
void TouchTimestampMonitor::onUpdate() {}

}  // namespace zel::game
