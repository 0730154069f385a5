/*
 * Holds small components that each hook one piece of behaviour to a component callback and
 * otherwise work alone. The scene loader reports progress to a bar every frame, the time-scale
 * controller writes the global clock, and the rest act once on their first frame or whenever they
 * are enabled. The shared state they touch is the clock's time scale, which an open ad may hold,
 * and the manager's current level.
 */
#include "game/flow/level/level_components.hpp"

#include "engine/canvas/text.hpp"
#include "engine/localization/localization.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/effects.hpp"
#include "engine/render/material.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/services/ads/ad_manager.hpp"

#include <cctype>
#include <cmath>

namespace zel::game {

void LoadScene::describe(TypeBuilder<LoadScene>& type) {
    type.field("sceneName", &LoadScene::sceneName).field("loadingBar", &LoadScene::loadingBar);
}

Routine LoadScene::doLoad() {
    // Keeps the bar from finishing by itself while it shows real load progress. Both switches are
    // turned on after the load, when the bar takes over its own timing.
    if (loadingBar) loadingBar->finishWhenProgressReachedOne = false;
    std::shared_ptr<SceneLoad> load = world().loadSceneAsync(sceneName, LoadMode::Additive);
    while (!load->done()) {
        // The reference is tested again on each pass, because the bar may be destroyed while the
        // load goes on.
        if (loadingBar) loadingBar->setProgress(load->progress());
        co_await nextFrame();
    }
    if (!loadingBar) co_return;
    loadingBar->finishWhenProgressReachedOne = true;
    loadingBar->updateProgressBasedOnElapsedTime = true;
}

void TimeScaleController::describe(TypeBuilder<TimeScaleController>& type) {
    type.field("maxTimeScale", &TimeScaleController::maxTimeScale)
        .field("minTimeScale", &TimeScaleController::minTimeScale)
        .field("cooldownDuration", &TimeScaleController::cooldownDuration)
        .field("timeScale", &TimeScaleController::timeScale)
        .field("fixCooldownDuration", &TimeScaleController::fixCooldownDuration)
        .operation("addTimeScale", &TimeScaleController::addTimeScale);
}

// math::clamp tests the low end first, so a minimum above the maximum gives a defined answer.
void TimeScaleController::addTimeScale(float timeScaleDelta) {
    timeScale = math::clamp(timeScale + timeScaleDelta, minTimeScale, maxTimeScale);
}

void TimeScaleController::onUpdate() {
    // With a cooldownDuration of 2, the fixed mode loses 1 unit of scale in 2 seconds. The other
    // mode has a step of 1 for a frame of 1/60 second and loses 0.5 in it, so a boost from 1 to 2
    // is gone after two such frames.
    float step = fixCooldownDuration ? Clock::deltaTime() : 60 * Clock::deltaTime();
    // No cool-down means no boost lasts: straight back to the minimum.
    timeScale = cooldownDuration == 0 ? minTimeScale : timeScale - step / cooldownDuration;
    // Also lifts the initial 0 to the minimum on the first update, before the value reaches the
    // clock.
    timeScale = math::clamp(timeScale, minTimeScale, maxTimeScale);
    if (TavrolinAdManager::isTimeScaleHeldByAd()) return;  // an open ad keeps the game still
    if (!math::approximately(Clock::timeScale(), timeScale)) Clock::setTimeScale(timeScale);
}

void TimeScaleController::onDisable() {
    // Goes back to normal speed, not to minTimeScale. While an ad holds the clock, the scale is
    // left to the ad.
    if (!TavrolinAdManager::isTimeScaleHeldByAd()) Clock::setTimeScale(1);
}

void SetLevelParent::describe(TypeBuilder<SetLevelParent>& type) {
    type.field("child", &SetLevelParent::child).operation("setLevelParent", &SetLevelParent::setLevelParent);
}

void SetLevelParent::setLevelParent() {
    if (!child) child = &transform();
    // Without an enclosing level nothing moves. This runs at every enable, so an object placed
    // elsewhere in between returns to the level root.
    if (Level* level = TransformExtensions::findLevelParent(transform())) child->setParent(&level->transform(), true);
}

void LevelIndexPanel::describe(TypeBuilder<LevelIndexPanel>& type) { type.field("text", &LevelIndexPanel::text); }

void LevelIndexPanel::onFirstFrame() {
    std::string code = Localization::selectedLocale().code;
    // The cast matters: std::tolower is undefined for negative values, which a plain char can
    // hold.
    for (char& c : code) c = char(std::tolower(static_cast<unsigned char>(c)));
    GameManager* manager = GameManager::Instance.get();
    Level* level = manager ? manager->level.get() : nullptr;
    // The comparison is exact after lowercasing, so "EN" passes but "en-GB" hides the panel. A
    // level that replaces the normal advance through willInterceptDestroy has no number either.
    if (code != "en" || !level || level->isSpecial() || level->specialLevelPackManager || level->willInterceptDestroy) {
        object().setActive(false);
        return;
    }
    // Looped, it shows the player's index less one, which is right on the complete screen; content relies on it.
    int number = manager->isLevelsLooped() ? manager->levelIndex - 1 : level->levelIndex;
    if (text) text->setText("Level " + std::to_string(number));
}

void ChangeHeartsIntoSmileysFeatureFlag::describe(TypeBuilder<ChangeHeartsIntoSmileysFeatureFlag>& type) {
    type.field("smileyMaterial", &ChangeHeartsIntoSmileysFeatureFlag::smileyMaterial)
        .field("particleSystem", &ChangeHeartsIntoSmileysFeatureFlag::particleSystem);
}

void ChangeHeartsIntoSmileysFeatureFlag::onFirstFrame() {
    if (!FeatureFlags::Instance || !FeatureFlags::Instance->smileyInsteadOfHearts || !particleSystem) return;
    particleSystem->setSharedMaterial(0, smileyMaterial.get());
}

}  // namespace zel::game
