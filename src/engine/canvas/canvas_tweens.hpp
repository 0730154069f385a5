#pragma once
// Tweens of the canvas's own values: a rectangle's anchored position and size,
// an image's fill, a graphic's colour and alpha. Each dies with its rectangle
// or graphic, like every tween with its target.

#include "engine/tween/tween.hpp"

namespace zel {

class RectTransform;
class Graphic;
class Image;

class CanvasTweens {
public:
    static Tween anchorMove(RectTransform& rect, Vec2 to, float seconds);
    /// One axis (0 x, 1 y) of the anchored position.
    static Tween anchorMoveAxis(RectTransform& rect, int axis, float to, float seconds);
    /// The size delta: the size itself for rectangles with equal anchors.
    static Tween size(RectTransform& rect, Vec2 to, float seconds);
    static Tween fill(Image& image, float to, float seconds);
    static Tween color(Graphic& graphic, Color to, float seconds);
    static Tween fade(Graphic& graphic, float alpha, float seconds);
};

}  // namespace zel
