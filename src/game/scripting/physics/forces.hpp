#pragma once
// Pushing bodies about: a shot that knocks over whatever stands in its way, a
// single push, a held velocity, a transform that follows a body, and the
// scene's gravity. Gravity outlasts the level, so a level that changes it sets
// `restoreOnDisable` or undoes it itself.

#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/event.hpp"
#include "game/scripting/kit/kept_tweens.hpp"
#include "game/scripting/render/visual_effects.hpp"

namespace zel::game {

/// Every physics step, casts from `from` toward `to` and pushes the first body in the way, at most once a delay.
class ApplyForceToRigidBodyInTheWay : public Script {
public:
    static void describe(TypeBuilder<ApplyForceToRigidBodyInTheWay>& type);
    Ref<Transform> from;  ///< The muzzle.
    Ref<Transform> to;    ///< The aim point; only its direction from `from` counts.
    float forceMagnitude = 10;
    float delayBetweenShots = 0;             ///< Seconds of physics time; 0 shoots in every step something is hit.
    float accumulatedTimeSinceLastShot = 0;  ///< Seconds collected toward the next shot.
    float shotMaxDistance = 100;             ///< World units.
    ForceMode forceMode = ForceMode::Force;
    /// Switched on while a shot shows; a line drawn between two points is the usual choice.
    Ref<DrawLineRendererBetween> optionalShotVisualizationEffect;
    Ref<Object> optionalCustomShotVisualizationEffect;  ///< Active while a shot shows.
    float optionalShotEffectDuration = 0.15f;           ///< Seconds a shot shows.
    float lastShotTimestamp = 0;                        ///< Game time of the last shot.
    Event<> onHitListeners;                             ///< Never fired; content carries it.

private:
    void onEnable() override;
    void onPhysicsStep() override;
    void shoot(Rigidbody& body, Vec3 point);
    void hideShotAfterItsTime();
};

/// Pushes a body once each time it is enabled; `target` names the body by its object.
class ApplyForce : public Script {
public:
    static void describe(TypeBuilder<ApplyForce>& type);
    Ref<Rigidbody> rb;
    Ref<Object> target;  ///< When set, its body replaces `rb`.
    Vec3 force;
    ForceMode forceMode = ForceMode::Force;

private:
    void onEnable() override;
};

class MaintainConstantRigibodyVelocity : public Script {  // spelled so in content
public:
    static void describe(TypeBuilder<MaintainConstantRigibodyVelocity>& type);
    Vec3 velocity;  ///< World units per second, set again in every physics step.
    Ref<Rigidbody> rb;

private:
    void onPhysicsStep() override { rb->setVelocity(velocity); }
};

/// Places `to` at the body's position in every physics step.
class SyncRigidbodyPositions : public Script {
public:
    static void describe(TypeBuilder<SyncRigidbodyPositions>& type);
    Ref<Rigidbody> from;
    Ref<Transform> to;

private:
    void onPhysicsStep() override;
};

/// Does nothing; older levels carry it.
class KeepRigidbodyVerlocityStatic : public Script {  // spelled so in content
public:
    static void describe(TypeBuilder<KeepRigidbodyVerlocityStatic>&) {}
};

/// Eases the scene's gravity to `targetGravity` when enabled; with `restoreOnDisable`, puts it back when disabled.
class SetGravity : public TweenKeeper {
public:
    static void describe(TypeBuilder<SetGravity>& type);
    Vec3 targetGravity;
    float duration = 0;  ///< Seconds; 0 changes it in the next tween pass.
    /// Without it the change runs on and stays after this component is disabled or gone.
    bool restoreOnDisable = false;

    Vec3 replacedGravity() const { return originalGravity; }

private:
    void onEnable() override;
    void onDisable() override;
    bool killsTweensWhenDisabled() const override { return restoreOnDisable; }

    Vec3 originalGravity;
};

}  // namespace zel::game
