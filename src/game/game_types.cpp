/*
 * Runs the registration of the game's top folders once per process.
 */
#include "game/game_types.hpp"

namespace zel::game {

void registerGameTypes() {
    static bool done = false;
    if (done) return;
    // Set before the calls, so a nested call returns at once.
    done = true;
    registerCommonTypes();
    registerFlowTypes();
    registerGuideTypes();
    registerScriptingTypes();
    registerMetaTypes();
    registerServicesTypes();
    registerVariantsTypes();
    registerIdleTypes();
}

}  // namespace zel::game
