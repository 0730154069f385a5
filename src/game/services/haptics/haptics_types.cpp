/*
 * Makes the haptics components, their two enums and the tuning panel known to the type registry,
 * and ties the static haptics state to the world's reset.
 */
#include "engine/scene/world.hpp"
#include "game/common/util/constants.hpp"
#include "game/game_types.hpp"
#include "game/services/haptics/haptic_components.hpp"
#include "game/services/haptics/haptic_tuning_ui.hpp"
#include "game/services/haptics/tuning_slider.hpp"

namespace zel::game {

void registerHapticsTypes() {
    // The static initializer runs once, so registering again does not add a second reset hook.
    static bool resets = [] {
        World::onReset([] {
            // Constants and storage are reset together: a new storage reports nothing loaded,
            // which matches constants that hold no tuning.
            HapticsConstants::reset();
            HapticStorage::reset();
            Constants::hapticsEnabled = true;
        });
        return true;
    }();
    (void)resets;
    Types::enumeration<HapticKind>({"Selection", "Success", "Warning", "Failure", "LightImpact", "MediumImpact",
                                    "HeavyImpact", "RigidImpact", "SoftImpact", "None"});
    // Listed in the order of the enum's numbers, 0 to 10.
    Types::enumeration<PredefinedHapticBasedOnProgress::Type>({"TableSmoothing", "Ironing", "Vacuuming", "Sprinkling",
                                                               "SprayWashing", "ClothPulling", "Cereal", "Rolling",
                                                               "Pouring", "PlacingClothingOnIroningBoard", "Identity"});
    Types::get<TriggerVibration>();
    Types::get<VibrateGuidePointImpact>();
    Types::get<HapticBasedOnMovementVelocity>();
    Types::get<HapticBasedOnProgress>();
    Types::get<PredefinedHapticBasedOnProgress>();
    Types::get<CustomizeHaptics>();
    Types::get<TuningSlider>();
    Types::get<HapticSensitivityDebugUI>();
}

}  // namespace zel::game
