#pragma once
// Clips the graphics below it to the shape of its own graphic (the sprite's
// opaque part). The shape itself stays unseen unless `showMaskGraphic`; a
// graphic below with `outsideMask` draws only where the shape is not.

#include "engine/scene/component.hpp"

namespace zel {

class Mask : public Component {
public:
    static void describe(TypeBuilder<Mask>& type) { type.field("showMaskGraphic", &Mask::showMaskGraphic); }

    bool showMaskGraphic = false;
};

}  // namespace zel
