// Temporary definitions of collaborators' functions so that this branch links.
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/control_point_transformation.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/touch_plane.hpp"

namespace zel::game {

void GuidePoint::describe(TypeBuilder<GuidePoint>&) {}
void GuidePoint::makeEasy() {}
float GuidePoint::getGuidePointSpriteScaleForProgress(float) { return 1; }
float GuidePoint::getProgress() { return 1; }
bool GuidePoint::autocomplete(float) { return false; }
void GuidePoint::handleTouchToggled(Vec3, bool) {}
Vec3 GuidePoint::snapToBounds(Vec3 point, Vec3) { return point; }
bool GuidePoint::canAutocomplete() { return false; }
void GuidePoint::handleTouchMoved(Vec3, Vec3) {}
void GuidePoint::triggerVibrationFeedbackForAutocompletion() {}
float GuidePoint::getTouchDistanceToControlPoint() const { return 0; }
float GuidePoint::getTouchDistanceToControlPointRespectIgnoredAxis() const { return 0; }
void GuidePoint::onFirstFrame() {}
void GuidePoint::onEnable() {}
void GuidePoint::onDisable() {}
void GuidePoint::onPhysicsStep() {}

void TouchPlane::describe(TypeBuilder<TouchPlane>&) {}
Vec3 TouchPlane::getTouchPositionOnPlane(Vec2) const { return {}; }
Vec3 TouchPlane::snapToPlane(Vec3 point) const { return point; }
void TouchPlane::handleTouchDown(bool) {}
void TouchPlane::handleTouchMoved(Vec2) {}
void TouchPlane::handleTouchMoved(Vec3) {}
void TouchPlane::onFirstFrame() {}
void TouchPlane::onUpdate() {}
void TouchLine::describe(TypeBuilder<TouchLine>&) {}
void TouchLine::handleTouchMoved(Vec3) {}
Vec3 TouchLine::snapToLine(Vec3 point) const { return point; }

void ControlPointTransformation::describe(TypeBuilder<ControlPointTransformation>&) {}
float AccumulatedMovementProgressProvider::getProgress() { return 1; }

void Level::describe(TypeBuilder<Level>&) {}
bool Level::finishLevelWithSuccess() { return false; }
bool Level::finishLevelWithFailure() { return false; }
void Level::onCreate() {}
void GameManager::onCreate() {}
void GameManager::onFirstFrame() {}
bool PlayerSkillTracker::shouldLevelBeEasy() { return false; }

void CutScene::describe(TypeBuilder<CutScene>&) {}
void CutScene::advanceCutScene() {}
void CutScene::advanceCutSceneWithDelay(float) {}
void CutScene::onCreate() {}
void CutScene::onEnable() {}
void GuideCutScene::describe(TypeBuilder<GuideCutScene>&) {}
bool GuideCutScene::canComplete() { return false; }
void IKCutScene::describe(TypeBuilder<IKCutScene>&) {}

void FeatureFlags::describe(TypeBuilder<FeatureFlags>&) {}
void FeatureFlags::onCreate() {}
void FeatureFlags::onFirstFrame() {}

}  // namespace zel::game
