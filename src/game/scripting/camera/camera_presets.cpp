/*
 * Stores framing settings as presets and applies them to the framing camera, at once or over a
 * transition. A preset's settings travel as one array of eight numbers, which lets transitions and
 * blends mix them slot by slot. Small scripts edit a preset, and the camera sees such edits when
 * the preset is next assigned. The blend scripts mix two presets into a scratch preset on their
 * own object and assign that one. The remaining helpers compute where the main camera must stand
 * to fit a given size.
 */
#include "game/scripting/camera/camera_presets.hpp"

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/camera.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/scripting/camera/framing_camera.hpp"

#include <algorithm>
#include <cmath>

namespace zel::game {

void FramingCameraDefinition::describe(TypeBuilder<FramingCameraDefinition>& type) {
    type.field("pitch", &FramingCameraDefinition::pitch)
        .field("yaw", &FramingCameraDefinition::yaw)
        .field("roll", &FramingCameraDefinition::roll)
        .field("paddingLeft", &FramingCameraDefinition::paddingLeft)
        .field("paddingRight", &FramingCameraDefinition::paddingRight)
        .field("paddingUp", &FramingCameraDefinition::paddingUp)
        .field("paddingDown", &FramingCameraDefinition::paddingDown)
        .field("moveSmoothTime", &FramingCameraDefinition::moveSmoothTime)
        .field("cameraSceneObjects", &FramingCameraDefinition::cameraSceneObjects)
        .field("assignOnStart", &FramingCameraDefinition::assignOnStart)
        .field("orientCameraImmediatelyWhenAssigned", &FramingCameraDefinition::orientCameraImmediatelyWhenAssigned)
        .field("killTweenOnDisable", &FramingCameraDefinition::killTweenOnDisable)
        .field("optionalCamera", &FramingCameraDefinition::optionalCamera)
        .field("smoothTransitionDuration", &FramingCameraDefinition::smoothTransitionDuration)
        .operation("assignToCamera", &FramingCameraDefinition::assignToCamera)
        .operation("saveCameraSceneObjects", &FramingCameraDefinition::saveCameraSceneObjects)
        .operation("saveCurrentCameraState", &FramingCameraDefinition::saveCurrentCameraState)
        .operation("findChildCameraObjects", &FramingCameraDefinition::findChildCameraObjects)
        .operation("orientCameraInEditor", &FramingCameraDefinition::orientCameraInEditor)
        .operationWith<Ref<Object>>("addCameraObject",
                                    [](FramingCameraDefinition& d, Ref<Object> o) { d.addCameraObject(o.get()); })
        .operationWith<Ref<Object>>("removeCameraObject",
                                    [](FramingCameraDefinition& d, Ref<Object> o) { d.removeCameraObject(o.get()); });
}

// The slot order is shared with setParameters, parametersOf and setParametersOf. Mixing goes by
// index alone, so a slot that is moved or added must change in all four.
FramingParameters FramingCameraDefinition::parameters() const {
    return {pitch, yaw, roll, paddingLeft, paddingRight, paddingUp, paddingDown, moveSmoothTime};
}

void FramingCameraDefinition::setParameters(const FramingParameters& p) {
    pitch = p[0], yaw = p[1], roll = p[2];
    paddingLeft = p[3], paddingRight = p[4], paddingUp = p[5], paddingDown = p[6];
    moveSmoothTime = p[7];
}

FramingParameters FramingCameraDefinition::parametersOf(const FramingCamera& c) {
    return {c.Pitch, c.Yaw, c.Roll, c.PaddingLeft, c.PaddingRight, c.PaddingUp, c.PaddingDown, c.MoveSmoothTime};
}

void FramingCameraDefinition::setParametersOf(FramingCamera& c, const FramingParameters& p) {
    c.Pitch = p[0], c.Yaw = p[1], c.Roll = p[2];
    c.PaddingLeft = p[3], c.PaddingRight = p[4], c.PaddingUp = p[5], c.PaddingDown = p[6];
    c.MoveSmoothTime = p[7];
}

Camera* FramingCameraDefinition::getCamera() const { return optionalCamera ? optionalCamera.get() : Camera::main(); }

// Returns null when there is no camera or nothing is found. Assigning also looks at inactive
// framing cameras, while the save operations take active ones only.
FramingCamera* FramingCameraDefinition::findFramingCamera(bool includeInactive) const {
    Camera* camera = getCamera();
    return camera ? TransformUtils::find<FramingCamera>(&camera->transform(), 1, includeInactive) : nullptr;
}

void FramingCameraDefinition::assignToCamera() { assignTo(findFramingCamera(true), true); }

// A null camera is ignored, so callers pass on the search result unchecked. Settings may glide,
// but targets are replaced at once.
void FramingCameraDefinition::assignTo(FramingCamera* camera, bool respectSmoothTransition) {
    if (!camera) return;
    // Copied now, so edits to the preset during a transition do not change where it ends.
    FramingParameters goal = parameters();
    if (smoothTransitionDuration > 0 && respectSmoothTransition) {
        // An earlier transition of this preset is left running: content relies on the last one winning.
        FramingParameters captured = parametersOf(*camera);
        // The tween takes this as its start value, so it must be reset after an earlier transition
        // has left it at 1.
        currentTransitionRatio = 0;
        // The callback outlives this call, so it holds Refs and tests them each time instead of
        // using this or the bare camera pointer.
        Ref<FramingCameraDefinition> self(this);
        Ref<FramingCamera> target(camera);
        tween = Tweens::value(this, currentTransitionRatio, 1, smoothTransitionDuration, [=](float r) {
            if (self) self->currentTransitionRatio = r;
            if (!target) return;
            FramingParameters now;
            // From a pitch of 20 to 40, a ratio of 0.25 gives 25. Angles are mixed as plain
            // numbers: a yaw from 350 to 10 passes through 180, not through 0.
            for (size_t i = 0; i < now.size(); ++i) now[i] = captured[i] + (goal[i] - captured[i]) * r;
            setParametersOf(*target, now);
        });
    } else {
        setParametersOf(*camera, goal);
    }
    // A missing or empty list leaves the camera's present targets alone, so a preset can change
    // the settings by themselves. It also means that assigning an emptied preset does not clear
    // the targets.
    if (cameraSceneObjects && !cameraSceneObjects->empty()) {
        camera->SetTargets(*cameraSceneObjects);
        logInfo("Assigning to camera with object count: {}", cameraSceneObjects->size());
    }
    // Comes last so that the new targets are in place. With a smooth transition the settings are
    // still on their way to the goal at this point.
    if (orientCameraImmediatelyWhenAssigned) camera->alignCameraImmediately();
}

// Does nothing while the preset has no list, and does not check for duplicates.
void FramingCameraDefinition::addCameraObject(Object* object) {
    if (cameraSceneObjects) cameraSceneObjects->push_back(object);
}

// Removes the first match only, so an object added twice stays in once. A null object matches an
// empty reference in the list.
void FramingCameraDefinition::removeCameraObject(Object* object) {
    if (!cameraSceneObjects) return;
    auto& list = *cameraSceneObjects;
    auto hit = std::find_if(list.begin(), list.end(), [object](const Ref<Object>& o) { return o.get() == object; });
    if (hit != list.end()) list.erase(hit);
}

// If no active framing camera is found, the saved list stays as it was.
void FramingCameraDefinition::saveCameraSceneObjects() {
    if (FramingCamera* camera = findFramingCamera(false)) cameraSceneObjects = camera->GetTargets();
}

void FramingCameraDefinition::saveCurrentCameraState() {
    if (FramingCamera* camera = findFramingCamera(false)) setParameters(parametersOf(*camera));
}

// Copies the eight settings and the object list. The transition duration, the flags and the
// optional camera keep what a newly created preset has. The copy always has a list, empty if this
// preset has none, so addCameraObject works on it.
std::unique_ptr<FramingCameraDefinition> FramingCameraDefinition::clone() const {
    auto copy = std::unique_ptr<FramingCameraDefinition>(
        static_cast<FramingCameraDefinition*>(Types::get<FramingCameraDefinition>().create()));
    copy->setParameters(parameters());
    copy->cameraSceneObjects.emplace(cameraSceneObjects ? *cameraSceneObjects : std::vector<Ref<Object>>{});
    return copy;
}

void FramingCameraDefinition::findChildCameraObjects() {
    std::vector<CameraObject*> found;
    TransformUtils::findAll<CameraObject>(&transform(), found, false);
    // Starts a new list even when no marker was found, which drops the old entries. assignTo
    // treats the resulting empty list like a missing one.
    cameraSceneObjects.emplace();
    for (CameraObject* marker : found) cameraSceneObjects->push_back(&marker->object());
}

// Poses the camera directly from the settings. Without objects the settings are still written to
// the framing, but the camera does not move.
void FramingCameraDefinition::orientCameraInEditor() {
    Camera* camera = getCamera();
    FramingCamera* framing = findFramingCamera(true);
    if (!camera || !framing) return;
    framing->setCamera(camera);
    // No smooth transition here: the pose below is computed straight away and needs the final
    // settings.
    assignTo(framing, false);
    if (!cameraSceneObjects || cameraSceneObjects->empty()) return;
    PositionAndRotation pose = framing->TargetPositionAndRotation(*camera, *cameraSceneObjects);
    camera->transform().setPosition(pose.Position);
    camera->transform().setRotation(pose.Rotation);
}

void FramingCameraDefinition::onFirstFrame() {
    if (assignOnStart) assignToCamera();
}

// A transition normally runs on after its preset is disabled, unless killTweenOnDisable is set.
// Destroying the preset stops it in either case.
void FramingCameraDefinition::onDisable() {
    if (killTweenOnDisable) tween.kill();
}

void FramingCameraDefinition::onDestroy() { tween.kill(); }

void AssignCameraTargetDefinition::describe(TypeBuilder<AssignCameraTargetDefinition>& type) {
    type.field("optionalDefinition", &AssignCameraTargetDefinition::optionalDefinition);
}

// Needs either the field set or a preset on the same object, as the result is used without a
// check.
void AssignCameraTargetDefinition::onEnable() {
    if (!optionalDefinition) optionalDefinition = getComponent<FramingCameraDefinition>();
    optionalDefinition->assignToCamera();
}

void OverrideFramingCameraDefinition::describe(TypeBuilder<OverrideFramingCameraDefinition>& type) {
    type.field("from", &OverrideFramingCameraDefinition::from).field("to", &OverrideFramingCameraDefinition::to);
}

// Copies the settings and the transition duration; the objects and flags of the receiving preset
// stay its own. Nothing is assigned here.
void OverrideFramingCameraDefinition::onEnable() {
    to->setParameters(from->parameters());
    to->smoothTransitionDuration = from->smoothTransitionDuration;
}

void AddYawToCameraDefinition::describe(TypeBuilder<AddYawToCameraDefinition>& type) {
    type.field("definition", &AddYawToCameraDefinition::definition)
        .field("yawDelta", &AddYawToCameraDefinition::yawDelta);
}

// Adds up with every enabling and is not undone on disable: a delta of 15 enabled twice turns the
// preset by 30.
void AddYawToCameraDefinition::onEnable() { definition->yaw += yawDelta; }

void RemoveSceneObjectFromCameraDefinition::describe(TypeBuilder<RemoveSceneObjectFromCameraDefinition>& type) {
    type.field("definition", &RemoveSceneObjectFromCameraDefinition::definition)
        .field("objectToRemove", &RemoveSceneObjectFromCameraDefinition::objectToRemove)
        .field("assignToCameraOnRemoval", &RemoveSceneObjectFromCameraDefinition::assignToCameraOnRemoval)
        .operation("remove", &RemoveSceneObjectFromCameraDefinition::remove);
}

// Removal edits the preset's list; assignToCameraOnRemoval then assigns the whole preset, settings
// included.
void RemoveSceneObjectFromCameraDefinition::remove() {
    definition->removeCameraObject(objectToRemove.get());
    if (assignToCameraOnRemoval) definition->assignToCamera();
}

void AddSceneObjectToFramingCamera::describe(TypeBuilder<AddSceneObjectToFramingCamera>& type) {
    type.field("sceneObjects", &AddSceneObjectToFramingCamera::sceneObjects);
}

void AddSceneObjectToFramingCamera::onEnable() {
    if (FramingCamera* camera = FramingCamera::onMainCamera()) camera->AddTargets(sceneObjects);
}

void CameraBlendLine::describe(TypeBuilder<CameraBlendLine>& type) {
    type.field("controlPoint", &CameraBlendLine::controlPoint)
        .field("centerCamera", &CameraBlendLine::centerCamera)
        .field("fromCamera", &CameraBlendLine::fromCamera)
        .field("toCamera", &CameraBlendLine::toCamera)
        .field("ratio", &CameraBlendLine::ratio)
        .operationWith<float>("setTime", [](CameraBlendLine& b, float r) { b.setTime(r); });
}

// The blend result goes into a preset of its own, so the three source presets are not altered.
// onUpdate waits until it exists.
void CameraBlendLine::onFirstFrame() {
    cameraTarget = FramingCamera::onMainCamera();
    currentCamera = &object().addComponent<FramingCameraDefinition>();
}

void CameraBlendLine::onUpdate() {
    if (!currentCamera) return;
    // The line spans -0.5 to 0.5 on this object's local x axis, and points beyond either end count
    // as that end. A local x of 0.3 gives a ratio of 0.6.
    float x = math::clamp(transform().inverseTransformPoint(controlPoint->position()).x, -0.5f, 0.5f);
    float next = 2 * x;
    // Nothing is applied until the point first moves: content relies on the line starting idle.
    if (math::approximately(next, ratio)) return;
    ratio = next;
    setTime(ratio);
}

// The ratio runs from -1 at fromCamera through 0 at centerCamera to 1 at toCamera. A value of
// -0.25 becomes 0.75 of the way from fromCamera to centerCamera. Zero takes the lower branch with
// a time of 1, which is exactly centerCamera, so the halves meet without a jump.
void CameraBlendLine::setTime(float r) {
    if (r > 0)
        CameraUtils::blendCamera(r, *centerCamera, *toCamera, *currentCamera);
    else
        CameraUtils::blendCamera(r + 1, *fromCamera, *centerCamera, *currentCamera);
    currentCamera->assignToCamera();
}

void FadeFramingCamera::describe(TypeBuilder<FadeFramingCamera>& type) {
    type.field("from", &FadeFramingCamera::from)
        .field("to", &FadeFramingCamera::to)
        .field("current", &FadeFramingCamera::current)
        .operationWith<float>("setTime", [](FadeFramingCamera& f, float t) { f.setTime(t); });
}

void FadeFramingCamera::onFirstFrame() { current = &object().addComponent<FramingCameraDefinition>(); }

// Ignored while disabled. It writes into the preset made by onFirstFrame, so that has to have run.
// Times outside 0 to 1 are clamped by the blend.
void FadeFramingCamera::setTime(float t) {
    if (!enabled()) return;
    CameraUtils::blendCamera(t, *from, *to, *current);
    current->assignToCamera();
}

// Mixes the eight settings only; object lists and flags are not touched. At a time of 0.25,
// paddings of 10 and 30 give 15. Both sources are read before the result is written, so current
// may be the same preset as either.
void CameraUtils::blendCamera(float time, const FramingCameraDefinition& from, const FramingCameraDefinition& to,
                              FramingCameraDefinition& current) {
    float t = math::clamp01(time);
    FramingParameters a = from.parameters(), b = to.parameters(), mixed;
    for (size_t i = 0; i < mixed.size(); ++i) mixed[i] = a[i] + t * (b[i] - a[i]);
    current.setParameters(mixed);
}

// Gives the distances at which the half width and the half height just fill the view. The field of
// view is vertical, hence the extra aspect factor for the width. At 60 degrees h is about 0.577,
// so a half height of 5 needs about 8.66. The angle must lie above 0 and below 180 degrees.
Vec2 CameraUtils::calculateLimits(const Camera& camera, float halfWidth, float halfHeight) {
    float h = std::tan(camera.fieldOfView * 0.017453292f * 0.5f);
    return {halfWidth / (h * camera.effectiveAspect()), halfHeight / h};
}

// The fitting helpers cannot work without a camera and so throw, whereas assigning a preset
// without one does nothing.
static Camera& mainCamera() {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("There is no main camera");
    return *camera;
}

Vec3 CameraUtils::getCameraPositionForBounds(float width, float height) {
    Camera& camera = mainCamera();
    Vec2 limits = calculateLimits(camera, width * 0.5f, height * 0.5f);
    // The larger distance fits both directions; the smaller would cut one of them off.
    float d = std::max(limits.x, limits.y);
    float a = camera.transform().eulerAngles().x * math::kDegToRad;
    // Backs away from the origin along the pitched view, ignoring yaw. With d at 10 and a pitch of
    // 30 degrees this is (0, 5, -8.66), which is 10 away from the origin.
    return {0, d * std::sin(a), -d * std::cos(a)};
}

void CameraUtils::cameraToPlaneParallelToCameraPlane(float width, float height) {
    mainCamera().transform().setPosition(getCameraPositionForBounds(width, height));
}

// Moves the camera but does not turn it. The box's depth and its centre's z are not used, so the
// fit is for a box around the plane z = 0.
void CameraUtils::cameraToBounds(const Bounds& box) {
    Camera& camera = mainCamera();
    Vec3 size = box.size();
    Vec2 limits = calculateLimits(camera, size.x * 0.5f, size.y * 0.5f);
    float d = std::max(limits.x, limits.y);
    float pitch = camera.transform().eulerAngles().x * math::kDegToRad;
    Vec3 centre = box.center;
    // Here d is measured along z, and the tangent raises the camera so that its pitched view meets
    // z = 0 at the centre's height. With a pitch of 45 degrees, d at 10 and a centre height of 2,
    // it stands at height 12.
    camera.transform().setPosition({centre.x, centre.y + std::tan(pitch) * d, -d});
}

}  // namespace zel::game
