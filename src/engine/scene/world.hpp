#pragma once
// The world: every object, the frame loop and the engine's systems. One world
// is current at a time; tests make their own, and everything the game changes
// resets with it.

#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/transform.hpp"

#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace zel {

class RoutineScheduler;
class SceneLoad;
class TweenManager;
class Resources;
class ClockState;

/// An engine module that takes part in the frame (physics, animation, drawing...).
class WorldSystem {
public:
    virtual ~WorldSystem() = default;
    /// Phase 1: loads, input, queued platform events.
    virtual void beginFrame(World&) {}
    /// Phase 2, once per physics step, after the physics hooks.
    virtual void physicsStep(World&, float) {}
    /// Phase 2, after the step: contact callbacks and the like.
    virtual void afterPhysicsStep(World&) {}
    /// Phase 4: undo last frame's solver writes, evaluate animators.
    virtual void animate(World&) {}
    /// Phase 6: full-body solvers, chains, ragdoll rigs.
    virtual void solve(World&) {}
    /// Phase 8, before anything draws: canvas layout, draw lists handed to the renderer.
    virtual void layout(World&) {}
    /// Phase 8: drawing.
    virtual void draw(World&) {}
    /// When the world is torn down, before anything is freed.
    virtual void shutdown(World&) {}
    /// Systems run in this order within each phase, then in the order they were added (ragdolls after solvers).
    virtual int order() const { return 0; }
};

enum class LoadMode { Single, Additive };

/// A named set of root objects, loaded singly or additively.
class Scene {
public:
    explicit Scene(std::string name) : name_(std::move(name)) {}
    const std::string& name() const { return name_; }
    const std::vector<Object*>& roots() const { return roots_; }
    bool loaded() const { return loaded_; }

private:
    friend class World;
    friend class Transform;
    std::string name_;
    std::vector<Object*> roots_;
    bool loaded_ = true;
};

class World {
public:
    World();
    ~World();
    World(const World&) = delete;
    World& operator=(const World&) = delete;

    static World& current();
    static World* currentOrNull();

    /// A new active object, a root of the active scene or a child of `parent`.
    Object& createObject(std::string name = "Object", Transform* parent = nullptr);

    /// One whole frame of `seconds` real time (clamped after a stall).
    void step(float seconds = 1.0f / 60);
    void stepFrames(int count, float seconds = 1.0f / 60);

    Scene& activeScene() { return *scenes_[activeScene_]; }
    const std::vector<std::unique_ptr<Scene>>& scenes() const { return scenes_; }
    Scene* findScene(std::string_view name) const;
    Scene& createScene(std::string name);
    void setActiveScene(Scene& scene);
    /// A root marked so survives scene loads, in a scene of its own.
    void keepAcrossLoads(Object& root);
    /// Destroys every root of a scene (in phase 10) and forgets the scene.
    void unloadScene(Scene& scene);
    /// Loads the scene file "scenes/<name>" (or the content path `name`): its roots are instantiated into a new
    /// scene, which becomes the active one. Single unloads every other scene first. Nothing when it does not exist.
    Scene* loadScene(std::string_view name, LoadMode mode = LoadMode::Single);
    /// The same, completed in the first phase of the next frame.
    std::shared_ptr<SceneLoad> loadSceneAsync(std::string_view name, LoadMode mode = LoadMode::Single);
    /// "Inside the editor": never, for this engine.
    static constexpr bool inEditor() { return false; }

    /// Searches roots of all loaded scenes by path ("Level/Pose/RightHand"); inactive objects too.
    Object* find(std::string_view path) const;
    /// Every active component of a type (scripts also enabled), in hierarchy order.
    template <class T>
    std::vector<T*> findAll() const;
    template <class T>
    T* findFirst() const;
    void forEachObject(const std::function<void(Object&)>& fn) const;
    /// Objects alive in this world, templates and inactive ones included; for leak checks.
    size_t objectCount() const { return objects_.size() - freeObjectSlots_.size(); }

    RoutineScheduler& routines() { return *routines_; }
    TweenManager& tweens() { return *tweens_; }
    Resources& resources() { return *resources_; }
    ClockState& clock() { return *clock_; }

    /// Safe inside a frame too: a system added during a phase takes part in the rest of it.
    template <class S>
    S& addSystem(std::unique_ptr<S> system);
    template <class S>
    S* system() const;

    /// Runs `fn` when any world is made or torn down; for game statics that must reset with it.
    static void onReset(std::function<void()> fn);
    /// "The game is running": false under tools that only build content.
    bool playing() const { return playing_; }
    void setPlaying(bool on) { playing_ = on; }

