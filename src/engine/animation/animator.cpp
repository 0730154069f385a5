#include "engine/animation/animator.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

bool AnimatorStateInfo::isName(std::string_view name) const {
    int h = animatorHash(name);
    return h == shortNameHash || h == fullPathHash;
}

void Animator::describe(TypeBuilder<Animator>& type) {
    type.field("controller", &Animator::controller)
        .field("speed", &Animator::speed)
        .field("applyRootMotion", &Animator::applyRootMotion)
        .operationWith<std::string>("setTrigger", [](Animator& a, const std::string& t) { a.setTrigger(t); })
        .operationWith<std::string>("resetTrigger", [](Animator& a, const std::string& t) { a.resetTrigger(t); })
        .operationWith<std::string>("play", [](Animator& a, const std::string& s) { a.play(s); })
        .operationWith<float>("update", [](Animator& a, float dt) { a.update(dt); });
}

void Animator::setController(Ref<AnimatorController> c) {
    controller = c;
    sync();
}

void Animator::sync() const {
    // The controller is a plain field that data and code may assign; a new one starts the machine afresh.
    if (dirty_ || bound_.get() != controller.get()) const_cast<Animator*>(this)->reset();
}

void Animator::reset() {
    dirty_ = false;
    bound_ = controller;
    parameters_.clear();
    current_ = next_ = {};
    fading_ = entered_ = false;
    fadeDuration_ = fadeElapsed_ = 0;
    writer_.clear();
    const AnimatorController* c = controller.get();
    if (!c) return;
    c->refresh();
    for (const AnimatorParameter& p : c->parameters) parameters_.push_back({animatorHash(p.name), p.type, p.value, 0});
    current_.state = c->defaultStateIndex();
}

void Animator::warnOnce(int hash, const std::string& text) const {
    if (warned_.insert(hash).second) Log::write(LogLevel::Warning, text, label());
}

Animator::Parameter* Animator::findParameter(int hash) {
    sync();
    for (Parameter& p : parameters_)
        if (p.hash == hash) return &p;
    return nullptr;
}

const Animator::Parameter* Animator::parameter(std::string_view name) const {
    return const_cast<Animator*>(this)->findParameter(animatorHash(name));
}

Animator::Parameter* Animator::parameter(std::string_view name, AnimatorParameterType type, const char* what) {
    Parameter* p = findParameter(animatorHash(name));
    if (p && p->type == type) return p;
    warnOnce(animatorHash(name), fmt::format("the animator has no {} '{}'", what, name));
    return nullptr;
}

void Animator::setTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger, "trigger")) ++p->pending;
}

void Animator::setTrigger(int hash) {
    if (Parameter* p = findParameter(hash); p && p->type == AnimatorParameterType::Trigger) {
        ++p->pending;
        return;
    }
    warnOnce(hash, fmt::format("the animator has no trigger of hash {}", hash));
}

void Animator::resetTrigger(std::string_view name) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Trigger, "trigger")) p->pending = 0;
}

void Animator::setBool(std::string_view name, bool value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Bool, "bool")) p->value = value ? 1.0f : 0.0f;
}

bool Animator::getBool(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p && p->value != 0;
}

void Animator::setFloat(std::string_view name, float value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Float, "float")) p->value = value;
}

float Animator::getFloat(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p ? p->value : 0;
}

void Animator::setInteger(std::string_view name, int value) {
    if (Parameter* p = parameter(name, AnimatorParameterType::Int, "int")) p->value = float(value);
}

int Animator::getInteger(std::string_view name) const {
    const Parameter* p = parameter(name);
    return p ? int(std::lround(p->value)) : 0;
}

const AnimationClip* Animator::clipOf(int state) const {
    const AnimatorController* c = bound_.get();
    if (!c || state < 0 || size_t(state) >= c->states.size()) return nullptr;
    const AnimationClip* clip = c->states[size_t(state)].clip.get();
    if (!clip) return nullptr;
    for (auto& [name, replacement] : overrides_)
        if (name == clip->shortName()) return replacement ? replacement.get() : clip;
    return clip;
}

