/*
 * Checks the components that stand between a dragged control point and the point that follows it,
 * and that limit, compress or delay the movement. The axis and sphere limiters give their answer
 * within applyTransformation and may also move the control point back, while the smoothing ones
 * use that call to start and do their chasing in later frames. The ragdoll limiter swaps the
 * roles: the finger gets a new proxy and the former control point becomes the output. Its tests
 * therefore look up the guide point's control point after the first frame.
 */
#include "game/guide/points/control_point_transformation.hpp"
#include "engine/physics/rigidbody.hpp"
#include "guide_points.hpp"

namespace zel::game {
namespace {

class ControlPointTransformationTest : public testing::GuidePoints {
protected:
    // The component must sit on Plane/Point, since the lookup is dereferenced without a check.
    template <class T>
    T& transformation(Object& root) {
        return *root.find("Plane/Point")->getComponent<T>();
    }
    static Transform& handleOf(Object& root) { return root.find("Plane/Point/Handle")->transform(); }
};

TEST_F(ControlPointTransformationTest, AxisLimiterCompressesAndBoundsOffsets) {
    // Offsets up to 1 pass unchanged, the part beyond is multiplied by (2 - 1) / (3 - 1) = 0.5,
    // and the result stops at 2: an offset of 2 gives 1 + 1 * 0.5 = 1.5, and 5 would give 3 but is
    // cut to 2. The control point itself is held back only at the boundary: with 4, an offset of 6
    // is put back to 4, while 3.5 stays where it is.
    struct Case {
        float boundary, offset, transformed, heldAt;
    };
    // min 1, control point max 3, limited max 2: scale 0.5. Origin at x = 1 so that signs and bases both count.
    for (Case c : {Case{10, 0.5f, 0.5f, 0.5f}, Case{10, 2, 1.5f, 2}, Case{10, 5, 2, 5}, Case{10, -2, -1.5f, -2},
                   Case{4, 6, 2, 4}, Case{4, -6, -2, -4}, Case{4, 3.5f, 2, 3.5f}}) {
        Object& root = build(
            ", {ControlPointAxisLimiter: {guidePoint: /Plane/Point:GuidePoint, axis: X, minDistance: 1,"
            " limitedMaxDistance: 2, controlPointMaxDistance: 3, controlPointMovementBoundaryDistance: " +
                std::to_string(c.boundary) + ", origin: /Plane/Point/Origin}}",
            ", {name: Origin, position: [1, 0, 0]}");
        auto& limiter = transformation<ControlPointAxisLimiter>(root);
        EXPECT_FLOAT_EQ(limiter.scale, 0.5f);
        // The y and z values differ from the origin's, so a limiter that worked on the wrong axis
        // would show.
        handleOf(root).setPosition({1 + c.offset, 2, 3});
        limiter.applyTransformation();
        EXPECT_NEAR(limiter.transformedControlPoint->position().x - 1, c.transformed, 1e-5f) << c.offset;
        EXPECT_NEAR(handleOf(root).position().x - 1, c.heldAt, 1e-5f) << c.offset;
        EXPECT_EQ(limiter.transformedControlPoint->position().y, 2);  // the other axes follow
        EXPECT_EQ(limiter.transformedControlPoint->position().z, 3);
        destroy(root);
        // The frame lets the removal go through before the next case builds objects with the same
        // names.
        step();
    }
}

TEST_F(ControlPointTransformationTest, TheMadePointLivesUnderTheLevelAtTheOrigin) {
    // Neither the guide point nor the output is named, so the component has to take the GuidePoint
    // on its own object and make the output itself.
    Object& root = build(", ControlPointSmoothing");
    auto& smoothing = transformation<ControlPointSmoothing>(root);
    ASSERT_TRUE(smoothing.transformedControlPoint);
    EXPECT_EQ(smoothing.guidePoint.get(), &point(root));
    EXPECT_EQ(smoothing.transformedControlPoint->object().name(), "TransformedControlPoint");
    EXPECT_EQ(smoothing.transformedControlPoint->parent(), &root.transform());
}

TEST_F(ControlPointTransformationTest, OnTheLevelsRootThePointIsMadeAtTheSceneRoot) {
    Object& root = level("  - {name: Handle, position: [1, 1, 0]}");
    // The guide point is added first, so it is already there for the smoothing that looks for it
    // on the same object.
    root.addComponent<GuidePoint>().controlPoint = &root.find("Handle")->transform();
    auto& smoothing = root.addComponent<ControlPointSmoothing>();
    step();
    ASSERT_TRUE(smoothing.transformedControlPoint);
    EXPECT_EQ(smoothing.transformedControlPoint->parent(), nullptr);
    EXPECT_EQ(errors(), 0);
}

TEST_F(ControlPointTransformationTest, SphereLimiterFollowsInsideAndCompressesOutside) {
    Object& root = build(
        ", {ControlPointSphereLimiter: {guidePoint: /Plane/Point:GuidePoint, minRadius: 1, limitedMaxRadius: 2,"
        " controlPointMaxRadius: 3, controlPointMovementBoundaryRadius: 4, center: /Plane/Point/Center}}",
        ", {name: Center, position: [0, 1, 0]}");
    auto& limiter = transformation<ControlPointSphereLimiter>(root);
    struct Case {
        Vec3 offset, transformed, heldAt;
    };
    // The same compression as on an axis, applied to the distance from the centre with the
    // direction kept. At 3.5 the formula gives 1 + 2.5 * 0.5 = 2.25, cut to 2, and the handle
    // stays because it is inside the boundary of 4; at 6 the handle too is put back, to 4.
    for (Case c : {Case{{0.5f, 0, 0}, {0.5f, 0, 0}, {0.5f, 0, 0}}, Case{{0, 2, 0}, {0, 1.5f, 0}, {0, 2, 0}},
                   Case{{0, 0, -3.5f}, {0, 0, -2}, {0, 0, -3.5f}}, Case{{6, 0, 0}, {2, 0, 0}, {4, 0, 0}}}) {
        handleOf(root).setPosition(Vec3(0, 1, 0) + c.offset);
        limiter.applyTransformation();
        EXPECT_EQ(limiter.transformedControlPoint->position(), Vec3(0, 1, 0) + c.transformed) << c.offset.x;
        EXPECT_EQ(handleOf(root).position(), Vec3(0, 1, 0) + c.heldAt);
    }
}

TEST_F(ControlPointTransformationTest, SmoothingStartsOnTheFirstSyncAndLagsBehind) {
    Object& root = build(", {ControlPointSmoothing: {smoothing: 0.25}}");
    auto& smoothing = transformation<ControlPointSmoothing>(root);
    Transform& out = *smoothing.transformedControlPoint;
    // The first sync puts the output straight onto the control point, so the chase does not begin
    // from wherever the output was made.
    smoothing.applyTransformation();
    EXPECT_TRUE(smoothing.initialized);
    EXPECT_EQ(out.position(), Vec3(1, 1, 0));
    handleOf(root).setPosition({5, 1, 0});
    smoothing.applyTransformation();  // later syncs leave the lag alone
    EXPECT_EQ(out.position(), Vec3(1, 1, 0));
    // A frame covers a quarter of what is left: 1 + 4 * 0.25 = 2, then 2 + 3 * 0.25 = 2.75.
    step();
    EXPECT_NEAR(out.position().x, 2, 1e-4f);
    step();
    EXPECT_NEAR(out.position().x, 2.75f, 1e-4f);
}

TEST_F(ControlPointTransformationTest, TaperJumpsOntoTheControlPointWithinItsRadius) {
    Object& root = build(", {ControlPointTaper: {smoothing: 0.1, minRadius: 1}}");
    auto& taper = transformation<ControlPointTaper>(root);
    Transform& out = *taper.transformedControlPoint;
    taper.applyTransformation();
    // Starts 1.05 away, just outside the radius of 1. The first frame covers a tenth, 0.105, and
    // leaves 0.945, which the second frame finds inside the radius and closes completely.
    handleOf(root).setPosition({1 + 1.05f, 1, 0});
    step();
    EXPECT_NEAR(out.position().x, 1 + 0.105f, 1e-4f);  // chased a tenth of the way
    step();
    EXPECT_EQ(out.position(), handleOf(root).position());  // 0.945 away: sticks to it
}

class StretchingLimiterTest : public ControlPointTransformationTest {
protected:
    // A limb one unit out from its parent bone; the guide point's handle is jointed to it.
    Object& buildRagdoll() {
        // Both bodies are kinematic, so gravity and the joint do not move them and changes of
        // position come from the limiter or from the test.
        Object& root = level(
            "  - name: Upper\n    children:\n"
            "      - {name: Limb, position: [1, 0, 0], components: [{Rigidbody: {isKinematic: true}}]}\n"
            "  - name: Plane\n    components: [TouchPlane]\n    children:\n"
            "      - name: Point\n"
            "        components: [{GuidePoint: {controlPoint: /Plane/Point/Handle}}, "
            "ControlPointRagdollStretchingLimiter]\n"
            "        children:\n"
            "          - name: Handle\n            position: [1, 0, 0]\n"
            "            components: [{Rigidbody: {isKinematic: true, useGravity: false}},"
            " {ConfigurableJoint: {connectedBody: /Upper/Limb:Rigidbody}}]\n");
        // The limiter puts its proxy in place during this frame, so a control point looked up
        // earlier would be the former one.
        step();
        return root;
    }
    static ControlPointRagdollStretchingLimiter& limiter(Object& root) {
        return *root.find("Plane/Point")->getComponent<ControlPointRagdollStretchingLimiter>();
    }
};

TEST_F(StretchingLimiterTest, TheFingerDragsAProxyAndTheLimbFollowsTheFormerPoint) {
    Object& root = buildRagdoll();
    auto& l = limiter(root);
    GuidePoint& p = point(root);
    Transform* proxy = p.controlPoint.get();
    ASSERT_TRUE(proxy);
    EXPECT_EQ(proxy->object().name(), "TransformedControlPoint");
    EXPECT_EQ(proxy->parent(), &root.find("Plane/Point")->transform());
    EXPECT_EQ(proxy->position(), Vec3(1, 0, 0));
    EXPECT_EQ(l.transformedControlPoint.get(), &handleOf(root));
    EXPECT_FALSE(p.controlPointRb);  // the handle's body belongs to the former point

    // The first sync happens while the proxy still rests on the limb. The limb's rest length of 1
    // sets the limit to 1.5, so in the second sync a proxy at x = 4 comes back to 1 + 1.5 = 2.5.
    l.applyTransformation();
    proxy->setPosition({4, 0, 0});
    l.applyTransformation();
    EXPECT_EQ(l.bone.get(), &root.find("Upper/Limb")->transform());
    EXPECT_EQ(l.parentBone.get(), &root.find("Upper")->transform());
    EXPECT_FLOAT_EQ(l.maxDistanceFromParentBone, 1.5f);
    EXPECT_EQ(proxy->position(), Vec3(2.5f, 0, 0));       // pulled back to 1.5 from the limb
    EXPECT_EQ(handleOf(root).position(), Vec3(1, 0, 0));  // the limb moves only in the frame hook
}

TEST_F(StretchingLimiterTest, AStretchedLimbIsPulledOnlyInward) {
    Object& root = buildRagdoll();
    auto& l = limiter(root);
    Transform& proxy = *point(root).controlPoint;
    l.applyTransformation();
    press(kCenter);
    proxy.setPosition({2, 0, 0});
    // The former control point goes from 1 toward the proxy at 2, so one frame brings it to 1.25.
    step();
    EXPECT_NEAR(handleOf(root).position().x, 1.25f, 1e-4f);  // a quarter of the way per frame

    // With the limb 1.6 from its parent bone, a pull further out is refused, while one back toward
    // the parent still goes ahead.
    root.find("Upper/Limb")->transform().setPosition({1.6f, 0, 0});  // past 1.5 times its rest length
    Vec3 held = handleOf(root).position();
    proxy.setPosition({2.5f, 0, 0});
    step();
    EXPECT_EQ(handleOf(root).position(), held);
    proxy.setPosition({0.6f, 0, 0});  // behind the limb
    step();
    // From 1.25 a quarter of the way to 0.6 ends at 1.0875.
    EXPECT_NEAR(handleOf(root).position().x, held.x + (0.6f - held.x) * 0.25f, 1e-4f);
}

TEST_F(StretchingLimiterTest, ReleasingSendsTheProxyBackAndATouchStopsTheReturn) {
    Object& root = buildRagdoll();
    auto& l = limiter(root);
    Transform& proxy = *point(root).controlPoint;
    l.applyTransformation();
    press(kCenter);
    proxy.setPosition({2, 0, 0});
    release(kCenter);
    // Read right after the release, before a frame can move it; the proxy has to come back to
    // exactly this spot.
    Vec3 limb = handleOf(root).position();
    step(20);
    EXPECT_EQ(proxy.position(), limb);

    press(kCenter);
    proxy.setPosition({2, 0, 0});
    release(kCenter);
    // Three frames leave the return part way. The check against limb.x + 0.01 confirms it, as a
    // proxy already back would stand still even without the touch.
    step(3);
    press(kCenter);
    Vec3 stopped = proxy.position();
    EXPECT_GT(stopped.x, limb.x + 0.01f);
    // As many frames as the full return was given above, so a return still running would show as
    // movement.
    step(20);
    EXPECT_NEAR(proxy.position().x, stopped.x, 1e-4f);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
