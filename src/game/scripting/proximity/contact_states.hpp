#pragma once
// Switching things by what touches what: an object shown while colliders are
// in contact, a component kept on while something rests on its object, a
// component switched on by entering a trigger volume.

#include "engine/physics/collider.hpp"
#include "engine/scene/routine.hpp"

#include <vector>

namespace zel::game {

/// Mirrors whether `colliders` are in contact onto two objects, through contact sensors added to their objects.
class SyncEnabledStateWithCollision : public Script {
public:
    static void describe(TypeBuilder<SyncEnabledStateWithCollision>& type);
    Ref<Object> objectToEnable;            ///< Active while in contact, when set.
    Ref<Object> objectToDisable;           ///< Inactive while in contact, when set.
    Ref<Collider> optionalTargetCollider;  ///< The only collider that counts; none lets every one count.
    std::vector<Ref<Collider>> colliders;

    bool inContact() const { return lastEnabledState; }

private:
    void onEnable() override;
    void handleContactBegin();
    void handleContactEnd();
    void refreshLater();
    Routine doRefresh();

    bool registered = false;
    bool lastEnabledState = false;
};

/// Every `monitorPeriod`, enables `componentToEnable` when its object touched something since the last tick.
class KeepComponentEnabledWhenColliding : public Script {
public:
    static void describe(TypeBuilder<KeepComponentEnabledWhenColliding>& type);
    float monitorPeriod = 0.5f;  ///< Seconds of game time.
    bool reverse = false;        ///< Enable it during periods without contact instead.
    Ref<Component> componentToEnable;

private:
    void onEnable() override { start(doMonitor()); }
    void onDisable() override { stopAllRoutines(); }
    void onContactStay(const Contact&) override { didCollisionOccurSinceLastTick = true; }
    void onTriggerStay(Collider&) override { didCollisionOccurSinceLastTick = true; }
    Routine doMonitor();

    bool didCollisionOccurSinceLastTick = false;
};

/// Enables `component` when anything enters a trigger volume of its object; also while this one is disabled.
class EnableByCollisionTrigger : public Script {
public:
    static void describe(TypeBuilder<EnableByCollisionTrigger>& type);
    Ref<Component> component;

private:
    void onTriggerBegin(Collider&) override { component->setEnabled(true); }
};

}  // namespace zel::game