float Animator::lengthOf(int state) const {
    const AnimationClip* clip = clipOf(state);
    return clip && clip->length > 0 ? clip->length : 1.0f;
}

float Animator::stateSpeed(int state) const {
    const AnimatorController* c = bound_.get();
    return c && state >= 0 && size_t(state) < c->states.size() ? c->states[size_t(state)].speed : 1.0f;
}

float Animator::sampleTime(int state, float time) const {
    const AnimationClip* clip = clipOf(state);
    if (!clip || clip->length <= 0) return 0;
    float length = clip->length;
    if (bound_->states[size_t(state)].loop) return time - std::floor(time / length) * length;
    return std::clamp(time, 0.0f, length);
}

AnimatorStateInfo Animator::info(const Playing& p) const {
    AnimatorStateInfo i;
    const AnimatorController* c = bound_.get();
    if (!c || p.state < 0 || size_t(p.state) >= c->states.size()) return i;
    const AnimatorState& s = c->states[size_t(p.state)];
    i.shortNameHash = animatorHash(s.name);
    i.fullPathHash = animatorHash(std::string(AnimatorController::layerName) + "." + s.name);
    i.length = lengthOf(p.state);
    i.normalizedTime = p.time / i.length;
    i.speed = s.speed;
    i.loop = s.loop;
    i.clip = clipOf(p.state);
    return i;
}

AnimatorStateInfo Animator::currentState() const {
    sync();
    return info(current_);
}

AnimatorStateInfo Animator::nextState() const {
    sync();
    return fading_ ? info(next_) : AnimatorStateInfo{};
}

float Animator::transitionProgress() const {
    return fading_ && fadeDuration_ > 0 ? std::clamp(fadeElapsed_ / fadeDuration_, 0.0f, 1.0f) : 0.0f;
}

