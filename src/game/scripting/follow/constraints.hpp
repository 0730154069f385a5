#pragma once
// Constraints: an object kept between two others, turned toward a target or
// the camera, held at a fixed rotation, or given another transform's pose.
// One of them steers the framing camera's yaw along a line between two objects.

#include "game/common/util/utils.hpp"
#include "game/scripting/follow/stepper.hpp"

namespace zel {
class Renderer;
}  // namespace zel

namespace zel::game {

/// Turns an object toward a target, at once or damped. Never steps in physics mode; content relies on that.
class MaintainRotationToFaceTarget : public ModeStepper {
public:
    static void describe(TypeBuilder<MaintainRotationToFaceTarget>& type);
    Ref<Transform> rotatedObject, target;
    FramingCamera::UpdateType updateType = FramingCamera::UpdateType::Update;
    float smoothing = 0;  ///< Seconds; 0 turns at once.
    Vec3 offsetEulers;    ///< Degrees, in the rotated object's own frame.

    void setTarget(Ref<Transform> t) { target = t; }

private:
    StepPass stepPass() const override {
        return updateType == FramingCamera::UpdateType::PhysicsUpdate ? StepPass::Never : passOf(updateType);
    }
    void step() override;
};

/// Keeps a target over the midpoint of two others; it sinks back slowly and snaps down at once.
class KeepTransformBetweenTwoTransforms : public Script {
public:
    static void describe(TypeBuilder<KeepTransformBetweenTwoTransforms>& type);
    Ref<Transform> target, betweenA, betweenB;
    float maxVerticalMovementScale = 0.1f;  ///< Units per second of the climb back.
    bool verticalAdjustmentEnabled = true;

private:
    void onFirstFrame() override;
    void onUpdate() override;
    Vec3 midpoint() const { return (betweenA->position() + betweenB->position()) * 0.5f; }
    float originalDistanceToAverage = 0;
};

/// Damps the framing camera's yaw toward the line from `source` to `target`, the short way round.
class KeepYawLookingAtObject : public Script {
public:
    static void describe(TypeBuilder<KeepYawLookingAtObject>& type);
    Ref<Transform> source, target;
    float smoothTime = 0.5f;  ///< Seconds.

private:
    void onFirstFrame() override { framingCamera = FramingCamera::onMainCamera(); }
    void onUpdate() override;
    Ref<FramingCamera> framingCamera;
};

/// Turns toward the main camera on its first frame, and every frame with `continuous` while it is seen.
class FaceCamera : public Script {
public:
    static void describe(TypeBuilder<FaceCamera>& type);
    Vec3 offset;  ///< Degrees added to the facing angles.
    bool continuous = false;
    FlagsVector3 ignoredAxis;  ///< Axes that keep the angle the object started with.
    Ref<Renderer> optionalRenderer;

    void faceCamera();

private:
    void onFirstFrame() override;
    void onUpdate() override;
    Vec3 originalEuler;
};

/// Holds a world rotation after every frame's updates.
class MaintainRotation : public Script {
public:
    static void describe(TypeBuilder<MaintainRotation>& type);
    Vec3 rotation;  ///< Euler degrees.
    Ref<Transform> optionalTransform;

private:
    void onEnable() override { rotationQuaternion = Quat::euler(rotation); }
    void onAfterUpdate() override;
    Quat rotationQuaternion;
};

/// Gives `to` the position, rotation and local scale of `from`, every frame (0) or after the updates (1);
/// any other mode never syncs.
class SyncTransforms : public ModeStepper {
public:
    static void describe(TypeBuilder<SyncTransforms>& type);
    Ref<Transform> from, to;
    bool position = true, rotation = true, scale = true;
    bool maintainOriginalOffset = false;
    int updateType = 0;
    float multiplier = 1;  ///< With the offset kept: how far `to` moves for each unit `from` moves.

private:
    StepPass stepPass() const override;
    void onFirstFrame() override;
    void step() override;
    Vec3 originalPositionOffset;
    Vec3 originalPosition;
};

/// Moves with the scene's camera: the one whose name says "Main", else the first found.
class SyncTransformWithCamera : public SyncTransforms {
public:
    static void describe(TypeBuilder<SyncTransformWithCamera>&) {}

private:
    void whenEnabled() override;
};

}  // namespace zel::game
