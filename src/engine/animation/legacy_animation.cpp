/*
 * Plays clips by name on the component's own transform, without a state machine. build() gives
 * every assigned clip a state holding its time, speed and playing flag; play() selects one state
 * and halts the others. Each animateFrame() advances the playing states, maps their time into the
 * clip by wrap mode, and hands the samples to the pose writer, which writes them at the end.
 */
#include "engine/animation/legacy_animation.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

void LegacyAnimation::describe(TypeBuilder<LegacyAnimation>& type) {
    type.field("clip", &LegacyAnimation::clip)
        .field("clips", &LegacyAnimation::clips)
        .field("playAutomatically", &LegacyAnimation::playAutomatically)
        .field("wrapMode", &LegacyAnimation::wrapMode)
        .operation("play", [](LegacyAnimation& a) { a.play(); })
        .operationWith<std::string>("playNamed", [](LegacyAnimation& a, const std::string& n) { a.play(n); })
        .operation("stop", &LegacyAnimation::stop);
}

// Safe to repeat, since a clip that has a state is skipped; states are only added, not removed.
// Adding one may move the list, so a pointer from state() should not be kept across a change of
// clips.
void LegacyAnimation::build() {
    // Clips may be added in code after creation: each gets its state when first asked about.
    auto add = [&](const Ref<AnimationClip>& c) {
        if (!c) return;
        for (const ClipState& s : states_)
            if (s.clip.get() == c.get()) return;
        states_.push_back({c});
    };
    add(clip);
    for (auto& c : clips) add(c);
}

void LegacyAnimation::onCreate() { build(); }

void LegacyAnimation::onEnable() {
    AnimationComponent::onEnable();
    if (playAutomatically && !isPlaying()) play();
}

ClipState* LegacyAnimation::state(std::string_view name) {
    build();
    for (ClipState& s : states_)
        if (s.clip && s.clip->shortName() == name) return &s;
    return nullptr;
}

bool LegacyAnimation::play() {
    build();
    // The main clip comes first, else the first state's. It is started by short name, so among
    // clips sharing that name the earliest state plays.
    const AnimationClip* first = clip ? clip.get() : states_.empty() ? nullptr : states_.front().clip.get();
    return first && play(first->shortName());
}

bool LegacyAnimation::play(std::string_view name) {
    ClipState* chosen = state(name);
    if (!chosen) {
        Log::write(LogLevel::Warning, fmt::format("the clip player has no clip '{}'", name), label());
        return false;
    }
    for (ClipState& s : states_)
        if (&s != chosen) s.playing = false;
    // A clip already playing carries on from where it is. Otherwise it starts at 0, or at its end
    // when the speed is negative: length 2 at speed -1 starts at 2.
    if (!chosen->playing) chosen->time = chosen->speed < 0 && chosen->clip ? chosen->clip->length : 0;
    chosen->playing = true;
    return true;
}

// Rewinds every state but writes no pose, so the bones stay as last written.
void LegacyAnimation::stop() {
    for (ClipState& s : states_) {
        s.playing = false;
        s.time = 0;
    }
}

bool LegacyAnimation::isPlaying() const {
    return std::any_of(states_.begin(), states_.end(), [](const ClipState& s) { return s.playing; });
}

bool LegacyAnimation::isPlaying(std::string_view name) const {
    const_cast<LegacyAnimation*>(this)->build();
    for (const ClipState& s : states_)
        if (s.clip && s.clip->shortName() == name) return s.playing;
    return false;
}

// The state's own mode wins, then the component's, then the clip's loop flag.
WrapMode LegacyAnimation::wrapOf(const ClipState& s) const {
    WrapMode m = s.wrapMode != WrapMode::Default ? s.wrapMode : wrapMode;
    if (m != WrapMode::Default) return m;
    return s.clip && s.clip->loop ? WrapMode::Loop : WrapMode::Once;
}

void LegacyAnimation::animateFrame(float dt) {
    build();
    writer_.setRoot(&transform());
    for (ClipState& s : states_) {
        const AnimationClip* c = s.clip.get();
        if (!s.playing || !c) continue;
        s.time += dt * s.speed;
        // `t` is a wrapped copy; s.time itself runs on unwrapped while the clip loops.
        float length = c->length, t = s.time;
        switch (wrapOf(s)) {
        // floor also handles negative times: with length 2, time 5 maps to 1 and -0.5 to 1.5.
        case WrapMode::Loop: t = length > 0 ? t - std::floor(t / length) * length : 0; break;
        case WrapMode::PingPong:
            if (length > 0) {
                // One cycle is there and back: with length 2, time 7 leaves 3 in the cycle, which
                // folds to 1.
                float cycle = t - std::floor(t / (2 * length)) * 2 * length;
                t = cycle > length ? 2 * length - cycle : cycle;
            }
            break;
        case WrapMode::ClampForever: t = std::clamp(t, 0.0f, length); break;
        default:
            // Once: the last pose is written, then the clip stops.
            if (s.speed >= 0 ? t >= length : t <= 0) {
                s.playing = false;
                t = std::clamp(t, 0.0f, length);
                // Only the stored time is rewound; `t` still holds the final pose for the add
                // below.
                s.time = 0;
            }
            break;
        }
        // Full weight writes the sample without any rest pose; several states playing at once
        // would average evenly.
        writer_.add(*c, t, 1);
    }
    writer_.apply();
}

}  // namespace zel
