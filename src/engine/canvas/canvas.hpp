#pragma once
// A canvas: the root of a piece of user interface on the screen. Canvases live
// in screens and inside levels and are drawn over the 3D scene in sort order.
//
// Scaling: the canvas's rectangle measures the screen in canvas units. With the
// default rule, Expand, the scale is the smaller of width / 1080 and
// height / 1920, so the whole 1080 x 1920 reference always fits: a portrait
// phone (as tall as 9:16 or taller) is exactly 1080 units wide, and a wider
// window gets 1920 units of height and more width. Match blends between
// matching the width (0) and the height (1); ConstantPixelSize uses one unit
// per pixel. The canvas's world space is screen pixels, origin bottom left.
//
// A canvas inside another takes the scale of the one it sits in (its own rule
// is not used). With the same sort order it draws in place, in hierarchy
// order; with another order it draws apart, at its own order among the
// canvases, still clipped by the masks above it.
//
// In the world: a root canvas whose render mode is WorldSpace keeps the pose,
// size and scale it was given and stands in the 3D scene like any object (a
// scale of 0.001 makes one canvas unit a millimetre). Its camera, or the main
// camera when none is set, draws it right after its own picture of the scene,
// so solid things in front hide it; pointers reach it through that camera's
// rays, under every canvas on the screen. Canvases inside it follow it.

#include "engine/canvas/rect_transform.hpp"
#include "engine/scene/component.hpp"

namespace zel {

enum class CanvasScale { Expand = 0, Match = 1, ConstantPixelSize = 2 };
enum class CanvasRenderMode { ScreenSpace = 0, WorldSpace = 1 };

class Camera;

class Canvas : public Component {
public:
    static void describe(TypeBuilder<Canvas>& type);

    /// Higher draws later, over lower.
    int sortOrder = 0;
    CanvasScale scaleRule = CanvasScale::Expand;
    Vec2 referenceResolution{1080, 1920};
    /// For Match: 0 matches the width, 1 the height, between blends them.
    float match = 0;
    CanvasRenderMode renderMode = CanvasRenderMode::ScreenSpace;
    /// The camera that draws a canvas in the world and sends it pointers; unset, the main camera.
    Ref<Camera> worldCamera;

    /// Screen pixels per canvas unit.
    float scaleFactor() const { return scaleFactor_; }
    float pixelsPerUnit() const { return scaleFactor_; }
    RectTransform& rectTransform() const;
    /// Under no other canvas.
    bool isRoot() const;
    /// The nearest canvas above this one; nullptr for a root.
    Canvas* enclosing() const;
    /// Draws in a list of its own at its sort order: a root, or one whose order differs from its enclosing canvas's.
    bool drawsApart() const;
    /// Stands in the world: its root canvas's render mode is WorldSpace.
    bool inWorld() const;
    /// The camera that draws a canvas in the world and through which pointers reach it; nullptr on the screen,
    /// or when there is no such camera.
    Camera* eventCamera() const;
    /// Screen pixels one world unit covers where a canvas in the world stands (1 on the screen, where world
    /// units are pixels).
    float pixelsPerWorldUnit() const;
    /// Fits a root canvas to a screen of the given size in pixels and lays out everything below it. A nested
    /// canvas takes its pixels per unit from where the canvases above have placed it.
    void fitScreen(IntVec2 screen);

private:
    void onCreate() override;
    void onEnable() override;
    void onDisable() override;
    float scaleFactor_ = 1;
};

/// The canvas at or above an object, if any.
Canvas* canvasOf(const Object& object);

}  // namespace zel
