/*
 * Checks scrolling by feeding touches to a laid-out canvas and comparing the view's offset with
 * where the tiles end up on the screen. One fixture builds the view and its row once per test,
 * then plays a finger as Began, Moved and Ended events, with a layout before each event and after
 * the last. A second fixture renders a frame and samples pixels to show that content outside the
 * view is clipped. Offsets grow as the content moves left, from 0 to the row's width less the
 * view's.
 */
#include "engine/scroll/scroll_view.hpp"

#include "engine/canvas/image.hpp"
#include "engine/canvas/mask.hpp"
#include "engine/engine_types.hpp"

#include "../canvas/canvas_fixture.hpp"
#include "../canvas/canvas_picture_fixture.hpp"

namespace zel::testing {
namespace {

/// A 600-unit view in the middle of a 1080 x 1920 canvas (one unit a pixel) over a row of five 300-unit tiles.
class ScrollViewTest : public CanvasTest {
protected:
    // The scroll types are registered before the spawn because the template names them. The row is
    // anchored and pivoted at the view's left edge, so it grows to the right. Its width of 10 is a
    // placeholder that the layout replaces with 1500, the sum of its tiles.
    ScrollViewTest() {
        registerScrollTypes();
        root = &spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: View
    components: [{RectTransform: {sizeDelta: [600, 200]}}, {ScrollView: {content: /View/Row}}, {Image: {color: [1, 1, 1, 0]}}]
    children:
      - name: Row
        components:
          - {RectTransform: {anchorMin: [0, 0.5], anchorMax: [0, 0.5], pivot: [0, 0.5], sizeDelta: [10, 200]}}
          - FittingHorizontalLayout
        children:
          - {name: T0, components: [{RectTransform: {sizeDelta: [300, 200]}}, Image]}
          - {name: T1, components: [{RectTransform: {sizeDelta: [300, 200]}}, Image]}
          - {name: T2, components: [{RectTransform: {sizeDelta: [300, 200]}}, Image]}
          - {name: T3, components: [{RectTransform: {sizeDelta: [300, 200]}}, Image]}
          - {name: T4, components: [{RectTransform: {sizeDelta: [300, 200]}}, Image]}
)");
        view = root->find("View")->getComponent<ScrollView>();
        canvas().layout();
    }
    // Lays out first, so that the event meets rectangles that reflect what the previous one moved.
    void touch(TouchPhase phase, Vec2 at) {
        std::vector<Touch> t{{0, at, {}, phase}};
        canvas().layout();
        canvas().events().process(canvas(), t);
    }
    /// A finger across the view at its height, in steps of at most 50 pixels.
    void drag(float fromX, float toX) {
        touch(TouchPhase::Began, {fromX, 960});
        // A drag shorter than 50 pixels would give no steps, so at least one Moved event is sent,
        // and the last one lands exactly on toX.
        int steps = std::max(1, int(std::abs(toX - fromX) / 50));
        for (int i = 1; i <= steps; ++i)
            touch(TouchPhase::Moved, {fromX + (toX - fromX) * float(i) / float(steps), 960});
        touch(TouchPhase::Ended, {toX, 960});
        canvas().layout();
    }
    /// Where a tile's middle is on the screen.
    float screenMiddle(const char* tile) {
        Vec3 c[4];
        rectOf(*root->find(std::string("View/Row/") + tile)).worldCorners(c);
        // Corners 0 and 2 are diagonally opposite, so the mean of their x is the middle.
        return (c[0].x + c[2].x) / 2;
    }
    Object* root = nullptr;
    ScrollView* view = nullptr;
};

TEST_F(ScrollViewTest, DraggingMovesTheContentWithTheFingerWithinItsEnds) {
    EXPECT_EQ(view->object().getComponents<Graphic>().size(), 1u) << "the template's own graphic takes the pointer";
    EXPECT_TRUE(view->object().getComponent<Mask>());
    // Five tiles of 300 make 1500, and the view shows 600 of it, which leaves 900 to scroll.
    ASSERT_FLOAT_EQ(view->maxScrollOffset(), 900);  // the row took its tiles' width
    EXPECT_FLOAT_EQ(screenMiddle("T0"), 390);       // the row starts at the view's left edge, x 240
    struct Case {
        float from, to, offset;
    };
    // The cases build on each other, each starting from the offset the last one left. From 400, a
    // drag of 540 to the left would reach 940 and stops at 900; from 170, a drag of 550 to the
    // right would reach -380 and stops at 0.
    for (Case c : {Case{700, 400, 300}, Case{700, 600, 400}, Case{800, 260, 900}, Case{500, 700, 700},
                   Case{300, 830, 170}, Case{250, 800, 0}}) {
        drag(c.from, c.to);
        EXPECT_NEAR(view->scrollOffset(), c.offset, 0.01f) << c.from << " -> " << c.to;
        EXPECT_NEAR(screenMiddle("T0"), 390 - c.offset, 0.01f);
    }
    view->draggable = false;
    drag(700, 300);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 0) << "a view that is not draggable moves only by code";
}

TEST_F(ScrollViewTest, TheEndsFollowTheChildrensWidths) {
    // One drag gives 540, and the second would give 1080 but is held at 900.
    drag(800, 260);
    drag(800, 260);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 900);
    // Widening the last tile by 200 moves the far end from 900 to 1100.
    rectOf(*root->find("View/Row/T4")).setSizeDelta({500, 200});
    canvas().layout();
    EXPECT_FLOAT_EQ(view->maxScrollOffset(), 1100);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 900) << "the content stays where it was while it can";
    // Inactive tiles take no room: three tiles make 900, less 600 leaves 300.
    root->find("View/Row/T4")->setActive(false);
    root->find("View/Row/T3")->setActive(false);
    canvas().layout();
    EXPECT_FLOAT_EQ(view->maxScrollOffset(), 300);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 300) << "a shorter row is pulled back within bounds";
    for (const char* tile : {"T2", "T1"}) root->find(std::string("View/Row/") + tile)->setActive(false);
    canvas().layout();
    EXPECT_FLOAT_EQ(view->maxScrollOffset(), 0);
    EXPECT_FLOAT_EQ(view->scrollOffset(), 0) << "a row that fits stays at the left edge";
}

class ScrollViewDrawing : public CanvasPictureTest {
protected:
    ScrollViewDrawing() { registerScrollTypes(); }
};

TEST_F(ScrollViewDrawing, OnlyWhatIsInsideTheViewShows) {
    // A 540-unit view (pixels 13.5..40.5 across) over a red strip three times as wide; the view's template
    // gives it neither a graphic nor a mask.
    spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: View
    components: [{RectTransform: {sizeDelta: [540, 400]}}, {ScrollView: {content: /View/Strip}}]
    children:
      - name: Strip
        components:
          - {RectTransform: {anchorMin: [0, 0.5], anchorMax: [0, 0.5], pivot: [0, 0.5], sizeDelta: [1620, 400]}}
          - {Image: {color: [1, 0, 0, 1]}}
)");
    step(2);
    Picture p = shoot();
    // A pixel is 20 units, so the strip covers pixels 13.5 to 94.5. Pixel 27 is the view's middle,
    // 45 lies on the strip but outside the view, and 8 is left of both.
    const Color background{0, 0, 0, 1}, red{1, 0, 0, 1};
    EXPECT_TRUE(near(p.at(27, 48), red));
    EXPECT_TRUE(near(p.at(45, 48), background)) << "the strip runs on right of the view, unseen";
    EXPECT_TRUE(near(p.at(8, 48), background));
}

}  // namespace
}  // namespace zel::testing
