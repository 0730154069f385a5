/*
 * Checks the behaviour that screens share: fading in and out, acting on a click once, and ignoring
 * an early dismissal, then the helpers for canvas positions, dimmed buttons and rect edges. Times
 * are counted in frames of 1/60 s from a screen's first frame, so a test steps once before it
 * measures a delay. Graphics that are inactive when a fade starts are left out of it.
 */
#include "game/flow/screens/ui_manager.hpp"
#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/text.hpp"
#include "engine/render/camera.hpp"
#include "screen_fixture.hpp"

namespace zel::game {
namespace {

// Two different alphas, neither of them 1, show that a fade returns to the authored value, and the
// inactive child shows what a fade must not touch.
constexpr const char* kScreen = R"(
name: Screen
components: [RectTransform, Canvas, UIManager]
children:
  - {name: Panel, components: [RectTransform, {Image: {color: [1, 1, 1, 0.8]}}]}
  - {name: Later, active: false, components: [RectTransform, {Image: {color: [1, 1, 1, 0.6]}}]}
)";

class UIManagerTest : public ScreenTest {
protected:
    static float alphaOf(Object& o) { return o.getComponent<Graphic>()->alpha(); }
};

TEST_F(UIManagerTest, FadesInItsActiveGraphicsOnItsFirstFrame) {
    step(40);  // the screen opens some way into the game
    Object& screen = spawn(kScreen);
    auto& ui = *screen.getComponent<UIManager>();
    step();
    // The stamp is the time of the screen's first frame, 41/60 = 0.683, and not of its creation at
    // 40/60 = 0.667. The 40 frames before the spawn keep it clear of zero.
    EXPECT_NEAR(ui.enabledTimestamp, 41.0f / 60, 1e-4);
    EXPECT_TRUE(ui.isFadingIn());
    EXPECT_LT(alphaOf(screen.child(0)), 0.2f);
    EXPECT_TRUE(ui.isClickRightAfterEnabling());
    step(32);
    EXPECT_FLOAT_EQ(alphaOf(screen.child(0)), 0.8f);
    EXPECT_FALSE(ui.isFadingIn());
    EXPECT_FALSE(ui.isClickRightAfterEnabling());
    screen.child(1).setActive(true);  // not faded: it shows at its authored alpha
    EXPECT_FLOAT_EQ(alphaOf(screen.child(1)), 0.6f);
}

// The default fade out lasts about 0.4 s: after 23 frames the screen is nearly clear but still
// there, and after 25 it is gone. A duration of 0 clears the graphics within the call, while the
// object itself goes by the next step.
TEST_F(UIManagerTest, HideAndDestroyFadesOutThenRemovesTheScreen) {
    Object& slow = spawn(kScreen);
    Object& quick = spawn(kScreen);
    // Lets the fade in finish first, so that the alphas checked below come from hiding alone.
    step(40);
    slow.getComponent<UIManager>()->hideAndDestroy();
    quick.getComponent<UIManager>()->hideAndDestroy(0);
    EXPECT_EQ(alphaOf(quick.child(0)), 0);
    EXPECT_FLOAT_EQ(alphaOf(quick.child(1)), 0.6f) << "inactive graphics are left alone";
    Ref<Object> slowRef = &slow, quickRef = &quick;
    step();
    EXPECT_FALSE(quickRef);
    step(22);
    ASSERT_TRUE(slowRef);
    EXPECT_LT(alphaOf(slow.child(0)), 0.2f);
    step(2);
    EXPECT_FALSE(slowRef);
    EXPECT_EQ(errors(), 0);
}

// The first click turns `inputEnabled` off, and the other handlers must see that and return before
// they reach for the manager.
TEST_F(UIManagerTest, EveryButtonOfAScreenActsOnce) {
    idleManager();
    Object& screen = spawn(kScreen);
    auto& ui = *screen.getComponent<UIManager>();
    ui.handleAdvanceLevelClick();
    EXPECT_FALSE(ui.inputEnabled);
    GameManager::Instance = nullptr;  // a second act would have to reach the manager, and fail
    ui.handleAdvanceLevelClick();
    ui.handleRestartGameAfterFailureClick();
    ui.handleRestartGameAfterSuccessClick();
    ui.handleRestartGameDuringGameplayClick();
    ui.handleResetGameClick();
    ui.handleStartLevel();
    EXPECT_EQ(errors(), 0);
    ui.handleSkipClick();  // no level: nothing to skip, and no once-guard either
    EXPECT_EQ(errors(), 0);
}

// The delay counts from the first frame. After 44 more, 44/60 = 0.733 s is still too early; after
// 46, 0.767 s is past 0.75 and the dismissal counts. An ignored one leaves no trace, so trying
// again works.
TEST_F(UIManagerTest, AModalIgnoresDismissalsInItsFirstThreeQuarterSecond) {
    Object& screen = spawn(kScreen);
    auto& ui = *screen.getComponent<UIManager>();
    step();
    ui.dismissModal();
    EXPECT_FALSE(ui.modalDismissed);
    step(44);
    ui.dismissModal();
    EXPECT_FALSE(ui.modalDismissed);
    step(2);
    ui.dismissModal();
    EXPECT_TRUE(ui.modalDismissed);
    Ref<Object> ref = &screen;
    step(25);
    EXPECT_FALSE(ref);
}

// A viewport point runs from 0 to 1, so with the pivot in the middle the canvas position is (v -
// 0.5) * size. With the pivot at (0, 0) the centre of the view lands at half the size instead of
// at 0.
TEST_F(UIManagerTest, WorldPointsLandOnTheCanvasRelativeToItsPivot) {
    Object& cam = spawn("name: Cam\ntag: MainCamera\ncomponents: [Camera]");
    Object& canvas = spawn("name: UI\ncomponents: [RectTransform, Canvas]");
    auto& camera = *cam.getComponent<Camera>();
    RectTransform& rect = rectOf(canvas);
    // The size is known only after the layout has run.
    rect.layoutTree();
    Vec2 size = rect.size();
    EXPECT_NEAR(UIUtils::WorldToCanvasPosition(rect, camera, {0, 0, 10}).x, 0, 1e-3);
    Vec3 v = camera.worldToViewportPoint({1, 2, 10});
    Vec2 p = UIUtils::WorldToCanvasPosition(rect, camera, {1, 2, 10});
    EXPECT_NEAR(p.x, (v.x - 0.5f) * size.x, 1e-2);
    EXPECT_NEAR(p.y, (v.y - 0.5f) * size.y, 1e-2);
    EXPECT_GT(p.x, 0);
    // Both axes have the same scale at one depth, so the point at y = 2 lies further from the
    // centre than x = 1.
    EXPECT_GT(p.y, p.x);
    rect.setPivot({0, 0});
    Vec2 corner = UIUtils::WorldToCanvasPosition(rect, camera, {0, 0, 10});
    EXPECT_NEAR(corner.x, size.x / 2, 1e-2);
    EXPECT_NEAR(corner.y, size.y / 2, 1e-2);
}

// The button is disabled twice, and the alphas multiply: 0.7 * 0.7 = 0.49 for the image and 0.4 *
// 0.4 = 0.16 for the label. The scale does not add up and ends at 0.95. Null entries are skipped,
// and the inactive child keeps its alpha.
TEST_F(UIManagerTest, DisabledButtonsDimAgainEachTimeAndStillWork) {
    Object& o = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Buy
    components: [RectTransform, Image, Button]
    children:
      - {name: Label, components: [RectTransform, Text]}
      - {name: Off, active: false, components: [RectTransform, Image]}
)");
    Object& buy = o.child(0);
    auto* button = buy.getComponent<Button>();
    UIUtils::disableButtons({nullptr, button});
    UIUtils::disableButton(button);
    UIUtils::disableButton(nullptr);
    EXPECT_NEAR(buy.getComponent<Image>()->alpha(), 0.49f, 1e-5);
    EXPECT_NEAR(buy.child(0).getComponent<Text>()->alpha(), 0.16f, 1e-5);
    EXPECT_EQ(buy.child(1).getComponent<Image>()->alpha(), 1);
    step(40);
    EXPECT_NEAR(buy.transform().localScale().x, 0.95f, 1e-4);
    EXPECT_TRUE(button->interactable());
}

// Right and top are given as insets, so they are stored negated: 30 and 40 become an offsetMax of
// (-30, -40), and GetRight turns the sign back. Each setter must keep the other component, or the
// pairs at the end would not hold both values.
TEST_F(UIManagerTest, EdgeSettersWriteOneSideOfTheOffsets) {
    Object& o = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - {name: Bar, components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1]}}]}
)");
    RectTransform& bar = rectOf(o.child(0));
    bar.setOffsetMin({0, 0});
    bar.setOffsetMax({0, 0});
    RectTransformExtensions::SetLeft(bar, 10);
    RectTransformExtensions::SetBottom(bar, 20);
    RectTransformExtensions::SetRight(bar, 30);
    RectTransformExtensions::SetTop(bar, 40);
    EXPECT_EQ(bar.offsetMin(), Vec2(10, 20));
    EXPECT_EQ(bar.offsetMax(), Vec2(-30, -40));
    EXPECT_EQ(RectTransformExtensions::GetRight(bar), 30);
}

}  // namespace
}  // namespace zel::game
