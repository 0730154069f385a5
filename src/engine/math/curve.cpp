/*
 * Finds the keys around a time and blends their values and tangents with cubic Hermite weights.
 * The two builders make curves of two keys for the same evaluation.
 */
#include "engine/math/curve.hpp"

#include "engine/math/keyed.hpp"

#include <cmath>

namespace zel {

float Curve::evaluate(float t) const {
    if (keys.empty()) return 0;
    auto span = detail::findKeys(keys.data(), keys.size(), t, [](const Key& k) { return k.time; });
    // A negative index means there is no key on that side, so the nearest end value holds.
    if (span.before < 0) return keys[span.after].value;
    if (span.after < 0) return keys[span.before].value;
    const Key& a = keys[span.before];
    const Key& b = keys[span.after];
    // Must come before the blend, where an infinite tangent times a zero weight would give NaN.
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) return a.value;
    float dt = b.time - a.time;
    float s = (t - a.time) / dt;
    float s2 = s * s, s3 = s2 * s;
    float h00 = 2 * s3 - 3 * s2 + 1;
    float h10 = s3 - 2 * s2 + s;
    float h01 = -2 * s3 + 3 * s2;
    float h11 = s3 - s2;
    // Tangents are slopes per unit of time while s runs over 0..1, so dt rescales them: a slope of
    // 2 across a gap of 3 counts as 6.
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

Curve Curve::linear(float t0, float v0, float t1, float v1) {
    float slope = t1 == t0 ? 0.0f : (v1 - v0) / (t1 - t0);
    return {{{t0, v0, slope, slope}, {t1, v1, slope, slope}}};
}

Curve Curve::constant(float t0, float t1, float value) { return {{{t0, value, 0, 0}, {t1, value, 0, 0}}}; }

}  // namespace zel
