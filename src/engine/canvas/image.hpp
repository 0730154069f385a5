#pragma once
// An image: a sprite stretched over its rectangle, or plain colour without
// one; nine-sliced to keep its borders, or filled part of the way across or
// round (progress bars, timers, circle wipes).

#include "engine/canvas/graphic.hpp"
#include "engine/canvas/sprite.hpp"

namespace zel {

enum class ImageType { Simple = 0, Sliced = 1, Filled = 2 };
enum class FillMethod { Horizontal = 0, Radial360 = 1 };

class Image : public Graphic {
public:
    static void describe(TypeBuilder<Image>& type);

    Ref<Sprite> sprite;
    ImageType type = ImageType::Simple;
    /// Keeps the sprite's proportions inside the rectangle, centred (simple and filled images).
    bool preserveAspect = false;
    /// Sliced: draw the middle part too.
    bool fillCenter = true;
    FillMethod fillMethod = FillMethod::Horizontal;
    /// 0..1 of the way.
    float fillAmount = 1;
    /// Horizontal: 0 left, 1 right. Radial: where the sweep starts, 0 bottom, 1 right, 2 top, 3 left.
    int fillOrigin = 0;
    bool fillClockwise = true;

    float getFillAmount() const { return fillAmount; }
    void setFillAmount(float f);

    void buildGeometry(UiGeometry& out) const override;
    const Texture* texture() const override;
    void prepareDrawing(float screenPixelsPerUnit) const override;

private:
    /// The area drawn for simple and filled images.
    Rect drawnRect(const Rect& r) const;
    void buildSliced(const Rect& r, UiGeometry& out) const;
    void buildRadial(const Rect& r, UiGeometry& out) const;
};

}  // namespace zel
