/*
 * Adds two behaviours to the base dragging. The snapping kinds note where the control point was,
 * let the base move it, then offer both positions to the snapper, which may replace the result.
 * The button kind ignores drags in effect, because it puts its control point back on the target
 * every update, and its presses arrive through events instead.
 */
#include "game/guide/points/guide_point_kinds.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/guide/ik/ik_guide_point_snapper.hpp"

namespace zel::game {

namespace {

/// After the base move: the snapper's correction, written on the transform even when a body moved it.
void snapAfterMove(GuidePoint& point, IKGuidePointSnapper* snapper, Vec3 old) {
    // Repeats the base's own conditions for accepting a move, so a refused move is not snapped
    // either, and also waits until the point has initialized.
    if (!snapper || !point.controlPoint || !point.isInitialized() || !point.isTouchDown || point.autocompleted ||
        point.isTouchPaused)
        return;
    Vec3 moved = point.controlPoint->position();
    Vec3 snapped = moved;
    // The snapper's result is written only when it returns true; otherwise the base's move stands.
    if (snapper->snapPosition(old, moved, snapped)) point.controlPoint->setPosition(snapped);
}

}  // namespace

void SimpleSnappingGuidePoint::describe(TypeBuilder<SimpleSnappingGuidePoint>& type) {
    type.field("snapper", &SimpleSnappingGuidePoint::snapper);
}

void SimpleSnappingGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    snapper = getComponent<IKGuidePointSnapper>();
}

void SimpleSnappingGuidePoint::handleTouchMoved(Vec3 p, Vec3 d) {
    // Has to be read before the base call, which may overwrite the position. The zero is never
    // used, since `snapAfterMove` returns early without a control point.
    Vec3 old = controlPoint ? controlPoint->position() : Vec3::zero();
    GuidePoint::handleTouchMoved(p, d);
    snapAfterMove(*this, snapper.get(), old);
}

void SniperGuidePoint::describe(TypeBuilder<SniperGuidePoint>& type) {
    type.field("reloadDuration", &SniperGuidePoint::reloadDuration)
        .field("shootingDuration", &SniperGuidePoint::shootingDuration)
        .field("snapper", &SniperGuidePoint::snapper);
}

void SniperGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    snapper = getComponent<IKGuidePointSnapper>();
}

void SniperGuidePoint::handleTouchMoved(Vec3 p, Vec3 d) {
    // Read before the base moves the aim, so the snapper sees where the move began.
    Vec3 old = controlPoint ? controlPoint->position() : Vec3::zero();
    GuidePoint::handleTouchMoved(p, d);
    snapAfterMove(*this, snapper.get(), old);
}

void ButtonGuidePoint::describe(TypeBuilder<ButtonGuidePoint>& type) {
    type.field("target", &ButtonGuidePoint::target)
        .field("onClick", &ButtonGuidePoint::onClick)
        .field("raycastPadding", &ButtonGuidePoint::raycastPadding)
        .operation("handleClick", &ButtonGuidePoint::handleClick);
}

void ButtonGuidePoint::onFirstFrame() {
    GuidePoint::onFirstFrame();
    // Placed before the point is marked initialized, so the circle does not first show away from
    // its target.
    followTarget();
    // Nothing to settle: the circle may show at once.
    initialized = true;
}

void ButtonGuidePoint::onUpdate() { followTarget(); }

void ButtonGuidePoint::followTarget() {
    if (controlPoint && target) controlPoint->setPosition(target->position());
}

void ButtonGuidePointClickHandler::describe(TypeBuilder<ButtonGuidePointClickHandler>& type) {
    type.runTimeField("isPressed", &ButtonGuidePointClickHandler::isPressed)
        .field("onClickDown", &ButtonGuidePointClickHandler::onClickDown);
}

void ButtonGuidePointClickHandler::onPointerDown(const PointerEvent&) {
    // Set before the event fires, so listeners that read it already see the press.
    isPressed = true;
    onClickDown.invoke();
}

void ButtonGuidePointClickHandler::onPointerUp(const PointerEvent&) { isPressed = false; }

}  // namespace zel::game
