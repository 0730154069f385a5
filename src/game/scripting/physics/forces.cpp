/*
 * Applies forces, copies a position between bodies and changes the world's gravity. The shooting
 * script does its work in the physics step: it adds up time, casts a ray, passes a hit body to
 * shoot(), and then hides the shot effects once their time is over. The time since the last shot
 * and the timestamp of that shot link these steps. Gravity is shared by the whole world, so
 * SetGravity stores the old value before its tween starts and can put it back when disabled.
 */
#include "game/scripting/physics/forces.hpp"

#include "engine/physics/collider.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"

#include <cmath>

namespace zel::game {

void ApplyForceToRigidBodyInTheWay::describe(TypeBuilder<ApplyForceToRigidBodyInTheWay>& type) {
    using T = ApplyForceToRigidBodyInTheWay;
    type.field("from", &T::from)
        .field("to", &T::to)
        .field("forceMagnitude", &T::forceMagnitude)
        .field("delayBetweenShots", &T::delayBetweenShots)
        .field("accumulatedTimeSinceLastShot", &T::accumulatedTimeSinceLastShot)
        .field("shotMaxDistance", &T::shotMaxDistance)
        .field("forceMode", &T::forceMode)
        .field("optionalShotVisualizationEffect", &T::optionalShotVisualizationEffect)
        .field("optionalCustomShotVisualizationEffect", &T::optionalCustomShotVisualizationEffect)
        .field("optionalShotEffectDuration", &T::optionalShotEffectDuration)
        .runTimeField("lastShotTimestamp", &T::lastShotTimestamp)
        .field("onHitListeners", &T::onHitListeners);
}

void ApplyForceToRigidBodyInTheWay::onPhysicsStep() {
    // Time adds up even while nothing is in the way, so a body that enters the line after a long
    // wait is shot in that same step.
    accumulatedTimeSinceLastShot += Clock::deltaTime();
    Vec3 muzzle = from->position();
    RaycastHit hit;
    // The reach of the ray is shotMaxDistance, not the distance between the two markers, so a body
    // beyond the second marker can be hit too. Layer 2 is left out of the cast.
    if (Physics::raycast(muzzle, to->position() - muzzle, hit, shotMaxDistance, LayerMask::everything().without(2))) {
        // The collider may sit on a child of the body, hence the search through its parents. A hit
        // without a body fires nothing and keeps the accumulated time.
        Rigidbody* body = TransformExtensions::findParent<Rigidbody>(hit.collider->transform(), true);
        if (body && accumulatedTimeSinceLastShot > delayBetweenShots) shoot(*body, hit.point);
    }
    // This runs on every step, hit or not, so an effect still goes away after the target has left
    // the line.
    hideShotAfterItsTime();
}

void ApplyForceToRigidBodyInTheWay::onEnable() {
    if (!optionalShotVisualizationEffect) return;
    optionalShotVisualizationEffect->from = from;
    optionalShotVisualizationEffect->to = to;
}

// Keeping the remainder holds the rhythm: with a delay of 0.5, a shot at 0.52 carries over 0.02.
// After a wait of 1.7 it carries 0.2, so the missed shots are not fired in a burst.
void ApplyForceToRigidBodyInTheWay::shoot(Rigidbody& body, Vec3 point) {
    // Without a delay there is nothing to carry over; the remainder of a division by 0 would stop all shooting.
    accumulatedTimeSinceLastShot =
        delayBetweenShots > 0 ? std::fmod(accumulatedTimeSinceLastShot, delayBetweenShots) : 0;
    // Normalizing makes the push depend on forceMagnitude alone, not on how far apart the markers
    // are. Applied at the hit point, it can also spin the body.
    body.addForceAtPosition((to->position() - from->position()).normalized() * forceMagnitude, point, forceMode);
    if (optionalShotVisualizationEffect) optionalShotVisualizationEffect->setEnabled(true);
    if (optionalCustomShotVisualizationEffect) optionalCustomShotVisualizationEffect->setActive(true);
    lastShotTimestamp = Clock::time();
}

void ApplyForceToRigidBodyInTheWay::hideShotAfterItsTime() {
    // Every shot renews the timestamp, so with a duration of 0.2 and shots every 0.1 seconds the
    // effect stays visible without a gap.
    if (!(Clock::time() - lastShotTimestamp > optionalShotEffectDuration)) return;
    if (optionalShotVisualizationEffect && optionalShotVisualizationEffect->enabled())
        optionalShotVisualizationEffect->setEnabled(false);
    if (optionalCustomShotVisualizationEffect && optionalCustomShotVisualizationEffect->activeSelf())
        optionalCustomShotVisualizationEffect->setActive(false);
}

void ApplyForce::describe(TypeBuilder<ApplyForce>& type) {
    type.field("rb", &ApplyForce::rb)
        .field("target", &ApplyForce::target)
        .field("force", &ApplyForce::force)
        .field("forceMode", &ApplyForce::forceMode);
}

void ApplyForce::onEnable() {
    // A set target takes precedence and overwrites rb. When the target has no body, rb becomes
    // empty and no force is applied, even if rb was set before.
    if (target) rb = target->getComponent<Rigidbody>();
    if (rb) rb->addForce(force, forceMode);
}

void MaintainConstantRigibodyVelocity::describe(TypeBuilder<MaintainConstantRigibodyVelocity>& type) {
    type.field("velocity", &MaintainConstantRigibodyVelocity::velocity)
        .field("rb", &MaintainConstantRigibodyVelocity::rb);
}

void SyncRigidbodyPositions::describe(TypeBuilder<SyncRigidbodyPositions>& type) {
    type.field("from", &SyncRigidbodyPositions::from).field("to", &SyncRigidbodyPositions::to);
}

void SyncRigidbodyPositions::onPhysicsStep() { to->setPosition(from->position()); }

void SetGravity::describe(TypeBuilder<SetGravity>& type) {
    type.field("targetGravity", &SetGravity::targetGravity)
        .field("duration", &SetGravity::duration)
        .field("restoreOnDisable", &SetGravity::restoreOnDisable);
}

// The tween is the world's, not this component's: without the restore flag it runs on after this one is gone.
void SetGravity::onEnable() {
    // The value is taken before the tween begins to change it, and again on each enabling, so the
    // restore returns to the gravity in force at that moment.
    originalGravity = Physics::gravity();
    keep(Tweens::to(
        nullptr, [] { return Physics::gravity(); }, [](Vec3 g) { Physics::setGravity(g); }, targetGravity, duration));
}

void SetGravity::onDisable() {
    if (!restoreOnDisable) return;
    // The tween is stopped before gravity is restored, because one still running would write its
    // own value over the restored one.
    killTweensIfFlagged();
    Physics::setGravity(originalGravity);
}

}  // namespace zel::game
