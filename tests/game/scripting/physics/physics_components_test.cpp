/*
 * Puts bodies, colliders and the components that act on them into small scenes, runs the
 * simulation and compares positions, velocities and gravity with values worked out by hand. One
 * physics step falls on each frame and sixty make a second, so after step(60) a body of constant
 * velocity has moved by just that velocity. Tolerances leave room for step-wise integration and
 * for components that need a step to take effect. Gravity belongs to the world and not to an
 * object, so each stage of its test builds on what the stage before left behind.
 */
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "game/scripting/kit/kit_fixture.hpp"
#include "game/scripting/physics/body_setters.hpp"
#include "game/scripting/physics/forces.hpp"

#include <fmt/format.h>

namespace zel::game {
namespace {

class PhysicsComponents : public kit_testing::KitTest {
protected:
    // Both the path and the Rigidbody on it have to exist, because neither pointer is checked. A
    // test that expects a body to be gone must ask for the component itself.
    Rigidbody& body(Object& root, const char* path) { return *root.find(path)->getComponent<Rigidbody>(); }
    Vec3 at(Object& root, const char* path) { return root.find(path)->transform().position(); }
    bool on(Object& root, const char* path) {
        Object& o = *root.find(path);
        // An object such as Line holds several components, and the drawing one decides here. An
        // object without it needs an EmptyComponent, since the fallback is dereferenced unchecked.
        if (auto* line = o.getComponent<DrawLineRendererBetween>()) return line->enabled();
        return o.getComponent<EmptyComponent>()->enabled();
    }
    /// Steps frame by frame and counts the frames in which the shooter shot.
    int shotsOver(ApplyForceToRigidBodyInTheWay& shooter, int frames) {
        int shots = 0;
        for (int i = 0; i < frames; ++i) {
            float before = shooter.lastShotTimestamp;
            step();
            // The comparison adds 0 or 1, so two shots within one frame would count once.
            shots += shooter.lastShotTimestamp != before;
        }
        return shots;
    }
};

/// A muzzle at the origin aiming along +x at a floating box.
constexpr const char* kRange = R"(
name: Range
children:
  - {{name: Muzzle}}
  - {{name: Aim, position: [1, 0, 0]}}
  - {{name: Wall, active: false, position: [2, 0, 0], components: [BoxCollider]}}
  - name: Crate
    position: [5, 0, 0]
    components: [{{Rigidbody: {{useGravity: false}}}}]
    children: [{{name: Shape, components: [BoxCollider]}}]
  - {{name: Flash, active: false}}
  - {{name: Line, components: [LineRenderer, {{DrawLineRendererBetween: {{enabled: false, lineRenderer: /Line:LineRenderer}}}}]}}
  - name: Gun
    components:
      - ApplyForceToRigidBodyInTheWay: {{from: /Muzzle, to: /Aim, forceMagnitude: 0.1, forceMode: VelocityChange, optionalShotVisualizationEffect: /Line:DrawLineRendererBetween, optionalCustomShotVisualizationEffect: /Flash, {}}}
)";

TEST_F(PhysicsComponents, TheShooterShootsOnceADelayAndAlwaysWithoutOne) {
    struct Case {
        float delay;
        int frames, shots;
    };
    // One physics step a frame; with no delay every step shoots, not just the first.
    for (const Case& c : {Case{1, 190, 3}, Case{0, 10, 10}}) {
        // The inner call writes the delay field and the outer one puts it into the single {} of
        // kRange. The other braces there are doubled because the formatter turns each pair into
        // one.
        Object& o = spawn(fmt::format(kRange, fmt::format("delayBetweenShots: {}", c.delay)));
        auto& gun = *o.find("Gun")->getComponent<ApplyForceToRigidBodyInTheWay>();
        // The first shot waits a full delay: 190 frames are about 3.17 seconds, so shots fall near
        // seconds 1, 2 and 3, where a shot at the start would make four. The crate ends at 3 * 0.1
        // = 0.3, and at 10 * 0.1 = 1 without a delay.
        step(c.frames);
        // Each shot adds 0.1 along the aim, to the body above the collider that was hit.
        EXPECT_NEAR(body(o, "Crate").velocity().x, 0.1f * float(c.shots), 1e-3f) << "delay " << c.delay;
        // A remainder or a 0 / 0 taken with a delay of zero would give NaN, which then stays in
        // any sum it enters.
        EXPECT_FALSE(std::isnan(gun.accumulatedTimeSinceLastShot));
        // Removed at once, so that the next case does not start with this crate and gun still in
        // the same place.
        destroyImmediate(o);
    }
}

TEST_F(PhysicsComponents, AShotShowsItsEffectsBrieflyAndAWallWithoutBodyTakesNothing) {
    Object& o = spawn(fmt::format(kRange, "delayBetweenShots: 0.5"));
    auto& gun = *o.find("Gun")->getComponent<ApplyForceToRigidBodyInTheWay>();
    o.find("Wall")->setActive(true);
    // The wall at x = 2 hides the crate at x = 5 and has no body to push. Two delays pass in these
    // 60 frames without a shot, but the time goes on being collected.
    EXPECT_EQ(shotsOver(gun, 60), 0);
    EXPECT_FALSE(o.find("Flash")->activeSelf());
    EXPECT_EQ(body(o, "Crate").velocity().x, 0);

    o.find("Wall")->setActive(false);
    EXPECT_EQ(shotsOver(gun, 1), 1);  // a second collected behind the wall: shot at once
    EXPECT_TRUE(o.find("Flash")->activeSelf());
    EXPECT_TRUE(on(o, "Line"));
    // The scene leaves the line's from unset, so the shooter has to have filled it in.
    EXPECT_EQ(o.find("Line")->getComponent<DrawLineRendererBetween>()->from.get(), &o.find("Muzzle")->transform())
        << "the line runs from the muzzle";
    // Six frames after the shot are 0.1 s and eleven are about 0.18 s, one on each side of the
    // time the effects last.
    step(6);
    EXPECT_TRUE(o.find("Flash")->activeSelf());
    step(5);
    EXPECT_FALSE(o.find("Flash")->activeSelf());  // 0.15 s after the shot
    EXPECT_FALSE(on(o, "Line"));
    EXPECT_EQ(errors(), 0);
}

TEST_F(PhysicsComponents, GravityChangesWhileEnabledAndComesBackOnlyWhenAsked) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Ball, components: [Rigidbody, SphereCollider]}
  - {name: Float, components: [{SetGravity: {restoreOnDisable: true}}]}
  - {name: Slow, active: false, components: [{SetGravity: {targetGravity: [0, -1, 0], duration: 1, restoreOnDisable: true}}]}
  - {name: Keep, active: false, components: [{SetGravity: {targetGravity: [0, -2, 0]}}]}
  - {name: Drift, active: false, components: [{SetGravity: {targetGravity: [0, -3, 0], duration: 0.5}}]}
)");
    // Read before the first step, because Float is already in the scene and sets gravity to zero
    // once frames run.
    const Vec3 earth = Physics::gravity();
    step(30);
    EXPECT_EQ(Physics::gravity(), Vec3::zero());
    EXPECT_NEAR(body(o, "Ball").velocity().y, 0, 0.2f);  // the ball hardly starts to fall
    o.find("Float")->getComponent<SetGravity>()->setEnabled(false);
    EXPECT_EQ(Physics::gravity(), earth);
    step(30);
    // Half a second at 9.81 would add about -4.9 to a speed near zero, so passing -4 shows that
    // the full pull is back.
    EXPECT_LT(body(o, "Ball").velocity().y, -4);

    o.find("Slow")->setActive(true);
    step(30);
    // Halfway through the one-second change the value must lie between its two ends. With y
    // negative, the weaker pull is the greater number.
    float midway = Physics::gravity().y;
    EXPECT_GT(midway, earth.y);
    EXPECT_LT(midway, -1);
    o.find("Slow")->setActive(false);
    // A tween that outlived its component would have half a second left, so 60 frames give it time
    // to overwrite the restored value.
    step(60);
    EXPECT_EQ(Physics::gravity(), earth);  // restored, and its tween gone with it

    o.find("Keep")->setActive(true);
    step();
    o.find("Keep")->setActive(false);
    step();
    EXPECT_EQ(Physics::gravity(), Vec3(0, -2, 0));
    // Without restoreOnDisable the new gravity stays, yet the component still remembers the one it
    // replaced.
    EXPECT_EQ(o.find("Keep")->getComponent<SetGravity>()->replacedGravity(), earth);

    o.find("Drift")->setActive(true);
    step(10);
    // Drift goes after 10 of the 30 frames its change takes. The next 30 carry the tween past its
    // end, from the -2 that Keep left to -3.
    destroy(*o.find("Drift"));
    step(30);
    EXPECT_EQ(Physics::gravity(), Vec3(0, -3, 0));  // the world's tween runs on without its starter
}

