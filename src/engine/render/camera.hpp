#pragma once
// A view into the world: a perspective (or orthographic) camera drawn by the
// render system in depth order, into the window or an off-screen picture.
// Screen points are pixels with the origin bottom left; viewport points run
// 0..1; the z of either is the distance in front of the camera in world units.

#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/layer_mask.hpp"
#include "engine/math/matrix.hpp"
#include "engine/math/ray.hpp"
#include "engine/render/material.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace zel {

/// What a camera paints before the scene: its colour, the sky, or nothing (keeping what earlier cameras drew).
enum class CameraClear { Color = 0, Skybox = 1, DepthOnly = 2, Nothing = 3 };

/// A picture a camera draws into, of any size. After a frame it can be shown on the canvas like any texture,
/// or read back into `pixels()` (top row first) with `RenderSystem::readPixels`.
class RenderTexture : public Texture {
public:
    static void describe(TypeBuilder<RenderTexture>& type);

    /// Makes room for a picture of this size (at least 1x1); the pixels stay clear until read back.
    void resize(int width, int height);
    /// The size the camera draws at.
    int drawWidth() const { return drawWidth_; }
    int drawHeight() const { return drawHeight_; }

private:
    int drawWidth_ = 256;
    int drawHeight_ = 256;
};

class Camera : public Component {
public:
    static void describe(TypeBuilder<Camera>& type);
    Camera();
    ~Camera() override;

    float fieldOfView = 60;  ///< Vertical, degrees, 1..179.
    /// Width over height; 0 follows the shape of the picture drawn into.
    float aspect = 0;
    float nearClipPlane = 0.3f;  ///< World units.
    float farClipPlane = 1000;   ///< World units.
    bool orthographic = false;
    float orthographicSize = 5;  ///< Half the view's height in world units, when orthographic.
    CameraClear clearFlags = CameraClear::Skybox;
    Color backgroundColor{0.19f, 0.3f, 0.47f, 1};
    LayerMask cullingMask;
    /// Cameras draw from the lowest depth up; later ones draw over earlier ones.
    float depth = 0;
    /// Draw into this picture instead of the window.
    Ref<RenderTexture> targetTexture;

    /// The enabled camera tagged "MainCamera" in the current world (the first in hierarchy order), or nullptr.
    static Camera* main();
    /// Every enabled camera of the current world, in drawing order.
    static std::vector<Camera*> allCameras();

    /// Pixel size of what this camera draws into: its target, or the window.
    IntVec2 pixelSize() const;
    float effectiveAspect() const;
    Mat4 viewMatrix() const;
    Mat4 projectionMatrix() const;
    Mat4 viewProjectionMatrix() const { return projectionMatrix() * viewMatrix(); }

    Vec3 worldToViewportPoint(Vec3 world) const;
    Vec3 viewportToWorldPoint(Vec3 viewport) const;
    Vec3 worldToScreenPoint(Vec3 world) const;
    Vec3 screenToWorldPoint(Vec3 screen) const;
    Ray viewportPointToRay(Vec2 viewport) const;
    Ray screenPointToRay(Vec2 screen) const;

    /// Whether a world box is at least partly inside this camera's view.
    bool seesBounds(const Bounds& box) const;

    /// Lets play scripts find world objects on the screen through the main camera.
    static void addScreenLocator();
};

/// Blurs the whole picture of the camera on its object. Added to a camera and removed again (or disabled) at
/// will; the picture is sharp again in the frame it goes.
class CameraBlur : public Component {
public:
    static void describe(TypeBuilder<CameraBlur>& type);

    /// 0 leaves the picture sharp; at 1 a point's colour reaches a tenth of the view's height away. Read
    /// clamped to 0..1.
    float amount = 1;
    /// Its colour tints the blurred picture; none leaves the colours as they are.
    Ref<Material> material;

    /// Clamps to 0..1; not a number leaves the picture sharp.
    void setAmount(float value);
    /// The spread in pixels for a view `height` pixels tall: how far from a point its colour still reaches.
    float radiusFor(int height) const;
    /// The enabled blur on the camera's object that blurs at all, or nullptr.
    static const CameraBlur* of(const Camera& camera);
};

/// The window size cameras measure screen points against; the render system keeps it current.
class Screen {
public:
    static IntVec2 size();
    static void setSize(IntVec2 size);
};

}  // namespace zel
