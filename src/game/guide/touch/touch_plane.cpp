/*
 * Projects screen touches onto a world plane and publishes world points and deltas to whoever
 * listens. A drag arrives as a pixel delta, is projected afresh, and goes to the virtual
 * world-point overload, where the line and sphere variants adjust it before the base class handles
 * it. With no speed limit the delta goes out at once; with one, the handler only stores the target
 * and onUpdate chases it. Deltas are measured from lastTouchPosition, so a press has to set it
 * before moves arrive.
 */
#include "game/guide/touch/touch_plane.hpp"

#include "engine/math/plane.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/input_manager.hpp"

namespace zel::game {

void TouchPlane::describe(TypeBuilder<TouchPlane>& type) {
    type.field("movementScale", &TouchPlane::movementScale)
        .field("level", &TouchPlane::level)
        .runTimeField("lastRawTouchPosition", &TouchPlane::lastRawTouchPosition)
        .runTimeField("lastTouchPosition", &TouchPlane::lastTouchPosition)
        .runTimeField("lastSmoothedTouchPosition", &TouchPlane::lastSmoothedTouchPosition)
        .field("inputManager", &TouchPlane::inputManager)
        .field("debugPositionVisalizationObject", &TouchPlane::debugPositionVisalizationObject)
        .field("smoothMovementDebugVisualizationObject", &TouchPlane::smoothMovementDebugVisualizationObject)
        .field("ignoreAxisX", &TouchPlane::ignoreAxisX)
        .field("ignoreAxisY", &TouchPlane::ignoreAxisY)
        .field("ignoreAxisZ", &TouchPlane::ignoreAxisZ)
        .field("maxMovementDistancePerSecond", &TouchPlane::maxMovementDistancePerSecond)
        .runTimeField("started", &TouchPlane::started)
        .field("ignoreTouches", &TouchPlane::ignoreTouches)
        .field("initializeTouchDown", &TouchPlane::initializeTouchDown)
        .field("maxMovementDistancePerFrame", &TouchPlane::maxMovementDistancePerFrame)
        .operation("setIgnoreAxisX", &TouchPlane::setIgnoreAxisX)
        .operation("setIgnoreAxisY", &TouchPlane::setIgnoreAxisY)
        .operation("setIgnoreAxisZ", &TouchPlane::setIgnoreAxisZ)
        .operation("setIgnoreTouches", &TouchPlane::setIgnoreTouches)
        .operation("setMovementScale", &TouchPlane::setMovementScale)
        .operation("forceMove", &TouchPlane::forceMove)
        .operation("fireTouchDown", &TouchPlane::fireTouchDown);
}

void TouchPlane::onFirstFrame() {
    level = TransformExtensions::findLevelParent(transform());
    if (level) inputManager = level->inputManager;
    started = true;
    subscribe();
    // A touch that began before the subscription sent its down signal too early to be heard here,
    // so it is replayed.
    if (initializeTouchDown && isTouchDown()) handleTouchDown(true);
}

void TouchPlane::onEnable() {
    // Before the first frame the reader has not been looked up yet; onFirstFrame then makes the
    // first subscription itself.
    if (started) subscribe();
}

void TouchPlane::onDisable() { unsubscribe(); }

void TouchPlane::subscribe() {
    if (!inputManager) return;
    // Leaving first keeps one connection per signal however often this is called; a doubled one
    // would publish each movement twice.
    unsubscribe();
    inputManager->touchToggleListeners.connect(*this, [this](bool down) { handleTouchDown(down); });
    inputManager->touchMovementListeners.connect(*this, [this](Vec2 delta) { handleTouchMoved(delta); });
}

void TouchPlane::unsubscribe() {
    // The reader may go first when the level is torn down.
    if (!inputManager) return;
    inputManager->touchToggleListeners.disconnect(*this);
    inputManager->touchMovementListeners.disconnect(*this);
}

bool TouchPlane::isTouchDown() const { return inputManager && inputManager->touchDown; }

Vec3 TouchPlane::getTouchPositionOnPlane(Vec2 screenPoint) {
    Camera* camera = Camera::main();
    if (!camera) return Vec3::zero();
    Ray ray = camera->screenPointToRay(screenPoint);
    Plane plane(transform().forward(), transform().position());
    float enter = 0;
    // A miss returns the world origin without pinning any axis, and lastRawTouchPosition keeps its
    // earlier hit.
    if (!plane.raycast(ray, enter)) return Vec3::zero();
    lastRawTouchPosition = ray.point(enter);
    Vec3 p = lastRawTouchPosition;
    Vec3 own = transform().position();
    // Pinning follows the hit, so on a tilted plane the result can lie off the plane. A hit at (3,
    // 2, 5) with y ignored and the object at (1, 1, 0) gives (3, 1, 5).
    if (ignoreAxisX) p.x = own.x;
    if (ignoreAxisY) p.y = own.y;
    if (ignoreAxisZ) p.z = own.z;
    return p;
}

Vec3 TouchPlane::snapToPlane(Vec3 point) const {
    return Plane(transform().forward(), transform().position()).closestPointOnPlane(point);
}

void TouchPlane::handleTouchDown(bool down) {
    if (down && inputManager) {
        // Uses endTouch so that a replayed press starts where the finger is now, not where it
        // first landed.
        Vec3 p = getTouchPositionOnPlane(inputManager->endTouch);
        // Setting both points closes the gap left by the previous touch; otherwise the first delta
        // or the chase would start from there.
        lastTouchPosition = lastSmoothedTouchPosition = p;
    }
    // A release is not projected again: listeners get the last stored point.
    touchToggleListeners.emit(lastTouchPosition, down);
}

void TouchPlane::handleTouchMoved(Vec2) {
    // Dropped moves leave lastTouchPosition behind, so the first move after ignoring ends covers
    // the whole distance since, up to the per-frame cap.
    if (ignoreTouches || !inputManager) return;
    handleTouchMoved(getTouchPositionOnPlane(inputManager->endTouch));
}

void TouchPlane::handleTouchMoved(Vec3 p) {
    if (maxMovementDistancePerSecond == 0) {
        Vec3 delta = (p - lastTouchPosition) * movementScale;
        // The cap applies after scaling: 4 units at scale 2 make 8 and are cut to 5 by default.
        // Only the delta is shortened; the published point stays p, and the cut part is not made
        // up later.
        if (delta.length() > maxMovementDistancePerFrame) delta = delta.normalized() * maxMovementDistancePerFrame;
        touchMovementListeners.emit(p, delta);
    }
    // Stored in both modes, since the chase in onUpdate uses it as its target. Listeners called
    // above still see the previous point.
    lastTouchPosition = p;
}

void TouchPlane::onUpdate() {
    Vec3 gap = lastTouchPosition - lastSmoothedTouchPosition;
    // Releasing the finger stops the chase, even with distance left to cover.
    if (maxMovementDistancePerSecond > 0 && isTouchDown() && gap.lengthSquared() >= 1e-10f) {
        float limit = maxMovementDistancePerSecond * Clock::deltaTime();
        // At 10 units per second and 0.02 s per frame the limit is 0.2, so a gap of 0.5 closes in
        // steps of 0.2, 0.2 and 0.1. The per-frame cap is not used here.
        Vec3 step = gap.length() > limit ? gap.normalized() * limit : gap;
        lastSmoothedTouchPosition = lastSmoothedTouchPosition + step;
        // Only the delta is scaled; the smoothed point itself still closes on the finger at the
        // set speed.
        touchMovementListeners.emit(lastSmoothedTouchPosition, step * movementScale);
    }
    if (debugPositionVisalizationObject) {
        Transform& marker = *debugPositionVisalizationObject;
        // Smoothing keeps 60% of the marker's distance each frame, so 1 becomes 0.6 and then 0.36;
        // its pace depends on the frame rate.
        marker.setPosition(smoothMovementDebugVisualizationObject
                               ? lastTouchPosition + (marker.position() - lastTouchPosition) * 0.6f
                               : lastTouchPosition);
    }
}

void TouchLine::describe(TypeBuilder<TouchLine>& type) {
    type.field("sideMovementToleranceScale", &TouchLine::sideMovementToleranceScale)
        .field("allowSnapToLine", &TouchLine::allowSnapToLine);
}

void TouchLine::handleTouchMoved(Vec3 p) {
    if (!allowSnapToLine || !inputManager) return TouchPlane::handleTouchMoved(p);
    // Measured from where the finger went down, which also overwrites lastRawTouchPosition; content relies on it.
    Vec3 anchor = getTouchPositionOnPlane(inputManager->startTouch);
    Vec3 d = p - anchor;
    Vec3 along = Vec3::project(d, transform().right());
    Vec3 side = Vec3::project(d, transform().up());
    // With the default tolerance, 2 units along right and 1 along up become 2 and 0.3. Any part
    // along the forward axis is dropped.
    TouchPlane::handleTouchMoved(anchor + along + side * sideMovementToleranceScale);
}

Vec3 TouchLine::snapToLine(Vec3 point) const {
    if (!allowSnapToLine) return snapToPlane(point);
    Vec3 origin = transform().position();
    // This line runs through the object's position, whereas dragging uses a parallel line through
    // the point where the touch began.
    return origin + Vec3::project(point - origin, transform().right());
}

void TouchSphere::describe(TypeBuilder<TouchSphere>& type) {
    type.field("center", &TouchSphere::center)
        .field("radius", &TouchSphere::radius)
        .runTimeField("touchInitialized", &TouchSphere::touchInitialized);
}

void TouchSphere::onFirstFrame() {
    TouchPlane::onFirstFrame();
    // A centre replaces the configured radius with the current distance, so the object must
    // already stand on the intended sphere.
    if (center) radius = Vec3::distance(transform().position(), center->position());
    // Listening to its own signal moves the object with direct and chased deltas alike.
    touchMovementListeners.connect(*this, [this](Vec3 point, Vec3 delta) { followTouch(point, delta); });
}

void TouchSphere::handleTouchMoved(Vec3 p) { TouchPlane::handleTouchMoved(snapToSphere(p)); }

Vec3 TouchSphere::snapToSphere(Vec3 point) const {
    if (!center) return point;
    Vec3 c = center->position();
    // With the centre at the origin and radius 2, (3, 0, 4) has length 5 and lands on (1.2, 0,
    // 1.6).
    return c + (point - c).normalized() * radius;
}

void TouchSphere::followTouch(Vec3 point, Vec3 delta) {
    if (!touchInitialized) {
        touchInitialized = true;
        // The first movement places the object on the touch point; later ones add published
        // deltas, so scale and cap also affect how far it travels.
        transform().setPosition(point);
        return;
    }
    transform().translate(delta, Space::World);
}

void TouchSphere::onUpdate() {
    TouchPlane::onUpdate();
    // Faces along the line from the world origin to the camera, not from the plane; content relies on it.
    if (Camera* camera = Camera::main()) {
        Vec3 look = camera->transform().position();
        // A zero vector has no direction, so a camera at the origin leaves the facing unchanged.
        if (look.lengthSquared() > 1e-10f) transform().setForward(look);
    }
}

void SyncTouchDownStateOfGuidePointWithTouchPlane::describe(
    TypeBuilder<SyncTouchDownStateOfGuidePointWithTouchPlane>& type) {
    type.field("guidePoint", &SyncTouchDownStateOfGuidePointWithTouchPlane::guidePoint);
}

void SyncTouchDownStateOfGuidePointWithTouchPlane::onFirstFrame() {
    if (!guidePoint || !guidePoint->touchPlane) return;
    TouchPlane& plane = *guidePoint->touchPlane;
    // Works both ways: a point still down while the reader is up receives a release.
    if (plane.isTouchDown() != guidePoint->isTouchDown) plane.fireTouchDown();
}

}  // namespace zel::game
