/*
 * Sends touches through the canvas's event system and checks who receives them. The touch helper
 * lays out the canvas and then processes one touch, because hits are tested against laid-out
 * rectangles. Listener components write what reaches them to the journal, so its text shows both
 * the receivers and the order of events. Button tests count clicks instead, and two tests ask for
 * hits or positions directly.
 */
#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/mask.hpp"

#include "canvas_fixture.hpp"
#include "engine/input/screen_locator.hpp"
#include "support/test_types.hpp"

namespace zel::testing {
namespace {

/// Writes every pointer event it gets to the journal.
class Listener : public Script,
                 public PointerDownHandler,
                 public PointerUpHandler,
                 public PointerClickHandler,
                 public BeginDragHandler,
                 public DragHandler,
                 public EndDragHandler {
public:
    // An entry reads like "down:Holder". Two listeners on one object therefore leave the same
    // entry twice in a row.
    void note(const char* what) { journal().push_back(std::string(what) + ":" + object().name()); }
    void onPointerDown(const PointerEvent&) override { note("down"); }
    void onPointerUp(const PointerEvent&) override { note("up"); }
    void onPointerClick(const PointerEvent&) override { note("click"); }
    void onBeginDrag(const PointerEvent&) override { note("begin"); }
    void onDrag(const PointerEvent&) override { note("drag"); }
    void onEndDrag(const PointerEvent&) override { note("end"); }
};

class EventSystemTest : public CanvasTest {
protected:
    // Called for its effect alone: the templates below name Listener, so the type must be known
    // before the first spawn.
    EventSystemTest() { Types::get<Listener>(); }
    void touch(TouchPhase phase, Vec2 at) {
        // The leading 0 is the same in every call, so a run of calls reads as one finger that
        // presses, moves and lifts.
        std::vector<Touch> t{{0, at, {}, phase}};
        canvas().layout();
        canvas().events().process(canvas(), t);
    }
    void tap(Vec2 at) {
        touch(TouchPhase::Began, at);
        touch(TouchPhase::Ended, at);
    }
    // Two overlapping 200 x 200 panels at the centre of a 1080 x 1920 canvas; Top is drawn last.
    Object& scene() {
        // Under covers x 440 to 640 and Top 540 to 740, both at y 860 to 1060, so they share x 540
        // to 640. Top has no listener, so its events rise to Holder, whose two listeners both note
        // them.
        return spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Under
    components: [{RectTransform: {sizeDelta: [200, 200]}}, Image, Listener]
  - name: Holder
    components: [RectTransform, Listener, Listener]
    children:
      - name: Top
        components: [{RectTransform: {sizeDelta: [200, 200], anchoredPosition: [100, 0]}}, {Image: {color: [1, 1, 1, 0]}}]
)");
    }
};

TEST_F(EventSystemTest, TheTopmostGraphicTakesThePointer) {
    Object& root = scene();
    Object& top = *root.find("Holder/Top");
    Graphic& g = *top.getComponent<Graphic>();
    struct Case {
        const char* change;
        Vec2 at;
        const char* hit;
    };
    // Lays out first so that a change made just before is seen, and turns a null hit into a word
    // the checks can compare.
    auto hit = [&](Vec2 at) {
        canvas().layout();
        Graphic* h = canvas().events().raycast(canvas(), at);
        return h ? h->object().name() : std::string("nothing");
    };
    EXPECT_EQ(hit({560, 960}), "Top") << "transparent, but on top";
    EXPECT_EQ(hit({450, 960}), "Under");
    EXPECT_EQ(hit({100, 100}), "nothing");
    // The left edge moves from 540 to 570, so x 560 now misses Top.
    g.raycastPadding = {30, 0, 0, 0};
    EXPECT_EQ(hit({560, 960}), "Under") << "padding shrinks the area";
    // The right edge moves out from 740 to 790, so x 780 now hits.
    g.raycastPadding = {0, 0, -50, 0};
    EXPECT_EQ(hit({780, 960}), "Top") << "negative padding enlarges it";
    g.raycastPadding = {};
    g.raycastTarget = false;
    EXPECT_EQ(hit({560, 960}), "Under");
    g.raycastTarget = true;
    g.setEnabled(false);
    EXPECT_EQ(hit({560, 960}), "Under");
    g.setEnabled(true);
    top.setActive(false);
    EXPECT_EQ(hit({560, 960}), "Under");
}

TEST_F(EventSystemTest, EventsRiseToTheNearestHandlersAndDragsStayWithThePress) {
    scene();
    // This point lies on both panels. Under has a listener too, but it hears nothing, since Top
    // took the pointer.
    tap({620, 960});
    EXPECT_EQ(journalText(), "down:Holder down:Holder up:Holder up:Holder click:Holder click:Holder");
    journal().clear();
    touch(TouchPhase::Began, {620, 960});
    // Five units are too few to start a drag, so this move leaves no entry.
    touch(TouchPhase::Moved, {625, 960});
    touch(TouchPhase::Moved, {100, 960});  // past the threshold, far off the panel
    // The pointer is far from Top by now, yet Holder still gets the drag because the press began
    // there.
    touch(TouchPhase::Moved, {100, 100});
    touch(TouchPhase::Ended, {100, 100});
    EXPECT_EQ(journalText(),
              "down:Holder down:Holder begin:Holder begin:Holder drag:Holder drag:Holder drag:Holder drag:Holder "
              "up:Holder up:Holder end:Holder end:Holder")
        << "no click: released elsewhere";
}

TEST_F(EventSystemTest, ButtonsClickOnlyWhenInteractableButCodeAlwaysFires) {
    Object& root = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Continue
    components: [{RectTransform: {sizeDelta: [300, 120]}}, Image, Button]
)");
    auto& button = *root.child(0).getComponent<Button>();
    int clicks = 0;
    button.onClick.addListener(button, [&] { ++clicks; });
    touch(TouchPhase::Began, {540, 960});
    EXPECT_TRUE(button.pressed());
    EXPECT_EQ(root.child(0).getComponent<Image>()->tint, button.pressedTint);
    touch(TouchPhase::Ended, {540, 960});
    EXPECT_EQ(clicks, 1);
    button.setInteractable(false);
    tap({540, 960});
    EXPECT_EQ(clicks, 1);
    // Called from code, click() fires although the button is not interactable, which takes the
    // count from 1 to 2.
    button.click();
    EXPECT_EQ(clicks, 2);
    button.onClick.removeAllListeners();
    // Adding 10 tells the listeners apart: 2 + 10 is 12, while a first listener left in place
    // would make it 13.
    button.onClick.addListener(button, [&] { clicks += 10; });
    button.setInteractable(true);
    tap({540, 960});
    EXPECT_EQ(clicks, 12);
}

