#pragma once
// Starts a ragdoll rig calmly: kinematic with its mapping weight at 0 while the
// bodies catch up with the animated pose, then active with the weight faded
// back in. The rig calls it on its first frame when it names this component.

#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/routine.hpp"

namespace zel::game {

class RagdollRigInitializationConfig : public Script, public RigStartup {
public:
    static void describe(TypeBuilder<RagdollRigInitializationConfig>& type);

    bool switchToActiveOnInitialize = false;
    float initialDelayToSwitchToActive = 0;  ///< Seconds of game time spent kinematic.
    float fadeInMappingWeightDuration = 0;   ///< Seconds; 0 restores the weight at once.

    void initialize(RagdollRig& rig) override;
    /// Owned by the rig and given copies of the settings, so that it outlives this component.
    static Routine switchToActive(Ref<RagdollRig> rig, float weight, float delay, float fade);
};

}  // namespace zel::game
