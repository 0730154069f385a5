/*
 * Turns physics results into designer events. The contact sensor funnels its callbacks through
 * react, which filters by kind, collider, enabled state and cooldown before firing. The two
 * raycast sensors cast afresh in each physics step: one reports its condition every time, the
 * other speaks up when the hit state changes. In all three, fireCount is raised before the
 * listeners run and also serves as the memory behind fireOnlyOnce.
 */
#include "game/scripting/events/sensor_triggers.hpp"

#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"

#include <cmath>

namespace zel::game {

void TriggerEventOnCollision::describe(TypeBuilder<TriggerEventOnCollision>& type) {
    type.field("listenres", &TriggerEventOnCollision::listenres)
        .field("fireOnlyOnce", &TriggerEventOnCollision::fireOnlyOnce)
        .field("fireCount", &TriggerEventOnCollision::fireCount)
        .field("triggerOnEnter", &TriggerEventOnCollision::triggerOnEnter)
        .field("triggerOnExit", &TriggerEventOnCollision::triggerOnExit)
        .field("triggerOnStay", &TriggerEventOnCollision::triggerOnStay)
        .field("optionalTargetCollider", &TriggerEventOnCollision::optionalTargetCollider)
        .field("cooldownBetweenFiring", &TriggerEventOnCollision::cooldownBetweenFiring)
        .operation("setTriggerOnEnter", &TriggerEventOnCollision::setTriggerOnEnter)
        .operation("setTriggerOnExit", &TriggerEventOnCollision::setTriggerOnExit)
        .operation("setTriggerOnStay", &TriggerEventOnCollision::setTriggerOnStay);
}

void TriggerEventOnCollision::react(bool kindWanted, const Collider* other) {
    if (!kindWanted) return;
    if (optionalTargetCollider && optionalTargetCollider.get() != other) return;
    if (!enabled() || (fireOnlyOnce && fireCount != 0)) return;
    float now = Clock::time();
    // A cooldown of practically zero is treated as none; otherwise the strict comparison below
    // would reject a second contact at the same game time.
    bool cooling = std::fabs(cooldownBetweenFiring) > 1e-6f;
    // With a cooldown of 2 and a firing at time 10, a contact at 12 is still dropped and one at
    // 12.1 fires. The fireCount test lets the first firing through, as lastFireTimestamp starts at
    // 0.
    if (fireCount != 0 && cooling && !(now - lastFireTimestamp > cooldownBetweenFiring)) return;
    // Recorded before the invoke, so a listener that sets off another contact already meets the
    // updated limits.
    lastFireTimestamp = now;
    ++fireCount;
    listenres.invoke();
}

void TriggerEventOnRaycastCollisionBetweenTwoPoints::describe(
    TypeBuilder<TriggerEventOnRaycastCollisionBetweenTwoPoints>& type) {
    using T = TriggerEventOnRaycastCollisionBetweenTwoPoints;
    type.field("listeners", &T::listeners)
        .field("from", &T::from)
        .field("to", &T::to)
        .field("fireCount", &T::fireCount)
        .field("fireOnlyOnce", &T::fireOnlyOnce)
        .field("reverse", &T::reverse)
        .field("extendedLength", &T::extendedLength)
        .field("valueListeners", &T::valueListeners)
        .field("layerMask", &T::layerMask);
}

void TriggerEventOnRaycastCollisionBetweenTwoPoints::onPhysicsStep() {
    Vec3 start = from->position();
    Vec3 end = to->position();
    // From x = 0 to x = 4 with an extendedLength of 2, the cast ends at x = 6.
    if (extendedLength > 0) end = end + (end - start).normalized() * extendedLength;
    Vec3 path = end - start;
    hit = {};
    // Comparing with reverse flips the result: a hit counts when reverse is false, a miss when it
    // is true.
    bool condition = Physics::raycast(start, path, hit, path.length(), layerMask) != reverse;
    if (condition && (!fireOnlyOnce || fireCount == 0)) {
        ++fireCount;
        listeners.invoke();
    }
    // Outside the fireOnlyOnce check, so the condition is still reported after listeners has had
    // its single firing.
    valueListeners.invoke(condition);
}

void TriggerEventOnRaycastCollisionFromScreen::describe(TypeBuilder<TriggerEventOnRaycastCollisionFromScreen>& type) {
    using T = TriggerEventOnRaycastCollisionFromScreen;
    type.field("target", &T::target)
        .field("fireCount", &T::fireCount)
        .field("fireOnlyOnce", &T::fireOnlyOnce)
        .field("valueListeners", &T::valueListeners)
        .field("targetListeners", &T::targetListeners)
        .field("layerMask", &T::layerMask);
}

// Looked up once; a later change of main camera is not followed.
void TriggerEventOnRaycastCollisionFromScreen::onFirstFrame() { camera = Camera::main(); }

void TriggerEventOnRaycastCollisionFromScreen::onPhysicsStep() {
    Vec3 screen = camera->worldToScreenPoint(target->position());
    // The screen depth is dropped and the ray has no length limit, so a collider in front of the
    // target or behind it counts as a hit.
    Ray ray = camera->screenPointToRay(Vec2(screen.x, screen.y));
    hitInfo = {};
    bool hitSomething = Physics::raycast(ray, hitInfo, std::numeric_limits<float>::infinity(), layerMask);
    // The state starts as false, so an initial miss is silent. Passing from one collider straight
    // to another is no change either.
    if (hitSomething == lastHitValue) return;
    lastHitValue = hitSomething;
    if (fireOnlyOnce && fireCount != 0) return;
    // Counts changes in both directions: hit, miss, hit makes 3.
    ++fireCount;
    valueListeners.invoke(lastHitValue);
    if (hitInfo.collider) targetListeners.invoke(Ref<Transform>(&hitInfo.collider->transform()));
}

}  // namespace zel::game
