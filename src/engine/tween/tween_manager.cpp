/*
 * Keeps tweens in two parallel tables indexed by slot, one hot and one cold, and advances those of
 * one update mode per call to update. A plain tween in mid-run is moved by fastStep; the rest go
 * through step or stepSequence, which deal with delay, start, loops, callbacks and completion. A
 * sequence places its children by time through setChildren, and nested sequences recurse through
 * playNested. A callback may create or kill tweens, which can move the tables or free the slot, so
 * code that needs its tween after firing one looks it up again by slot and generation.
 */
#include "engine/tween/tween_manager.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

// The factor is not clamped, so an overshooting ease carries past the end: 1.1 between 0 and 10
// gives 11.
Vec4 lerp4(Vec4 a, Vec4 b, float t) { return a + (b - a) * t; }

// Sixty frames of 1/60 s add up to a hair under one second in floats; that still counts as the end.
constexpr float kEndSlack = 1e-5f;

}  // namespace

// Slot 0 is a placeholder that is never handed out: get rejects it, and a 0 in an order list marks
// a hole.
TweenManager::TweenManager() {
    data_.resize(1);
    cold_.resize(1);
}

TweenManager::~TweenManager() = default;

// Takes a freed slot if there is one, else grows both tables together so that one index fits both.
// The tween joins the end of the Normal list whatever its slot number, so reuse does not disturb
// creation order.
std::uint32_t TweenManager::create(Kind kind, const Entity* target, float duration) {
    std::uint32_t slot;
    if (!free_.empty()) {
        slot = free_.back();
        free_.pop_back();
    } else {
        slot = std::uint32_t(data_.size());
        data_.emplace_back();
        cold_.emplace_back();
    }
    // Taken only after the tables have grown, since growth may move their elements.
    Data& d = data_[slot];
    std::uint32_t generation = d.generation;
    d = Data{};
    cold_[slot] = Cold{};
    // The slot's generation outlives the reset; otherwise a handle to the slot's former tween
    // could match the new one.
    d.generation = generation;
    d.self = slot;
    d.inUse = true;
    d.kind = kind;
    d.hasTarget = target != nullptr;
    d.target.assign(target);
    // A negative duration becomes 0, which applyAt treats as already at the end.
    d.duration = std::max(0.0f, duration);
    auto& list = order_[int(TweenUpdate::Normal)];
    d.orderIndex = std::uint32_t(list.size());
    list.push_back(slot);
    ++live_;
    return slot;
}

// Turns a handle into its tween, or null if the slot was released since, because release raises
// the generation. The pointer holds only until the table grows.
TweenManager::Data* TweenManager::get(std::uint32_t slot, std::uint32_t generation) {
    if (slot == 0 || slot >= data_.size()) return nullptr;
    Data& d = data_[slot];
    return d.inUse && d.generation == generation ? &d : nullptr;
}

// Goes through targetAlive for each child, so nested sequences are checked all the way down. One
// dead target anywhere makes the whole sequence count as dead.
bool TweenManager::sequenceTargetsAlive(const Data& d) const {
    for (auto& item : cold(d).items)
        if (item.what == SequenceItem::What::Tween && !targetAlive(data_[item.tween])) return false;
    return true;
}

// Runs a callback if it has a function and its owner still exists. A std::exception from it is
// logged and goes no further, so the rest of the update pass carries on.
bool TweenManager::fire(Callback& c) {
    if (!c.fn) return true;
    if (!c.owner) return true;  // its owner is gone: skipped
    auto fn = c.fn;             // the callback may kill or replace its own tween
    RefBase ownerRef = c.owner;
    try {
        fn();
    } catch (const std::exception& e) {
        // Looked up only now, because the callback may have destroyed its owner.
        Entity* owner = ownerRef.entity();
        Log::caught(std::string("tween callback failed: ") + e.what(), owner ? owner->label() : "");
    }
    return true;
}

