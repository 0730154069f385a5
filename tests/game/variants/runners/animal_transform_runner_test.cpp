/*
 * Runs a relay in which the course moves toward the animals while the player picks who runs. One
 * YAML scene holds four animals with different abilities, two courses and the cut scenes that
 * follow. The tests reach the runner through button clicks, direct calls or real trigger contacts,
 * and check its terrain, speed and choice of animal. Stored preferences decide the course when the
 * scene spawns, so they have to be set before that. Time is counted in frames, sixty to the
 * second.
 */
#include "game/variants/runners/animal_transform_runner.hpp"

#include "engine/canvas/button.hpp"
#include "engine/physics/collider.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/variants/runners/bonus_runner_level.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

using Terrain = AnimalTransformRunner::Terrain;

// Four animals: a dog that runs and jumps, a duck that swims only, a frog that swims and jumps, and a ram
// that runs and butts through walls. Two courses, each with a stretch of water; the fight is at the end.
constexpr const char* kRelay = R"(
name: Relay
components: [BlendShapeLevel, {BonusRunnerLevel: {runner: "/Steps/Run/Runner:AnimalTransformRunner"}}]
children:
  - name: Picker
    components: [UIManager]
    children:
      - {name: Dog button, components: [Button]}
      - {name: Duck button, components: [Button]}
      - {name: Frog button, components: [Button]}
      - {name: Ram button, components: [Button]}
      - {name: Dog ring, active: false}
      - {name: Duck ring, active: false}
  - {name: Run spot, position: [0, 0, 0]}
  - {name: Swim spot, position: [0, -0.3, 0]}
  - name: Animals
    children:
      - {name: Dog, active: false, components: [Animator]}
      - {name: Duck, active: false, components: [Animator]}
      - {name: Frog, active: false, components: [Animator]}
      - {name: Ram, active: false, components: [Animator]}
      - {name: Carrier, children: [{name: Probe, components: [{Rigidbody: {isKinematic: true, useGravity: false}}, {SphereCollider: {radius: 0.2}}]}]}
  - name: Course A
    active: false
    children:
      - {name: Pond, position: [0, 0, -10], components: [{BoxCollider: {isTrigger: true, size: [4, 2, 4]}}]}
      - {name: Finish, position: [0, 0, -40], components: [{BoxCollider: {isTrigger: true, size: [4, 2, 1]}}]}
  - name: Course B
    active: false
    children:
      - {name: Pond, position: [0, 0, -10], components: [{BoxCollider: {isTrigger: true, size: [4, 2, 4]}}]}
      - {name: Finish, position: [0, 0, -40], components: [{BoxCollider: {isTrigger: true, size: [4, 2, 1]}}]}
  - name: Steps
    children:
      - name: Run
        components: [{CutScene: {next: "/Steps/Hand over:CutScene"}}]
        children:
          - name: Runner
            components:
              - AnimalTransformRunner:
                  animalTriggerCollider: "/Animals/Carrier/Probe:SphereCollider"
                  fightingAnimal: "/Animals/Ram:Animator"
                  uiSelectionBoxes: "/Picker:UIManager"
                  runningEnvironments:
                    - {environment: /Course A, waterTriggerCollider: "/Course A/Pond:BoxCollider", fightTriggerCollider: "/Course A/Finish:BoxCollider"}
                    - {environment: /Course B, waterTriggerCollider: "/Course B/Pond:BoxCollider", fightTriggerCollider: "/Course B/Finish:BoxCollider"}
                  animals:
                    - {animal: "/Animals/Dog:Animator", runTrigger: Run, swimTrigger: Swim, movableTerrains: [None, Jump], runningSpeed: 4, jumpSpeed: 6,
                       button: "/Picker/Dog button:Button", selectedImage: /Picker/Dog ring, runOrientation: /Run spot, swimOrientation: /Swim spot,
                       fightIntroCutScene: "/Steps/Dog fight:CutScene"}
                    - {animal: "/Animals/Duck:Animator", runTrigger: Run, swimTrigger: Swim, movableTerrains: [Water], swimmingSpeed: 2,
                       button: "/Picker/Duck button:Button", selectedImage: /Picker/Duck ring, runOrientation: /Run spot, swimOrientation: /Swim spot}
                    - {animal: "/Animals/Frog:Animator", runTrigger: Hop, swimTrigger: Swim, movableTerrains: [None, Water, Jump], runningSpeed: 3, swimmingSpeed: 3, jumpSpeed: 5,
                       button: "/Picker/Frog button:Button", runOrientation: /Run spot, swimOrientation: /Swim spot}
                    - {animal: "/Animals/Ram:Animator", runTrigger: Run, swimTrigger: Swim, movableTerrains: [None, Wall], runningSpeed: 5,
                       button: "/Picker/Ram button:Button", runOrientation: /Run spot, swimOrientation: /Swim spot,
                       fightIntroCutScene: "/Steps/Ram fight:CutScene"}
      - {name: Hand over, active: false, components: [CutScene]}
      - {name: Dog fight, active: false, components: [CutScene]}
      - {name: Ram fight, active: false, components: [CutScene]}
)";

