#include "game/variants/runners/bee_runner.hpp"

#include "engine/animation/animator.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/progress/progress_triggers.hpp"
#include "game/scripting/animation/cross_fade.hpp"
#include "game/scripting/motion/move_actions.hpp"
#include "support/paths.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace zel::game {
namespace {

/// A measure that reads what the test sets.
class SetMeasure : public ProgressProvider {
public:
    static void describe(TypeBuilder<SetMeasure>& type) { type.field("value", &SetMeasure::value); }
    float value = 1;
    float getProgress() override { return value; }
};

// A swarm of eight slots in a row along x, the level's root above it.
constexpr const char* kSwarm = R"(
name: Parade
components: [Level]
children:
  - name: Swarm
    position: [0, 1, 10]
    components: [BeeRunner]
    children:
      - {name: Slot 1, position: [-1, 0, 0]}
      - {name: Slot 2, position: [-2, 0, 0]}
      - {name: Slot 3, position: [-3, 0, 0]}
      - {name: Slot 4, position: [-4, 0, 0]}
      - {name: Slot 5, position: [1, 0, 0]}
      - {name: Slot 6, position: [2, 0, 0]}
      - {name: Slot 7, position: [3, 0, 0]}
      - {name: Slot 8, position: [4, 0, 0]}
)";

// One follower: the toy bee, and its fall-away move, authored disabled, onto a mark below it.
constexpr const char* kBee = R"(
name: Bee
components:
  - MoveTo: {enabled: false, movedObject: /, optionalTarget: /Fall, duration: 1}
children:
  - {use: parts/figures/runners/bee, name: Model}
  - {name: Fall, position: [0, -3, 0]}
)";

class BeeRunnerTest : public zel::testing::WorldTest {
protected:
    BeeRunnerTest() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        Types::get<SetMeasure>();
    }
    BeeRunner& swarm(int slots = 8) {
        parade = &spawn(kSwarm);
        runner = parade->find("Swarm")->getComponent<BeeRunner>();
        Transform& s = parade->find("Swarm")->transform();
        for (int i = 0; i < slots; ++i) runner->beeOrientations.emplace_back(&s.child(size_t(i)));
        runner->beeTemplate = &makeTemplate(kBee);
        return *runner;
    }
    /// Which slots hold a bee, as "xx.." for the first two of four.
    std::string occupied() const {
        std::string s;
        for (auto& slot : runner->beeOrientations) s += slot->childCount() ? 'x' : '.';
        return s;
    }
    static bool plays(Transform& bee, const char* state) {
        return bee.object().find("Model")->getComponent<Animator>()->currentState().isName(state);
    }

    Object* parade = nullptr;
    BeeRunner* runner = nullptr;
};

TEST_F(BeeRunnerTest, AddedBeesFillTheFreeSlotsInOrderAndFlyInFromBehind) {
    BeeRunner& r = swarm(4);
    step();
    r.addBees(2);
    EXPECT_EQ(occupied(), "xx..");
    std::vector<Transform*> bees = r.getBees();
    ASSERT_EQ(bees.size(), 2u);
    EXPECT_EQ(bees[1]->parent(), r.beeOrientations[1].get());
    EXPECT_NEAR(bees[1]->position().z, 6, 1e-4);  // 4 behind the slot
    EXPECT_NEAR(bees[1]->position().x, -2, 1e-4);
    step(31);
    EXPECT_NEAR(bees[1]->position().z, 10, 1e-4);
    EXPECT_EQ(bees[1]->rotation(), Quat::identity());
    // Three asked for, one slot free: one is made.
    r.addBees(3);
    EXPECT_EQ(occupied(), "xxxx");
    r.addBees(1);
    EXPECT_EQ(r.findNextAvailableOrientation(), nullptr);
    EXPECT_EQ(errors(), 0);
}

