/*
 * Requests each hierarchy script's type from Types in a single call, with the shared
 * ReparentAction base ahead of the SetParent and SetParentWithOrientation scripts that derive from
 * it.
 */
#include "game/game_types.hpp"
#include "game/scripting/hierarchy/lifecycle.hpp"
#include "game/scripting/hierarchy/reparenting.hpp"

namespace zel::game {

void registerHierarchyTypes() {
    Types::get<ReparentAction>();
    Types::get<SetParent>();
    Types::get<SetParentWithOrientation>();
    Types::get<SetGrandparentAsParent>();
    Types::get<SetSceneParent>();
    Types::get<DestroySceneObject>();
    Types::get<DestroyObj>();
    Types::get<DoNotDestroyObject>();
    Types::get<InstantiateTemplate>();
    Types::get<LoadResource>();
}

}  // namespace zel::game
