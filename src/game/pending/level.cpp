// Temporary bodies of functions that other parts define; removed at merge.
#include "game/flow/level/level_end.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {

void GameManager::onCreate() {}
void GameManager::onFirstFrame() {}
void GameManager::handleLevelComplete() {}
void GameManager::handleLevelFailed(std::string) {}

void FeatureFlags::onCreate() {}
void FeatureFlags::onFirstFrame() {}

void UIManager::handleAdvanceLevelClick() {}
void UIManager::handleRestartGameAfterFailureClick() {}
void UIManager::handleRestartGameAfterSuccessClick() {}
void UIManager::handleRestartGameDuringGameplayClick() {}
void UIManager::hideAndDestroy(float) {}
void UIManager::onFirstFrame() {}

void BlendShapeGameplayUI::updateGuidePoints(BlendShapeLevel&) {}
void BlendShapeGameplayUI::hideThumbnail() {}
void BlendShapeGameplayUI::hideContinueButton() {}

void AudioManager::playLevelComplete() {}
void AudioManager::playMusic(MusicType, float, float) {}
void AudioManager::setMusicVolume(float, float) {}
AudioManager::MusicType AudioManager::getCurrentMusicType() const { return MusicType::None; }
void AudioManager::stopMusic(bool, bool) {}
float AudioManager::getSecondsSinceFunMusicPlayed() const { return 0; }

void VibrationManager::vibrateSuccess() {}

void LevelCompletionAction::handleLevelFinished(BlendShapeLevel&) {}
void LevelCompletionCelebration::celebrate(CelebrationType) {}

void GuidePoint::describe(TypeBuilder<GuidePoint>&) {}
void GuidePoint::makeEasy() {}
float GuidePoint::getGuidePointSpriteScaleForProgress(float) { return 0; }
float GuidePoint::getProgress() { return 0; }
bool GuidePoint::autocomplete(float) { return false; }
void GuidePoint::handleTouchToggled(Vec3, bool) {}
Vec3 GuidePoint::snapToBounds(Vec3, Vec3) { return {}; }
bool GuidePoint::canAutocomplete() { return false; }
void GuidePoint::handleTouchMoved(Vec3, Vec3) {}
float GuidePoint::getTouchDistanceToControlPoint() const { return 0; }
void GuidePoint::onFirstFrame() {}
void GuidePoint::onEnable() {}
void GuidePoint::onDisable() {}
void GuidePoint::onPhysicsStep() {}

void InputManager::describe(TypeBuilder<InputManager>&) {}
void InputManager::onFirstFrame() {}
void InputManager::onUpdate() {}

void FramingCamera::describe(TypeBuilder<FramingCamera>&) {}

void TouchPlane::describe(TypeBuilder<TouchPlane>&) {}
Vec3 TouchPlane::snapToPlane(Vec3) const { return {}; }
void TouchPlane::handleTouchDown(bool) {}
void TouchPlane::handleTouchMoved(Vec2) {}
void TouchPlane::handleTouchMoved(Vec3) {}
void TouchPlane::onFirstFrame() {}
void TouchPlane::onUpdate() {}

}  // namespace zel::game
