/*
 * Checks that crops, walking customers and animal hunger advance by wall-clock time between two
 * visits to the farm. Each visit destroys the old farm and spawns a new one, so what carries over
 * is the saved state and the epoch set in between. The test plants and feeds at 1000, then returns
 * at 1005 and 1035 and compares progress with the durations in the models.
 */
#include "engine/scene/object.hpp"
#include "game/idle/animals.hpp"
#include "game/idle/customers.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/spawners.hpp"
#include "idle_fixture.hpp"

namespace zel::game {
namespace {

/// The farm between visits: everything that grows or walks picks up where the wall clock says it is.
class TimeAway : public IdleFixture {
protected:
    TimeAway() {
        write("parts/pumpkin", "name: Pumpkin\ncomponents: [FoodResource]\n");
        write("parts/customer", "name: Customer\ncomponents: [{IdleCustomer: {model: models/walker}}, Indexable]\n");
        write("kinds/pumpkin", "asset: ResourceItemModel\nid: pumpkin\ntype: Pumpkin\ntemplate: parts/pumpkin\n");
        write("models/plot",
              "asset: ResourceSpawnerItemModel\nid: plot\nresource: kinds/pumpkin\nspawningDuration: 10\n");
        write("models/walker", "asset: IdleCustomerItemModel\nid: walker\nwalkingDuration: 20\n");
        write("models/cow",
              "asset: IdleAnimalItemModel\nid: cow\nhappinessDuration: 100\nfoodHappinessIncrease: 0.5\n");
        write("models/crowd", "asset: IdleCustomerManagerItemModel\nid: crowd\n");
        write("models/isle",
              "asset: IdleArcadeIslandItemModel\nid: isle\ninitiallyVisible: true\ncustomerCapacity: 1\n");
    }
    /// One visit: the farm is built from its template and the saved models.
    Object& visit() {
        // Pointers and references from the previous visit die here, which is why the accessors
        // below look their component up again on each call.
        if (farm) destroyImmediate(*farm);
        // The ground box is 24 long around z 10 and 1 high around y -0.5, so it spans z -2 to 22
        // with its top at 0, under the whole path from z 0 to 20.
        farm = &spawn(R"(name: Farm
components: [Level]
children:
  - {name: Ground, layer: Water, position: [0, -0.5, 10], components: [{BoxCollider: {size: [10, 1, 24]}}]}
  - {name: Plot, components: [{ResourceSpawner: {spawnerModel: models/plot}}, {Indexable: {index: 1}}]}
  - {name: Cow, components: [{IdleAnimal: {model: models/cow}}, {Indexable: {index: 1}}]}
  - name: Path
    components:
      - {PathComponent: {anchors: [[0, 0, 0], [0, 0, 20]]}}
      - {IdleCustomerPath: {pathComponent: /Path:PathComponent}}
  - name: Customers
    components: [{IdleCustomerManager: {model: models/crowd, customerTemplate: parts/customer, path: /Path:IdleCustomerPath}}]
  - {name: Isle, components: [{IdleArcadeIsland: {model: models/isle}}]}
)");
        step();
        step();
        return *farm;
    }
    ResourceSpawner& plot() { return *farm->find("Plot")->getComponent<ResourceSpawner>(); }
    IdleAnimal& cow() { return *farm->find("Cow")->getComponent<IdleAnimal>(); }
    // The island's customer capacity of 1 gives a single walker, found at index 0.
    IdleCustomer& walker() { return *farm->find("Customers")->getComponent<IdleCustomerManager>()->customers.at(0); }
    Object* farm = nullptr;
};

TEST_F(TimeAway, CropsWalksAndHungerMoveOnByTheTimeAway) {
    visit();
    ASSERT_EQ(plot().spawningProgress, 1) << "never planted: ripe";
    // Taking the ripe crop plants the next one, and its growth counts from this moment.
    Resource* crop = plot().popResource();
    ASSERT_NE(crop, nullptr);
    cow().addResource(*crop);
    EXPECT_NEAR(cow().happiness, 0.5f, 1e-3f);
    EXPECT_LT(walker().walkingProgress, 0.01f) << "a new customer starts its lap";

    setEpoch(1005);
    visit();
    EXPECT_NEAR(plot().spawningProgress, 0.5f, 0.01f) << "half of the 10 s growth happened while away";
    EXPECT_NEAR(plot().spawnedResource->transform().localScale().x, 0.5f, 0.01f);
    EXPECT_NEAR(walker().walkingProgress, 0.25f, 0.01f) << "a quarter of the 20 s lap";
    // A quarter of the path's 20 units is z 5.
    EXPECT_NEAR(walker().transform().position().z, 5, 0.2f);
    EXPECT_NEAR(cow().happiness, 0.45f, 0.01f) << "a hundredth a second for the 100 s duration";

    setEpoch(1035);
    visit();
    EXPECT_EQ(plot().spawningProgress, 1) << "ripe after the whole growth";
    EXPECT_EQ(plot().spawnedResource->transform().localScale(), Vec3::one()) << "without a pop";
    EXPECT_LT(walker().walkingProgress, 0.01f) << "the lap ended while away: a new one starts";
    EXPECT_EQ(Preferences::getInt("idlearcade:customer:walkwalker1"), 1035);
    // Hunger adds up over both absences: 0.5 less 35 s at 0.01 a second is 0.15.
    EXPECT_NEAR(cow().happiness, 0.15f, 0.01f);
    EXPECT_EQ(cow().getState(), IdleAnimal::AnimationState::Sad);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
