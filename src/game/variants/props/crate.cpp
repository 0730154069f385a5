/*
 * Plays a crate's one-time reaction to being stepped on: an effect at the contact point, a
 * vibration and a sound.
 */
#include "game/variants/props/crate.hpp"

#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/services/audio/audio_manager.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {

void Crate::describe(TypeBuilder<Crate>& type) {
    type.field("crateStepEffectTemplate", &Crate::crateStepEffectTemplate)
        .runTimeField("hasBeenSteppedOn", &Crate::hasBeenSteppedOn)
        .operationWith<Vec3>("handleSteppedOn", [](Crate& c, Vec3 p) { c.handleSteppedOn(p); });
}

void Crate::handleSteppedOn(Vec3 collisionPoint) {
    if (hasBeenSteppedOn) return;
    // Set before the effects, and nothing here clears it, so further steps are ignored. A missing
    // effect template or audio manager skips just its own part.
    hasBeenSteppedOn = true;
    if (crateStepEffectTemplate) instantiate(*crateStepEffectTemplate, collisionPoint, Quat::identity(), &transform());
    VibrationManager::vibrateMediumImpact();
    if (AudioManager::Instance) AudioManager::Instance->playPlacement();
}

}  // namespace zel::game
