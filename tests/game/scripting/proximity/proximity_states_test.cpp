/*
 * Exercises components that switch objects or other components by distance or physical contact, in
 * small scenes written as YAML text. A test spawns a scene, moves objects or lets physics move
 * them, runs a counted number of frames with step(), then looks up targets by path to see whether
 * they switched. The frame counts matter: a step is a sixtieth of a second, so a half-second
 * period spans 30 steps. Targets mostly start in the state opposite to the expected one, so that a
 * pass proves the component acted.
 */
#include "game/scripting/proximity/proximity_states.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "game/scripting/events/sensor_triggers.hpp"
#include "game/scripting/kit/kit_fixture.hpp"
#include "game/scripting/proximity/contact_states.hpp"

#include <fmt/format.h>

namespace zel::game {
namespace {

// The helpers dereference whatever find() returns, so a path must name an existing object, and for
// on() one that carries an EmptyComponent.
class Proximity : public kit_testing::KitTest {
protected:
    bool on(Object& root, const char* path) { return root.find(path)->getComponent<EmptyComponent>()->enabled(); }
    bool active(Object& root, const char* path) { return root.find(path)->activeSelf(); }
    void place(Object& root, const char* path, Vec3 p) { root.find(path)->transform().setPosition(p); }
};

TEST_F(Proximity, WhenCloseMembersSwitchTheirTargetsWhenTheTestPasses) {
    struct Case {
        const char* type;
        const char* fields;
        Vec3 hand;
        // Whether Goal is expected to leave its starting state once the hand stands at `hand`.
        bool acts;
    };
    // Target sits at the origin, so `hand` is also the offset between the two. For (5, 0.5, 0),
    // ignoring x leaves 0.5, which is under 1 and acts; ignoring y leaves 5, which does not. With
    // whenFar the test is turned round: 2.5 passes a distance of 2 and 1.5 fails.
    const Case cases[] = {
        {"EnableComponentWhenClose", "distance: 1", {0.5f, 0, 0}, true},
        {"EnableComponentWhenClose", "distance: 1", {1, 0, 0}, false},  // close is strictly less
        {"EnableComponentWhenClose", "distance: 1, ignoreXAxisDistance: true", {5, 0.5f, 0}, true},
        {"EnableComponentWhenClose", "distance: 1, ignoreYAxisDistance: true", {5, 0.5f, 0}, false},
        {"DisableComponentWhenClose", "distance: 1", {0, 0, 0.5f}, true},
        {"EnableComponentWhenClose", "distance: 2, whenFar: true", {2.5f, 0, 0}, true},
        {"EnableComponentWhenClose", "distance: 2, whenFar: true", {1.5f, 0, 0}, false},
    };
    for (const auto& c : cases) {
        bool enables = std::string(c.type) == "EnableComponentWhenClose";
        // Doubled braces come out of fmt::format as single ones. The plain {} are filled in order:
        // the start state of Goal, that of Extra, the component type and its extra fields.
        Object& o = spawn(fmt::format(R"(
name: Root
children:
  - {{name: Hand, position: [9, 9, 9]}}
  - {{name: Target}}
  - {{name: Goal, components: [{{EmptyComponent: {{enabled: {}}}}}]}}
  - {{name: Extra, components: [{{EmptyComponent: {{enabled: {}}}}}]}}
  - name: Watch
    components: [{{{}: {{hand: /Hand, target: /Target, component: /Goal:EmptyComponent, additionalComponents: [/Extra:EmptyComponent], {}}}}}]
)",
                                      !enables, !enables, c.type, c.fields));
        // Hand starts at (9, 9, 9), beyond the distance even with one axis ignored, so nothing may
        // switch yet. A whenFar case would rightly act from there, so it skips this check.
        if (std::string(c.fields).find("whenFar") == std::string::npos) {
            step(2);
            EXPECT_EQ(on(o, "Goal"), !enables) << c.type << " " << c.fields << ": far away";
        }
        place(o, "Hand", c.hand);
        step();
        // The left side is true exactly when Goal has left its starting state, which lets one line
        // serve both the enabling and the disabling type.
        EXPECT_EQ(on(o, "Goal") != !enables, c.acts) << c.type << " " << c.fields;
        EXPECT_EQ(on(o, "Extra"), on(o, "Goal"));
        destroyImmediate(o);
    }
}

// Hand and Target both rest at the origin, so the distance is 0 and the test passes from the first
// frame on.
TEST_F(Proximity, WhenCloseActsOnceUnlessAllowedAndCanDisableItself) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Hand}
  - {name: Target}
  - {name: Once, components: [{EmptyComponent: {enabled: false}}]}
  - {name: Again, components: [{EmptyComponent: {enabled: false}}]}
  - {name: Shown, active: false}
  - name: Watch
    components:
      - EnableComponentWhenClose: {hand: /Hand, target: /Target, distance: 1, component: /Once:EmptyComponent}
      - EnableComponentWhenClose: {hand: /Hand, target: /Target, distance: 1, component: /Again:EmptyComponent, allowPickingUpMoreThanOnce: true}
      - DisableComponentWhenClose: {hand: /Hand, target: /Target, distance: 1, component: /Again:EmptyComponent, disableThisWhenPickedUp: true, enabled: false}
      - EnableSceneObjectWhenClose: {movedObject: /Hand, target: /Target, distance: 1, objToEnable: /Shown}
)");
    // The disabler starts disabled; otherwise it would work against the second enabler on the same
    // component, Again.
    step();
    EXPECT_TRUE(on(o, "Once") && on(o, "Again") && active(o, "Shown"));
    // All three targets are switched back by hand, so whichever is on after the next step was
    // acted on a second time.
    o.find("Once")->getComponent<EmptyComponent>()->setEnabled(false);
    o.find("Again")->getComponent<EmptyComponent>()->setEnabled(false);
    o.find("Shown")->setActive(false);
    step();
    EXPECT_FALSE(on(o, "Once"));
    EXPECT_TRUE(on(o, "Again"));
    EXPECT_TRUE(active(o, "Shown"));  // in every frame the test passes

    auto* disabler = o.find("Watch")->getComponent<DisableComponentWhenClose>();
    // Both enablers are stopped first, since the second may act repeatedly and could turn Again
    // back on in the very step that checks the disabler. Index 1 is the second one declared in the
    // scene.
    o.find("Watch")->getComponent<EnableComponentWhenClose>()->setEnabled(false);
    o.find("Watch")->getComponents<EnableComponentWhenClose>()[1]->setEnabled(false);
    disabler->setEnabled(true);
    step();
    EXPECT_FALSE(on(o, "Again"));
    EXPECT_FALSE(disabler->enabled());
    EXPECT_TRUE(disabler->isPickedUp());
    // Five units is well beyond the distance of 1, so the test now fails.
    place(o, "Hand", {5, 0, 0});
    step();
    EXPECT_TRUE(active(o, "Shown"));  // never deactivated
    EXPECT_EQ(errors(), 0);
}

