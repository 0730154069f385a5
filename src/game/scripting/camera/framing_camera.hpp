#pragma once
// The framing camera on the main camera: it keeps all its targets in view, seen
// from a fixed orientation, and damps the camera toward that pose. Every
// component that steers the camera writes its public fields or its targets.

#include "engine/math/quat.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <cstddef>
#include <limits>
#include <optional>
#include <vector>

namespace zel {
class Object;
}  // namespace zel

namespace zel::game {

/// The extent of the hits along one axis of the projection plane.
struct ProjectionHits {
    float Max = 0;
    float Min = 0;
    /// A copy widened by `a` above and `b` below.
    ProjectionHits AddPadding(float a, float b) const { return {Max + a, Min - b}; }
};

/// A camera pose; equal when both halves are equal under the engine's approximate equality.
struct PositionAndRotation {
    Vec3 Position;
    Quat Rotation;
    bool operator==(const PositionAndRotation& o) const { return Position == o.Position && Rotation == o.Rotation; }
    std::size_t hash() const;
};

class FramingCamera : public Script {
public:
    /// Stored in templates and written by other components: the numbers are fixed.
    enum class UpdateType : int { Update = 0, PhysicsUpdate = 1, EndOfFrame = 2 };
    enum class DebugProjection : int { DISABLE = 0, IDENTITY = 1, ROTATED = 2 };
    enum class ProjectionEdgeHits : int { TOP_BOTTOM = 0, LEFT_RIGHT = 1 };
    static void describe(TypeBuilder<FramingCamera>& type);

    float Pitch = 0;        ///< Degrees about X.
    float Yaw = 0;          ///< Degrees about the vertical axis.
    float Roll = 0;         ///< Degrees about Z.
    float PaddingLeft = 0;  ///< World units on the projection plane; negative zooms in past the targets.
    float PaddingRight = 0;
    float PaddingUp = 0;
    float PaddingDown = 0;
    float MoveSmoothTime = 0.19f;  ///< Seconds; the rotation takes 1.25 times as long.
    Ref<Camera> _camera;
    std::vector<Ref<Object>> _targets;
    DebugProjection _debugProjection = DebugProjection::ROTATED;
    UpdateType updateType = UpdateType::PhysicsUpdate;
    Ref<Transform> objectToOrient;
    bool updateCameraTransform = true;                                    ///< False holds the camera still.
    float maxPositionDampSpeed = std::numeric_limits<float>::infinity();  ///< Units per second.
    float maxRotationDampSpeed = std::numeric_limits<float>::infinity();  ///< Degrees per second, per angle.
    bool updateCameraInEditor = false;
    std::optional<PositionAndRotation> editorUpdatePositionAndRotation;

    /// The framing component on the main camera, enabled or not; nullptr when there is none.
    static FramingCamera* onMainCamera();
    /// The same, for components that cannot act without one: raises when there is none.
    static FramingCamera& required();

    void SetTargets(std::vector<Ref<Object>> targets) { _targets = std::move(targets); }
    const std::vector<Ref<Object>>& GetTargets() const { return _targets; }
    /// Appends, duplicates kept.
    void AddTargets(const std::vector<Ref<Object>>& targets);
    /// The camera then stays where it is.
    void ClearTargets() { _targets = {}; }
    void setCamera(Camera* camera) { _camera = camera; }
    Camera* getCamera() const { return _camera.get(); }

    /// The framing pose, undamped. An empty target list or a destroyed target raises an error.
    PositionAndRotation TargetPositionAndRotation(const Camera& camera, const std::vector<Ref<Object>>& targets) const;
    PositionAndRotation TargetPositionAndRotation() const;
    /// Snaps the camera on this object to the framing pose.
    void alignCameraImmediately();
    /// The design-time preview: aligns the camera when the framing pose has changed since the last preview.
    void previewInEditor();

    static float RequiredCameraPerpedicularDistanceFromProjectionPlane(ProjectionHits hits, float halfFovRad);
    static ProjectionHits ViewProjectionEdgeHits(const std::vector<Vec3>& rotatedTargets, ProjectionEdgeHits axis,
                                                 float planeZ, float halfFovRad);
    static ProjectionHits TargetProjectionHits(Vec3 target, ProjectionEdgeHits axis, float planeZ, float halfFovRad);

    /// One damped step toward the framing pose; errors are logged and empty the targets.
    void updateCamera();

private:
    void onCreate() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onPhysicsStep() override;
    Routine everyEndOfFrame();
};

}  // namespace zel::game
