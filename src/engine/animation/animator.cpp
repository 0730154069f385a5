/*
 * Runs a one-layer state machine over a controller and writes the blended pose. Frames and manual
 * updates both go through advance, which moves the state times, takes root motion, completes a due
 * fade, looks for a new transition if no fade is running, and writes the pose last. Playing and
 * fading by hand change the same current_, next_ and fade fields between those steps. They call
 * sync first, as the state queries do, because a newly assigned controller makes the old state
 * indices and parameters meaningless.
 */
#include "engine/animation/animator.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cctype>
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

// Const so that queries can call it, yet it may throw away the whole playback state. Only the
// controller's identity is compared, so editing the bound controller in place does not restart the
// machine.
void Animator::sync() const {
    // The controller is a plain field that data and code may assign; a new one starts the machine afresh.
    if (dirty_ || bound_.get() != controller.get()) const_cast<Animator*>(this)->reset();
}

// Clears playback, parameters and fades but keeps the clip overrides, which match by name and so
// carry over to the next controller. Without a controller the current state stays -1, which the
// rest of the class reads as nothing to play.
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
    // Only selected here, not entered: entered_ is still false, so the enter callbacks wait for
    // the first advance and cannot fire from inside a const query.
    current_.state = c->defaultStateIndex();
}

// Overrides are matched against the short name of the controller's own clip, not of the
// replacement. If a replacement has since died, the original clip plays again.
const AnimationClip* Animator::clipOf(int state) const {
    const AnimatorController* c = bound_.get();
    if (!c || state < 0 || size_t(state) >= c->states.size()) return nullptr;
    const AnimationClip* clip = c->states[size_t(state)].clip.get();
    if (!clip) return nullptr;
    for (auto& [name, replacement] : overrides_)
        if (name == clip->shortName()) return replacement ? replacement.get() : clip;
    return clip;
}

// The fallback of one second keeps the divisions by length valid, and makes seconds equal
// normalized time for a state without a clip.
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
    std::vector<const AnimationClip*> all = clips();
    for (const AnimationClip* c : all)
        if (c->shortName() == name) return c;
    // A clip of its own file is named by its resource path, which is lower case: "bee_clips/fly" is "Fly".
    auto sameLetters = [](std::string_view a, std::string_view b) {
        return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) {
                   // The casts are needed because tolower is undefined for negative char values.
                   return std::tolower(static_cast<unsigned char>(x)) == std::tolower(static_cast<unsigned char>(y));
               });
    };
    for (const AnimationClip* c : all)
        if (sameLetters(c->shortName(), name)) return c;
    return nullptr;
}

// The old entry goes first, so a name has at most one override. Clips are looked up afresh at each
// use, so a playing state switches at once and keeps its time in seconds, not its normalized time.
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
    // During a fade this is still the state being left, since current_ changes only when the fade
    // completes. A duration of 0.25 from a 2 s state gives 0.5 s.
    float from = current_.state >= 0 ? lengthOf(current_.state) : 1.0f;
    fadeTo(index, normalizedDuration * from, normalizedOffset, transitionTime);
}

// Cuts to the state and drops a running fade. The fields are set before enter, because the
// callbacks get their info from them and may themselves play something else.
void Animator::start(int state, float normalizedTime) {
    current_ = {state, normalizedTime * lengthOf(state)};
    next_ = {};
    fading_ = false;
    entered_ = true;
    enter(state);
}

// Without a positive duration or a state to fade from, this is a cut and transitionTime is
// ignored. A fade begun during another replaces the target, while current_ stays the source.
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
    // When a state fades to itself both slots hold the same index; the incoming one is chosen, so
    // behaviours see its starting time and not that of the outgoing run.
    AnimatorStateInfo i = info(state == next_.state && fading_ ? next_ : current_);
    // Held by value: a behaviour may replace the controller.
    StateBehaviours behaviours = c->states[size_t(state)].behaviours;
    for (auto& b : behaviours.items) World::runGuarded(*this, "state behaviour", [&] { b->onStateEnter(*this, i); });
}

// All conditions must hold, so an empty list passes. Triggers are compared by their count of
// unused sets, and an unknown parameter fails the transition.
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

// Takes one count per If condition: a trigger set twice goes from 2 to 1 and can start another
// transition later. Conditions of other modes read a trigger without using it up.
void Animator::useTriggers(const AnimatorTransition& t) {
    for (const AnimatorCondition& k : t.conditions)
        if (k.mode == ConditionMode::If)
            if (Parameter* p = findParameter(animatorHash(k.parameter));
                p && p->type == AnimatorParameterType::Trigger && p->pending > 0)
                --p->pending;
}

// Needs a bound controller and a valid current state. `before` is that state's time in seconds
// ahead of this step, so that an exit time passed within the step is noticed.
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
            // A source of -1 means any state and is taken in the first pass only; -2, an unknown
            // source, matches in neither.
            if (to < 0 || (pass == 0 ? from != -1 : from != current_.state)) continue;
            if (from == -1 && to == current_.state && !t.canTransitionToSelf) continue;
            if (t.exitTime >= 0) {
                // In a looping state, an exit time below 1 counts only in the step that crosses
                // it, once per loop: for 0.75, going from 1.6 to 1.8 lifts the floor from 0 to 1.
                // Otherwise it stays reached, so conditions may come true later.
                bool reached = t.exitTime >= 1 || !loop
                                   ? now >= t.exitTime
                                   : now > was && std::floor(now - t.exitTime) >= 0 &&
                                         std::floor(now - t.exitTime) > std::floor(was - t.exitTime);
                if (!reached) continue;
            }
            if (!conditionsHold(t)) continue;
            // Triggers are used up before the fade starts, because its enter callbacks may set
            // them again or replace the controller. For the same reason nothing here touches the
            // controller after fadeTo.
            useTriggers(t);
            fadeTo(to, t.fixedDuration ? t.duration : t.duration * length, t.offset, 0);
            return;
        }
}

void Animator::advance(float dt) {
    sync();
    const AnimatorController* c = bound_.get();
    if (!c || current_.state < 0) return;
    // Reports the default state once. An earlier play or fade has already set entered_, so a
    // default state that was never shown is not reported.
    if (!entered_) {
        entered_ = true;
        enter(current_.state);
    }
    // The animator's speed scales the fade as well as the clips, whereas a state's own speed moves
    // only that state's time.
    float scaled = dt * speed;
    Playing was = current_, wasNext = fading_ ? next_ : Playing{};
    current_.time += scaled * stateSpeed(current_.state);
    if (fading_) {
        next_.time += scaled * stateSpeed(next_.state);
        fadeElapsed_ = std::max(0.0f, fadeElapsed_ + scaled);
    }
    // Must come before the fade completes below, while current_ and next_ still pair up with the
    // two saved times.
    rootMotion(was, wasNext);
    float before = was.time;
    if (fading_ && fadeElapsed_ >= fadeDuration_) {
        // The target becomes the current state, so its own earlier time has to be compared; the
        // old state's time could fake or hide an exit-time crossing.
        before = wasNext.time;
        current_ = next_;
        next_ = {};
        fading_ = false;
    }
    if (!fading_) checkTransitions(before);
    writePose();
}

void Animator::update(float dt) { advance(dt); }

// A transition found in this same step has progress 0, so the old state still has full weight and
// the blend starts with the next step. A state without a clip adds nothing.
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
