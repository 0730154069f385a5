#pragma once
// Designer components that work on the main camera itself (field of view,
// background colour, culling mask, position, parenting), and the trauma
// shake, which takes the camera over from the framing while it shakes.

#include "engine/math/color.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/layer_mask.hpp"
#include "engine/render/camera.hpp"
#include "engine/tween/tween.hpp"
#include "game/scripting/camera/framing_camera.hpp"

namespace zel::game {

/// A field-of-view change that may put the old value back when disabled.
class FieldOfViewChange : public Script {
public:
    static void describe(TypeBuilder<FieldOfViewChange>& type);
    float duration = 0;           ///< Seconds.
    float targetFieldOfView = 0;  ///< Vertical, degrees.
    bool unassignOnDisable = false;

protected:
    /// Remembers the main camera's field of view and starts the change.
    virtual Tween change(Camera& camera, float original) = 0;

private:
    void onEnable() override;
    void onDisable() override;
    float originalFieldOfView = 0;
    Tween running;
};

class SetCameraFieldOfView : public FieldOfViewChange {
public:
    static void describe(TypeBuilder<SetCameraFieldOfView>& type);
    Ease ease = Ease::Unset;

private:
    Tween change(Camera& camera, float original) override;
};

/// Out to the target field of view and back again.
class CameraFieldOfViewEffect : public FieldOfViewChange {
public:
    static void describe(TypeBuilder<CameraFieldOfViewEffect>&) {}

private:
    Tween change(Camera& camera, float original) override;
};

/// Tweens the background colour; nothing is put back. A level with one enabled leaves its colour alone.
class SetCameraColor : public Script {
public:
    static void describe(TypeBuilder<SetCameraColor>& type);
    Color color;
    float duration = 0.5f;  ///< Seconds.

private:
    void onEnable() override;
};

class SetCameraCullingMask : public Script {
public:
    static void describe(TypeBuilder<SetCameraCullingMask>& type);
    Ref<Camera> optionalCamera;  ///< None takes the main camera, and keeps it here.
    LayerMask cullingMask;
    bool restoreOnDisable = true;

private:
    void onEnable() override;
    void onDisable() override;
    int originalCullingMask = 0;
};

/// Hangs its object under the main camera on creation, keeping its world pose. It stays there after the level;
/// templates undo it.
class SetCameraAsParent : public Script {
public:
    static void describe(TypeBuilder<SetCameraAsParent>&) {}

private:
    void onCreate() override;
};

/// Puts the main camera where this object stands; the framing damps it away again.
class MoveCameraTo : public Script {
public:
    static void describe(TypeBuilder<MoveCameraTo>& type);
    void move();

private:
    void onEnable() override { move(); }
};

/// Colours a quad's vertices: 0 and 2 top, 1 and 3 bottom, any others transparent black.
class GradientBackground : public Script {
public:
    static void describe(TypeBuilder<GradientBackground>& type);
    Color topColor, bottomColor;

private:
    void onFirstFrame() override;
};

/// Shakes the main camera by trauma that decays by one per second; the framing is off while it shakes.
class ShakeCamera : public Script {
public:
    static void describe(TypeBuilder<ShakeCamera>& type);
    float trauma = 0;                   ///< Where each enabling starts; 0 idles until stress is induced.
    float _trauma = 1;                  ///< Now, 0..1.
    Vec3 _lastPosition;                 ///< Translation applied last frame.
    Vec3 _lastRotation;                 ///< Euler degrees applied last frame.
    float TraumaExponent = 1;           ///< Strength is trauma to this power.
    Vec3 MaximumAngularShake{5, 5, 5};  ///< Degrees per axis.
    Vec3 MaximumTranslationShake{0.75f, 0.75f, 0.75f};  ///< Local units per axis.
    Ref<FramingCamera> camera;

    void InduceStress(float Stress);

private:
    void onEnable() override;
    void onUpdate() override;
    void onDisable() override;
    // Ends on this, not on the last offsets, which can be exactly zero at a shake's last frame.
    bool hasShaken = false;
};

}  // namespace zel::game
