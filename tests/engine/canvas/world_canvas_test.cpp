// Canvases that stand in the world: seen through a camera, hidden by what stands in front, and reached by
// pointers along that camera's rays.

#include "engine/canvas/canvas.hpp"
#include "engine/canvas/image.hpp"
#include "engine/input/screen_locator.hpp"
#include "engine/render/camera.hpp"

#include "canvas_fixture.hpp"
#include "canvas_picture_fixture.hpp"
#include "support/test_types.hpp"

namespace zel::testing {
namespace {

/// Notes each click it gets in the journal.
class ClickNote : public Script, public PointerClickHandler {
public:
    void onPointerClick(const PointerEvent&) override { journal().push_back("click:" + object().name()); }
};

/// A 2 x 2 world-unit panel (200 canvas units at 0.01 each) at a world position, facing a camera on -z.
std::string panel(const std::string& name, Vec3 at) {
    return "name: " + name + "\nposition: [" + std::to_string(at.x) + ", " + std::to_string(at.y) + ", " +
           std::to_string(at.z) +
           "]\nscale: [0.01, 0.01, 0.01]\ncomponents:\n  - {RectTransform: {sizeDelta: [200, 200]}}\n"
           "  - {Canvas: {renderMode: WorldSpace}}\n  - {Image: {color: [1, 0, 0, 1]}}\n  - ClickNote\n";
}

class WorldCanvasEvents : public CanvasTest {
protected:
    WorldCanvasEvents() {
        registerRenderTypes();
        Types::get<ClickNote>();
        Object& eye = spawn("name: Eye\ntag: MainCamera\ncomponents: [{Camera: {fieldOfView: 60}}]");
        eye.transform().setPosition({0, 0, -5});
    }
    void tap(Vec2 at) {
        canvas().layout();
        for (TouchPhase phase : {TouchPhase::Began, TouchPhase::Ended}) {
            std::vector<Touch> t{{0, at, {}, phase}};
            canvas().events().process(canvas(), t);
        }
    }
    std::string hit(Vec2 at) {
        canvas().layout();
        Graphic* g = canvas().events().raycast(canvas(), at);
        return g ? g->object().name() : std::string("nothing");
    }
    Camera& eye() { return *world.find("Eye")->getComponent<Camera>(); }
};

TEST_F(WorldCanvasEvents, APointerReachesACanvasInTheWorldThroughItsCamera) {
    Object& near = spawn(panel("Near", {0, 0, 0}));
    Vec3 centre = eye().worldToScreenPoint({0, 0, 0});
    Vec3 inside = eye().worldToScreenPoint({0.9f, 0.9f, 0});
    Vec3 outside = eye().worldToScreenPoint({1.2f, 0, 0});
    EXPECT_EQ(hit({centre.x, centre.y}), "Near");
    EXPECT_EQ(hit({inside.x, inside.y}), "Near") << "its corner, where the camera shows it";
    EXPECT_EQ(hit({outside.x, outside.y}), "nothing") << "just past its edge";
    tap({centre.x, centre.y});
    EXPECT_EQ(journalText(), "click:Near");

    // The canvas keeps the pose it was given: the layout leaves it in the world.
    EXPECT_NEAR(near.transform().position().z, 0, 1e-5);
    EXPECT_NEAR(near.transform().lossyScale().x, 0.01f, 1e-6);

    // A farther panel behind it is hidden from the pointer; beside it, it takes its own.
    spawn(panel("Far", {0, 0, 3}));
    EXPECT_EQ(hit({centre.x, centre.y}), "Near");
    near.setActive(false);
    EXPECT_EQ(hit({centre.x, centre.y}), "Far");
    near.setActive(true);

    // Anything on the screen lies over the world.
    spawn(
        "name: Overlay\ncomponents: [RectTransform, Canvas]\nchildren:\n  - name: Cover\n    components: "
        "[{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}, Image]");
    EXPECT_EQ(hit({centre.x, centre.y}), "Cover");
}

TEST_F(WorldCanvasEvents, OnlyItsOwnCameraSeesItAndNothingBehindACameraIsHit) {
    // Its own camera looks at it from the side: the main camera's rays miss where that one's hit.
    Object& side = spawn("name: Side\ncomponents: [{Camera: {fieldOfView: 60}}]");
    side.transform().setPosition({-5, 0, 0});
    side.transform().setRotation(Quat::euler({0, 90, 0}));
    Object& p = spawn(panel("Turned", {0, 0, 0}));
    p.transform().setRotation(Quat::euler({0, 90, 0}));
    Camera& sideCamera = *side.getComponent<Camera>();
    p.getComponent<Canvas>()->worldCamera = sideCamera;
    Vec3 seen = sideCamera.worldToScreenPoint({0, 0.5f, 0});
    EXPECT_EQ(hit({seen.x, seen.y}), "Turned");
    auto located = ScreenLocators::locate(p);
    ASSERT_TRUE(located) << "play scripts find it where its camera shows it";
    Vec3 mid = sideCamera.worldToScreenPoint({0, 0, 0});
    EXPECT_NEAR(located->x, mid.x, 0.5f);
    EXPECT_NEAR(located->y, mid.y, 0.5f);

    // Behind the main camera: its ray would meet the panel's plane only backwards.
    destroy(p);
    spawn(panel("Behind", {0, 0, -8}));
    EXPECT_EQ(hit({540, 960}), "nothing");
}

TEST_F(WorldCanvasEvents, ItsDrawListHoldsWorldPositionsForItsCamera) {
    spawn(panel("Near", {0, 0, 2}));
    canvas().layout();
    canvas().buildDrawLists();
    ASSERT_EQ(canvas().drawLists().size(), 1u);
    const UiDrawList& list = canvas().drawLists()[0];
    EXPECT_TRUE(list.inWorld);
    EXPECT_TRUE(list.camera.entity() == &eye());
    ASSERT_FALSE(list.batches.empty());
    const UiVertex& corner = list.batches[0].vertices[0];
    EXPECT_NEAR(corner.position.x, -1, 1e-4);
    EXPECT_NEAR(corner.position.y, -1, 1e-4);
    EXPECT_NEAR(corner.z, 2, 1e-4);
    // Sharp at its distance: a canvas unit covers what the camera makes of 0.01 world units there.
    Canvas& c = *world.find("Near")->getComponent<Canvas>();
    Vec3 a = eye().worldToScreenPoint({0, 0, 2}), b = eye().worldToScreenPoint({1, 0, 2});
    EXPECT_NEAR(c.scaleFactor(), (b.x - a.x) * 0.01f, 1e-3);

    // Without a camera to draw it there is nothing to draw and nothing to hit.
    destroy(eye().object());
    step();
    canvas().layout();
    canvas().buildDrawLists();
    EXPECT_TRUE(canvas().drawLists().empty());
    EXPECT_EQ(hit({540, 960}), "nothing");
}

/// The same through the real renderer, in a 54 x 96 window.
class WorldCanvasDrawing : public CanvasPictureTest {
protected:
    WorldCanvasDrawing() {
        registerRenderTypes();
        Types::get<ClickNote>();
    }
};

TEST_F(WorldCanvasDrawing, ItIsSeenInPerspectiveAndHiddenByWhatStandsInFront) {
    Camera& eye = *Camera::main();
    spawn(panel("Panel", {0, 0, 0}));
    step(2);
    Picture p = shoot();
    Vec3 centre = eye.worldToScreenPoint({0, 0, 0});
    Vec3 past = eye.worldToScreenPoint({1.3f, 0, 0});
    EXPECT_TRUE(near(p.atScreen(centre), {1, 0, 0, 1}));
    EXPECT_TRUE(near(p.atScreen(past), {0, 0, 0, 1})) << "only as wide as the camera shows it";

    // A solid box between the camera and the panel covers it; the panel does not draw over the box.
    shape(PrimitiveType::Cube, {0, 0, -2}, {0, 0, 1, 1}).transform().setLocalScale({0.3f, 0.3f, 0.3f});
    step(2);
    Picture q = shoot();
    EXPECT_TRUE(near(q.atScreen(centre), {0, 0, 1, 1}));
    Vec3 aside = eye.worldToScreenPoint({0.8f, 0.8f, 0});
    EXPECT_TRUE(near(q.atScreen(aside), {1, 0, 0, 1})) << "still seen beside the box";
}

}  // namespace
}  // namespace zel::testing