// The runner pointer belongs to the scene built by the latest relay call, and it goes stale once
// that scene is destroyed.
class AnimalRunnerTest : public zel::testing::WorldTest {
protected:
    // Preferences outlive a single scene, so they are wiped before and after each test. A run
    // count left behind would pick another course for the next test.
    AnimalRunnerTest() { Preferences::deleteAll(); }
    ~AnimalRunnerTest() override { Preferences::deleteAll(); }
    // Writes the run count first and spawns afterwards, because the course is chosen from the
    // stored value as the scene starts. With 0 nothing is written, which also covers a player with
    // no stored count. The single step lets the runner finish its start before the test looks at
    // it.
    Object& relay(int finishedRuns = 0) {
        if (finishedRuns) Preferences::setInt("bonusLvlComplCount", finishedRuns);
        Object& o = spawn(kRelay);
        runner = o.find("Steps/Run/Runner")->getComponent<AnimalTransformRunner>();
        step();
        return o;
    }
    // Looks the chosen course up by name and reads its world z, which grows as the course comes
    // toward the animals. A course must have been picked, or there is nothing to follow.
    float courseZ(Object& o) {
        return o.find(runner->runningEnvironment.environment->object().name())->transform().position().z;
    }
    AnimalTransformRunner* runner = nullptr;
};

TEST_F(AnimalRunnerTest, FinishedRunsCycleTheCoursesAndEachCourseHidesItsButton) {
    // With two courses, counts 4 and 5 give B and A, so the choice is not simply even or odd. Each
    // course also hides one button, the duck's on A and the ram's on B.
    struct Case {
        int runs;
        const char* course;
        const char* hidden;
    } cases[] = {{0, "Course A", "Duck button"}, {4, "Course B", "Ram button"}, {5, "Course A", "Duck button"}};
    for (const Case& c : cases) {
        Object& o = relay(c.runs);
        EXPECT_EQ(runner->runningEnvironment.environment.get(), &o.find(c.course)->transform()) << c.runs;
        EXPECT_TRUE(o.find(c.course)->activeSelf());
        for (const char* b : {"Dog button", "Duck button", "Frog button", "Ram button"})
            EXPECT_EQ(o.find(std::string("Picker/") + b)->activeSelf(), std::string(b) != c.hidden) << c.runs << b;
        // The sensors went onto the chosen course.
        EXPECT_FALSE(o.find(std::string(c.course) + "/Pond")->getComponents<Script>().empty()) << c.runs;
        // The old scene has to be gone and the stored count wiped before the next row, since relay
        // writes nothing for a count of 0.
        destroy(o);
        step();
        Preferences::deleteAll();
    }
    Object& o = relay();
    // The two bad indexes are treated differently. One past the end falls back to the first course
    // without a word, while a negative one is logged and leaves the present course as it is, so
    // the error count is 1.
    runner->setEnvironmentIndex(9);  // past the end: the first
    EXPECT_EQ(runner->runningEnvironment.environment.get(), &o.find("Course A")->transform());
    runner->setEnvironmentIndex(-1);
    EXPECT_EQ(runner->runningEnvironment.environment.get(), &o.find("Course A")->transform());
    EXPECT_EQ(errors(), 1);
    // A damaged negative count keeps its sign through the remainder, and no course is picked from it.
    destroy(o);
    step();
    Object& damaged = relay(-4);
    EXPECT_FALSE(runner->runningEnvironment.environment);
    EXPECT_FALSE(damaged.find("Course A")->activeSelf());
    // The errors add up over the whole test: one is still from the index -1 above, and the damaged
    // count adds two.
    EXPECT_EQ(errors(), 3);  // the refused course, and then a run without a fight line
}

