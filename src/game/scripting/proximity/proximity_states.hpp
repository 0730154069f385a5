#pragma once
// Switching things by where they are: a hand reaching a target switches
// components, an object shows while two transforms are near and another while
// they are apart. Distances follow the kit's test: close is strictly less.

#include "engine/scene/routine.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/kit/targets.hpp"

namespace zel::game {

/// The axes a when-close component leaves out of its distance, and the test itself.
struct WhenCloseTest {
    float distance = 0;  ///< World units.
    bool ignoreXAxisDistance = false;
    bool ignoreYAxisDistance = false;
    bool ignoreZAxisDistance = false;
    bool whenFar = false;  ///< Pass when farther than `distance` instead of closer.

    template <class T>
    static void describe(TypeBuilder<T>& type) {
        type.field("distance", &T::distance)
            .field("ignoreXAxisDistance", &T::ignoreXAxisDistance)
            .field("ignoreYAxisDistance", &T::ignoreYAxisDistance)
            .field("ignoreZAxisDistance", &T::ignoreZAxisDistance)
            .field("whenFar", &T::whenFar);
    }
    bool passes(const Transform& a, const Transform& b) const;
};

/// Switches its targets the first frame `hand` and `target` pass the test; once, unless allowed more.
class ComponentWhenClose : public Script, public ComponentTargets, public WhenCloseTest {
public:
    static void describe(TypeBuilder<ComponentWhenClose>& type);
    Ref<Transform> hand;
    Ref<Transform> target;
    bool allowPickingUpMoreThanOnce = false;  ///< Act in every frame the test passes.
    bool disableThisWhenPickedUp = false;

    bool isPickedUp() const { return pickedUp; }

protected:
    virtual bool switchesOn() const = 0;

private:
    void onUpdate() override;

    bool pickedUp = false;
};

class EnableComponentWhenClose : public ComponentWhenClose {
public:
    static void describe(TypeBuilder<EnableComponentWhenClose>&) {}

private:
    bool switchesOn() const override { return true; }
};

class DisableComponentWhenClose : public ComponentWhenClose {
public:
    static void describe(TypeBuilder<DisableComponentWhenClose>&) {}

private:
    bool switchesOn() const override { return false; }
};

/// Activates `objToEnable` in every frame `movedObject` and `target` pass the test; never deactivates it.
class EnableSceneObjectWhenClose : public Script, public WhenCloseTest {
public:
    static void describe(TypeBuilder<EnableSceneObjectWhenClose>& type);
    Ref<Transform> movedObject;
    Ref<Transform> target;
    Ref<Object> objToEnable;

private:
    void onUpdate() override;
};

/// Keeps one object active while `from` and `to` are close and another while they are not.
class ManageEnabledBasedOnVicinity : public Script {
public:
    static void describe(TypeBuilder<ManageEnabledBasedOnVicinity>& type);
    Ref<Object> enabledWhenClose;
    Ref<Object> enabledWhenFar;
    /// Only the flagged axes take part in the distance; content relies on that reading.
    FlagsVector3 ignoredAxis;
    Ref<Transform> from;
    Ref<Transform> to;
    float distance = 1;          ///< World units; close is strictly less.
    float monitoringPeriod = 0;  ///< Seconds between measurements; 0 measures every frame.
    bool close = false;
    float lastDistance = 0;

private:
    // One watch for the component's life: disabled, it ends and enabling does not start it again.
    void onFirstFrame() override { start(doMonitor()); }
    Routine doMonitor();
    void measure();
    void apply();
};

}  // namespace zel::game
