#pragma once
// Camera presets: a full set of framing parameters and a list of targets that a
// level gives the framing camera, at once or over a smooth transition, and the
// small designer components that apply, edit and blend them.

#include "engine/math/bounds.hpp"
#include "engine/scene/component.hpp"
#include "engine/tween/tween.hpp"

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace zel {
class Camera;
class Object;
}  // namespace zel

namespace zel::game {

class FramingCamera;

/// Pitch, yaw, roll, padding left, right, up, down and move smooth time, in that order.
using FramingParameters = std::array<float, 8>;

class FramingCameraDefinition : public Script {
public:
    static void describe(TypeBuilder<FramingCameraDefinition>& type);

    float pitch = 0, yaw = 0, roll = 0;  ///< Degrees.
    float paddingLeft = 0, paddingRight = 0, paddingUp = 0, paddingDown = 0;
    float moveSmoothTime = 0;  ///< Seconds.
    /// No list, or an empty one, leaves the camera's targets alone; only a list takes new objects.
    std::optional<std::vector<Ref<Object>>> cameraSceneObjects;
    bool assignOnStart = false;
    bool orientCameraImmediatelyWhenAssigned = false;
    bool killTweenOnDisable = true;
    Ref<Camera> optionalCamera;          ///< None means the main camera.
    float smoothTransitionDuration = 0;  ///< Seconds; above 0 the parameters move there over this time.

    FramingParameters parameters() const;
    void setParameters(const FramingParameters& p);
    static FramingParameters parametersOf(const FramingCamera& camera);
    static void setParametersOf(FramingCamera& camera, const FramingParameters& p);

    Camera* getCamera() const;
    void assignToCamera();
    void assignTo(FramingCamera* camera, bool respectSmoothTransition);
    void addCameraObject(Object* object);
    void removeCameraObject(Object* object);
    void saveCameraSceneObjects();
    void saveCurrentCameraState();
    /// A preset on no object: the parameters and a new list of the same targets.
    std::unique_ptr<FramingCameraDefinition> clone() const;
    void findChildCameraObjects();
    void orientCameraInEditor();

    float transitionRatio() const { return currentTransitionRatio; }

private:
    void onFirstFrame() override;
    void onDisable() override;
    void onDestroy() override;
    FramingCamera* findFramingCamera(bool includeInactive) const;

    float currentTransitionRatio = 0;
    Tween tween;
};

/// Marks a child object that `findChildCameraObjects` collects.
class CameraObject : public Script {
public:
    static void describe(TypeBuilder<CameraObject>&) {}
};

/// Applies a preset when enabled: the given one, or the one on its own object.
class AssignCameraTargetDefinition : public Script {
public:
    static void describe(TypeBuilder<AssignCameraTargetDefinition>& type);
    Ref<FramingCameraDefinition> optionalDefinition;

private:
    void onEnable() override;
};

/// Copies the framing parameters and transition time of one preset into another when enabled.
class OverrideFramingCameraDefinition : public Script {
public:
    static void describe(TypeBuilder<OverrideFramingCameraDefinition>& type);
    Ref<FramingCameraDefinition> from, to;

private:
    void onEnable() override;
};

/// Turns a preset when enabled; the camera sees it the next time the preset is applied.
class AddYawToCameraDefinition : public Script {
public:
    static void describe(TypeBuilder<AddYawToCameraDefinition>& type);
    Ref<FramingCameraDefinition> definition;
    float yawDelta = 0;  ///< Degrees.

private:
    void onEnable() override;
};

class RemoveSceneObjectFromCameraDefinition : public Script {
public:
    static void describe(TypeBuilder<RemoveSceneObjectFromCameraDefinition>& type);
    Ref<FramingCameraDefinition> definition;
    Ref<Object> objectToRemove;
    bool assignToCameraOnRemoval = false;
    void remove();

private:
    void onEnable() override { remove(); }
};

/// Appends its objects to the main camera's targets when enabled.
class AddSceneObjectToFramingCamera : public Script {
public:
    static void describe(TypeBuilder<AddSceneObjectToFramingCamera>& type);
    std::vector<Ref<Object>> sceneObjects;

private:
    void onEnable() override;
};

/// Blends from, centre and to presets by where the control point stands along the line's local X (-0.5..0.5).
class CameraBlendLine : public Script {
public:
    static void describe(TypeBuilder<CameraBlendLine>& type);
    Ref<Transform> controlPoint;
    Ref<FramingCameraDefinition> centerCamera, fromCamera, toCamera;
    float ratio = 0;  ///< -1 is the from preset, 0 the centre, 1 the to preset.
    void setTime(float r);

private:
    void onFirstFrame() override;
    void onUpdate() override;
    Ref<FramingCameraDefinition> currentCamera;
    Ref<FramingCamera> cameraTarget;
};

/// Blends two presets by a value 0..1 that designer events hand it.
class FadeFramingCamera : public Script {
public:
    static void describe(TypeBuilder<FadeFramingCamera>& type);
    Ref<FramingCameraDefinition> from, to, current;
    void setTime(float t);

private:
    void onFirstFrame() override;
};

class CameraUtils {
public:
    /// Each of `current`'s parameters from + t * (to - from), t clamped to 0..1.
    static void blendCamera(float time, const FramingCameraDefinition& from, const FramingCameraDefinition& to,
                            FramingCameraDefinition& current);
    /// The distances at which a rectangle of these half sizes just fits horizontally and vertically.
    static Vec2 calculateLimits(const Camera& camera, float halfWidth, float halfHeight);
    static Vec3 getCameraPositionForBounds(float width, float height);
    static void cameraToPlaneParallelToCameraPlane(float width, float height);
    static void cameraToBounds(const Bounds& box);
};

}  // namespace zel::game