std::vector<const AnimationClip*> Animator::clips() const {
    sync();
    std::vector<const AnimationClip*> out;
    if (!bound_) return out;
    for (size_t i = 0; i < bound_->states.size(); ++i)
        if (const AnimationClip* c = clipOf(int(i)); c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

const AnimationClip* Animator::findClip(std::string_view name) const {
    for (const AnimationClip* c : clips())
        if (c->shortName() == name) return c;
    return nullptr;
}

void Animator::overrideClip(std::string_view name, Ref<AnimationClip> clip) {
    std::erase_if(overrides_, [&](const auto& o) { return o.first == name; });
    if (clip) overrides_.emplace_back(std::string(name), clip);
}

int Animator::resolve(int hash, const char* what) {
    sync();
    int state = bound_ ? bound_->findState(hash) : -1;
    if (state < 0) warnOnce(hash, fmt::format("the animator has no state of hash {} to {}", hash, what));
    return state;
}

void Animator::play(std::string_view state, float normalizedTime) {
    sync();
    int index = bound_ ? bound_->findState(animatorHash(state)) : -1;
    if (index < 0) {
        warnOnce(animatorHash(state), fmt::format("the animator has no state '{}' to play", state));
        return;
    }
    start(index, normalizedTime);
}

void Animator::play(int stateHash, float normalizedTime) {
    int index = resolve(stateHash, "play");
    if (index >= 0) start(index, normalizedTime);
}

void Animator::crossFade(std::string_view state, float normalizedDuration, float normalizedOffset,
                         float transitionTime) {
    crossFade(animatorHash(state), normalizedDuration, normalizedOffset, transitionTime);
}

void Animator::crossFade(int stateHash, float normalizedDuration, float normalizedOffset, float transitionTime) {
    int index = resolve(stateHash, "fade to");
    if (index < 0) return;
    float from = current_.state >= 0 ? lengthOf(current_.state) : 1.0f;
    fadeTo(index, normalizedDuration * from, normalizedOffset, transitionTime);
}

void Animator::crossFadeInFixedTime(int stateHash, float seconds, float normalizedOffset, float transitionTime) {
    int index = resolve(stateHash, "fade to");
    if (index >= 0) fadeTo(index, seconds, normalizedOffset, transitionTime);
}

void Animator::start(int state, float normalizedTime) {
    current_ = {state, normalizedTime * lengthOf(state)};
    next_ = {};
    fading_ = false;
    entered_ = true;
    enter(state);
}

void Animator::fadeTo(int state, float seconds, float normalizedOffset, float transitionTime) {
    if (seconds <= 0 || current_.state < 0) {
        start(state, normalizedOffset);
        return;
    }
    entered_ = true;
    next_ = {state, normalizedOffset * lengthOf(state)};
    fading_ = true;
    fadeDuration_ = seconds;
    fadeElapsed_ = std::clamp(transitionTime, 0.0f, 1.0f) * seconds;
    enter(state);
}

void Animator::enter(int state) {
    const AnimatorController* c = bound_.get();
    if (!c || state < 0) return;
    AnimatorStateInfo i = info(state == next_.state && fading_ ? next_ : current_);
    // Held by value: a behaviour may replace the controller.
    StateBehaviours behaviours = c->states[size_t(state)].behaviours;
    for (auto& b : behaviours.items) world().runGuarded(*this, "state behaviour", [&] { b->onStateEnter(*this, i); });
}

bool Animator::conditionsHold(const AnimatorTransition& t) const {
    for (const AnimatorCondition& k : t.conditions) {
        const Parameter* p = parameter(k.parameter);
        if (!p) {
            warnOnce(animatorHash(k.parameter), fmt::format("the animator has no parameter '{}'", k.parameter));
            return false;
        }
        float v = p->type == AnimatorParameterType::Trigger ? float(p->pending) : p->value;
        bool holds = false;
        switch (k.mode) {
        case ConditionMode::If: holds = v != 0; break;
        case ConditionMode::IfNot: holds = v == 0; break;
        case ConditionMode::Greater: holds = v > k.threshold; break;
        case ConditionMode::Less: holds = v < k.threshold; break;
        case ConditionMode::Equals: holds = v == k.threshold; break;
        case ConditionMode::NotEqual: holds = v != k.threshold; break;
        }
        if (!holds) return false;
    }
    return true;
}

void Animator::useTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& k : t.conditions)
        if (k.mode == ConditionMode::If)
            if (Parameter* p = findParameter(animatorHash(k.parameter));
                p && p->type == AnimatorParameterType::Trigger && p->pending > 0)
                --p->pending;
}

void Animator::checkTransitions(float before) {
    const AnimatorController& c = *bound_;
    float length = lengthOf(current_.state);
    float was = before / length, now = current_.time / length;
    bool loop = c.states[size_t(current_.state)].loop;
    // Transitions from any state are looked at first, then those of the current state, each in file order.
    for (int pass = 0; pass < 2; ++pass)
        for (size_t i = 0; i < c.transitions.size(); ++i) {
            const AnimatorTransition& t = c.transitions[i];
            int from = c.transitionFrom(i), to = c.transitionTo(i);
            if (to < 0 || (pass == 0 ? from != -1 : from != current_.state)) continue;
            if (from == -1 && to == current_.state && !t.canTransitionToSelf) continue;
            if (t.exitTime >= 0) {
                bool reached = t.exitTime >= 1 || !loop
                                   ? now >= t.exitTime
                                   : now > was && std::floor(now - t.exitTime) >= 0 &&
                                         std::floor(now - t.exitTime) > std::floor(was - t.exitTime);
                if (!reached) continue;
            }
            if (!conditionsHold(t)) continue;
            useTriggers(t);
            fadeTo(to, t.fixedDuration ? t.duration : t.duration * length, t.offset, 0);
            return;
        }
}