// Frees the slot and makes its handles stale, then does the same for a sequence's children. No
// callback fires and no value is written; a slot not in use is left alone, so a second call does
// nothing.
void TweenManager::release(std::uint32_t slot) {
    Data& d = data_[slot];
    if (!d.inUse) return;
    // Moved out before the slot is freed, so the children can still be released at the end and the
    // sequence's own list is left empty.
    std::vector<SequenceItem> items = std::move(cold(d).items);
    auto& list = order_[int(d.mode)];
    // The entry is zeroed, not erased, because update may be walking this list by index. The
    // comparison matters for a child in a sequence: compaction drops it from the list but leaves
    // its old orderIndex.
    if (d.orderIndex < list.size() && list[d.orderIndex] == slot) list[d.orderIndex] = 0;
    d.inUse = false;
    cold(d).get = nullptr;
    cold(d).set = nullptr;
    cold(d).onStart = cold(d).onUpdate = cold(d).onStepComplete = cold(d).onComplete = {};
    // Skips 0 on wrap-around, since 0 is the generation of a default-made handle.
    if (++d.generation == 0) d.generation = 1;
    free_.push_back(slot);
    --live_;
    for (auto& item : items)
        if (item.what == SequenceItem::What::Tween) release(item.tween);
}

// Rotate and LocalRotate give zeros here; their quaternions are read in readStart.
Vec4 TweenManager::read(Data& d) {
    Transform* t = d.transform;
    switch (d.kind) {
    case Kind::Move: return {t->position(), 0};
    case Kind::LocalMove: return {t->localPosition(), 0};
    case Kind::MoveAxis: {
        // An axis of 10 or more means local space and the last digit is the component, so 12 is
        // local z and 2 is world z.
        Vec3 p = d.axis >= 10 ? t->localPosition() : t->position();
        return {p[d.axis % 10], 0, 0, 0};
    }
    case Kind::RotateEuler: return {t->eulerAngles(), 0};
    case Kind::LocalRotateEuler: return {t->localEulerAngles(), 0};
    case Kind::Scale: return {t->localScale(), 0};
    case Kind::Custom: return cold(d).get ? cold(d).get() : Vec4{};
    default: return {};
    }
}

void TweenManager::write(Data& d, Vec4 v) {
    Transform* t = d.transform;
    switch (d.kind) {
    case Kind::Move: t->setPosition(v.xyz()); break;
    case Kind::LocalMove: t->setLocalPosition(v.xyz()); break;
    case Kind::MoveAxis: {
        bool local = d.axis >= 10;
        // Reads the position afresh so that the other two components keep whatever else has moved
        // them meanwhile.
        Vec3 p = local ? t->localPosition() : t->position();
        p[d.axis % 10] = v.x;
        local ? t->setLocalPosition(p) : t->setPosition(p);
        break;
    }
    case Kind::RotateEuler: t->setRotation(Quat::euler(v.xyz())); break;
    case Kind::LocalRotateEuler: t->setLocalRotation(Quat::euler(v.xyz())); break;
    case Kind::Scale: t->setLocalScale(v.xyz()); break;
    case Kind::Custom:
        if (cold(d).set) cold(d).set(v);
        break;
    default: break;
    }
}

// Captures the start and turns a relative end into an absolute one: start 3 with offset 2 ends at
// 5. Callers check startFixed first, since a second run would add the start to the end again.
void TweenManager::readStart(Data& d) {
    if (d.kind == Kind::Rotate || d.kind == Kind::LocalRotate) {
        cold(d).startRotation = d.kind == Kind::Rotate ? d.transform->rotation() : d.transform->localRotation();
        if (d.relative) cold(d).endRotation = cold(d).startRotation * cold(d).endRotation;
    } else {
        d.start = read(d);
        if (d.relative) d.end = d.start + d.end;
    }
    // Makes an additive tween's first step apply just its change from the start.
    d.last = d.start;
    d.startFixed = true;
}