    // Lifecycle, for the engine's own modules.
    void destroyLater(Object& object, float delaySeconds = 0);
    void destroyLater(Component& component, float delaySeconds = 0);
    void destroyNow(Object& object);
    void destroyNow(Component& component);
    void syncComponent(Component& c);
    void syncSubtree(Object& root);
    Object& newObject(std::string name, bool asTemplate);
    Component& newComponent(Object& object, const TypeInfo& type, bool sync);
    void replaceTransform(Object& object, std::unique_ptr<Transform> transform);
    void attachRoot(Object& object, Scene* scene);
    void detachRoot(Object& object);
    /// Runs a component's hook; what it throws is logged against the component and goes no further.
    template <class F>
    static void runGuarded(Component& c, const char* what, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) {
            hookFailed(c, what, e.what());
        } catch (...) {
            hookFailed(c, what, nullptr);
        }
    }
    static void hookFailed(Component& c, const char* what, const char* why);
    /// Flags set while building a copy, before any hook may run.
    static void setFlagsSilently(Object& o, bool active) { o.activeSelf_ = active; }
    static void setFlagsSilently(Component& c, bool enabled) { c.enabled_ = enabled; }
    void updateActive(Object& object, bool parentActive);
    /// Hangs a detached child under a parent without running any hook.
    static void linkChild(Transform& child, Transform& parent);

private:
    friend class Component;
    friend class Object;
    enum Pass { kUpdate, kPhysics, kAfterEarly, kAfterLate, kPassCount };

    void flushFirstFrames();
    void runPass(int pass);
    void addToPasses(Component& c);
    void removeFromPasses(Component& c);
    void removeFromPass(Component& c, int pass);
    void compactPass(int pass);
    void processDestruction();
    void runEndHooks(Object& object);
    void runEndHooks(Component& c);
    void freeObject(Object& object);
    void runDelayedCalls();
    template <class T>
    static void collect(Object& o, std::vector<T*>& out);

    struct DelayedCall {
        Ref<Component> owner;
        double due;
        std::function<void()> fn;
    };
    struct DelayedDestroy {
        RefBase target;
        double due;
    };

    std::vector<std::unique_ptr<Object>> objects_;
    std::vector<size_t> freeObjectSlots_;
    std::vector<std::unique_ptr<Scene>> scenes_;
    size_t activeScene_ = 0;
    std::vector<Component*> passes_[kPassCount];
    int passDepth_[kPassCount] = {};
    size_t passHoles_[kPassCount] = {};
    std::vector<Ref<Component>> firstFrameQueue_;
    std::vector<Ref<Component>> firstFrameSpare_;
    std::vector<DelayedCall> delayedCalls_;
    std::vector<DelayedDestroy> delayedDestroys_;
    std::vector<Ref<Object>> destroyObjects_;
    std::vector<Ref<Component>> destroyComponents_;
    std::vector<std::unique_ptr<WorldSystem>> systems_;
    std::vector<std::shared_ptr<SceneLoad>> sceneLoads_;
    std::unique_ptr<ClockState> clock_;
    std::unique_ptr<RoutineScheduler> routines_;
    std::unique_ptr<TweenManager> tweens_;
    std::unique_ptr<Resources> resources_;
    World* previous_ = nullptr;
    bool playing_ = true;
    float physicsAccumulator_ = 0;
};

/// A scene load in progress: done, with its progress 0..1, once the scene is active.
class SceneLoad : public AsyncOperation {
public:
    bool done() const override { return done_; }
    float progress() const { return done_ ? 1.0f : 0.9f; }
    Scene* scene() const { return scene_; }

private:
    friend class World;
    std::string name_;
    LoadMode mode_ = LoadMode::Single;
    Scene* scene_ = nullptr;
    bool done_ = false;
};

/// Destroys in phase 10 of this frame (or after `delaySeconds` of game time). Twice is harmless.
void destroy(Object& object, float delaySeconds = 0);
void destroy(Component& component, float delaySeconds = 0);
/// Destroys at once, running disable and destruction hooks first.
void destroyImmediate(Object& object);

template <class S>
S& World::addSystem(std::unique_ptr<S> system) {
    S& s = *system;
    auto at = systems_.end();
    while (at != systems_.begin() && (*(at - 1))->order() > s.order()) --at;
    systems_.insert(at, std::move(system));
    return s;
}

template <class S>
S* World::system() const {
    for (auto& s : systems_)
        if (auto* typed = dynamic_cast<S*>(s.get())) return typed;
    return nullptr;
}

template <class T>
void World::collect(Object& o, std::vector<T*>& out) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.componentCount(); ++i)
        if (auto* t = componentCast<T>(&o.component(i))) {
            const Component& c = *t;
            if (c.enabled()) out.push_back(t);
        }
    for (size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), out);
}

template <class T>
std::vector<T*> World::findAll() const {
    std::vector<T*> out;
    for (auto& scene : scenes_)
        for (Object* root : scene->roots_) collect(*root, out);
    return out;
}

template <class T>
T* World::findFirst() const {
    auto all = findAll<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace zel
