/*
 * Builds one guide point of a chosen kind under a touch plane and checks what is special to that
 * kind. Snapping kinds are dragged with and without a RadiusSnapper beside them, and the handle's
 * distance from the origin tells whether the snapper was applied. Button kinds take their position
 * from a target transform, which the tests assign only after the level is built. The last test
 * adds an overlay circle and follows a tap from it to the button's click event.
 */
#include "game/guide/points/guide_point_kinds.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "game/guide/points/guide_point_sprite.hpp"
#include "guide_points.hpp"
#include "radius_snapper.hpp"

namespace zel::game {
namespace {

class GuidePointKinds : public testing::GuidePoints {
protected:
    // RadiusSnapper appears here only as a name in level text, so its type is requested before a
    // level is built.
    GuidePointKinds() { Types::get<testing::RadiusSnapper>(); }

    // The extra text is pasted straight after the kind inside the component list, so it must be
    // empty or begin with a comma.
    Object& buildKind(const std::string& kind, const std::string& extra = "") {
        Object& root = level(
            "  - name: Plane\n    components: [TouchPlane]\n    children:\n      - name: Point\n" +
            std::string("        components: [{") + kind + ": {controlPoint: /Plane/Point/Handle}}" + extra + "]\n" +
            "        children: [{name: Handle, position: [1, 1, 0]}, {name: Target, position: [0, 0, 0]}]\n");
        step();
        return root;
    }
};

TEST_F(GuidePointKinds, SnappingPointsStayWhereTheirSnapperAllows) {
    struct Case {
        std::string kind, snapper;
        float length;
    };
    Vec3 drag = onPlane({400, 480}) - onPlane(kCenter);
    // Without a snapper the handle ends at its start, (1, 1, 0), plus the finger's travel on the
    // plane.
    float free = (Vec3(1, 1, 0) + drag).length();
    for (const Case& c : {Case{"SimpleSnappingGuidePoint", ", {RadiusSnapper: {radius: 2}}", 2},
                          Case{"SniperGuidePoint", ", {RadiusSnapper: {radius: 2}}", 2},
                          Case{"SimpleSnappingGuidePoint", "", free}, Case{"SniperGuidePoint", "", free}}) {
        Object& root = buildKind(c.kind, c.snapper);
        step(2);  // initialised
        press(kCenter);
        move({400, 480});
        EXPECT_NEAR(handle(root).length(), c.length, 1e-3f) << c.kind << c.snapper;
        release({400, 480});
        destroy(root);
        step();
    }
    // If the free drag ended near radius 2, the snapped and unsnapped cases would expect the same
    // length and prove nothing.
    ASSERT_GT(free, 2.5f);
}

TEST_F(GuidePointKinds, AButtonPointSitsOnItsTargetAndIsReadyAtOnce) {
    Object& root = buildKind("ButtonGuidePoint", "");
    auto& button = *root.find("Plane/Point")->getComponent<ButtonGuidePoint>();
    button.target = &root.find("Plane/Point/Target")->transform();
    // The target was still unset during the step inside buildKind; this one carries the handle
    // from (1, 1, 0) to the target at the origin.
    step();
    EXPECT_TRUE(button.isInitialized());
    EXPECT_EQ(handle(root), Vec3::zero());
    root.find("Plane/Point/Target")->transform().setPosition({0.5f, 0, 0});
    step();
    EXPECT_EQ(handle(root), Vec3(0.5f, 0, 0));
}

// The overlay's circle templates are authored unhittable; a button point's circle must still take the tap.
TEST_F(GuidePointKinds, OneTapOnAButtonCircleClicksTwice) {
    Object& root = buildKind("ButtonGuidePoint", "");
    auto& button = *root.find("Plane/Point")->getComponent<ButtonGuidePoint>();
    button.target = &root.find("Plane/Point/Target")->transform();
    int clicks = 0;
    button.onClick.addListener(button, [&clicks] { ++clicks; });
    Object& canvas = spawn(R"(
name: Overlay
components: [RectTransform, Canvas]
children:
  - {name: Circle, components: [{RectTransform: {sizeDelta: [100, 100]}}, {Image: {raycastTarget: false}}, GuidePointSprite]}
)");
    auto& circle = *canvas.find("Circle")->getComponent<GuidePointSprite>();
    circle.guidePoint = &button;
    circle.followedTransform = &root.find("Plane/Point/Handle")->transform();
    step(3);
    // The overlay text names no click handler; it has to turn up on the circle during the steps,
    // once the circle is linked to a button point.
    auto* handler = canvas.find("Circle")->getComponent<ButtonGuidePointClickHandler>();
    ASSERT_TRUE(handler);
    EXPECT_EQ(canvas.find("Circle")->getComponent<Image>()->raycastPadding, Vec4(-40, -40, -40, -40));
    press(kCenter);
    EXPECT_TRUE(handler->isPressed);
    EXPECT_EQ(clicks, 1);
    release(kCenter);
    EXPECT_FALSE(handler->isPressed);
    EXPECT_EQ(clicks, 2);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