// Speed depends on both the animal and the terrain. An animal on ground missing from its
// movableTerrains list stands still with a speed of 0.
TEST_F(AnimalRunnerTest, TheCourseWaitsForAChoiceAndMovesAtTheAnimalsSpeedOnItsTerrain) {
    Object& o = relay();
    runner->setTerrain(Terrain::Water);  // before any animal: noted, nothing shown
    runner->setTerrain(Terrain::None);
    // Half a second without a chosen animal must leave the course at 0, although the terrain was
    // already set twice.
    step(30);
    EXPECT_EQ(courseZ(o), 0);
    EXPECT_EQ(errors(), 0);
    // The click goes through the real button, so this also covers the link from button to animal.
    // The later choices call the runner directly.
    o.find("Picker/Dog button")->getComponent<Button>()->click();
    EXPECT_EQ(runner->currentRunningAnimal, 0);
    EXPECT_EQ(runner->moveDelta, Vec3(0, 0, 1));
    EXPECT_TRUE(o.find("Animals/Dog")->activeSelf());
    EXPECT_TRUE(o.find("Picker/Dog ring")->activeSelf());
    // The dog runs at 4 units a second, so one second brings the course to 4. The pond is met only
    // near 8, so the dog is still on dry land.
    step(60);
    EXPECT_NEAR(courseZ(o), 4, 1e-3);
    // The dog cannot swim and the duck cannot run, so both get 0 there. The frog does 3 on either.
    // The last row leaves the ram selected, which the checks below rely on.
    struct Case {
        int animal;
        Terrain terrain;
        float speed;
    } cases[] = {{0, Terrain::Water, 0}, {1, Terrain::Water, 2}, {1, Terrain::None, 0},
                 {2, Terrain::Water, 3}, {2, Terrain::None, 3},  {3, Terrain::None, 5}};
    for (const Case& c : cases) {
        runner->selectAnimal(c.animal);
        runner->setTerrain(c.terrain);
        EXPECT_FLOAT_EQ(runner->getCurrentSpeed(), c.speed) << c.animal << " " << int(c.terrain);
    }
    // Switching hides the one before; choosing the current one again changes nothing.
    EXPECT_FALSE(o.find("Animals/Dog")->activeSelf());
    EXPECT_FALSE(o.find("Picker/Dog ring")->activeSelf());
    EXPECT_TRUE(o.find("Animals/Ram")->activeSelf());
    runner->selectAnimal(3);
    EXPECT_TRUE(o.find("Animals/Ram")->activeSelf());
    // There is no animal 7, so the call is logged and the ram stays. It accounts for the only
    // error in this test.
    runner->selectAnimal(7);
    EXPECT_EQ(runner->currentRunningAnimal, 3);
    EXPECT_EQ(errors(), 1);
}

// An animal that cannot pass an obstacle would stop the run for good, so after seven seconds the
// runner picks one that can. The test checks the time just before and just after that point.
TEST_F(AnimalRunnerTest, StandingStillAtAJumpOrAWallPicksAnAnimalAfterSevenSeconds) {
    Object& o = relay();
    o.find("Animals/Carrier")->transform().setPosition({100, 0, 0});  // no pond comes by
    runner->selectAnimal(1);                                          // the duck can do neither
    runner->setTerrain(Terrain::Jump);
    step(60 * 6);
    EXPECT_EQ(runner->currentRunningAnimal, 1);
    // This brings the wait to 425 frames, a little over the 420 that make seven seconds. The
    // pending timer must be cleared once it has fired.
    step(65);
    EXPECT_EQ(runner->currentRunningAnimal, 0);  // the dog jumps
    EXPECT_FALSE(runner->autoContinueScheduler);
    // Eighty frames are about 1.33 seconds, enough for the jump to end.
    step(80);
    EXPECT_EQ(runner->currentTerrain, Terrain::None);  // a jump ends by itself after 1.25 s
    // At a wall the fourth animal is picked; hidden buttons do not matter.
    runner->selectAnimal(1);
    runner->setTerrain(Terrain::Wall);
    step(60 * 7 + 5);
    EXPECT_EQ(runner->currentRunningAnimal, 3);
    EXPECT_EQ(runner->currentTerrain, Terrain::None);  // the ram is through at once
    // Choosing a capable animal in time forgets the pending choice.
    runner->selectAnimal(1);
    runner->setTerrain(Terrain::Jump);
    step(60 * 3);
    // The frog can jump, so this choice must cancel the wait that began three seconds earlier. Six
    // more seconds go past the original seven, and a timer left running would have replaced the
    // frog by then.
    runner->selectAnimal(2);
    step(60 * 6);
    EXPECT_EQ(runner->currentRunningAnimal, 2);
    EXPECT_EQ(errors(), 0);
}

