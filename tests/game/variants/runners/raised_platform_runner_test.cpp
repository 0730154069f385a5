/*
 * Tests a run in which platforms slide past a swimmer who stays in place, covering the platform
 * chain, the advance along it, and what fish and rocks do to the speed. Progress is the distance
 * slid, compared with the start and end distances that the manager derives from the platforms'
 * middles. Most tests share the scene from bath(); the last spawns scenes of its own for a single
 * platform and for none. Some drive the run frame by frame, while the one on speed calls the
 * collision handlers directly to control the timing. Frame counts are at 60 a second.
 */
#include "game/variants/runners/raised_platform_runner.hpp"

#include "engine/animation/animator.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

namespace zel::game {
namespace {

using Manager = RaisedPlatformRunnerManager;

// Platforms whose middles stand at x = 2, 6 and 12 (an inactive one between is not one), sliding toward -x at
// 0.05 a frame (3 a second) past a swimmer at the origin. The second has a fish and a rock.
constexpr const char* kBath = R"(
name: Bath
components: [BlendShapeLevel]
children:
  - name: Steps
    children:
      - name: Swim
        components:
          - {CutScene: {next: /Steps/Done}}
          - RaisedPlatformRunnerManager:
              platformContainer: /Steps/Swim/Platforms
              runner: /Steps/Swim/Whale
              runnerVerticalOffset: 0.5
              movement: {axis: X, speed: 0.05, forward: false}
              fishItemContainerName: Fish
              obstaclesItemContainerName: Rocks
              fishPickupListeners: [{target: "/Tally:Tally", call: hit}]
        children:
          - name: Whale
            components: [Animator]
          - name: Platforms
            children:
              - {name: Step 1, position: [2, 0, 0]}
              - {name: Hidden, active: false, position: [3, 0, 0]}
              - name: Step 2
                position: [6, 1, 0]
                children:
                  - {name: Fish, children: [{name: Sardine, position: [0, 0, 0], components: [{SphereCollider: {isTrigger: true}}]}]}
                  - {name: Rocks, children: [{name: Rock, position: [0, 0, 3], children: [{name: Body, components: [BoxCollider]}]}]}
              - {name: Step 3, position: [12, 2, 0]}
      - {name: Done, active: false, components: [CutScene]}
  - {name: Tally, components: [Tally]}
  - {name: Camera, tag: MainCamera, components: [Camera, FramingCamera]}
)";

class RaisedPlatformTest : public kit_testing::KitTest {
protected:
    // The step is part of the setup: the tests read the finished chain and the movement's derived
    // values straight afterwards.
    Object& bath() {
        Object& o = spawn(kBath);
        manager = o.find("Steps/Swim")->getComponent<Manager>();
        step();
        return o;
    }
    // Set by bath(); a test that spawns its own scene has to fetch its manager itself.
    Manager* manager = nullptr;
};

TEST_F(RaisedPlatformTest, ThePlatformsChainFromTheirMiddles) {
    bath();
    const auto& chain = manager->platforms();
    // Four children, but the inactive one is left out and does not shift the distances of the
    // others.
    ASSERT_EQ(chain.size(), 3u);
    struct Expect {
        float start, length;
    } expected[] = {{0, 4}, {4, 4}, {8, 8}};
    for (size_t i = 0; i < chain.size(); ++i) {
        EXPECT_FLOAT_EQ(chain[i]->startDistance, expected[i].start) << i;
        EXPECT_FLOAT_EQ(chain[i]->length, expected[i].length) << i;
        EXPECT_FLOAT_EQ(chain[i]->endDistance, expected[i].start + expected[i].length) << i;
        // The links follow the order of the chain and are null at both ends.
        EXPECT_EQ(chain[i]->prev, i ? chain[i - 1].get() : nullptr);
        EXPECT_EQ(chain[i]->next, i + 1 < chain.size() ? chain[i + 1].get() : nullptr);
    }
    EXPECT_EQ(manager->currentPlatform, chain[0].get());
    EXPECT_FLOAT_EQ(manager->movement.originalSpeed, 0.05f);
    // Axis X with forward false gives the negative direction.
    EXPECT_EQ(manager->movement.direction, Vec3(-1, 0, 0));
}

TEST_F(RaisedPlatformTest, TheRunAdvancesPlatformByPlatformAndOnlyTheLastEndsTheStep) {
    Object& o = bath();
    // The scene's YAML does not set the movement going, so the run starts here.
    manager->setMoving(true);
    // 3 units a second: past the first platform's 4 after 1.33 s, the second's 8 after 2.67 s.
    step(84);
    EXPECT_EQ(manager->currentPlatform, manager->platforms()[1].get());
    // 84 + 90 = 174 frames at 0.05 make 8.7, just past the second platform's end at 8.
    step(90);
    EXPECT_EQ(manager->currentPlatform, manager->platforms()[2].get());
    EXPECT_TRUE(o.find("Steps/Swim")->activeSelf());
    EXPECT_TRUE(manager->movement.moving);
    // The ending counts from reaching the last platform at frame 160, not from its far end: 160 +
    // 120 = 280 is over by frame 299, while sliding to 16 would take 320 frames.
    step(125);  // half a second, then 1.5 s more
    EXPECT_FALSE(o.find("Steps/Swim")->activeSelf());
    EXPECT_TRUE(o.find("Steps/Done")->activeSelf());
    EXPECT_FALSE(manager->movement.moving);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RaisedPlatformTest, FishSpeedUpAndGrowTheSwimmerAndRocksStopItForTwoSeconds) {
    Object& o = bath();
    auto* framing = o.find("Camera")->getComponent<FramingCamera>();
    // The paddings start unequal so that the check below can tell a common result of 2.25 from the
    // same amount added to both.
    framing->PaddingLeft = 1;
    framing->PaddingRight = 2;
    Transform& whale = o.find("Steps/Swim/Whale")->transform();
    Transform* rock = &o.find("Steps/Swim/Platforms/Step 2/Rocks/Rock")->transform();
    Transform* fish = &o.find("Steps/Swim/Platforms/Step 2/Fish/Sardine")->transform();
    // The handler gets the item itself, the direct child of the container, not the Body below it
    // that holds the collider.
    manager->handleObstacleCollision(rock);
    EXPECT_EQ(manager->movement.speed, 0);
    step(40);
    // Within 40 frames the rock has sunk 3 units below its place.
    EXPECT_NEAR(rock->localPosition().y, -3, 1e-4);
    // A fish during the stop resumes the run at once, at the raised speed.
    manager->handleFishCollision(fish);
    EXPECT_FLOAT_EQ(manager->movement.speed, 0.085f);
    EXPECT_EQ(manager->numberOfColletedFish, 1);
    EXPECT_FALSE(fish->object().activeSelf());
    EXPECT_FLOAT_EQ(framing->PaddingLeft, 2.25f);
    EXPECT_FLOAT_EQ(framing->PaddingRight, 2.25f);
    EXPECT_FLOAT_EQ(o.find("Steps/Swim/Whale")->getComponent<Animator>()->speed, 1.1f);
    EXPECT_EQ(tally(o).count, 1);
    step(50);
    EXPECT_NEAR(whale.localScale().x, 1.65f, 1e-3);
    // 40 + 50 + 40 = 130 frames since the rock, so its two seconds, 120 frames, have run out.
    step(40);  // the stop's own end sets the same speed again
    EXPECT_FLOAT_EQ(manager->movement.speed, 0.085f);
    // The second stop has to give back the raised speed, not the 0.05 the run began with.
    manager->handleObstacleCollision(rock);
    // Still stopped after 110 frames and running again after 125, which puts the end of the stop
    // around frame 120.
    step(110);
    EXPECT_EQ(manager->movement.speed, 0);
    step(15);
    EXPECT_FLOAT_EQ(manager->movement.speed, 0.085f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(RaisedPlatformTest, TheSwimmerEatsAFishItSwimsInto) {
    Object& o = bath();
    // The shared scene gives the swimmer no collider. With one, the fish is taken by contact
    // instead of a direct call to the handler.
    o.find("Steps/Swim/Whale")->addComponent<SphereCollider>();
    manager->setMoving(true);
    // Stops on the frame that counts the fish, so the container's x shows where contact came.
    // Sliding 6 units at 0.05 takes 120 frames, well inside the limit of 200.
    for (int i = 0; i < 200 && manager->numberOfColletedFish == 0; ++i) step();
    EXPECT_EQ(manager->numberOfColletedFish, 1);
    EXPECT_NEAR(o.find("Steps/Swim/Platforms")->transform().position().x, -6,
                0.2f);  // the fish at 6 sits a metre up: radii 0.5 each
}

TEST_F(RaisedPlatformTest, OnePlatformNeverAdvancesAndNoneOrABareItemIsLogged) {
    // Here the movement starts from the YAML, without a call to setMoving().
    Object& one = spawn(R"(
name: One
components:
  - RaisedPlatformRunnerManager:
      platformContainer: /Platforms
      runner: /Whale
      movement: {axis: X, speed: 0.05, forward: false, moving: true}
      fishItemContainerName: Fish
children:
  - {name: Whale}
  - name: Platforms
    children: [{name: Only, position: [2, 0, 0], children: [{name: Fish, children: [{name: Bare}]}]}]
)");
    // 240 x 0.05 = 12 units, three times the only platform's length of 4. With no next platform to
    // reach, neither the advance nor the ending sets in.
    step(240);
    auto* m = one.getComponent<Manager>();
    EXPECT_EQ(m->currentPlatform, m->platforms()[0].get());
    EXPECT_TRUE(m->movement.moving);
    EXPECT_EQ(errors(), 1);  // the fish without a collider
    // A container without children leaves the chain empty.
    spawn(
        "name: Empty\ncomponents: [{RaisedPlatformRunnerManager: {platformContainer: /Platforms}}]\nchildren: [{name: "
        "Platforms}]");
    step(3);
    // The count runs on from the first scene: one error for the bare fish and one for the empty
    // container, which is not logged again on each of the three frames.
    EXPECT_EQ(errors(), 2);
}

}  // namespace
}  // namespace zel::game
