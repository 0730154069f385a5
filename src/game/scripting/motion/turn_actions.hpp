#pragma once
// Turning and scaling an object once, when fired: toward a marker's rotation,
// by some angles, to face a target, to a random orientation, or to a marker's
// scale.

#include "engine/math/ease.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

namespace zel::game {

/// Turns toward the world rotation of `optionalTarget` (or its own). In local space it drives the local rotation
/// toward that same world rotation; content relies on it.
class RotateTo : public TweenKeeper {
public:
    static void describe(TypeBuilder<RotateTo>& type);
    Ref<Transform> rotatedObject;
    float duration = 0;  ///< Seconds.
    Ref<Transform> optionalTarget;
    bool localSpace = false;
    Ease ease = Ease::Linear;
    bool killTweenOnDisable = false;

private:
    bool killsTweensWhenDisabled() const override { return killTweenOnDisable; }
    void onEnable() override;
};

/// Turns by `angleDelta` about its own axes, on its first frame and on `rotate`.
class RotateBy : public Script {
public:
    static void describe(TypeBuilder<RotateBy>& type);
    Ref<Transform> target;
    Vec3 angleDelta;        ///< Euler degrees.
    float duration = 0.5f;  ///< Seconds.
    Ease ease = Ease::Linear;
    bool localSpace = false;

    void rotate();

private:
    void onFirstFrame() override { rotate(); }
};

/// Turns `rotatedObject` to look at `targetToFace`, the flagged axes of the direction dropped, then by `offset`.
class RotateToFaceTarget : public Script {
public:
    static void describe(TypeBuilder<RotateToFaceTarget>& type);
    Ref<Transform> targetToFace;
    Ref<Transform> rotatedObject;
    float duration = 0.5f;  ///< Seconds of the turn when enabled.
    bool rotateConstantlyInUpdate = false;
    Vec3 offset;  ///< Euler degrees.
    FlagsVector3 ignoreAxis;

    Quat facingRotation();

private:
    void onEnable() override;
    void onUpdate() override;

    Quat offsetQuaternion;
};

/// Each axis drawn between its bounds, degrees.
class RotateRandomly : public Script {
public:
    static void describe(TypeBuilder<RotateRandomly>& type);
    Ref<Transform> rotatedObject;
    Vec3 minRotation;
    Vec3 maxRotation;

private:
    void onEnable() override;
};

/// Tweens the local scale to the marker's on its first frame; `from` plays it from there back instead.
class ScaleTo : public Script {
public:
    static void describe(TypeBuilder<ScaleTo>& type);
    Ref<Transform> scaledObject;
    Ref<Transform> optionalTarget;
    float duration = 0.5f;  ///< Seconds.
    Ease ease = Ease::Linear;
    bool from = false;

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
