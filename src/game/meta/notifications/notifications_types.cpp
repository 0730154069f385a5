/*
 * Registers the notification and seasonal types and clears the shared NotificationManager
 * reference whenever the world resets.
 */
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/meta/notifications/notifications.hpp"
#include "game/meta/notifications/seasonal_level.hpp"
#include "game/meta/notifications/welcome_back.hpp"

namespace zel::game {

void registerNotificationsTypes() {
    // A function-local static is initialised once, so calling this function again adds no second
    // reset handler.
    static bool resets = [] {
        World::onReset([] { NotificationManager::Instance = nullptr; });
        return true;
    }();
    (void)resets;
    Types::enumeration<SeasonalUtils::Season>({"Halloween", "Regular"});
    Types::get<ContextualNotification>();
    Types::get<NotificationManager>();
    Types::get<SeasonalRewardModel>();
    Types::get<SeasonalRewardModal>();
    Types::get<SeasonalLevel>();
    Types::get<SeasonalEnableComponent>();
}

}  // namespace zel::game
