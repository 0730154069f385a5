/*
 * Checks guide points that travel towards a target at a limited speed instead of sticking to the
 * finger. Touches set targetWorldTouchPosition, each update moves the handle towards it, and a
 * target of zero means there is nowhere to go. Some tests go through the screen with press, move
 * and release; others write the target and isTouchDown directly and call tick, which gives exact
 * distances. MoveToTouchGuidePoint and LeftRightRunnerGuidePoint share the SteeredGuidePoint base,
 * and the tables show where they differ.
 */
#include "game/guide/points/move_to_touch_guide_point.hpp"
#include "engine/physics/rigidbody.hpp"
#include "guide_points.hpp"
#include "radius_snapper.hpp"

namespace zel::game {
namespace {

class MoveToTouchTest : public testing::GuidePoints {
protected:
    MoveToTouchTest() { Types::get<testing::RadiusSnapper>(); }

    /// A steered point named Point under the plane; its handle starts at (1, 1, 0).
    Object& buildSteered(const std::string& kind, float speed, const std::string& extra = "",
                         const std::string& plane = "TouchPlane") {
        // The plane text goes into a component list as it is, so it may be a bare type name or a
        // map with fields; extra text must bring its own leading comma.
        Object& root = level("  - name: Plane\n    components: [" + plane + "]\n    children:\n      - name: Point\n" +
                             "        components: [{" + kind + ": {controlPoint: /Plane/Point/Handle, movementSpeed: " +
                             std::to_string(speed) + ", updateType: Update}}" + extra + "]\n" +
                             "        children: [{name: Handle, position: [1, 1, 0]}]\n");
        step();
        return root;
    }
    // Looks the component up by its base type, so it works for both steered kinds.
    static SteeredGuidePoint& steered(Object& root) {
        return *root.find("Plane/Point")->getComponent<SteeredGuidePoint>();
    }
    /// Screen pixels covering `units` on the plane.
    static float pixels(float units) { return units / ((onPlane({370, 480}) - onPlane(kCenter)).length() / 100); }
};

TEST_F(MoveToTouchTest, TheOriginMeansNoTarget) {
    Object& root = buildSteered("MoveToTouchGuidePoint", 1000);
    SteeredGuidePoint& p = steered(root);
    EXPECT_EQ(p.targetWorldTouchPosition, Vec3::zero());
    step(5);
    EXPECT_EQ(handle(root), Vec3(1, 1, 0));
    // At speed 1000 one frame of 1/60 second allows over 16 units, so the 2 units to the target
    // are covered in a single step.
    p.targetWorldTouchPosition = {3, 1, 0};
    step();
    EXPECT_EQ(handle(root), Vec3(3, 1, 0));
}

TEST_F(MoveToTouchTest, ATapSendsThePointToTheLiftPoint) {
    for (float speed : {1000.0f, 1.0f}) {
        Object& root = buildSteered("MoveToTouchGuidePoint", speed);
        SteeredGuidePoint& p = steered(root);
        press(kCenter);
        EXPECT_EQ(p.targetWorldTouchPosition, Vec3(1, 1, 0));  // no jump on touch-down
        Vec2 lift = kCenter + Vec2(pixels(0.3f), 0);
        move(lift);
        release(lift);
        Vec3 spot = onPlane(lift);
        if (speed > 100) {
            EXPECT_EQ(handle(root), spot);  // covered in one step, then arrived
            EXPECT_EQ(p.targetWorldTouchPosition, Vec3::zero());
        } else {
            // Ten seconds at 1 unit a second is far more than 0.3 units needs, so the point rests
            // short because its target was dropped, not for lack of time.
            step(600);
            EXPECT_EQ(p.targetWorldTouchPosition, Vec3::zero());
            EXPECT_GT(Vec3::distance(handle(root), spot), 0.05f);  // the shrinking gap ran out first
            Vec3 rested = handle(root);
            step(10);
            EXPECT_EQ(handle(root), rested);
        }
        destroy(root);
        step();
    }
}

TEST_F(MoveToTouchTest, ADragIsNoTapAndThePointCoastsToAStop) {
    Object& root = buildSteered("MoveToTouchGuidePoint", 2);
    SteeredGuidePoint& p = steered(root);
    press(kCenter);
    Vec2 to = kCenter + Vec2(pixels(2), 0);
    move(to);
    // The target is the handle's start plus the finger's travel, not the spot under the finger;
    // here x goes from 1 to about 3.
    Vec3 aim = Vec3(1, 1, 0) + (onPlane(to) - onPlane(kCenter));
    EXPECT_EQ(p.targetWorldTouchPosition, aim);
    EXPECT_LT(handle(root).x, 1.1f);  // at most 2 units a second
    release(to);
    step(600);
    EXPECT_EQ(p.targetWorldTouchPosition, Vec3::zero());
    EXPECT_GT(handle(root).x, 1.5f);
    EXPECT_LT(handle(root).x, aim.x - 0.05f);  // stopped short of the far target
}

TEST_F(MoveToTouchTest, AFarJumpMovesTheTargetAtOnceButThePointAtSpeed) {
    Object& root = buildSteered("MoveToTouchGuidePoint", 6);
    SteeredGuidePoint& p = steered(root);
    p.targetWorldTouchPosition = {4, 1, 0};
    p.isTouchDown = true;
    // Half a second at speed 6 allows 3 units, exactly the way from x 1 to x 4; the next tick
    // covers the same 3 units of a much longer way and ends at 7.
    p.tick(0.5f);
    EXPECT_EQ(handle(root), Vec3(4, 1, 0));
    p.targetWorldTouchPosition = {40, 1, 0};
    p.tick(0.5f);
    EXPECT_EQ(handle(root), Vec3(7, 1, 0));
}

TEST_F(MoveToTouchTest, OnlyMoveToTouchKeepsThePlanesIgnoredAxes) {
    struct Case {
        std::string kind;
        float y;
    };
    for (const Case& c : {Case{"MoveToTouchGuidePoint", 1}, Case{"LeftRightRunnerGuidePoint", 3}}) {
        Object& root = buildSteered(c.kind, 100, "", "{TouchPlane: {ignoreAxisY: true}}");
        SteeredGuidePoint& p = steered(root);
        p.isTouchDown = true;
        p.targetWorldTouchPosition = {2, 3, 0};
        // A whole second at speed 100 is more than enough to arrive, so y differs only by whether
        // the kind respects the ignored axis: it stays 1 or reaches 3.
        p.tick(1);
        EXPECT_EQ(handle(root), Vec3(2, c.y, 0)) << c.kind;
        destroy(root);
        step();
    }
}

TEST_F(MoveToTouchTest, EachUpdateTypeMovesAndTheBodyKeepsItsVelocity) {
    for (const char* type : {"Update", "LateUpdate", "PhysicsUpdate"}) {
        Object& root = level(std::string("  - name: Plane\n    components: [TouchPlane]\n    children:\n") +
                             "      - name: Point\n        components: [{LeftRightRunnerGuidePoint: {controlPoint: "
                             "/Plane/Point/Handle, movementSpeed: 60, updateType: " +
                             type + "}}]\n        children: [{name: Handle, position: [1, 1, 0]}]\n");
        step();
        SteeredGuidePoint& p = steered(root);
        p.isTouchDown = true;
        p.targetWorldTouchPosition = {5, 1, 0};
        step();
        // Speed 60 for one frame is 1 unit, from x 1 to 2. Moving in two update phases would give
        // 3, and in none would leave 1.
        EXPECT_NEAR(handle(root).x, 2, 1e-3f) << type;
        destroy(root);
        step();
    }
    // With speed 0 the point adds no movement of its own, and with gravity off below nothing else
    // should alter the velocity. The plain guide point, in contrast, brings its released body to
    // rest.
    Object& root = buildSteered("LeftRightRunnerGuidePoint", 0, "", "TouchPlane");
    Object& body = *root.find("Plane/Point/Handle");
    auto& rb = body.addComponent<Rigidbody>();
    rb.setUseGravity(false);
    // The body was added after the level was built, so the point must be enabled anew to find it.
    steered(root).setEnabled(false);
    steered(root).setEnabled(true);  // looks the body up
    rb.setVelocity({1, 0, 0});
    step();
    EXPECT_EQ(rb.velocity(), Vec3(1, 0, 0));
}

TEST_F(MoveToTouchTest, ResumingAfterADelayHandsControlBackWithATarget) {
    struct Case {
        std::string kind;
        Vec3 before;
        bool keepsTarget;
    };
    // The runner keeps its target, but one left at zero starts from the point instead of beside the origin.
    for (const Case& c :
         {Case{"MoveToTouchGuidePoint", {3, 1, 0}, false}, Case{"MoveToTouchGuidePoint", {}, false},
          Case{"LeftRightRunnerGuidePoint", {3, 1, 0}, true}, Case{"LeftRightRunnerGuidePoint", {}, false}}) {
        // Speed 0 keeps the handle at (1, 1, 0), so a target that resumes there was taken from the
        // point.
        Object& root = buildSteered(c.kind, 0);
        SteeredGuidePoint& p = steered(root);
        press(kCenter);
        // The finger stays on the screen from here until the release below; stopMoving ends the
        // touch only for the point, which is why it can be handed back later.
        p.stopMoving();
        EXPECT_FALSE(p.isTouchDown);
        EXPECT_EQ(p.targetWorldTouchPosition, Vec3(1, 1, 0));
        p.targetWorldTouchPosition = c.before;
        p.resumeTouchAfterDelay(0.1f);
        // The delay of 0.1 seconds is about 6 frames: 3 steps are too few, 10 in all are enough.
        step(3);
        EXPECT_FALSE(p.isTouchDown);
        step(7);
        EXPECT_TRUE(p.isTouchDown) << c.kind;
        Vec3 resumed = p.targetWorldTouchPosition;
        if (c.keepsTarget)
            EXPECT_GT(resumed.x, 1.5f);  // shrunk by coasting meanwhile, but kept
        else
            EXPECT_EQ(resumed, Vec3(1, 1, 0)) << c.kind;
        move(kCenter + Vec2(pixels(1), 0));
        // The move is added to the resumed target, so a point that restarts at x 1 now aims at x
        // 2.
        EXPECT_NEAR(p.targetWorldTouchPosition.x, resumed.x + 1, 1e-3f) << c.kind;
        release(kCenter);
        destroy(root);
        step();
    }
}

TEST_F(MoveToTouchTest, TheSnapperOnItsObjectShapesTheTarget) {
    Object& root = buildSteered("MoveToTouchGuidePoint", 1, ", {RadiusSnapper: {radius: 2}}");
    // The cast is unchecked and holds only because the level above was built with
    // MoveToTouchGuidePoint.
    auto& p = static_cast<MoveToTouchGuidePoint&>(steered(root));
    press(kCenter);
    EXPECT_TRUE(p.snapper);
    move(kCenter + Vec2(pixels(5), 0));
    // Unsnapped, the target would be about (6, 1, 0), some 6 units from the origin; the snapper
    // pulls it back to its radius of 2.
    EXPECT_NEAR(p.targetWorldTouchPosition.length(), 2, 1e-4f);
    release(kCenter + Vec2(pixels(5), 0));

    // A tap beyond the rule cannot send the point there either.
    Vec2 far = kCenter + Vec2(pixels(6), 0);
    // Makes sure the tap really lands outside the radius, or the limits below would hold without a
    // snapper.
    ASSERT_GT(onPlane(far).length(), 2.5f);
    press(far);
    release(far);
    // An upper limit and not an equality, since a target that has been dropped is zero and is
    // allowed too.
    EXPECT_LE(p.targetWorldTouchPosition.length(), 2 + 1e-4f);
    step(600);
    EXPECT_LE(handle(root).length(), 2 + 1e-3f);
}

}  // namespace
}  // namespace zel::game
