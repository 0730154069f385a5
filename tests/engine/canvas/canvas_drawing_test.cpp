// The canvas through the real renderer: what a player would see of fills and masks.

#include "engine/canvas/image.hpp"
#include "engine/canvas/mask.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"

#include "canvas_picture_fixture.hpp"

namespace zel::testing {
namespace {

/// A 54 x 96 window under a 1080 x 1920 canvas: twenty canvas units to a pixel.
class CanvasDrawing : public CanvasPictureTest {
protected:
    /// Draws one canvas of these children, in place of the last one drawn.
    Picture draw(const std::string& children) {
        if (last) destroy(*last);
        last = &spawn("name: UI\ncomponents: [RectTransform, Canvas]\nchildren:\n" + children);
        step(2);
        return shoot();
    }
    Ref<Object> last;
};

const Color kBackground{0, 0, 0, 1};
const Color kRed{1, 0, 0, 1};

TEST_F(CanvasDrawing, AHorizontalFillCoversItsShareFromTheLeft) {
    Picture p = draw(R"(
  - components:
      - {RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}
      - {Image: {color: [1, 0, 0, 1], type: Filled, fillAmount: 0.5}}
)");
    EXPECT_TRUE(near(p.at(10, 48), kRed));
    EXPECT_TRUE(near(p.at(25, 10), kRed));
    EXPECT_TRUE(near(p.at(29, 48), kBackground));
    EXPECT_TRUE(near(p.at(50, 80), kBackground));
}

TEST_F(CanvasDrawing, AMaskShowsItsChildrenOnlyInsideAndOutsideWhenInverted) {
    // A centred 540 x 960 hole: pixels 13..40 across and 24..72 up.
    Picture p = draw(R"(
  - name: Hole
    components: [{RectTransform: {sizeDelta: [540, 960]}}, Image, Mask]
    children:
      - components:
          - {RectTransform: {sizeDelta: [1080, 1920]}}
          - {Image: {color: [1, 0, 0, 1]}}
)");
    EXPECT_TRUE(near(p.at(27, 48), kRed));
    EXPECT_TRUE(near(p.at(5, 48), kBackground));
    EXPECT_TRUE(near(p.at(27, 90), kBackground));

    Picture q = draw(R"(
  - name: Hole
    components: [{RectTransform: {sizeDelta: [540, 960]}}, Image, Mask]
    children:
      - components:
          - {RectTransform: {sizeDelta: [1080, 1920]}}
          - {Image: {color: [1, 0, 0, 1], outsideMask: true}}
)");
    EXPECT_TRUE(near(q.at(27, 48), kBackground)) << "the cover has a hole";
    EXPECT_TRUE(near(q.at(5, 48), kRed));
}

TEST_F(CanvasDrawing, LaterImagesBlendOverEarlierOnes) {
    Picture p = draw(R"(
  - components: [{RectTransform: {sizeDelta: [1080, 1920]}}, {Image: {color: [1, 0, 0, 1]}}]
  - components: [{RectTransform: {sizeDelta: [1080, 1920]}}, {Image: {color: [0, 0, 1, 0.5]}}]
)");
    EXPECT_TRUE(near(p.at(27, 48), {0.5f, 0, 0.5f, 1}, 0.03f));
}

}  // namespace
}  // namespace zel::testing
