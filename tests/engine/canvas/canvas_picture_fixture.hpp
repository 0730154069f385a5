#pragma once
// Canvases drawn through the real renderer: a 54 x 96 window under a 1080 x 1920 canvas, twenty canvas units
// to a pixel, with a camera looking at the origin.

#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"

#include "../render/render_fixture.hpp"

namespace zel::testing {

class CanvasPictureTest : public RenderTest {
protected:
    CanvasPictureTest() : RenderTest(54, 96) {
        registerCanvasTypes();
        InputEvent resize;
        resize.kind = InputEvent::Kind::Resize;
        resize.size = {54, 96};
        Input::queue(resize);
        Input::beginFrame();
        camera();
    }
};

}  // namespace zel::testing
