#pragma once
// Ease curves for tweens, also usable on their own. They take and give normalised progress and work
// outside 0..1 too; overshoot is not clamped.

namespace zel {

/// Content files store these by number, so the order is fixed: add new kinds at the end only.
enum class Ease {
    Unset = 0,  ///< The default, which is OutQuad.
    Linear,
    InSine,
    OutSine,
    InOutSine,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InQuart,
    OutQuart,
    InOutQuart,
    InQuint,
    OutQuint,
    InOutQuint,
    InExpo,
    OutExpo,
    InOutExpo,
    InCirc,
    OutCirc,
    InOutCirc,
    InElastic,
    OutElastic,
    InOutElastic,
    InBack,
    OutBack,
    InOutBack,
    InBounce,
    OutBounce,
    InOutBounce,
    Flash,
    InFlash,
    OutFlash,
    InOutFlash,
};

inline constexpr float kDefaultOvershoot = 1.70158f;

/// Eased progress for t. `overshootOrAmplitude` is how far Back kinds overshoot, how high Elastic kinds
/// swing, and for Flash kinds the number of swings between 0 and 1 (whole part, at least 1; an even
/// count ends back at 0). `period` is the Elastic wavelength in units of t; 0 picks the usual one.
/// Every kind gives exactly 0 at t = 0 and, apart from an even flash count, exactly 1 at t = 1.
/// Numbers outside the enumeration behave as Unset.
float evaluate(Ease ease, float t, float overshootOrAmplitude = kDefaultOvershoot, float period = 0);

/// The enumerator's name ("OutQuad"); "Unknown" for numbers outside the enumeration.
const char* easeName(Ease ease);

}  // namespace zel
