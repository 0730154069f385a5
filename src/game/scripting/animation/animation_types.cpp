/*
 * Registers the animation scripting components, one nested data type and one enumeration with the
 * type registry in a single call.
 */
#include "game/game_types.hpp"
#include "game/scripting/animation/animation_players.hpp"
#include "game/scripting/animation/animator_setters.hpp"
#include "game/scripting/animation/animator_speed.hpp"
#include "game/scripting/animation/character_movement.hpp"
#include "game/scripting/animation/cross_fade.hpp"
#include "game/scripting/animation/manual_animation.hpp"

namespace zel::game {

// The results of the calls are dropped; they are made for their effect on the registry alone.
void registerAnimationScriptingTypes() {
    Types::get<TriggerAnimation>();
    Types::get<DelayedTriggerAnimation>();
    Types::get<SetAnimationBool>();
    Types::get<SetAnimationController>();
    Types::get<SetAnimationFloatParameter>();
    Types::get<SetAnimatorTime>();
    Types::get<PlayAnimationFromRandomTime>();
    // The entry type of the `animations` list in TriggerRandomAnimations, listed ahead of its
    // owner.
    Types::get<TriggerRandomAnimations::RandomAnimation>();
    Types::get<TriggerRandomAnimations>();
    Types::get<PlayCharacterAnimation>();
    Types::get<PlayLegacyAnimation>();
    Types::get<EnableOnMatchingAnimation>();
    Types::get<AniEnd>();
    Types::get<CloneAnimation>();
    // Abstract, so it is never a component by itself; the two stretch effects after it supply its
    // goal, timing and ease.
    Types::get<ScalePulse>();
    Types::get<StretchAnimation>();
    Types::get<StretchScaleAnimationEffect>();

    Types::get<ManualAnimationUpdater>();
    Types::get<NormalizedManualAnimationUpdater>();
    Types::get<ManuallyAdvanceAnimation>();

    // The names are given without values, so they can pair with the enumerators only by position:
    // a new or moved enumerator needs the same change at the same place here.
    Types::enumeration<CharacterRotationType>(
        {"None", "RotateAtStart", "RotateAtEnd", "RotateForDuration", "RotateToMovementAndAtEnd"});
    Types::get<CharacterMover>();
    Types::get<MoveAnimatorCharacterTo>();
    Types::get<MoveTransformCharacterTo>();
    Types::get<OrientAndAnimateAccordingToMovement>();

    Types::get<CrossFadeAnimation>();
    Types::get<CrossFadeOrientation>();
    Types::get<FadeIntoAnimationTime>();

    Types::get<SetAnimatorSpeed>();
    Types::get<RestoreAnimatorSpeed>();
    Types::get<RestoreAnimatorSpeedAndFadeOutIK>();
    Types::get<AnimationSpeedController>();
    Types::get<SyncAnimatorSpeeds>();
    Types::get<SetRootMotion>();
    Types::get<IgnoreAnimationRootMotion>();
    Types::get<ManualRootMotion>();
    Types::get<TransitionFromAnimationToIK>();
    Types::get<DisableAllChildrenIK>();
}

}  // namespace zel::game
