#pragma once
// Scalar functions that gameplay code reaches for every frame: clamps, blends, angles and smoothing.
// Angles here are in degrees.

#include "engine/math/vector.hpp"

#include <limits>

namespace zel::math {

inline constexpr float kPi = 3.14159265358979323846f;
inline constexpr float kDegToRad = kPi / 180.0f;
inline constexpr float kRadToDeg = 180.0f / kPi;
inline constexpr float kInfinity = std::numeric_limits<float>::infinity();

/// Clamps v into lo..hi. When lo > hi it never asserts: values below lo give lo, all others give hi.
constexpr float clamp(float v, float lo, float hi) { return v < lo ? lo : v > hi ? hi : v; }
constexpr int clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }
constexpr float clamp01(float v) { return clamp(v, 0.0f, 1.0f); }

/// Blend from a to b; t clamped to 0..1.
constexpr float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
constexpr float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
/// Where v lies between a and b, clamped to 0..1; 0 when a == b.
float inverseLerp(float a, float b, float v);

/// Wraps t into 0..length; a length of 0 or less gives 0.
float repeat(float t, float length);
/// Goes 0..length and back as t rises; a length of 0 or less gives 0.
float pingPong(float t, float length);
/// Shortest signed turn from current to target, in -180..180 degrees.
float deltaAngle(float current, float target);
/// Blends angles the short way round; t clamped to 0..1.
float lerpAngle(float a, float b, float t);
/// Steps current towards target by at most maxDelta, never past it.
float moveTowards(float current, float target, float maxDelta);
/// Like moveTowards, for degrees, the short way round.
float moveTowardsAngle(float current, float target, float maxDelta);
/// Blend from `from` to `to` that starts and ends gently; t clamped to 0..1.
float smoothStep(float from, float to, float t);

/// True when a and b differ by at most a relative 1e-6 (with a tiny absolute floor, so 0 matches only near 0).
bool approximately(float a, float b);
/// 1 for zero and positive values, -1 for negative ones.
constexpr float sign(float v) { return v >= 0 ? 1.0f : -1.0f; }

/// Critically damped approach of current to target. `velocity` is carried between calls (units per second),
/// smoothTime is roughly the seconds to get there (0 arrives at once), maxSpeed caps the speed in units
/// per second, and a deltaTime of 0 leaves everything as it is. Never overshoots the target.
/// Callers that pass a fresh zero velocity every frame lag far behind smoothTime; tune the time, not this.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
/// smoothDamp for degrees, the short way round.
float smoothDampAngle(float current, float target, float& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec2 smoothDamp(Vec2 current, Vec2 target, Vec2& velocity, float smoothTime, float maxSpeed, float deltaTime);
Vec3 smoothDamp(Vec3 current, Vec3 target, Vec3& velocity, float smoothTime, float maxSpeed, float deltaTime);

}  // namespace zel::math
