/*
 * Holds what canvas graphics share: appending quads, a default picture that fills the rectangle
 * with the tinted colour, and the pointer test. Drawing and hit testing both work in the
 * rectangle's own space, so a graphic whose object has no RectTransform draws nothing here and is
 * never hit.
 */
#include "engine/canvas/graphic.hpp"

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/event_system.hpp"
#include "engine/scene/object.hpp"

namespace zel {

void UiGeometry::clear() {
    vertices.clear();
    indices.clear();
}

void UiGeometry::addQuad(Vec2 a, Vec2 b, Vec2 uvA, Vec2 uvB, Color c) {
    // Indices count from the vertices already present, so quads can share one geometry: the second
    // quad gets 4, 5, 6 and 4, 6, 7.
    auto base = std::uint32_t(vertices.size());
    vertices.push_back({{a.x, a.y}, {uvA.x, uvA.y}, c});
    vertices.push_back({{b.x, a.y}, {uvB.x, uvA.y}, c});
    vertices.push_back({{b.x, b.y}, {uvB.x, uvB.y}, c});
    vertices.push_back({{a.x, b.y}, {uvA.x, uvB.y}, c});
    for (std::uint32_t i : {0u, 1u, 2u, 0u, 2u, 3u}) indices.push_back(base + i);
}

void Graphic::describe(TypeBuilder<Graphic>& type) {
    type.field("color", &Graphic::color)
        .field("raycastTarget", &Graphic::raycastTarget)
        .field("raycastPadding", &Graphic::raycastPadding)
        .field("outsideMask", &Graphic::outsideMask)
        .property("alpha", &Graphic::alpha, &Graphic::setAlpha);
}

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(&transform()); }

Canvas* Graphic::canvas() const {
    for (Object* o = &object(); o; o = o->parent())
        if (auto* c = o->getComponent<Canvas>()) return c;
    return nullptr;
}

void Graphic::buildGeometry(UiGeometry& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    // v = 0 is the picture's top row, so the top edge takes v 0.
    out.addQuad(r.min(), r.max(), {0, 1}, {1, 0}, drawnColor());
}

bool Graphic::hitTest(Vec2 screenPoint) const {
    RectTransform* rt = rectTransform();
    if (!rt) return false;
    // Unless the canvas is in the world, screen pixels are taken directly as world coordinates of
    // the transform.
    Vec3 local = rt->inverseTransformPoint({screenPoint.x, screenPoint.y, 0});
    if (Canvas* c = canvas(); c && c->inWorld()) {
        // In the world the pointer is a ray from the canvas's camera, met where it crosses the rectangle's plane.
        Vec2 onPlane;
        if (!EventSystem::screenToLocal(*rt, screenPoint, onPlane)) return false;
        local = {onPlane.x, onPlane.y, 0};
    }
    Rect r = rt->rect();
    // Padding moves each edge inwards: a rectangle from 0 to 100 with left 10 and right -5 takes
    // the pointer from 10 to 105. Points on the edges count as inside.
    float x0 = r.xMin() + raycastPadding.x, y0 = r.yMin() + raycastPadding.y;
    float x1 = r.xMax() - raycastPadding.z, y1 = r.yMax() - raycastPadding.w;
    return local.x >= x0 && local.x <= x1 && local.y >= y0 && local.y <= y1;
}

}  // namespace zel
