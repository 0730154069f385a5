// Temporary bodies so that this branch links; the owners' definitions replace them.
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"

namespace zel::game {

void Level::describe(TypeBuilder<Level>&) {}
bool Level::finishLevelWithSuccess() { return false; }
bool Level::finishLevelWithFailure() { return false; }
void Level::onCreate() {}

void GameManager::describe(TypeBuilder<GameManager>&) {}
void GameManager::onCreate() {}
void GameManager::onFirstFrame() {}

void FeatureFlags::describe(TypeBuilder<FeatureFlags>&) {}
void FeatureFlags::onCreate() {}
void FeatureFlags::onFirstFrame() {}

}  // namespace zel::game
