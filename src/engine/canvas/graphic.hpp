#pragma once
// The base of everything the canvas draws: a colour, the enabled switch, and
// whether it takes the pointer. A graphic's alpha is its own; a parent's does
// not carry over. Geometry is made in the rectangle's own units and placed on
// the screen by the canvas.

#include "engine/canvas/rect_transform.hpp"
#include "engine/math/color.hpp"
#include "engine/render/draw_list.hpp"

#include <vector>

namespace zel {

class Canvas;

/// Triangles in a rectangle's own space, before the canvas places them.
struct UiGeometry {
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;
    void clear();
    /// A quad from bottom left `a` to top right `b`, with its uv corners.
    void addQuad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Color c);
};

class Graphic : public Component {
public:
    static void describe(TypeBuilder<Graphic>& type);

    Color color = Color::white();
    /// Takes the pointer, even when fully transparent.
    bool raycastTarget = true;
    /// Shrinks the area that takes the pointer: left, bottom, right, top in canvas units; negative enlarges.
    Vec4 raycastPadding;
    /// Draws only outside the mask it sits in (a hole in a cover).
    bool outsideMask = false;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }
    /// A multiplier on top of the colour that buttons use for their pressed and disabled looks.
    Color tint = Color::white();

    RectTransform* rectTransform() const;
    /// The nearest canvas at or above this graphic; nullptr outside one.
    Canvas* canvas() const;
    /// Fills `out` with this graphic's triangles in its rectangle's space.
    virtual void buildGeometry(UiGeometry& out) const;
    /// The picture drawn; nullptr for plain colour.
    virtual const class Texture* texture() const { return nullptr; }
    /// Told, before it is drawn, how many screen pixels one unit of its rectangle covers, so that a picture
    /// drawn from a vector file can be rasterised again when it is shown larger than it was made.
    virtual void prepareDrawing(float screenPixelsPerUnit) const { (void)screenPixelsPerUnit; }
    /// Whether a screen point (pixels) falls on the area that takes the pointer.
    bool hitTest(Vec2 screenPoint) const;

protected:
    Color drawnColor() const { return color * tint; }
};

}  // namespace zel
