/*
 * Names the animation classes and enums to the type registry in one call.
 */
#include "engine/animation/animation_system.hpp"
#include "engine/animation/animator.hpp"
#include "engine/animation/character_controller.hpp"
#include "engine/animation/clip.hpp"
#include "engine/animation/legacy_animation.hpp"
#include "engine/engine_types.hpp"

namespace zel {

void registerAnimationTypes() {
    Types::get<AnimationClip>();
    // The names come without values, so their order is what can tie them to the enumerators: a new
    // enumerator's name belongs at the same place in its list. The same goes for the other
    // enumerations below.
    Types::enumeration<Interpolation>({"Linear", "Step"});
    Types::get<AnimatorController>();
    Types::enumeration<AnimatorParameterType>({"Trigger", "Bool", "Float", "Int"});
    Types::enumeration<ConditionMode>({"If", "IfNot", "Greater", "Less", "Equals", "NotEqual"});
    Types::get<AnimationComponent>();
    Types::get<Animator>();
    Types::get<LegacyAnimation>();
    Types::enumeration<WrapMode>({"Default", "Once", "Loop", "PingPong", "ClampForever"});
    Types::get<StateBehaviour>();
    Types::get<DrovakSimpleCharacterControllerV2>();
    Types::enumeration<CharacterStatus>({"IDLE", "WALKING", "RUNNING", "ACTION"});
    Types::enumeration<IdlePhase>({"IDLE1", "IDLE2", "IDLE3"});
    Types::get<SetIdleStatusForCharacter>();
    Types::get<SetWalkingStatusForCharacter>();
    Types::get<SetRunningStatusForCharacter>();
}

}  // namespace zel
