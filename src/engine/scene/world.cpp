/*
 * Owns the objects, components and scenes of a world, runs their life-cycle hooks and drives the
 * frame. Activity flags are settled first, then syncSubtree() compares them with what each
 * component has been told and runs the hooks that are due. Live components sit in per-pass lists
 * that step() walks in a fixed order, with first-frame hooks flushed ahead of the passes. Ordinary
 * destruction is only queued and carried out at the end of step(), so objects stay valid for the
 * rest of the frame.
 */
#include "engine/scene/world.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/engine_types.hpp"
#include "engine/math/random.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/routine.hpp"
#include "engine/tween/tween_manager.hpp"

#include <algorithm>

namespace zel {
namespace {

// Worlds nest: each constructor remembers the previous one and its destructor restores it, so they
// should be destroyed in reverse order of creation. step() also switches this for its own
// duration.
World* g_current = nullptr;

std::vector<std::function<void()>>& resetHooks() {
    // A function-local static is built on first use, so onReset() can be called during the static
    // initialisation of other source files. The hooks are shared by all worlds.
    static std::vector<std::function<void()>> hooks;
    return hooks;
}

}  // namespace

World::World()
    : clock_(std::make_unique<ClockState>()),
      routines_(std::make_unique<RoutineScheduler>()),
      tweens_(std::make_unique<TweenManager>()) {
    // Types come first because newObject() looks up Object and Transform in the registry.
    // g_current is set before Resources is built and the reset hooks run, so World::current()
    // already answers with this world there.
    registerEngineTypes();
    previous_ = g_current;
    g_current = this;
    resources_ = std::make_unique<Resources>(*this);
    scenes_.push_back(std::make_unique<Scene>("Main"));
    Random::global().seed(0);  // the app seeds it again from --seed
    for (auto& hook : resetHooks()) hook();
}

World::~World() {
    // Every disable and destruction hook runs before anything is freed.
    for (auto& s : systems_) s->shutdown(*this);
    // Only roots are started from, since runEndHooks() descends to the children itself. The loop
    // goes by index because a hook may create objects and so move the vector's storage; freed
    // slots are null.
    for (size_t i = 0; i < objects_.size(); ++i)
        if (Object* o = objects_[i].get(); o && !o->parent()) runEndHooks(*o);
    routines_->clear();
    tweens_->clear();
    resources_.reset();
    for (auto& o : objects_)
        if (o) {
            for (auto& c : o->components_) c->object_ = o.get();
        }
    objects_.clear();
    systems_.clear();
    for (auto& hook : resetHooks()) hook();
    g_current = previous_;
}

World& World::current() {
    if (!g_current) throw std::logic_error("no world");
    return *g_current;
}

World* World::currentOrNull() { return g_current; }

void World::onReset(std::function<void()> fn) { resetHooks().push_back(std::move(fn)); }

// Builds a bare object with its transform as component 0. It neither links the object into a scene
// or parent nor runs hooks; that is left to the caller.
Object& World::newObject(std::string name, bool asTemplate) {
    auto owned = std::unique_ptr<Object>(new Object());
    Object& o = *owned;
    detail::setEntityType(o, &Types::get<Object>());
    o.name_ = std::move(name);
    o.world_ = this;
    o.template_ = asTemplate;
    if (!freeObjectSlots_.empty()) {
        // Freed slots are reused and never erased, so every other object's worldIndex_ stays
        // valid: after slot 2 is freed, the next object takes 2.
        o.worldIndex_ = freeObjectSlots_.back();
        freeObjectSlots_.pop_back();
        objects_[o.worldIndex_] = std::move(owned);
    } else {
        o.worldIndex_ = objects_.size();
        objects_.push_back(std::move(owned));
    }
    auto t = std::unique_ptr<Transform>(static_cast<Transform*>(Types::get<Transform>().create()));
    t->object_ = &o;
    o.transform_ = t.get();
    o.components_.push_back(std::move(t));
    return o;
}

Object& World::createObject(std::string name, Transform* parent) {
    Object& o = newObject(std::move(name), false);
    if (parent) {
        o.transform_->parent_ = parent;
        parent->children_.push_back(o.transform_);
        // The flag must be right before syncSubtree(), which uses it to decide whether the
        // creation and enable hooks run now.
        o.activeInHierarchy_ = parent->object().activeInHierarchy_;
        o.transform_->markDirty();
    } else {
        attachRoot(o, nullptr);
    }
    syncSubtree(o);
    return o;
}

Component& World::newComponent(Object& object, const TypeInfo& type, bool sync) {
    // An object has exactly one transform, so asking for a transform type never adds a second: the
    // call swaps the present one or just returns it.
    if (&type == &Types::get<Transform>() || type.isA(Types::get<Transform>())) {
        if (type.isA(Types::get<Transform>()) && &type != object.transform_->typeInfo()) {
            auto t = std::unique_ptr<Transform>(static_cast<Transform*>(type.create()));
            replaceTransform(object, std::move(t));
        }
        return *object.transform_;
    }
    Entity* made = type.create();
    auto* c = dynamic_cast<Component*>(made);
    if (!c) {
        delete made;
        throw std::invalid_argument(type.name() + " is not a component type");
    }
    c->object_ = &object;
    object.components_.emplace_back(c);
    // With sync false no hook runs, and the caller must sync the component later for it to be
    // created and enabled.
    if (sync) syncComponent(*c);
    return *c;
}

void World::replaceTransform(Object& object, std::unique_ptr<Transform> t) {
    Transform& old = *object.transform_;
    t->object_ = &object;
    t->localPosition_ = old.localPosition_;
    t->localRotation_ = old.localRotation_;
    t->localScale_ = old.localScale_;
    t->parent_ = old.parent_;
    t->children_ = std::move(old.children_);
    for (Transform* c : t->children_) c->parent_ = t.get();
    // Replacing in place keeps the sibling order. A root needs no such step, as scenes list
    // objects and not transforms.
    if (t->parent_) std::replace(t->parent_->children_.begin(), t->parent_->children_.end(), &old, t.get());
    t->markDirty();
    // The new transform takes over where the old one stood in its life; the old one leaves every pass first.
    removeFromPasses(old);
    // Copying these flags keeps the creation, first-frame and enable hooks from running a second
    // time for the replacement.
    t->created_ = old.created_;
    t->started_ = old.started_;
    t->live_ = old.live_;
    if (t->live_) addToPasses(*t);
    object.transform_ = t.get();
    // This frees the old transform, so it has to come last; pointers and references to the old one
    // are dead from here on.
    object.components_[0] = std::move(t);
}

// Links only one way round: the child must not already have a parent or stand in a scene's root
// list, because nothing is detached here and no hooks run.
void World::linkChild(Transform& child, Transform& parent) {
    child.parent_ = &parent;
    parent.children_.push_back(&child);
    child.markDirty();
}

void World::attachRoot(Object& object, Scene* scene) {
    if (object.template_) return;
    // An explicit scene wins, then the one the object last stood in, then the active one.
    // detachRoot() leaves scene_ set, so an object that goes under a parent and comes back returns
    // to its former scene.
    Scene* s = scene ? scene : object.scene_ ? object.scene_ : &activeScene();
    object.scene_ = s;
    s->roots_.push_back(&object);
}

void World::detachRoot(Object& object) {
    if (object.scene_) std::erase(object.scene_->roots_, &object);
}

Scene& World::createScene(std::string name) {
    scenes_.push_back(std::make_unique<Scene>(std::move(name)));
    return *scenes_.back();
}

void World::setActiveScene(Scene& scene) {
    for (size_t i = 0; i < scenes_.size(); ++i)
        if (scenes_[i].get() == &scene) activeScene_ = i;
}

Scene* World::findScene(std::string_view name) const {
    for (auto& s : scenes_)
        if (s->loaded_ && s->name_ == name) return s.get();
    return nullptr;
}

void World::keepAcrossLoads(Object& root) {
    if (root.parent() || root.template_) {
        logWarning("only a root object can be kept across loads ({})", root.path());
        return;
    }
    root.keepAcrossLoads_ = true;
    // Kept roots live in a scene named "Kept", made on first need. loadScene() and unloadScene()
    // recognise it by that name, so an ordinary scene must not use it.
    Scene* kept = findScene("Kept");
    if (!kept) kept = &createScene("Kept");
    if (root.scene_ == kept) return;
    detachRoot(root);
    attachRoot(root, kept);
}

void World::unloadScene(Scene& scene) {
    for (Object* root : scene.roots_)
        if (!root->keepAcrossLoads_) destroyLater(*root);
    scene.loaded_ = false;
    if (&activeScene() == &scene)
        for (size_t i = 0; i < scenes_.size(); ++i)
            if (scenes_[i]->loaded_ && scenes_[i]->name_ != "Kept") activeScene_ = i;
}

Scene* World::loadScene(std::string_view name, LoadMode mode) {
    // "level" becomes "scenes/level", while a name that contains a slash, such as "extra/level",
    // is used unchanged.
    std::string path =
        std::string(name).find('/') == std::string::npos ? "scenes/" + std::string(name) : std::string(name);
    // Loading the template before anything is unloaded means that a failed load leaves the present
    // scenes untouched.
    Ref<Object> holder = resources_->loadTemplate(path);
    if (!holder) {
        logError("no scene '{}' to load", name);
        return nullptr;
    }
    // The old scenes are unloaded before the new one exists, so it cannot be caught by the loop.
    // Their objects still exist beside the new ones until the queued destruction runs.
    if (mode == LoadMode::Single)
        for (auto& s : scenes_)
            if (s->loaded_ && s->name_ != "Kept") unloadScene(*s);
    Scene& scene = createScene(holder->name());
    // The scene must be active before its roots are made, because a root attached without a scene
    // of its own goes to the active one.
    setActiveScene(scene);
    // Each root is built whole before its hooks run; the scene's first-frame hooks come after all of them.
    for (size_t i = 0; i < holder->childCount(); ++i) instantiate(holder->child(i));
    return &scene;
}

std::shared_ptr<SceneLoad> World::loadSceneAsync(std::string_view name, LoadMode mode) {
    auto load = std::make_shared<SceneLoad>();
    load->name_ = std::string(name);
    load->mode_ = mode;
    // Nothing is loaded here; step() performs the load at the start of a later frame and then sets
    // done_.
    sceneLoads_.push_back(load);
    return load;
}

Object* World::find(std::string_view path) const {
    size_t slash = path.find('/');
    std::string_view rootName = path.substr(0, slash);
    for (auto& s : scenes_)
        for (Object* root : s->roots_)
            if (root->name() == rootName)
                return slash == std::string_view::npos ? root : root->find(path.substr(slash + 1));
    return nullptr;
}

void World::forEachObject(const std::function<void(Object&)>& fn) const {
    std::function<void(Object&)> walk = [&](Object& o) {
        fn(o);
        for (size_t i = 0; i < o.childCount(); ++i) walk(o.child(i));
    };
    for (auto& s : scenes_)
        for (Object* root : std::vector<Object*>(s->roots_)) walk(*root);
}

// Lifecycle --------------------------------------------------------------

void World::updateActive(Object& object, bool parentActive) {
    // Only flags change here, for the whole subtree. Hooks run later in syncSubtree(), so the
    // first of them already sees every flag of the subtree settled.
    object.activeInHierarchy_ = object.activeSelf_ && parentActive;
    bool wasActive = !object.activeInHierarchy_;
    (void)wasActive;
    if (!object.activeInHierarchy_)
        for (auto& c : object.components_) ++c->routineEpoch_;  // deactivation ends routines for good
    for (size_t i = 0; i < object.childCount(); ++i) updateActive(object.child(i), object.activeInHierarchy_);
}

void World::hookFailed(Component& c, const char* what, const char* why) {
    Log::caught(why ? std::string(what) + " failed: " + why : std::string(what) + " failed", c.label());
}

void World::syncComponent(Component& c) {
    // Re-reads the present state at each step: hooks may change anything.
    Object& o = *c.object_;
    if (o.template_ || c.destroyed_) return;
    // Creation waits until the object is first active in the hierarchy, and does not depend on
    // enabled_: a disabled component on an active object is still created. The flag is set before
    // the call so that a nested sync cannot create it twice.
    if (!c.created_ && o.activeInHierarchy_) {
        c.created_ = true;
        runGuarded(c, "creation hook", [&] { c.onCreate(); });
    }
    // Computed after onCreate(), which may have disabled or destroyed the component or deactivated
    // its object.
    bool want = c.created_ && !c.destroyed_ && c.enabled_ && o.activeInHierarchy_;
    if (want == c.live_) return;
    // Set before the hooks: if one of them syncs this component again, the comparison above finds
    // no change and returns.
    c.live_ = want;
    if (want) {
        addToPasses(c);
        // queued_ prevents a second entry when a component is disabled and enabled again before
        // the queue is flushed.
        if (!c.started_ && !c.queued_) {
            c.queued_ = true;
            firstFrameQueue_.push_back(Ref<Component>(&c));
        }
        runGuarded(c, "enable hook", [&] { c.onEnable(); });
    } else {
        removeFromPasses(c);
        runGuarded(c, "disable hook", [&] { c.onDisable(); });
    }
}

void World::syncSubtree(Object& root) {
    Ref<Object> self(&root);
    for (size_t i = 0; self && i < root.components_.size(); ++i) syncComponent(*root.components_[i]);
    for (size_t i = 0; self && i < root.childCount(); ++i) {
        Ref<Object> child(&root.child(i));
        syncSubtree(*child);
        // With [A, B, C] and B at i = 1, B's hook moving A away gives [B, C]: B is found at 0 and
        // the loop goes on with C. If B itself left, [A, C] steps i back to 0, and ++i lands on C.
        if (!child || (i < root.childCount() && &root.child(i) != child.get())) {
            // The list changed under us: find where we are again.
            size_t j = 0;
            while (j < root.childCount() && &root.child(j) != child.get()) ++j;
            // Gone from this parent: the next child now sits at i, so look there again (i - 1 wraps to
            // the top of size_t and the loop's ++i brings it back to 0).
            i = j < root.childCount() ? j : i - 1;
        }
    }
}

void World::addToPasses(Component& c) {
    // Bit p set leaves out pass p: a mask of 5 (binary 101) skips passes 0 and 2.
    unsigned skipped = c.typeInfo() ? c.typeInfo()->skippedPasses : 0;
    bool early = c.afterUpdateBeforeSolvers();
    for (int p = 0; p < kPassCount; ++p) {
        if (c.passSlot_[p] >= 0 || (skipped & (1u << p))) continue;
        // A component takes part in only one of the two after-update passes, chosen when it is
        // added; a later change of the answer counts only once it is added again.
        if ((p == kAfterEarly && !early) || (p == kAfterLate && early)) continue;
        c.passSlot_[p] = int(passes_[p].size());
        passes_[p].push_back(&c);
    }
}

void World::removeFromPass(Component& c, int p) {
    if (c.passSlot_[p] < 0) return;
    // Leaves a hole instead of erasing, because runPass() may be walking this list and the other
    // components' slots must keep their numbers.
    passes_[p][size_t(c.passSlot_[p])] = nullptr;
    c.passSlot_[p] = -1;
    ++passHoles_[p];
}

void World::removeFromPasses(Component& c) {
    for (int p = 0; p < kPassCount; ++p) removeFromPass(c, p);
}

void World::compactPass(int p) {
    auto& list = passes_[p];
    size_t out = 0;
    for (Component* c : list)
        if (c) {
            // Closes the gaps and keeps the order: [A, null, B] becomes [A, B] and B's slot goes
            // from 2 to 1. This must not happen during a walk, which would then skip or repeat
            // components.
            c->passSlot_[p] = int(out);
            list[out++] = c;
        }
    list.resize(out);
    passHoles_[p] = 0;
}

void World::runPass(int p) {
    auto& list = passes_[p];
    ++passDepth_[p];
    // The length is fixed at the start, so a component added by a hook waits for the next run. The
    // entries are read by index because such an addition may move the storage.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        Component* c = list[i];
        // An enabled component enters the lists at once but gets no update until its first-frame
        // hook has been due and started_ is set.
        if (!c || !c->started_) continue;
        runGuarded(*c, "update", [&] {
            switch (p) {
            case kUpdate: c->onUpdate(); break;
            case kPhysics: c->onPhysicsStep(); break;
            default: c->onAfterUpdate(); break;
            }
        });
    }
    // Compacts only when no walk of this pass is left, and when more than 16 holes make up over a
    // quarter of the list: 17 holes in 60 entries qualify (68 > 60), 20 in 100 do not.
    if (--passDepth_[p] == 0 && passHoles_[p] > 16 && passHoles_[p] * 4 > list.size()) compactPass(p);
}