// Uses real collider contacts in place of setTerrain, so it covers the sensors placed on the
// course as well as the runner's answer to them.
TEST_F(AnimalRunnerTest, OnlyTheAnimalsColliderSetsTheTerrainOnEnterAndExit) {
    Object& o = relay();
    runner->selectAnimal(2);  // the frog: 3 m/s on land and water
    // The pond spans z -12..-8 of the course; the probe stands at 0, so the course comes 8 m to meet it.
    for (int i = 0; i < 240 && runner->currentTerrain == Terrain::None; ++i) step();
    EXPECT_EQ(runner->currentTerrain, Terrain::Water);
    EXPECT_NEAR(courseZ(o), 8, 0.3f);
    for (int i = 0; i < 240 && runner->currentTerrain == Terrain::Water; ++i) step();
    EXPECT_EQ(runner->currentTerrain, Terrain::None);
    // The probe leaves when its trailing edge clears the pond: the far side at 12 plus its radius
    // of 0.2.
    EXPECT_NEAR(courseZ(o), 12.2f, 0.3f);
    // Another collider in the pond means nothing.
    o.find("Course A")->transform().setPosition({0, 0, 0});
    // The probe is moved well away from the pond and the run is stopped, so the stray collider is
    // the only thing that can touch the water.
    o.find("Animals/Carrier")->transform().setPosition({0, 0, 20});
    spawn("name: Stray\nposition: [0, 0, -10]\ncomponents: [{Rigidbody: {isKinematic: true}}, SphereCollider]");
    runner->setRunning(false);
    step(5);
    EXPECT_EQ(runner->currentTerrain, Terrain::None);
    EXPECT_EQ(errors(), 0);
}

// Calls the fight handler directly, which spares the long run to the finish line. The dog is
// running, but the fight belongs to the ram named as fightingAnimal, so the runner has to switch.
TEST_F(AnimalRunnerTest, TheFightTriggerPicksTheFighterAndHandsOverToItsIntro) {
    Object& o = relay();
    runner->selectAnimal(0);
    runner->handleFightEntered();
    EXPECT_EQ(runner->currentRunningAnimal, 3);  // the ram fights
    EXPECT_TRUE(runner->fightStarted);
    runner->handleFightEntered();  // a second entry is only noted
    runner->selectAnimal(0);       // and the buttons are done
    EXPECT_EQ(runner->currentRunningAnimal, 3);
    // The handover is delayed. After 20 frames the run step is still on, and after 35 it has given
    // way, so the change falls between a third and about six tenths of a second.
    step(20);
    EXPECT_TRUE(o.find("Steps/Run")->activeSelf());
    step(15);
    EXPECT_FALSE(o.find("Steps/Run")->activeSelf());
    EXPECT_TRUE(o.find("Steps/Hand over")->activeSelf());
    // The scene gives Hand over no next step. The runner fills it in with the intro of the animal
    // that fights, so the ram's is expected even though the dog was chosen first.
    EXPECT_EQ(o.find("Steps/Hand over")->getComponent<CutScene>()->next.get(),
              o.find("Steps/Ram fight")->getComponent<CutScene>());
    // The picker is destroyed rather than hidden, so the lookup returns null.
    step(20);
    EXPECT_EQ(o.find("Picker"), nullptr);  // the buttons' screen went
    EXPECT_EQ(errors(), 0);
}

TEST_F(AnimalRunnerTest, AFightWithNoStepToLeadOnIsLoggedAndGoesNowhere) {
    Object& o = relay();
    // Cutting the link leaves the run step with nowhere to lead. The fight still begins, but the
    // handover must log one error and keep the run step on, since switching it off would leave no
    // step active.
    o.find("Steps/Run")->getComponent<CutScene>()->next = {};
    runner->selectAnimal(0);
    runner->handleFightEntered();
    // Forty frames are more than the 35 that were enough for the handover in the test above.
    step(40);
    EXPECT_TRUE(o.find("Steps/Run")->activeSelf());
    EXPECT_EQ(errors(), 1);
}

}  // namespace
}  // namespace zel::game
