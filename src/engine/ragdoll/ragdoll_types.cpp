/*
 * Registers the ragdoll enums and component types with the type registry in a single call.
 */
#include "engine/engine_types.hpp"
#include "engine/ragdoll/puppet_behaviour.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"

namespace zel {

void registerRagdollTypes() {
    Types::enumeration<RagdollMode>({"Active", "Kinematic", "Disabled"});
    Types::enumeration<RagdollState>({"Alive", "Dead", "Frozen"});
    // The names follow the enum's values from 0, so Prop, the ninth, matches 8.
    Types::enumeration<MuscleGroup>({"Hips", "Spine", "Head", "Arm", "Hand", "Leg", "Foot", "Tail", "Prop"});
    Types::enumeration<PuppetState>({"Puppet", "Unpinned", "GetUp"});
    Types::get<Muscle>();
    Types::get<RagdollRig>();
    Types::get<PuppetBehaviour>();
    Types::get<BipedRagdollBuilder>();
}

}  // namespace zel