void Animator::advance(float dt) {
    sync();
    const AnimatorController* c = bound_.get();
    if (!c || current_.state < 0) return;
    if (!entered_) {
        entered_ = true;
        enter(current_.state);
    }
    float scaled = dt * speed;
    Playing was = current_, wasNext = fading_ ? next_ : Playing{};
    current_.time += scaled * stateSpeed(current_.state);
    if (fading_) {
        next_.time += scaled * stateSpeed(next_.state);
        fadeElapsed_ = std::max(0.0f, fadeElapsed_ + scaled);
    }
    rootMotion(was, wasNext);
    float before = was.time;
    if (fading_ && fadeElapsed_ >= fadeDuration_) {
        before = wasNext.time;
        current_ = next_;
        next_ = {};
        fading_ = false;
    }
    if (!fading_) checkTransitions(before);
    writePose();
}

Vec3 Animator::rootPosition() const { return transform().position() + deltaPosition_; }

Quat Animator::rootRotation() const { return transform().rotation() * deltaRotation_; }

void Animator::clipMotion(int state, float from, float to, Vec3& move, Quat& turn) const {
    // The root's motion between two unwrapped times, relative to its own frame at `from`: a clip that walks
    // forward moves the object along its facing, loop after loop.
    move = {};
    turn = {};
    const AnimationClip* clip = clipOf(state);
    const BoneCurve* curve = clip ? rootCurve(*clip) : nullptr;
    if (!curve || clip->length <= 0 || from == to) return;
    auto pos = [&](float t) {
        return curve->positions.empty() ? Vec3{}
                                        : sampleVec3(curve->positionTimes, curve->positions, t, curve->interpolation);
    };
    auto rot = [&](float t) {
        return curve->rotations.empty() ? Quat{}
                                        : sampleQuat(curve->rotationTimes, curve->rotations, t, curve->interpolation);
    };
    auto piece = [&](float a, float b) {
        Quat ra = rot(a).inverse();
        move += turn * (ra * (pos(b) - pos(a)));
        turn = turn * (ra * rot(b));
    };
    float length = clip->length;
    float lo = std::min(from, to), hi = std::max(from, to);
    if (!bound_->states[size_t(state)].loop) {
        piece(std::clamp(lo, 0.0f, length), std::clamp(hi, 0.0f, length));
    } else {
        double first = std::floor(double(lo) / length), last = std::floor(double(hi) / length);
        // Past a thousand loops in one step the rest is dropped: no frame is that long.
        for (double k = first; k <= last && k - first < 1000; ++k) {
            float a = k == first ? float(lo - k * length) : 0.0f;
            float b = k == last ? float(hi - k * length) : length;
            if (b > a) piece(a, b);
        }
    }
    if (to < from) {
        turn = turn.inverse();
        move = turn * -move;
    }
}

void Animator::rootMotion(const Playing& was, const Playing& wasNext) {
    Vec3 move, nextMove;
    Quat turn, nextTurn;
    clipMotion(was.state, was.time, current_.time, move, turn);
    if (wasNext.state >= 0) {
        clipMotion(wasNext.state, wasNext.time, next_.time, nextMove, nextTurn);
        float w = transitionProgress();
        move = Vec3::lerpUnclamped(move, nextMove, w);
        turn = Quat::slerp(turn, nextTurn, w);
    }
    Transform& self = transform();
    deltaPosition_ = self.rotation() * move;
    deltaRotation_ = turn;
    // A component on this object that answers root motion takes it instead.
    bool taken = false;
    for (size_t i = 0; i < object().componentCount(); ++i)
        if (ComponentHooks::rootMotion(object().component(i))) taken = true;
    if (taken || !applyRootMotion) return;
    self.setPosition(self.position() + deltaPosition_);
    self.setRotation(self.rotation() * deltaRotation_);
}

void Animator::update(float dt) { advance(dt); }

void Animator::writePose() {
    writer_.setRoot(&transform());
    float w = transitionProgress();
    if (const AnimationClip* clip = clipOf(current_.state))
        writer_.add(*clip, sampleTime(current_.state, current_.time), 1 - w);
    if (fading_)
        if (const AnimationClip* clip = clipOf(next_.state)) writer_.add(*clip, sampleTime(next_.state, next_.time), w);
    writer_.apply();
}

}  // namespace zel
