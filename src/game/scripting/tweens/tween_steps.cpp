/*
 * Turns the fields of each step into one tween. The move and rotate steps supply only `build`, and
 * the shared `getTween` of their base adds the relative flag and the ease; the other steps do it
 * all in their own `getTween`. Move, rotate and scale goals are read from the step's own transform
 * during the call, so the step object must be in place before then.
 */
#include "game/scripting/tweens/tween_steps.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/graphic.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/render/light.hpp"
#include "engine/scene/transform.hpp"

namespace zel::game {

void TweenBehavior::describe(TypeBuilder<TweenBehavior>& type) {
    type.field("runOnEnable", &TweenBehavior::runOnEnable).operation("getTween", &TweenBehavior::getTween);
}

void TweenDelay::describe(TypeBuilder<TweenDelay>& type) { type.field("duration", &TweenDelay::duration); }

// The move and rotate steps register no fields of their own; the ones they use are all listed
// here.
void TransformTweenStep::describe(TypeBuilder<TransformTweenStep>& type) {
    type.field("target", &TransformTweenStep::target)
        .field("duration", &TransformTweenStep::duration)
        .field("ease", &TransformTweenStep::ease)
        .field("localSpace", &TransformTweenStep::localSpace)
        .field("relative", &TransformTweenStep::relative);
}

// `t` is the animated target, while `transform()` is the step's own. The goal is read in the same
// space in which it is applied.
Tween TweenMoveTo::build(Transform& t) {
    return localSpace ? Tweens::localMove(t, transform().localPosition(), duration)
                      : Tweens::move(t, transform().position(), duration);
}

// The step's position serves as a distance: a step at (1, 0, 0) takes a target from (5, 0, 0) to
// (6, 0, 0), because `isOffset` makes the shared `getTween` play it relative.
Tween TweenMoveBy::build(Transform& t) {
    Vec3 by = localSpace ? transform().localPosition() : transform().position();
    Tween move = localSpace ? Tweens::localMove(t, by, duration) : Tweens::move(t, by, duration);
    return move.additive();
}

// The world branch still reads local angles: a step turned 90 degrees under a parent turned 90
// degrees about the same axis sends the target to 90, not 180.
Tween TweenRotateTo::build(Transform& t) {
    return localSpace ? Tweens::localRotate(t, transform().localRotation(), duration)
                      : Tweens::rotate(t, transform().localEulerAngles(), duration, RotateMode::Shortest);
}

Tween TweenRotateBy::build(Transform& t) {
    // Added turns need the angles themselves, so this one plays on Euler angles.
    Vec3 by = transform().localEulerAngles();
    // `localSpace` picks only the space in which the turn is applied; the amount comes from the
    // step's local angles in both branches.
    Tween turn = localSpace ? Tweens::localRotate(t, by, duration, RotateMode::FullAngle)
                            : Tweens::rotate(t, by, duration, RotateMode::FullAngle);
    return turn.additive();
}

Tween TransformTweenStep::getTween() {
    Tween t = build(*target);
    return t.relative(relative || isOffset()).ease(ease);
}

void TweenScaleTo::describe(TypeBuilder<TweenScaleTo>& type) {
    type.field("target", &TweenScaleTo::target)
        .field("duration", &TweenScaleTo::duration)
        .field("ease", &TweenScaleTo::ease);
}

// Scale has no world variant and no relative flag here, so the step's local scale is the end value
// as it stands.
Tween TweenScaleTo::getTween() { return Tweens::scale(*target, transform().localScale(), duration).ease(ease); }

void TweenRectTransformMove::describe(TypeBuilder<TweenRectTransformMove>& type) {
    type.field("target", &TweenRectTransformMove::target)
        .field("position", &TweenRectTransformMove::position)
        .field("duration", &TweenRectTransformMove::duration)
        .field("ease", &TweenRectTransformMove::ease)
        .field("relative", &TweenRectTransformMove::relative)
        .field("anchor", &TweenRectTransformMove::anchor);
}

Tween TweenRectTransformMove::getTween() {
    RectTransform& rect = *target;
    // The anchored move is flat: a `position` of (10, 20, 5) goes to (10, 20) and z is dropped.
    Tween move = anchor ? CanvasTweens::anchorMove(rect, {position.x, position.y}, duration)
                        : Tweens::move(rect, position, duration);
    return move.relative(relative).ease(ease);
}

void TweenUIFadeIn::describe(TypeBuilder<TweenUIFadeIn>& type) {
    type.field("graphic", &TweenUIFadeIn::graphic)
        .field("duration", &TweenUIFadeIn::duration)
        .field("ease", &TweenUIFadeIn::ease)
        .field("endValue", &TweenUIFadeIn::endValue)
        .field("from", &TweenUIFadeIn::from);
}

// For a graphic at alpha 1 and an `endValue` of 0, the plain fade runs from 1 to 0, and with
// `from` it runs from 0 to 1.
Tween TweenUIFadeIn::getTween() {
    Tween fade = CanvasTweens::fade(*graphic, endValue, duration).ease(ease);
    return from ? fade.from() : fade;
}

void TweenGraphicColorTo::describe(TypeBuilder<TweenGraphicColorTo>& type) {
    type.field("target", &TweenGraphicColorTo::target)
        .field("color", &TweenGraphicColorTo::color)
        .field("duration", &TweenGraphicColorTo::duration)
        .field("ease", &TweenGraphicColorTo::ease);
}

Tween TweenGraphicColorTo::getTween() { return CanvasTweens::color(*target, color, duration).ease(ease); }

void TweenLightColorTo::describe(TypeBuilder<TweenLightColorTo>& type) {
    type.field("target", &TweenLightColorTo::target)
        .field("color", &TweenLightColorTo::color)
        .field("duration", &TweenLightColorTo::duration)
        .field("ease", &TweenLightColorTo::ease);
}

Tween TweenLightColorTo::getTween() {
    Light& light = *target;
    Ref<Light> lit(&light);  // the tween dies with the light, so the setter never meets a dead one
    // Both lambdas carry their own copy of `lit`, since they run after this function's locals are
    // gone.
    return Tweens::to(
               &light, [lit] { return lit->color; }, [lit](Color c) { lit->color = c; }, color, duration)
        .ease(ease);
}

}  // namespace zel::game
