/*
 * Builds small scenes from text, runs them frame by frame and checks where the moving, turning,
 * scaling and pick-up components leave their objects. Components refer to other objects by path,
 * and the tests mostly read the outcome from those objects' transforms rather than from the
 * component. Sixty steps make one second, so expected values follow from speed times frames / 60,
 * and a tween of half a second gets 31 steps, one to spare. Some components act while they are
 * spawned or enabled and others on a later frame, so whether a check stands before or after a step
 * is part of what it tests.
 */
#include "engine/render/camera.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/kit/kit_fixture.hpp"
#include "game/scripting/motion/continuous_motion.hpp"
#include "game/scripting/motion/move_actions.hpp"
#include "game/scripting/motion/pose_actions.hpp"
#include "game/scripting/motion/turn_actions.hpp"

#include <cmath>
#include <string>

namespace zel::game {
namespace {

class Motion : public kit_testing::KitTest {
protected:
    // The path has to exist, since the result of find is dereferenced unchecked. It is relative to
    // the root and has no leading slash, unlike the references inside the scene text.
    Transform& at(Object& root, const char* path) { return root.find(path)->transform(); }
    static void expectNear(Vec3 a, Vec3 b, float eps = 1e-4f) {
        EXPECT_NEAR(a.x, b.x, eps);
        EXPECT_NEAR(a.y, b.y, eps);
        EXPECT_NEAR(a.z, b.z, eps);
    }
    // A mover, a marker at (2, 3, 4) under a parent at (1, 0, 0) turned 90 degrees about y.
    Object& stage(const std::string& mover) {
        // The marker's world position follows from its parent: the quarter turn about y takes
        // local (2, 3, 4) to (4, 3, -2), and the parent's offset of 1 in x makes that (5, 3, -2).
        // The box starts at y = 5, a height the marker has in neither space, so an axis left alone
        // can be told from one that was written.
        return spawn(R"(
name: Root
children:
  - {name: Box, position: [0, 5, 0]}
  - name: Parent
    position: [1, 0, 0]
    rotation: [0, 90, 0]
    children: [{name: Marker, position: [2, 3, 4], rotation: [0, 0, 30]}]
  - {name: Mover, components: [)" +
                     mover + "]}\n");
    }
};

TEST_F(Motion, MoveToTakesTheMarkersPoseInTheChosenSpace) {
    struct Case {
        const char* fields;
        Vec3 position;
    } cases[] = {
        {"rotate: true", {5, 3, -2}},  // the marker's world position, under its turned parent
        {"multiplier: [1, 0, 1]", {5, 0, -2}},
        {"multiplier: [1, 0, 1], ignoreAxisY: true", {5, 5, -2}},
        {"localSpace: true, ignoreAxisX: true", {0, 3, 4}},
    };
    // A multiplier scales the goal, while an ignored axis keeps the box's own value: y becomes 3 *
    // 0 = 0 in the second row but stays 5 in the third. In the last row the marker's local (2, 3,
    // 4) is used and x stays at the box's 0. With duration 0 the result can be read without a
    // step.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.fields);
        Object& o = stage(std::string("{MoveTo: {movedObject: /Box, optionalTarget: /Parent/Marker, duration: 0, ") +
                          c.fields + "}}");
        expectNear(at(o, "Box").position(), c.position);
    }
    Object& o = stage("{MoveTo: {movedObject: /Box, optionalTarget: /Parent/Marker, duration: 0, rotate: true}}");
    Quat q = at(o, "Box").rotation(), m = at(o, "Parent/Marker").rotation();
    // q and -q are the same rotation, so the size of the dot product is compared and not its sign.
    EXPECT_NEAR(std::abs(Quat::dot(q, m)), 1, 1e-5);
}

TEST_F(Motion, KillFlagsDecideWhetherADisabledMoveStops) {
    // {mover, x after one second with the component disabled halfway}
    struct Case {
        const char* mover;
        float x;
    } cases[] = {
        {"{MoveTo: {movedObject: /Box, duration: 1, optionalTarget: /Goal}}", 5},
        {"{MoveBy: {movedObject: /Box, moveBy: [10, 0, 0], duration: 1}}", 10},
        {"{MoveBy: {movedObject: /Box, moveBy: [10, 0, 0], duration: 1, killTweenOnDisable: true}}", 5},
        {"{RotateTo: {rotatedObject: /Box, duration: 1, optionalTarget: /Goal}}", 0},
    };
    // Without a flag MoveTo stops when disabled, at 10 * 0.5 = 5, while MoveBy runs on to 10
    // unless killTweenOnDisable is set. RotateTo only turns the box, so its x stays 0.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mover);
        Object& o = spawn(std::string("name: Root\ncomponents: [") + c.mover +
                          "]\nchildren: [{name: Box}, {name: Goal, position: [10, 0, 0]}]\n");
        step(30);
        // The root of each row carries one component, so asking for the base type finds the mover
        // whatever its class.
        o.getComponent<Script>()->setEnabled(false);
        step(30);
        EXPECT_NEAR(at(o, "Box").position().x, c.x, 1e-3);
    }
    Object& o = spawn(R"(
name: Root
components: [{MoveBy: {movedObject: /Box, moveBy: [10, 0, 0], disableThisRightAway: true, killTweenOnDisable: true}}]
children: [{name: Box}]
)");
    step(5);
    EXPECT_EQ(at(o, "Box").position(), Vec3());  // self-disabling killed it before it began
}

TEST_F(Motion, MoveByLocalFollowsTheObjectsAxesAndMoveCanRunAgain) {
    Object& o = spawn(R"(
name: Root
components: [{MoveBy: {enabled: false, movedObject: /Box, moveBy: [1, 0, 0], localSpace: true}}]
children: [{name: Box, rotation: [0, 90, 0], scale: [2, 2, 2]}]
)");
    auto* by = o.getComponent<MoveBy>();
    by->setEnabled(true);
    by->move();
    step();
    // Local x of the turned and doubled box is (0, 0, -2) in the world, so its scale counts too.
    // Enabling starts one move and move() another, and the two add up to -4; if the second
    // replaced the first, z would be -2.
    expectNear(at(o, "Box").position(), {0, 0, -4});
}

TEST_F(Motion, MoveFromAppearsAtTheOriginAndComesBack) {
    Object& o = spawn(R"(
name: Root
components: [{MoveFrom: {enabled: false, movedObject: /Box, optionalOrigin: /Origin, duration: 0.5, rotate: true}}]
children: [{name: Box, position: [1, 1, 1]}, {name: Origin, position: [4, 0, 0], rotation: [0, 90, 0]}]
)");
    o.getComponent<MoveFrom>()->setEnabled(true);
    // Checked before any step: enabling itself puts the box at the origin's pose, and the tween
    // then leads back to the pose the box had before.
    expectNear(at(o, "Box").position(), {4, 0, 0});
    EXPECT_NEAR(at(o, "Box").eulerAngles().y, 90, 1e-3);
    step(31);
    expectNear(at(o, "Box").position(), {1, 1, 1});
    EXPECT_NEAR(std::abs(Quat::dot(at(o, "Box").rotation(), Quat())), 1, 1e-5);
}

TEST_F(Motion, FacingATargetDropsTheFlaggedAxes) {
    Object& o = spawn(R"(
name: Root
components: [{RotateToFaceTarget: {targetToFace: /Target, rotatedObject: /Head, duration: 0, rotateConstantlyInUpdate: true, ignoreAxis: {y: true}}}]
children: [{name: Head}, {name: Target, position: [3, 5, 3]}]
)");
    step();
    Vec3 forward = at(o, "Head").forward();
    // With y dropped, the direction (3, 5, 3) becomes (3, 0, 3), about (0.707, 0, 0.707) at unit
    // length. The target then moves without the component being enabled again, so the second check
    // passes only if the head is aimed anew in later frames.
    expectNear(forward, Vec3(1, 0, 1).normalized());
    at(o, "Target").setPosition({-2, -9, 0});
    step();
    expectNear(at(o, "Head").forward(), {-1, 0, 0});
}

TEST_F(Motion, OneOffTurnsAndScalesReachTheirGoal) {
    Object& o = spawn(R"(
name: Root
components:
  - {RotateBy: {target: /Turned, angleDelta: [0, 30, 0]}}
  - {RotateRandomly: {rotatedObject: /Random, minRotation: [0, 40, 0], maxRotation: [0, 40, 0]}}
  - {ScaleTo: {scaledObject: /Grown, optionalTarget: /Big}}
  - {ScaleTo: {scaledObject: /Shrunk, optionalTarget: /Big, from: true}}
children:
  - {name: Turned, rotation: [0, 10, 0]}
  - {name: Random}
  - {name: Grown}
  - {name: Shrunk}
  - {name: Big, scale: [3, 3, 3]}
)");
    // Equal minimum and maximum leave one possible angle, which makes a random turn testable. It
    // is in place before the first step.
    EXPECT_NEAR(at(o, "Random").eulerAngles().y, 40, 1e-3);
    step();
    // One frame has already eased the scale a little from 3 towards 1, hence the wide tolerance.
    expectNear(at(o, "Shrunk").localScale(), {3, 3, 3}, 0.2f);  // a from-scale starts at the marker's
    step(31);
    // The delta is added to the turn the object starts with: 10 + 30 = 40.
    EXPECT_NEAR(at(o, "Turned").eulerAngles().y, 40, 1e-3);
    expectNear(at(o, "Grown").localScale(), {3, 3, 3});
    expectNear(at(o, "Shrunk").localScale(), {1, 1, 1});
}

TEST_F(Motion, AFlyingCoinHeadsForTheTopRightCorner) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Eye, tag: MainCamera, position: [0, 0, -10], components: [Camera]}
  - {name: Coin, components: [MoveToUiCanvasObject]}
)");
    Camera& eye = *o.find("Eye")->getComponent<Camera>();
    Transform& coin = at(o, "Coin");
    step(120);
    Vec3 screen = eye.worldToScreenPoint(coin.position());
    // The goal is a share of the screen, so it is worked out from the current size: 1000 by 500
    // would give (850, 450).
    IntVec2 size = Screen::size();
    EXPECT_NEAR(screen.x, size.x * 0.85f, 1);
    EXPECT_NEAR(screen.y, size.y * 0.9f, 1);
    EXPECT_NEAR(screen.z, 5, 1e-2);  // 5 units nearer than the 10 it started at
    expectNear(coin.localScale(), {0.65f, 0.65f, 0.65f});
}

