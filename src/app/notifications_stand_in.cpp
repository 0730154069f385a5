/*
 * Copies the platform's notification schedule into the fields of one component, once a frame. The
 * view creates the object that carries the component on its first frame and keeps it across scene
 * loads; the component then rebuilds its counts and texts from the platform's list.
 */
#include "app/notifications_stand_in.hpp"

#include "engine/scene/object.hpp"
#include "platform/local/local_notifications.hpp"

namespace zel::app {

void NotificationSchedule::describe(TypeBuilder<NotificationSchedule>& type) {
    // These strings are the field names that lookups by name use, so renaming one breaks scripts
    // that read it.
    type.runTimeField("pending", &NotificationSchedule::pending)
        .runTimeField("delivered", &NotificationSchedule::delivered)
        .runTimeField("pendingTexts", &NotificationSchedule::pendingTexts)
        .runTimeField("deliveredTexts", &NotificationSchedule::deliveredTexts);
}

void NotificationSchedule::refresh() {
    const auto& all = platform::Platform::current().localNotifications().schedule();
    // Everything is rebuilt from zero, so notifications that left the list disappear from the
    // counts and texts too.
    pending = delivered = 0;
    pendingTexts.clear();
    deliveredTexts.clear();
    for (auto& n : all) {
        // Whatever is not Delivered counts as pending.
        bool due = n.status == platform::NotificationStatus::Delivered;
        std::string& texts = due ? deliveredTexts : pendingTexts;
        ++(due ? delivered : pending);
        // The separator goes before every entry but the first, giving "A: x | B: y" with none at
        // the end.
        if (!texts.empty()) texts += " | ";
        texts += n.title + ": " + n.text;
    }
}

void NotificationsStandInView::beginFrame(World& world) {
    if (!schedule_) {
        Object& o = world.createObject("Notification schedule");
        o.addComponent<NotificationSchedule>();
        world.keepAcrossLoads(o);
        schedule_ = o;
    }
    if (auto* s = schedule_->getComponent<NotificationSchedule>()) s->refresh();
}

void registerNotificationsStandInTypes() { Types::get<NotificationSchedule>(); }

}  // namespace zel::app
