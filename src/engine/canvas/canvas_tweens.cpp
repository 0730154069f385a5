/*
 * Builds each tween from a getter, a setter and an end value handed to Tweens::to. The callbacks
 * hold plain pointers, so the object is also passed as the tween's target, whose end is the
 * tween's end.
 */
#include "engine/canvas/canvas_tweens.hpp"

#include "engine/canvas/image.hpp"

namespace zel {

Tween CanvasTweens::anchorMove(RectTransform& rect, Vec2 to, float seconds) {
    RectTransform* r = &rect;
    return Tweens::to(
        r, [r] { return r->anchoredPosition(); }, [r](Vec2 v) { r->setAnchoredPosition(v); }, to, seconds);
}

// Reads the whole position at each step and writes back one changed component, so an x tween and a
// y tween can run on the same rectangle together.
Tween CanvasTweens::anchorMoveAxis(RectTransform& rect, int axis, float to, float seconds) {
    RectTransform* r = &rect;
    return Tweens::to(
        r, [r, axis] { return r->anchoredPosition()[axis]; },
        [r, axis](float v) {
            Vec2 p = r->anchoredPosition();
            p[axis] = v;
            r->setAnchoredPosition(p);
        },
        to, seconds);
}

Tween CanvasTweens::size(RectTransform& rect, Vec2 to, float seconds) {
    RectTransform* r = &rect;
    return Tweens::to(
        r, [r] { return r->sizeDelta(); }, [r](Vec2 v) { r->setSizeDelta(v); }, to, seconds);
}

Tween CanvasTweens::fill(Image& image, float to, float seconds) {
    Image* i = &image;
    return Tweens::to(
        i, [i] { return i->fillAmount; }, [i](float v) { i->setFillAmount(v); }, to, seconds);
}

Tween CanvasTweens::color(Graphic& graphic, Color to, float seconds) {
    Graphic* g = &graphic;
    return Tweens::to(
        g, [g] { return g->color; }, [g](Color c) { g->color = c; }, to, seconds);
}

// Touches alpha alone, leaving red, green and blue to others. A color tween writes all four, so
// the two would overwrite each other's alpha if run at once.
Tween CanvasTweens::fade(Graphic& graphic, float alpha, float seconds) {
    Graphic* g = &graphic;
    return Tweens::to(
        g, [g] { return g->color.a; }, [g](float a) { g->color.a = a; }, alpha, seconds);
}

}  // namespace zel