TEST_F(PhysicsComponents, PushesAndSettersActOnRealBodies) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Floor, position: [0, -0.5, 0], components: [{BoxCollider: {size: [20, 1, 20]}}]}
  - {name: Pushed, position: [0, 3, 0], components: [{Rigidbody: {useGravity: false}}, SphereCollider]}
  - {name: Plain, position: [4, 3, 0], components: [SphereCollider]}
  - {name: Stripped, position: [8, 3, 0], components: [Rigidbody, SphereCollider]}
  - {name: Held, position: [-4, 3, 0], components: [Rigidbody, SphereCollider]}
  - {name: Runner, position: [-8, 3, 0], components: [Rigidbody, SphereCollider]}
  - {name: Follower}
  - {name: Ghost, components: [{SphereCollider: {enabled: false}}, {BoxCollider: {enabled: false}}]}
  - name: Script
    components:
      - ApplyForce: {target: /Pushed, force: [0, 0, 2], forceMode: VelocityChange}
      - ApplyForce: {target: /Plain, rb: /Held:Rigidbody, force: [0, 0, 2], forceMode: VelocityChange}
      - AddRigidBody: {target: /Plain}
      - RemoveRigidBody: {target: /Stripped}
      - SetKinematic: {rb: /Held:Rigidbody, isKinematic: true}
      - MaintainConstantRigibodyVelocity: {rb: /Runner:Rigidbody, velocity: [1, 0, 0]}
      - SyncRigidbodyPositions: {from: /Pushed:Rigidbody, to: /Follower}
      - EnableCollider: {colliders: [/Ghost:SphereCollider]}
      - SetColliderEnabled: {collider: /Ghost:BoxCollider, shouldEnable: true}
)");
    step(60);
    // A velocity change of 2 without gravity or anything in the way covers 2 units in one second.
    EXPECT_NEAR(at(o, "Pushed").z, 2, 0.1f);
    EXPECT_NEAR(at(o, "Follower").z, at(o, "Pushed").z, 0.05f);  // placed in the last step
    EXPECT_EQ(at(o, "Held"), Vec3(-4, 3, 0));  // kinematic; and the second push found no body on its target
    // The floor's top is at -0.5 + 0.5 = 0, so a body falling from 3 has room to get below 1.
    EXPECT_LT(at(o, "Plain").y, 1);            // given a body, it fell
    EXPECT_EQ(o.find("Stripped")->getComponent<Rigidbody>(), nullptr);
    EXPECT_NEAR(at(o, "Stripped").y, 3, 0.01f);  // one step with its body before it went
    // One second at speed 1 leads from -8 to -7. Gravity still adds about 9.81 / 60 = 0.16 of
    // downward speed within a step before the velocity is set again, so the runner sinks some 0.16
    // in all, inside the 0.25 allowed below.
    EXPECT_NEAR(at(o, "Runner").x, -7, 0.05f);
    EXPECT_NEAR(at(o, "Runner").y, 3, 0.25f);  // each step starts from the held velocity
    EXPECT_TRUE(o.find("Ghost")->getComponent<SphereCollider>()->enabled());
    EXPECT_TRUE(o.find("Ghost")->getComponent<BoxCollider>()->enabled());
    EXPECT_EQ(errors(), 0);
}