// Writes the value for a time within the present loop. loopsDone must already be that loop's
// index, because its parity decides the direction of a yoyo.
void TweenManager::applyAt(Data& d, float time) {
    float p = d.duration > 0 ? std::clamp(time / d.duration, 0.0f, 1.0f) : 1.0f;
    // Odd loops run backwards: 0.1 s into a 0.4 s loop, p turns from 0.25 to 0.75. Mirroring
    // before the ease makes the way back retrace the same curve.
    if (d.loopType == LoopType::Yoyo && (d.loopsDone % 2) == 1) p = 1 - p;
    // Both ends bypass the ease, so the tween lands exactly on its start or end value.
    float e = p >= 1 ? 1.0f : p <= 0 ? 0.0f : evaluate(d.ease, p, d.overshoot, d.period);
    if (d.kind == Kind::Rotate || d.kind == Kind::LocalRotate) {
        Quat q = e == 1   ? cold(d).endRotation
                 : e == 0 ? cold(d).startRotation
                          : Quat::slerpUnclamped(cold(d).startRotation, cold(d).endRotation, e);
        d.kind == Kind::Rotate ? d.transform->setRotation(q) : d.transform->setLocalRotation(q);
        return;
    }
    Vec4 v = e == 1 ? d.end : e == 0 ? d.start : lerp4(d.start, d.end, e);
    if (d.additive) {
        Vec4 now = read(d);
        // Adds only the difference from this tween's previous value, leaving in place what others
        // added. If last was 2 and v is 3, the present value goes up by 1.
        write(d, now + (v - d.last));
        d.last = v;
    } else {
        write(d, v);
    }
}

float TweenManager::length(const Data& d) const { return d.delay + d.duration * float(d.loops > 0 ? d.loops : 1); }

// With a delay of 0.5, 0.4 already waited and a step of 0.25, the delay ends and dt becomes 0.15.
// Later calls return at once with dt untouched.
bool TweenManager::waitOutDelay(Data& d, float& dt) {
    if (d.delayElapsed >= d.delay) return true;
    d.delayElapsed += dt;
    if (d.delayElapsed < d.delay) return false;
    dt = d.delayElapsed - d.delay;  // what is left of this step after the delay
    d.delayElapsed = d.delay;
    return true;
}

// Advances one tween, playing as many loops as the step covers. Returns false once the slot has
// been released, whether by completion, a dead target or a callback.
bool TweenManager::step(std::uint32_t slot, float dt) {
    if (data_[slot].kind == Kind::Sequence) return stepSequence(slot, dt);
    Data* d = &data_[slot];
    std::uint32_t generation = d->generation;
    // Refreshes d after a callback, because the old pointer may refer to a moved table or a
    // released tween.
    auto still = [&] {
        d = get(slot, generation);
        return d != nullptr;
    };
    if (!targetAlive(*d)) {
        release(slot);
        return false;
    }
    if (d->paused) return true;
    if (!waitOutDelay(*d, dt)) return true;
    if (!d->started) {
        d->started = true;
        // Comes after the delay, so the start is where the value stands when play begins, and
        // before onStart, so that callback cannot change it by moving the value.
        if (!d->startFixed) readStart(*d);
        fire(cold(*d).onStart);
        if (!still() || d->paused) return d != nullptr;
    }
    d->elapsed += dt;
    while (true) {
        if (d->duration > 0 && d->elapsed + kEndSlack < d->duration) {
            applyAt(*d, d->elapsed);
            if (!cold(*d).onUpdate) return true;  // no callback that could end it
            fire(cold(*d).onUpdate);
            return still();
        }
        // Uses the full duration rather than the elapsed time, so each loop ends exactly.
        // loopsDone goes up only afterwards, as applyAt needs the index of the loop being
        // finished.
        applyAt(*d, d->duration);
        ++d->loopsDone;
        fire(cold(*d).onUpdate);
        if (!still()) return false;
        fire(cold(*d).onStepComplete);
        if (!still()) return false;
        if (d->loops >= 0 && d->loopsDone >= d->loops) {
            // Copied because release clears the callbacks. Releasing first means the callback
            // finds this tween already dead and may start another in its slot.
            Callback done = cold(*d).onComplete;
            release(slot);
            fire(done);
            return false;
        }
        // Carries the excess into the next loop: 0.6 s elapsed of 0.5 leaves 0.1. The floor at 0
        // covers a loop ended slightly early by kEndSlack.
        d->elapsed = d->duration > 0 ? std::max(0.0f, d->elapsed - d->duration) : 0;
        // Shifts both ends by one loop's change: 0 to 3 becomes 3 to 6. Rotations do the same by
        // multiplying the end by the turn from start to end.
        if (d->loopType == LoopType::Incremental) {
            Vec4 change = d->end - d->start;
            d->start = d->end;
            d->end = d->end + change;
            Quat turn = cold(*d).startRotation.inverse() * cold(*d).endRotation;
            cold(*d).startRotation = cold(*d).endRotation;
            cold(*d).endRotation = cold(*d).endRotation * turn;
        }
        if (d->duration <= 0 || d->paused) return true;  // an endless zero-length tween plays one loop a pass
    }
}