// The distance is measured along the axes flagged in ignoredAxis. The first component flags x, so
// the offset (3, 0, 0) measures 3 and counts as far; the second flags none, measures 0 and counts
// as close even with a distance of 0.1.
TEST_F(Proximity, VicinitySetsBothObjectsAndFollowsOnlyTheFlaggedAxes) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: From}
  - {name: To, position: [3, 0, 0]}
  - {name: Near, active: false}
  - {name: Far, active: false}
  - {name: Unflagged, active: false}
  - {name: Far2}
  - name: Watch
    components:
      - ManageEnabledBasedOnVicinity: {from: /From, to: /To, enabledWhenClose: /Near, enabledWhenFar: /Far, distance: 1, monitoringPeriod: 0.5, ignoredAxis: {x: true}}
      - ManageEnabledBasedOnVicinity: {from: /From, to: /To, enabledWhenClose: /Unflagged, enabledWhenFar: /Far2, distance: 0.1}
)");
    step();
    auto& watch = *o.find("Watch")->getComponent<ManageEnabledBasedOnVicinity>();
    EXPECT_FALSE(active(o, "Near"));
    EXPECT_FALSE(watch.close);
    EXPECT_FLOAT_EQ(watch.lastDistance, 3);
    EXPECT_TRUE(active(o, "Unflagged"));  // no axis flagged: the distance is always 0

    place(o, "To", {0.5f, 20, 0});  // only x counts
    // Ten frames are about 0.17 s, short of the 0.5 s period, so the old result still stands. The
    // 25 that follow bring the total to 35 frames, past the next measurement, which finds 0.5 on
    // x.
    step(10);
    EXPECT_FALSE(active(o, "Near"));  // measured once every half second
    step(25);
    EXPECT_TRUE(active(o, "Near"));
    EXPECT_FALSE(active(o, "Far"));

    watch.setEnabled(false);
    // Forty frames outlast the period, so a measurement falls due while the component is disabled.
    // Enabling it again does not restart the watch: x is back at 3, yet Near stays on for another
    // full second.
    step(40);
    watch.setEnabled(true);
    place(o, "To", {3, 0, 0});
    step(60);
    EXPECT_TRUE(active(o, "Near"));  // its watch ended when it found itself disabled
}

/// A ball over a floor: it falls, lands and rests.
constexpr const char* kBallOnFloor = R"(
  - {name: Floor, position: [0, -0.5, 0], components: [{BoxCollider: {size: [10, 1, 10]}}]}
  - {name: Ball, position: [0, 0.7, 0], components: [Rigidbody, SphereCollider]}
)";

