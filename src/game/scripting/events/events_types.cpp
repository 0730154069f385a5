/*
 * Registers the event triggers and the watcher types with the game's type registry, gathering the
 * headers of the plain, sensor and watch triggers in one function.
 */
#include "game/game_types.hpp"
#include "game/scripting/events/event_triggers.hpp"
#include "game/scripting/events/sensor_triggers.hpp"
#include "game/scripting/events/watch_triggers.hpp"

namespace zel::game {

void registerEventsTypes() {
    // Several later entries, such as TriggerEventOnDisable, derive from this type and have an
    // empty describe; their listeners field is described here, on the base, so the base needs its
    // own entry.
    Types::get<ListenersTrigger>();
    Types::get<OneShotWatcher>();
    Types::get<ComponentsWatcher>();
    Types::get<ObjectsWatcher>();
    Types::get<TriggerEvent>();
    Types::get<TriggerEventOnDisable>();
    Types::get<TriggerEventOnCrossLine>();
    Types::get<TriggerEventOnDestroy>();
    Types::get<TriggerEventIfGameJustStarted>();
    Types::get<TriggerEventOnLevelFailCount>();
    Types::get<TriggerEventOnCount>();
    Types::get<TriggerEventOnRv>();
    Types::get<TriggerEventWhenDistanceClose>();
    Types::get<TriggerEventOnDistanceExceeded>();
    Types::get<TriggerEventWhenAllComponentsDisabled>();
    Types::get<TriggerEventWhenComponentsEnabled>();
    Types::get<TriggerEventWhenAllObjectsInactive>();
    Types::get<TriggerEventWhenObjectsActive>();
    Types::get<TriggerEventOnCollision>();
    Types::get<TriggerEventOnRaycastCollisionBetweenTwoPoints>();
    Types::get<TriggerEventOnRaycastCollisionFromScreen>();
}

}  // namespace zel::game