// Places each child at the given time of the sequence, starting it when first reached. Of a
// child's own callbacks, this fires onStart and onComplete. Since started is not reset between
// loops, later loops reuse the start value read the first time.
void TweenManager::setChildren(std::uint32_t slot, float time) {
    Data& seq = data_[slot];
    float total = seq.duration;
    // Eases the sequence's clock as a whole; exact 0 and total pass through unchanged so that both
    // ends are met precisely.
    float eased = total > 0 && time > 0 && time < total ? evaluate(seq.ease, time / total) * total : time;
    for (size_t i = 0; i < cold_[slot].items.size(); ++i) {
        // A copy, and a fresh size check each round, because a child's callback may move the
        // tables or kill this sequence, which empties its items.
        SequenceItem item = cold_[slot].items[i];
        if (item.what != SequenceItem::What::Tween) continue;
        float local = eased - item.at;
        if (local < 0) continue;
        Data* c = &data_[item.tween];
        std::uint32_t cg = c->generation;
        if (!c->started) {
            c->started = true;
            if (!c->startFixed) readStart(*c);
            fire(cold(*c).onStart);
            c = get(item.tween, cg);
            if (!c) continue;
        }
        int loops = c->loops > 0 ? c->loops : 1;
        float childLength = c->duration * float(loops);
        float t = std::min(local, childLength);
        // For a 2 s child with 3 loops, t = 5 gives index 2 and 1 s within that loop. At t = 6 the
        // cap keeps index 2, so the child rests at the end of its last loop instead of starting a
        // fourth. An endless child counts as one loop.
        int index = c->duration > 0 ? std::min(int(t / c->duration), loops - 1) : loops - 1;
        c->loopsDone = index;
        if (c->kind == Kind::Sequence) {
            playNested(item.tween, t - float(index) * c->duration);
            if (!(c = get(item.tween, cg))) continue;
        } else {
            applyAt(*c, t - float(index) * c->duration);
        }
        // The flag lets onComplete fire once per loop of the sequence, although a finished child
        // is still placed at its end on each later step.
        if (t >= childLength && !c->doneInSequence) {
            c->doneInSequence = true;
            fire(cold(*c).onComplete);
        }
    }
}

void TweenManager::playNested(std::uint32_t slot, float time) {
    std::uint32_t generation = data_[slot].generation;
    Data* d = &data_[slot];
    if (time < d->position) {  // the outer sequence began another loop of it
        d->position = 0;
        d->firedZero = false;
        for (auto& item : cold(*d).items)
            if (item.what == SequenceItem::What::Tween) data_[item.tween].doneInSequence = false;
    }
    float from = d->position;
    setChildren(slot, time);
    if (!(d = get(slot, generation))) return;
    d->position = time;
    // A callback at time 0 can never satisfy at > from, so it is due on the first placement of
    // each loop instead.
    bool zeroDue = !d->firedZero;
    d->firedZero = true;
    auto items = cold(*d).items;  // a callback may make tweens, which moves the tables
    for (auto& item : items)
        if (item.what == SequenceItem::What::Callback &&
            ((item.at > from && item.at <= time) || (item.at == 0 && zeroDue)))
            fire(item.callback);
}

