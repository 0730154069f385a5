/*
 * Checks how anchors, pivot, size and offsets become a rectangle, and how that follows changes to
 * the parent, the scale and the screen. Templates are spawned under a canvas, which is laid out to
 * give it its size. Results are then read as world corners, which are screen pixels, or as local
 * positions. Several tests change a rectangle after that and read it with no further layout, so
 * placement has to be current as soon as a setter returns.
 */
#include "canvas_fixture.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_system.hpp"

namespace zel::testing {
namespace {

class RectTransformTest : public CanvasTest {
protected:
    // A 1080 x 1920 canvas (the default screen) with one child rectangle.
    RectTransform& child(std::string_view fields) {
        Object& root = spawn(fmt::format(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Box
    components: [{{RectTransform: {}}}]
)",
                                         fields));
        // The canvas needs its size first, since the child's anchors are fractions of it.
        CanvasSystem::of(world).layout();
        // An object with a RectTransform has it as its transform, which makes the downcast valid.
        return static_cast<RectTransform&>(root.child(0).transform());
    }
};

TEST_F(RectTransformTest, AnchorsPivotAndOffsetsPlaceTheRectangle) {
    struct Case {
        const char* fields;
        Rect worldRect;  // screen pixels: canvas is 1080 x 1920 at scale 1
    };
    // Anchors and pivot default to the middle, so the first box starts at 540 - 50 = 490 and 960 -
    // 25 = 935. With stretched anchors sizeDelta is added to the parent's size: in the last case
    // the width is 1080 - 100 = 980 and the top edge hangs at 1920, so y is 1920 - 300 = 1620.
    // Offsets are insets from the anchors: 1080 - 10 - 30 = 1040.
    const Case cases[] = {
        {"{sizeDelta: [100, 50]}", {490, 935, 100, 50}},
        {"{sizeDelta: [100, 50], anchoredPosition: [10, -20]}", {500, 915, 100, 50}},
        {"{anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [200, 100]}", {0, 0, 200, 100}},
        {"{anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], sizeDelta: [200, 100]}", {880, 1820, 200, 100}},
        {"{anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}", {0, 0, 1080, 1920}},
        {"{anchorMin: [0, 0], anchorMax: [1, 1], offsetMin: [10, 20], offsetMax: [-30, -40]}", {10, 20, 1040, 1860}},
        {"{anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 1], sizeDelta: [-100, 300]}", {50, 1620, 980, 300}},
    };
    for (const Case& c : cases) {
        RectTransform& r = child(c.fields);
        Vec3 corners[4];
        r.worldCorners(corners);
        // Corner 0 is the lower left and corner 2 the upper right, which is enough as nothing here
        // is rotated or mirrored.
        Rect got = Rect::fromMinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
        EXPECT_NEAR(got.x, c.worldRect.x, 1e-3) << c.fields;
        EXPECT_NEAR(got.y, c.worldRect.y, 1e-3) << c.fields;
        EXPECT_NEAR(got.width, c.worldRect.width, 1e-3) << c.fields;
        EXPECT_NEAR(got.height, c.worldRect.height, 1e-3) << c.fields;
        // The local width equals the one in pixels only because this canvas has scale 1.
        EXPECT_NEAR(r.rect().width, c.worldRect.width, 1e-3) << c.fields;
    }
}

TEST_F(RectTransformTest, AChildIsPlacedByItsAnchorsWhateverItsParentsPivot) {
    // A 400 x 200 panel in the middle of the canvas (world 340..740, 860..1060), pivoted at various points.
    // The child has no anchored position of its own: its pivot sits on the anchors' reference point.
    struct Case {
        const char* parentPivot;
        const char* childFields;
        Rect worldRect;
    };
    // The third child has its lower-right corner on the panel's, (740, 860), so it starts at x
    // 640. The last stretches to 400 - 20 = 380 by 200 - 20 = 180, leaving 10 on each side, and is
    // then shifted by 5: x is 340 + 10 + 5 = 355.
    const Case cases[] = {
        {"[0.5, 0]",
         "{anchorMin: [0.5, 1], anchorMax: [0.5, 1], pivot: [0.5, 0], sizeDelta: [100, 50]}",
         {490, 1060, 100, 50}},
        {"[0.5, 0]",
         "{anchorMin: [0.5, 0], anchorMax: [0.5, 0], pivot: [0.5, 0], sizeDelta: [100, 50]}",
         {490, 860, 100, 50}},
        {"[0, 1]", "{anchorMin: [1, 0], anchorMax: [1, 0], pivot: [1, 0], sizeDelta: [100, 50]}", {640, 860, 100, 50}},
        {"[0, 0]", "{sizeDelta: [100, 50]}", {490, 935, 100, 50}},
        {"[0.5, 0]",
         "{anchorMin: [0, 1], anchorMax: [1, 1], pivot: [0.5, 0], sizeDelta: [0, 40]}",
         {340, 1060, 400, 40}},
        {"[1, 1]",
         "{anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [-20, -20], anchoredPosition: [5, 0]}",
         {355, 870, 380, 180}},
    };
    for (const Case& c : cases) {
        Object& root = spawn(fmt::format(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Panel
    components: [{{RectTransform: {{sizeDelta: [400, 200], pivot: {}, anchoredPosition: [{}, {}]}}}}]
    children:
      - name: Box
        components: [{{RectTransform: {}}}]
)",
                                         c.parentPivot, 0, 0, c.childFields));
        canvas().layout();
        auto& panel = rectOf(root.child(0));
        // Put the panel's middle on the canvas's middle whatever its pivot.
        Vec2 pivot = panel.pivot();
        // The pivot is what an anchored position places, so the panel moves by the pivot's
        // distance from its middle. For pivot [0, 1] that is (-200, 100), which puts its
        // upper-left corner at (340, 1060).
        panel.setAnchoredPosition({(pivot.x - 0.5f) * 400, (pivot.y - 0.5f) * 200});
        Vec3 corners[4];
        // No layout runs after the move: the child must follow its panel by itself.
        rectOf(root.child(0).child(0)).worldCorners(corners);
        Rect got = Rect::fromMinMax({corners[0].x, corners[0].y}, {corners[2].x, corners[2].y});
        std::string what = fmt::format("parent pivot {}, child {}", c.parentPivot, c.childFields);
        EXPECT_NEAR(got.x, c.worldRect.x, 1e-3) << what;
        EXPECT_NEAR(got.y, c.worldRect.y, 1e-3) << what;
        EXPECT_NEAR(got.width, c.worldRect.width, 1e-3) << what;
        EXPECT_NEAR(got.height, c.worldRect.height, 1e-3) << what;
        // Removed so that the next case has the world to itself.
        destroy(root);
        step();
    }
}

