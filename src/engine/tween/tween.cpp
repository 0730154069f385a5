/*
 * Builds tweens and sequences and adjusts them through small handles. A handle holds a slot and a
 * generation, and its methods look the record up in the current world's manager each time, so
 * calls on a tween that is gone do nothing, and queries return false or 0. The Tweens factories
 * create a record, fill in its target and end value and return the handle; the setters return the
 * handle again for chaining. A sequence is itself a tween whose items hold a start time and a
 * length.
 */
#include "engine/tween/tween.hpp"

#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween_manager.hpp"

namespace zel {
namespace {

using Kind = TweenManager::Kind;
using Data = TweenManager::Data;

// Needs a current world. The handle macro checks for one first; the Tweens functions call this
// directly.
TweenManager& manager() { return World::current().tweens(); }

TweenManager::Callback callback(const Entity& owner, std::function<void()> fn) {
    TweenManager::Callback c;
    c.owner.assign(&owner);
    c.fn = std::move(fn);
    return c;
}

}  // namespace

// The handle ---------------------------------------------------------------

#define ZEL_TWEEN_DATA(d) Data* d = World::currentOrNull() ? manager().get(slot_, gen_) : nullptr

bool Tween::alive() const {
    ZEL_TWEEN_DATA(d);
    return d != nullptr;
}

bool Tween::playing() const {
    ZEL_TWEEN_DATA(d);
    return d && !d->paused;
}

float Tween::duration() const {
    ZEL_TWEEN_DATA(d);
    return d ? d->duration : 0;
}

// A sequence keeps its time in position, the other kinds in elapsed.
float Tween::elapsed() const {
    ZEL_TWEEN_DATA(d);
    return d ? (d->kind == Kind::Sequence ? d->position : d->elapsed) : 0;
}

Tween& Tween::ease(Ease e, float overshoot, float period) {
    if (ZEL_TWEEN_DATA(d)) {
        d->ease = e;
        d->overshoot = overshoot;
        d->period = period;
    }
    return *this;
}

Tween& Tween::loops(int count, LoopType type) {
    if (ZEL_TWEEN_DATA(d)) {
        d->loops = count;
        d->loopType = type;
    }
    return *this;
}

Tween& Tween::delay(float seconds) {
    if (ZEL_TWEEN_DATA(d)) d->delay = seconds;
    return *this;
}

Tween& Tween::relative(bool on) {
    if (ZEL_TWEEN_DATA(d)) d->relative = on;
    return *this;
}

// Swaps the direction. With the value now at 2 and a given end of 5, the tween runs from 5 to 2;
// if it was relative, from 7 to 2. The relative flag is cleared because the offset is already
// worked into the start. For the same reason relative must be set before this call.
Tween& Tween::from() {
    ZEL_TWEEN_DATA(d);
    if (!d || d->kind == Kind::Sequence) return *this;
    auto& m = manager();
    // Where the value is now becomes the end; the given end becomes the start, written at once.
    bool relative = d->relative;
    d->relative = false;
    Vec4 given = d->end;
    Quat givenRotation = manager().cold(*d).endRotation;
    m.readStart(*d);
    if (d->kind == Kind::Rotate || d->kind == Kind::LocalRotate) {
        // The end takes the current rotation before the start is overwritten; the other way round
        // the current rotation would be lost.
        manager().cold(*d).endRotation = manager().cold(*d).startRotation;
        manager().cold(*d).startRotation = relative ? manager().cold(*d).startRotation * givenRotation : givenRotation;
    } else {
        d->end = d->start;
        d->start = relative ? d->start + given : given;
        d->last = d->start;
    }
    m.applyAt(*d, 0);
    return *this;
}

Tween& Tween::additive(bool on) {
    if (ZEL_TWEEN_DATA(d)) d->additive = on;
    return *this;
}

Tween& Tween::update(TweenUpdate mode, bool unscaled) {
    if (ZEL_TWEEN_DATA(d)) {
        // A tween inside a sequence keeps the mode it shares with its parent; a change made on the
        // sequence is copied to its direct children below. Callback items carry no tween, hence
        // the check on what.
        if (!d->inSequence) manager().setMode(slot_, mode);
        d->unscaled = unscaled;
        for (auto& item : manager().cold(*d).items)
            if (item.what == TweenManager::SequenceItem::What::Tween) manager().at(item.tween).mode = mode;
    }
    return *this;
}

Tween& Tween::startAt(Vec4 value) {
    if (ZEL_TWEEN_DATA(d)) {
        // The kind is not looked at, so the value is stored both as a vector and, read as Euler
        // angles, as a rotation. The startFixed flag then keeps startNow from replacing it with a
        // reading of the target.
        d->start = d->last = value;
        manager().cold(*d).startRotation = Quat::euler(value.xyz());
        d->startFixed = true;
    }
    return *this;
}

Tween& Tween::startNow() {
    ZEL_TWEEN_DATA(d);
    if (d && d->kind != Kind::Sequence && !d->startFixed) manager().readStart(*d);
    return *this;
}

Tween& Tween::onStart(const Entity& owner, std::function<void()> fn) {
    if (ZEL_TWEEN_DATA(d)) manager().cold(*d).onStart = callback(owner, std::move(fn));
    return *this;
}

Tween& Tween::onUpdate(const Entity& owner, std::function<void()> fn) {
    if (ZEL_TWEEN_DATA(d)) {
        manager().cold(*d).onUpdate = callback(owner, std::move(fn));
        d->hasUpdateCallback = true;
    }
    return *this;
}

Tween& Tween::onStepComplete(const Entity& owner, std::function<void()> fn) {
    if (ZEL_TWEEN_DATA(d)) manager().cold(*d).onStepComplete = callback(owner, std::move(fn));
    return *this;
}

Tween& Tween::onComplete(const Entity& owner, std::function<void()> fn) {
    if (ZEL_TWEEN_DATA(d)) manager().cold(*d).onComplete = callback(owner, std::move(fn));
    return *this;
}

void Tween::pause() {
    if (ZEL_TWEEN_DATA(d)) d->paused = true;
}

void Tween::play() {
    if (ZEL_TWEEN_DATA(d)) d->paused = false;
}

void Tween::kill(bool complete) {
    // The manager's kill takes a bare slot without a generation, so the check keeps an outdated
    // handle from ending a newer tween in the same slot.
    if (alive()) manager().kill(slot_, complete);
}

// Sequences ----------------------------------------------------------------

namespace {

// Delay 0.5, duration 2 and 3 loops make 6.5. A loop count of zero or less is counted as one pass.
float lengthOf(Data& c) { return c.delay + c.duration * float(c.loops > 0 ? c.loops : 1); }

}  // namespace

Sequence& Sequence::insert(float at, const Tween& t) {
    ZEL_TWEEN_DATA(d);
    Data* c = d ? manager().get(t.slot_, t.gen_) : nullptr;
    if (!d || !c || c->inSequence || t.slot_ == slot_) return *this;
    c->inSequence = true;
    c->parent = slot_;
    c->mode = d->mode;
    float len = lengthOf(*c);
    c->duration = c->duration;  // children play without their own delay inside a sequence
    float start = at + c->delay;
    c->delay = 0;
    manager().cold(*d).items.push_back(
        {TweenManager::SequenceItem::What::Tween, t.slot_, start, len - (start - at), {}});
    // Remembers the requested time without the child's delay, so a joined tween lines up with that
    // time and not with the delayed start.
    d->lastAppend = at;
    d->duration = std::max(d->duration, at + len);
    return *this;
}

Sequence& Sequence::append(const Tween& t) {
    ZEL_TWEEN_DATA(d);
    return d ? insert(d->duration, t) : *this;
}

Sequence& Sequence::join(const Tween& t) {
    ZEL_TWEEN_DATA(d);
    return d ? insert(d->lastAppend, t) : *this;
}

Sequence& Sequence::appendInterval(float seconds) {
    if (ZEL_TWEEN_DATA(d)) {
        // An interval counts as the last thing appended. After one of 1 second on a sequence 2
        // long, join starts at 2 and append at 3. Negative intervals add nothing.
        d->lastAppend = d->duration;
        d->duration += std::max(0.0f, seconds);
    }
    return *this;
}

Sequence& Sequence::insertCallback(float at, const Entity& owner, std::function<void()> fn) {
    if (ZEL_TWEEN_DATA(d)) {
        // The slot 0 is only a filler for an item without a tween. lastAppend stays as it was, so
        // a following join still lines up with the tween or interval before the callback.
        manager().cold(*d).items.push_back(
            {TweenManager::SequenceItem::What::Callback, 0, at, 0, callback(owner, std::move(fn))});
        d->duration = std::max(d->duration, at);
    }
    return *this;
}

Sequence& Sequence::appendCallback(const Entity& owner, std::function<void()> fn) {
    ZEL_TWEEN_DATA(d);
    return d ? insertCallback(d->duration, owner, std::move(fn)) : *this;
}

// Making tweens ------------------------------------------------------------

Tween Tweens::handle(std::uint32_t slot) { return Tween(slot, manager().generationOf(slot)); }

Tween Tweens::transformTween(int kind, Transform& t, Vec4 end, float seconds, int axis) {
    auto& m = manager();
    std::uint32_t slot = m.create(Kind(kind), &t, seconds);
    Data& d = m.at(slot);
    d.transform = &t;
    d.end = end;
    d.axis = axis;
    return handle(slot);
}

Tween Tweens::rotation(int kind, Transform& t, Quat to, float seconds) {
    auto& m = manager();
    std::uint32_t slot = m.create(Kind(kind), &t, seconds);
    Data& d = m.at(slot);
    d.transform = &t;
    // Rotations keep their end as a unit quaternion in the cold data, not in the vector end the
    // other kinds use.
    manager().cold(d).endRotation = to.normalized();
    return handle(slot);
}

Tween Tweens::move(Transform& t, Vec3 to, float s) { return transformTween(int(Kind::Move), t, {to, 0}, s); }

Tween Tweens::localMove(Transform& t, Vec3 to, float s) { return transformTween(int(Kind::LocalMove), t, {to, 0}, s); }

// The axis and the space share one number: axis 1 is stored as 1 in world space and as 11 in local
// space. An axis outside 0 to 2 becomes 0. The target sits in x whichever axis moves.
Tween Tweens::moveAxis(Transform& t, int axis, float to, float s, bool local) {
    return transformTween(int(Kind::MoveAxis), t, {to, 0, 0, 0}, s,
                          (axis < 0 || axis > 2 ? 0 : axis) + (local ? 10 : 0));
}

Tween Tweens::rotate(Transform& t, Vec3 euler, float s, RotateMode mode) {
    // Full angles stay three plain numbers, because a quaternion cannot tell a whole extra turn
    // from no turn.
    if (mode == RotateMode::FullAngle) return transformTween(int(Kind::RotateEuler), t, {euler, 0}, s);
    return rotation(int(Kind::Rotate), t, Quat::euler(euler), s);
}

Tween Tweens::localRotate(Transform& t, Vec3 euler, float s, RotateMode mode) {
    if (mode == RotateMode::FullAngle) return transformTween(int(Kind::LocalRotateEuler), t, {euler, 0}, s);
    return rotation(int(Kind::LocalRotate), t, Quat::euler(euler), s);
}

Tween Tweens::rotate(Transform& t, Quat to, float s) { return rotation(int(Kind::Rotate), t, to, s); }

Tween Tweens::localRotate(Transform& t, Quat to, float s) { return rotation(int(Kind::LocalRotate), t, to, s); }

Tween Tweens::scale(Transform& t, Vec3 to, float s) { return transformTween(int(Kind::Scale), t, {to, 0}, s); }

// The typed overloads below all end here: they wrap their getter and setter so that the manager
// only handles four floats, with unused parts set to 0.
Tween Tweens::custom(const Entity* target, std::function<Vec4()> get, std::function<void(Vec4)> set, Vec4 to,
                     float seconds) {
    auto& m = manager();
    std::uint32_t slot = m.create(Kind::Custom, target, seconds);
    Data& d = m.at(slot);
    manager().cold(d).get = std::move(get);
    manager().cold(d).set = std::move(set);
    d.end = to;
    return handle(slot);
}

Tween Tweens::to(const Entity* target, std::function<float()> get, std::function<void(float)> set, float to, float s) {
    return custom(
        target,
        [get] {
            return Vec4{get(), 0, 0, 0};
        },
        [set](Vec4 v) { set(v.x); }, {to, 0, 0, 0}, s);
}

Tween Tweens::to(const Entity* target, std::function<int()> get, std::function<void(int)> set, int to, float s) {
    return custom(
        target,
        [get] {
            // Ints are tweened as floats and rounded to the nearest on the way out, so 2.6 is
            // delivered as 3. Very large ints lose their last digits in the float.
            return Vec4{float(get()), 0, 0, 0};
        },
        [set](Vec4 v) { set(int(std::lround(v.x))); }, {float(to), 0, 0, 0}, s);
}

Tween Tweens::to(const Entity* target, std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 to, float s) {
    return custom(
        target,
        [get] {
            return Vec4{Vec3(get()), 0};
        },
        [set](Vec4 v) {
            set({v.x, v.y});
        },
        {Vec3(to), 0}, s);
}

Tween Tweens::to(const Entity* target, std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 to, float s) {
    return custom(
        target,
        [get] {
            return Vec4{get(), 0};
        },
        [set](Vec4 v) { set(v.xyz()); }, {to, 0}, s);
}

Tween Tweens::to(const Entity* target, std::function<Color()> get, std::function<void(Color)> set, Color to, float s) {
    return custom(
        target, [get] { return get().toVec4(); },
        [set](Vec4 v) {
            set({v.x, v.y, v.z, v.w});
        },
        to.toVec4(), s);
}

// There is nothing to read a start from, so the getter is null and startAt must supply the start;
// the value tweens below do the same.
Tween Tweens::value(const Entity* target, float from, float to, float s, std::function<void(float)> onValue) {
    return custom(
               target, nullptr, [onValue](Vec4 v) { onValue(v.x); }, {to, 0, 0, 0}, s)
        .startAt({from, 0, 0, 0});
}

Tween Tweens::value(const Entity* target, Vec3 from, Vec3 to, float s, std::function<void(Vec3)> onValue) {
    return custom(
               target, nullptr, [onValue](Vec4 v) { onValue(v.xyz()); }, {to, 0}, s)
        .startAt({from, 0});
}

Tween Tweens::value(const Entity* target, Color from, Color to, float s, std::function<void(Color)> onValue) {
    return custom(
               target, nullptr,
               [onValue](Vec4 v) {
                   onValue({v.x, v.y, v.z, v.w});
               },
               to.toVec4(), s)
        .startAt(from.toVec4());
}

Sequence Tweens::sequence(const Entity& owner) {
    auto& m = manager();
    // Starts with no length; each inserted tween, interval or callback extends it as needed.
    std::uint32_t slot = m.create(Kind::Sequence, &owner, 0);
    m.at(slot).ease = Ease::Linear;
    return Sequence(slot, m.generationOf(slot));
}

int Tweens::kill(const Entity& target, bool complete) { return manager().killTarget(target, complete); }

int Tweens::count() { return manager().count(); }

}  // namespace zel