// The counterpart of step for a top-level sequence: it moves position forward, places the children
// there, then fires the callbacks reached. It returns false once the sequence is released.
bool TweenManager::stepSequence(std::uint32_t slot, float dt) {
    std::uint32_t generation = data_[slot].generation;
    if (!targetAlive(data_[slot])) {
        release(slot);
        return false;
    }
    Data* d = &data_[slot];
    if (d->paused) return true;
    if (!waitOutDelay(*d, dt)) return true;
    if (!d->started) {
        d->started = true;
        fire(cold(*d).onStart);
        if (!(d = get(slot, generation)) || d->paused) return d != nullptr;
    }
    float remaining = dt;
    while (true) {
        float pos = d->position;
        float total = d->duration;
        float target = pos + remaining + kEndSlack >= total ? total : pos + remaining;
        // Stop at the next callback, so that one which pauses the sequence keeps the rest of the time.
        for (auto& item : cold(*d).items)
            if (item.what == SequenceItem::What::Callback && item.at > pos && item.at < target) target = item.at;
        remaining -= target - pos;
        setChildren(slot, target);
        if (!(d = get(slot, generation))) return false;
        // Set before the callbacks fire, so one that pauses the sequence is not due again when
        // play resumes from here.
        d->position = target;
        for (size_t i = 0; i < cold(*d).items.size(); ++i) {
            auto& item = cold(*d).items[i];
            if (item.what != SequenceItem::What::Callback) continue;
            // The span excludes its beginning and includes its end, so a callback on the border of
            // two steps fires once. Time 0 needs firedZero.
            bool due = (item.at > pos && item.at <= target) || (item.at == 0 && pos == 0 && !d->firedZero);
            if (!due) continue;
            Callback c = item.callback;
            fire(c);
            if (!(d = get(slot, generation))) return false;
            if (d->paused) {
                d->firedZero = true;
                return true;
            }
        }
        d->firedZero = true;
        fire(cold(*d).onUpdate);
        if (!(d = get(slot, generation))) return false;
        if (d->position < total) return true;
        ++d->loopsDone;
        fire(cold(*d).onStepComplete);
        if (!(d = get(slot, generation))) return false;
        if (d->loops >= 0 && d->loopsDone >= d->loops) {
            Callback done = cold(*d).onComplete;
            release(slot);
            fire(done);
            return false;
        }
        d->position = 0;
        d->firedZero = false;
        for (auto& item : cold(*d).items)
            if (item.what == SequenceItem::What::Tween) data_[item.tween].doneInSequence = false;
        // A zero-length sequence plays one loop a pass; without this, an endless one would never
        // leave the loop.
        if (total <= 0 || remaining <= 0) return true;
    }
}

// Handles the plain case without callbacks or loop changes. On false it has changed nothing, so
// update can hand the same dt to step without counting it twice.
bool TweenManager::fastStep(Data& d, float dt) {
    if (d.kind != Kind::Move && d.kind != Kind::LocalMove && d.kind != Kind::Scale && d.kind != Kind::Custom)
        return false;
    if (!d.started || d.paused || d.additive || d.hasUpdateCallback || d.delayElapsed < d.delay) return false;
    if (d.hasTarget && !d.target) return false;
    if (d.loopType == LoopType::Yoyo && (d.loopsDone % 2) == 1) return false;
    float elapsed = d.elapsed + dt;
    // Leaves the end of a loop to step, and also turns away zero durations before the division
    // below.
    if (elapsed + kEndSlack >= d.duration) return false;
    d.elapsed = elapsed;
    float e = evaluate(d.ease, elapsed / d.duration, d.overshoot, d.period);
    Vec4 v = lerp4(d.start, d.end, e);
    switch (d.kind) {
    case Kind::Move: d.transform->setPosition(v.xyz()); break;
    case Kind::LocalMove: d.transform->setLocalPosition(v.xyz()); break;
    case Kind::Scale: d.transform->setLocalScale(v.xyz()); break;
    default: cold(d).set(v); break;
    }
    return true;
}

