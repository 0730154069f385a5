/*
 * Changes the framing camera when components are enabled, by writing a field directly or by
 * tweening it through tweenCameraField; two components write to a preset or a guide point instead.
 * Components that can undo their change save the old value on enabling and write it back on
 * disabling. Those that wait first do so in a routine and look the camera up after the wait, so
 * they act on the camera of that moment. Angles are plain numbers to the tweens, which run
 * straight from the current value to the target; ContainCameraYaw is the one that wraps.
 */
#include "game/scripting/camera/camera_setters.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/scripting/camera/camera_presets.hpp"

#include <cmath>

namespace zel::game {

// The pointer to member picks the field, so one function serves the paddings and both angles.
// Getter and setter capture the raw camera pointer, which is why the tween is given the camera as
// its target.
Tween tweenCameraField(FramingCamera& camera, float FramingCamera::*field, float to, float seconds, Ease ease) {
    FramingCamera* target = &camera;  // the tween dies with the camera, never before it
    return Tweens::to(
               target, [target, field] { return target->*field; }, [target, field](float v) { target->*field = v; }, to,
               seconds)
        .ease(ease);
}

void SetCameraPadding::describe(TypeBuilder<SetCameraPadding>& type) {
    type.field("setLeft", &SetCameraPadding::setLeft)
        .field("setRight", &SetCameraPadding::setRight)
        .field("setUp", &SetCameraPadding::setUp)
        .field("setDown", &SetCameraPadding::setDown)
        .field("paddingLeft", &SetCameraPadding::paddingLeft)
        .field("paddingRight", &SetCameraPadding::paddingRight)
        .field("paddingUp", &SetCameraPadding::paddingUp)
        .field("paddingDown", &SetCameraPadding::paddingDown)
        .field("duration", &SetCameraPadding::duration)
        .field("ease", &SetCameraPadding::ease)
        .field("killTweenOnDisable", &SetCameraPadding::killTweenOnDisable);
}

void SetCameraPadding::onEnable() {
    FramingCamera& camera = FramingCamera::required();
    // Pairs each flag with its field and value, so that one loop handles the four sides and the
    // row order decides the order in which the tweens start.
    struct Side {
        bool set;
        float FramingCamera::*field;
        float value;
    } sides[] = {{setLeft, &FramingCamera::PaddingLeft, paddingLeft},
                 {setRight, &FramingCamera::PaddingRight, paddingRight},
                 {setUp, &FramingCamera::PaddingUp, paddingUp},
                 {setDown, &FramingCamera::PaddingDown, paddingDown}};
    // One enabling can start up to four tweens, so they are added with keepAlso, where the
    // components with a single tween call keep.
    for (const Side& side : sides)
        if (side.set) keepAlso(tweenCameraField(camera, side.field, side.value, duration, ease));
}

void SetCameraSmoothTime::describe(TypeBuilder<SetCameraSmoothTime>& type) {
    type.field("smoothTime", &SetCameraSmoothTime::smoothTime)
        .field("delay", &SetCameraSmoothTime::delay)
        .field("unassignOnDisable", &SetCameraSmoothTime::unassignOnDisable);
}

void SetCameraSmoothTime::onEnable() {
    FramingCamera& camera = FramingCamera::required();
    // Saved before either path writes, so after a delay the value to restore is still the one from
    // the enabling, not the one the camera had when the wait ended.
    originalSmoothTime = camera.MoveSmoothTime;
    // A delay of 0 or less takes the direct path and is in force before onEnable returns.
    if (delay > 0)
        pending = start(setAfter(delay));
    else
        camera.MoveSmoothTime = smoothTime;
}

Routine SetCameraSmoothTime::setAfter(float seconds) {
    // The parameter hides the function of the same name, so the call has to be qualified. The
    // component's smoothTime is read after the wait, so a change made meanwhile counts.
    co_await zel::seconds(seconds);
    FramingCamera::required().MoveSmoothTime = smoothTime;
}

void SetCameraSmoothTime::onDisable() {
    if (!unassignOnDisable) return;
    stop(pending);  // a pending set would overwrite what is restored
    FramingCamera::required().MoveSmoothTime = originalSmoothTime;
}

void SetCameraDampingSpeed::describe(TypeBuilder<SetCameraDampingSpeed>& type) {
    type.field("maxPositionDampSpeed", &SetCameraDampingSpeed::maxPositionDampSpeed)
        .field("maxRotationDampSpeed", &SetCameraDampingSpeed::maxRotationDampSpeed)
        .field("unassignOnDisable", &SetCameraDampingSpeed::unassignOnDisable);
}

// Both caps are saved before either is overwritten. When two of these overlap, they must be
// disabled in reverse order: from a cap of 10, A sets 5 and B sets 2; disabling B then A gives 5,
// then 10, but A then B ends on 5.
void SetCameraDampingSpeed::onEnable() {
    FramingCamera& camera = FramingCamera::required();
    previousMaxPositionDampSpeed = camera.maxPositionDampSpeed;
    previousMaxRotationDampSpeed = camera.maxRotationDampSpeed;
    camera.maxPositionDampSpeed = maxPositionDampSpeed;
    camera.maxRotationDampSpeed = maxRotationDampSpeed;
}

// Uses the lookup that may return null, so that disabling in a scene whose framing camera is
// already gone just restores nothing.
void SetCameraDampingSpeed::onDisable() {
    FramingCamera* camera = FramingCamera::onMainCamera();
    if (!unassignOnDisable || !camera) return;
    camera->maxPositionDampSpeed = previousMaxPositionDampSpeed;
    camera->maxRotationDampSpeed = previousMaxRotationDampSpeed;
}

void SetCameraTargetUpdateType::describe(TypeBuilder<SetCameraTargetUpdateType>& type) {
    type.field("updateType", &SetCameraTargetUpdateType::updateType)
        .field("restoreOnDisable", &SetCameraTargetUpdateType::restoreOnDisable);
}

// Enabling again saves anew, so what comes back on disabling is the mode found at the latest
// enabling.
void SetCameraTargetUpdateType::onEnable() {
    FramingCamera& camera = FramingCamera::required();
    originalUpdateType = camera.updateType;
    camera.updateType = updateType;
}

void SetCameraTargetUpdateType::onDisable() {
    FramingCamera* camera = FramingCamera::onMainCamera();
    if (restoreOnDisable && camera) camera->updateType = originalUpdateType;
}

void SetOrientCameraImmediately::describe(TypeBuilder<SetOrientCameraImmediately>& type) {
    type.field("definition", &SetOrientCameraImmediately::definition)
        .field("orientCameraImmediatelyWhenAssigned", &SetOrientCameraImmediately::orientCameraImmediatelyWhenAssigned);
}

// Writes into the preset itself and does not put the old flag back on disabling. A definition must
// be set.
void SetOrientCameraImmediately::onEnable() {
    definition->orientCameraImmediatelyWhenAssigned = orientCameraImmediatelyWhenAssigned;
}

float ContainCameraYaw::contained(float yaw) {
    // The remainder gives what repeated steps of 360 would, without looping on huge values.
    if (!std::isfinite(yaw)) return yaw;
    // 370 gives 10. 720 leaves no remainder and gives 360, not 0, because 360 counts as inside the
    // range.
    if (yaw > 360) {
        float r = std::fmod(yaw, 360.0f);
        return r == 0 ? 360 : r;
    }
    // -30 leaves -30 and gives 330; -360 leaves zero and gives 0. A tiny negative remainder may
    // round up to 360 when added, which is still in range.
    if (yaw < 0) {
        float r = std::fmod(yaw, 360.0f);
        return r < 0 ? r + 360 : 0;
    }
    return yaw;
}

// Useful before an absolute turn: with the yaw at 450, MoveYawTo with a target of 90 would turn
// back a full circle, while after this the yaw is already 90.
void ContainCameraYaw::onEnable() {
    FramingCamera& camera = FramingCamera::required();
    camera.Yaw = contained(camera.Yaw);
}

Routine OrientCameraImmediatelyWhenFar::orientAtEndOfFrame() {
    co_await endOfFrame();
    FramingCamera* framing = FramingCamera::onMainCamera();
    // Without targets there is no framing to measure the distance against, so the camera stays
    // where it is.
    if (!framing || framing->GetTargets().empty()) co_return;
    PositionAndRotation pose = framing->TargetPositionAndRotation();
    if (Vec3::distance(Camera::main()->transform().position(), pose.Position) > 40) framing->alignCameraImmediately();
}

void MoveAngleBy::describe(TypeBuilder<MoveAngleBy>& type) {
    type.field("moveBy", &MoveAngleBy::moveBy)
        .field("duration", &MoveAngleBy::duration)
        .field("ease", &MoveAngleBy::ease)
        .field("waitForEndOfFrame", &MoveAngleBy::waitForEndOfFrame);
}

void MoveAngleBy::onEnable() {
    if (waitForEndOfFrame)
        start(moveAfterTwoEndsOfFrame());
    else
        move();
}

// Two ends of frame, not one; content relies on that.
Routine MoveAngleBy::moveAfterTwoEndsOfFrame() {
    co_await endOfFrame();
    co_await endOfFrame();
    move();
}

void MoveAngleBy::move() {
    FramingCamera& camera = FramingCamera::required();
    // Captured before the early return, so that addNow has a camera to work on even when moveBy is
    // 0 and no tween starts.
    cameraTarget = &camera;
    if (moveBy == 0) return;
    // The target is fixed here from the current angle: 350 moved by 20 tweens to 370 and does not
    // jump to 10.
    Tween t = tweenCameraField(camera, angle(), camera.*angle() + moveBy, duration, ease);
    if (keepsTween()) keep(t);
}

// Both operations build on an earlier move: stop ends the tween it kept, and moveYawBy adds to the
// camera it captured, so a move must have run before moveYawBy is called.
void MoveYawBy::describe(TypeBuilder<MoveYawBy>& type) {
    type.operation("stop", &MoveYawBy::stop).operation("moveYawBy", &MoveYawBy::moveYawBy);
}

void MovePitchBy::describe(TypeBuilder<MovePitchBy>& type) { type.operation("movePitchBy", &MovePitchBy::movePitchBy); }

void MoveYawTo::describe(TypeBuilder<MoveYawTo>& type) {
    type.field("targetYaw", &MoveYawTo::targetYaw)
        .field("duration", &MoveYawTo::duration)
        .field("ease", &MoveYawTo::ease)
        .field("optionalCamera", &MoveYawTo::optionalCamera)
        .field("killTweenOnDisable", &MoveYawTo::killTweenOnDisable)
        .field("waitForEndOfFrame", &MoveYawTo::waitForEndOfFrame);
}

void MoveYawTo::onEnable() {
    if (waitForEndOfFrame)
        start(moveAtEndOfFrame());
    else
        move();
}

Routine MoveYawTo::moveAtEndOfFrame() {
    co_await endOfFrame();
    move();
}

// A given camera must carry a FramingCamera itself; there is no fallback to the main camera. The
// target is absolute, so going from 350 to 10 turns back through 340 degrees, not on through 20.
void MoveYawTo::move() {
    FramingCamera* camera = optionalCamera ? optionalCamera->getComponent<FramingCamera>() : &FramingCamera::required();
    if (!camera) throw std::runtime_error("MoveYawTo: no FramingCamera on its camera");
    keep(tweenCameraField(*camera, &FramingCamera::Yaw, targetYaw, duration, ease));
}

void MovePitchTo::describe(TypeBuilder<MovePitchTo>& type) {
    type.field("targetPitch", &MovePitchTo::targetPitch)
        .field("duration", &MovePitchTo::duration)
        .field("ease", &MovePitchTo::ease);
}

void MovePitchTo::onEnable() {
    keep(tweenCameraField(FramingCamera::required(), &FramingCamera::Pitch, targetPitch, duration, ease));
}

void SetMaxDistanceToTargetToPerformProgressEasing::describe(
    TypeBuilder<SetMaxDistanceToTargetToPerformProgressEasing>& type) {
    type.field("guidePoint", &SetMaxDistanceToTargetToPerformProgressEasing::guidePoint)
        .field("maxDistanceToTargetToPerformProgressEasing",
               &SetMaxDistanceToTargetToPerformProgressEasing::maxDistanceToTargetToPerformProgressEasing)
        .field("delay", &SetMaxDistanceToTargetToPerformProgressEasing::delay);
}

// Runs once the base class has waited for nextDelay. The guide point is dereferenced at that
// moment, so it must still be set then.
void SetMaxDistanceToTargetToPerformProgressEasing::act() {
    guidePoint->maxDistanceToTargetToPerformProgressEasing = maxDistanceToTargetToPerformProgressEasing;
}

}  // namespace zel::game
