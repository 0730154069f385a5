/*
 * Moves a guide point's control point by script, either as a steady drift or as a tween along one
 * axis whenever the touch goes down or up. On a toggle the touch mover starts the tween together
 * with a routine of the same length, which keeps the effector of an IK or FABRIK guide point on
 * the moving control point. Touch-up listeners are called as the move begins, touch-down listeners
 * once it is over.
 */
#include "game/guide/scripting/control_point_movers.hpp"

#include "engine/scene/clock.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/ik/fabrik_guide_point.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/guide/touch/input_manager.hpp"

namespace zel::game {

void MoveGuideControlPointConstantly::describe(TypeBuilder<MoveGuideControlPointConstantly>& type) {
    type.field("guidePoint", &MoveGuideControlPointConstantly::guidePoint)
        .field("moveDelta", &MoveGuideControlPointConstantly::moveDelta)
        .field("avoidMovingIfTouchDown", &MoveGuideControlPointConstantly::avoidMovingIfTouchDown);
}

void MoveGuideControlPointConstantly::onUpdate() {
    if (avoidMovingIfTouchDown && guidePoint->isTouchDown) return;
    Transform& point = *guidePoint->controlPoint;
    // moveDelta is a speed in world units per second: (0, 2, 0) over a frame of 0.02 s moves the
    // point by 0.04.
    point.translate(moveDelta * Clock::deltaTime(), Space::World);
}

void MoveGuideControlPointOnTouch::describe(TypeBuilder<MoveGuideControlPointOnTouch>& type) {
    type.field("guidePoint", &MoveGuideControlPointOnTouch::guidePoint)
        .field("axis", &MoveGuideControlPointOnTouch::axis)
        .field("valueWhenTouchUp", &MoveGuideControlPointOnTouch::valueWhenTouchUp)
        .field("valueWhenTouchDown", &MoveGuideControlPointOnTouch::valueWhenTouchDown)
        .field("duration", &MoveGuideControlPointOnTouch::duration)
        .field("level", &MoveGuideControlPointOnTouch::level)
        .field("touchUpListeners", &MoveGuideControlPointOnTouch::touchUpListeners)
        .field("touchDownListeners", &MoveGuideControlPointOnTouch::touchDownListeners)
        .runTimeField("touchDown", &MoveGuideControlPointOnTouch::touchDown);
}

void MoveGuideControlPointOnTouch::onFirstFrame() {
    // Subscribed once: a disable and re-enable leaves it deaf; content relies on it.
    level = TransformExtensions::findLevelParent(transform());
    if (!level || !level->inputManager) return;
    reader = level->inputManager;
    reader->touchToggleListeners.connect(*this, [this](bool down) { handleTouchToggled(down); });
    // A touch that began before the subscription sends no toggle of its own, so it is handled here
    // directly.
    if (reader->touchDown) handleTouchToggled(true);
}

void MoveGuideControlPointOnTouch::onDisable() {
    if (reader) reader->touchToggleListeners.disconnect(*this);
}

void MoveGuideControlPointOnTouch::handleTouchToggled(bool down) {
    touchDown = down;
    Transform& point = *guidePoint->controlPoint;
    Vec3 goal = down ? valueWhenTouchDown : valueWhenTouchUp;
    // Only the first non-zero component counts, whatever its size or sign: (0, 1, 1) moves along y
    // alone. A zero axis gives -1, which starts no tween, though the listeners and the sync still
    // run.
    int along = axis.x != 0 ? 0 : axis.y != 0 ? 1 : axis.z != 0 ? 2 : -1;
    // The new move takes over from where the point is.
    tween.kill();
    if (along >= 0) tween = Tweens::moveAxis(point, along, goal[along], duration);
    if (!down) touchUpListeners.invoke();
    // Without this, a quick down, up, down would leave several syncs running, each ending with its
    // own touch-down call.
    stop(currentRoutine);
    currentRoutine = start(doSync());
}

// Guide points of other kinds just wait out the time. With duration 0 the loop is skipped and a
// touch down is announced at once.
Routine MoveGuideControlPointOnTouch::doSync() {
    for (float t = 0; t < duration; t += Clock::deltaTime()) {
        // The limb follows the tween for its whole length.
        if (auto* ik = dynamic_cast<IKGuidePoint*>(guidePoint.get()))
            ik->syncEffectorWithControlPoint();
        else if (auto* chain = dynamic_cast<FABRIKGuidePoint*>(guidePoint.get()))
            chain->syncEffectorWithControlPoint();
        co_await nextFrame();
    }
    // Read at the end of the move, so a touch up announces nothing here.
    if (touchDown) touchDownListeners.invoke();
}

}  // namespace zel::game