void TweenManager::update(TweenUpdate mode, float scaledSeconds) {
    ++depth_;
    float unscaled = World::current().clock().unscaledDeltaTime;
    auto& list = order_[int(mode)];
    // The size is fixed up front, so tweens that callbacks add to this list wait for the next
    // pass.
    size_t n = list.size();
    for (size_t i = 0; i < n; ++i) {
        std::uint32_t slot = list[i];
        if (slot == 0) continue;
        Data& d = data_[slot];
        // Children are skipped because their sequence places them.
        if (!d.inUse || d.inSequence || d.mode != mode) continue;
        float dt = d.unscaled ? unscaled : scaledSeconds;
        if (!fastStep(d, dt)) step(slot, dt);
    }
    // Squeezes out holes once they are worth it, and only in the outermost pass, since a nested
    // one would shift entries under the walk outside it. With 100 entries, 40 live tweens trigger
    // it and 50 do not.
    if (--depth_ == 0 && list.size() > 64 && size_t(live_) * 2 < list.size()) {
        size_t out = 0;
        for (std::uint32_t slot : list)
            if (slot != 0 && data_[slot].inUse && !data_[slot].inSequence && data_[slot].mode == mode) {
                data_[slot].orderIndex = std::uint32_t(out);
                list[out++] = slot;
            }
        list.resize(out);
    }
}

// The tween goes to the end of the new list, behind those already there. Its old entry becomes a
// hole, so a walk in progress keeps its indices.
void TweenManager::setMode(std::uint32_t slot, TweenUpdate mode) {
    Data& d = data_[slot];
    if (d.mode == mode) return;
    auto& from = order_[int(d.mode)];
    if (d.orderIndex < from.size() && from[d.orderIndex] == slot) from[d.orderIndex] = 0;
    d.mode = mode;
    auto& to = order_[int(mode)];
    d.orderIndex = std::uint32_t(to.size());
    to.push_back(slot);
}

// Takes a bare slot with no generation check, so the caller must already know that its handle is
// current.
void TweenManager::kill(std::uint32_t slot, bool complete) {
    if (!data_[slot].inUse) return;
    if (complete && targetAlive(data_[slot])) {
        Data& d = data_[slot];
        if (d.kind == Kind::Sequence) {
            setChildren(slot, d.duration);
        } else {
            // A tween that never played has no start yet, and a relative end would still be a bare
            // offset.
            if (!d.started && !d.startFixed) readStart(d);
            // Selects the last loop so that a yoyo ends on the proper side: with 2 loops the index
            // is 1, and the value lands on the start.
            d.loopsDone = d.loops > 0 ? d.loops - 1 : 0;
            applyAt(d, d.duration);
        }
    }
    release(slot);
}

// Scans the whole slot table, which covers all update modes. Children are passed over, as they end
// with their sequence, and tweens on the world itself have no target to match. Returns how many
// were killed.
int TweenManager::killTarget(const Entity& target, bool complete) {
    int n = 0;
    for (std::uint32_t slot = 1; slot < data_.size(); ++slot) {
        Data& d = data_[slot];
        if (d.inUse && !d.inSequence && d.hasTarget && d.target.entity() == &target) {
            kill(slot, complete);
            ++n;
        }
    }
    return n;
}

// Drops all tweens without writing values or firing callbacks, then puts the placeholder at slot 0
// back so that the next create starts at 1.
void TweenManager::clear() {
    data_.clear();
    data_.resize(1);
    cold_.clear();
    cold_.resize(1);
    free_.clear();
    for (auto& list : order_) list.clear();
    live_ = 0;
}

}  // namespace zel
