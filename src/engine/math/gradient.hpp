#pragma once
// A colour ramp with separate colour and alpha keys, evaluated over 0..1.

#include "engine/math/color.hpp"

#include <vector>

namespace zel {

struct Gradient {
    struct ColorKey {
        Color color;     ///< Only r, g and b are used; alpha comes from the alpha keys.
        float time = 0;  ///< 0..1.
    };
    struct AlphaKey {
        float alpha = 1;
        float time = 0;  ///< 0..1.
    };

    std::vector<ColorKey> colorKeys;
    std::vector<AlphaKey> alphaKeys;

    /// Blends linearly between the neighbouring keys, holding the end keys beyond them. Keys may be in any
    /// order; two keys at the same time make a hard edge, the later-listed one winning from that time on.
    /// No colour keys give white, no alpha keys give opaque.
    Color evaluate(float t) const;
};

}  // namespace zel
