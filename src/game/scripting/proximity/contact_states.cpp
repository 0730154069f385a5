#include "game/scripting/proximity/contact_states.hpp"

#include "engine/scene/object.hpp"
#include "game/scripting/events/sensor_triggers.hpp"

namespace zel::game {

void SyncEnabledStateWithCollision::describe(TypeBuilder<SyncEnabledStateWithCollision>& type) {
    using T = SyncEnabledStateWithCollision;
    type.field("objectToEnable", &T::objectToEnable)
        .field("objectToDisable", &T::objectToDisable)
        .field("optionalTargetCollider", &T::optionalTargetCollider)
        .field("colliders", &T::colliders);
}

// Two sensors per collider, added once in this component's life. Their listeners are owned by this component, so
// the sensors left on other objects fall silent when it is gone. The second sensor keeps reacting to begins too, so
// a beginning contact reads as begun and ended, and the contact's next step settles it on begun; content relies on
// that settling.
void SyncEnabledStateWithCollision::onEnable() {
    if (registered) return;
    registered = true;
    auto watched = colliders;
    for (auto& collider : watched) {
        Object& holder = collider->object();
        auto& begin = holder.addComponent<TriggerEventOnCollision>();
        begin.optionalTargetCollider = optionalTargetCollider;
        begin.triggerOnStay = true;
        begin.listenres.addListener(*this, [this] { handleContactBegin(); });
        auto& end = holder.addComponent<TriggerEventOnCollision>();
        end.optionalTargetCollider = optionalTargetCollider;
        end.triggerOnExit = true;
        end.listenres.addListener(*this, [this] { handleContactEnd(); });
    }
}

void SyncEnabledStateWithCollision::handleContactBegin() {
    if (!enabled() || lastEnabledState) return;
    lastEnabledState = true;
    refreshLater();
}

void SyncEnabledStateWithCollision::handleContactEnd() {
    if (!enabled() || !lastEnabledState) return;
    lastEnabledState = false;
    refreshLater();
}

void SyncEnabledStateWithCollision::refreshLater() {
    if (object().activeInHierarchy()) start(doRefresh());
}

// Each pending refresh applies the state as it is when it resumes.
Routine SyncEnabledStateWithCollision::doRefresh() {
    co_await nextFrame();
    if (objectToEnable) objectToEnable->setActive(lastEnabledState);
    if (objectToDisable) objectToDisable->setActive(!lastEnabledState);
}

void KeepComponentEnabledWhenColliding::describe(TypeBuilder<KeepComponentEnabledWhenColliding>& type) {
    using T = KeepComponentEnabledWhenColliding;
    type.field("monitorPeriod", &T::monitorPeriod)
        .field("reverse", &T::reverse)
        .field("componentToEnable", &T::componentToEnable);
}

Routine KeepComponentEnabledWhenColliding::doMonitor() {
    for (;;) {
        co_await seconds(monitorPeriod);
        componentToEnable->setEnabled(didCollisionOccurSinceLastTick != reverse);
        didCollisionOccurSinceLastTick = false;
    }
}

void EnableByCollisionTrigger::describe(TypeBuilder<EnableByCollisionTrigger>& type) {
    type.field("component", &EnableByCollisionTrigger::component);
}

}  // namespace zel::game
