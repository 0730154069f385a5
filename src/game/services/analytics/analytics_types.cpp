/*
 * Asks the type registry for each class declared in analytics_helper.hpp, the base reporter before
 * the ones derived from it.
 */
#include "game/game_types.hpp"
#include "game/services/analytics/analytics_helper.hpp"

namespace zel::game {

void registerAnalyticsTypes() {
    Types::get<AnalyticsHelper>();
    Types::get<GameEventsAnalyticsHelper>();
    Types::get<TavrolinHelper>();
    Types::get<SocialSdkAnalyticsHelper>();
    Types::get<MetricsSdkAnalyticsHelper>();
    Types::get<AttributionSdkAnalyticsHelper>();
    Types::get<RequestReview>();
}

}  // namespace zel::game
