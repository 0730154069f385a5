/*
 * Spawns small object trees from text, lets the world run frame by frame and checks how canvas
 * widgets scale, dim, slide, widen and follow a drag. Each test finds its component in the tree,
 * drives it by a public call or just by letting frames pass, and reads the outcome from the
 * transform, the text or the component. Time is counted in steps, and the durations used here fit
 * about 60 steps to a second. The fixture sets the screen size before a test body spawns its
 * canvas.
 */
#include "game/flow/screens/widgets.hpp"

#include "engine/canvas/rect_transform.hpp"
#include "engine/input/input.hpp"
#include "engine/localization/string_binding.hpp"
#include "screens_fixture.hpp"

namespace zel::game {
namespace {

class Widgets : public ScreensTest {
protected:
    /// A portrait 1080 x 1920 screen, so that a canvas unit is a pixel.
    Widgets() {
        // The resize is only queued, so beginFrame has to follow before any test spawns a Canvas
        // that is laid out against the screen.
        InputEvent resize;
        resize.kind = InputEvent::Kind::Resize;
        resize.size = {1080, 1920};
        Input::queue(resize);
        Input::beginFrame();
    }
    // The cast is unchecked: pass only objects that were spawned with a RectTransform.
    static RectTransform& rectOf(Object& o) { return static_cast<RectTransform&>(o.transform()); }
};

TEST_F(Widgets, AWiggleGrowsAndShrinksBackWithFreshDurationsAndStopsWhereItIsWhenDisabled) {
    Object& o = spawn("name: Play\nscale: [2, 2, 2]\ncomponents: [RectTransform, WiggleButton]");
    auto& wiggle = *o.getComponent<WiggleButton>();
    // The authored scale of 2 is taken as the base, and both the floor of 2 and the peak near 2.3
    // below are measured against it.
    EXPECT_FLOAT_EQ(wiggle.originalScale, 2);
    float peak = 0;
    // The top of a round is reached only briefly, so the scale is sampled on each of the 240
    // frames, about four seconds.
    for (int i = 0; i < 60 * 4; ++i) {
        step();
        peak = std::max(peak, o.transform().localScale().x);
        EXPECT_GE(o.transform().localScale().x, 2 - 1e-4f);
    }
    EXPECT_NEAR(peak, 2.3f, 0.01f);
    EXPECT_TRUE(wiggle.tween.alive());  // still cycling after several rounds
    // Twenty more frames move the wiggle on before it is disabled; the scale reached by then must
    // stay as it is and not snap back to 2.
    step(20);
    wiggle.setEnabled(false);
    float held = o.transform().localScale().x;
    step(30);
    EXPECT_FLOAT_EQ(o.transform().localScale().x, held);
}

TEST_F(Widgets, AButtonsTextDimsToHalfItsAlphaWhileTheButtonIsOff) {
    Object& o = spawn(R"(
name: Canvas
components: [RectTransform, Canvas]
children:
  - name: Buy
    components: [RectTransform, Image, Button]
    children: [{name: Label, components: [RectTransform, {Text: {color: [1, 1, 1, 0.8]}}, ButtonText]}]
)");
    step();
    Text& label = *o.find("Buy/Label")->getComponent<Text>();
    o.find("Buy")->getComponent<Button>()->setInteractable(false);
    step();
    // The authored alpha is scaled, not replaced: 0.8 halves to 0.4, and the 0.8 comes back later
    // because the original value is kept.
    EXPECT_FLOAT_EQ(label.alpha(), 0.4f);
    o.find("Buy")->getComponent<Button>()->setInteractable(true);
    step();
    EXPECT_FLOAT_EQ(label.alpha(), 0.8f);
}

TEST_F(Widgets, APanelRollsInFromBelowAfterItsDelay) {
    Object& o = spawn(R"(
name: Canvas
components: [RectTransform, Canvas]
children:
  - {name: Panel, components: [{RectTransform: {anchoredPosition: [0, 100]}}, {RollInFromBottom: {yOffset: -200, delay: 0.3, duration: 0.5}}]}
)");
    RectTransform& panel = rectOf(*o.find("Panel"));
    step();
    // The authored position is the destination. The panel starts at 100 + (-200) = -100 from the
    // first frame on, so it never flashes at its end position.
    EXPECT_NEAR(panel.anchoredPosition().y, -100, 1e-3);
    // Sixteen frames are about 0.27 s, still inside the 0.3 s delay. At 31 frames (0.52 s) the
    // panel is moving, and at 51 (0.85 s) it is past the 0.8 s that delay and duration add up to.
    step(15);
    EXPECT_NEAR(panel.anchoredPosition().y, -100, 1e-3);
    step(15);
    EXPECT_GT(panel.anchoredPosition().y, -100);
    step(20);
    EXPECT_NEAR(panel.anchoredPosition().y, 100, 1e-3);
}

TEST_F(Widgets, ATabRestartsItsWideningFromWhereItIs) {
    Object& o = spawn(R"(
name: Canvas
components: [RectTransform, Canvas]
children:
  - {name: Tab, components: [{RectTransform: {sizeDelta: [115, 80]}}, ExpandableTabButton]}
)");
    auto& tab = *o.find("Tab")->getComponent<ExpandableTabButton>();
    tab.setExpanded(true);
    step(15);
    float midway = rectOf(*o.find("Tab")).width();
    EXPECT_TRUE(midway > 115 && midway < 300) << midway;
    // Repeating the same call is not a no-op. Without a restart the first 0.5 s widening would be
    // over 30 frames after it began, and the width would already be 300.
    tab.setExpanded(true);
    step(15);
    EXPECT_LT(rectOf(*o.find("Tab")).width(), 300);  // a fresh 0.5 s from the midway width
    step(20);
    EXPECT_NEAR(rectOf(*o.find("Tab")).width(), 300, 1e-3);
    EXPECT_NEAR(rectOf(*o.find("Tab")).height(), 80, 1e-3);
}

TEST_F(Widgets, ADraggedImageStaysWithinItsRadiusAndIgnoresDragsWhileInputIsOff) {
    Object& o = spawn(R"(
name: Canvas
components: [RectTransform, Canvas]
children:
  - {name: Knob, components: [{RectTransform: {sizeDelta: [40, 40]}}, Image, {DraggableImage: {followHoveredRect: false}}]}
)");
    step();
    auto& knob = *o.find("Knob")->getComponent<DraggableImage>();
    RectTransform& rect = rectOf(*o.find("Knob"));
    Vec3 centre = rect.position();
    PointerEvent e;
    e.position = {centre.x, centre.y};
    struct Case {
        // A drag of 150 is cut to 100 by a radius of 100, while a radius of 0 means no limit and
        // lets the whole 150 through.
        float radius;
        Vec2 expected;
    } cases[] = {{100, {100, 0}}, {0, {150, 0}}};
    for (const Case& c : cases) {
        // Every case starts from zero, so the expected offsets can be compared directly with the
        // anchored position.
        rect.setAnchoredPosition({0, 0});
        knob.limitToRadius = c.radius;
        knob.onBeginDrag(e);
        EXPECT_TRUE(knob.touchDown);
        PointerEvent moved = e;
        moved.position.x += 150;
        knob.onDrag(moved);
        EXPECT_NEAR(rect.anchoredPosition().x, c.expected.x, 1e-2) << c.radius;
        EXPECT_NEAR(rect.anchoredPosition().y, c.expected.y, 1e-2);
        knob.onEndDrag(moved);
        EXPECT_FALSE(knob.touchDown);
    }
    knob.inputEnabled = false;
    rect.setAnchoredPosition({0, 0});
    knob.onBeginDrag(e);
    EXPECT_FALSE(knob.touchDown);
    // Set by hand to stand for a drag that was already under way when input was switched off.
    knob.touchDown = true;
    knob.onEndDrag(e);  // ending always clears it
    EXPECT_FALSE(knob.touchDown);
}

TEST_F(Widgets, ACutoutImageDrawsOutsideItsMask) {
    Object& o = spawn("name: Hole\ncomponents: [RectTransform, CutoutMaskImage]");
    // The spawned text does not mention outsideMask, so the component has to bring this value
    // itself.
    EXPECT_TRUE(o.getComponent<CutoutMaskImage>()->outsideMask);
}

TEST_F(Widgets, ASelectionBoxLabelHandsItsBindingToTheLocalizationTools) {
    Object& o = spawn(R"(
name: Label
components: [RectTransform, {Text: {text: Yes please}}, {StringBinding: {enabled: false, stringReference: UI/1001}}, UISelectionBoxButtonText]
)");
    auto& label = *o.getComponent<UISelectionBoxButtonText>();
    // The binding is spawned disabled, yet its reference can still be read: UI/1001 yields the key
    // 1001, and the fallback is the Text's own words.
    EXPECT_EQ(label.getLocalizationFallbackString(), "Yes please");
    EXPECT_EQ(label.getLocalizedStringKeyId(), 1001);
    // Table and key are written through to the StringBinding beside the label, joined as Levels/8,
    // and read back from there by both checks.
    label.setLocalizedString("Levels", 8);
    EXPECT_EQ(o.getComponent<StringBinding>()->reference().str(), "Levels/8");
    EXPECT_EQ(label.getLocalizedString().table, "Levels");
}

}  // namespace
}  // namespace zel::game