TEST_F(EventSystemTest, ScreenPointsMapIntoRectanglesAndLocatorsFindThem) {
    Object& root = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Panel
    components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [0, 0], pivot: [0, 0], sizeDelta: [200, 100], anchoredPosition: [40, 60]}}]
)");
    canvas().layout();
    Vec2 local;
    ASSERT_TRUE(EventSystem::screenToLocal(rectOf(root.child(0)), {50, 70}, local));
    // The panel's lower left corner is at (40, 60) and its pivot is that corner, so (50, 70)
    // becomes (10, 10).
    EXPECT_EQ(local, Vec2(10, 10));
    auto at = ScreenLocators::locate(root.child(0));
    ASSERT_TRUE(at);
    // The locator gives the middle of the panel: 40 + 200 / 2 is 140 and 60 + 100 / 2 is 110.
    EXPECT_EQ(*at, Vec2(140, 110));
}

TEST_F(EventSystemTest, MasksHideWhatTheyClipFromThePointerAndShowWhatIsDrawnOutside) {
    // A 200 x 200 hole at the centre: its child panel is seen, and hit, only inside it; the cover drawn
    // outside the hole is hit only outside it, so a tap in the hole reaches the panel though the cover is later.
    Object& root = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Below
    components: [{RectTransform: {sizeDelta: [1080, 1920]}}, Image, Listener]
  - name: Hole
    components: [{RectTransform: {sizeDelta: [200, 200]}}, {Image: {raycastTarget: false}}, Mask]
    children:
      - name: Panel
        components: [{RectTransform: {sizeDelta: [600, 600]}}, Image, Listener]
      - name: Cover
        components: [{RectTransform: {sizeDelta: [1080, 1920]}}, {Image: {outsideMask: true}}, Listener]
)");
    EXPECT_TRUE(root.find("Hole/Panel"));
    tap({540, 960});
    // x 790 is inside Panel, which spans 240 to 840, but outside the hole, which ends at 640. The
    // mask hides Panel there, so Cover takes the tap.
    tap({540 + 250, 960});
    tap({540, 960 + 700});
    // Below fills the canvas and listens as well, but has no entry: something above it took each
    // of the three taps.
    EXPECT_EQ(journal(), (std::vector<std::string>{"down:Panel", "up:Panel", "click:Panel", "down:Cover", "up:Cover",
                                                   "click:Cover", "down:Cover", "up:Cover", "click:Cover"}));
}

}  // namespace
}  // namespace zel::testing
