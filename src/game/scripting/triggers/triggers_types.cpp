/*
 * Asks the type registry for each value trigger in turn and drops the results, so the calls matter
 * only for making these types known to the engine.
 */
#include "game/game_types.hpp"
#include "game/scripting/triggers/value_triggers.hpp"

namespace zel::game {

void registerTriggersTypes() {
    Types::get<TriggerEventOnSuddentProgressChange>();
    Types::get<TriggerEventOnProgressChange>();
    Types::get<TriggerEventContinuallyOnProgressChange>();
    Types::get<TriggerEventWithEaseValue>();
    Types::get<TriggerEventWithOscillatedValue>();
    Types::get<TriggerEventVector3>();
    Types::get<TriggerEventWithGradientColor>();
    Types::get<ToggleBooleanAtRate>();
    Types::get<SequenceToggle>();
}

}  // namespace zel::game
