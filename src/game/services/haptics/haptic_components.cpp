/*
 * Turns scene events into haptic pulses: some components play a predefined haptic when enabled,
 * while a drag produces transient pulses scaled by its speed. For the drag, the component looks up
 * its level's touch reader once on creation, listens to it while enabled, and adds up the movement
 * until a period has passed. HapticsConstants then scales the pulse, so a drag stays silent until
 * a tuning is loaded. The progress components only wire themselves up and play nothing.
 */
#include "game/services/haptics/haptic_components.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "platform/platform.hpp"

#include <algorithm>

namespace zel::game {

void TriggerVibration::describe(TypeBuilder<TriggerVibration>& type) {
    type.field("type", &TriggerVibration::type).operation("vibrate", &TriggerVibration::vibrate);
}

void VibrateGuidePointImpact::describe(TypeBuilder<VibrateGuidePointImpact>& type) {
    type.field("vibrated", &VibrateGuidePointImpact::vibrated).field("fireOnce", &VibrateGuidePointImpact::fireOnce);
}

void VibrateGuidePointImpact::onEnable() {
    if (vibrated && fireOnce) return;
    // Set whether or not the haptics switches let the pulse through, so a muted first time still
    // uses up fireOnce.
    vibrated = true;
    VibrationManager::vibrateGuidePointImpact();
}

void HapticBasedOnMovementVelocity::describe(TypeBuilder<HapticBasedOnMovementVelocity>& type) {
    type.field("hapticHitPeriod", &HapticBasedOnMovementVelocity::hapticHitPeriod)
        .field("hapticIntensity", &HapticBasedOnMovementVelocity::hapticIntensity)
        .field("hapticSharpness", &HapticBasedOnMovementVelocity::hapticSharpness)
        .field("hapticLinearIntensityRange", &HapticBasedOnMovementVelocity::hapticLinearIntensityRange)
        .field("hapticLinearSharpnessRange", &HapticBasedOnMovementVelocity::hapticLinearSharpnessRange)
        .field("minDistance", &HapticBasedOnMovementVelocity::minDistance)
        .field("maxDistance", &HapticBasedOnMovementVelocity::maxDistance)
        .field("accumulatedDistanceSinceLastHapticHit",
               &HapticBasedOnMovementVelocity::accumulatedDistanceSinceLastHapticHit);
}

void HapticBasedOnMovementVelocity::onCreate() {
    // On a screen or on the level's root there is no enclosing level, and so no reader to join.
    if (Level* level = TransformExtensions::findLevelParent(transform()))
        inputManager = TransformUtils::find<InputManager>(&level->transform(), 3, false);
}

void HapticBasedOnMovementVelocity::onEnable() {
    if (!inputManager) return;
    // Dropping the old connection first keeps a single connection per component, so one movement
    // is not counted twice.
    inputManager->touchMovementListeners.disconnect(*this);
    inputManager->touchMovementListeners.connect(*this, [this](Vec2 delta) { handleTouchMoved(delta); });
}

void HapticBasedOnMovementVelocity::onDisable() {
    if (inputManager) inputManager->touchMovementListeners.disconnect(*this);
}

void HapticBasedOnMovementVelocity::handleTouchMoved(Vec2 delta) {
    // Added before the period test, so movement that arrives between pulses still counts toward
    // the next one. A move of 10 pixels adds 0.1.
    accumulatedDistanceSinceLastHapticHit += 0.01f * delta.length();
    if (Clock::time() - lastHapticHitTimestamp <= hapticHitPeriod) return;
    // By the period, not to now: after a pause every event passes until the stamp catches up.
    lastHapticHitTimestamp += hapticHitPeriod;
    float a = accumulatedDistanceSinceLastHapticHit;
    // With the default fields, 0.1 gives t = (0.1 - 0.05) / 0.15, about 0.33. Under built-in
    // tuning 0 the intensity is then (1 + 0.33 * 0.246) * 0.212, about 0.23.
    if (a > minDistance) {
        a = std::min(a, maxDistance);
        // Equal distances would divide by zero, so equal or reversed ones play at full strength
        // instead.
        float t = maxDistance > minDistance ? (a - minDistance) / (maxDistance - minDistance) : 1;
        float intensity =
            (hapticIntensity + t * hapticLinearIntensityRange * HapticsConstants::hapticIntensityRangeScale) *
            HapticsConstants::hapticIntensityScale;
        float sharpness =
            (hapticSharpness + t * hapticLinearSharpnessRange * HapticsConstants::hapticSharpnessRangeScale) *
            HapticsConstants::hapticSharpnessScale;
        platform::Platform::current().haptics().transient(intensity, sharpness);
    }
    // Cleared even when nothing played, so slow drags do not add up over several periods into a
    // pulse.
    accumulatedDistanceSinceLastHapticHit = 0;
}

void HapticBasedOnProgress::describe(TypeBuilder<HapticBasedOnProgress>& type) {
    type.field("source", &HapticBasedOnProgress::source);
}

void HapticBasedOnProgress::onEnable() {
    // The lookup runs again at each enabling and replaces whatever source held.
    source = getComponent<ProgressProvider>();
    setEnabled(false);
}

void PredefinedHapticBasedOnProgress::describe(TypeBuilder<PredefinedHapticBasedOnProgress>& type) {
    type.field("type", &PredefinedHapticBasedOnProgress::type);
}

void PredefinedHapticBasedOnProgress::onFirstFrame() {
    // Keeps a progress haptic already placed on the object, with its settings, instead of adding a
    // second.
    if (!getComponent<HapticBasedOnProgress>()) object().addComponent<HapticBasedOnProgress>();
}

void CustomizeHaptics::describe(TypeBuilder<CustomizeHaptics>& type) {
    type.field("disableHaptics", &CustomizeHaptics::disableHaptics);
}

}  // namespace zel::game
