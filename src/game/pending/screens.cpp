// Temporary definitions of other folders' functions, so that this branch links.
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/continue_button.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/points/guide_point_sprite.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "game/services/audio/audio_manager.hpp"

namespace zel::game {

void GameManager::describe(TypeBuilder<GameManager>&) {}
void GameManager::onCreate() {}
void GameManager::onFirstFrame() {}
void GameManager::handleAdvanceLevel(bool, bool, bool, bool) {}
void GameManager::handleRestartGame(bool, bool) {}
void GameManager::handleResetGame() {}
void GameManager::handleLevelStarted() {}
UIGameplay* GameManager::showGameplayUi() { return nullptr; }
BlendShapeGameplayUI* GameManager::hideGameplayUi() { return nullptr; }
bool GameManager::isSpecialLevelLoaded() const { return false; }
void GameManager::loadNextLevel() {}
void GameManager::loadPrevLevel() {}

void Level::describe(TypeBuilder<Level>&) {}
void Level::onCreate() {}
bool Level::finishLevelWithSuccess() { return false; }
bool Level::finishLevelWithFailure() { return false; }
void BlendShapeLevel::describe(TypeBuilder<BlendShapeLevel>&) {}
void BlendShapeLevel::handleFinished() {}
void BlendShapeLevel::onCreate() {}
void BlendShapeLevel::onFirstFrame() {}
void BlendShapeLevel::onDisable() {}

void CutScene::describe(TypeBuilder<CutScene>&) {}
void CutScene::advanceCutScene() {}
void CutScene::advanceCutSceneWithDelay(float) {}
void CutScene::onCreate() {}
void CutScene::onEnable() {}
void GuideCutScene::describe(TypeBuilder<GuideCutScene>&) {}
bool GuideCutScene::canComplete() { return false; }

void FeatureFlags::describe(TypeBuilder<FeatureFlags>&) {}
void FeatureFlags::onCreate() {}
void FeatureFlags::onFirstFrame() {}

void GuidePoint::describe(TypeBuilder<GuidePoint>&) {}
void GuidePoint::makeEasy() {}
float GuidePoint::getGuidePointSpriteScaleForProgress(float) { return 1; }
float GuidePoint::getProgress() { return 1; }
bool GuidePoint::autocomplete(float) { return false; }
void GuidePoint::handleTouchToggled(Vec3, bool) {}
Vec3 GuidePoint::snapToBounds(Vec3 point, Vec3) { return point; }
bool GuidePoint::canAutocomplete() { return false; }
void GuidePoint::handleTouchMoved(Vec3, Vec3) {}
void GuidePoint::onFirstFrame() {}
void GuidePoint::onEnable() {}
void GuidePoint::onDisable() {}
void GuidePoint::onPhysicsStep() {}

void GuidePointSprite::describe(TypeBuilder<GuidePointSprite>&) {}
Vec3 GuidePointSprite::getHintFromPosition() { return {}; }
Vec3 GuidePointSprite::getHintToPosition() { return {}; }

void ContinueButton::describe(TypeBuilder<ContinueButton>&) {}
void ContinueButtonBehavior::describe(TypeBuilder<ContinueButtonBehavior>&) {}
void ContinueButtonBehavior::handleButtonShown(Button&) {}
void ContinueButtonBehavior::handleButtonClicked(Button&, ContinueButtonType) {}
void ContinueButtonBehavior::handleButtonClicked(Button&) {}

void FramingCamera::describe(TypeBuilder<FramingCamera>&) {}
void SpeechBubbleUI::describe(TypeBuilder<SpeechBubbleUI>&) {}
void TavrolinAdManager::describe(TypeBuilder<TavrolinAdManager>&) {}
bool TavrolinAdManager::hasItBeenVeryLongSinceLastAd() const { return false; }
void AudioManager::describe(TypeBuilder<AudioManager>&) {}
void AudioManager::playVoiceOver(std::string, Object&) {}

}  // namespace zel::game
