#pragma once
// The glide that takes a let-go control point back to the bone it drives, shared
// by the points that pull a solver along.

#include "engine/math/vector.hpp"
#include "engine/tween/tween.hpp"

#include <functional>

namespace zel::game {

class GuidePoint;

/// Eases `point`'s control point out to `end` over `duration` seconds, then calls `arrived`. On a touch line the
/// glide ends on the line, and `follow` runs at every step of it so that the solver comes along. The sequence
/// belongs to `point` and dies with it.
Sequence glideBackToBone(GuidePoint& point, Vec3 end, float duration, std::function<void()> follow,
                         std::function<void()> arrived);

}  // namespace zel::game
