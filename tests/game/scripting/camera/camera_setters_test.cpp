/*
 * Exercises small components that write one setting of the camera, its framing, a preset or a
 * guide point. The checks follow each through its life: what is written on enabling, after a delay
 * or over a tween, and what disabling restores, stops or leaves running. Tweens are counted to
 * show that nothing was started, and stepped on after a stop to show that nothing keeps writing.
 * Frames count as 1/60 s, so 30 steps are half of a one-second move.
 */
#include "game/scripting/camera/camera_setters.hpp"

#include "engine/tween/tween.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/scripting/camera/camera_fixture.hpp"
#include "game/scripting/camera/camera_presets.hpp"

#include <cmath>
#include <limits>

namespace zel::game {
namespace {

class CameraSetters : public camera_testing::CameraTest {};

TEST_F(CameraSetters, ContainCameraYawWrapsIntoZeroTo360KeepingTheTop) {
    struct Case {
        // Whole turns are added or taken off until the value fits: 725 - 720 = 5 and -750 + 1080 =
        // 330. Positive multiples of 360 stop at 360, while -360 comes up to 0.
        float yaw, contained;
    } cases[] = {{725, 5}, {720, 360}, {-30, 330}, {360, 360}, {-360, 0}, {0, 0}, {-750, 330}, {1e30f, 0}};
    Object& o = spawn("name: Wrap\nactive: false\ncomponents: [ContainCameraYaw]");
    for (const Case& c : cases) {
        framing->Yaw = c.yaw;
        // The wrap happens on enabling; switching off again lets the next case trigger it anew.
        o.setActive(true);
        o.setActive(false);
        // Neighbouring floats lie far more than 360 apart at this size, so subtracting single
        // turns would never change the value. The case is there to show that the call ends.
        if (c.yaw == 1e30f) {  // huge values end at once, somewhere in range
            EXPECT_GE(framing->Yaw, 0);
            EXPECT_LE(framing->Yaw, 360);
        } else {
            EXPECT_NEAR(framing->Yaw, c.contained, 1e-3) << c.yaw;
        }
    }
    // Infinity has no place in the range and is handed back as it is.
    EXPECT_TRUE(std::isinf(ContainCameraYaw::contained(std::numeric_limits<float>::infinity())));
}

TEST_F(CameraSetters, RestoringSettersPutBackWhatTheyReplacedOnlyWhenAsked) {
    framing->MoveSmoothTime = 0.19f;
    framing->maxPositionDampSpeed = 7;
    framing->updateType = FramingCamera::UpdateType::PhysicsUpdate;
    Object& o = spawn(R"(
name: Setters
active: false
components:
  - SetCameraSmoothTime: {smoothTime: 0.5, unassignOnDisable: true}
  - SetCameraDampingSpeed: {maxPositionDampSpeed: 3, maxRotationDampSpeed: 30}
  - SetCameraTargetUpdateType: {updateType: EndOfFrame}
)");
    // All three act within this call, so the replaced values must have been set on the camera
    // before it.
    o.setActive(true);
    EXPECT_FLOAT_EQ(framing->MoveSmoothTime, 0.5f);  // no delay: within the enabling
    EXPECT_FLOAT_EQ(framing->maxPositionDampSpeed, 3);
    EXPECT_FLOAT_EQ(framing->maxRotationDampSpeed, 30);
    EXPECT_EQ(framing->updateType, FramingCamera::UpdateType::EndOfFrame);
    o.setActive(false);
    EXPECT_FLOAT_EQ(framing->MoveSmoothTime, 0.19f);
    EXPECT_FLOAT_EQ(framing->maxPositionDampSpeed, 3);  // no unassign flag: stays
    // The update type comes back although its text sets no flag, unlike the damping speeds.
    EXPECT_EQ(framing->updateType, FramingCamera::UpdateType::PhysicsUpdate);

    // Without a camera the restoring steps do nothing; acting raises.
    eye->setActive(false);
    // Makes the damping setter restore as well, so that its camera check is exercised on the way
    // out.
    o.getComponent<SetCameraDampingSpeed>()->unassignOnDisable = true;
    o.setActive(true);
    EXPECT_EQ(errors(), 3);
    o.setActive(false);
    EXPECT_EQ(errors(), 4);  // only the smooth time, which has no camera check, raises again
}

TEST_F(CameraSetters, ADelayedSmoothTimeRestoredOnDisableStaysRestored) {
    framing->MoveSmoothTime = 0.19f;
    Object& o = spawn(R"(
name: Delayed
active: false
components: [{SetCameraSmoothTime: {smoothTime: 0.5, delay: 0.2, unassignOnDisable: true}}]
)");
    auto* setter = o.getComponent<SetCameraSmoothTime>();
    o.setActive(true);
    EXPECT_FLOAT_EQ(framing->MoveSmoothTime, 0.19f);
    // The delay of 0.2 s is 12 frames, so 15 are past it.
    step(15);
    EXPECT_FLOAT_EQ(framing->MoveSmoothTime, 0.5f);

    setter->setEnabled(false);
    EXPECT_FLOAT_EQ(framing->MoveSmoothTime, 0.19f);
    // On and off within one frame leaves the delayed set pending at the moment of the restore. The
    // 20 frames below would let it fire if it were still there.
    setter->setEnabled(true);
    setter->setEnabled(false);  // the pending set is dropped with the restore
    step(20);
    EXPECT_FLOAT_EQ(framing->MoveSmoothTime, 0.19f);
}

TEST_F(CameraSetters, PaddingTweensOnlyFlaggedSidesAndStopsWhereKilled) {
    framing->PaddingLeft = framing->PaddingRight = framing->PaddingUp = framing->PaddingDown = 1;
    Object& o = spawn(R"(
name: Padding
active: false
components:
  - {SetCameraPadding: {setLeft: true, setDown: true, paddingLeft: 3, paddingRight: 9, paddingDown: -1, duration: 1}}
  - {SetCameraPadding: {enabled: false, paddingLeft: 9, paddingUp: 9, duration: 1}}
)");
    o.setActive(true);
    // Halfway from 1 to 3 is 2. The tolerance is about two frames of movement, 2 / 60 each.
    step(30);
    EXPECT_NEAR(framing->PaddingLeft, 2, 0.07);  // linear by default
    step(40);
    EXPECT_FLOAT_EQ(framing->PaddingLeft, 3);
    EXPECT_FLOAT_EQ(framing->PaddingDown, -1);
    // Its text names a padding of 9 for the right, but without the flag the value is ignored.
    EXPECT_FLOAT_EQ(framing->PaddingRight, 1);
    EXPECT_FLOAT_EQ(framing->PaddingUp, 1);
    // Taken after the first tweens have finished, so a tween started by the next line would show
    // up as a difference.
    int before = Tweens::count();
    o.getComponents<SetCameraPadding>()[1]->setEnabled(true);  // no side flagged
    EXPECT_EQ(Tweens::count(), before);

    auto* killer = o.getComponent<SetCameraPadding>();
    // Set before disabling; the component then starts again from the reached 3 towards 5 and is
    // stopped halfway, at 4.
    killer->killTweenOnDisable = true;
    killer->paddingLeft = 5;
    killer->setEnabled(false);
    killer->setEnabled(true);
    step(30);
    killer->setEnabled(false);
    float stopped = framing->PaddingLeft;
    EXPECT_NEAR(stopped, 4, 0.07);
    step(60);
    EXPECT_FLOAT_EQ(framing->PaddingLeft, stopped);
}

TEST_F(CameraSetters, AngleMovesTakeTheLongWayAndKeepOrStopTheirTweensAsEachSays) {
    framing->Yaw = 350;
    Object& o = spawn(R"(
name: Moves
active: false
components:
  - {MoveYawTo: {targetYaw: 10, duration: 1, ease: Linear}}
)");
    o.setActive(true);
    step(30);
    // The angle is moved as a plain number: 350 down to 10 passes 180 at half time. One frame is
    // 340 / 60, about 5.7 degrees, hence the tolerance.
    EXPECT_NEAR(framing->Yaw, 180, 6);  // through 340 degrees, not 20
    o.setActive(false);                 // killed where it stands
    float stopped = framing->Yaw;
    step(40);
    EXPECT_FLOAT_EQ(framing->Yaw, stopped);

    framing->Yaw = 0;
    framing->Pitch = 0;
    Object& by = spawn(R"(
name: By
active: false
components:
  - {MoveYawBy: {moveBy: 90, duration: 1, ease: Linear, waitForEndOfFrame: true}}
  - {MovePitchBy: {moveBy: 0, duration: 1}}
  - {MovePitchTo: {enabled: false, targetPitch: 40, duration: 1, ease: Linear}}
)");
    int before = Tweens::count();
    by.setActive(true);
    EXPECT_EQ(Tweens::count(), before);              // a pitch move of 0 starts nothing
    by.getComponent<MovePitchBy>()->movePitchBy(5);  // but captured the camera
    // A call with an amount applies it at once, without the component's one-second duration.
    EXPECT_FLOAT_EQ(framing->Pitch, 5);
    step();
    EXPECT_EQ(Tweens::count(), before);  // one end of frame is not enough
    step();
    EXPECT_EQ(Tweens::count(), before + 1);
    auto* yaw = by.getComponent<MoveYawBy>();
    yaw->setEnabled(false);  // disabling leaves it running
    step(30);
    // 90 degrees a second give 45 after 30 frames, with just over one frame's 1.5 degrees allowed.
    EXPECT_NEAR(framing->Yaw, 45, 2);
    yaw->stop();
    float held = framing->Yaw;
    // Moves by 10 at once; the frames after it show that the stopped tween does not write over the
    // new yaw.
    yaw->moveYawBy(-10);
    step(10);
    EXPECT_FLOAT_EQ(framing->Yaw, held - 10);

    auto* pitch = by.getComponent<MovePitchTo>();
    pitch->setEnabled(true);
    step(30);
    pitch->setEnabled(false);  // always killed
    held = framing->Pitch;
    step(40);
    EXPECT_FLOAT_EQ(framing->Pitch, held);
    EXPECT_LT(held, 40);
}

TEST_F(CameraSetters, OrientsImmediatelyOnlyWhenMoreThanFortyUnitsAway) {
    // With the framing's own movement off, a change of position can come only from the component.
    framing->updateCameraTransform = false;
    framing->SetTargets({&at({0, 0, 0})});  // one target: the framing pose stands on it
    for (float distance : {40.0f, 40.01f}) {
        eye->transform().setPosition({0, 0, -distance});
        spawn("name: Orient\ncomponents: [OrientCameraImmediatelyWhenFar]");
        step();
        // Compares two conditions: the eye stands on the target exactly when it was farther than
        // 40. At 40 itself it stays.
        EXPECT_EQ(eye->transform().position() == Vec3::zero(), distance > 40) << distance;
    }
    // Without targets there is no pose to jump to, so even 100 units away the camera stays, and no
    // error is raised.
    framing->ClearTargets();
    eye->transform().setPosition({0, 0, -100});
    spawn("name: Orient\ncomponents: [OrientCameraImmediatelyWhenFar]");
    step();
    EXPECT_TRUE(eye->transform().position() == Vec3(0, 0, -100));
    EXPECT_EQ(errors(), 0);
}

TEST_F(CameraSetters, PresetFlagAndGuidePointValueAreSetWhenEachSays) {
    Object& o = spawn(R"(
name: Level
children:
  - {name: Preset, components: [FramingCameraDefinition]}
  - {name: Point, components: [IKGuidePoint]}
  - name: Setters
    active: false
    components:
      - SetOrientCameraImmediately: {definition: /Preset:FramingCameraDefinition, orientCameraImmediatelyWhenAssigned: true}
      - SetMaxDistanceToTargetToPerformProgressEasing: {guidePoint: /Point:IKGuidePoint, maxDistanceToTargetToPerformProgressEasing: 2}
)");
    auto* point = o.find("Point")->getComponent<IKGuidePoint>();
    o.find("Setters")->setActive(true);
    // The preset's flag is written within the enabling, whereas the guide point's value takes the
    // delayed way.
    EXPECT_TRUE(o.find("Preset")->getComponent<FramingCameraDefinition>()->orientCameraImmediatelyWhenAssigned);
    EXPECT_FLOAT_EQ(point->maxDistanceToTargetToPerformProgressEasing, 0);  // a delay of 0 still waits a frame
    step();
    EXPECT_FLOAT_EQ(point->maxDistanceToTargetToPerformProgressEasing, 2);
}

}  // namespace
}  // namespace zel::game