void World::flushFirstFrames() {
    if (firstFrameQueue_.empty()) return;
    // The batch reuses a kept buffer, so that a steady frame allocates nothing here.
    std::vector<Ref<Component>> batch = std::move(firstFrameSpare_);
    batch.clear();
    // After the swap the member queue is empty, so components enabled by these hooks collect there
    // and get their turn at the next flush.
    batch.swap(firstFrameQueue_);
    for (auto& ref : batch) {
        Component* c = ref.get();
        if (!c) continue;
        // Cleared before the live check, so that a component disabled in the meantime can be
        // queued again by syncComponent().
        c->queued_ = false;
        if (c->started_) continue;
        if (!c->live_) continue;  // queued again when it is next enabled
        c->started_ = true;
        runGuarded(*c, "first-frame hook", [&] { c->onFirstFrame(); });
    }
    batch.clear();
    firstFrameSpare_ = std::move(batch);
}

void World::runDelayedCalls() {
    if (delayedCalls_.empty() && delayedDestroys_.empty()) return;
    // This is scaled game time, so delayed calls and destructions stand still while the time scale
    // is 0.
    double now = clock_->time;
    std::vector<DelayedCall> due;
    for (auto it = delayedCalls_.begin(); it != delayedCalls_.end();) {
        if (!it->owner) {
            it = delayedCalls_.erase(it);
        } else if (it->due <= now) {
            // Due calls are moved out before any runs, since a call may add new ones to the list
            // being walked. They run in list order, not by due time.
            due.push_back(std::move(*it));
            it = delayedCalls_.erase(it);
        } else {
            ++it;
        }
    }
    for (auto& call : due)
        if (Component* owner = call.owner.get()) runGuarded(*owner, "delayed call", [&] { call.fn(); });
    for (auto it = delayedDestroys_.begin(); it != delayedDestroys_.end();) {
        if (it->due > now) {
            ++it;
            continue;
        }
        // The target may have gone in the meantime; a null pointer passes through both casts as
        // null and the entry is simply dropped.
        Entity* e = it->target.entity();
        it = delayedDestroys_.erase(it);
        if (auto* o = dynamic_cast<Object*>(e)) destroyLater(*o);
        if (auto* c = dynamic_cast<Component*>(e)) destroyLater(*c);
    }
}