TEST_F(Motion, PoseSettersCopyWhatTheirFlagsSay) {
    Object& o = spawn(R"(
name: Root
components:
  - {SetTransformation: {target: /A, optionalTransform: /Marker, rotation: false}}
  - {SetTransformScale: {target: /B, scale: [3, 3, 3]}}
  - {SetPosition: {targetTransform: /C}}
  - {TransferOrientationToParent: {child: /P/Kid}}
  - {ResetChildPositionAndMoveParent: {child: /Q/Kid, parent: /Q}}
position: [0, 1, 0]
children:
  - {name: A, rotation: [0, 45, 0]}
  - {name: B}
  - {name: C, position: [5, 5, 5]}
  - {name: Marker, position: [2, 0, 0], rotation: [0, 90, 0], scale: [2, 2, 2]}
  - {name: P, children: [{name: Kid, position: [0, 0, 5], rotation: [0, 30, 0]}]}
  - {name: Q, children: [{name: Kid, position: [1, 0, 0]}]}
)");
    step();
    // The root's height of 1 is added to that of its children, so the marker stands at (2, 1, 0)
    // in the world. A takes that position and the scale but, with rotation false, keeps its own 45
    // degrees.
    expectNear(at(o, "A").position(), {2, 1, 0});
    EXPECT_NEAR(at(o, "A").eulerAngles().y, 45, 1e-3);
    expectNear(at(o, "A").localScale(), {2, 2, 2});
    expectNear(at(o, "B").localScale(), {3, 3, 3});
    expectNear(at(o, "C").position(), {0, 1, 0});
    // P moves and turns to where its child stood. The child has to be put back afterwards, or it
    // would be carried along, 5 units further on P's turned z axis.
    expectNear(at(o, "P").position(), {0, 1, 5});
    EXPECT_NEAR(at(o, "P").eulerAngles().y, 30, 1e-3);
    expectNear(at(o, "P/Kid").position(), {0, 1, 5});  // the child keeps its place
    // Q at (0, 1, 0) plus its child at (1, 1, 0) gives (1, 2, 0): the child's world height already
    // holds the root's 1, so that 1 counts twice.
    expectNear(at(o, "Q").position(), {1, 2, 0});      // world positions added, as content expects
    expectNear(at(o, "Q/Kid").localPosition(), {});
}

