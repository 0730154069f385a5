#pragma once
// Guide points that pose a character through bone pins instead of an IK rig:
// one drags a bone's position and lets it spring back, the other turns a pin
// by a joystick-like handle on the canvas.

#include "engine/math/gradient.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/util/utils.hpp"
#include "game/guide/points/guide_point.hpp"

namespace zel {
class RectTransform;
}

namespace zel::game {

class DraggableImage;
class PinAnimatorBone;

/// Drags a bone's position through a pin made on the first frame; the bone springs back when let go.
class PositionPinGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<PositionPinGuidePoint>& type);

    Ref<Transform> bone;
    Ref<PinAnimatorBone> pin;  ///< Made on the first frame; destroyed a second after disabling.
    Tween moveBackTween;
    Vec3 originalBonePosition;  ///< World position the control point springs back to.

    void handleTouchToggled(Vec3 worldPoint, bool down) override;

protected:
    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;
};

/// Turns a pin by the offset of a draggable handle from its anchor, and colours, scales and autocompletes
/// the handle by progress like a guide point circle.
class AnimatorBonePinRotationGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<AnimatorBonePinRotationGuidePoint>& type);

    Ref<PinAnimatorBone> pin;
    RangedVector3 yRotationRange;  ///< Euler degrees at the handle's full vertical reach (max up, min down).
    RangedVector3 xRotationRange;  ///< The same for the horizontal reach (max right, min left).
    Ref<DraggableImage> draggableImage;
    Vec3 originalRotation;  ///< The pin's local Euler angles on the first frame.
    Ref<RectTransform> controlPointRt;
    float autocompletionThreshold = 0.18f;
    Gradient progressGradient;
    bool wasWithinAutocompletionArea = false;

protected:
    void onFirstFrame() override;
    void onUpdate() override;

private:
    void updateColor(float progress);
};

}  // namespace zel::game
