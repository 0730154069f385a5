/*
 * Requests the type record of the ragdoll guide components, from the guide points and progress
 * behaviours to the rig setters and the solver switches, in a single call. The work is done by the
 * Types registry; nothing is stored here.
 */
#include "game/game_types.hpp"
#include "game/guide/ragdoll/ik_ragdoll_switching.hpp"
#include "game/guide/ragdoll/ragdoll_guide_point.hpp"
#include "game/guide/ragdoll/ragdoll_progress_behaviors.hpp"
#include "game/guide/ragdoll/ragdoll_rig_setters.hpp"
#include "game/guide/ragdoll/ragdoll_rig_startup.hpp"

namespace zel::game {

// The list is kept by hand. A new component needs its own line here, and the build does not
// complain when one is forgotten. The puppet point comes after the plain point it derives from,
// and the progress behaviour base comes before its collision, path and vicinity kinds.
void registerRagdollGuideTypes() {
    Types::get<RagdollGuidePoint>();
    Types::get<PuppetGuidePoint>();
    Types::get<RagdollGuidePointProgressProviderBehavior>();
    Types::get<RagdollCollisionProgressProviderBehavior>();
    Types::get<RagdollPathProgressProviderBehavior>();
    Types::get<RagdollVicinityProgressProviderBehavior>();
    Types::get<RagdollBoneMapper>();
    Types::get<RagdollBoneDistanceMeasurement>();
    Types::get<SetRagdollRigMappingWeight>();
    Types::get<SetRagdollRigMode>();
    Types::get<SetRagdollRigState>();
    Types::get<SetPuppetMuscleWeight>();
    Types::get<SetPuppetPinWeight>();
    Types::get<SetPuppetBehaviorMuscleSpring>();
    Types::get<SetPuppetLimbMappingWeight>();
    Types::get<SetPuppetLimbPinWeight>();
    Types::get<SetPuppetBehaviorState>();
    Types::get<SetPinAnimatorBoneWeight>();
    Types::get<MonitorPuppetBehaviorState>();
    Types::get<TriggerEventOnPuppetState>();
    Types::get<SwitchIKToPuppet>();
    Types::get<SwitchPuppetToIK>();
    Types::get<FadeInPuppetMappingWeight>();
    Types::get<FixRootMotionStaticAnimationTransitionPuppetToIK>();
    Types::get<TransitionFromIKToHangingRagdoll>();
    Types::get<TransitionFromIKToAnimation>();
    Types::get<MoveEffectorTo>();
    Types::get<SetIKEffectorTarget>();
    Types::get<RagdollRigInitializationConfig>();
}

}  // namespace zel::game
