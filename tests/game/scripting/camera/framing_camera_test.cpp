/*
 * Checks the pose a framing camera computes for a set of targets, and the damped motion that
 * carries the camera there. The fixture spawns one camera object twenty units behind the origin,
 * and the tests hand it targets through SetTargets. Geometry tests read the goal from
 * TargetPositionAndRotation or apply it at once with alignCameraImmediately, while motion tests
 * advance the world with step and look at the transform afterwards. The remaining tests cover a
 * target that vanishes, pose equality and the editor preview.
 */
#include "game/scripting/camera/framing_camera.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "support/world_test.hpp"

#include <cmath>

namespace zel::game {
namespace {

class Framing : public zel::testing::WorldTest {
protected:
    Framing() {
        eye = &spawn(R"(
name: Eye
tag: MainCamera
position: [0, 0, -20]
components: [{Camera: {fieldOfView: 60, aspect: 1}}, FramingCamera]
)");
        framing = eye->getComponent<FramingCamera>();
        camera = eye->getComponent<Camera>();
    }
    // Creates a new object on every call and leaves it in the world. Objects from earlier calls
    // still exist, but they count for the framing only while their pointers are in its target
    // list.
    Object& target(Vec3 at) {
        Object& o = world.createObject("Target");
        o.transform().setPosition(at);
        return o;
    }
    Object* eye;
    FramingCamera* framing;
    Camera* camera;
};

TEST_F(Framing, TakesItsCameraOnCreationAndTheFixedOrientationAlone) {
    EXPECT_EQ(framing->getCamera(), camera);
    EXPECT_EQ(framing->objectToOrient.get(), &eye->transform());
    EXPECT_EQ(framing->updateType, FramingCamera::UpdateType::PhysicsUpdate);

    framing->Pitch = 30;
    framing->Yaw = 45;
    framing->SetTargets({&target({1, 2, 3})});
    PositionAndRotation pose = framing->TargetPositionAndRotation();
    EXPECT_TRUE(pose.Rotation == Quat::euler(30, 45, 0));
    // One target: the cone apexes meet the plane 3 units on, so the camera stands on the target.
    EXPECT_TRUE(pose.Position == Vec3(1, 2, 3)) << pose.Position.x << " " << pose.Position.y << " " << pose.Position.z;
}

// At aspect 2 the view is twice as wide as high, so points spread 6 by 6 fill the height first; at
// aspect 0.5 the width is the tight side. The mixed depths check that nearer points, which need
// more room, are not cut off.
TEST_F(Framing, EveryTargetLiesInViewAndTheWiderAxisDecidesTheDistance) {
    struct Case {
        float aspect;
        std::vector<Vec3> points;
        float padding;
    } cases[] = {
        {1, {{-2, 0, 0}, {2, 0, 0}}, 0},
        {0.5f, {{-3, -1, 2}, {3, 4, 0}, {0, 0, 6}}, 0},
        {2, {{-3, -3, 0}, {3, 3, 0}}, 0},
        {1, {{-2, 0, 0}, {2, 1, 5}}, 1.5f},
    };
    for (const Case& c : cases) {
        camera->aspect = c.aspect;
        framing->PaddingLeft = framing->PaddingRight = framing->PaddingUp = framing->PaddingDown = c.padding;
        std::vector<Ref<Object>> targets;
        for (Vec3 p : c.points) targets.push_back(&target(p));
        framing->SetTargets(targets);
        framing->alignCameraImmediately();
        float edge = 0;
        for (Vec3 p : c.points) {
            // Viewport x and y run from 0 to 1 across the view and z is the distance ahead. The
            // slack absorbs rounding for points lying exactly on the border, and z must be checked
            // too, since a point behind the camera can also project into the 0 to 1 range.
            Vec3 v = camera->worldToViewportPoint(p);
            EXPECT_GE(v.x, -1e-4f) << c.aspect;
            EXPECT_LE(v.x, 1 + 1e-4f) << c.aspect;
            EXPECT_GE(v.y, -1e-4f) << c.aspect;
            EXPECT_LE(v.y, 1 + 1e-4f) << c.aspect;
            EXPECT_GT(v.z, 0) << c.aspect;
            // Keeps the largest offset from the view's centre on either axis. An offset of 0.5 is
            // the border, so one tight axis is enough while the other may have room left.
            edge = std::max({edge, std::abs(v.x - 0.5f), std::abs(v.y - 0.5f)});
        }
        // Unpadded framings touch the edge of the view on the deciding axis.
        if (c.padding == 0) {
            EXPECT_NEAR(edge, 0.5f, 1e-3) << c.aspect;
        } else {
            EXPECT_LT(edge, 0.5f - 1e-3);
        }
    }
}

TEST_F(Framing, PaddingRightMovesTheCentreByHalfAndTheCameraBack) {
    framing->SetTargets({&target({-2, 0, 0}), &target({2, 0, 0})});
    PositionAndRotation plain = framing->TargetPositionAndRotation();
    EXPECT_NEAR(plain.Position.x, 0, 1e-5);
    // The framed span grows from -2..2 to -2..4, which puts its centre at 1 and raises the half
    // width from 2 to 3.
    framing->PaddingRight = 2;
    PositionAndRotation padded = framing->TargetPositionAndRotation();
    float halfH = std::atan(std::tan(30 * math::kDegToRad));
    EXPECT_NEAR(padded.Position.x, 1, 1e-5);
    // The extra unit of half width costs 1 / tan 30 = 1.73 units of distance. The camera looks
    // along +z, so backing away lowers z.
    EXPECT_NEAR(plain.Position.z - padded.Position.z, 2 / 2.0f / std::tan(halfH), 1e-4);
}

TEST_F(Framing, DampsTowardThePoseInItsKindOfStepOnly) {
    framing->SetTargets({&target({0, 0, 5})});
    Vec3 start = eye->transform().position();
    step();
    Vec3 after = eye->transform().position();
    EXPECT_GT(after.z, start.z);
    EXPECT_LT(after.z, 5);  // damped, not snapped
    step(700);              // each step starts from rest, so it closes in slowly
    EXPECT_NEAR(eye->transform().position().z, 5, 1e-2);

    struct Case {
        FramingCamera::UpdateType mode;
        bool enabled, moving, moves;
    } cases[] = {
        {FramingCamera::UpdateType::Update, true, true, true},
        {FramingCamera::UpdateType::EndOfFrame, true, true, true},
        {FramingCamera::UpdateType::EndOfFrame, false, true, false},  // the shake switches the framing off
        {FramingCamera::UpdateType::PhysicsUpdate, true, false, false},
    };
    // Going back to z = -20 makes any motion in the single step show as a larger z. All three
    // settings are written anew, so no case inherits a switch from the one before.
    for (const Case& c : cases) {
        eye->transform().setPosition({0, 0, -20});
        framing->updateType = c.mode;
        framing->setEnabled(c.enabled);
        framing->updateCameraTransform = c.moving;
        step();
        EXPECT_EQ(eye->transform().position().z > -20, c.moves) << int(c.mode) << c.enabled << c.moving;
    }
    framing->setEnabled(true);
    // The last case left this off. With it on again, the empty target list is what holds the
    // camera still for the five steps.
    framing->updateCameraTransform = true;
    framing->ClearTargets();
    eye->transform().setPosition({0, 0, -20});
    step(5);
    EXPECT_TRUE(eye->transform().position() == Vec3(0, 0, -20));
}

TEST_F(Framing, YawSwingsTheCameraWithTheRotationLaggingThePosition) {
    // A lone target is its own goal position at any yaw, so once aligned the camera has just the
    // turn from 0 to 90 degrees left to damp.
    framing->SetTargets({&target({0, 0, 0})});
    framing->alignCameraImmediately();
    framing->Yaw = 90;
    step(6);
    Vec3 p = eye->transform().position();
    float yaw = eye->transform().eulerAngles().y;
    EXPECT_GT(yaw, 1);
    EXPECT_LT(yaw, 89);
    // Fractions of the way done: the position is further along than the rotation.
    PositionAndRotation goal = framing->TargetPositionAndRotation();
    float positionDone = 1 - Vec3::distance(p, goal.Position) / Vec3::distance({0, 0, -3}, goal.Position);
    EXPECT_GT(positionDone, yaw / 90);
}

TEST_F(Framing, ADestroyedTargetIsLoggedOnceAndEmptiesTheTargets) {
    Object& doomed = target({1, 0, 0});
    framing->SetTargets({&target({0, 0, 0}), &doomed});
    // A target added twice is kept twice, hence the size of 3.
    framing->AddTargets({&doomed});
    EXPECT_EQ(framing->GetTargets().size(), 3u);
    step(10);
    destroy(doomed);
    // The first step after the destruction logs the error and clears the list. Later steps then
    // find no targets, so the error count stays at 1 and the camera keeps the position it had
    // here.
    step();
    Vec3 stopped = eye->transform().position();
    step(10);
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("Error updating FramingCamera ", LogLevel::Error));
    EXPECT_TRUE(framing->GetTargets().empty());
    EXPECT_TRUE(eye->transform().position() == stopped);
    EXPECT_THROW(framing->TargetPositionAndRotation(), std::runtime_error);
    framing->alignCameraImmediately();  // nothing to frame: stays
    EXPECT_TRUE(eye->transform().position() == stopped);
}

TEST_F(Framing, PosesCompareByValueAndThePreviewAlignsOnlyOnChange) {
    PositionAndRotation a{{1, 2, 3}, Quat::euler(0, 90, 0)};
    // A quaternion and its negation describe the same rotation, so equality must not compare the
    // four components directly. The z literal is stored as 3, the nearest float.
    PositionAndRotation b{{1, 2, 3.0000001f}, Quat::euler(0, 90, 0) * -1.0f};
    EXPECT_TRUE(a == b);
    EXPECT_FALSE(a == (PositionAndRotation{{1, 2, 4}, a.Rotation}));
    EXPECT_EQ(a.hash(), a.hash());

    framing->SetTargets({&target({0, 0, 0})});
    framing->previewInEditor();
    EXPECT_FALSE(framing->editorUpdatePositionAndRotation);
    framing->updateCameraInEditor = true;
    framing->previewInEditor();
    ASSERT_TRUE(framing->editorUpdatePositionAndRotation);
    EXPECT_TRUE(eye->transform().position() == Vec3(0, 0, 0));
    // Moving the eye by hand reveals whether the next preview writes the transform: the goal has
    // not changed, so (5, 5, 5) must survive.
    eye->transform().setPosition({5, 5, 5});
    framing->previewInEditor();  // same pose as last time: left alone
    EXPECT_TRUE(eye->transform().position() == Vec3(5, 5, 5));
}

}  // namespace
}  // namespace zel::game