// Destruction --------------------------------------------------------------

void World::destroyLater(Object& object, float delay) {
    // A delayed request does not set pendingDestroy_, so an earlier or undelayed one still takes
    // effect; the flag is checked when the delay is over.
    if (delay > 0) {
        RefBase r;
        r.assign(&object);
        delayedDestroys_.push_back({r, clock_->time + delay});
        return;
    }
    // The flag keeps repeated requests within a frame from queuing the object twice.
    if (object.pendingDestroy_) return;
    object.pendingDestroy_ = true;
    destroyObjects_.push_back(Ref<Object>(&object));
}

void World::destroyLater(Component& c, float delay) {
    if (&c == c.object_->transform_) {
        logWarning("a transform cannot be destroyed on its own ({})", c.object_->path());
        return;
    }
    if (delay > 0) {
        RefBase r;
        r.assign(&c);
        delayedDestroys_.push_back({r, clock_->time + delay});
        return;
    }
    if (c.pendingDestroy_) return;
    c.pendingDestroy_ = true;
    destroyComponents_.push_back(Ref<Component>(&c));
}

void World::runEndHooks(Component& c) {
    ++c.routineEpoch_;
    if (c.live_) {
        c.live_ = false;
        removeFromPasses(c);
        runGuarded(c, "disable hook", [&] { c.onDisable(); });
    }
    // A component that was never created gets no destruction hook. destroyed_ is set first, so a
    // hook that leads back here does not run it twice, and syncComponent() ignores the component
    // from then on.
    if (c.created_ && !c.destroyed_) {
        c.destroyed_ = true;
        runGuarded(c, "destruction hook", [&] { c.onDestroy(); });
    }
    c.destroyed_ = true;
}

