/*
 * Tests how a HuskyRunner builds a line of pups behind a person, loses them to a rock, and ends
 * the level by capture or at the igloo. The tests share one scene from course() and either let the
 * course scroll or set its moveDelta to zero and call the runner's methods directly, so that
 * distances stay fixed. Where a pup hangs shows its state: waiting and killed pups are under
 * Course, those of the line directly under the level, and the lookup paths change accordingly. The
 * scene needs one step() after course() before it is checked. Frame counts are at 60 a second.
 */
#include "game/variants/runners/husky_runner.hpp"

#include "engine/core/layers.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/scripting/motion/continuous_motion.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

// A person at the origin; the course scrolls toward them along -z, carrying three waiting huskies and a rock.
constexpr const char* kCourse = R"(
name: Sled
components: [Level]
children:
  - {name: Person, position: [0, 0, 0]}
  - {name: Bear, position: [0, 0, 20], components: [Animator]}
  - {name: Igloo, position: [0, 0, -30]}
  - name: Course
    components: [{MoveConstantly: {target: /Course, moveDelta: [0, 0, -6]}}]
    children:
      - {name: Pup 1, position: [0, 0, 6]}
      - {name: Pup 2, position: [0, 0, 12]}
      - {name: Pup 3, position: [0, 0, 18]}
      - {name: Rock, position: [0, 0, 60]}
  - name: Runner
    components:
      - HuskyRunner:
          human: /Person
          allHuskies: ["/Course/Pup 1", "/Course/Pup 2", "/Course/Pup 3"]
          allObstacles: [/Course/Rock]
          movingEnvironment: "/Course:MoveConstantly"
          ratio: 0.5
          ratioScale: 0.5
          minRatio: 0.2
          huskySpeedMultiplier: 0.25
          bear: "/Bear:Animator"
          igloo: /Igloo
          pickUpHuskySequence: /Picked
          killSequence: /Caught
  - {name: Picked, active: false}
  - {name: Caught, active: false}
)";

// The helpers use what find() returns without a check, so a path that no longer fits the hierarchy
// breaks the test itself instead of failing an expectation.
class HuskyRunnerTest : public zel::testing::WorldTest {
protected:
    // The template has to be set before the first step, after which the tests look for the added
    // children.
    Object& course() {
        Object& o = spawn(kCourse);
        runner = o.find("Runner")->getComponent<HuskyRunner>();
        runner->colliderTemplate =
            &makeTemplate("name: Collider\ncomponents: [{SphereCollider: {isTrigger: true, radius: 0.4}}]");
        return o;
    }
    Transform& at(Object& root, const char* path) { return root.find(path)->transform(); }
    // Names run from the front of the line to its back, so comparing them checks the order as well
    // as the members.
    std::vector<std::string> line() const {
        std::vector<std::string> names;
        for (auto& h : runner->pickedUpHuskies) names.push_back(h->object().name());
        return names;
    }
    HuskyRunner* runner = nullptr;
};

