/*
 * Runs customers along a 20-unit path and checks how they are spawned, how they pace their laps,
 * stop, queue and start again. The manager spawns customers for the visible islands and numbers
 * them, and that number is the slot under which the shared customer model saves the start of the
 * lap. A customer's place follows from walkingProgress, so a test can read either z or the
 * progress. The first step() starts the manager and a second gives the new customers their first
 * frame, which the movement tests depend on.
 */
#include "game/idle/customers.hpp"

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/money_stack.hpp"
#include "game/scripting/render/visual_effects.hpp"
#include "idle_fixture.hpp"

#include <algorithm>

namespace zel::game {
namespace {

class Customers : public IdleFixture {
protected:
    Customers() {
        write("materials/skin", "asset: Material\n");
        write("parts/customer", R"(name: Customer
components: [{IdleCustomer: {model: models/walker}}, Indexable]
children: [{name: Body, components: [{MeshRenderer: {materials: [materials/skin]}}]}]
)");
        write("parts/coin", "name: Coin\ncomponents: [MoneyResource]\n");
        write("parts/heart", "name: Heart\n");
        // 20 s for the 20-unit path makes one unit a second, so a second adds 0.05 to the progress
        // and z is 20 times the progress.
        asset<IdleCustomerItemModel>("models/walker",
                                     "asset: IdleCustomerItemModel\nid: walker\nwalkingDuration: 20\n");
        asset<IdleCustomerManagerItemModel>("models/crowd", "asset: IdleCustomerManagerItemModel\nid: crowd\n");
        asset<CountableItemModel>("models/coins", "asset: CountableItemModel\nid: coins\n");
        write("models/solo",
              "asset: IdleArcadeIslandItemModel\nid: solo\ninitiallyVisible: true\ncustomerCapacity: 1\n");
        // None of these names a capacity, so they bring two customers by default; far is also left
        // hidden.
        for (const char* id : {"meadow", "hill", "far"})
            asset<IdleArcadeIslandItemModel>(std::string("models/") + id,
                                             std::string("asset: IdleArcadeIslandItemModel\nid: ") + id +
                                                 (std::string(id) == "far" ? "\n" : "\ninitiallyVisible: true\n"));
    }
    /// A farm with a 20-unit path along z over ground that ends at z = 13, a cash point at z = 5 (and one just
    /// after it), an animal point at z = 10, and the islands after the customer manager.
    IdleCustomerManager& farm(const std::string& islands =
                                  "[{name: A, components: [{IdleArcadeIsland: {model: "
                                  "models/solo}}]}]") {
        // The ground box is 14 long around z = 6, so it spans -1 to 13, and its top lies at -0.5 +
        // 0.5 = 0, level with the path. Till stands 0.05 after Cash, close enough for one long
        // frame to cross both.
        Object& o = spawn(R"(name: Farm
components: [Level]
children:
  - {name: Ground, layer: Water, position: [0, -0.5, 6], components: [{BoxCollider: {size: [10, 1, 14]}}]}
  - {name: Cash, position: [1, 0, 5]}
  - {name: Till, position: [1, 0, 5.05]}
  - {name: Pet, position: [1, 0, 10]}
  - name: Money
    components: [{ResourceStackGrid: {gridSize: [3, 3, 3], template: parts/coin, model: models/coins}}]
  - name: Path
    components:
      - {PathComponent: {anchors: [[0, 0, 0], [0, 0, 20]]}}
      - IdleCustomerPath:
          pathComponent: /Path:PathComponent
          moneyStack: /Money:ResourceStackGrid
          heartEffectTemplate: parts/heart
          focusPoints: [{transform: /Cash, type: Cash}, {transform: /Till, type: Cash}, {transform: /Pet, type: Animal}]
  - name: Customers
    components: [{IdleCustomerManager: {model: models/crowd, customerTemplate: parts/customer, path: /Path:IdleCustomerPath}}]
  - name: Islands
    children: )" + islands +
                          "\n");
        return *o.find("Customers")->getComponent<IdleCustomerManager>();
    }
    IdleCustomer& customer(IdleCustomerManager& m, size_t i) { return *m.customers.at(i); }
    static float z(const IdleCustomer& c) { return c.transform().position().z; }
    // Faders remove themselves when done, so an empty list means that no fade is running.
    static std::vector<FindAndFadeAllMaterials*> faders(IdleCustomer& c) {
        return c.object().getComponents<FindAndFadeAllMaterials>();
    }
    static float alpha(IdleCustomer& c) {
        return c.object().find("Body")->getComponent<Renderer>()->material(0)->color.a;
    }
};

TEST_F(Customers, EachVisibleIslandBringsItsCustomersWithSlotsInSpawnOrder) {
    // Visibility is read from the models, not the objects: C is inactive but its model is visible,
    // so it counts, while far's is not. That gives A two and C two, in slots 1 to 4.
    IdleCustomerManager& manager = farm(R"([{name: A, components: [{IdleArcadeIsland: {model: models/meadow}}]},
              {name: B, active: false, components: [{IdleArcadeIsland: {model: models/far}}]},
              {name: C, active: false, components: [{IdleArcadeIsland: {model: models/hill}}]}])");
    step();
    ASSERT_EQ(manager.customers.size(), 4u) << "two visible islands of two, whether or not they have started";
    for (size_t i = 0; i < 4; ++i) {
        IdleCustomer& c = customer(manager, i);
        EXPECT_EQ(c.object().getComponent<Indexable>()->index, int(i + 1));
        EXPECT_EQ(c.transform().parent(), &manager.transform());
        EXPECT_TRUE(c.path);
    }
    EXPECT_TRUE(Preferences::getInt("idlearcade:visible:crowd")) << "the manager has started";

