/*
 * Switches components and objects by the distance between two transforms, in two ways. The
 * when-close components test in every frame and act on a pass, without undoing it when the
 * transforms part again. The vicinity component instead runs a routine that measures at intervals
 * and flips a pair of objects whenever the remembered state changes.
 */
#include "game/scripting/proximity/proximity_states.hpp"

#include "game/scripting/kit/distance.hpp"

namespace zel::game {

bool WhenCloseTest::passes(const Transform& a, const Transform& b) const {
    Vec3 d = KitDistance::ignoring(KitDistance::between(a, b), ignoreXAxisDistance, ignoreYAxisDistance,
                                   ignoreZAxisDistance);
    return whenFar ? KitDistance::isFar(d, distance) : KitDistance::isClose(d, distance);
}

void ComponentWhenClose::describe(TypeBuilder<ComponentWhenClose>& type) {
    type.field("hand", &ComponentWhenClose::hand).field("target", &ComponentWhenClose::target);
    // Adds the test's five fields to the same builder, so they are authored beside this
    // component's own.
    WhenCloseTest::describe(type);
    ComponentTargets::describe(type);
    type.field("allowPickingUpMoreThanOnce", &ComponentWhenClose::allowPickingUpMoreThanOnce)
        .field("disableThisWhenPickedUp", &ComponentWhenClose::disableThisWhenPickedUp);
}

void ComponentWhenClose::onUpdate() {
    // Nothing here clears `pickedUp`, so disabling and enabling again does not allow a second
    // switch.
    if (pickedUp && !allowPickingUpMoreThanOnce) return;
    if (!passes(*hand, *target)) return;
    pickedUp = true;
    setTargetsEnabled(switchesOn());
    if (disableThisWhenPickedUp) setEnabled(false);
}

void EnableSceneObjectWhenClose::describe(TypeBuilder<EnableSceneObjectWhenClose>& type) {
    type.field("movedObject", &EnableSceneObjectWhenClose::movedObject)
        .field("target", &EnableSceneObjectWhenClose::target)
        .field("objToEnable", &EnableSceneObjectWhenClose::objToEnable);
    WhenCloseTest::describe(type);
}

void EnableSceneObjectWhenClose::onUpdate() {
    if (passes(*movedObject, *target)) objToEnable->setActive(true);
}

void ManageEnabledBasedOnVicinity::describe(TypeBuilder<ManageEnabledBasedOnVicinity>& type) {
    using T = ManageEnabledBasedOnVicinity;
    type.field("enabledWhenClose", &T::enabledWhenClose)
        .field("enabledWhenFar", &T::enabledWhenFar)
        .field("ignoredAxis", &T::ignoredAxis)
        .field("from", &T::from)
        .field("to", &T::to)
        .field("distance", &T::distance)
        .field("monitoringPeriod", &T::monitoringPeriod)
        .field("close", &T::close)
        .runTimeField("lastDistance", &T::lastDistance);
}

// Both objects are set at the start, even when the state did not change.
Routine ManageEnabledBasedOnVicinity::doMonitor() {
    measure();
    apply();
    // Checked after a measurement, so a disable during the wait is noticed only once that wait and
    // one more measurement are over.
    while (enabled()) {
        co_await seconds(monitoringPeriod);
        measure();
    }
}

void ManageEnabledBasedOnVicinity::measure() {
    lastDistance = ignoredAxis.strip(to->position() - from->position()).length();
    bool nowClose = lastDistance < distance;
    // With `distance` 1, going from 1.2 to 0.8 flips the state and applies it; going on to 0.9
    // only updates `lastDistance`. At exactly 1 it counts as far.
    if (nowClose == close) return;
    close = nowClose;
    apply();
}

void ManageEnabledBasedOnVicinity::apply() {
    enabledWhenClose->setActive(close);
    enabledWhenFar->setActive(!close);
}

}  // namespace zel::game
