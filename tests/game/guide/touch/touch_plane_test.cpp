/*
 * Checks how touch planes, lines and spheres turn finger positions into movement of a guide
 * point's control point. A touch goes from the reader to the plane, which casts it into the scene
 * and passes positions and down or up changes to the points below it. The tests compare the
 * handle's world position with the finger's way over the plane z = 0, computed separately by
 * onPlane. The handle starts away from the finger, so a jump to the touch would show.
 */
#include "game/guide/touch/touch_plane.hpp"
#include "game/guide/points/guide_point.hpp"
#include "touch_scene.hpp"

namespace zel::game {
namespace {

/// A plane (or line) with a plain guide point whose control point starts at (1, 1, 0), off the finger.
class TouchPlanes : public testing::TouchScene {
protected:
    // Takes the plane component as YAML, either a bare name or one with fields. The handle sits
    // below the plane in the tree, so turning the plane moves it too.
    Object& build(const std::string& plane) {
        Object& root = level("  - name: Plane\n    components: [" + plane +
                             "]\n    children:\n"
                             "      - {name: Point, components: [{GuidePoint: {controlPoint: /Plane/Point/Handle}}],\n"
                             "         children: [{name: Handle, position: [1, 1, 0]}]}\n");
        step();
        return root;
    }
    static TouchPlane& plane(Object& root) { return *root.find("Plane")->getComponent<TouchPlane>(); }
    static GuidePoint& point(Object& root) { return *root.find("Plane/Point")->getComponent<GuidePoint>(); }
    static Vec3 handle(Object& root) { return root.find("Plane/Point/Handle")->transform().position(); }
};

TEST_F(TouchPlanes, ADragMovesTheControlPointByTheFingersWayOverThePlane) {
    struct Case {
        const char* plane;
        Vec2 to;
        float share;  ///< Of the finger's way over the plane.
    } cases[] = {
        {"TouchPlane", {300, 520}, 1},
        {"{TouchPlane: {movementScale: 0.5}}", {300, 520}, 0.5f},
        {"{TouchPlane: {maxMovementDistancePerFrame: 0.2}}", {300, 480}, 0.2f / (onPlane({300, 480}).x)},
    };
    for (auto& c : cases) {
        Object& root = build(c.plane);
        press(kCenter);
        EXPECT_TRUE(point(root).isTouchDown);
        move(c.to);
        // Only the finger's way is added to the start at (1, 1, 0). In the capped case the 30 px
        // come to more than 0.2 units, and dividing the cap by that way gives the share, so the
        // handle moves 0.2.
        Vec3 expected = Vec3(1, 1, 0) + (onPlane(c.to) - onPlane(kCenter)) * c.share;
        EXPECT_NEAR(Vec3::distance(handle(root), expected), 0, 1e-4f) << c.plane;
        // The stored touch follows the finger in full, even where the scale or the cap holds the
        // handle back.
        EXPECT_NEAR(Vec3::distance(plane(root).lastTouchPosition, onPlane(c.to)), 0, 1e-4f);
        release(c.to);
        EXPECT_FALSE(point(root).isTouchDown);
        destroyImmediate(root);
    }
}

TEST_F(TouchPlanes, AnIgnoredAxisKeepsThePlanesOwnCoordinate) {
    Object& root = build("{TouchPlane: {ignoreAxisZ: true}}");
    root.find("Plane")->transform().setEulerAngles({0, 30, 0});  // tilted: hits off the centre lie at other depths
    press({400, 480});
    TouchPlane& p = plane(root);
    EXPECT_GT(std::abs(p.lastRawTouchPosition.z), 0.1f);
    // The raw hit keeps its depth, while this one takes the plane's own z, 0, so a drag adds no
    // movement in z.
    EXPECT_FLOAT_EQ(p.lastTouchPosition.z, 0);
    Vec3 before = handle(root);  // turned with the plane
    move({420, 600});
    EXPECT_NEAR(handle(root).z, before.z, 1e-5f);
    EXPECT_GT(handle(root).x, before.x);
}

TEST_F(TouchPlanes, ASpeedLimitChasesTheFingerUntilItIsLifted) {
    Object& root = build("{TouchPlane: {maxMovementDistancePerSecond: 3}}");
    press(kCenter);
    Vec2 far{400, 480};
    float way = onPlane(far).x;  // about 1.6 units
    move(far);
    EXPECT_NEAR(handle(root).x, 1 + 0.05f, 1e-4f);  // 3 units/s over one frame
    step(5);                                        // the finger stays: the chase goes on
    // Six frames at 0.05 each make 0.3.
    EXPECT_NEAR(handle(root).x, 1 + 0.3f, 1e-4f);
    release(far);
    step(5);
    EXPECT_NEAR(handle(root).x, 1 + 0.3f, 1e-4f);  // stops at once
    // Guards the check above: the finger was further away than 0.3, so the handle stopped because
    // of the release and not because it had arrived.
    EXPECT_GT(way, 0.3f);
}

TEST_F(TouchPlanes, IgnoringTouchesStillSendsDownsAndUps) {
    Object& root = build("{TouchPlane: {ignoreTouches: true}}");
    press(kCenter);
    EXPECT_TRUE(point(root).isTouchDown);
    move({400, 600});
    EXPECT_EQ(handle(root), Vec3(1, 1, 0));
    release({400, 600});
    EXPECT_FALSE(point(root).isTouchDown);
}

TEST_F(TouchPlanes, ARayThatMissesGivesTheOriginAndKeepsTheLastHit) {
    Object& root = build("TouchPlane");
    TouchPlane& p = plane(root);
    // A value that a hit in this scene would not leave, so an overwrite would show.
    p.lastRawTouchPosition = {7, 7, 7};
    root.find("Plane")->transform().setPosition({0, 0, -20});  // behind the camera
    EXPECT_EQ(p.getTouchPositionOnPlane(kCenter), Vec3::zero());
    EXPECT_EQ(p.lastRawTouchPosition, Vec3(7, 7, 7));
}

TEST_F(TouchPlanes, ALineLetsThroughItsShareOfSidewaysMovement) {
    Object& root = build("TouchLine");
    press(kCenter);
    move({270, 560});
    float up = onPlane({270, 560}).y;
    // The line runs along x. A drag straight up is sideways to it and gets through at 0.3 of its
    // length, while the later move to the right counts in full.
    EXPECT_NEAR(handle(root).y, 1 + 0.3f * up, 1e-4f);
    move({350, 560});
    EXPECT_NEAR(handle(root).x, 1 + onPlane({350, 560}).x, 1e-4f);
    // Valid only because this test built a TouchLine; plane returns it as its base type.
    auto& line = static_cast<TouchLine&>(plane(root));
    // Snapping keeps x and drops y and z.
    EXPECT_EQ(line.snapToLine({2, 3, 4}), Vec3(2, 0, 0));
}

TEST_F(TouchPlanes, ADisabledPlaneOrPointHearsNothingAndTeardownOrderIsFree) {
    Object& root = build("TouchPlane");
    plane(root).setEnabled(false);
    press(kCenter);
    EXPECT_FALSE(point(root).isTouchDown);
    release(kCenter);
    plane(root).setEnabled(true);
    press(kCenter);
    EXPECT_TRUE(point(root).isTouchDown);
    point(root).setEnabled(false);  // let go; coming back does not restore the hold
    point(root).setEnabled(true);
    EXPECT_FALSE(point(root).isTouchDown);
    // The reader goes before the plane that listens to it, while the finger is still down. Neither
    // removal nor the next frame may log an error.
    destroyImmediate(*root.find("Reader"));
    destroyImmediate(*root.find("Plane"));
    step();
    EXPECT_EQ(errors(), 0);
}

TEST_F(TouchPlanes, AListenerThatSwitchesAnotherOffDuringATouchIsSkipped) {
    Object& root = level(
        "  - name: Plane\n    components: [TouchPlane]\n    children:\n"
        "      - {name: A, components: [{GuidePoint: {controlPoint: /Plane/A}}]}\n"
        "      - {name: B, components: [{GuidePoint: {controlPoint: /Plane/B}}]}\n");
    step();
    auto& a = *root.find("Plane/A")->getComponent<GuidePoint>();
    auto& b = *root.find("Plane/B")->getComponent<GuidePoint>();
    TouchPlane& p = *root.find("Plane")->getComponent<TouchPlane>();
    // A's own listener is replaced by one that switches B off in the middle of publishing. B must
    // end up without a hold, and the event must cope with a listener leaving while it runs.
    p.touchToggleListeners.disconnect(a);
    p.touchToggleListeners.connect(a, [&](Vec3, bool) { b.setEnabled(false); });
    press(kCenter);
    EXPECT_FALSE(b.isTouchDown);
    EXPECT_EQ(errors(), 0);
}

TEST_F(TouchPlanes, ASphereTravelsWithTheTouch) {
    Object& root = level(
        "  - {name: Centre, position: [0, 0, 2]}\n"
        "  - {name: Plane, components: [{TouchSphere: {center: /Centre}}]}\n");
    step();
    auto& sphere = *root.find("Plane")->getComponent<TouchSphere>();
    // The radius is the distance from the sphere's object at the origin to the centre at (0, 0,
    // 2).
    EXPECT_FLOAT_EQ(sphere.radius, 2);
    press(kCenter);
    move({300, 500});
    EXPECT_TRUE(sphere.touchInitialized);
    // After the drag the touch still lies on the surface, at the radius from the centre.
    EXPECT_NEAR(Vec3::distance(sphere.lastTouchPosition, {0, 0, 2}), 2, 1e-4f);
}

}  // namespace
}  // namespace zel::game
