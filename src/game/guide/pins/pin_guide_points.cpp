/*
 * Lets a character be posed by moving or turning pin objects, which PinAnimatorBone copies onto
 * bones. The position point makes its own pin and carries it to the control point on each update,
 * so dragging and springing back reach the bone by the same path. The rotation point is given a
 * pin and turns it by the offset of a canvas handle, then uses progress to colour, scale and
 * finally retire that handle.
 */
#include "game/guide/pins/pin_guide_points.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"
#include "game/flow/screens/widgets.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/pins/pin_animator_bone.hpp"
#include "game/services/haptics/vibration_manager.hpp"

#include <cmath>
#include <numbers>
#include <stdexcept>

namespace zel::game {

void PositionPinGuidePoint::describe(TypeBuilder<PositionPinGuidePoint>& type) {
    type.field("bone", &PositionPinGuidePoint::bone)
        .field("pin", &PositionPinGuidePoint::pin)
        .field("originalBonePosition", &PositionPinGuidePoint::originalBonePosition);
}

void PositionPinGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    if (!bone) throw std::runtime_error("PositionPinGuidePoint has no bone");
    // The pin shares the bone's parent because PinAnimatorBone copies local values, which mean the
    // same place only in the same parent space.
    Object& holder = world().createObject("Pin", bone->parent());
    holder.transform().setPosition(bone->position());
    pin = &holder.addComponent<PinAnimatorBone>();
    pin->bone = bone;
    // Rotation and scale stay off, so the animation keeps both.
    pin->position = true;
    originalBonePosition = bone->position();
    if (controlPoint) controlPoint->setPosition(originalBonePosition);
}

void PositionPinGuidePoint::onUpdate() {
    // Enabled again after its pin was destroyed, the point no longer moves anything.
    if (pin && controlPoint) pin->transform().setPosition(controlPoint->position());
}

void PositionPinGuidePoint::handleTouchToggled(Vec3 worldPoint, bool down) {
    GuidePoint::handleTouchToggled(worldPoint, down);
    // Killed on touch as well as on release: a spring still running would pull the control point
    // away from the finger.
    moveBackTween.kill();
    if (!down && controlPoint)
        moveBackTween = Tweens::move(*controlPoint, originalBonePosition, 2).ease(Ease::OutElastic);
}

void PositionPinGuidePoint::onDisable() {
    GuidePoint::onDisable();
    if (!pin) return;
    moveBackTween.kill();
    // The tween belongs to the pin, so it ends with it.
    PinAnimatorBone* p = pin.get();
    // Position is not blended by the weight, so the bone stays on the pin during this tween and is
    // freed when the weight reaches 0. The pin object must outlive the 0.2 seconds, hence the
    // longer delay before it is destroyed.
    Tweens::to(
        p, [p] { return p->weight; }, [p](float w) { p->weight = w; }, 0.0f, 0.2f);
    destroy(pin->object(), 1);
}

void AnimatorBonePinRotationGuidePoint::describe(TypeBuilder<AnimatorBonePinRotationGuidePoint>& type) {
    type.field("pin", &AnimatorBonePinRotationGuidePoint::pin)
        .field("yRotationRange", &AnimatorBonePinRotationGuidePoint::yRotationRange)
        .field("xRotationRange", &AnimatorBonePinRotationGuidePoint::xRotationRange)
        .field("draggableImage", &AnimatorBonePinRotationGuidePoint::draggableImage)
        .field("originalRotation", &AnimatorBonePinRotationGuidePoint::originalRotation)
        .field("autocompletionThreshold", &AnimatorBonePinRotationGuidePoint::autocompletionThreshold)
        .field("progressGradient", &AnimatorBonePinRotationGuidePoint::progressGradient)
        .runTimeField("wasWithinAutocompletionArea", &AnimatorBonePinRotationGuidePoint::wasWithinAutocompletionArea);
}

void AnimatorBonePinRotationGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    if (!pin || !controlPoint) throw std::runtime_error("AnimatorBonePinRotationGuidePoint needs a pin and a handle");
    originalRotation = pin->transform().localEulerAngles();
    draggableImage = controlPoint->object().getComponent<DraggableImage>();
    // Null when the control point is not a RectTransform; onUpdate then returns at once.
    controlPointRt = dynamic_cast<RectTransform*>(controlPoint.get());
}

void AnimatorBonePinRotationGuidePoint::onUpdate() {
    if (!draggableImage || !controlPointRt || !pin) return;
    isTouchDown = draggableImage->touchDown;
    Vec2 p = controlPointRt->anchoredPosition();
    float r = draggableImage->limitToRadius;
    // A handle that follows freely (radius 0) has no reach to measure against: it turns nothing.
    Vec2 ratio = r > 0 ? p / r : Vec2(0, 0);
    // The offsets are added to the first-frame angles, not the current ones, so a handle held
    // still does not keep turning the pin. With a radius of 100, a handle at (50, -25) gives
    // ratios of 0.5 across and -0.25 up.
    pin->transform().setLocalEulerAngles(originalRotation + yRotationRange.getCenteredValue(ratio.y) +
                                         xRotationRange.getCenteredValue(ratio.x));
    float progress = getProgress();
    updateColor(progress);
    float s = getGuidePointSpriteScaleForProgress(progress);
    if (progress < autocompletionThreshold) {
        if (canAutocomplete()) autocomplete(0.5f);
        // Switching the script off makes this test fail afterwards, so the fade starts once per
        // enabling.
        if (autocompleted && enabled()) {
            if (draggableImage->image) CanvasTweens::fade(*draggableImage->image, 0, 0.5f);
            setEnabled(false);
        }
    }
    controlPoint->setLocalScale(Vec3(s, s, s));
}

void AnimatorBonePinRotationGuidePoint::updateColor(float progress) {
    if (FeatureFlags::Instance && FeatureFlags::Instance->guidePointBrushing) {
        bool inside = progress < autocompletionThreshold;
        // Vibrates on entering the area, not while staying in it; leaving clears the flag, so
        // coming back vibrates again.
        if (inside && !wasWithinAutocompletionArea) VibrationManager::vibrateGuidePointBrushedImpact();
        wasWithinAutocompletionArea = inside;
    }
    Image* image = draggableImage->image.get();
    if (!image) return;
    // The sine keeps 0 and 1 in place and lifts the middle: a progress of 0.5 reads the gradient
    // at about 0.71.
    Color c = progressGradient.evaluate(std::sin(progress * std::numbers::pi_v<float> / 2));
    // The image keeps its own alpha, so colouring it does not undo a fade.
    c.a = image->color.a;
    image->color = c;
}

}  // namespace zel::game
