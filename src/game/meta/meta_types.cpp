/*
 * Runs the registration functions of the meta game's areas one after another, the home
 * decoration's among them.
 */
#include "game/game_types.hpp"

namespace zel::game {

void registerMetaTypes() {
    registerCurrencyTypes();
    registerPacksTypes();
    registerProgressionTypes();
    registerNotificationsTypes();
    registerMultipliersTypes();
    registerStoreTypes();
    registerHomeDecoTypes();
    registerStoryTypes();
}

}  // namespace zel::game
