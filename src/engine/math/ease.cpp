/*
 * Maps progress to eased progress, one formula for each kind. evaluate() settles the exact end
 * points first and leaves the rest to curve(), which draws on helpers for the bounce, elastic and
 * flash shapes. The helpers are pure functions, so nothing is kept between calls.
 */
#include "engine/math/ease.hpp"

#include <cmath>

namespace zel {
namespace {

constexpr float kHalfPi = 1.57079632679f;
constexpr float kPi = 3.14159265359f;
constexpr float kTwoPi = 6.28318530718f;

// Circular kinds leave their quarter circle outside 0..1; clamping the root keeps them finite there.
float root(float v) { return std::sqrt(v > 0 ? v : 0.0f); }

// Four parabolas of equal steepness that meet at height 1. As 7.5625 is 2.75 squared, the first
// reaches 1 at t = 1 / 2.75; the later ones dip to 0.75, 0.9375 and 0.984375 before returning to
// 1.
float outBounce(float t) {
    if (t < 1 / 2.75f) return 7.5625f * t * t;
    if (t < 2 / 2.75f) {
        t -= 1.5f / 2.75f;
        return 7.5625f * t * t + 0.75f;
    }
    if (t < 2.5f / 2.75f) {
        t -= 2.25f / 2.75f;
        return 7.5625f * t * t + 0.9375f;
    }
    t -= 2.625f / 2.75f;
    return 7.5625f * t * t + 0.984375f;
}

struct Elastic {
    float amplitude, period, shift;
};

// The shift starts the wave where the sine equals -1 / amplitude, so that outElastic() begins at 0
// and inElastic() ends at 1. Amplitude 2 with period 0.3 gives a shift of 0.3 / 12 = 0.025.
Elastic elastic(float amplitude, float period, float defaultPeriod) {
    if (period == 0) period = defaultPeriod;
    // Below 1 the arcsine would be undefined; amplitude becomes 1, for which the shift is a
    // quarter period.
    if (amplitude < 1) return {1, period, period / 4};
    return {amplitude, period, period / kTwoPi * std::asin(1 / amplitude)};
}

float inElastic(float t, Elastic e) {
    t -= 1;
    return -(e.amplitude * std::exp2(10 * t) * std::sin((t - e.shift) * kTwoPi / e.period));
}

float outElastic(float t, Elastic e) {
    return e.amplitude * std::exp2(-10 * t) * std::sin((t - e.shift) * kTwoPi / e.period) + 1;
}

// A triangle wave through `count` swings between 0 and 1 as phase runs over 0..1.
float flash(float phase, float overshoot) {
    float count = std::floor(overshoot);
    // Written as a negation so that NaN also falls back to one swing.
    if (!(count >= 1)) count = 1;
    float p = phase * count;
    float step = std::floor(p);
    float f = p - step;
    // Even steps rise and odd ones fall: 3 swings at phase 0.4 give p = 1.2, step 1, and a result
    // of 0.8. A whole even p gives 0, which is why even counts end there.
    return std::fmod(step, 2.0f) == 0 ? f : 1 - f;
}

float inOutQuad(float t) { return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t); }

// The meaning of s depends on the kind: overshoot for Back, amplitude for Elastic, number of
// swings for Flash. InOut kinds squeeze the In shape into the first half and the Out shape into
// the second, and the halves must agree at t = 0.5.
float curve(Ease ease, float t, float s, float period) {
    switch (ease) {
    case Ease::Linear: return t;
    case Ease::InSine: return 1 - std::cos(t * kHalfPi);
    case Ease::OutSine: return std::sin(t * kHalfPi);
    case Ease::InOutSine: return -0.5f * (std::cos(kPi * t) - 1);
    case Ease::InQuad: return t * t;
    case Ease::InOutQuad: return inOutQuad(t);
    case Ease::InCubic: return t * t * t;
    case Ease::OutCubic: t -= 1; return t * t * t + 1;
    case Ease::InOutCubic:
        if (t < 0.5f) return 4 * t * t * t;
        // The second half is remapped to run from -1 to 0, so the power flattens out at the end: t
        // = 0.75 becomes -0.5 and gives 0.5 * -0.125 + 1 = 0.9375.
        t = 2 * t - 2;
        return 0.5f * t * t * t + 1;
    case Ease::InQuart: return t * t * t * t;
    case Ease::OutQuart: t -= 1; return 1 - t * t * t * t;
    case Ease::InOutQuart:
        if (t < 0.5f) return 8 * t * t * t * t;
        t = 2 * t - 2;
        return 1 - 0.5f * t * t * t * t;
    case Ease::InQuint: return t * t * t * t * t;
    case Ease::OutQuint: t -= 1; return t * t * t * t * t + 1;
    case Ease::InOutQuint:
        if (t < 0.5f) return 16 * t * t * t * t * t;
        t = 2 * t - 2;
        return 0.5f * t * t * t * t * t + 1;
    // At t = 0 this alone would give about 0.001, not 0; evaluate() answers that point before
    // coming here.
    case Ease::InExpo: return std::exp2(10 * (t - 1));
    case Ease::OutExpo: return 1 - std::exp2(-10 * t);
    case Ease::InOutExpo:
        if (t < 0.5f) return 0.5f * std::exp2(20 * t - 10);
        return 1 - 0.5f * std::exp2(-20 * t + 10);
    case Ease::InCirc: return 1 - root(1 - t * t);
    case Ease::OutCirc: t -= 1; return root(1 - t * t);
    case Ease::InOutCirc:
        if (t < 0.5f) return 0.5f * (1 - root(1 - 4 * t * t));
        t = 2 * t - 2;
        return 0.5f * (root(1 - t * t) + 1);
    case Ease::InElastic: return inElastic(t, elastic(s, period, 0.3f));
    case Ease::OutElastic: return outElastic(t, elastic(s, period, 0.3f));
    case Ease::InOutElastic: {
        // Each half runs at double speed, so a period of 0.45 spans only 0.225 of the whole tween.
        Elastic e = elastic(s, period, 0.45f);
        if (t < 0.5f) return 0.5f * inElastic(2 * t, e);
        return 0.5f * outElastic(2 * t - 1, e) + 0.5f;
    }
    // With the default s of 1.70158 this dips to about -0.1 near t = 0.42.
    case Ease::InBack: return t * t * ((s + 1) * t - s);
    case Ease::OutBack: t -= 1; return t * t * ((s + 1) * t + s) + 1;
    case Ease::InOutBack:
        // Each half is scaled by 0.5, which would shrink the overshoot; raising s to about 2.595
        // from the default keeps it near 0.1.
        s *= 1.525f;
        if (t < 0.5f) {
            t *= 2;
            return 0.5f * (t * t * ((s + 1) * t - s));
        }
        t = 2 * t - 2;
        return 0.5f * (t * t * ((s + 1) * t + s) + 2);
    case Ease::InBounce: return 1 - outBounce(1 - t);
    case Ease::OutBounce: return outBounce(t);
    case Ease::InOutBounce:
        if (t < 0.5f) return 0.5f * (1 - outBounce(1 - 2 * t));
        return 0.5f * outBounce(2 * t - 1) + 0.5f;
    case Ease::Flash: return flash(t, s);
    case Ease::InFlash: return flash(t * t, s);
    // Easing the phase changes the pace of the swings, not their number.
    case Ease::OutFlash: return flash(1 - (1 - t) * (1 - t), s);
    case Ease::InOutFlash: return flash(inOutQuad(t), s);
    case Ease::Unset:
    case Ease::OutQuad:
    default: return t * (2 - t);
    }
}

bool isFlash(Ease e) { return e == Ease::Flash || e == Ease::InFlash || e == Ease::OutFlash || e == Ease::InOutFlash; }

}  // namespace

