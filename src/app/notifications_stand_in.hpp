#pragma once
// What a tester sees of the desktop's local notifications: the schedule as
// fields that play scripts read, on an object that outlives scene loads.

#include "engine/scene/component.hpp"
#include "engine/scene/world.hpp"

#include <string>

namespace zel::app {

/// The stand-in's schedule now; "Title: text" lines joined by " | ", in the order sent.
class NotificationSchedule : public Script {
public:
    static void describe(TypeBuilder<NotificationSchedule>& type);

    int pending = 0;
    int delivered = 0;
    std::string pendingTexts;
    std::string deliveredTexts;

    void refresh();
};

/// Keeps the one schedule object alive and up to date, after the platform's own frame start.
class NotificationsStandInView : public WorldSystem {
public:
    void beginFrame(World& world) override;

private:
    Ref<Object> schedule_;
};

void registerNotificationsStandInTypes();

}  // namespace zel::app
