/*
 * Runs tweens on a rectangle's position and size and on an image's fill and colour, and checks
 * that they land exactly on their end values. It also checks that a tween goes away with the
 * object it drives.
 */
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"

#include "canvas_fixture.hpp"

namespace zel::testing {
namespace {

class CanvasTweensTest : public CanvasTest {};

TEST_F(CanvasTweensTest, RectanglesAndGraphicsReachTheirEndValuesAndDieWithThem) {
    Object& root = spawn(R"(
name: UI
components: [RectTransform, Canvas]
children:
  - name: Bar
    components: [{RectTransform: {sizeDelta: [100, 20]}}, {Image: {type: Filled, fillAmount: 0}}]
)");
    Object& bar = root.child(0);
    auto& rect = rectOf(bar);
    auto& image = *bar.getComponent<Image>();
    CanvasTweens::anchorMove(rect, {0, 300}, 0.5f);
    CanvasTweens::size(rect, {400, 20}, 0.5f);
    CanvasTweens::fill(image, 1, 0.5f);
    CanvasTweens::fade(image, 0, 0.5f);
    // Fifteen steps are half of the 0.5 s run; the 16 that follow go one past its end.
    step(15);
    EXPECT_GT(rect.anchoredPosition().y, 0);
    EXPECT_LT(rect.anchoredPosition().y, 300);
    step(16);
    EXPECT_EQ(rect.anchoredPosition(), Vec2(0, 300));
    EXPECT_EQ(rect.sizeDelta(), Vec2(400, 20));
    EXPECT_EQ(image.fillAmount, 1);
    EXPECT_EQ(image.color, Color(1, 1, 1, 0)) << "only the alpha moves";
    CanvasTweens::color(image, Color::red(), 1);
    // The colour tween lasts a second and has not moved yet when its image goes.
    destroy(bar);
    step(2);
    EXPECT_EQ(Tweens::count(), 0);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::testing
