#include "engine/scene/world.hpp"
#include "game/game_types.hpp"
#include "game/meta/notifications/notifications.hpp"

namespace zel::game {

void registerNotificationsTypes() {
    static bool resets = [] {
        World::onReset([] { NotificationManager::Instance = nullptr; });
        return true;
    }();
    (void)resets;
    Types::get<ContextualNotification>();
    Types::get<NotificationManager>();
}

}  // namespace zel::game
