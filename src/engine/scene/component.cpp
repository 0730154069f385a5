/*
 * Carries a component's requests to its world and the world's calls back to the component.
 * Enabling goes to the world for syncing, routines to its scheduler, delayed calls to its list.
 * The base frame hooks double as a signal that a type has no hook of its own, and take the
 * component out of that pass. ComponentHooks wraps engine events in World::runGuarded. Routines,
 * delayed calls and frame passes need an attached object, while setEnabled and label also work
 * without one.
 */
#include "engine/scene/component.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>

namespace zel {

void detail::CastTable::insert(const std::type_info* type, std::ptrdiff_t offset) {
    // Keeps the table at most half full, so that the probing here and in find reaches an empty
    // slot and ends. With 64 slots the 33rd type makes 66 > 64 and doubles the table to 128. Sizes
    // stay powers of two, which the mask relies on.
    if ((used_ + 1) * 2 > storage_.size()) {
        std::vector<Slot> old = std::move(storage_);
        storage_.assign(std::max<std::size_t>(64, old.size() * 2), Slot{nullptr, 0});
        slots_ = storage_.data();
        mask_ = storage_.size() - 1;
        // The re-inserts below count the entries again.
        used_ = 0;
        for (const Slot& s : old)
            if (s.type) insert(s.type, s.offset);
    }
    std::size_t i = hash(type) & mask_;
    while (slots_[i].type && slots_[i].type != type) i = (i + 1) & mask_;
    if (!slots_[i].type) ++used_;
    slots_[i] = {type, offset};
}

void Component::describe(TypeBuilder<Component>& type) {
    type.family(TypeFamily::Component)
        .property("enabled", &Component::enabled, &Component::setEnabled)
        .operation("setEnabled", &Component::setEnabled);
}

Component::~Component() = default;

Transform& Component::transform() const { return object_->transform(); }

World& Component::world() const { return object_->world(); }

void Component::setEnabled(bool on) {
    if (enabled_ == on) return;
    enabled_ = on;
    // A template, or a component with no object yet, only records the flag.
    if (object_ && !object_->isTemplate()) object_->world().syncComponent(*this);
}

bool Component::activeAndEnabled() const { return enabled_ && object_->activeInHierarchy() && !object_->isTemplate(); }

bool Component::pendingDestruction() const { return pendingDestroy_ || object_->pendingDestruction(); }

RoutineHandle Component::start(Routine routine) {
    if (object_->isTemplate() || !object_->activeInHierarchy()) {
        logWarning("cannot start a routine on inactive object {}", object_->path());
        // The refused routine's frame is destroyed with the parameter, and the caller gets a
        // handle that tests false.
        return {};
    }
    return world().routines().start(*this, std::move(routine));
}

void Component::stop(RoutineHandle handle) { world().routines().stop(handle); }

// The scheduler compares this number with the one it stored at start. A routine started at epoch 0
// is dead once the epoch is 1, and is released when the scheduler next reaches it.
void Component::stopAllRoutines() { ++routineEpoch_; }

void Component::callAfter(float seconds, std::function<void()> fn) {
    World& w = world();
    w.delayedCalls_.push_back({Ref<Component>(this), w.clock().time + seconds, std::move(fn)});
}

std::string Component::label() const {
    return (object_ ? object_->path() : std::string("?")) + " (" +
           (typeInfo() ? typeInfo()->name() : std::string("Component")) + ")";
}

void Component::skipPass(int pass) {
    // The type did not override this hook: drop it from the pass, and never list its kind again.
    if (typeInfo()) typeInfo()->skippedPasses |= 1u << pass;
    // The mark on the type does not unlist its other components; each leaves when its own base
    // hook is called.
    object_->world().removeFromPass(*this, pass);
}

void Component::onUpdate() { skipPass(World::kUpdate); }

void Component::onPhysicsStep() { skipPass(World::kPhysics); }

void Component::onAfterUpdate() { skipPass(afterUpdateBeforeSolvers() ? World::kAfterEarly : World::kAfterLate); }

namespace {
// Set by the base root-motion hook: the type has none of its own, so the animator moves the object itself.
bool g_rootMotionUnanswered = false;
}  // namespace

void Component::onRootMotion() { g_rootMotionUnanswered = true; }

void ComponentHooks::contactBegin(Component& c, const Contact& k) {
    World::runGuarded(c, "contact", [&] { c.onContactBegin(k); });
}
void ComponentHooks::contactStay(Component& c, const Contact& k) {
    World::runGuarded(c, "contact", [&] { c.onContactStay(k); });
}
void ComponentHooks::contactEnd(Component& c, const Contact& k) {
    World::runGuarded(c, "contact", [&] { c.onContactEnd(k); });
}
void ComponentHooks::triggerBegin(Component& c, Collider& o) {
    World::runGuarded(c, "trigger", [&] { c.onTriggerBegin(o); });
}
void ComponentHooks::triggerStay(Component& c, Collider& o) {
    World::runGuarded(c, "trigger", [&] { c.onTriggerStay(o); });
}
void ComponentHooks::triggerEnd(Component& c, Collider& o) {
    World::runGuarded(c, "trigger", [&] { c.onTriggerEnd(o); });
}
bool ComponentHooks::rootMotion(Component& c) {
    // Cleared before the call because only the base hook sets it: still false afterwards means an
    // override answered.
    g_rootMotionUnanswered = false;
    World::runGuarded(c, "root motion", [&] { c.onRootMotion(); });
    return !g_rootMotionUnanswered;
}
void ComponentHooks::appPause(Component& c, bool paused) {
    World::runGuarded(c, "pause", [&] { c.onAppPause(paused); });
}

}  // namespace zel