    auto& far = *manager.object().parent()->find("Islands/B")->getComponent<IdleArcadeIsland>();
    // Calling the handler stands for far being shown. The two new customers are appended and the
    // numbering goes on, so entry 5 has slot 6.
    manager.handleIslandBecameVisible(far);
    ASSERT_EQ(manager.customers.size(), 6u);
    EXPECT_EQ(customer(manager, 5).object().getComponent<Indexable>()->index, 6);
}

TEST_F(Customers, ANewCustomerStartsTheLapAtOnceFadingInToHalfOpacity) {
    IdleCustomerManager& manager = farm();
    step();
    IdleCustomer& c = customer(manager, 0);
    step();
    // One frame moves the progress by 1/60/20, about 0.0008, so 0.003 leaves room for three
    // frames.
    EXPECT_LT(c.walkingProgress, 0.003f) << "a slot never saved reads as a finished lap: it starts again at once";
    EXPECT_EQ(Preferences::getInt("idlearcade:customer:walkwalker1"), 1000) << "the lap's start is saved";
    ASSERT_EQ(faders(c).size(), 1u) << "no fade-out first";
    EXPECT_EQ(faders(c)[0]->overrideInitialOpacity, 0);
    EXPECT_EQ(faders(c)[0]->targetOpacity, 0.5f);
    step(70);
    EXPECT_NEAR(alpha(c), 0.5f, 1e-4f);
    EXPECT_TRUE(faders(c).empty()) << "the fader removes itself";
    // 2 + 70 frames since the farm was built give 1.2 units; the tolerance of 0.05 covers the
    // frames before the customer moved.
    EXPECT_NEAR(z(c), 72.0f / 60, 0.05f) << "one unit a second";
    EXPECT_EQ(c.transform().up(), Vec3(0, 1, 0)) << "upright on a level path";
    EXPECT_EQ(c.transform().forward(), Vec3(0, 0, 1)) << "facing the way it walks";
    EXPECT_EQ(errors(), 0);
}

TEST_F(Customers, ACashStopLeavesOnePileAndHoldsTheCustomerAndAPassedStopIsSkipped) {
    IdleCustomerManager& manager = farm();
    auto& money = *manager.object().parent()->find("Money")->getComponent<ResourceStackGrid>();
    step(2);
    IdleCustomer& c = customer(manager, 0);
    while (!c.isStopped() && c.walkingProgress < 0.5f) step(1, 0.3f);  // steps that pass both cash points at once
    // A 0.3 s frame covers 0.3 units, so Cash at 5 and Till at 5.05 are crossed together. One of
    // them makes the stop and the other is skipped for good, which is why the pile count is still
    // one at the end.
    ASSERT_TRUE(c.isStopped());
    EXPECT_EQ(money.resources.size(), 1u) << "one pile, not two";
    float stoppedAt = z(c);
    EXPECT_GE(stoppedAt, 5.05f) << "it stops where it crossed the points";
    for (int i = 0; i < 8; ++i) step(1, 0.3f);
    EXPECT_EQ(z(c), stoppedAt) << "held for 2.4 s";
    step(2, 0.3f);
    EXPECT_FALSE(c.isStopped());
    EXPECT_GT(z(c), stoppedAt);

    Object& farmRoot = *manager.object().parent();
    while (!farmRoot.find("Heart(Clone)") && !farmRoot.find("Heart") && c.walkingProgress < 0.6f) step(1, 0.3f);
    // Accepts the heart with or without the clone suffix, so the check does not hang on how copies
    // are named.
    Object* heart = farmRoot.find("Heart(Clone)") ? farmRoot.find("Heart(Clone)") : farmRoot.find("Heart");
    ASSERT_NE(heart, nullptr) << "a heart at the animal point";
    EXPECT_NEAR(heart->transform().position().y, 4, 1e-4f);
    EXPECT_EQ(money.resources.size(), 1u);
}

