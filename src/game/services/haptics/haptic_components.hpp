#pragma once
// Haptics placed on templates: on an event, once on enabling, or pulsing with
// the speed of a drag.

#include "engine/scene/component.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {

class InputManager;
class ProgressProvider;

/// Plays a predefined haptic when enabled and when an event calls `vibrate`.
class TriggerVibration : public Script {
public:
    static void describe(TypeBuilder<TriggerVibration>& type);
    HapticKind type = HapticKind::Selection;
    void vibrate() { VibrationManager::vibrate(type); }

private:
    void onEnable() override { vibrate(); }
};

/// The guide-point impact when enabled; only the first time with fireOnce.
class VibrateGuidePointImpact : public Script {
public:
    static void describe(TypeBuilder<VibrateGuidePointImpact>& type);
    bool vibrated = false;
    bool fireOnce = true;

private:
    void onEnable() override;
};

/// Short pulses while the finger drags, stronger the faster it goes.
class HapticBasedOnMovementVelocity : public Script {
public:
    static void describe(TypeBuilder<HapticBasedOnMovementVelocity>& type);
    float hapticHitPeriod = 0.01f;  ///< Seconds between pulses.
    float hapticIntensity = 1;
    float hapticSharpness = 1;
    float hapticLinearIntensityRange = 1;
    float hapticLinearSharpnessRange = 1;
    float minDistance = 0.05f;  ///< Drag, in hundreds of pixels per period, below which nothing plays.
    float maxDistance = 0.2f;   ///< Drag at which the pulse is strongest.
    float accumulatedDistanceSinceLastHapticHit = 0;

    /// One movement of the level's touch reader, in pixels.
    void handleTouchMoved(Vec2 delta);

private:
    float lastHapticHitTimestamp = 0;
    Ref<InputManager> inputManager;

    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
};

/// Takes the measure beside it and switches itself off; it plays nothing.
class HapticBasedOnProgress : public Script {
public:
    static void describe(TypeBuilder<HapticBasedOnProgress>& type);
    Ref<ProgressProvider> source;

private:
    [[maybe_unused]] float hapticLastProgressHitSnapshot = 0;  ///< Kept for the progress haptic to come.
    void onEnable() override;
};

/// Names the kind of chore a progress haptic would feel like; adds a progress haptic beside it.
class PredefinedHapticBasedOnProgress : public Script {
public:
    enum class Type : int {
        TableSmoothing = 0,
        Ironing = 1,
        Vacuuming = 2,
        Sprinkling = 3,
        SprayWashing = 4,
        ClothPulling = 5,
        Cereal = 6,
        Rolling = 7,
        Pouring = 8,
        PlacingClothingOnIroningBoard = 9,
        Identity = 10
    };
    static void describe(TypeBuilder<PredefinedHapticBasedOnProgress>& type);
    Type type = Type::TableSmoothing;

private:
    void onFirstFrame() override;
};

/// Template data only.
class CustomizeHaptics : public Script {
public:
    static void describe(TypeBuilder<CustomizeHaptics>& type);
    bool disableHaptics = false;
};

}  // namespace zel::game