TEST_F(Motion, AHandPicksTheObjectUpOnceWhenClose) {
    Object& o = spawn(R"(
name: Root
components:
  - PickUpObjectWhenClose:
      hand: /Hand
      pickedUpObject: /Cup
      distance: 1
      ignoreY: true
      pickedUpObjectOrientationWhenPickedUp: /Grip
      listeners: [{target: /Tally:Tally, call: hit}]
children:
  - {name: Hand, position: [3, 0, 0]}
  - {name: Cup, position: [0, 4, 0]}
  - {name: Grip, position: [2.5, 0.5, 0], scale: [0.5, 0.5, 0.5]}
  - {name: Tally, components: [Tally]}
)");
    Transform& cup = at(o, "Cup");
    step();
    EXPECT_EQ(cup.parent(), &o.transform());
    // The hand starts 3 away in x, beyond the distance of 1. At 0.5 it is in reach, although the
    // full distance to the cup at height 4 is about 4.03.
    at(o, "Hand").setPosition({0.5f, 0, 0});  // far in height, close once y is left out
    step();
    auto* pick = o.getComponent<PickUpObjectWhenClose>();
    EXPECT_TRUE(pick->isPickedUp());
    EXPECT_EQ(cup.parent(), &at(o, "Hand"));
    // The cup takes the grip's position and scale, not the hand's, even though it is now the
    // hand's child.
    expectNear(cup.position(), {2.5f, 0.5f, 0});
    expectNear(cup.localScale(), {0.5f, 0.5f, 0.5f});
    // Calling pickUp again on a cup already held must not call the listeners a second time.
    pick->pickUp();
    step();
    EXPECT_EQ(tally(o).count, 1);
}

