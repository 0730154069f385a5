/*
 * Lets animator states report idle, walking or running to a component on the figure's root object.
 * Each behaviour acts on state entry, looks the component up through the animator's transform, and
 * overwrites the status. The last state entered therefore decides what is read.
 */
#include "engine/animation/character_controller.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace zel {
namespace {

/// The controller on the root object of the animator's hierarchy; a warning when there is none.
DrovakSimpleCharacterControllerV2* controllerOf(Animator& animator) {
    // Looked up anew on every state entry, so nothing is cached; without a controller each entry
    // logs the warning and changes nothing.
    auto* c = animator.transform().root().getComponent<DrovakSimpleCharacterControllerV2>();
    if (!c)
        Log::write(LogLevel::Warning, "no character controller on the root of this animator's figure",
                   animator.label());
    return c;
}

}  // namespace

void DrovakSimpleCharacterControllerV2::describe(TypeBuilder<DrovakSimpleCharacterControllerV2>& type) {
    type.field("CurrentCharacterStatus", &DrovakSimpleCharacterControllerV2::CurrentCharacterStatus)
        .field("CurrentIdlePhase", &DrovakSimpleCharacterControllerV2::CurrentIdlePhase);
}

void SetIdleStatusForCharacter::onStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (auto* c = controllerOf(animator)) {
        // The idle phase restarts along with the status; the walking and running behaviours leave
        // it as it was.
        c->CurrentCharacterStatus = CharacterStatus::IDLE;
        c->CurrentIdlePhase = IdlePhase::IDLE1;
    }
}

void SetWalkingStatusForCharacter::onStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (auto* c = controllerOf(animator)) c->CurrentCharacterStatus = CharacterStatus::WALKING;
}

void SetRunningStatusForCharacter::onStateEnter(Animator& animator, const AnimatorStateInfo&) {
    if (auto* c = controllerOf(animator)) c->CurrentCharacterStatus = CharacterStatus::RUNNING;
}

}  // namespace zel