void World::runEndHooks(Object& object) {
    Ref<Object> self(&object);
    for (size_t i = 0; self && i < object.components_.size(); ++i) runEndHooks(*object.components_[i]);
    for (size_t i = 0; self && i < object.childCount(); ++i) runEndHooks(object.child(i));
}

void World::freeObject(Object& object) {
    while (object.childCount() > 0) freeObject(object.child(object.childCount() - 1));
    Transform* t = object.transform_;
    if (t->parent_)
        std::erase(t->parent_->children_, t);
    else
        detachRoot(object);
    // No pass list may keep a pointer to a component that is about to be freed.
    for (auto& c : object.components_) removeFromPasses(*c);
    // The index is copied out because reset() frees the object it is read from.
    size_t index = object.worldIndex_;
    freeObjectSlots_.push_back(index);
    objects_[index].reset();
}

void World::processDestruction() {
    // Hooks may queue further destructions, which gather in the emptied members and are handled by
    // another round in the same frame.
    while (!destroyObjects_.empty() || !destroyComponents_.empty()) {
        std::vector<Ref<Object>> objects;
        std::vector<Ref<Component>> components;
        objects.swap(destroyObjects_);
        components.swap(destroyComponents_);
        // Every hook of the batch runs before anything of it is freed.
        for (auto& o : objects)
            if (o) runEndHooks(*o);
        for (auto& c : components)
            if (c) runEndHooks(*c);
        for (auto& c : components)
            if (Component* comp = c.get()) {
                auto& list = comp->object_->components_;
                auto it = std::find_if(list.begin(), list.end(), [comp](auto& p) { return p.get() == comp; });
                if (it != list.end()) list.erase(it);
            }
        for (auto& o : objects)
            if (o) freeObject(*o);
    }
    for (size_t i = 0; i < scenes_.size();) {
        if (!scenes_[i]->loaded_ && scenes_[i]->roots_.empty() && i != activeScene_) {
            scenes_.erase(scenes_.begin() + std::ptrdiff_t(i));
            // activeScene_ is an index, so it has to follow the shift: with scene 2 active,
            // erasing scene 0 makes it 1.
            if (activeScene_ > i) --activeScene_;
        } else {
            ++i;
        }
    }
}