TEST_F(Motion, CirclingAdvancesByArcLengthAFrameAndNeverOnADegenerateCircle) {
    Object& o = spawn(R"(
name: Root
components: [{MoveConstantlyAroundCircle: {targetToSnap: /Rider, radius: 2, movementDelta: 0.1, smooth: false}}]
children: [{name: Rider, position: [0, 0, 2]}]
)");
    auto* circle = o.getComponent<MoveConstantlyAroundCircle>();
    step(10);
    // movementDelta is arc length per frame: 0.1 / 2 = 0.05 radians, and ten frames make 0.5.
    // Angle 0 lies on +z and grows towards +x, hence the sine for x and the cosine for z.
    EXPECT_NEAR(circle->angleRadians(), 0.5f, 1e-4);
    expectNear(at(o, "Rider").position(), {2 * std::sin(0.5f), 0, 2 * std::cos(0.5f)});
    circle->stop();
    Vec3 rest = at(o, "Rider").position();
    step(5);
    EXPECT_EQ(at(o, "Rider").position(), rest);

    Object& flat = spawn(R"(
name: Flat
components: [{MoveConstantlyAroundCircle: {targetToSnap: /Rider}}]
children: [{name: Rider, position: [1, 0, 0]}]
)");
    step(5);
    Vec3 p = flat.find("Rider")->transform().position();
    // No radius is given here, and dividing an arc length by a radius of zero would not give a
    // finite angle. The angle has to stay where the rider started, on +x, which is pi / 2.
    EXPECT_FALSE(std::isnan(p.x) || std::isnan(p.z));
    EXPECT_NEAR(flat.getComponent<MoveConstantlyAroundCircle>()->angleRadians(), math::kPi / 2, 1e-4);
}

