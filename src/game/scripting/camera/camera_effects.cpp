/*
 * Changes the main camera's properties from scripts that act when they are enabled, created or
 * asked. The field-of-view scripts share a base that records the old value, lets the subclass
 * build the tween and keeps its handle for a later restore. The culling mask follows the same save
 * and restore pattern without a tween. The shake switches the framing off, adds offsets to the
 * camera's local pose frame by frame, takes them off again when the trauma is spent, and gives
 * control back by disabling itself.
 */
#include "game/scripting/camera/camera_effects.hpp"

#include "engine/math/noise.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <cmath>
#include <stdexcept>

namespace zel::game {

namespace {
// Throws instead of returning null, so callers can use the result unchecked.
Camera& mainCamera() {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("No main camera");
    return *camera;
}

Tween tweenFieldOfView(Camera& camera, float to, float seconds, Ease ease) {
    // The accessors copy this pointer because they are called after the function has returned.
    Camera* target = &camera;
    return Tweens::to(
               target, [target] { return target->fieldOfView; }, [target](float v) { target->fieldOfView = v; }, to,
               seconds)
        .ease(ease);
}
}  // namespace

void FieldOfViewChange::describe(TypeBuilder<FieldOfViewChange>& type) {
    type.field("duration", &FieldOfViewChange::duration)
        .field("targetFieldOfView", &FieldOfViewChange::targetFieldOfView)
        .field("unassignOnDisable", &FieldOfViewChange::unassignOnDisable);
}

void FieldOfViewChange::onEnable() {
    Camera& camera = mainCamera();
    // Read before the tween starts, since both the restore and the return leg of
    // CameraFieldOfViewEffect need the value from before the change. If another change is under
    // way, its value at that moment is what counts as the original.
    originalFieldOfView = camera.fieldOfView;
    running = change(camera, originalFieldOfView);
}

// Without unassignOnDisable the tween is left to run on and the new field of view stays.
void FieldOfViewChange::onDisable() {
    if (!unassignOnDisable) return;
    running.kill();  // a change still running would overwrite what is restored
    mainCamera().fieldOfView = originalFieldOfView;
}

void SetCameraFieldOfView::describe(TypeBuilder<SetCameraFieldOfView>& type) {
    type.field("ease", &SetCameraFieldOfView::ease);
}

Tween SetCameraFieldOfView::change(Camera& camera, float) {
    return tweenFieldOfView(camera, targetFieldOfView, duration, ease);
}

// Each leg takes the full duration, so 0.5 gives an effect of 1 s. The sine eases meet at their
// fast ends, so the view turns round at the target without lingering.
Tween CameraFieldOfViewEffect::change(Camera& camera, float original) {
    Sequence effect = Tweens::sequence(camera);
    effect.append(tweenFieldOfView(camera, targetFieldOfView, duration, Ease::InSine))
        .append(tweenFieldOfView(camera, original, duration, Ease::OutSine));
    return effect;
}

void SetCameraColor::describe(TypeBuilder<SetCameraColor>& type) {
    type.field("color", &SetCameraColor::color).field("duration", &SetCameraColor::duration);
}

// No handle is kept, so this script cannot stop the fade once it has begun.
void SetCameraColor::onEnable() {
    Camera* camera = &mainCamera();
    Tweens::to(
        camera, [camera] { return camera->backgroundColor; }, [camera](Color c) { camera->backgroundColor = c; }, color,
        duration);
}

void SetCameraCullingMask::describe(TypeBuilder<SetCameraCullingMask>& type) {
    type.field("optionalCamera", &SetCameraCullingMask::optionalCamera)
        .field("cullingMask", &SetCameraCullingMask::cullingMask)
        .field("restoreOnDisable", &SetCameraCullingMask::restoreOnDisable);
}

void SetCameraCullingMask::onEnable() {
    // Stored in the field so that onDisable restores the same camera even if another has become
    // the main one since.
    if (!optionalCamera) optionalCamera = &mainCamera();
    originalCullingMask = int(optionalCamera->cullingMask.bits);
    optionalCamera->cullingMask = cullingMask;
}

void SetCameraCullingMask::onDisable() {
    // The cast undoes the one in onEnable: a mask with all 32 bits set is held as -1 and comes
    // back unchanged.
    if (restoreOnDisable && optionalCamera) optionalCamera->cullingMask = LayerMask{uint32_t(originalCullingMask)};
}

void SetCameraAsParent::onCreate() { transform().setParent(&mainCamera().transform(), true); }

void MoveCameraTo::describe(TypeBuilder<MoveCameraTo>& type) { type.operation("move", &MoveCameraTo::move); }

// Copies the position only; the camera keeps its rotation.
void MoveCameraTo::move() { mainCamera().transform().setPosition(transform().position()); }

void GradientBackground::describe(TypeBuilder<GradientBackground>& type) {
    type.field("topColor", &GradientBackground::topColor).field("bottomColor", &GradientBackground::bottomColor);
}

void GradientBackground::onFirstFrame() {
    auto* renderer = getComponent<MeshRenderer>();
    if (!renderer || !renderer->mesh) throw std::runtime_error("GradientBackground needs a mesh on its object");
    // Vertices 0 to 3 are written by index below, so fewer than four would write past the colour
    // array.
    if (renderer->mesh->vertexCount() < 4)
        throw std::runtime_error("GradientBackground needs a quad: the mesh has fewer than four vertices");
    Mesh& mesh = *renderer->writableMesh();  // our own copy: the shared mesh stays white
    mesh.colors.assign(mesh.vertexCount(), Color{0, 0, 0, 0});
    mesh.colors[0] = mesh.colors[2] = topColor;
    mesh.colors[1] = mesh.colors[3] = bottomColor;
    mesh.markChanged();
}

void ShakeCamera::describe(TypeBuilder<ShakeCamera>& type) {
    type.field("trauma", &ShakeCamera::trauma)
        .field("_trauma", &ShakeCamera::_trauma)
        .field("_lastPosition", &ShakeCamera::_lastPosition)
        .field("_lastRotation", &ShakeCamera::_lastRotation)
        .field("TraumaExponent", &ShakeCamera::TraumaExponent)
        .field("MaximumAngularShake", &ShakeCamera::MaximumAngularShake)
        .field("MaximumTranslationShake", &ShakeCamera::MaximumTranslationShake)
        .field("camera", &ShakeCamera::camera)
        .operation("InduceStress", &ShakeCamera::InduceStress);
}

// The framing is switched off so that it does not move the same transform during the shake.
// Without a framing camera onUpdate does nothing.
void ShakeCamera::onEnable() {
    camera = FramingCamera::onMainCamera();
    if (camera) camera->setEnabled(false);
    _trauma = trauma;
    hasShaken = false;
}

void ShakeCamera::onUpdate() {
    if (!camera) return;
    Transform& shaken = camera->transform();
    // With a trauma of 0.5 and an exponent of 2 the strength is 0.25, so small traumas fade faster
    // than large ones.
    float strength = std::pow(_trauma, TraumaExponent);
    if (strength > 0) {
        float t = Clock::time() * 25;
        // A noise value of 0.5 gives no offset, and 0 to 1 spreads over minus to plus strength.
        // Each axis has its own seed, so the six do not move in step.
        auto wobble = [t, strength](float seed) { return (2 * gradientNoise(seed, t) - 1) * strength; };
        Vec3 translation(MaximumTranslationShake.x * wobble(0), MaximumTranslationShake.y * wobble(1),
                         MaximumTranslationShake.z * wobble(2));
        Vec3 rotation(MaximumAngularShake.x * wobble(3), MaximumAngularShake.y * wobble(4),
                      MaximumAngularShake.z * wobble(5));
        // Only the difference from the last offset is added, so the shake does not pile up and
        // other movement of the camera survives. Going from an offset of 0.2 to 0.5 moves it by
        // 0.3.
        shaken.setLocalPosition(shaken.localPosition() + (translation - _lastPosition));
        shaken.setLocalEulerAngles(shaken.localEulerAngles() + (rotation - _lastRotation));
        _lastPosition = translation;
        _lastRotation = rotation;
        _trauma = math::clamp01(_trauma - Clock::deltaTime());
        hasShaken = true;
        return;
    }
    if (!hasShaken) return;  // no trauma yet: idle, the framing still off
    // The shake is spent: taking off the last offset removes what it added, and zeroing the
    // records lets the next shake start from nothing. Disabling comes last and hands the camera
    // back to the framing through onDisable.
    shaken.setLocalPosition(shaken.localPosition() - _lastPosition);
    shaken.setLocalEulerAngles(shaken.localEulerAngles() - _lastRotation);
    _lastPosition = _lastRotation = Vec3::zero();
    setEnabled(false);
}

void ShakeCamera::onDisable() {
    if (camera) camera->setEnabled(true);
}

// Adding 0.5 to 0.8 stops at 1. This does not enable the script, and enabling it replaces the
// level with trauma.
void ShakeCamera::InduceStress(float Stress) { _trauma = math::clamp01(_trauma + Stress); }

}  // namespace zel::game
