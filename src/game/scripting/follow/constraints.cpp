/*
 * Places or turns transforms from the pose of other transforms or of a camera.
 * MaintainRotationToFaceTarget and SyncTransforms do so in the pass that ModeStepper selects,
 * while the others hook the frame callbacks directly. Several take a reference once, on the first
 * frame or on enabling, and measure later steps against it, so where the objects stand at that
 * moment shapes everything that follows.
 */
#include "game/scripting/follow/constraints.hpp"

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/search/transform_utils.hpp"

#include <algorithm>
#include <limits>
#include <stdexcept>

namespace zel::game {

void MaintainRotationToFaceTarget::describe(TypeBuilder<MaintainRotationToFaceTarget>& type) {
    type.field("rotatedObject", &MaintainRotationToFaceTarget::rotatedObject)
        .field("target", &MaintainRotationToFaceTarget::target)
        .field("updateType", &MaintainRotationToFaceTarget::updateType)
        .field("smoothing", &MaintainRotationToFaceTarget::smoothing)
        .field("offsetEulers", &MaintainRotationToFaceTarget::offsetEulers)
        .operation("setTarget", &MaintainRotationToFaceTarget::setTarget);
}

void MaintainRotationToFaceTarget::step() {
    Quat facing = Quat::lookRotation((target->position() - rotatedObject->position()).normalized());
    // The offset is the right-hand factor, which applies it in the object's own frame; swapping
    // the factors would turn the result about the world axes instead.
    if (!(offsetEulers == Vec3::zero())) facing = facing * Quat::euler(offsetEulers);
    // Zero goes straight to the facing, so the damping is not called with a zero smoothing time.
    if (smoothing != 0)
        rotatedObject->setRotation(TransformUtils::SmoothDampQuaternion(rotatedObject->rotation(), facing, smoothing));
    else
        rotatedObject->setRotation(facing);
}

void KeepTransformBetweenTwoTransforms::describe(TypeBuilder<KeepTransformBetweenTwoTransforms>& type) {
    type.field("target", &KeepTransformBetweenTwoTransforms::target)
        .field("betweenA", &KeepTransformBetweenTwoTransforms::betweenA)
        .field("betweenB", &KeepTransformBetweenTwoTransforms::betweenB)
        .field("maxVerticalMovementScale", &KeepTransformBetweenTwoTransforms::maxVerticalMovementScale)
        .field("verticalAdjustmentEnabled", &KeepTransformBetweenTwoTransforms::verticalAdjustmentEnabled);
}

void KeepTransformBetweenTwoTransforms::onFirstFrame() {
    // The height at which the target starts over the midpoint becomes its rest height. It is
    // signed, so a target placed below the midpoint is held below it.
    originalDistanceToAverage = target->position().y - midpoint().y;
}

void KeepTransformBetweenTwoTransforms::onUpdate() {
    Vec3 m = midpoint();
    Vec3 p = target->position();
    float height = p.y;
    // Above the rest height the target drops to it at once; below, it climbs from its present
    // height at a limited speed. With a rest height of 2, a target 3 above the midpoint is set to
    // 2 above it. One that is 1 above, with a scale of 0.1 and a frame of 0.02 s, rises by 0.002,
    // and the min keeps the last bit of climb from overshooting. With the adjustment off, only x
    // and z follow the midpoint.
    if (verticalAdjustmentEnabled) {
        float d = p.y - m.y, o = originalDistanceToAverage;
        if (d > o)
            height = m.y + o;
        else if (d < o)
            height = m.y + d + std::min(o - d, maxVerticalMovementScale * Clock::deltaTime());
    }
    target->setPosition({m.x, height, m.z});
}

void KeepYawLookingAtObject::describe(TypeBuilder<KeepYawLookingAtObject>& type) {
    type.field("source", &KeepYawLookingAtObject::source)
        .field("target", &KeepYawLookingAtObject::target)
        .field("smoothTime", &KeepYawLookingAtObject::smoothTime);
}

void KeepYawLookingAtObject::onUpdate() {
    float wanted = Quat::lookRotation((target->position() - source->position()).normalized()).eulerAngles().y;
    float a = wanted - framingCamera->Yaw;
    // Takes the short way round: a wanted yaw of 350 against a current 10 gives 340, which becomes
    // -20. Only one full turn is taken off or added, so this relies on the raw difference staying
    // within 540 degrees.
    if (a > 180) a -= 360;
    if (a < -180) a += 360;
    float velocity = 0;
    // Damps from 0 to the wrapped difference and adds the result, since damping between the raw
    // yaws could go the long way round. The velocity is a fresh zero every frame, so no speed
    // carries over.
    framingCamera->Yaw +=
        math::smoothDamp(0, a, velocity, smoothTime, std::numeric_limits<float>::infinity(), Clock::deltaTime());
}

void FaceCamera::describe(TypeBuilder<FaceCamera>& type) {
    type.field("offset", &FaceCamera::offset)
        .field("continuous", &FaceCamera::continuous)
        .field("ignoredAxis", &FaceCamera::ignoredAxis)
        .field("optionalRenderer", &FaceCamera::optionalRenderer)
        .operation("faceCamera", &FaceCamera::faceCamera);
}

void FaceCamera::onFirstFrame() {
    // Must be read before faceCamera, which uses these angles and then overwrites the rotation
    // they come from.
    originalEuler = transform().eulerAngles();
    faceCamera();
}

void FaceCamera::onUpdate() {
    // With a renderer set, turning pauses while it is not visible; without one, continuous turns
    // every frame.
    if (continuous && (!optionalRenderer || optionalRenderer->isVisible())) faceCamera();
}

void FaceCamera::faceCamera() {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("FaceCamera needs a main camera");
    Vec3 look = Quat::lookRotation(camera->transform().position() - transform().position()).eulerAngles();
    Vec3 kept = ignoredAxis.strip(originalEuler) + look - ignoredAxis.strip(look);
    // The offset is added last, so it also shifts the axes that keep their starting angle.
    transform().setEulerAngles(kept + offset);
}

void MaintainRotation::describe(TypeBuilder<MaintainRotation>& type) {
    type.field("rotation", &MaintainRotation::rotation)
        .field("optionalTransform", &MaintainRotation::optionalTransform);
}

// Running after the updates lets this override rotations set during them. The quaternion is built
// on enabling, so a later change to rotation shows only after the next enabling.
void MaintainRotation::onAfterUpdate() {
    (optionalTransform ? *optionalTransform : transform()).setRotation(rotationQuaternion);
}

void SyncTransforms::describe(TypeBuilder<SyncTransforms>& type) {
    type.field("from", &SyncTransforms::from)
        .field("to", &SyncTransforms::to)
        .field("position", &SyncTransforms::position)
        .field("rotation", &SyncTransforms::rotation)
        .field("scale", &SyncTransforms::scale)
        .field("maintainOriginalOffset", &SyncTransforms::maintainOriginalOffset)
        .field("updateType", &SyncTransforms::updateType)
        .field("multiplier", &SyncTransforms::multiplier);
}

StepPass SyncTransforms::stepPass() const {
    return updateType == 0 ? StepPass::Update : updateType == 1 ? StepPass::AfterUpdate : StepPass::Never;
}

void SyncTransforms::onFirstFrame() {
    // Both are recorded whatever maintainOriginalOffset says, so the flag can be turned on later
    // and still refer to the starting positions.
    originalPosition = to->position();
    originalPositionOffset = to->position() - from->position();
}

void SyncTransforms::step() {
    if (position) {
        Vec3 p = from->position();
        if (maintainOriginalOffset) {
            p += originalPositionOffset;
            // Scales the travel from the starting position, not the position itself. If from
            // starts at x 0 and to at 10, then from moving to 4 gives 14, and a multiplier of 0.5
            // makes that 10 + 4 * 0.5 = 12. Without the kept offset the multiplier has no effect.
            if (!math::approximately(multiplier, 1)) p = originalPosition + (p - originalPosition) * multiplier;
        }
        to->setPosition(p);
    }
    if (rotation) to->setRotation(from->rotation());
    // Position and rotation are copied in world space but scale is local, so parents with
    // different scales still make the two differ in size.
    if (scale) to->setLocalScale(from->localScale());
}

// Replaces any configured from and to, and searches again on each enabling, so a changed set of
// cameras is taken into account.
void SyncTransformWithCamera::whenEnabled() {
    to = &transform();
    std::vector<Camera*> cameras;
    TransformUtils::findAllInScene<Camera>(cameras, 1);
    Camera* chosen = cameras.empty() ? nullptr : cameras.front();
    // The first camera is already the default, hence the start at 1. There is no break, so the
    // last match wins: of "Main A", "Side" and "Main B" the choice is "Main B".
    for (size_t i = 1; i < cameras.size(); ++i)
        if (cameras[i]->object().name().find("Main") != std::string::npos) chosen = cameras[i];
    if (!chosen) {
        logError("Main camera not found on scene, using fall back but fix it!");
        chosen = Camera::main();
    }
    from = chosen ? &chosen->transform() : nullptr;
}

}  // namespace zel::game
