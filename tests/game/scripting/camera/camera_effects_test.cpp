/*
 * Covers components that change the main camera when they are enabled: field of view, colour,
 * culling mask, position and parenting, a gradient drawn on a mesh, and a shake. Objects are
 * mostly spawned inactive and then activated, so that the enabling happens at a known frame, and
 * deactivating them shows what is restored and what stays. The shake also shares the camera with
 * the framing component: it disables the framing while it runs, and hands the camera back once its
 * offsets are removed.
 */
#include "game/scripting/camera/camera_effects.hpp"

#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "game/scripting/camera/camera_fixture.hpp"

namespace zel::game {
namespace {

class CameraEffects : public camera_testing::CameraTest {};

TEST_F(CameraEffects, FieldOfViewChangesRestoreOnDisableAndTheRestoredValueHolds) {
    struct Case {
        const char* component;
        // Expected after 30 frames, half a second. The setter is halfway from 60 to 30 by then, at
        // 45; the effect, with half the duration, has arrived at 30.
        float midway;
    } cases[] = {
        {"{SetCameraFieldOfView: {targetFieldOfView: 30, duration: 1, ease: Linear, unassignOnDisable: true}}", 45},
        {"{CameraFieldOfViewEffect: {targetFieldOfView: 30, duration: 0.5, unassignOnDisable: true}}", 30},
    };
    for (const Case& c : cases) {
        // Both cases start from the same value, which is also the one that has to come back on
        // disabling.
        camera->fieldOfView = 60;
        Object& o = spawn(std::string("name: Zoom\nactive: false\ncomponents: [") + c.component + "]");
        o.setActive(true);
        step(30);
        EXPECT_NEAR(camera->fieldOfView, c.midway, 1.5) << c.component;
        o.setActive(false);
        EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << c.component;
        step(60);  // the running change was stopped, so it cannot overwrite the restored value
        EXPECT_FLOAT_EQ(camera->fieldOfView, 60) << c.component;
    }

    // The effect goes out and comes back by itself; the setter stays where it went.
    Object& out = spawn(R"(
name: Out
active: false
components: [{CameraFieldOfViewEffect: {targetFieldOfView: 20, duration: 0.25}}, {SetCameraFieldOfView: {enabled: false, targetFieldOfView: 50, duration: 0.25}}]
)");
    out.setActive(true);
    // 15 frames are the 0.25 s out to 20. The way back takes as long again, so 35 frames in total
    // cover it.
    step(15);
    EXPECT_NEAR(camera->fieldOfView, 20, 0.5);
    step(20);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 60);
    out.getComponent<SetCameraFieldOfView>()->setEnabled(true);
    out.setActive(false);  // no restore flag: the tween runs on
    step(20);
    EXPECT_FLOAT_EQ(camera->fieldOfView, 50);
}

TEST_F(CameraEffects, MainCameraSettersColourMaskMoveAndParent) {
    camera->cullingMask = LayerMask::everything();
    Object& o = spawn(R"(
name: Setters
position: [1, 2, 3]
active: false
components:
  - SetCameraColor: {color: [1, 0, 0, 1], duration: 0.25}
  - SetCameraCullingMask: {cullingMask: 5}
  - MoveCameraTo
)");
    // The mask and the position are checked before any step, so both must be applied within the
    // enabling; only the colour needs its 0.25 s.
    o.setActive(true);
    EXPECT_EQ(o.getComponent<SetCameraCullingMask>()->optionalCamera.get(), camera);
    EXPECT_EQ(camera->cullingMask.bits, 5u);
    EXPECT_TRUE(eye->transform().position() == Vec3(1, 2, 3));
    step(20);
    EXPECT_TRUE(camera->backgroundColor == Color(1, 0, 0, 1));
    o.setActive(false);
    // The mask is put back on disabling, unlike the colour.
    EXPECT_EQ(camera->cullingMask, LayerMask::everything());
    EXPECT_TRUE(camera->backgroundColor == Color(1, 0, 0, 1));  // nothing put back

    Object& child = spawn("name: Hung\nposition: [4, 0, 0]\ncomponents: [SetCameraAsParent]");
    EXPECT_EQ(child.transform().parent(), &eye->transform());
    // Reparenting keeps the world position, so the object does not jump although its parent
    // changes.
    EXPECT_TRUE(child.transform().position() == Vec3(4, 0, 0));
}

TEST_F(CameraEffects, GradientColoursItsOwnCopyOfAQuadAndRefusesFewerVertices) {
    Object& quad = spawn(R"(
name: Sky
components: [MeshRenderer, {PrimitiveMesh: {shape: Quad}}, {GradientBackground: {topColor: [0, 0, 1, 1], bottomColor: [1, 1, 1, 1]}}]
)");
    step();
    auto* renderer = quad.getComponent<MeshRenderer>();
    const Mesh& drawn = *renderer->drawnMesh();
    // Asserted, not just expected, because the lines below index the colours.
    ASSERT_EQ(drawn.colors.size(), drawn.vertexCount());
    // Vertices 0 and 2 of the quad take the top colour, 1 and 3 the bottom one.
    EXPECT_TRUE(drawn.colors[0] == Color(0, 0, 1, 1));
    EXPECT_TRUE(drawn.colors[2] == Color(0, 0, 1, 1));
    EXPECT_TRUE(drawn.colors[1] == Color(1, 1, 1, 1));
    EXPECT_TRUE(drawn.colors[3] == Color(1, 1, 1, 1));
    // The shared quad serves other renderers too, so the colours must not end up in it.
    EXPECT_TRUE(Primitives::shared(PrimitiveType::Quad)->colors.empty());

    Object& bare = spawn("name: Bare\ncomponents: [MeshRenderer, GradientBackground]");
    auto triangle = std::make_unique<Mesh>();
    triangle->positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    triangle->submeshes = {{0, 1, 2}};
    // The renderer gets a plain pointer while the test keeps ownership, so the triangle has to
    // outlive the step that draws it.
    bare.getComponent<MeshRenderer>()->mesh = triangle.get();
    step();
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("fewer than four vertices", LogLevel::Error));
}

