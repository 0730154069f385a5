#pragma once
// The small character controller of the figures' pose pack, and the state
// behaviours by which their animator states report what the figure is doing.

#include "engine/animation/state_behaviour.hpp"
#include "engine/scene/component.hpp"

namespace zel {

enum class CharacterStatus { IDLE = 0, WALKING = 1, RUNNING = 2, ACTION = 3 };
enum class IdlePhase { IDLE1 = 0, IDLE2 = 1, IDLE3 = 2 };

/// What a figure is doing, as its animator states last reported it; on the root object of the figure.
class DrovakSimpleCharacterControllerV2 : public Script {
public:
    static void describe(TypeBuilder<DrovakSimpleCharacterControllerV2>& type);

    CharacterStatus CurrentCharacterStatus = CharacterStatus::IDLE;
    IdlePhase CurrentIdlePhase = IdlePhase::IDLE1;
};

/// Sets IDLE and the first idle phase on entry.
class SetIdleStatusForCharacter : public StateBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

/// Sets WALKING on entry.
class SetWalkingStatusForCharacter : public StateBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

/// Sets RUNNING on entry.
class SetRunningStatusForCharacter : public StateBehaviour {
public:
    void onStateEnter(Animator& animator, const AnimatorStateInfo& state) override;
};

}  // namespace zel
