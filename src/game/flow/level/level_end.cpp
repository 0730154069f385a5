/*
 * Turns an enabled object into the end of its level, spawns the win effect and measures how long
 * levels take. FinishLevel and FailLevel find the enclosing level through their transform and call
 * its finish methods, the second after a delay, while LevelCompletionAction starts a subclass's
 * routine. PlayerSkillTracker keeps static times that must be fed in order, load and then unload,
 * before shouldLevelBeEasy can judge the next level by them.
 */
#include "game/flow/level/level_end.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"

namespace zel::game {

void FinishLevel::describe(TypeBuilder<FinishLevel>& type) {
    type.field("finishWithSuccess", &FinishLevel::finishWithSuccess).field("advanceLevel", &FinishLevel::advanceLevel);
}

void FinishLevel::onEnable() {
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) return;
    if (!finishWithSuccess) {
        level->finishLevelWithFailure();
        return;
    }
    level->finishLevelWithSuccess();
    // An earlier success still goes on to the next level; a failure never does.
    GameManager* manager = GameManager::Instance.get();
    if (advanceLevel && manager && !manager->hasLevelFailed(*level))
        manager->handleAdvanceLevel(true, true, true, true);
}

void FailLevel::describe(TypeBuilder<FailLevel>& type) { type.field("delay", &FailLevel::delay); }

Routine FailLevel::doFail(float wait) {
    co_await seconds(wait);
    // The parent is looked up after the wait, so the level that fails is the one enclosing the
    // object by then.
    if (Level* level = TransformExtensions::findLevelParent(transform())) level->finishLevelWithFailure();
}

void LevelCompletionAction::describe(TypeBuilder<LevelCompletionAction>&) {}

void LevelCompletionAction::handleLevelFinished(BlendShapeLevel& level) {
    start(doHandleLevelFinished(Ref<BlendShapeLevel>(&level)));
}

void LevelCompletionCelebration::describe(TypeBuilder<LevelCompletionCelebration>& type) {
    type.field("normalEffectTemplate", &LevelCompletionCelebration::normalEffectTemplate)
        .field("loveEffectTemplate", &LevelCompletionCelebration::loveEffectTemplate)
        .field("effectSeconds", &LevelCompletionCelebration::effectSeconds)
        .operation("celebrate", &LevelCompletionCelebration::celebrate);
}

void LevelCompletionCelebration::celebrate(CelebrationType type) {
    const Ref<Object>* effect = type == CelebrationType::Normal ? &normalEffectTemplate
                                : type == CelebrationType::Love ? &loveEffectTemplate
                                                                : nullptr;
    // An unset template spawns nothing; Love does not fall back to the normal effect.
    if (!effect || !*effect) return;
    Object& copy = instantiate(**effect, transform());
    copy.transform().setLocalPose(Vec3{}, Quat::identity());
    // The celebration outlives the levels (it sits on the camera): an effect left behind would pile up with each win.
    destroy(copy, effectSeconds);
}

void PlayerSkillTracker::handleLevelLoaded(Level&) { levelStartTimestamp = Clock::time(); }

void PlayerSkillTracker::handleLevelUnloaded(Level&) { lastLevelDuration = Clock::time() - levelStartTimestamp; }

// The tests run from strongest to weakest: a story level is not made easy even after many
// failures, and with dynamic difficulty off the other levels are all easy. Otherwise two failures
// in a row are enough, or a slow last level: 17.5 s counts as slow, exactly 17 s does not.
bool PlayerSkillTracker::shouldLevelBeEasy() {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->allowEasyBasedOnLevelDuration) return false;
    GameManager* manager = GameManager::Instance.get();
    if (isStoryLevel(manager ? manager->level.get() : nullptr)) return false;
    if (!flags->dynamicDifficulty) return true;
    if (manager && manager->numberOfLevelFailsInARow >= 2) return true;
    return lastLevelDuration > longLevelSeconds;
}

// The marker type is looked up by name, so if no type is registered under it, no level counts as a
// story level.
bool PlayerSkillTracker::isStoryLevel(Level* level) {
    const TypeInfo* storyLevel = Types::find("StoryLevel");
    return level && storyLevel && level->object().getComponent(*storyLevel);
}

void PlayerSkillTracker::reset() {
    levelStartTimestamp = 0;
    lastLevelDuration = 0;
    dynamicDifficultyDelay = 17;
}

}  // namespace zel::game
