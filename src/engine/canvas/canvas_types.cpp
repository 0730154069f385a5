/*
 * Registers the canvas types and their enumerations with the engine, adds the sprite and font
 * loaders, and installs a locator that turns an object with a layout rectangle into a screen
 * point.
 */
#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_system.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/layout_group.hpp"
#include "engine/canvas/mask.hpp"
#include "engine/canvas/text.hpp"
#include "engine/canvas/text_field.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/screen_locator.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"

namespace zel {
namespace {

// Play scripts tap a layout rectangle at its centre on the screen.
std::optional<Vec2> locateRect(const Object& object) {
    // Objects without a layout rectangle, or with no canvas at or above them, have no place here
    // and give nullopt.
    auto* rect = dynamic_cast<RectTransform*>(&object.transform());
    Canvas* canvas = rect ? canvasOf(object) : nullptr;
    if (!canvas) return std::nullopt;
    // Lays out now, so the corners are current even when a script asks between a change and the
    // frame's own layout.
    CanvasSystem::of(object.world()).layout();
    Vec3 corners[4];
    rect->worldCorners(corners);
    // The midpoint of two opposite corners is the centre even when the rectangle is rotated: (100,
    // 200) and (300, 260) give (200, 230).
    Vec3 c = (corners[0] + corners[2]) * 0.5f;
    if (canvas->inWorld()) {
        // Where its camera shows it; nowhere when behind the camera.
        Camera* camera = canvas->eventCamera();
        if (!camera) return std::nullopt;
        Vec3 p = camera->worldToScreenPoint(c);
        if (p.z <= 0) return std::nullopt;
        return Vec2(p.x, p.y);
    }
    // A screen canvas's world space is already screen pixels, so no camera is involved.
    return Vec2(c.x, c.y);
}

}  // namespace

void registerCanvasTypes() {
    // Later calls return at once; otherwise the loaders and the locator would be added again.
    static bool done = false;
    if (done) return;
    done = true;
    Types::get<RectTransform>();
    // Names stand in the order of the enumerators' values, as with Match, which is 1 and comes
    // right after Expand at 0. A new enumerator needs its name at the matching place.
    Types::enumeration<CanvasScale>({"Expand", "Match", "ConstantPixelSize"});
    Types::enumeration<CanvasRenderMode>({"ScreenSpace", "WorldSpace"});
    Types::get<Canvas>();
    Types::get<Graphic>();
    Types::enumeration<ImageType>({"Simple", "Sliced", "Filled"});
    Types::enumeration<FillMethod>({"Horizontal", "Radial360"});
    Types::get<Sprite>();
    Types::get<Image>();
    Types::get<Mask>();
    Types::enumeration<TextAnchor>({"UpperLeft", "UpperCenter", "UpperRight", "MiddleLeft", "MiddleCenter",
                                    "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"});
    Types::get<Font>();
    Types::get<Text>();
    Types::get<TextField>();
    Types::get<Button>();
    Types::get<LayoutGroup>();
    Types::get<LinearLayoutGroup>();
    Types::get<HorizontalLayoutGroup>();
    Types::get<VerticalLayoutGroup>();
    Types::enumeration<GridConstraint>({"Flexible", "FixedColumnCount", "FixedRowCount"});
    Types::get<GridLayoutGroup>();
    Sprite::addLoader();
    Font::addLoader();
    ScreenLocators::add(locateRect);
}

}  // namespace zel
