/*
 * Checks where layout groups put their children. Each test builds a box with a group given as YAML
 * text, and `placed` runs the canvas layout before it measures a child from the box's top-left
 * corner, so the expected numbers read like a page, with y going down.
 */
#include "engine/canvas/layout_group.hpp"

#include "canvas_fixture.hpp"

namespace zel::testing {
namespace {

class LayoutGroupTest : public CanvasTest {
protected:
    // A 300 x 200 box with three children of different sizes under the given layout.
    Object& box(std::string_view layout) {
        // Off is inactive and sits between B and C, so a group that gave it room would push C out
        // of place.
        return spawn(fmt::format(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Box
    components: [{{RectTransform: {{sizeDelta: [300, 200]}}}}, {}]
    children:
      - {{name: A, components: [{{RectTransform: {{sizeDelta: [50, 20]}}}}]}}
      - {{name: B, components: [{{RectTransform: {{sizeDelta: [70, 40]}}}}]}}
      - {{name: Off, active: false, components: [{{RectTransform: {{sizeDelta: [10, 10]}}}}]}}
      - {{name: C, components: [{{RectTransform: {{sizeDelta: [30, 60]}}}}]}}
)",
                                 layout))
            .child(0);
    }
    // A child's rectangle relative to the box's top-left corner, y down: left, top, width, height.
    Rect placed(Object& box, const char* name) {
        canvas().layout();
        RectTransform& b = rectOf(box);
        RectTransform& c = rectOf(*box.find(name));
        Vec3 corners[4];
        c.worldCorners(corners);
        // Corners run counter-clockwise from the lower left, so 3 is the upper left. Taken into
        // the box's own space, where y goes up, it is then measured down from yMax.
        Vec3 topLeft = b.inverseTransformPoint(corners[3]);
        Rect br = b.rect();
        return {topLeft.x - br.xMin(), br.yMax() - topLeft.y, c.width(), c.height()};
    }
};

TEST_F(LayoutGroupTest, RowsAndColumnsPlaceActiveChildrenInOrder) {
    struct Case {
        const char* layout;
        Rect a, b, c;
    };
    // Padding gives the left first and the top last. Row one: B starts at 5 + 50 + 10 = 65 and C
    // at 65 + 70 + 10 = 145. Centred, the row is 150 + 20 = 170 wide and starts at (300 - 170) / 2
    // = 65. Expanded, each child gets 300 / 3 = 100. The column is 120 + 10 = 130 high, so its top
    // is at 200 - 130 = 70.
    const Case cases[] = {
        {"HorizontalLayoutGroup: {spacing: 10, padding: [5, 0, 0, 8]}",
         {5, 8, 50, 20},
         {65, 8, 70, 40},
         {145, 8, 30, 60}},
        {"HorizontalLayoutGroup: {spacing: 10, childAlignment: MiddleCenter}",
         {65, 90, 50, 20},
         {125, 80, 70, 40},
         {205, 70, 30, 60}},
        {"HorizontalLayoutGroup: {controlChildWidth: true, childForceExpandWidth: true, controlChildHeight: true, "
         "childForceExpandHeight: true}",
         {0, 0, 100, 200},
         {100, 0, 100, 200},
         {200, 0, 100, 200}},
        {"VerticalLayoutGroup: {spacing: 5, childAlignment: LowerRight}",
         {250, 70, 50, 20},
         {230, 95, 70, 40},
         {270, 140, 30, 60}},
    };
    for (const Case& c : cases) {
        Object& b = box(c.layout);
        EXPECT_EQ(placed(b, "A"), c.a) << c.layout;
        EXPECT_EQ(placed(b, "B"), c.b) << c.layout;
        EXPECT_EQ(placed(b, "C"), c.c) << c.layout;
    }
}

TEST_F(LayoutGroupTest, GridFillsRowsOfEqualCells) {
    Object& b = box("GridLayoutGroup: {cellSize: [80, 50], spacing: [10, 5], padding: [10, 0, 0, 10]}");
    // Three cells and two gaps (260) fit in the 290 units left of the padding.
    EXPECT_EQ(placed(b, "A"), Rect(10, 10, 80, 50));
    // One cell and one gap further: 10 + 80 + 10 = 100.
    EXPECT_EQ(placed(b, "B"), Rect(100, 10, 80, 50));
    EXPECT_EQ(placed(b, "C"), Rect(190, 10, 80, 50));
    Object& fixed = box("GridLayoutGroup: {cellSize: [80, 50], constraint: FixedColumnCount, constraintCount: 2}");
    // Two columns are forced although three would fit, so C opens the second row, directly under a
    // 50-unit cell as no spacing is set.
    EXPECT_EQ(placed(fixed, "C"), Rect(0, 50, 80, 50));
}

}  // namespace
}  // namespace zel::testing
