#include "game/game_types.hpp"

namespace zel::game {

void registerServicesTypes() {
    registerAdsTypes();
    registerAnalyticsTypes();
    registerAudioTypes();
    registerHapticsTypes();
    registerLocalizationTypes();
    registerShadingTypes();
    registerBootTypes();
}

}  // namespace zel::game
