/*
 * Checks how resources move between holders in the idle farm: stacks that give up their newest
 * item, plots that replant themselves once a crop is taken, and a money grid that places piles in
 * cells and saves their count. The fixture writes templates and models, then each test spawns a
 * small scene from YAML, runs frames with step and reads holders, transforms and Preferences.
 * Saved values are set before a scene is spawned, because plots and the grid take their starting
 * state from them. The last test feeds in incomplete pieces and counts the logged errors.
 */
#include "game/idle/resources.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "game/idle/animals.hpp"
#include "game/idle/item_models.hpp"
#include "game/idle/money_stack.hpp"
#include "game/idle/spawners.hpp"
#include "idle_fixture.hpp"

namespace zel::game {
namespace {

// The assets refer to each other by path: models/plot names kinds/pumpkin, which names
// parts/pumpkin. Renaming one means changing the YAML that points to it.
class Holders : public IdleFixture {
protected:
    Holders() {
        write("parts/pumpkin", "name: Pumpkin\ncomponents: [FoodResource]\n");
        // The three scale factors differ, so the spacing of piles in the grid tells the axes
        // apart: 1 along x, 0.5 up and 2 along z.
        write("parts/coin",
              "name: Coin\nscale: [1, 0.5, 2]\nrotation: [0, 45, 0]\ncomponents: [{MoneyResource: "
              "{amount: 10}}]\n");
        asset<ResourceItemModel>("kinds/pumpkin",
                                 "asset: ResourceItemModel\nid: pumpkin\ntype: Pumpkin\n"
                                 "template: parts/pumpkin\n");
        // With a growth time of one second, progress equals the seconds since planting.
        plot = &asset<ResourceSpawnerItemModel>(
            "models/plot", "asset: ResourceSpawnerItemModel\nid: plot\nresource: kinds/pumpkin\nspawningDuration: 1\n");
        asset<IdleAnimalItemModel>("models/cow", "asset: IdleAnimalItemModel\nid: cow\nhappinessDuration: 100\n");
    }
    /// A money stack of cells (2, 3, 2) with a saved count, and `designed` piles placed beforehand.
    ResourceStackGrid& grid(int savedCount, int designed = 0, const std::string& extra = "") {
        // A negative count leaves the key unset, which is not the same as saving 0.
        if (savedCount >= 0) Preferences::setInt("idlearcade:counter:coins", savedCount);
        // A fresh asset name for each grid: a new visit loads the model afresh.
        std::string model = "models/coins" + std::to_string(++grids);
        asset<CountableItemModel>(model, "asset: CountableItemModel\nid: coins\n");
        std::string piles, children;
        // Each pile needs a reference in the grid's list and a child of the same name. For two
        // piles the list reads /P0:MoneyResource, /P1:MoneyResource.
        for (int i = 0; i < designed; ++i) {
            piles += (i ? ", " : "") + std::string("/P") + std::to_string(i) + ":MoneyResource";
            children += "  - {name: P" + std::to_string(i) + ", components: [MoneyResource]}\n";
        }
        // The extra text lands in the components list right after the grid's entry, so it must be
        // whole lines indented by two spaces and end with a newline, or the children key after it
        // breaks the YAML.
        Object& o = spawn(
            "name: Money\nposition: [10, 0, 0]\nrotation: [0, 90, 0]\ncomponents:\n"
            "  - ResourceStackGrid: {gridSize: [2, 3, 2], template: parts/coin, model: " +
            model +
            ", "
            "resources: [" +
            piles + "]}\n" + extra + (designed ? "children:\n" + children : ""));
        return *o.getComponent<ResourceStackGrid>();
    }
    ResourceSpawnerItemModel* plot = nullptr;
    int grids = 0;
};

TEST_F(Holders, AHolderGivesUpItsNewestResourceOrItsNewestOneThatTheTakerAccepts) {
    Object& pen = spawn(R"(
name: Pen
children:
  - {name: Stack, components: [ResourceHolder]}
  - {name: Cow, components: [{IdleAnimal: {model: models/cow}}, Indexable]}
  - {name: Food1, components: [FoodResource]}
  - {name: Money, components: [MoneyResource]}
  - {name: Food2, components: [FoodResource]}
)");
    auto& stack = *pen.find("Stack")->getComponent<ResourceHolder>();
    auto& cow = *pen.find("Cow")->getComponent<IdleAnimal>();
    // Dereferences what find returns, so the name must belong to a child that still exists.
    auto item = [&](const char* name) { return pen.find(name)->getComponent<Resource>(); };
    // Added in this order, Food2 ends on top and the money lies between the foods, so a search
    // from the top has to skip it to reach Food1.
    for (const char* name : {"Food1", "Money", "Food2"}) stack.addResource(*item(name));
    EXPECT_EQ(item("Money")->holder.get(), &stack);

    EXPECT_EQ(stack.popResource(cow), item("Food2")) << "the topmost food, not the money above the other";
    EXPECT_EQ(item("Food2")->holder.get(), &stack) << "until the taker takes it in";
    EXPECT_EQ(stack.popResource(cow), item("Food1"));
    EXPECT_EQ(stack.popResource(cow), nullptr) << "only money is left";
    ASSERT_EQ(stack.resources.size(), 1u);
    destroyImmediate(item("Money")->object());
    EXPECT_EQ(stack.popResource(), nullptr) << "a resource whose object is gone is not handed on";
    EXPECT_TRUE(stack.resources.empty());
}

TEST_F(Holders, APlotShowsARipeCropAtOnceAndTakingItGrowsTheNextOneToAPop) {
    // Slots 1 and 3 are saved with progress 0, so A and C start growing from nothing, while B in
    // slot 2 has no saved value and starts ripe.
    plot->setSpawningProgress(1, 0);
    plot->setSpawningProgress(3, 0);
    Object& field = spawn(R"(
name: Field
components: [ContainerResourceHolder]
children:
  - {name: A, components: [{ResourceSpawner: {spawnerModel: models/plot}}, {Indexable: {index: 1}}]}
  - name: B
    components: [{ResourceSpawner: {spawnerModel: models/plot, spawningProgressCircle: /B/Circle:ProgressCircle}},
                 {Indexable: {index: 2}}]
    children: [{name: Circle, components: [ProgressCircle]}]
  - {name: C, components: [{ResourceSpawner: {spawnerModel: models/plot}}, {Indexable: {index: 3}}]}
)");
    step();
    auto& container = *field.getComponent<ContainerResourceHolder>();
    auto& b = *field.find("B")->getComponent<ResourceSpawner>();
    Object& circle = *field.find("B/Circle");
    Ref<GrowingResource> ripe = b.spawnedResource;
    ASSERT_TRUE(ripe);
    EXPECT_EQ(b.spawningProgress, 1) << "slot 2 was never saved";
    EXPECT_EQ(ripe->transform().localScale(), Vec3::one()) << "no pop for a crop that starts ripe";
    EXPECT_FALSE(circle.activeSelf());
    EXPECT_FALSE(Preferences::hasKey("idlearcade:rsrcspawner:plot2"));

    EXPECT_EQ(container.popResource(), ripe.get()) << "only the second plot has a ripe crop";
    EXPECT_EQ(ripe->holder.get(), &b);
    ASSERT_EQ(b.resources.size(), 1u) << "the taken crop is out, the new one in";
    // The plot has already replanted itself within the pop call, so spawnedResource now refers to
    // another object.
    Ref<GrowingResource> next = b.spawnedResource;
    EXPECT_EQ(b.resources[0].get(), next.get());
    EXPECT_NE(next.get(), ripe.get());
    EXPECT_EQ(next->transform().localScale(), Vec3::zero());
    EXPECT_TRUE(circle.activeSelf());
    EXPECT_EQ(Preferences::getInt("idlearcade:rsrcspawner:plot2"), 1000) << "the new crop's start is saved";
    EXPECT_EQ(container.popResource(), nullptr) << "nothing is ripe now";

    step(30);
    EXPECT_NEAR(b.spawningProgress, 0.5f, 0.02f);
    EXPECT_NEAR(next->transform().localScale().x, 0.5f, 0.02f);
    // The frame limit ends the loop even if the crop does not ripen, so a fault shows as a failed
    // check and not as a hang.
    int frames = 0;
    while (b.spawningProgress < 1 && frames++ < 60) step();
    step();
    EXPECT_GT(next->transform().localScale().x, 1.5f) << "a crop that grew ripe pops";
    EXPECT_FALSE(circle.activeSelf());
    step(70);
    EXPECT_NEAR(next->transform().localScale().x, 1, 1e-4f) << "and settles back";
    // B is asked directly, since A and C have ripened meanwhile and the container could hand on
    // one of theirs.
    EXPECT_EQ(b.popResource(), next.get());
}

TEST_F(Holders, TheMoneyStackFillsAlongZThenXThenUpOnWorldAxesAndSavesItsCount) {
    ResourceStackGrid& money = grid(0);
    step();
    EXPECT_EQ(money.capacity(), 12);
    money.addResource(5);
    EXPECT_EQ(Preferences::getInt("idlearcade:counter:coins"), 5);
    // Item i sits in cell z = i % 2, x = (i / 2) % 2, y = i / 4. Item 3 is at x 1, z 1, which adds
    // (1, 0, 2) to the grid's position (10, 0, 0); item 4 starts the next layer at height 0.5.
    struct Case {
        int item;
        Vec3 at;
    } cases[] = {{0, {10, 0, 0}}, {1, {10, 0, 2}}, {2, {11, 0, 0}}, {3, {11, 0, 2}}, {4, {10, 0.5f, 0}}};
    for (const Case& c : cases) {
        Resource& pile = *money.resources[size_t(c.item)];
        EXPECT_EQ(pile.transform().position(), c.at) << c.item;
        EXPECT_EQ(pile.holder.get(), &money);
        EXPECT_EQ(pile.transform().rotation(), Quat::euler(0, 45, 0)) << "the template's rotation, not the grid's";
        EXPECT_EQ(pile.transform().parent(), &money.transform());
    }
    // 5 + 10 would be 15, but the grid stops at 12, and the saved count follows the piles it
    // holds, not the number asked for.
    money.addResource(10);
    EXPECT_TRUE(money.isFull());
    EXPECT_EQ(money.resources.size(), 12u) << "piles past the capacity are dropped";
    EXPECT_EQ(Preferences::getInt("idlearcade:counter:coins"), 12);
    money.popResource();
    EXPECT_EQ(Preferences::getInt("idlearcade:counter:coins"), 11);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Holders, TheMoneyStackShowsTheSavedCountWithoutWritingIt) {
    ResourceStackGrid& trimmed = grid(-1, 5);
    // Copied before the first frame, because the grid empties its own list then and the test still
    // has to see what became of the piles.
    std::vector<Ref<Resource>> designed = trimmed.resources;
    step();
    EXPECT_TRUE(trimmed.resources.empty()) << "nothing saved: the count is the model's initial 0";
    for (auto& pile : designed) EXPECT_TRUE(!pile || pile->object().pendingDestruction());
    EXPECT_FALSE(Preferences::hasKey("idlearcade:counter:coins")) << "showing the count writes nothing";

    destroyImmediate(trimmed.object());
    ResourceStackGrid& full = grid(20);
    step();
    EXPECT_EQ(full.resources.size(), 12u);
    EXPECT_EQ(Preferences::getInt("idlearcade:counter:coins"), 20) << "a count above capacity is kept until a change";
    // The pop takes one from the 12 piles shown, so 11 replaces the saved 20, not 19.
    full.popResource();
    EXPECT_EQ(Preferences::getInt("idlearcade:counter:coins"), 11) << "the next change writes the real count";
}

TEST_F(Holders, TheGeneratorLaysOutAtMostItsCountAndClearingEmptiesTheList) {
    ResourceStackGrid& money = grid(0, 0, "  - {ResourceStackGridGenerator: {maxCount: 5, clearOnGenerate: true}}\n");
    auto& generator = *money.object().getComponent<ResourceStackGridGenerator>();
    generator.generate();
    EXPECT_EQ(money.resources.size(), 5u);
    generator.maxCount = 400;
    generator.generate();
    EXPECT_EQ(money.resources.size(), 12u) << "no more than the grid holds";
    generator.clearGenerated();
    EXPECT_TRUE(money.resources.empty());
}

TEST_F(Holders, AFaultyFarmPieceIsALoggedErrorAndTheRestGoesOn) {
    write("parts/plain", "name: Plain\n");
    asset<ResourceItemModel>("kinds/bare", "asset: ResourceItemModel\nid: bare\ntype: Carrot\ntemplate: parts/plain\n");
    asset<ResourceSpawnerItemModel>("models/bare", "asset: ResourceSpawnerItemModel\nid: bare\nresource: kinds/bare\n");
    // In order, these lack a spawner model, a slot index, a resource component on the crop's
    // template, an animal model and a counter model.
    const char* pieces[] = {
        "name: Unplanted\ncomponents: [ResourceSpawner, Indexable]",
        "name: Slotless\ncomponents: [{ResourceSpawner: {spawnerModel: models/plot}}]",
        "name: Barren\ncomponents: [{ResourceSpawner: {spawnerModel: models/bare}}, Indexable]",
        "name: Stray\ncomponents: [IdleAnimal, Indexable]",
        "name: Uncounted\ncomponents: [{ResourceStackGrid: {gridSize: [2, 2, 2], template: parts/coin}}]",
    };
    for (const char* yaml : pieces) {
        SCOPED_TRACE(yaml);
        // Earlier pieces stay in the world, so the count is read afresh each round. Exactly one
        // more after three frames means a broken piece reports once, not every frame.
        int before = errors();
        spawn(yaml);
        step(3);
        EXPECT_EQ(errors(), before + 1);
    }
    Object& fine = spawn("name: Fine\ncomponents: [{ResourceSpawner: {spawnerModel: models/plot}}, Indexable]");
    step();
    EXPECT_TRUE(fine.getComponent<ResourceSpawner>()->spawnedResource) << "the others go on";
}

}  // namespace
}  // namespace zel::game