TEST_F(Proximity, ContactMirrorShowsTheContactThroughItsSensors) {
    // The ball and floor text is appended to the children list, so Mirror has to stay the last
    // child and the indentation of both texts has to match.
    Object& o = spawn(std::string(R"(
name: Root
children:
  - {name: Touching, active: false}
  - {name: Apart}
  - name: Mirror
    components:
      - SyncEnabledStateWithCollision: {objectToEnable: /Touching, objectToDisable: /Apart, colliders: [/Ball:SphereCollider]}
      - SyncEnabledStateWithCollision: {objectToEnable: /Apart, colliders: []}
)") + kBallOnFloor);
    auto& mirror = *o.find("Mirror")->getComponent<SyncEnabledStateWithCollision>();
    // The second mirror lists no colliders, so both sensors on the ball come from the first one.
    EXPECT_EQ(o.find("Ball")->getComponents<TriggerEventOnCollision>().size(), 2u);
    // The ball starts 0.2 above its resting height of 0.5; five frames are too few to fall that
    // far, and the next sixty are ample.
    step(5);
    EXPECT_FALSE(active(o, "Touching"));
    step(60);
    EXPECT_TRUE(mirror.inContact());
    EXPECT_TRUE(active(o, "Touching"));
    EXPECT_FALSE(active(o, "Apart"));

    auto& ball = *o.find("Ball")->getComponent<Rigidbody>();
    // Made kinematic first, so that gravity does not pull the ball back down while it is held away
    // from the floor.
    ball.setKinematic(true);
    place(o, "Ball", {0, 5, 0});
    step(5);
    EXPECT_FALSE(mirror.inContact());
    EXPECT_FALSE(active(o, "Touching"));
    EXPECT_TRUE(active(o, "Apart"));

    mirror.setEnabled(false);  // disabled, it ignores its sensors
    ball.setKinematic(false);
    // A second and a half is enough to fall from height 5 and land. The contact therefore begins
    // while the mirror is disabled, and has to show up once it is enabled again.
    step(90);
    EXPECT_FALSE(active(o, "Touching"));
    mirror.setEnabled(true);
    EXPECT_EQ(o.find("Ball")->getComponents<TriggerEventOnCollision>().size(), 2u);  // added once in its life
    step(5);
    EXPECT_TRUE(active(o, "Touching"));

    destroy(*o.find("Mirror"));  // its sensors stay behind and fall silent
    step();
    // Lifting the ball ends the contact after the mirror is gone; the error count shows that the
    // orphaned sensors raise nothing.
    ball.setKinematic(true);
    place(o, "Ball", {0, 5, 0});
    step(5);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Proximity, KeptEnabledDecidesEachPeriodFromTheContactsSeen) {
    struct Case {
        bool reverse, resting, expectOn;
    };
    // The lamp should end up on exactly when `resting` differs from `reverse`. A resting ball
    // starts on the floor at 0.5 with gravity; the other floats at 3 without it and touches
    // nothing.
    const Case cases[] = {{false, true, true}, {false, false, false}, {true, true, false}, {true, false, true}};
    for (const auto& c : cases) {
        Object& o = spawn(fmt::format(R"(
name: Root
children:
  - {{name: Lamp, components: [{{EmptyComponent: {{enabled: {}}}}}]}}
  - {{name: Floor, position: [0, -0.5, 0], components: [{{BoxCollider: {{size: [10, 1, 10]}}}}]}}
  - name: Ball
    position: [0, {}, 0]
    components: [{{Rigidbody: {{useGravity: {}}}}}, SphereCollider, {{KeepComponentEnabledWhenColliding: {{reverse: {}, componentToEnable: /Lamp:EmptyComponent}}}}]
)",
                                      !c.expectOn, c.resting ? 0.5f : 3.0f, c.resting, c.reverse));
        step(20);
        EXPECT_EQ(on(o, "Lamp"), !c.expectOn) << "the first decision comes a period after enabling";
        step(20);
        EXPECT_EQ(on(o, "Lamp"), c.expectOn) << "reverse " << c.reverse << ", resting " << c.resting;
        auto* keeper = o.find("Ball")->getComponent<KeepComponentEnabledWhenColliding>();
        keeper->setEnabled(false);
        // Puts the lamp in the wrong state by hand, so a decision taken during the next 60 frames,
        // longer than a period, would be visible.
        o.find("Lamp")->getComponent<EmptyComponent>()->setEnabled(!c.expectOn);
        step(60);
        EXPECT_EQ(on(o, "Lamp"), !c.expectOn) << "disabled, it decides nothing";
        destroyImmediate(o);
    }
}

// The volume's top is at 0.5 and the ball starts at 2, so it needs time to fall in: ten frames are
// too few, fifty are enough. The component is disabled in the scene text and nothing enables it,
// yet it still reacts.
TEST_F(Proximity, EnteringATriggerVolumeEnablesEvenWhileDisabled) {
    Object& o = spawn(R"(
name: Root
children:
  - {name: Lamp, components: [{EmptyComponent: {enabled: false}}]}
  - name: Volume
    components: [{BoxCollider: {isTrigger: true, size: [4, 1, 4]}}, {EnableByCollisionTrigger: {component: /Lamp:EmptyComponent, enabled: false}}]
  - {name: Ball, position: [0, 2, 0], components: [Rigidbody, SphereCollider]}
)");
    step(10);
    EXPECT_FALSE(on(o, "Lamp"));
    step(40);
    EXPECT_TRUE(on(o, "Lamp"));
}

}  // namespace
}  // namespace zel::game
