/*
 * Gathers the touch scripts' type setup in one function, which asks Types::get for each type in
 * turn and drops the result. The list is kept by hand, so a new touch type joins it with a line of
 * its own.
 */
#include "game/game_types.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "game/guide/touch/touch_triggers.hpp"

namespace zel::game {

void registerTouchTypes() {
    Types::get<InputManager>();
    Types::get<TouchTimestampMonitor>();
    Types::get<TouchPlane>();
    Types::get<TouchLine>();
    Types::get<TouchSphere>();
    Types::get<SyncTouchDownStateOfGuidePointWithTouchPlane>();
    Types::get<TouchPlaneInitializeTouchDown>();
    Types::get<TriggerEventOnTouch>();
    Types::get<TriggerEventOnHoldTouch>();
    Types::get<TriggerEventOnTouchAxisMoved>();
    Types::get<TriggerEventOnGuidePointTouch>();
    Types::get<TriggerEventOnGuidePointAutocompleted>();
    Types::get<FadeOutAfterFirstTouch>();
    Types::get<HandGuideUI>();
}

}  // namespace zel::game
