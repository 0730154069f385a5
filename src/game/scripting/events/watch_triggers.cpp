/*
 * Polls the scene each frame and, once a condition holds, invokes the listeners inherited from
 * ListenersTrigger. The proximity and one-shot triggers set a private latch before invoking, so
 * the latch already holds while the listeners run. The list watchers leave the latch to
 * OneShotWatcher and only supply the condition, which their subclasses answer through allEnabled
 * or allActive.
 */
#include "game/scripting/events/watch_triggers.hpp"

#include "engine/scene/object.hpp"
#include "game/scripting/kit/distance.hpp"

#include <algorithm>

namespace zel::game {

void TriggerEventWhenDistanceClose::describe(TypeBuilder<TriggerEventWhenDistanceClose>& type) {
    type.field("objA", &TriggerEventWhenDistanceClose::objA)
        .field("objB", &TriggerEventWhenDistanceClose::objB)
        .field("optionalVicinityTarget", &TriggerEventWhenDistanceClose::optionalVicinityTarget)
        .field("distance", &TriggerEventWhenDistanceClose::distance)
        .field("ignoreX", &TriggerEventWhenDistanceClose::ignoreX)
        .field("ignoreY", &TriggerEventWhenDistanceClose::ignoreY)
        .field("ignoreZ", &TriggerEventWhenDistanceClose::ignoreZ)
        .operation("pickUp", &TriggerEventWhenDistanceClose::pickUp);
}

void TriggerEventWhenDistanceClose::pickUp() {
    // The distance check and outside calls share this latch, so whichever comes first spends the
    // trigger for both.
    if (pickedUp) return;
    pickedUp = true;
    listeners.invoke();
}

void TriggerEventWhenDistanceClose::onUpdate() {
    if (pickedUp) return;
    // objB is not dereferenced while a vicinity target is set.
    const Transform& other = optionalVicinityTarget ? *optionalVicinityTarget : *objB;
    Vec3 d = KitDistance::ignoring(KitDistance::between(*objA, other), ignoreX, ignoreY, ignoreZ);
    if (KitDistance::isClose(d, distance)) pickUp();
}

void TriggerEventOnDistanceExceeded::describe(TypeBuilder<TriggerEventOnDistanceExceeded>& type) {
    type.field("objA", &TriggerEventOnDistanceExceeded::objA)
        .field("objB", &TriggerEventOnDistanceExceeded::objB)
        .field("distance", &TriggerEventOnDistanceExceeded::distance)
        .field("fireOnlyOnce", &TriggerEventOnDistanceExceeded::fireOnlyOnce)
        .field("fired", &TriggerEventOnDistanceExceeded::fired)
        .runTimeField("lastDistance", &TriggerEventOnDistanceExceeded::lastDistance);
}

void TriggerEventOnDistanceExceeded::onUpdate() {
    Vec3 d = KitDistance::between(*objA, *objB);
    lastDistance = d.length();
    // Without fireOnlyOnce the listeners run again every frame the pair stays too far apart, not
    // just on crossing the limit. As fired is a registered field, content can preset it to silence
    // a fire-once trigger.
    if (!KitDistance::isFar(d, distance) || (fired && fireOnlyOnce)) return;
    fired = true;
    listeners.invoke();
}

void OneShotWatcher::onUpdate() {
    // Testing the latch first spares walking the list again after firing.
    if (triggered || !isSatisfied()) return;
    triggered = true;
    listeners.invoke();
}

void ComponentsWatcher::describe(TypeBuilder<ComponentsWatcher>& type) {
    type.field("components", &ComponentsWatcher::components);
}

// A mixed list fails both ways: allEnabled(false) means none is enabled, not the opposite of
// allEnabled(true).
bool ComponentsWatcher::allEnabled(bool on) const {
    return std::all_of(components.begin(), components.end(), [on](auto& c) { return c->enabled() == on; });
}

void ObjectsWatcher::describe(TypeBuilder<ObjectsWatcher>& type) { type.field("objects", &ObjectsWatcher::objects); }

bool ObjectsWatcher::allActive(bool active) const {
    return std::all_of(objects.begin(), objects.end(), [active](auto& o) { return o->activeInHierarchy() == active; });
}

}  // namespace zel::game
