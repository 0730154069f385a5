#pragma once
// Physics sensors that fire designer events: contacts and trigger volumes, a
// line between two points being blocked, and a target seen from the camera.
// Code adds the contact sensor at run time too and sets its public fields.

#include "engine/math/layer_mask.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "game/scripting/kit/kit_events.hpp"

namespace zel {
class Camera;
}

namespace zel::game {

/// Fires on contacts and trigger-volume overlaps of its object; every collider counts unless one is named.
class TriggerEventOnCollision : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnCollision>& type);
    Event<> listenres;  ///< Spelled so in content.
    bool fireOnlyOnce = false;
    int fireCount = 0;
    bool triggerOnEnter = true;
    bool triggerOnExit = false;
    bool triggerOnStay = false;  ///< In every physics step while the contact lasts.
    Ref<Collider> optionalTargetCollider;
    float cooldownBetweenFiring = 0;  ///< Seconds of game time between firings; the first never waits.

    void setTriggerOnEnter(bool on) { triggerOnEnter = on; }
    void setTriggerOnExit(bool on) { triggerOnExit = on; }
    void setTriggerOnStay(bool on) { triggerOnStay = on; }

private:
    // Only the enabled switch turns the sensor off; contacts arrive while disabled too.
    void onContactBegin(const Contact& c) override { react(triggerOnEnter, c.collider); }
    void onContactStay(const Contact& c) override { react(triggerOnStay, c.collider); }
    void onContactEnd(const Contact& c) override { react(triggerOnExit, c.collider); }
    void onTriggerBegin(Collider& other) override { react(triggerOnEnter, &other); }
    void onTriggerStay(Collider& other) override { react(triggerOnStay, &other); }
    void onTriggerEnd(Collider& other) override { react(triggerOnExit, &other); }
    void react(bool kindWanted, const Collider* other);

    float lastFireTimestamp = 0;
};

/// Every physics step, casts from `from` to `to` and fires while something is in the way (or, reversed, nothing).
class TriggerEventOnRaycastCollisionBetweenTwoPoints : public Script {
public:
    using BoolEvent = Event<bool>;
    static void describe(TypeBuilder<TriggerEventOnRaycastCollisionBetweenTwoPoints>& type);
    Event<> listeners;
    Ref<Transform> from;
    Ref<Transform> to;
    int fireCount = 0;
    bool fireOnlyOnce = false;
    bool reverse = false;
    float extendedLength = 0;  ///< World units past `to`, when positive.
    BoolEvent valueListeners;  ///< The condition, in every step.
    LayerMask layerMask = LayerMask::everything().without(2);
    RaycastHit hit;  ///< The last cast; empty after a miss.

private:
    void onPhysicsStep() override;
};

/// Every physics step, casts from the camera through `target` and reports when the hit state changes.
class TriggerEventOnRaycastCollisionFromScreen : public Script {
public:
    static void describe(TypeBuilder<TriggerEventOnRaycastCollisionFromScreen>& type);
    Ref<Transform> target;
    int fireCount = 0;
    bool fireOnlyOnce = false;
    BoolEvent valueListeners;
    TransformEvent targetListeners;  ///< The hit collider's transform, on each change to a hit.
    LayerMask layerMask = LayerMask::everything().without(2);
    RaycastHit hitInfo;

private:
    void onFirstFrame() override;
    void onPhysicsStep() override;

    Ref<Camera> camera;
    bool lastHitValue = false;
};

}  // namespace zel::game
