/*
 * Computes the camera pose that frames a set of targets and moves a transform toward it. One of
 * three update hooks, selected by updateType, calls updateCamera, which gets its goal from
 * TargetPositionAndRotation and damps toward it; alignCameraImmediately and previewInEditor apply
 * the same kind of goal undamped. The goal is solved in a space where the camera's rotation is
 * undone, so targets project onto a plane of constant z and their spread there sets the distance.
 * In play, onCreate picks the camera and the transform that the later updates use.
 */
#include "game/scripting/camera/framing_camera.hpp"

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <stdexcept>

namespace zel::game {

// Folds the seven floats into one seed in turn; the shifts make the result depend on their order
// as well as their values.
std::size_t PositionAndRotation::hash() const {
    auto h = [](float v) { return std::hash<float>{}(v); };
    std::size_t seed = 0;
    for (float v : {Position.x, Position.y, Position.z, Rotation.x, Rotation.y, Rotation.z, Rotation.w})
        seed ^= h(v) + 0x9e3779b9 + (seed << 6) + (seed >> 2);
    return seed;
}

void FramingCamera::describe(TypeBuilder<FramingCamera>& type) {
    type.field("Pitch", &FramingCamera::Pitch)
        .field("Yaw", &FramingCamera::Yaw)
        .field("Roll", &FramingCamera::Roll)
        .field("PaddingLeft", &FramingCamera::PaddingLeft)
        .field("PaddingRight", &FramingCamera::PaddingRight)
        .field("PaddingUp", &FramingCamera::PaddingUp)
        .field("PaddingDown", &FramingCamera::PaddingDown)
        .field("MoveSmoothTime", &FramingCamera::MoveSmoothTime)
        .field("_camera", &FramingCamera::_camera)
        .field("_targets", &FramingCamera::_targets)
        .field("_debugProjection", &FramingCamera::_debugProjection)
        .field("updateType", &FramingCamera::updateType)
        .field("objectToOrient", &FramingCamera::objectToOrient)
        .field("updateCameraTransform", &FramingCamera::updateCameraTransform)
        .field("maxPositionDampSpeed", &FramingCamera::maxPositionDampSpeed)
        .field("maxRotationDampSpeed", &FramingCamera::maxRotationDampSpeed)
        .field("updateCameraInEditor", &FramingCamera::updateCameraInEditor)
        .operation("ClearTargets", &FramingCamera::ClearTargets)
        .operation("alignCameraImmediately", &FramingCamera::alignCameraImmediately);
}

FramingCamera* FramingCamera::onMainCamera() {
    Camera* main = Camera::main();
    return main ? main->getComponent<FramingCamera>() : nullptr;
}

FramingCamera& FramingCamera::required() {
    FramingCamera* framing = onMainCamera();
    if (!framing) throw std::runtime_error("No FramingCamera on the main camera");
    return *framing;
}

// In play this replaces whatever camera, oriented transform and debug projection were set before.
// A camera on the same object wins over the main camera.
void FramingCamera::onCreate() {
    if (!world().playing()) return;
    Camera* camera = getComponent<Camera>();
    if (!camera) camera = Camera::main();
    _camera = camera;
    objectToOrient = camera ? &camera->transform() : nullptr;
    _debugProjection = DebugProjection::ROTATED;
}

// Started whatever updateType is, because the loop tests the type at each frame end; switching to
// EndOfFrame at run time therefore needs no restart.
void FramingCamera::onFirstFrame() { start(everyEndOfFrame()); }

void FramingCamera::onUpdate() {
    if (updateType == UpdateType::Update) updateCamera();
}

void FramingCamera::onPhysicsStep() {
    if (updateType == UpdateType::PhysicsUpdate) updateCamera();
}

Routine FramingCamera::everyEndOfFrame() {
    for (;;) {
        co_await endOfFrame();
        // The routine outlives disabling (a shake turns the framing off); a disabled camera stays put.
        if (updateType == UpdateType::EndOfFrame && enabled()) updateCamera();
    }
}

void FramingCamera::AddTargets(const std::vector<Ref<Object>>& targets) {
    // Working on a copy keeps the call valid when the argument is this component's own list, as
    // returned by GetTargets; inserting a vector's own range into itself is not allowed.
    std::vector<Ref<Object>> all = _targets;
    all.insert(all.end(), targets.begin(), targets.end());
    _targets = std::move(all);
}

// Half the extent divided by the tangent of the half angle: hits at 5 and -5 with a 45 degree half
// angle need a distance of 5.
float FramingCamera::RequiredCameraPerpedicularDistanceFromProjectionPlane(ProjectionHits hits, float halfFovRad) {
    return (hits.Max - hits.Min) * 0.5f / std::tan(halfFovRad);
}

ProjectionHits FramingCamera::TargetProjectionHits(Vec3 target, ProjectionEdgeHits axis, float planeZ,
                                                   float halfFovRad) {
    // Follows the two view-edge slopes from the target to the plane. A target at x = 2, z = 0 with
    // the plane at 3 and a 45 degree half angle has a reach of 3 and hits at 5 and -1.
    float reach = (planeZ - target.z) * std::tan(halfFovRad);
    float along = axis == ProjectionEdgeHits::LEFT_RIGHT ? target.x : target.y;
    return {along + reach, along - reach};
}

ProjectionHits FramingCamera::ViewProjectionEdgeHits(const std::vector<Vec3>& rotatedTargets, ProjectionEdgeHits axis,
                                                     float planeZ, float halfFovRad) {
    if (rotatedTargets.empty()) throw std::runtime_error("FramingCamera has no targets to frame");
    // Seeded from the first target, not from zeros, which would pull the origin into the extent
    // when the targets all lie to one side of it.
    ProjectionHits all = TargetProjectionHits(rotatedTargets[0], axis, planeZ, halfFovRad);
    for (Vec3 t : rotatedTargets) {
        ProjectionHits h = TargetProjectionHits(t, axis, planeZ, halfFovRad);
        all.Max = std::max(all.Max, h.Max);
        all.Min = std::min(all.Min, h.Min);
    }
    return all;
}

// Undoes the rotation, fits the targets on each axis, then rotates the result back to world space.
// With one target at the origin, no rotation, 45 degree half angles and padding of 2 on every
// side, the plane is at z = 3, the hits are 5 and -5, the distance is 5 and the camera lands at z
// = -2.
PositionAndRotation FramingCamera::TargetPositionAndRotation(const Camera& camera,
                                                             const std::vector<Ref<Object>>& targets) const {
    if (targets.empty()) throw std::runtime_error("FramingCamera has no targets to frame");
    float halfV = camera.fieldOfView * 0.017453292f * 0.5f;
    // The aspect ratio scales the tangent, not the angle: a 90 degree vertical view with aspect 2
    // has a horizontal half angle of about 63.4 degrees, not 90.
    float halfH = std::atan(std::tan(halfV) * camera.effectiveAspect());
    Quat rotation = Quat::euler(Pitch, Yaw, Roll);
    Quat toIdentity = rotation.inverse();

    std::vector<Vec3> rotated;
    rotated.reserve(targets.size());
    float farthest = -std::numeric_limits<float>::infinity();
    for (const Ref<Object>& target : targets) {  // a destroyed target throws here
        Vec3 p = toIdentity * target->transform().position();
        farthest = std::max(farthest, p.z);
        rotated.push_back(p);
    }
    // Beyond the farthest target, so every reach is positive. Moving the plane further out
    // lengthens the distance by the same amount, so the offset cancels out of the final pose.
    float planeZ = farthest + 3;

    ProjectionHits horizontal = ViewProjectionEdgeHits(rotated, ProjectionEdgeHits::LEFT_RIGHT, planeZ, halfH)
                                    .AddPadding(PaddingRight, PaddingLeft);
    ProjectionHits vertical = ViewProjectionEdgeHits(rotated, ProjectionEdgeHits::TOP_BOTTOM, planeZ, halfV)
                                  .AddPadding(PaddingUp, PaddingDown);
    // The larger distance satisfies both axes; the other axis just gets extra room.
    float distance = std::max(RequiredCameraPerpedicularDistanceFromProjectionPlane(vertical, halfV),
                              RequiredCameraPerpedicularDistanceFromProjectionPlane(horizontal, halfH));
    Vec3 local((horizontal.Min + horizontal.Max) * 0.5f, (vertical.Max + vertical.Min) * 0.5f, planeZ - distance);
    return {rotation * local, rotation};
}

PositionAndRotation FramingCamera::TargetPositionAndRotation() const {
    return TargetPositionAndRotation(*_camera, _targets);
}

// The goal is computed before anything is written, so a destroyed target leaves the camera in its
// last pose.
void FramingCamera::updateCamera() {
    if (_targets.empty() || !updateCameraTransform) return;
    try {
        PositionAndRotation goal = TargetPositionAndRotation(*_camera, _targets);
        Transform& moved = *objectToOrient;
        float dt = Clock::deltaTime();

        // The velocity starts from zero in each call, here and for the angles below, so a step
        // depends on the current pose, the goal and the time step, not on earlier motion.
        Vec3 velocity;
        moved.setPosition(
            math::smoothDamp(moved.position(), goal.Position, velocity, MoveSmoothTime, maxPositionDampSpeed, dt));

        Vec3 from = moved.rotation().eulerAngles();
        Vec3 to = goal.Rotation.eulerAngles();
        Vec3 damped;
        for (int axis = 0; axis < 3; ++axis) {
            float angularVelocity = 0;
            // With the default MoveSmoothTime of 0.19 this gives 0.2375 seconds.
            damped[axis] = math::smoothDampAngle(from[axis], to[axis], angularVelocity, MoveSmoothTime * 1.25f,
                                                 maxRotationDampSpeed, dt);
        }
        moved.setRotation(Quat::euler(damped));
    } catch (const std::exception& e) {
        logError("Error updating FramingCamera {}", e.what());
        // With the list emptied, later steps return at the top instead of logging the same error
        // again.
        ClearTargets();
    }
}

// Takes the view angles from _camera but moves the camera on this object. It ignores
// updateCameraTransform, and errors reach the caller instead of being logged here.
void FramingCamera::alignCameraImmediately() {
    Camera* camera = getComponent<Camera>();
    if (_targets.empty() || !camera) return;
    PositionAndRotation pose = TargetPositionAndRotation(*_camera, _targets);
    camera->transform().setPosition(pose.Position);
    camera->transform().setRotation(pose.Rotation);
}

void FramingCamera::previewInEditor() {
    if (!updateCameraInEditor || _targets.empty()) return;
    Camera* camera = getComponent<Camera>();
    if (!camera) return;
    // Uses this object's own camera, since onCreate does not fill in _camera outside play.
    PositionAndRotation pose = TargetPositionAndRotation(*camera, _targets);
    // Compares with the last previewed pose, not with the camera's actual transform, so a camera
    // moved by hand stays put until the goal changes. The first preview has nothing stored and
    // goes through.
    if (editorUpdatePositionAndRotation == pose) return;
    editorUpdatePositionAndRotation = pose;
    camera->transform().setPosition(pose.Position);
    camera->transform().setRotation(pose.Rotation);
}

}  // namespace zel::game