TEST_F(HuskyRunnerTest, TheCourseBringsPupsIntoTheLineAndTheRockTakesTheNearest) {
    Object& sled = course();
    step();
    int character = Layers::find("Character"), only = Layers::find("OnlyVisibleToCharacter");
    // The YAML gives the person no children; this one was added after spawning.
    ASSERT_EQ(at(sled, "Person").childCount(), 1u);
    EXPECT_EQ(at(sled, "Person").child(0).object().layer(), character);
    EXPECT_EQ(sled.find("Course/Pup 1")->layer(), character);
    // A waiting pup and its child are on different layers. Joining the line brings the child onto
    // the pup's layer, as checked further down.
    EXPECT_EQ(at(sled, "Course/Pup 1").child(0).object().layer(), only);
    // 6 m at 6 m/s: the first pup meets the person after a second and joins, 4 m behind.
    step(70);
    ASSERT_EQ(line(), std::vector<std::string>{"Pup 1"});
    // Out of the course and under the level's root, so the scroll no longer carries the pup along.
    EXPECT_EQ(at(sled, "Pup 1").parent(), &sled.transform());
    EXPECT_TRUE(sled.find("Picked")->activeSelf());
    // One pup in the line at 0.25 a pup: 1 + 0.25 = 1.25.
    EXPECT_FLOAT_EQ(sled.find("Course")->getComponent<MoveConstantly>()->multiplier, 1.25f);
    step(30);
    EXPECT_NEAR(at(sled, "Pup 1").position().z, -4, 1e-3);
    EXPECT_EQ(at(sled, "Pup 1").child(0).object().layer(), character);  // its whole hierarchy
    // The line picks up the others too; each goes 4 m behind the last.
    step(120);
    EXPECT_EQ(line(), (std::vector<std::string>{"Pup 1", "Pup 2", "Pup 3"}));
    EXPECT_NEAR(at(sled, "Pup 3").position().z, -12, 1e-3);
    // The rock meets the person: the pup nearest to it goes, and the line closes up.
    for (int i = 0; i < 180 && runner->killedHuskies.empty(); ++i) step();
    ASSERT_EQ(runner->killedHuskies.size(), 1u);
    EXPECT_EQ(runner->killedHuskies[0]->object().name(), "Pup 1");
    // The killed pup is not destroyed: it is found under the course again, with its layer changed.
    EXPECT_EQ(at(sled, "Course/Pup 1").object().layer(), Layers::find("InvisibleToEverything"));
    step(30);
    // Each survivor moves up one place: Pup 2 from 8 m behind to 4, Pup 3 from 12 to 8.
    EXPECT_NEAR(at(sled, "Pup 2").position().z, -4, 1e-3);
    EXPECT_NEAR(at(sled, "Pup 3").position().z, -8, 1e-3);
    EXPECT_EQ(errors(), 0);
}

TEST_F(HuskyRunnerTest, OnlyPupsOfTheLineCanBeKilledAndTheEmptyLineFailsTheLevelLater) {
    Object& sled = course();
    // With the scroll stopped the pups wait at z 6, 12 and 18, which the distances below rely on.
    sled.find("Course")->getComponent<MoveConstantly>()->moveDelta = Vec3::zero();
    step();
    Transform& pup1 = at(sled, "Course/Pup 1");
    Transform& pup2 = at(sled, "Course/Pup 2");
    // The nearest of all unkilled pups, waiting ones included: a hit near a waiting pup kills nothing.
    EXPECT_EQ(runner->findClosestHusky({0, 0, 11}), &pup2);
    EXPECT_EQ(runner->findClosestHusky({0, 0, 9}), &pup1);  // a tie goes to the earlier pup
    runner->pickUpHusky(&pup1);
    // A repeated pick-up is ignored, so one pup cannot take two places in the line.
    runner->pickUpHusky(&pup1);
    EXPECT_EQ(line().size(), 1u);
    // From the rock at z 60 it is 42 m to Pup 3 and 54 m to Pup 1, the only one in the line. The
    // nearest pup is chosen before membership counts, so the hit does not pass on to Pup 1.
    runner->handleCharacterWithObstacleCollision(&at(sled, "Course/Rock"));  // Pup 3 is nearest, and waits
    EXPECT_EQ(line().size(), 1u);
    EXPECT_TRUE(runner->killedHuskies.empty());
    // Losing the last pup of the line sets off the ending: the kill sequence shows at once, the
    // level's failure comes later.
    runner->killHusky(&pup1);
    EXPECT_TRUE(line().empty());
    EXPECT_EQ(pup1.parent(), &at(sled, "Course"));
    EXPECT_EQ(sled.find("Course")->getComponent<MoveConstantly>()->moveDelta, Vec3::zero());
    EXPECT_TRUE(sled.find("Caught")->activeSelf());
    auto* level = sled.getComponent<Level>();
    // 170 frames are 2.83 s and the 190 reached below are 3.17 s, so the failure must fall between
    // them.
    step(60 * 2 + 50);
    EXPECT_FALSE(level->finished);
    step(20);
    EXPECT_TRUE(level->finishedWithFailure);
    EXPECT_NEAR(at(sled, "Bear").position().z, 6, 1e-3);
    EXPECT_EQ(errors(), 0);
}