float evaluate(Ease ease, float t, float overshootOrAmplitude, float period) {
    // Several formulas land a rounding step away from the ends; tweens must finish on their exact values.
    if (t == 0) return 0;
    // Flash kinds must compute their end, since a count of 2 peaks at the halfway point and is
    // back at 0 here.
    if (t == 1 && !isFlash(ease)) return 1;
    return curve(ease, t, overshootOrAmplitude, period);
}

const char* easeName(Ease ease) {
    // Indexed by the enumerator's number, so a new kind needs its name at the same position;
    // without one it reads "Unknown".
    static constexpr const char* kNames[] = {
        "Unset",      "Linear",       "InSine",     "OutSine",   "InOutSine", "InQuad",     "OutQuad",   "InOutQuad",
        "InCubic",    "OutCubic",     "InOutCubic", "InQuart",   "OutQuart",  "InOutQuart", "InQuint",   "OutQuint",
        "InOutQuint", "InExpo",       "OutExpo",    "InOutExpo", "InCirc",    "OutCirc",    "InOutCirc", "InElastic",
        "OutElastic", "InOutElastic", "InBack",     "OutBack",   "InOutBack", "InBounce",   "OutBounce", "InOutBounce",
        "Flash",      "InFlash",      "OutFlash",   "InOutFlash"};
    auto i = static_cast<int>(ease);
    constexpr int count = static_cast<int>(sizeof(kNames) / sizeof(kNames[0]));
    return i >= 0 && i < count ? kNames[i] : "Unknown";
}

}  // namespace zel
