/*
 * Exercises a camera's conversions between world, screen and viewport points, and the rule by
 * which Camera::main() picks a camera. The tests spawn objects from YAML text, change them through
 * their setters and ask the camera again with no frame stepped between, so an answer kept from an
 * earlier call would show up as wrong.
 */
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "support/world_test.hpp"

namespace zel::testing {
namespace {

class Cameras : public WorldTest {
protected:
    // The screen centre expected further down rests on this size: 540 / 2 = 270 and 960 / 2 = 480.
    Cameras() { Screen::setSize({540, 960}); }
};

TEST_F(Cameras, ScreenPointsRoundTripAndRaysHitThePoint) {
    Object& o = spawn("name: Eye\ntag: MainCamera\ncomponents: [Camera]");
    Camera& cam = *o.getComponent<Camera>();
    struct Case {
        Vec3 position, euler, point;
        bool orthographic;
    } cases[] = {{{0, 0, -10}, {0, 0, 0}, {1, 2, 3}, false},
                 {{3, 4, -2}, {30, -20, 5}, {2, 1, 5}, false},
                 {{0, 5, 0}, {90, 0, 0}, {-1, 0, 2}, true}};
    for (const Case& c : cases) {
        o.transform().setPosition(c.position);
        o.transform().setEulerAngles(c.euler);
        cam.orthographic = c.orthographic;
        Vec3 screen = cam.worldToScreenPoint(c.point);
        // Screen z is the depth along the camera's forward axis, not the straight distance: in the
        // first case (1, 2, 13) along +z gives 13.
        EXPECT_NEAR(screen.z, Vec3::dot(c.point - c.position, o.transform().forward()), 1e-3f);
        Vec3 back = cam.screenToWorldPoint(screen);
        EXPECT_NEAR((back - c.point).length(), 0, 1e-3f);
        Ray ray = cam.screenPointToRay({screen.x, screen.y});
        Vec3 toPoint = c.point - ray.origin;
        // The cross product vanishes when the two are parallel; the dot product after it rules out
        // a ray pointing the opposite way.
        EXPECT_NEAR(Vec3::cross(ray.direction, toPoint).length(), 0, 1e-3f) << "the ray passes through the point";
        EXPECT_GT(Vec3::dot(ray.direction, toPoint), 0);
    }
    o.transform().setPosition({0, 0, 0});
    o.transform().setEulerAngles({0, 0, 0});
    cam.orthographic = false;
    Vec3 centre = cam.worldToScreenPoint({0, 0, 7});
    EXPECT_NEAR(centre.x, 270, 1e-2f);
    EXPECT_NEAR(centre.y, 480, 1e-2f);
    // Half of 60 degrees is 0.5235988 radians, so at depth 7 the edge lies 7 * 0.577 = 4.04 up.
    Vec3 upper = cam.worldToViewportPoint({0, 7 * std::tan(0.5235988f), 7});  // the top edge at 60 degrees
    EXPECT_NEAR(upper.y, 1, 1e-4f);
}

TEST_F(Cameras, TheMainCameraIsTheEnabledOneTaggedSo) {
    EXPECT_EQ(Camera::main(), nullptr);
    spawn("name: Side\ncomponents: [{Camera: {depth: 2}}]");
    Object& main = spawn("name: Main\ntag: MainCamera\ncomponents: [{Camera: {depth: -1}}]");
    EXPECT_EQ(Camera::main(), main.getComponent<Camera>());
    // Side was made first, yet Main leads the list because its depth of -1 is below 2.
    EXPECT_EQ(Camera::allCameras().front(), main.getComponent<Camera>());
    main.getComponent<Camera>()->setEnabled(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Within one frame too, the answer follows the camera's tag, its object and its life.
    main.getComponent<Camera>()->setEnabled(true);
    EXPECT_EQ(Camera::main(), main.getComponent<Camera>());
    main.setTag("Untagged");
    EXPECT_EQ(Camera::main(), nullptr);
    main.setTag("MainCamera");
    main.setActive(false);
    EXPECT_EQ(Camera::main(), nullptr);
    // Switched on again first, so that the null below comes from the destruction and not from the
    // inactive object.
    main.setActive(true);
    destroyImmediate(main);
    EXPECT_EQ(Camera::main(), nullptr);
    Object& next = spawn("name: Next\ntag: MainCamera\ncomponents: [Camera]");
    EXPECT_EQ(Camera::main(), next.getComponent<Camera>());
    // Of two tagged cameras the first in hierarchy order, whichever was made first.
    Object& holder = spawn("name: Holder");
    Object& inner = spawn("name: Inner\ntag: MainCamera\ncomponents: [Camera]");
    inner.transform().setParent(&holder.transform());
    // Puts Holder before Next among the roots, so Inner comes first although it was made later and
    // sits deeper.
    holder.transform().setSiblingIndex(0);
    EXPECT_EQ(Camera::main(), inner.getComponent<Camera>());
    inner.getComponent<Camera>()->setEnabled(false);
    EXPECT_EQ(Camera::main(), next.getComponent<Camera>());
}

}  // namespace
}  // namespace zel::testing
