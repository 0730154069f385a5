/*
 * Starts one-time moves by turning authored fields into tweens when a component is enabled. The
 * marker-based types ask the virtual marker() for a transform, let goal() and markerRotation()
 * read its pose in the chosen space, and hand the tweens to the keeper base. The offset types go
 * through move(), which keeps whatever tween startMove() returns, so the same path serves enabling
 * and the named operation. The flight to the screen corner works differently: it stores a screen
 * point on its first frame and steps it in every update.
 */
#include "game/scripting/motion/move_actions.hpp"

#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/transform.hpp"

#include <stdexcept>

namespace zel::game {

void MarkerMove::describe(TypeBuilder<MarkerMove>& type) {
    type.field("movedObject", &MarkerMove::movedObject)
        .field("duration", &MarkerMove::duration)
        .field("rotate", &MarkerMove::rotate)
        .field("ease", &MarkerMove::ease)
        .field("localSpace", &MarkerMove::localSpace)
        .field("ignoreAxisX", &MarkerMove::ignoreAxisX)
        .field("ignoreAxisY", &MarkerMove::ignoreAxisY)
        .field("ignoreAxisZ", &MarkerMove::ignoreAxisZ)
        .field("multiplier", &MarkerMove::multiplier)
        .field("killTweenOnDisable", &MarkerMove::killTweenOnDisable)
        .operation("killTween", &MarkerMove::killTween);
}

// Scaling comes before the ignored axes are filled in, so the multiplier does not touch an axis
// that keeps the object's own value. With the marker at (4, 1, 0), multiplier (2, 1, 1),
// ignoreAxisY set and the object at y 3, the goal is (8, 3, 0). The object's position is read at
// the call, so an ignored axis holds the value it had then.
Vec3 MarkerMove::goal() {
    Transform& d = marker();
    Vec3 g = localSpace ? d.localPosition() : d.position();
    if (multiplier != Vec3::one()) g = Vec3::scale(g, multiplier);
    Vec3 own = localSpace ? movedObject->localPosition() : movedObject->position();
    if (ignoreAxisX) g.x = own.x;
    if (ignoreAxisY) g.y = own.y;
    if (ignoreAxisZ) g.z = own.z;
    return g;
}

// The rotation must be given in the space that localSpace selects, as markerRotation() does.
Tween MarkerMove::turnTo(Quat rotation, float seconds) {
    return localSpace ? Tweens::localRotate(*movedObject, rotation, seconds)
                      : Tweens::rotate(*movedObject, rotation, seconds);
}

void MoveTo::describe(TypeBuilder<MoveTo>& type) { type.field("optionalTarget", &MoveTo::optionalTarget); }

void MoveTo::onEnable() {
    Vec3 g = goal();
    Transform& moved = *movedObject;
    // A duration of 0 writes the pose directly and creates no tween, so ease has no effect and
    // nothing is left for killTween to stop.
    if (duration != 0) {
        keepAlso((localSpace ? Tweens::localMove(moved, g, duration) : Tweens::move(moved, g, duration)).ease(ease));
        if (rotate) keepAlso(turnTo(markerRotation(), duration));
        return;
    }
    localSpace ? moved.setLocalPosition(g) : moved.setPosition(g);
    if (rotate) localSpace ? moved.setLocalRotation(markerRotation()) : moved.setRotation(markerRotation());
}

void MoveFrom::describe(TypeBuilder<MoveFrom>& type) { type.field("optionalOrigin", &MoveFrom::optionalOrigin); }

void MoveFrom::onEnable() {
    Vec3 origin = goal();
    Transform& moved = *movedObject;
    Tween move = localSpace ? Tweens::localMove(moved, origin, duration) : Tweens::move(moved, origin, duration);
    // Here the marker is the start, not the end: from() swaps the ends, so an object at x 5 with
    // its marker at x 0 jumps to 0 and travels back to 5.
    keepAlso(move.ease(ease).from());
    if (rotate) keepAlso(turnTo(markerRotation(), duration).from());
}

void OffsetMove::describe(TypeBuilder<OffsetMove>& type) {
    type.field("moveBy", &OffsetMove::moveBy)
        .field("duration", &OffsetMove::duration)
        .field("ease", &OffsetMove::ease)
        .field("disableThisRightAway", &OffsetMove::disableThisRightAway)
        .field("killTweenOnDisable", &OffsetMove::killTweenOnDisable)
        .operation("move", &OffsetMove::move);
}

void OffsetMove::onEnable() {
    // The move has to start before the component switches itself off. killTweenOnDisable is false
    // by default, which is what lets the two flags be used together.
    move();
    if (disableThisRightAway) setEnabled(false);
}

void MoveBy::describe(TypeBuilder<MoveBy>& type) {
    type.field("movedObject", &MoveBy::movedObject).field("localSpace", &MoveBy::localSpace);
}

Tween MoveBy::startMove() {
    Transform& moved = *movedObject;
    // The tween runs in world space, so a local offset is converted first. For an unrotated object
    // scaled by 2, moveBy (1, 0, 0) becomes 2 world units along x. The conversion happens once, so
    // turning the object during the move does not bend its path.
    Vec3 offset = localSpace ? moved.transformVector(moveBy) : moveBy;
    return Tweens::move(moved, offset, duration).relative().ease(ease);
}

void MoveAnchoredBy::describe(TypeBuilder<MoveAnchoredBy>& type) {
    type.field("movedObject", &MoveAnchoredBy::movedObject);
}

Tween MoveAnchoredBy::startMove() {
    return CanvasTweens::anchorMove(*movedObject, {moveBy.x, moveBy.y}, duration).relative().ease(ease);
}

void MoveAxisTo::describe(TypeBuilder<MoveAxisTo>& type) {
    type.field("axis", &MoveAxisTo::axis).field("value", &MoveAxisTo::value).field("target", &MoveAxisTo::target);
}

void MoveToUiCanvasObject::describe(TypeBuilder<MoveToUiCanvasObject>& type) {
    type.field("uiSceneObject", &MoveToUiCanvasObject::uiSceneObject);
}

static Camera& mainCamera() {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("no main camera");
    return *camera;
}

void MoveToUiCanvasObject::onFirstFrame() {
    current = mainCamera().worldToScreenPoint(transform().position());
    IntVec2 screen = Screen::size();
    // On a 1920 by 1080 screen the end is the pixel (1632, 972). It is worked out once, so a later
    // change of screen size does not shift it.
    end = {float(screen.x) * 0.85f, float(screen.y) * 0.9f, current.z - 5};
    Tweens::scale(transform(), 0.65f, 0.65f);
}

void MoveToUiCanvasObject::onUpdate() {
    // The step is 3000 units a second, 60 for a frame of 0.02 seconds, and moveTowards stops at
    // the end without overshooting. Because the point is kept in screen space and converted with
    // the camera each frame, the object holds its course on screen even while the camera moves.
    current = Vec3::moveTowards(current, end, 3000 * Clock::deltaTime());
    transform().setPosition(mainCamera().screenToWorldPoint(current));
}

}  // namespace zel::game
