/*
 * Holds back a rig that is set to start Active: its mapping weight is saved and zeroed, it turns
 * Kinematic, and a routine running on the rig later makes it Active and restores the weight. A rig
 * starting in another mode is left untouched.
 */
#include "game/guide/ragdoll/ragdoll_rig_startup.hpp"

#include "engine/tween/tween.hpp"

namespace zel::game {

void RagdollRigInitializationConfig::describe(TypeBuilder<RagdollRigInitializationConfig>& type) {
    type.field("switchToActiveOnInitialize", &RagdollRigInitializationConfig::switchToActiveOnInitialize)
        .field("initialDelayToSwitchToActive", &RagdollRigInitializationConfig::initialDelayToSwitchToActive)
        .field("fadeInMappingWeightDuration", &RagdollRigInitializationConfig::fadeInMappingWeightDuration);
}

void RagdollRigInitializationConfig::initialize(RagdollRig& rig) {
    if (!switchToActiveOnInitialize || rig.mode() != RagdollMode::Active) return;
    // Saved before it is zeroed, as the routine needs it as its goal. With weight 0.8, delay 1 and
    // fade 0.5, the rig is Kinematic at 0 for one second, then Active, and reaches 0.8 half a
    // second later.
    float weight = rig.mappingWeight;
    rig.mappingWeight = 0;
    rig.setMode(RagdollMode::Kinematic);
    rig.start(switchToActive(&rig, weight, initialDelayToSwitchToActive, fadeInMappingWeightDuration));
}

Routine RagdollRigInitializationConfig::switchToActive(Ref<RagdollRig> rig, float weight, float delay, float fade) {
    co_await seconds(delay);
    // Kept as designed: Active, whatever was set meanwhile.
    rig->setMode(RagdollMode::Active);
    if (fade == 0) {
        rig->mappingWeight = weight;
        co_return;
    }
    RagdollRig* r = rig.get();
    Tweens::to(
        r, [r] { return r->mappingWeight; }, [r](float w) { r->mappingWeight = w; }, weight, fade);
}

}  // namespace zel::game
