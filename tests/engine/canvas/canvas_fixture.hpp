#pragma once
// A world with the canvas's types, and short ways to reach rectangles and draw lists.

#include "engine/canvas/canvas_system.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"
#include "support/world_test.hpp"

namespace zel::testing {

class CanvasTest : public WorldTest {
protected:
    /// A portrait 1080 x 1920 screen, set through the input path as the window would.
    CanvasTest() {
        registerCanvasTypes();
        InputEvent resize;
        resize.kind = InputEvent::Kind::Resize;
        resize.size = {1080, 1920};
        Input::queue(resize);
        Input::beginFrame();
    }
    static RectTransform& rectOf(Object& o) { return static_cast<RectTransform&>(o.transform()); }
    CanvasSystem& canvas() { return CanvasSystem::of(world); }
    /// The batches of the first canvas after laying out and drawing.
    const std::vector<UiBatch>& draw() {
        canvas().layout();
        canvas().buildDrawLists();
        return canvas().drawLists().at(0).batches;
    }
};

}  // namespace zel::testing