// The object and its subtree are freed before this returns, so the caller must not use any pointer
// into them afterwards.
void World::destroyNow(Object& object) {
    runEndHooks(object);
    freeObject(object);
}

void World::destroyNow(Component& c) {
    if (&c == c.object_->transform_) return;
    runEndHooks(c);
    auto& list = c.object_->components_;
    auto it = std::find_if(list.begin(), list.end(), [&c](auto& p) { return p.get() == &c; });
    if (it != list.end()) list.erase(it);
}

void destroy(Object& object, float delaySeconds) { object.world().destroyLater(object, delaySeconds); }

void destroy(Component& component, float delaySeconds) { component.world().destroyLater(component, delaySeconds); }

void destroyImmediate(Object& object) { object.world().destroyNow(object); }

// The frame ----------------------------------------------------------------

void World::stepFrames(int count, float seconds) {
    for (int i = 0; i < count; ++i) step(seconds);
}

void World::step(float seconds) {
    World* outer = g_current;
    g_current = this;
    ClockState& k = *clock_;
    // A long stall is cut to maxFrameTime: with a limit of 0.1, a frame of 2 seconds counts as
    // 0.1. Negative time counts as 0.
    float real = std::clamp(seconds, 0.0f, k.maxFrameTime);
    ++k.frameCount;
    k.unscaledDeltaTime = real;
    k.unscaledTime += real;
    // The time scale affects game time and the physics accumulator but not the unscaled clock,
    // which keeps running through a pause.
    float scaled = real * k.timeScale;
    k.deltaTime = scaled;
    k.time += scaled;

    // 1. Loads, input, platform events.
    resources_->completeLoads();
    if (!sceneLoads_.empty()) {
        // Moved out first, so a load requested by a hook during this loop waits for the next
        // frame. done_ is set even if the load failed; scene_ is null then.
        auto loads = std::move(sceneLoads_);
        sceneLoads_.clear();
        for (auto& load : loads) {
            load->scene_ = loadScene(load->name_, load->mode_);
            load->done_ = true;
        }
    }
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->beginFrame(*this);

    // 2. Physics steps.
    physicsAccumulator_ += scaled;
    int steps = 0;
    // A step of 0.02 and 0.05 of accumulated time give two steps and carry 0.01 over. A step
    // length of 0 or less turns physics off.
    while (k.physicsStep > 0 && physicsAccumulator_ >= k.physicsStep && steps < 4) {
        physicsAccumulator_ -= k.physicsStep;
        ++steps;
        // Flushed for every step, so a component enabled during one step is started before the
        // next.
        flushFirstFrames();
        k.inPhysicsStep = true;
        // Hooks that read deltaTime see the step length in here; the frame's own value is put back
        // after each step.
        k.deltaTime = k.physicsStep;
        runPass(kPhysics);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->physicsStep(*this, k.physicsStep);
        for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->afterPhysicsStep(*this);
        routines_->resumePhysicsStep();
        tweens_->update(TweenUpdate::Fixed, k.physicsStep);
        k.inPhysicsStep = false;
        k.deltaTime = scaled;
    }
    // At the limit of four steps the backlog is cut to one step at most: 0.42 left over becomes
    // 0.02. Otherwise slow frames would pile up ever more physics work.
    if (steps == 4) physicsAccumulator_ = std::min(physicsAccumulator_, k.physicsStep);

    // 3. Per-frame hooks, delayed calls, routines, tweens.
    flushFirstFrames();
    runPass(kUpdate);
    runDelayedCalls();
    routines_->resumeFrame();
    tweens_->update(TweenUpdate::Normal, scaled);

    // 4. Animation.
    flushFirstFrames();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->animate(*this);

    // 5. After-update hooks that come before the solvers.
    flushFirstFrames();
    runPass(kAfterEarly);

    // 6. Solvers.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->solve(*this);

    // 7. The other after-update hooks, late tweens.
    flushFirstFrames();
    runPass(kAfterLate);
    tweens_->update(TweenUpdate::Late, scaled);

    // 8. Layout and drawing.
    flushFirstFrames();
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->layout(*this);
    // A separate loop, so every system has finished its layout before the first one draws.
    for (size_t i = 0; i < systems_.size(); ++i) systems_[i]->draw(*this);

    // 9. End of frame.
    routines_->resumeEndOfFrame();

    // 10. Deferred destruction.
    processDestruction();
    g_current = outer;
}

}  // namespace zel