TEST_F(HuskyRunnerTest, ACatchPendingWhenTheLevelGoesFailsNoOtherLevel) {
    Object& sled = course();
    step();
    runner->killHuman();
    // One second in, the failure is still pending when the level is destroyed.
    step(60);
    destroy(sled);
    step();
    Object& next = spawn("name: Next\ncomponents: [Level]");
    // 60 + 1 + 180 = 241 frames since the catch, well past the time at which the failure would
    // have come.
    step(60 * 3);
    EXPECT_FALSE(next.getComponent<Level>()->finished);
    EXPECT_EQ(errors(), 0);
}

TEST_F(HuskyRunnerTest, TheLineFollowsThePersonSidewaysEachLessThanTheOneBefore) {
    Object& sled = course();
    sled.find("Course")->getComponent<MoveConstantly>()->moveDelta = Vec3::zero();
    step();
    for (const char* p : {"Course/Pup 1", "Course/Pup 2", "Course/Pup 3"}) runner->pickUpHusky(&at(sled, p));
    // Time for the pups to settle 4, 8 and 12 m behind before the person moves.
    step(40);
    at(sled, "Person").setPosition({2, 0, 0});
    // The sideways shift is complete within this one step: 2 x 0.5 = 1, 2 x 0.25 = 0.5 and 2 x 0.2
    // = 0.4.
    step();
    // Ratios 0.5, 0.25, then 0.125 held up at 0.2.
    EXPECT_NEAR(at(sled, "Pup 1").position().x, 1, 1e-4);
    EXPECT_NEAR(at(sled, "Pup 2").position().x, 0.5f, 1e-4);
    EXPECT_NEAR(at(sled, "Pup 3").position().x, 0.4f, 1e-4);
    Vec3 away(-2, 0, -4);  // from the person to the pup, as they stood when it turned
    // Two unit vectors with a dot product of 1 point the same way. Measured from the pup's new x
    // of 1, the direction would be (-1, 0, -4) and the product about 0.976, so this also fixes the
    // order of turning and moving.
    EXPECT_NEAR(Vec3::dot(at(sled, "Pup 1").forward(), away.normalized()), 1, 1e-3);
}

TEST_F(HuskyRunnerTest, AtTheIglooTheLineGoesInLastFirstAndThePersonAfter) {
    Object& sled = course();
    sled.find("Course")->getComponent<MoveConstantly>()->moveDelta = Vec3::zero();
    step();
    for (const char* p : {"Course/Pup 1", "Course/Pup 2", "Course/Pup 3"}) runner->pickUpHusky(&at(sled, p));
    step(40);
    runner->finishWithSuccess();
    // Last to first in 1, 1.2 and 1.4 s, the person in 1.6 s.
    struct Moment {
        // Counted from the row before, so the checks fall at frames 57, 63, 75, 87 and 99, around
        // the arrivals at 60, 72, 84 and 96.
        int frames;
        bool pup1, pup2, pup3, person;
    } moments[] = {{57, true, true, true, true},
                   {6, true, true, false, true},
                   {12, true, false, false, true},
                   {12, false, false, false, true},
                   {12, false, false, false, false}};
    for (const Moment& m : moments) {
        step(m.frames);
        EXPECT_EQ(sled.find("Pup 1")->activeSelf(), m.pup1) << m.frames;
        EXPECT_EQ(sled.find("Pup 2")->activeSelf(), m.pup2) << m.frames;
        EXPECT_EQ(sled.find("Pup 3")->activeSelf(), m.pup3) << m.frames;
        EXPECT_EQ(sled.find("Person")->activeSelf(), m.person) << m.frames;
    }
    EXPECT_NEAR(at(sled, "Person").position().z, -30, 1e-3);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
