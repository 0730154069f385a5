/*
 * Checks the plain GuidePoint through its touch life: initialising, dragging, pausing, cancelling,
 * autocompleting and driving a rigid body. Touches are simulated in screen pixels, and the
 * expected handle positions come from projecting the same pixels onto the plane. The handle starts
 * at (1, 1, 0) and moves by the finger's travel, so it does not jump to the finger.
 */
#include "engine/physics/rigidbody.hpp"
#include "game/services/haptics/vibration_manager.hpp"
#include "guide_points.hpp"
#include "platform/local/local_services.hpp"
#include "platform/platform.hpp"

namespace zel::game {
namespace {

using testing::FixedProgressBehavior;

class GuidePointBase : public testing::GuidePoints {
protected:
    // Counts light impacts over the whole list of played haptics, so the result is a running total
    // and not the number since the last call.
    static size_t impacts() {
        size_t n = 0;
        for (auto& p : platform::Platform::current().localHaptics().played()) n += p.kind == HapticKind::LightImpact;
        return n;
    }
};

TEST_F(GuidePointBase, IsInitialisedAFewFramesAfterItsFirst) {
    Object& root = build();
    GuidePoint& p = point(root);
    EXPECT_FALSE(p.isInitialized());  // the circle stays hidden meanwhile
    // build has already taken one step, so the point is not ready after one frame but is after
    // three.
    step(2);
    EXPECT_TRUE(p.isInitialized());
    EXPECT_EQ(p.touchPlane.get(), root.find("Plane")->getComponent<TouchPlane>());
}

TEST_F(GuidePointBase, APausedPointIgnoresMovesAndResumesWithoutAJump) {
    Object& root = build();
    press(kCenter);
    point(root).setTouchPaused(true);
    move({300, 480});
    EXPECT_EQ(handle(root), Vec3(1, 1, 0));
    EXPECT_TRUE(point(root).isTouchDown);
    point(root).setTouchPaused(false);
    move({310, 480});
    // Only the 10 pixels from 300 to 310 count: the move made during the pause still shifted the
    // reference spot, though not the handle.
    EXPECT_NEAR(handle(root).x, 1 + onPlane({310, 480}).x - onPlane({300, 480}).x, 1e-4f);
    point(root).cancelTouch();
    move({400, 480});
    EXPECT_NEAR(handle(root).x, 1 + onPlane({310, 480}).x - onPlane({300, 480}).x, 1e-4f);
}

TEST_F(GuidePointBase, AnAutocompletedPointRefusesTouchDownsAndRepeatsItsFeedback) {
    Object& root = build(", FixedProgressBehavior");
    auto& behavior = *root.find("Plane/Point")->getComponent<FixedProgressBehavior>();
    GuidePoint& p = point(root);
    EXPECT_EQ(behavior.guidePoint.get(), &p);
    EXPECT_FALSE(p.autocomplete(0.5f));
    // The second call returns false as well, yet it reaches the behaviour and plays the haptic
    // again, hence the counts of 2 below.
    EXPECT_TRUE(p.autocomplete(0.5f) == false && p.autocompleted);
    EXPECT_EQ(behavior.autocompletions, 2);
    EXPECT_EQ(impacts(), 2u);
    press(kCenter);
    EXPECT_FALSE(p.isTouchDown);
    move({300, 500});
    EXPECT_EQ(handle(root), Vec3(1, 1, 0));
    release({300, 500});
    EXPECT_FALSE(p.isTouchDown);
    EXPECT_EQ(errors(), 0);
}

TEST_F(GuidePointBase, WithoutABehaviourProgressAndScaleAreOne) {
    Object& root = build();
    GuidePoint& p = point(root);
    EXPECT_EQ(p.getProgress(), 1);
    // Progress 0 would give a scale of 0.65 with a behaviour attached; without one the scale does
    // not depend on progress.
    EXPECT_EQ(p.getGuidePointSpriteScaleForProgress(0), 1);
    EXPECT_TRUE(p.canAutocomplete());
    press(kCenter);
    EXPECT_FALSE(p.canAutocomplete());
}

TEST_F(GuidePointBase, ARigidBodyIsKinematicWhileHeldAndStill) {
    for (bool couple : {true, false}) {
        Object& root = build("", std::string(", {name: Body, components: [{Rigidbody: {useGravity: false}}]}"));
        GuidePoint& p = point(root);
        p.makeKinematicWhenTouchLifted = couple;
        p.controlPoint = &root.find("Plane/Point/Body")->transform();
        // The control point was swapped from Handle to Body after the level was built, and the
        // cached body is refreshed only by enabling the point anew.
        p.setEnabled(false);
        p.setEnabled(true);  // looks the body up again
        auto& body = *root.find("Plane/Point/Body")->getComponent<Rigidbody>();
        ASSERT_EQ(p.controlPointRb.get(), &body);
        bool before = body.isKinematic();
        press(kCenter);
        EXPECT_EQ(body.isKinematic(), couple ? true : before);
        move({300, 480});
        if (couple) {
            EXPECT_NEAR(body.transform().position().x, onPlane({300, 480}).x, 1e-3f);
        }
        release({300, 480});
        EXPECT_EQ(body.isKinematic(), couple ? false : before);
        // The push comes after the release and gravity is off, so a velocity of zero two steps
        // later means the point itself stopped the body, coupled or not.
        body.setVelocity({1, 0, 0});
        step(2);
        EXPECT_EQ(body.velocity(), Vec3::zero());
        destroyImmediate(root);
    }
}

TEST_F(GuidePointBase, TheTouchDistanceLeavesOutIgnoredAxes) {
    Object& root = build();
    TouchPlane& plane = *point(root).touchPlane;
    plane.lastRawTouchPosition = {4, 5, 0};
    plane.ignoreAxisY = true;
    // From the handle at (1, 1, 0) to the touch at (4, 5, 0) is (3, 4, 0), so 5 in full and 3 once
    // y is left out.
    EXPECT_FLOAT_EQ(point(root).getTouchDistanceToControlPoint(), 5);
    EXPECT_FLOAT_EQ(point(root).getTouchDistanceToControlPointRespectIgnoredAxis(), 3);
}

}  // namespace
}  // namespace zel::game
