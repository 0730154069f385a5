#pragma once
// The nine ways to place something in a box, shared by texts and layouts.

namespace zel {

enum class TextAnchor {
    UpperLeft = 0,
    UpperCenter = 1,
    UpperRight = 2,
    MiddleLeft = 3,
    MiddleCenter = 4,
    MiddleRight = 5,
    LowerLeft = 6,
    LowerCenter = 7,
    LowerRight = 8,
};

/// 0 left, 0.5 centre, 1 right.
constexpr float alignX(TextAnchor a) { return float(int(a) % 3) * 0.5f; }
/// 0 top, 0.5 middle, 1 bottom: a fraction of the free space above.
constexpr float alignFromTop(TextAnchor a) { return float(int(a) / 3) * 0.5f; }

}  // namespace zel
