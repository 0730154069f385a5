// Stand-in bodies of functions other parts of the game define.
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"

namespace zel::game {

void UIManager::describe(TypeBuilder<UIManager>&) {}
void UIManager::handleAdvanceLevelClick() {}
void UIManager::handleRestartGameAfterFailureClick() {}
void UIManager::handleRestartGameAfterSuccessClick() {}
void UIManager::handleRestartGameDuringGameplayClick() {}
void UIManager::hideAndDestroy(float) {}
bool UIManager::isClickRightAfterEnabling() const { return false; }
void UIManager::fadeInAllImages(float) {}
void UIManager::onFirstFrame() {}

void GameManager::describe(TypeBuilder<GameManager>&) {}
void GameManager::onCreate() {}
void GameManager::onFirstFrame() {}
bool GameManager::incrementLevelIndex() { return false; }
bool GameManager::decrementLevelIndex() { return false; }
void GameManager::handleAdvanceLevel(bool, bool, bool, bool) {}
void GameManager::transitionToNextLevel(bool, bool, LevelDefinition*, UITransition*) {}
void GameManager::handleLevelSkipped() {}

void Level::describe(TypeBuilder<Level>&) {}
void Level::onCreate() {}
bool Level::finishLevelWithSuccess() { return false; }
bool Level::finishLevelWithFailure() { return false; }
bool Level::isSpecial() const { return false; }

void FeatureFlags::describe(TypeBuilder<FeatureFlags>&) {}
void FeatureFlags::onCreate() {}
void FeatureFlags::onFirstFrame() {}

void CurrencyManager::describe(TypeBuilder<CurrencyManager>&) {}
void CurrencyManager::addCurrency(int) {}

void TavrolinAdManager::describe(TypeBuilder<TavrolinAdManager>&) {}
void TavrolinAdManager::showRewardAd(RewardAdPlacement, std::function<void()>, std::function<void()>, Transform*) {}
bool TavrolinAdManager::isRewardedVideoAvailable() const { return false; }
bool TavrolinAdManager::isOffline() const { return false; }
bool TavrolinAdManager::isGameJustStarted() const { return false; }
bool TavrolinAdManager::handleLevelLoaded() { return false; }
void TavrolinAdManager::registerTriggerAdOnNoTouch(bool) {}

void AudioManager::describe(TypeBuilder<AudioManager>&) {}
SoundModel* AudioManager::play(const std::string&, float) { return nullptr; }

void BlendShapeGameplayUI::showContinueButton(ContinueButtonBehavior*, ContinueButtonType) {}
void BlendShapeGameplayUI::hideContinueButton() {}
void BlendShapeGameplayUI::hideAllGuidePointSprites() {}

}  // namespace zel::game

namespace zel::game {

void GameManager::showProductionDebugConsole() {}
void AudioManager::toggleMuted() {}
void UIManager::dismissModal() {}

}  // namespace zel::game