TEST_F(Motion, SmoothCirclingApproachesAtItsSpeedLimit) {
    Object& o = spawn(R"(
name: Root
components: [{MoveConstantlyAroundCircle: {targetToSnap: /Rider, radius: 1, movementDelta: 0.0001, maxDistanceMovedPerSecond: 3}}]
children: [{name: Rider, position: [0, 0, 10]}]
)");
    step(60);
    // The point being followed hardly leaves (0, 0, 1), as 60 * 0.0001 is 0.006 radians. The rider
    // starts 9 away from it and may cover 3 in a second, so it gets from 10 to 7.
    EXPECT_NEAR(at(o, "Rider").position().z, 7, 1e-2);
}

TEST_F(Motion, ConstantMotionFollowsTheFrameTime) {
    Object& o = spawn(R"(
name: Root
components:
  - {MoveConstantly: {target: /Belt, moveDelta: [1, 0, 0], localSpace: true}}
  - {MoveConstantly: {target: /Still, moveDelta: [1, 0, 0], multiplier: 0}}
  - {RotateConstantly: {target: /Spin, angleDelta: [0, 30, 0], multiplier: 2}}
  - {RotateConstantly: {target: /LocalSpin, angleDelta: [0, 30, 0], localSpace: true}}
children:
  - {name: Belt, rotation: [0, 90, 0], scale: [2, 2, 2]}
  - {name: Still}
  - {name: Spin}
  - {name: LocalSpin, rotation: [90, 0, 0]}
  - {name: Item, components: [RotatingItem]}
  - {name: Top, components: [{Rotator: {speed: 20}}]}
)");
    step(60);
    // One unit a second along local x, turned to -z and doubled by the scale, gives -2.
    expectNear(at(o, "Belt").position(), {0, 0, -2}, 1e-3);
    expectNear(at(o, "Still").position(), {});
    EXPECT_NEAR(at(o, "Spin").eulerAngles().y, 60, 1e-2);
    // The scene sets no speed for Item, so 50 degrees a second is the component's own default.
    EXPECT_NEAR(at(o, "Item").eulerAngles().y, 50, 1e-2);
    EXPECT_NEAR(at(o, "Top").eulerAngles().y, 20, 1e-2);
    // A local turn multiplies on the right. The object's up then stays at (0, 0, 1), while a turn
    // about the world's y would swing it to about (0.5, 0, 0.87).
    expectNear(at(o, "LocalSpin").up(), Quat::euler({90, 0, 0}) * Quat::euler({0, 30, 0}) * Vec3::up(),
               1e-3);  // about its own axes
}

TEST_F(Motion, AHandWalksItsPathAndACameraSwings) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Hand, components: [{MoveHandAround: {pathComponent: /Path:PathComponent, speed: 2, end: Stop}}]}
  - {name: Path, position: [0, 1, 0], components: [{PathComponent: {anchors: [[0, 0, 0], [0, 0, 4]]}}]}
  - name: Eye
    tag: MainCamera
    components: [Camera, FramingCamera, {RotateYawConstantly: {speed: 30}}]
)");
    step(60);
    // The path's own height of 1 is added to its anchors. At speed 2 the hand is at z = 2 after
    // one second and at the end of the path, 4 long, after two; the third second shows that it
    // stays there.
    expectNear(at(o, "Hand").position(), {0, 1, 2}, 1e-2);
    step(120);
    expectNear(at(o, "Hand").position(), {0, 1, 4}, 1e-2);  // held at the end
    // Three seconds at 30 degrees make 90, and 0.6 leaves room for one frame's turn of 0.5.
    EXPECT_NEAR(o.find("Eye")->getComponent<FramingCamera>()->Yaw, 90, 0.6);
}

}  // namespace
}  // namespace zel::game