TEST_F(Customers, CustomersStartingTogetherLeaveOneByOneTwoUnitsApart) {
    write("models/group", "asset: IdleArcadeIslandItemModel\nid: group\ninitiallyVisible: true\ncustomerCapacity: 3\n");
    IdleCustomerManager& manager = farm("[{name: A, components: [{IdleArcadeIsland: {model: models/group}}]}]");
    step(2);
    // Sorts by place because the test does not care which slot leaves first. Waiting customers
    // stay below z = 0.6, and gaps are checked against 1.9 to leave a little slack under two
    // units.
    auto sorted = [&] {
        std::vector<float> at;
        for (auto& c : manager.customers) at.push_back(z(*c));
        std::sort(at.begin(), at.end());
        return at;
    };
    step(60);
    std::vector<float> one = sorted();
    EXPECT_NEAR(one[0], one[1], 1e-4f) << "two still wait";
    EXPECT_GT(one[2] - one[1], 0.4f) << "one walks on";
    step(150);
    std::vector<float> two = sorted();
    EXPECT_LT(two[0], 0.6f) << "the last one still waits";
    EXPECT_GT(two[1], 0.6f) << "the second has left";
    EXPECT_GT(two[2] - two[1], 1.9f) << "once the first was two units ahead";
    step(150);
    std::vector<float> all = sorted();
    EXPECT_GT(all[0], 0.6f) << "the last one has left too";
    EXPECT_GT(all[1] - all[0], 1.9f);
    EXPECT_GT(all[2] - all[1], 1.9f);
}

TEST_F(Customers, ACustomerOffTheGroundFadesOutAndStartsAgain) {
    write("models/pair", "asset: IdleArcadeIslandItemModel\nid: pair\ninitiallyVisible: true\n");
    // The saves go into slots 1 and 2 before the farm exists, so that the customers find them when
    // they start.
    IdleCustomerItemModel& walker = *world.resources().load<IdleCustomerItemModel>("models/walker");
    walker.setWalkingProgress(1, 0.55f);  // z = 12 (the saved second is truncated), a unit before the ground ends
    walker.setWalkingProgress(2, 0.8f);   // no ground
    IdleCustomerManager& manager = farm("[{name: A, components: [{IdleArcadeIsland: {model: models/pair}}]}]");
    step(2);
    IdleCustomer& edge = customer(manager, 0);
    IdleCustomer& off = customer(manager, 1);
    EXPECT_GT(edge.walkingProgress, 0.55f) << "it keeps its place on the lap";
    EXPECT_LT(off.walkingProgress, 0.003f) << "restarted on its first frame";
    ASSERT_EQ(faders(off).size(), 1u) << "without a fade-out";

    int frames = 0;
    while (faders(edge).empty() && frames++ < 150) step();
    ASSERT_FALSE(faders(edge).empty()) << "the ground check within 2 s of leaving the ground";
    EXPECT_EQ(faders(edge)[0]->targetOpacity, 0);
    // Above 0.6, z is past 12, so the old lap still runs when the fade-out begins; a reset at this
    // point would make the customer jump while it can be seen.
    EXPECT_GT(edge.walkingProgress, 0.6f);
    // 40 frames are 0.67 s. Once the half-second fade is over, about 0.17 s of the new lap have
    // passed, or a progress of 0.008.
    step(40);
    EXPECT_LT(edge.walkingProgress, 0.05f) << "half a second later the lap starts again";
}

}  // namespace
}  // namespace zel::game
