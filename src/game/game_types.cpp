#include "game/game_types.hpp"

#include "engine/core/layers.hpp"

namespace zel::game {

namespace {
/// The physics layers templates put objects on, by name: obstacles that handles cannot be dragged into,
/// characters and what only they see.
void nameGameLayers() {
    const char* names[] = {"Character",
                           "Obstacle",
                           "Water",
                           "BouncyObstacle",
                           "OnlyVisibleToCharacter",
                           "InvisibleToEverything",
                           "InvisibleToCharacter",
                           "InvisibleToCar"};
    int layer = 8;
    for (const char* name : names) Layers::setName(layer++, name);
}
}  // namespace

void registerGameTypes() {
    static bool done = false;
    if (done) return;
    done = true;
    nameGameLayers();
    registerCommonTypes();
    registerFlowTypes();
    registerGuideTypes();
    registerScriptingTypes();
    registerMetaTypes();
    registerServicesTypes();
    registerVariantsTypes();
}

}  // namespace zel::game
