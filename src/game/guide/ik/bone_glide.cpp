/*
 * Builds the tween sequence that carries a released control point home, ending in a callback.
 */
#include "game/guide/ik/bone_glide.hpp"

#include "engine/scene/transform.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/touch_plane.hpp"

namespace zel::game {

Sequence glideBackToBone(GuidePoint& point, Vec3 end, float duration, std::function<void()> follow,
                         std::function<void()> arrived) {
    Sequence sequence = Tweens::sequence(point);
    if (auto* line = dynamic_cast<TouchLine*>(point.touchPlane.get())) {
        sequence.append(Tweens::move(*point.controlPoint, line->snapToLine(end), duration).ease(Ease::OutCubic));
        // The tweened number is thrown away; joined to the move, it only gives `follow` its call
        // per step.
        sequence.join(Tweens::value(&point, 0.0f, 1.0f, duration, [follow](float) { follow(); }));
    } else {
        // Off a line `follow` is not called.
        sequence.append(Tweens::move(*point.controlPoint, end, duration).ease(Ease::OutCubic));
    }
    sequence.appendCallback(point, std::move(arrived));
    return sequence;
}

}  // namespace zel::game
