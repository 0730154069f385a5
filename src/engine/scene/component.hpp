#pragma once
// The base of everything attached to an object. Its hooks are private virtuals:
// the world calls them, a type overrides the ones it needs, and a type pays
// only for the frame passes it overrides.

#include "engine/core/types.hpp"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <type_traits>
#include <typeinfo>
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

namespace detail {
/// Where the T inside a component lies, by the component's most-derived type: the answer of a cast depends
/// on nothing else, and the runtime's own search compares type names a character at a time at every step
/// of the class tree, which searches over thousands of components a frame cannot afford. The scene is
/// touched from one thread only.
class CastTable {
public:
    static constexpr std::ptrdiff_t kNone = PTRDIFF_MIN;
    /// The offset learnt for `type`, or nullptr when it has not been seen.
    const std::ptrdiff_t* find(const std::type_info* type) const {
        if (!slots_) return nullptr;
        for (std::size_t i = hash(type) & mask_;; i = (i + 1) & mask_) {
            if (slots_[i].type == type) return &slots_[i].offset;
            if (!slots_[i].type) return nullptr;
        }
    }
    void insert(const std::type_info* type, std::ptrdiff_t offset);

private:
    struct Slot {
        const std::type_info* type;
        std::ptrdiff_t offset;
    };
    static std::size_t hash(const std::type_info* type) {
        return std::size_t((std::uintptr_t(type) >> 3) * 0x9E3779B97F4A7C15ull >> 32);
    }
    std::vector<Slot> storage_;
    Slot* slots_ = nullptr;
    std::size_t mask_ = 0;
    std::size_t used_ = 0;
};
}  // namespace detail

/// `dynamic_cast<T*>(c)`, at the cost of a table look-up once a component of the same type has been cast.
template <class T>
T* componentCast(const Component* c) {
    using Plain = std::remove_cv_t<T>;
    if (!c) return nullptr;
    static detail::CastTable table;
    const std::type_info* type = &typeid(*c);
    auto* base = reinterpret_cast<const char*>(c);
    if (const std::ptrdiff_t* offset = table.find(type))
        return *offset == detail::CastTable::kNone ? nullptr
                                                   : const_cast<Plain*>(reinterpret_cast<const Plain*>(base + *offset));
    auto* found = dynamic_cast<const Plain*>(c);
    table.insert(type, found ? reinterpret_cast<const char*>(found) - base : detail::CastTable::kNone);
    return const_cast<Plain*>(found);
}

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
