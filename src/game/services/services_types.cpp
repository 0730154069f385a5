/*
 * Registers the types of nine service areas by calling their functions in turn.
 */
#include "game/game_types.hpp"

namespace zel::game {

void registerServicesTypes() {
    registerAdsTypes();
    registerAnalyticsTypes();
    registerAudioTypes();
    registerHapticsTypes();
    registerQaTypes();
    registerLocalizationTypes();
    registerShadingTypes();
    registerBootTypes();
    registerDevtoolsTypes();
}

}  // namespace zel::game
