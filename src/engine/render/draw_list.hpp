#pragma once
// What the canvas hands the renderer each frame: batches of textured, coloured
// triangles in screen pixels (origin bottom left), drawn in order over the 3D
// scene, with stencil steps for masks. The canvas fills it; the renderer draws it.
// A canvas in the world hands over world positions instead, for its camera to
// draw into its picture of the scene.

#include "engine/core/entity.hpp"
#include "engine/math/color.hpp"
#include "engine/math/rect.hpp"

#include <cstdint>
#include <vector>

namespace zel {

class Texture;

struct UiVertex {
    Vec2 position;  ///< Pixels, origin bottom left; in the world, the world x and y.
    Vec2 uv;        ///< 0..1, v = 0 at the picture's top row.
    Color color;    ///< Multiplies the texture; alpha already includes the graphic's own.
    float z = 0;    ///< In the world, the world z; unused on the screen.
};

struct UiBatch {
    /// Draw: blend the triangles in. PushMask: add the triangles' shape to the stencil (alpha above a cut-off),
    /// nothing drawn. PopMask: take the last mask away again. Inverted masks draw only outside the shape.
    enum class Step : std::uint8_t { Draw, PushMask, PopMask } step = Step::Draw;
    bool invertedMask = false;
    const Texture* texture = nullptr;  ///< nullptr draws plain colour.
    /// The renderer's copy checks `texture` through this before it draws: a picture destroyed after its canvas
    /// handed the list over (a screenshot between frames, after a level change) is left out, not read.
    RefBase textureRef;
    std::vector<UiVertex> vertices;
    std::vector<std::uint32_t> indices;  ///< Triangles into `vertices`.
};

/// One canvas's batches for one frame, drawn after the 3D scene in canvas sort order; a canvas in the world right
/// after its camera's picture, tested against the depth of what that camera drew.
struct UiDrawList {
    int sortOrder = 0;
    bool inWorld = false;
    RefBase camera;  ///< The camera that draws a list in the world.
    std::vector<UiBatch> batches;
    void clear() { batches.clear(); }
};

}  // namespace zel