TEST_F(BeeRunnerTest, MultiplyingCountsTheQueenAndKeepsWholeBeesOfAFloatProduct) {
    struct Case {
        int bees;
        float factor;
        int after;
    } cases[] = {
        {3, 2, 7},      // (3 + 1) x 2 - 4 = 4 more
        {3, 1.2f, 3},   // 4.8 - 4 = 0.8: none
        {3, 1, 3},      // a factor of one or less adds nothing
        {3, 0.5f, 3},   //
        {0, 3, 2},      // the queen alone: 1 x 3 - 1
        {5, 3, 8},      // 12 asked for, 3 slots free
        {4, 1.4f, 6},   // 5 x 1.4f rounds to 7 as a float: 2 more, where a double product sees 1.99...
        {3, NAN, 3},    //
        {3, 1e30f, 8},  // far past the slots, and no overflow
        {2, -3, 2},     //
    };
    for (const Case& c : cases) {
        BeeRunner& r = swarm();
        r.addBees(c.bees);
        r.multiplyBees(c.factor);
        EXPECT_EQ(int(r.getBees().size()), c.after) << c.bees << " x " << c.factor;
        destroy(*parade);
        step();
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(BeeRunnerTest, RemovedBeesLeaveFromTheBackDieAndFallWhileTheirSlotsRefill) {
    BeeRunner& r = swarm(4);
    step();
    r.addBees(3);
    step(40);
    Transform* third = r.getBees()[2];
    r.removeBees(1);
    EXPECT_EQ(occupied(), "xx..");
    // Straight under the level, where it was.
    EXPECT_EQ(third->parent(), &parade->transform());
    EXPECT_NEAR(third->position().x, -3, 1e-4);
    // Its fall-away move was disabled; it starts all the same.
    EXPECT_TRUE(third->object().getComponent<MoveTo>()->enabled());
    step(30);
    EXPECT_TRUE(plays(*third, "Die"));
    EXPECT_NEAR(third->position().y, -0.5f, 0.05f);
    // The freed slot takes a new bee while the old one still falls.
    r.addBees(1);
    EXPECT_EQ(occupied(), "xxx.");
    EXPECT_NE(r.getBees()[2], third);
    step(40);
    EXPECT_NEAR(third->position().y, -2, 1e-3);
    EXPECT_TRUE(plays(*r.getBees()[2], "Fly"));
    // More than there are: all go, and nothing more happens.
    r.removeBees(5);
    EXPECT_EQ(occupied(), "....");
    r.removeBees(1);
    EXPECT_EQ(errors(), 0);
}

TEST_F(BeeRunnerTest, WithoutABeeTemplateNothingIsMadeAndTheErrorSaysWhere) {
    BeeRunner& r = swarm(2);
    r.beeTemplate = {};
    r.addBees(2);
    r.multiplyBees(3);
    EXPECT_EQ(occupied(), "..");
    EXPECT_GE(errors(), 1);
    EXPECT_TRUE(log.contains("Parade/Swarm", LogLevel::Error));
}

// Three bee slots beside the runner, the middle one holding no bee; two faces to sting.
constexpr const char* kStinging = R"(
name: Parade
components: [Level, SetMeasure]
children:
  - name: Escort
    components:
      - BeeStingingSequence:
          beeRunningOrientations: ["/Escort/Left", "/Escort/Middle", "/Escort/Right"]
          beeFaceOrientations: ["/Bear/Nose", "/Bear/Ear"]
          progressProvider: "/:SetMeasure"
    children:
      - name: Left
        position: [-1, 1, 0]
        children: [{use: parts/figures/runners/bee, name: Bee}]
      - {name: Middle, position: [0, 1, 0]}
      - name: Right
        position: [1, 1, 0]
        children: [{use: parts/figures/runners/bee, name: Bee}]
  - name: Bear
    position: [0, 0, 6]
    children:
      - {name: Nose, position: [0, 2, -0.5], rotation: [0, 180, 0]}
      - {name: Ear, position: [0.8, 2.8, 0], rotation: [0, 180, 0]}
)";

class BeeStingingTest : public BeeRunnerTest {
protected:
    BeeStingingSequence& escort(const char* yaml = kStinging) {
        parade = &spawn(yaml);
        sequence = parade->find("Escort")->getComponent<BeeStingingSequence>();
        return *sequence;
    }
    Transform& bee(const char* slot) { return parade->find(std::string("Escort/") + slot + "/Bee")->transform(); }
    float measure(float v) { return parade->getComponent<SetMeasure>()->value = v; }
    BeeStingingSequence* sequence = nullptr;
};

TEST_F(BeeStingingTest, ThePoseLeansIntoStingingAsTheMeasureFallsAndFreezesAtTheAttack) {
    BeeStingingSequence& s = escort();
    step(2);
    // Under the level now, with a listener of its own that passes 1 - progress to one fade per bee.
    EXPECT_EQ(s.transform().parent(), &parade->transform());
    ASSERT_TRUE(s.progressListener);
    EXPECT_EQ(s.progressListener->object().name(), "ProgressListener");
    EXPECT_EQ(s.progressListener->transform().parent(), &s.transform());
    std::vector<CrossFadeAnimation*> fades = s.progressListener->object().getComponents<CrossFadeAnimation>();
    ASSERT_EQ(fades.size(), 2u);  // the empty slot has none
    EXPECT_EQ(fades[1]->animator.get(), bee("Right").object().getComponent<Animator>());
    EXPECT_EQ(fades[0]->from, "Fly");
    EXPECT_EQ(fades[0]->to, "Sting");
    EXPECT_TRUE(fades[0]->fluid);
    EXPECT_FLOAT_EQ(fades[0]->toNormalizedTime, 0.5f);
    EXPECT_FLOAT_EQ(fades[0]->time, 0);
    measure(0.25f);
    step(2);
    EXPECT_FLOAT_EQ(fades[0]->time, 0.75f);
    EXPECT_FLOAT_EQ(fades[1]->time, 0.75f);
    s.attack();
    EXPECT_FALSE(s.progressListener->object().activeSelf());
    measure(0);
    step(2);
    EXPECT_FLOAT_EQ(fades[0]->time, 0.75f);
    EXPECT_EQ(errors(), 0);
}

TEST_F(BeeStingingTest, EachBeeStingsTheNextFaceAndFliesOffTwoSecondsLater) {
    BeeStingingSequence& s = escort();
    step(2);
    measure(0.5f);
    step(2);
    s.attack();
    Transform& left = bee("Left");
    Transform& right = bee("Right");
    EXPECT_FLOAT_EQ(left.object().getComponent<Animator>()->speed, 1);
    step(61);
    // The empty middle slot takes no face: the right bee stings the second one.
    EXPECT_NEAR((left.position() - Vec3(0, 2, 5.5f)).length(), 0, 1e-3);
    EXPECT_NEAR((right.position() - Vec3(0.8f, 2.8f, 6)).length(), 0, 1e-3);
    EXPECT_NEAR(Quat::angle(right.rotation(), Quat::euler(0, 180, 0)), 0, 0.1f);
    EXPECT_TRUE(left.object().getComponent<Animator>()->currentState().isName("Sting"));
    // The wait counts from the attack: off at 2 s, 4 s on the way.
    step(56);
    EXPECT_NEAR((left.position() - Vec3(0, 2, 5.5f)).length(), 0, 1e-3);
    step(10);
    EXPECT_GT(left.position().y, 2.01f);
    step(60 * 4);
    EXPECT_NEAR((left.position() - Vec3(5, 7, 5.5f)).length(), 0, 1e-3);
    EXPECT_NEAR((right.position() - Vec3(5.8f, 7.8f, 6)).length(), 0, 1e-3);
    EXPECT_EQ(errors(), 0);
}

TEST_F(BeeStingingTest, TooFewFacesForTheBeesIsAnErrorAndNobodyMoves) {
    std::string yaml = kStinging;
    yaml.replace(yaml.find(R"(, "/Bear/Ear")"), 13, "");
    BeeStingingSequence& s = escort(yaml.c_str());
    step(2);
    Vec3 before = bee("Right").position();
    s.attack();
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(s.progressListener->object().activeSelf());
    step(90);
    EXPECT_EQ(bee("Right").position(), before);
    EXPECT_FALSE(bee("Left").object().getComponent<Animator>()->currentState().isName("Sting"));
}

}  // namespace
}  // namespace zel::game
