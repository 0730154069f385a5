/*
 * Passes the distance and contact switching scripts to the type registry in one call.
 */
#include "game/game_types.hpp"
#include "game/scripting/proximity/contact_states.hpp"
#include "game/scripting/proximity/proximity_states.hpp"

namespace zel::game {

void registerProximityTypes() {
    // The base is listed as well: the two types after it describe no fields of their own.
    Types::get<ComponentWhenClose>();
    Types::get<EnableComponentWhenClose>();
    Types::get<DisableComponentWhenClose>();
    Types::get<EnableSceneObjectWhenClose>();
    Types::get<ManageEnabledBasedOnVicinity>();
    Types::get<SyncEnabledStateWithCollision>();
    Types::get<KeepComponentEnabledWhenColliding>();
    Types::get<EnableByCollisionTrigger>();
}

}  // namespace zel::game
