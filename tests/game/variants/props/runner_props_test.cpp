/*
 * Checks the small props of a runner level: an endless row of moving objects, a brick wall that
 * tumbles, walls and bouncy obstacles, a pulsing sphere, a coin toss and helpers that go away on
 * normal levels. Most tests spawn a scene, advance it by a known number of steps at 60 a second
 * and compare positions or flags. The feature flags are reached through a static instance, which
 * the test using it has to put back.
 */
#include "game/variants/props/runner_props.hpp"

#include "engine/core/layers.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

#include <algorithm>

namespace zel::game {
namespace {

using kit_testing::Tally;

// Adds a builder for rows of children at chosen x positions, which the endless row tests share.
class RunnerProps : public kit_testing::KitTest {
protected:
    // Spawns children C0, C1 and so on at (x, 1, 3), one for each number in xs. The fields are
    // pasted between the component's braces; the doubled braces in the format string come out as
    // single ones.
    Object& row(const char* fields, const char* xs = "[0, 2, 4]") {
        std::string yaml =
            fmt::format("name: Row\ncomponents: [{{PerpetuallyMovingObjects: {{{}}}}}]\nchildren:\n", fields);
        std::string list = xs;
        int i = 0;
        // Starts at 1 to skip the opening bracket and cuts at each comma or closing bracket. "[]"
        // yields one empty piece, which the blank test drops, so the row has no children. The list
        // has to end in a bracket, since that is what ends the loop.
        for (size_t at = 1; at < list.size();) {
            size_t end = list.find_first_of(",]", at);
            std::string x = list.substr(at, end - at);
            if (x.find_first_not_of(' ') != std::string::npos)
                yaml += fmt::format("  - {{name: C{}, position: [{}, 1, 3]}}\n", i++, x);
            at = end + 1;
        }
        return spawn(yaml);
    }
    static PerpetuallyMovingObjects& rowOf(Object& o) { return *o.getComponent<PerpetuallyMovingObjects>(); }
};

TEST_F(RunnerProps, AnEndlessRowFindsItsWrapFromItsChildrenOrTheTemplate) {
    // The start is the first child minus the spacing plus the distance before moving back, and the
    // end is the last child plus that distance. In the third case the template gives a spacing of
    // (8 - 0) / 2 = 4, so the start is 0 - 4 + 1 = -3 and the end 4 + 1 = 5.
    struct Case {
        const char* fields;
        float start, end, original;
    } cases[] = {
        {"", 2, 8, 0},  // spacing 2: 0 - 2 + 4 and 4 + 4
        {"localStartX: 1, localEndX: 5, originalStartX: 3", 2, 8, 3},
        {"localStartX: 0, localEndX: 8, localDistanceBeforeMovingBack: 1", -3, 5, 0},  // spacing 4
    };
    for (const Case& c : cases) {
        Object& o = row(c.fields);
        auto& r = rowOf(o);
        // Stopping the row first keeps it from scrolling; the wrap is still worked out in the step
        // that follows.
        r.stopped = true;
        step();
        EXPECT_FLOAT_EQ(r.localStartX, c.start) << c.fields;
        EXPECT_FLOAT_EQ(r.localEndX, c.end) << c.fields;
        EXPECT_FLOAT_EQ(r.originalStartX, c.original) << c.fields;
        EXPECT_EQ(r.children.size(), 3u);
        destroy(o);
    }
}

TEST_F(RunnerProps, AnEndlessRowScrollsAndWrapsWithoutAGap) {
    Object& o = row("speed: 12");  // 0.2 a frame
    step();
    Transform& last = o.find("C2")->transform();
    // One frame short of the end at 8. The span is 8 - 2 = 6, so 7.95 + 0.2 = 8.15 becomes 2.15.
    // Putting the child at the start exactly would lose the 0.15 and slowly close up the spacing.
    last.setLocalPosition({7.95f, 1, 3});
    Vec3 before = o.find("C0")->transform().localPosition();
    step();
    EXPECT_NEAR(last.localPosition().x, 2.15f, 1e-4);  // 8.15 is past the end: one span back
    EXPECT_EQ(last.localPosition().y, 1);
    EXPECT_EQ(last.localPosition().z, 3);
    EXPECT_NEAR(o.find("C0")->transform().localPosition().x, before.x + 0.2f, 1e-4);
}

TEST_F(RunnerProps, AnEndlessRowSlidesHomeWhenAskedAndStops) {
    Object& o = row("speed: 3", "[1, 3, 5]");
    step(20);
    rowOf(o).moveToOrigin();
    EXPECT_TRUE(rowOf(o).stopped);
    step(40);
    std::vector<float> xs;
    for (int i = 0; i < 3; ++i) xs.push_back(o.child(size_t(i)).transform().localPosition().x);
    // Sorted because scrolling can change which child is leftmost; the test is about the row as a
    // whole and not about single children.
    std::sort(xs.begin(), xs.end());
    EXPECT_NEAR(xs[0], 1, 1e-3);
    EXPECT_NEAR(xs[1] - xs[0], 2, 1e-3);
    // The further steps show that the row has come to rest at its origin and does not start
    // scrolling again.
    step(30);
    EXPECT_NEAR(std::min({o.child(0).transform().localPosition().x, o.child(1).transform().localPosition().x,
                          o.child(2).transform().localPosition().x}),
                1, 1e-3);
}

TEST_F(RunnerProps, ARowOfFewerThanTwoChildrenIsLoggedAndStandsStill) {
    // Spacing needs two children. The error has to appear once in 50 steps and not once a frame,
    // and asking the row to go home must neither move it nor log again.
    for (const char* xs : {"[]", "[2]"}) {
        log.clear();
        Object& o = row("", xs);
        step(10);
        EXPECT_EQ(errors(), 1) << xs;
        if (o.childCount() == 1) {
            EXPECT_EQ(o.child(0).transform().localPosition().x, 2);
        }
        rowOf(o).moveToOrigin();
        step(40);
        if (o.childCount() == 1) {
            EXPECT_EQ(o.child(0).transform().localPosition().x, 2);
        }
        EXPECT_EQ(errors(), 1) << xs;
    }
}

// The wall sits at the origin; the runner starts 3 m in front of it and is pushed through.
constexpr const char* kWallScene = R"(
name: Scene
children:
  - name: Trigger zone
    components: [{BoxCollider: {isTrigger: true, size: [0.1, 0.1, 0.1]}}]
    position: [0, 5, 0]
  - name: Wall
    components: [{BrickWall: {targetCollider: "/Runner:BoxCollider", triggerCollider: "/Trigger zone:BoxCollider"}}]
    children:
      - {name: Brick, position: [-0.3, 0.2, 0], components: [{Rigidbody: {isKinematic: true}}, {BoxCollider: {isTrigger: true, size: [0.5, 0.4, 0.3]}}]}
      - {name: Brick 2, position: [0.3, 0.2, 0], components: [{Rigidbody: {isKinematic: true}}, {BoxCollider: {isTrigger: true, size: [0.5, 0.4, 0.3]}}]}
      - {name: Brick 3, position: [0, 0.6, 0], components: [{Rigidbody: {isKinematic: true}}, {BoxCollider: {isTrigger: true, size: [0.5, 0.4, 0.3]}}]}
  - {name: Runner, position: [0, 0.2, -3], components: [{Rigidbody: {isKinematic: true, useGravity: false}}, {BoxCollider: {size: [0.3, 0.3, 0.3]}}]}
  - {name: Ball, position: [3, 0.2, 0], components: [{Rigidbody: {isKinematic: true, useGravity: false}}, {BoxCollider: {size: [0.3, 0.3, 0.3]}}]}
)";

TEST_F(RunnerProps, ABrickWallTumblesOnceWhenItsRunnerHitsIt) {
    Object& scene = spawn(kWallScene);
    auto& wall = *scene.find("Wall")->getComponent<BrickWall>();
    step(2);
    // Another collider running into a brick does nothing.
    scene.find("Ball")->transform().setPosition({0.3f, 0.2f, 0});
    step(3);
    EXPECT_FALSE(wall.brickCollided);
    // The ball is taken away before the runner arrives, so that the collision that follows can
    // only be the runner's.
    scene.find("Ball")->transform().setPosition({3, 0.2f, 0});
    // The runner's front is at z = -0.2 + 0.15 = -0.05 and the brick begins at -0.15, so they
    // overlap by 0.1. It touches the first brick, yet all three have to come loose.
    scene.find("Runner")->transform().setPosition({-0.3f, 0.2f, -0.2f});
    step(3);
    ASSERT_TRUE(wall.brickCollided);
    EXPECT_FALSE(scene.find("Trigger zone")->activeSelf());
    for (const char* b : {"Wall/Brick", "Wall/Brick 2", "Wall/Brick 3"}) {
        EXPECT_FALSE(scene.find(b)->getComponent<Collider>()->isTrigger()) << b;
        EXPECT_FALSE(scene.find(b)->getComponent<Rigidbody>()->isKinematic()) << b;
    }
    float top = scene.find("Wall/Brick 3")->transform().position().y;
    step(60);
    EXPECT_LT(scene.find("Wall/Brick 3")->transform().position().y, top - 0.5f);  // falling: nothing below
    // A second hit changes nothing and the wall goes 8 s after the first.
    scene.find("Trigger zone")->setActive(true);
    wall.handleBrickCollided();
    EXPECT_TRUE(scene.find("Trigger zone")->activeSelf());
    // 3 + 60 + 420 = 483 steps since the runner was moved, just past the 480 that make 8 s.
    step(60 * 7);
    EXPECT_EQ(scene.find("Wall"), nullptr);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RunnerProps, AWallTellsItsTopAndABouncyObstacleLaysItsLayerDown) {
    Object& o = spawn(R"(
name: Wall
position: [0, 1, 0]
components: [Wall, BouncyObstacle]
children:
  - name: Inner
    children: [{name: Block, position: [0, 0.5, 0], components: [{BoxCollider: {size: [1, 2, 1]}}]}]
)");
    step();
    // 1 for the wall, 0.5 for the block and 1 for half of its box give 2.5. After the move the new
    // top is read without a step in between, so it has to come from the current positions.
    EXPECT_NEAR(o.getComponent<Wall>()->getTopY(), 2.5f, 1e-5);
    o.transform().setPosition({0, 2, 0});
    EXPECT_NEAR(o.getComponent<Wall>()->getTopY(), 3.5f, 1e-5);
    int bouncy = Layers::find("BouncyObstacle");
    // Stops the test if the layer is not defined, as the comparison below would mean nothing
    // without it.
    ASSERT_GE(bouncy, 0);
    for (Object* x : {&o, o.find("Inner"), o.find("Inner/Block")}) EXPECT_EQ(x->layer(), bouncy) << x->path();
    Object& bare = spawn("name: Bare\ncomponents: [Wall]");
    // Without a collider below it, a wall reports 0.
    step();
    EXPECT_EQ(bare.getComponent<Wall>()->getTopY(), 0);
}

TEST_F(RunnerProps, AHurtSpherePulsesUniformlyFromItsXScale) {
    Object& o = spawn("name: Sphere\nscale: [2, 1, 1]\ncomponents: [HurtSphere]");
    step();
    // Both start outside the expected range of 2 to 2.5, so the first sample replaces them.
    float least = 10, most = 0;
    for (int i = 0; i < 240; ++i) {
        step();
        Vec3 s = o.transform().localScale();
        EXPECT_FLOAT_EQ(s.y, s.x);
        EXPECT_FLOAT_EQ(s.z, s.x);
        least = std::min(least, s.x);
        most = std::max(most, s.x);
    }
    EXPECT_NEAR(least, 2, 0.01f);
    EXPECT_NEAR(most, 2.5f, 0.01f);
    // Destroyed in the middle of a pulse: the animation must not go on working on an object that
    // is gone.
    destroy(o);
    step(2);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RunnerProps, ACoinTossEnablesOneSideEachTime) {
    Object& o = spawn(R"(
name: Coin
active: false
components:
  - {TossACoin: {head: "/:Tally", tails: "/Tails:Tally"}}
  - {Tally: {enabled: false}}
children: [{name: Tails, components: [{Tally: {enabled: false}}]}]
)");
    auto& head = *o.getComponent<Tally>();
    auto& tails = *o.find("Tails")->getComponent<Tally>();
    int heads = 0, tailsCount = 0;
    for (int i = 0; i < 60; ++i) {
        // Both sides are switched off before each toss, as the toss itself only switches one on.
        // Activating the object is what triggers it, so it has to be inactive in between.
        head.setEnabled(false);
        tails.setEnabled(false);
        o.setActive(true);
        EXPECT_NE(head.enabled(), tails.enabled());
        heads += head.enabled();
        tailsCount += tails.enabled();
        o.setActive(false);
    }
    // The bar of 5 in 60 lies far below an even share of 30, so chance alone will hardly fail the
    // test.
    EXPECT_GT(heads, 5);
    EXPECT_GT(tailsCount, 5);
    // The side not chosen keeps its state.
    head.setEnabled(true);
    tails.setEnabled(true);
    o.setActive(true);
    EXPECT_TRUE(head.enabled() && tails.enabled());
}

TEST_F(RunnerProps, HelpersGoOnlyForAPlayerWhoShouldGetAnEasyLevel) {
    Object& switches = spawn("name: Switches\ncomponents: [FeatureFlags]");
    FeatureFlags& flags = *switches.getComponent<FeatureFlags>();
    FeatureFlags::Instance = flags;
    // Held off so that the outcome depends on allowEasyBasedOnLevelDuration alone.
    flags.dynamicDifficulty = false;
    for (bool easy : {false, true}) {
        flags.allowEasyBasedOnLevelDuration = easy;
        Object& o = spawn(R"(
name: Level
children:
  - {name: Hint, active: true}
  - {name: Remover, active: false, components: [{DisableSceneObjectsIfLevelShouldBeEasy: {objects: [/Hint]}}]}
)");
        // The remover is spawned inactive and does its work on being activated, after the flags
        // have been set.
        o.find("Remover")->setActive(true);
        EXPECT_EQ(o.find("Hint")->activeSelf(), !easy);
    }
    // The static instance outlives the test, so it is cleared to keep later tests from seeing
    // these flags.
    FeatureFlags::Instance = {};
}

TEST_F(RunnerProps, DataMarkersTakeTheirFieldsFromTemplates) {
    Object& o = spawn(R"(
name: Dog
components:
  - {AnimalTag: {animal: Dog}}
  - {AttackingAnimal: {sceneObjectWhenPulled: /Pulled}}
children: [{name: Pulled}]
)");
    EXPECT_EQ(o.getComponent<AnimalTag>()->animal, AnimalType::Dog);
    EXPECT_EQ(o.getComponent<AttackingAnimal>()->sceneObjectWhenPulled.get(), o.find("Pulled"));
}

}  // namespace
}  // namespace zel::game