TEST_F(RectTransformTest, ACopyKeepsItsPlaceAndAMovedRectangleKeepsItsWorldSpot) {
    Object& root = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Panel
    components: [{RectTransform: {sizeDelta: [400, 200], pivot: [0, 0]}}]
    children:
      - name: Box
        components: [{RectTransform: {anchorMin: [1, 1], anchorMax: [1, 1], pivot: [1, 1], sizeDelta: [100, 50], anchoredPosition: [-10, -10]}}]
)");
    canvas().layout();
    Object& copy = instantiate(root.child(0), root.transform());
    auto& box = rectOf(copy.child(0));
    EXPECT_EQ(box.anchoredPosition(), Vec2(-10, -10));
    // The panel's pivot is its lower-left corner, so the anchor at its upper right is (400, 200)
    // in local terms, and 10 less each way gives (390, 190).
    EXPECT_NEAR(box.localPosition().x, 390, 1e-3);
    EXPECT_NEAR(box.localPosition().y, 190, 1e-3);
    // Moved under another parent keeping its world place: the local position is the truth there.
    Vec3 before = box.position();
    // The flag asks for the world position to be kept, so the local one is worked out anew.
    box.setParent(&root.child(0).transform(), true);
    EXPECT_NEAR((box.position() - before).length(), 0, 1e-3);
}

