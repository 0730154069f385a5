/*
 * Wraps, blends and eases numbers and angles in degrees. The angle functions reduce to plain ones
 * by first finding the short way round with deltaAngle(). The smoothDamp() family steps a
 * critically damped spring, and the caller must keep the velocity and pass it back on each step.
 */
#include "engine/math/scalar.hpp"

#include <algorithm>
#include <cmath>

namespace zel::math {
namespace {

// Below this the damping constant would blow up; such a short time means "arrive now".
constexpr float kMinSmoothTime = 1e-4f;

struct Damping {
    float omega;
    float decay;
};

// decay approximates exp(-x) by a polynomial: x = 1 gives 1 / 2.715 = 0.368. It stays between 0
// and 1 for positive x, so long time steps do not blow up.
Damping damping(float smoothTime, float deltaTime) {
    float omega = 2.0f / smoothTime;
    float x = omega * deltaTime;
    return {omega, 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x)};
}

template <typename V>
V smoothDampVector(V current, V target, V& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Written as a negated test so that NaN also leaves the position and velocity alone.
    if (!(deltaTime > 0)) return current;
    if (smoothTime < kMinSmoothTime) {
        velocity = V{};
        return target;
    }
    Damping d = damping(smoothTime, deltaTime);
    V goal = target;
    V change = current - target;
    float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    float sq = change.lengthSquared();
    // Limits the length rather than each axis, so the direction of travel is kept.
    if (sq > maxChange * maxChange) change = change * (maxChange / std::sqrt(sq));
    target = current - change;
    V temp = (velocity + change * d.omega) * deltaTime;
    velocity = (velocity - temp * d.omega) * d.decay;
    V out = target + (change + temp) * d.decay;
    // A positive dot means the step went past the goal, so it stops there.
    if (V::dot(goal - current, out - goal) > 0) {
        velocity = V{};
        return goal;
    }
    return out;
}

}  // namespace

float inverseLerp(float a, float b, float v) {
    if (a == b) return 0;
    return clamp01((v - a) / (b - a));
}

float repeat(float t, float length) {
    if (!(length > 0)) return 0;
    // floor rounds down, so repeat(-30, 360) gives 330. The clamp absorbs rounding, which can
    // leave the result equal to length.
    return clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float pingPong(float t, float length) {
    if (!(length > 0)) return 0;
    // A triangle wave: pingPong(5, 3) is 3 - |5 - 3| = 1.
    return length - std::fabs(repeat(t, length * 2) - length);
}

// From 350 to 10 the difference of -340 wraps to 20. Exactly half a turn comes out as +180.
float deltaAngle(float current, float target) {
    float d = repeat(target - current, 360.0f);
    return d > 180.0f ? d - 360.0f : d;
}

// The result is not wrapped: halfway from 350 to 10 is 360.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + sign(target - current) * maxDelta;
}

float moveTowardsAngle(float current, float target, float maxDelta) {
    float d = deltaAngle(current, target);
    // Within reach it returns target as given, which may be a whole turn away from current.
    if (-maxDelta < d && d < maxDelta) return target;
    return moveTowards(current, current + d, maxDelta);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1 - t);
}

bool approximately(float a, float b) {
    // Also makes equal infinities match, since their difference is NaN.
    if (a == b) return true;
    float scale = std::max(std::fabs(a), std::fabs(b));
    // The tolerance is relative, so near zero it shrinks to a few of the smallest floats: 0 and
    // 1e-7 do not match.
    return std::fabs(a - b) <= std::max(1e-6f * scale, std::numeric_limits<float>::denorm_min() * 8);
}

float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    if (!(deltaTime > 0)) return current;
    if (smoothTime < kMinSmoothTime) {
        velocity = 0;
        return target;
    }
    Damping d = damping(smoothTime, deltaTime);
    float goal = target;
    float maxChange = std::max(maxSpeed, 0.0f) * smoothTime;
    float change = std::clamp(current - target, -maxChange, maxChange);
    // Brings the target within the distance maxSpeed allows; goal keeps the real one for the
    // overshoot test.
    target = current - change;
    float temp = (velocity + d.omega * change) * deltaTime;
    velocity = (velocity - d.omega * temp) * d.decay;
    float out = target + (change + temp) * d.decay;
    // True when the step passed the goal from either side, and the velocity is cleared so it does
    // not swing back.
    if ((goal - current > 0) == (out > goal)) {
        velocity = 0;
        return goal;
    }
    return out;
}

float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    // Moves the target to the turn nearest current, so the result can leave 0..360.
    return smoothDamp(current, current + deltaAngle(current, target), velocity, smoothTime, maxSpeed, deltaTime);
}

Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return smoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime) {
    return smoothDampVector(current, target, velocity, smoothTime, maxSpeed, deltaTime);
}

}  // namespace zel::math