// The eye starts at the origin, so in the first test its local position is the shake's offset
// itself and can be compared with the bound directly.
class Shake : public camera_testing::CameraTest {
protected:
    Shake() {
        framing->updateType = FramingCamera::UpdateType::EndOfFrame;
        framing->SetTargets({&at({0, 0, 30})});  // far off: any framing step would show
        eye->transform().setPosition({0, 0, 0});
    }
    // Spawned inactive and then activated, so the shake starts here, and the framing is already
    // off when this returns.
    ShakeCamera& shaker(const char* fields) {
        Object& o = spawn(std::string("name: Shake\nactive: false\ncomponents: [{ShakeCamera: ") + fields + "}]");
        o.setActive(true);
        return *o.getComponent<ShakeCamera>();
    }
};

TEST_F(Shake, StrengthFallsWithTraumaThenTheOffsetsComeOffAndTheFramingReturns) {
    ShakeCamera& shake = shaker("{trauma: 1, TraumaExponent: 2}");
    EXPECT_FALSE(framing->enabled());
    float largest = 0;
    for (int frame = 0; frame < 59; ++frame) {
        step();
        float offset = eye->transform().localPosition().length();
        // Trauma 1 drains by 1 a second, and the exponent squares what is left. The farthest
        // offset is the corner of a cube reaching 0.75 along each axis, 1.299 from the centre. At
        // frame 30 half the trauma is left, which allows 1.299 * 0.25 = 0.325.
        float allowed = 0.75f * std::sqrt(3.0f) * std::pow(1 - frame / 60.0f, 2) + 1e-4f;
        EXPECT_LE(offset, allowed) << frame;
        EXPECT_TRUE(eye->transform().localPosition() == shake._lastPosition);  // the framing keeps off
        largest = std::max(largest, offset);
    }
    // Without this a camera that never moved would also pass the bound above.
    EXPECT_GT(largest, 0.05f);
    step(3);
    EXPECT_FALSE(shake.enabled());
    EXPECT_TRUE(framing->enabled());
    EXPECT_TRUE(shake._lastPosition == Vec3::zero());
    step();
    EXPECT_GT(eye->transform().position().z, 0.01f);  // the framing takes the camera back
}

TEST_F(Shake, EndsEvenWhenItsLastOffsetsAreZeroButIdlesUntilStressWithoutTrauma) {
    // Zero extents give zero offsets in every frame, as gradient noise does at some instants.
    ShakeCamera& flat = shaker("{trauma: 0.2, MaximumAngularShake: [0, 0, 0], MaximumTranslationShake: [0, 0, 0]}");
    // 0.2 of trauma lasts 12 frames, so 14 are enough. The end has to come from the trauma, since
    // the offsets are zero from the first frame.
    step(14);
    EXPECT_FALSE(flat.enabled());
    EXPECT_TRUE(framing->enabled());

    framing->updateCameraTransform = false;  // so that only the shake moves the camera from here on
    ShakeCamera& idle = shaker("{trauma: 0}");
    // Read here instead of assumed to be the origin, because the framing may have moved the camera
    // after the first shake ended.
    Vec3 start = eye->transform().position();
    step(30);
    EXPECT_TRUE(idle.enabled());
    EXPECT_FALSE(framing->enabled());
    EXPECT_TRUE(eye->transform().position() == start);
    // The added 0.25 drains in 15 frames; one step shows the movement and 20 more cover the end.
    idle.InduceStress(0.25f);
    step();
    EXPECT_FALSE(eye->transform().position() == start);
    step(20);
    EXPECT_FALSE(idle.enabled());
    EXPECT_TRUE(framing->enabled());
    // Offsets are added and taken off in floating point, so the return is checked with a
    // tolerance, not for equality.
    EXPECT_TRUE(Vec3::distance(eye->transform().position(), start) < 1e-5f);  // back where the shake found it
}

TEST_F(Shake, WithoutAFramingCameraItDoesNothing) {
    framing->setEnabled(true);
    // From here on framing points to a destroyed component and must not be used in this test.
    world.destroyNow(*framing);
    ShakeCamera& shake = shaker("{trauma: 1}");
    step(10);
    EXPECT_TRUE(shake.enabled());
    // The trauma does not drain either: the component waits, still enabled and without an error,
    // instead of running out unseen.
    EXPECT_FLOAT_EQ(shake._trauma, 1);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
