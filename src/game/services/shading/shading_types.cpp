/*
 * Registers the shading types with the type system and, through a static initialiser that runs
 * once however often this is called, has each world reset clear the manager's static reference.
 */
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/services/shading/shading_manager.hpp"

namespace zel::game {

void registerShadingTypes() {
    static bool resets = [] {
        World::onReset([] { ShadingManager::Instance = nullptr; });
        return true;
    }();
    (void)resets;
    Types::enumeration<StandardShaderUtils::BlendMode>({"Opaque", "Cutout", "Fade", "Transparent"});
    Types::get<ShadingManager::Group>();
    Types::get<ShadingManager>();
    Types::get<ForceShading>();
}

}  // namespace zel::game
