/*
 * Describes the controller's data to the type system and resolves its state names to indices.
 * Refreshing hashes the short and full state names, then turns the names at both ends of the
 * transitions into indices, kept in two caches parallel to the lists. Index queries check the
 * caches' sizes first and rebuild them on a mismatch. Names are compared by hash alone.
 */
#include "engine/animation/animator_controller.hpp"

#include "engine/core/log.hpp"

#include <algorithm>

namespace zel {

int animatorHash(std::string_view name) {
    // FNV-1a, 32 bits.
    std::uint32_t h = 2166136261u;
    for (char c : name) {
        // The cast keeps bytes from 0x80 up from being sign-extended, which would flip the upper
        // bits and make hashes differ between platforms.
        h ^= std::uint8_t(c);
        h *= 16777619u;
    }
    // Hashes with the top bit set come out negative, so a negative hash is valid and no sign of
    // failure.
    return int(h);
}

void AnimatorParameter::describe(TypeBuilder<AnimatorParameter>& type) {
    type.field("name", &AnimatorParameter::name)
        .field("type", &AnimatorParameter::type)
        .field("value", &AnimatorParameter::value);
}

void AnimatorCondition::describe(TypeBuilder<AnimatorCondition>& type) {
    type.field("parameter", &AnimatorCondition::parameter)
        .field("mode", &AnimatorCondition::mode)
        .field("threshold", &AnimatorCondition::threshold);
}

void AnimatorState::describe(TypeBuilder<AnimatorState>& type) {
    type.field("name", &AnimatorState::name)
        .field("clip", &AnimatorState::clip)
        .field("speed", &AnimatorState::speed)
        .field("loop", &AnimatorState::loop)
        .field("behaviours", &AnimatorState::behaviours);
}

void AnimatorTransition::describe(TypeBuilder<AnimatorTransition>& type) {
    type.field("from", &AnimatorTransition::from)
        .field("to", &AnimatorTransition::to)
        .field("conditions", &AnimatorTransition::conditions)
        .field("exitTime", &AnimatorTransition::exitTime)
        .field("duration", &AnimatorTransition::duration)
        .field("fixedDuration", &AnimatorTransition::fixedDuration)
        .field("offset", &AnimatorTransition::offset)
        .field("canTransitionToSelf", &AnimatorTransition::canTransitionToSelf);
}

void AnimatorController::describe(TypeBuilder<AnimatorController>& type) {
    type.field("parameters", &AnimatorController::parameters)
        .field("states", &AnimatorController::states)
        .field("transitions", &AnimatorController::transitions)
        .field("defaultState", &AnimatorController::defaultState);
}

// State names are filled first because the transitions look them up. It calls lookup and not
// findState, whose size check would see the half-built caches and call refresh again without end.
void AnimatorController::refresh() const {
    stateNames_.clear();
    for (const AnimatorState& s : states)
        stateNames_.push_back({animatorHash(s.name), animatorHash(std::string(layerName) + "." + s.name)});
    ends_.clear();
    for (const AnimatorTransition& t : transitions) {
        int from = t.from.empty() ? -1 : lookup(animatorHash(t.from));
        int to = lookup(animatorHash(t.to));
        // A transition from a state that does not exist can never run.
        ends_.emplace_back(t.from.empty() || from >= 0 ? from : -2, to);
    }
}

// Bad transitions are only reported, not removed, so that indices into both lists keep matching.
void AnimatorController::onLoad() {
    refresh();
    for (size_t i = 0; i < transitions.size(); ++i) {
        const AnimatorTransition& t = transitions[i];
        if (ends_[i].first == -2) logWarning("{}: no state '{}' for a transition to start from", name(), t.from);
        if (ends_[i].second < 0) logWarning("{}: no state '{}' for a transition to go to", name(), t.to);
    }
}

// Compares sizes only: renaming a state or redirecting a transition in place needs an explicit
// refresh, which an animator does whenever it resets.
void AnimatorController::ensure() const {
    if (stateNames_.size() != states.size() || ends_.size() != transitions.size()) refresh();
}

// With duplicate names, the first state in the list wins.
int AnimatorController::lookup(int hash) const {
    for (size_t i = 0; i < stateNames_.size(); ++i)
        if (stateNames_[i].shortHash == hash || stateNames_[i].fullHash == hash) return int(i);
    return -1;
}

int AnimatorController::findState(int hash) const {
    ensure();
    return lookup(hash);
}

// An empty or unknown default name falls back to the first state; -1 comes back only when there
// are no states.
int AnimatorController::defaultStateIndex() const {
    if (states.empty()) return -1;
    int found = defaultState.empty() ? 0 : findState(animatorHash(defaultState));
    return found < 0 ? 0 : found;
}

int AnimatorController::transitionFrom(size_t transition) const {
    ensure();
    return ends_[transition].first;
}

int AnimatorController::transitionTo(size_t transition) const {
    ensure();
    return ends_[transition].second;
}

// Lists the controller's own clips without repeats, in state order; an animator's overrides do not
// show here.
std::vector<const AnimationClip*> AnimatorController::clips() const {
    std::vector<const AnimationClip*> out;
    for (const AnimatorState& s : states)
        if (const AnimationClip* c = s.clip.get(); c && std::find(out.begin(), out.end(), c) == out.end())
            out.push_back(c);
    return out;
}

}  // namespace zel
