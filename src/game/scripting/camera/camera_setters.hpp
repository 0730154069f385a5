#pragma once
// Designer components that change the framing camera during a level: its
// paddings, smoothing, damping caps, update mode and angles. Each finds the
// framing component on the main camera when it acts, and raises without one.
// Their camera tweens target the camera, so they run on after the component
// and its level are gone unless the component kills them.

#include "engine/math/ease.hpp"
#include "engine/scene/routine.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/kit/delayed_action.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

namespace zel::game {

class FramingCameraDefinition;
class IKGuidePoint;

/// Tweens the paddings of the sides whose flag is set, in the order left, right, up, down.
class SetCameraPadding : public TweenKeeper {
public:
    static void describe(TypeBuilder<SetCameraPadding>& type);
    bool setLeft = false, setRight = false, setUp = false, setDown = false;
    float paddingLeft = 0, paddingRight = 0, paddingUp = 0, paddingDown = 0;
    float duration = 0;  ///< Seconds.
    Ease ease = Ease::Linear;
    bool killTweenOnDisable = false;

private:
    void onEnable() override;
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
};

/// Sets the move smooth time, at once or after a delay.
class SetCameraSmoothTime : public Script {
public:
    static void describe(TypeBuilder<SetCameraSmoothTime>& type);
    float smoothTime = 0.075f;  ///< Seconds.
    float delay = 0;            ///< Seconds of game time; 0 sets it within the enabling.
    bool unassignOnDisable = false;

private:
    void onEnable() override;
    void onDisable() override;
    Routine setAfter(float seconds);
    float originalSmoothTime = 0;
    RoutineHandle pending;
};

class SetCameraDampingSpeed : public Script {
public:
    static void describe(TypeBuilder<SetCameraDampingSpeed>& type);
    float maxPositionDampSpeed = std::numeric_limits<float>::infinity();  ///< Units per second.
    float maxRotationDampSpeed = std::numeric_limits<float>::infinity();  ///< Degrees per second.
    bool unassignOnDisable = false;

private:
    void onEnable() override;
    void onDisable() override;
    float previousMaxPositionDampSpeed = 0, previousMaxRotationDampSpeed = 0;
};

class SetCameraTargetUpdateType : public Script {
public:
    static void describe(TypeBuilder<SetCameraTargetUpdateType>& type);
    FramingCamera::UpdateType updateType = FramingCamera::UpdateType::Update;
    bool restoreOnDisable = true;

private:
    void onEnable() override;
    void onDisable() override;
    FramingCamera::UpdateType originalUpdateType = FramingCamera::UpdateType::Update;
};

/// Sets whether a preset snaps the camera when applied; nothing moves until it is.
class SetOrientCameraImmediately : public Script {
public:
    static void describe(TypeBuilder<SetOrientCameraImmediately>& type);
    Ref<FramingCameraDefinition> definition;
    bool orientCameraImmediatelyWhenAssigned = false;

private:
    void onEnable() override;
};

/// Brings the yaw into 0..360 (360 itself is kept).
class ContainCameraYaw : public Script {
public:
    static void describe(TypeBuilder<ContainCameraYaw>&) {}
    static float contained(float yaw);

private:
    void onEnable() override;
};

/// Snaps the camera to its framing at the end of its first frame when it stands more than 40 units off.
/// Every level adds one, so a scene without a framing camera is simply left alone.
class OrientCameraImmediatelyWhenFar : public Script {
public:
    static void describe(TypeBuilder<OrientCameraImmediatelyWhenFar>&) {}

private:
    void onFirstFrame() override { start(orientAtEndOfFrame()); }
    Routine orientAtEndOfFrame();
};

/// Turns one framing angle by an amount, through every value between (no wrapping).
class MoveAngleBy : public TweenKeeper {
public:
    static void describe(TypeBuilder<MoveAngleBy>& type);
    float moveBy = 0;    ///< Degrees.
    float duration = 0;  ///< Seconds.
    Ease ease = Ease::Unset;
    bool waitForEndOfFrame = false;  ///< Act after two ends of frame.

protected:
    virtual float FramingCamera::*angle() const = 0;
    virtual bool keepsTween() const = 0;
    /// Adds to the angle of the camera the last move captured, at once.
    void addNow(float amount) { cameraTarget.get()->*angle() += amount; }

private:
    void onEnable() override;
    bool killsTweensWhenDisabled() const override { return false; }
    Routine moveAfterTwoEndsOfFrame();
    void move();
    Ref<FramingCamera> cameraTarget;
};

class MoveYawBy : public MoveAngleBy {
public:
    static void describe(TypeBuilder<MoveYawBy>& type);
    void stop() { killTween(); }
    void moveYawBy(float amount) { addNow(amount); }

private:
    float FramingCamera::*angle() const override { return &FramingCamera::Yaw; }
    bool keepsTween() const override { return true; }
};

/// Its tween is not kept: nothing stops it.
class MovePitchBy : public MoveAngleBy {
public:
    static void describe(TypeBuilder<MovePitchBy>& type);
    void movePitchBy(float amount) { addNow(amount); }

private:
    float FramingCamera::*angle() const override { return &FramingCamera::Pitch; }
    bool keepsTween() const override { return false; }
};

/// Tweens the yaw to a value, the long way when that is how the numbers lie.
class MoveYawTo : public TweenKeeper {
public:
    static void describe(TypeBuilder<MoveYawTo>& type);
    float targetYaw = 0;  ///< Degrees.
    float duration = 0;   ///< Seconds.
    Ease ease = Ease::Unset;
    Ref<Camera> optionalCamera;  ///< None means the main camera.
    bool killTweenOnDisable = true;
    bool waitForEndOfFrame = false;  ///< Act after one end of frame.

private:
    void onEnable() override;
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
    Routine moveAtEndOfFrame();
    void move();
};

/// Tweens the pitch to a value; disabling always stops it.
class MovePitchTo : public TweenKeeper {
public:
    static void describe(TypeBuilder<MovePitchTo>& type);
    float targetPitch = 0;  ///< Degrees.
    float duration = 0;     ///< Seconds.
    Ease ease = Ease::Unset;

private:
    void onEnable() override;
    bool killsTweensWhenDisabled() const override { return true; }
};

/// Sets a guide point's easing distance after a delay (always one wait, also for 0).
class SetMaxDistanceToTargetToPerformProgressEasing : public DelayedAction {
public:
    static void describe(TypeBuilder<SetMaxDistanceToTargetToPerformProgressEasing>& type);
    Ref<IKGuidePoint> guidePoint;
    float maxDistanceToTargetToPerformProgressEasing = 0;
    float delay = 0;  ///< Seconds of game time.

private:
    float nextDelay() override { return delay; }
    void act() override;
};

/// A float tween of one field of the framing camera, owned by the camera so that it outlives the caller.
Tween tweenCameraField(FramingCamera& camera, float FramingCamera::*field, float to, float seconds, Ease ease);

}  // namespace zel::game