TEST_F(RectTransformTest, OffsetsReadBackAndEdgeSettersKeepTheOtherEdge) {
    RectTransform& r = child("{anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}");
    // Each setter takes both axes, so the y just read is passed back to leave it as it was.
    r.setOffsetMin({25, r.offsetMin().y});
    r.setOffsetMax({-75, r.offsetMax().y});
    EXPECT_EQ(r.offsetMin(), Vec2(25, 0));
    EXPECT_EQ(r.offsetMax(), Vec2(-75, 0));
    EXPECT_NEAR(r.width(), 1080 - 100, 1e-3);
    // The left edge is at 25 and the right at 1080 - 75 = 1005, so the middle, where the pivot is,
    // lies at 515.
    EXPECT_NEAR(r.position().x, 25 + 980 / 2.0f, 1e-3);
}

TEST_F(RectTransformTest, ChildrenFollowTheirParentsShapeAndKeepAnchoredPositions) {
    Object& root = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Panel
    active: false
    components: [{RectTransform: {sizeDelta: [400, 400]}}]
    children:
      - name: Corner
        components: [{RectTransform: {anchorMin: [1, 1], anchorMax: [1, 1], sizeDelta: [50, 50], anchoredPosition: [-10, -10]}}]
)");
    auto& panel = static_cast<RectTransform&>(root.child(0).transform());
    auto& corner = static_cast<RectTransform&>(root.child(0).child(0).transform());
    // Right on an inactive object, before any frame.
    EXPECT_NEAR(corner.localPosition().x, 190, 1e-3);
    panel.setSizeDelta({600, 200});
    EXPECT_NEAR(corner.localPosition().x, 290, 1e-3);
    EXPECT_NEAR(corner.localPosition().y, 90, 1e-3);
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-10, -10));
    // A plain transform move shows in the anchored position.
    corner.setLocalPosition({0, 0, 0});
    // The anchor is still at (300, 100) from the panel's middle, so a child at the middle is that
    // far back from it.
    EXPECT_EQ(corner.anchoredPosition(), Vec2(-300, -100));
}

TEST_F(RectTransformTest, NegativeScaleMirrorsTheCorners) {
    // Anchor and pivot both at the origin make the mirror line x = 0.
    RectTransform& r = child("{anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [100, 10]}");
    r.setLocalScale({-1, 1, 1});
    Vec3 corners[4];
    r.worldCorners(corners);
    EXPECT_NEAR(corners[0].x, 0, 1e-3);
    // Corners keep their local names: 1 is still the local lower right though it now lies left of
    // 0, so corner 0 can't be taken for the minimum once a scale is negative.
    EXPECT_NEAR(corners[1].x, -100, 1e-3);
}

TEST_F(RectTransformTest, CanvasScalesToAbout1080UnitsWide) {
    struct Case {
        IntVec2 screen;
        Vec2 units;
    };
    // In these cases the scale is the smaller of width / 1080 and height / 1920. The landscape
    // window gets 1080 / 1920 = 0.5625, and 1920 / 0.5625 = 3413.33 units across.
    const Case cases[] = {
        {{540, 960}, {1080, 1920}},        // 9:16 at half size
        {{1080, 2340}, {1080, 2340}},      // a tall phone: exactly 1080 wide
        {{1920, 1080}, {3413.33f, 1920}},  // a landscape window keeps the reference height
    };
    Object& root = spawn("name: UI\ncomponents: [RectTransform, Canvas]");
    // One canvas is refitted for every case, so nothing may linger from the screen before.
    auto& canvas = *root.getComponent<Canvas>();
    for (const Case& c : cases) {
        canvas.fitScreen(c.screen);
        EXPECT_NEAR(canvas.rectTransform().width(), c.units.x, 0.05f);
        EXPECT_NEAR(canvas.rectTransform().height(), c.units.y, 0.05f);
        Vec3 corners[4];
        canvas.rectTransform().worldCorners(corners);
        // The units times the scale lead back to the window: 3413.33 * 0.5625 = 1920.
        EXPECT_NEAR(corners[2].x, float(c.screen.x), 1e-2) << "world space is screen pixels";
    }
}

}  // namespace
}  // namespace zel::testing