TEST_F(PhysicsComponents, TheHingeHoldsABodyToAnotherWhereTheyStand) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Post, components: [{Rigidbody: {isKinematic: true}}, BoxCollider]}
  - {name: Door, position: [1.5, 0, 0], components: [Rigidbody, BoxCollider]}
  - {name: Loose, position: [5, 0, 0], components: [Rigidbody, BoxCollider]}
  - name: Script
    components: [{AttachHingeJointWhenClose: {primaryRb: /Door:Rigidbody, connectedRb: /Post:Rigidbody}}]
)");
    step(60);
    auto* hinge = o.find("Door")->getComponent<HingeJoint>();
    // Ends the test here if no joint was made, as the lines below dereference it.
    ASSERT_NE(hinge, nullptr);
    EXPECT_EQ(hinge->connectedBody.get(), &body(o, "Post"));
    EXPECT_LT(hinge->gap(), 0.05f);
    // Loose has the same components as Door but no joint, so its fall shows what would have
    // happened to Door.
    EXPECT_LT(at(o, "Loose").y, -4);                                     // free fall
    // Gravity swings the door, which changes its direction from the post, so only the distance of
    // 1.5 is compared.
    EXPECT_NEAR((at(o, "Door") - at(o, "Post")).length(), 1.5f, 0.05f);  // swinging about the post
}

}  // namespace
}  // namespace zel::game
