// A canvas inside another: drawn at its own sort order and clipped by the masks above it, scaled by the canvas
// it sits in, and hit where it is seen.

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_system.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"

#include "canvas_picture_fixture.hpp"

namespace zel::testing {
namespace {

/// A 54 x 96 window: twenty canvas units to a pixel.
class NestedCanvas : public CanvasPictureTest {
protected:
    /// Root A (order 0) holds a centred 540 x 960 mask, and in it a canvas of `innerOrder` filled red. Root B
    /// (order 5) covers the left half in green.
    Object& build(int innerOrder) {
        spawn(R"(
name: B
components: [RectTransform, {Canvas: {sortOrder: 5}}]
children:
  - name: Green
    components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [0.5, 1], sizeDelta: [0, 0]}}, {Image: {color: [0, 1, 0, 1]}}]
)");
        return spawn(R"(
name: A
components: [RectTransform, Canvas]
children:
  - name: Hole
    components: [{RectTransform: {sizeDelta: [540, 960]}}, Image, Mask]
    children:
      - name: Inner
        components: [{RectTransform: {sizeDelta: [1080, 1920]}}, {Canvas: {sortOrder: )" +
                     std::to_string(innerOrder) + R"(, scaleRule: ConstantPixelSize}}]
        children:
          - name: Red
            components: [{RectTransform: {sizeDelta: [1080, 1920]}}, {Image: {color: [1, 0, 0, 1]}}]
          - {name: Label, components: [RectTransform, {Text: {raycastTarget: false}}]}
)");
    }
    std::string hit(Vec2 at) {
        auto& system = CanvasSystem::of(world);
        system.layout();
        Graphic* g = system.events().raycast(system, at);
        return g ? g->object().name() : "nothing";
    }
};

TEST_F(NestedCanvas, ItsOwnOrderLiftsItOverOtherCanvasesButTheMaskAboveStillClipsIt) {
    build(10);
    step(2);
    Picture p = shoot();
    EXPECT_TRUE(near(p.at(20, 48), Color::red())) << "over B's green, inside the hole";
    EXPECT_TRUE(near(p.at(5, 48), Color::green())) << "outside the hole the inner canvas is clipped";
    EXPECT_TRUE(near(p.at(45, 48), Color(0, 0, 0, 1)));
    EXPECT_TRUE(near(p.at(20, 10), Color::green()));
    EXPECT_EQ(CanvasSystem::of(world).drawLists().size(), 3u);

    EXPECT_EQ(hit({20, 48}), "Red");
    EXPECT_EQ(hit({5, 48}), "Green") << "the clipped part takes no pointer";
    EXPECT_EQ(hit({45, 48}), "nothing");
}

TEST_F(NestedCanvas, WithItsEnclosingOrderItDrawsInPlaceUnderLaterCanvases) {
    build(0);
    step(2);
    Picture p = shoot();
    EXPECT_TRUE(near(p.at(20, 48), Color::green()));
    EXPECT_TRUE(near(p.at(35, 48), Color::red()));
    EXPECT_EQ(CanvasSystem::of(world).drawLists().size(), 2u);
    EXPECT_EQ(hit({20, 48}), "Green");
    EXPECT_EQ(hit({35, 48}), "Red");
}

TEST_F(NestedCanvas, ItTakesTheScaleOfTheCanvasItSitsIn) {
    Object& a = build(10);
    step();
    auto* outer = a.getComponent<Canvas>();
    auto* inner = a.find("Hole/Inner")->getComponent<Canvas>();
    EXPECT_NEAR(outer->scaleFactor(), 0.05f, 1e-6f);
    EXPECT_NEAR(inner->scaleFactor(), 0.05f, 1e-6f) << "its own rule is not used";
    EXPECT_NEAR(a.find("Hole/Inner/Label")->getComponent<Text>()->pixelsPerUnit(), 0.05f, 1e-6f);
}

}  // namespace
}  // namespace zel::testing
