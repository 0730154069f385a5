/*
 * Checks small components that change a guide point, a touch plane or the input settings when
 * enabled or while they run. Except for two tests that write their own levels, buildWith puts the
 * component under test on an inactive Setter object beside one guide point, and the test activates
 * Setter when the scene is ready. Results are read from the point, the plane, the handle's
 * position or the static Input state. Checks made without a step after activation demand that the
 * component acts at once.
 */
#include "../points/guide_points.hpp"
#include "engine/input/input.hpp"
#include "game/guide/scripting/control_point_movers.hpp"
#include "game/guide/scripting/guide_setters.hpp"

namespace zel::game {
namespace {

using testing::FixedProgressBehavior;

class GuideScripting : public testing::GuidePoints {
protected:
    // Multi-touch is static state that outlives the world, so it is switched back on here however
    // a test ended.
    ~GuideScripting() override { Input::setMultiTouchEnabled(true); }
    /// A level with one guide point (Plane/Point, handle at (1, 1, 0)) and a disabled Setter object.
    Object& buildWith(const std::string& setter) {
        // Paths start at the level's root, and the part after a colon names a component on that
        // object.
        Object& root = level(
            "  - name: Plane\n    components: [TouchPlane]\n    children:\n      - name: Point\n"
            "        components: [{GuidePoint: {controlPoint: /Plane/Point/Handle}}, FixedProgressBehavior]\n"
            "        children: [{name: Handle, position: [1, 1, 0]}]\n"
            "  - name: Setter\n    active: false\n    components: [" +
            setter + "]\n");
        // One frame with Setter still inactive lets the plane and the point start before the
        // component does.
        step();
        return root;
    }
    static Object& setter(Object& root) { return *root.find("Setter"); }
    static FixedProgressBehavior& behavior(Object& root) {
        return *root.find("Plane/Point")->getComponent<FixedProgressBehavior>();
    }
};

TEST_F(GuideScripting, AutocompleteWaitsTenFramesEachTimeItIsEnabled) {
    Object& root = buildWith("{AutocompleteGuidePoint: {guidePoint: /Plane/Point:GuidePoint}}");
    setter(root).setActive(true);
    // The flag is checked on both sides of the limit: false after nine frames, true after the
    // tenth.
    step(9);
    EXPECT_FALSE(point(root).autocompleted);
    step();
    EXPECT_TRUE(point(root).autocompleted);
    EXPECT_EQ(behavior(root).autocompletions, 1);
    auto& c = *setter(root).getComponent<AutocompleteGuidePoint>();
    // Switching off and on between two frames starts a new wait of ten. The point's flag is
    // already true by now, so the behaviour's counter is what shows the second completion.
    c.setEnabled(false);
    c.setEnabled(true);
    step(10);
    EXPECT_EQ(behavior(root).autocompletions, 2);
}

TEST_F(GuideScripting, OneShotSettersActWhenEnabled) {
    Object& root = buildWith(
        "{SetAllowAutocomleteGuidePoint: {guidePoint: /Plane/Point:GuidePoint}},"
        " {SetGuidePointTouchPaused: {guidePoints: [/Plane/Point:GuidePoint]}},"
        " {SetTouchPlaneMovementScale: {plane: /Plane:TouchPlane, movementScale: 0.5}}");
    // The touch is held first so that the test can see the pause let go of it.
    press(kCenter);
    ASSERT_TRUE(point(root).isTouchDown);
    // No step follows, so all three setters have to do their work inside this call.
    setter(root).setActive(true);
    EXPECT_FALSE(point(root).allowAutocomplete);
    EXPECT_TRUE(point(root).isTouchPaused);
    EXPECT_FALSE(point(root).isTouchDown);
    EXPECT_EQ(root.find("Plane")->getComponent<TouchPlane>()->movementScale, 0.5f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(GuideScripting, CancelOverlappingTouchesReachesOnlyALevelAbove) {
    // Makes the type known before the YAML names it.
    Types::get<BlendShapeLevel>();
    Object& root = spawn(
        "name: Level\ncomponents: [BlendShapeLevel, {SetCancelOverlapingGuidePoints: {cancelOverlappingGuide: "
        "false}}]\n"
        "children:\n  - {name: Setter, components: [{SetCancelOverlapingGuidePoints: {cancelOverlappingGuide: false}}],"
        " active: false}\n");
    auto& level = *root.getComponent<BlendShapeLevel>();
    EXPECT_TRUE(level.cancelOverlappingGuide);  // the one on the root finds no level
    // From the child the search upwards meets the level on the root, and the flag changes without
    // a frame passing.
    root.find("Setter")->setActive(true);
    EXPECT_FALSE(level.cancelOverlappingGuide);
}

TEST_F(GuideScripting, TouchScaleForAllSparesLoweredPlanes) {
    struct Case {
        bool spareLowered;
        float lowered;
    };
    // Plane A starts at 1 and ends at 1.2 in both cases. Plane B starts at 0.7, below one, so it
    // keeps 0.7 when lowered planes are spared and gets 1.2 when they are not.
    for (Case c : {Case{true, 0.7f}, Case{false, 1.2f}}) {
        Object& root = level(
            "  - {name: A, components: [TouchPlane], children: [{name: P, components: [GuidePoint]}]}\n"
            "  - {name: B, components: [{TouchPlane: {movementScale: 0.7}}], children: [{name: P, active: false,"
            " components: [GuidePoint]}]}\n"
            "  - {name: Setter, components: [{SetTouchScaleForAllGuidePoints: {touchMovementScale: 1.2,"
            " ignoreTouchPlanesWithMovementScaleBelowOne: " +
            std::string(c.spareLowered ? "true" : "false") + "}}]}\n");
        // The point under B is inactive and gets its plane by hand. B still changes in the second
        // case, so the setter reaches inactive points as well.
        root.find("B/P")->getComponent<GuidePoint>()->touchPlane = root.find("B")->getComponent<TouchPlane>();
        // The setter waits before it acts: A still has 1 after three frames and has 1.2 after
        // five.
        step(3);
        EXPECT_EQ(root.find("A")->getComponent<TouchPlane>()->movementScale, 1);
        step(2);
        EXPECT_EQ(root.find("A")->getComponent<TouchPlane>()->movementScale, 1.2f);
        EXPECT_EQ(root.find("B")->getComponent<TouchPlane>()->movementScale, c.lowered);
        destroy(root);
        // A frame passes so that the old level is gone before the next case spawns another.
        step();
    }
}

TEST_F(GuideScripting, MultiTouchIsRestoredOnlyWhenAsked) {
    for (bool restore : {true, false}) {
        Input::setMultiTouchEnabled(true);
        Object& root = buildWith("{SetMultiTouchEnabled: {multiTouchEnabled: false, restoreOnDisable: " +
                                 std::string(restore ? "true" : "false") + "}}");
        setter(root).setActive(true);
        EXPECT_FALSE(Input::multiTouchEnabled());
        setter(root).setActive(false);
        // Restoring brings back the value from before the setter, here on; without it the setting
        // stays off.
        EXPECT_EQ(Input::multiTouchEnabled(), restore);
        destroy(root);
        step();
    }
}

TEST_F(GuideScripting, ChangingTheRotationKeepsTheControlPoint) {
    Object& root = buildWith("{ChangeGuidePointRotation: {guidePoint: /Plane/Point:GuidePoint}}");
    // The component has no field for the angle: it gives the point the rotation of its own object.
    // The handle is a child of the point, so a quarter turn about y alone would swing it from x =
    // 1 to x = 0.
    setter(root).transform().setEulerAngles({0, 90, 0});
    setter(root).setActive(true);
    step();
    EXPECT_NEAR(root.find("Plane/Point")->transform().eulerAngles().y, 90, 1e-3f);
    EXPECT_EQ(handle(root), Vec3(1, 1, 0));
}

TEST_F(GuideScripting, MoveConstantlyHoldsStillWhileTouched) {
    Object& root =
        buildWith("{MoveGuideControlPointConstantly: {guidePoint: /Plane/Point:GuidePoint, moveDelta: [6, 0, 0]}}");
    setter(root).setActive(true);
    // moveDelta is per second: ten frames are 1/6 s, so 6 units per second carry x from 1 to 2.
    step(10);
    EXPECT_NEAR(handle(root).x, 2, 1e-3f);
    press(kCenter);
    // Read after the press frame, so movement made during that frame does not count against the
    // hold.
    float held = handle(root).x;
    step(10);
    EXPECT_EQ(handle(root).x, held);
    release(kCenter);
    step(10);
    // One frame is worth 0.1 units, so the tolerance accepts a release frame that moved the handle
    // as well as one that did not.
    EXPECT_NEAR(handle(root).x, held + 1, 0.11f);
}

TEST_F(GuideScripting, MoveOnTouchTweensOneAxisAndReportsArrivalOnlyWhileHeld) {
    Object& root = buildWith(
        "{MoveGuideControlPointOnTouch: {guidePoint: /Plane/Point:GuidePoint, axis: [0, 1, 0],"
        " valueWhenTouchUp: [0, 1, 0], valueWhenTouchDown: [9, 3, 9], duration: 0.5}}");
    auto& mover = *setter(root).getComponent<MoveGuideControlPointOnTouch>();
    int ups = 0, downs = 0;
    mover.touchUpListeners.addListener(mover, [&ups] { ++ups; });
    mover.touchDownListeners.addListener(mover, [&downs] { ++downs; });
    setter(root).setActive(true);
    step();
    press(kCenter);
    // Forty frames, about 0.67 s, outlast the 0.5 s tween.
    step(40);
    EXPECT_EQ(handle(root), Vec3(1, 3, 0));  // only y, the first axis set
    EXPECT_EQ(downs, 1);
    release(kCenter);
    // The up listeners have fired by the end of the release frame, long before the handle is back
    // at y = 1, whereas the down listeners report the arrival.
    EXPECT_EQ(ups, 1);
    press(kCenter);
    step(5);
    release(kCenter);  // before the down move arrives: it turns back from where it is
    EXPECT_EQ(ups, 2);
    // The earlier way back had barely begun when the second press came, so y is still well above
    // 1. The down move was cut short, so downs stays at 1 to the end.
    float turned = handle(root).y;
    EXPECT_GT(turned, 1.05f);
    step(40);
    EXPECT_EQ(handle(root), Vec3(1, 1, 0));
    EXPECT_EQ(downs, 1);
    setter(root).setActive(false);
    setter(root).setActive(true);  // subscribed once only
    // A mover that still listened would bring y to 3 within these frames.
    press(kCenter);
    step(40);
    EXPECT_EQ(handle(root), Vec3(1, 1, 0));
    EXPECT_EQ(errors(), 0);
}

TEST_F(GuideScripting, MoveOnTouchOutlivesItsReader) {
    Object& root = buildWith("{MoveGuideControlPointOnTouch: {guidePoint: /Plane/Point:GuidePoint, axis: [1, 0, 0]}}");
    setter(root).setActive(true);
    step();
    // The reader goes first, so switching the mover off afterwards must cope with a reader that no
    // longer exists.
    destroy(*root.find("Reader"));
    step();
    setter(root).setActive(false);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
