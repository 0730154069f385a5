#pragma once
// The base of everything attached to an object. Its hooks are private virtuals:
// the world calls them, a type overrides the ones it needs, and a type pays
// only for the frame passes it overrides.

#include "engine/core/types.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel {

class Object;
class Transform;
class World;
class Routine;
class Collider;
struct Contact;

/// A started routine; stopping a finished one is harmless.
struct RoutineHandle {
    std::uint32_t slot = 0;
    std::uint32_t generation = 0;
    explicit operator bool() const { return slot != 0; }
};

class Component : public Entity {
public:
    static void describe(TypeBuilder<Component>& type);
    ~Component() override;

    Object& object() const { return *object_; }
    /// False for a component made on its own (a type's fresh instance), which has no object yet.
    bool attached() const { return object_ != nullptr; }
    Transform& transform() const;
    World& world() const;

    /// The one enabled switch shared by scripts and engine components.
    bool enabled() const { return enabled_; }
    void setEnabled(bool on);
    /// Enabled, and its object active in the hierarchy.
    bool activeAndEnabled() const;
    bool pendingDestruction() const;
    /// Game scripts (and solvers, rigs and text bindings), as against engine components.
    bool isScript() const { return typeInfo() && typeInfo()->family() == TypeFamily::Script; }

    template <class T>
    T* getComponent() const;

    /// Starts a routine owned by this component and runs it at once up to its first wait.
    /// It survives disabling, and ends for good when the object is deactivated or the component destroyed.
    RoutineHandle start(Routine routine);
    void stop(RoutineHandle handle);
    void stopAllRoutines();
    /// Calls `fn` after `seconds` of game time. Owned by this component; survives deactivation.
    void callAfter(float seconds, std::function<void()> fn);

    std::string label() const override;

protected:
    Component() = default;
    /// After-update hooks of types that answer true run before the solvers.
    virtual bool afterUpdateBeforeSolvers() const { return false; }

private:
    friend class World;
    friend class Object;
    friend class ComponentHooks;
    friend class RoutineScheduler;

    virtual void onCreate() {}
    virtual void onEnable() {}
    virtual void onFirstFrame() {}
    virtual void onUpdate();
    virtual void onPhysicsStep();
    virtual void onAfterUpdate();
    virtual void onDisable() {}
    virtual void onDestroy() {}
    virtual void onContactBegin(const Contact&) {}
    virtual void onContactStay(const Contact&) {}
    virtual void onContactEnd(const Contact&) {}
    virtual void onTriggerBegin(Collider&) {}
    virtual void onTriggerStay(Collider&) {}
    virtual void onTriggerEnd(Collider&) {}
    virtual void onRootMotion();
    virtual void onAppPause(bool paused) { (void)paused; }

    void skipPass(int pass);

    Object* object_ = nullptr;
    bool enabled_ = true;
    bool created_ = false;    // creation hook has run
    bool live_ = false;       // enable hook has run, disable hook not since
    bool started_ = false;    // first-frame hook has run
    bool queued_ = false;     // waiting for its first-frame hook
    bool destroyed_ = false;  // destruction hook has run
    bool pendingDestroy_ = false;
    int passSlot_[4] = {-1, -1, -1, -1};
    std::uint32_t routineEpoch_ = 0;
};

/// Game scripts; searches tell them apart from engine components.
class Script : public Component {
public:
    static void describe(TypeBuilder<Script>& type) { type.family(TypeFamily::Script); }
};

/// Calls hooks for the engine's systems (physics, animation), each guarded like the frame loop's own.
class ComponentHooks {
public:
    static void contactBegin(Component& c, const Contact& contact);
    static void contactStay(Component& c, const Contact& contact);
    static void contactEnd(Component& c, const Contact& contact);
    static void triggerBegin(Component& c, Collider& other);
    static void triggerStay(Component& c, Collider& other);
    static void triggerEnd(Component& c, Collider& other);
    /// Calls the root-motion hook; false when the component's type does not override it.
    static bool rootMotion(Component& c);
    static void appPause(Component& c, bool paused);
};

}  // namespace zel
