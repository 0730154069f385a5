/*
 * Checks how the item models store their state in preferences and restore it when loaded. Keys are
 * built from a model's id, not its asset name, so loading the same text under a second name gives
 * a fresh object that reads what the first one saved. The wall clock is pinned by the fixture and
 * moved by hand, which makes every time-based progress exact. Other tests damage the saved values,
 * look for unsaved changes in the store, and run the slot check and the purchase effect in a
 * spawned scene.
 */
#include "game/idle/item_models.hpp"

#include "game/idle/model_holders.hpp"
#include "idle_fixture.hpp"

#include <climits>
#include <cmath>
#include <functional>

namespace zel::game {
namespace {

using ItemModels = IdleFixture;

// Shared by several tests; the id meadow ends up in the keys, and 300 is the count used until one
// has been saved.
constexpr const char* kIsland = "asset: IdleArcadeIslandItemModel\nid: meadow\ninitialCount: 300\n";

TEST_F(ItemModels, VisibilityCountAndPurchaseAreSavedUnderTheirKeysAndReadBackOnTheNextLoad) {
    auto& island = asset<IdleArcadeIslandItemModel>("models/meadow", kIsland);
    EXPECT_FALSE(island.isVisible());
    EXPECT_EQ(island.getCount(), 300);
    EXPECT_FALSE(island.isPuchased());
    EXPECT_EQ(island.customerCapacity, 2);

    island.setCount(120);
    EXPECT_EQ(Preferences::getInt("idlearcade:counter:meadow"), 120);
    // Saving the count writes the visibility as well. The default of -1 proves that the 0 was
    // really stored.
    EXPECT_EQ(Preferences::getInt("idlearcade:visible:meadow", -1), 0);
    // The fraction shows that the purchase time is cut down to whole seconds: 5000.75 is stored as
    // 5000.
    setEpoch(5000.75);
    island.setPurchased(true);
    EXPECT_EQ(Preferences::getInt("idlearcade:purchased:meadowtime"), 5000);
    EXPECT_EQ(Preferences::getInt("idlearcade:purchased:meadow"), 1);
    // Buying also makes the island visible, without a separate call to setVisible.
    EXPECT_TRUE(island.isVisible());

    auto& again = asset<IdleArcadeIslandItemModel>("models/meadow_again", kIsland);
    EXPECT_TRUE(again.isVisible());
    EXPECT_TRUE(again.isPuchased());
    EXPECT_EQ(again.getCount(), 120);

    again.setPurchased(false);
    EXPECT_EQ(Preferences::getInt("idlearcade:purchased:meadow", -1), 0);
    EXPECT_EQ(Preferences::getInt("idlearcade:purchased:meadowtime"), 5000) << "unbuying keeps the time";
}

TEST_F(ItemModels, APurchaseIsRecentForTwoToThreeSecondsSinceItsTimeIsWholeSeconds) {
    auto& island = asset<IdleArcadeIslandItemModel>("models/meadow", kIsland);
    EXPECT_FALSE(island.wasPurchasedRecently());
    // 5000.9 is stored as 5000, and the limit is three seconds from the stored time. At 5002.95
    // the difference is 2.95, still recent; at 5003 it is 3 and no longer counts, though only 2.1
    // s have really passed. A purchase made on a whole second gets the full three.
    setEpoch(5000.9);
    island.setPurchased(true);
    setEpoch(5002.95);
    EXPECT_TRUE(island.wasPurchasedRecently());
    setEpoch(5003);
    EXPECT_FALSE(island.wasPurchasedRecently());
}

// What is stored for a slot is the time at which its progress would have been 0, which is now
// minus progress times duration. Reading divides the time since then by the duration, so progress
// advances without further writes, even between visits.
TEST_F(ItemModels, SlotProgressRunsOnTheWallClockUnderKeysWithTheSlotAfterTheId) {
    auto& plot = asset<ResourceSpawnerItemModel>(
        "models/plot", "asset: ResourceSpawnerItemModel\nid: pumpkins\nspawningDuration: 10\n");
    auto& cow =
        asset<IdleAnimalItemModel>("models/cow", "asset: IdleAnimalItemModel\nid: cow\nhappinessDuration: 100\n");
    auto& walker = asset<IdleCustomerItemModel>("models/walker",
                                                "asset: IdleCustomerItemModel\nid: walker\nwalkingDuration: 40\n");

    EXPECT_EQ(plot.getSpawningProgress(3), 1) << "a slot never saved is ripe at once";
    EXPECT_EQ(cow.getHappiness(1), 0) << "and an animal never fed is sad";
    EXPECT_FALSE(plot.isProgressSaved(3));

    // The stored start is cut to 1000, so half a second already counts at once: 0.5 of 10 gives
    // 0.05, hence the range instead of an exact 0.
    setEpoch(1000.5);
    plot.setSpawningProgress(3, 0);
    EXPECT_EQ(Preferences::getInt("idlearcade:rsrcspawner:pumpkins3"), 1000);
    EXPECT_TRUE(plot.isProgressSaved(3));
    float justNow = plot.getSpawningProgress(3);
    EXPECT_GT(justNow, 0);
    EXPECT_LT(justNow, 0.1f);
    setEpoch(1010);
    EXPECT_EQ(plot.getSpawningProgress(3), 1) << "elapsed equal to the duration";
    // 7.5 of 10 seconds gives 0.75. Progress is capped at 1 but has no lower limit, so the clock
    // at 995 gives -5 / 10.
    setEpoch(1007.5);
    EXPECT_FLOAT_EQ(plot.getSpawningProgress(3), 0.75f);
    setEpoch(995);
    EXPECT_FLOAT_EQ(plot.getSpawningProgress(3), -0.5f) << "a clock set back gives negative progress";

    setEpoch(2000);
    // Happiness is one minus progress. Setting 0.8 means progress 0.2, which is 20 of 100 seconds,
    // so the stored start is 2000 - 20 = 1980. At 2030, 50 seconds have gone and happiness is 0.5.
    cow.setHappiness(1, 0.8f);
    EXPECT_EQ(Preferences::getInt("idlearcade:idleanimal:hapcow1"), 1980);
    setEpoch(2030);
    EXPECT_NEAR(cow.getHappiness(1), 0.5f, 1e-6);
    walker.setWalkingProgress(0, 0.25f);
    // A quarter of the 40-second walk is 10 seconds, so the start is 2030 - 10 = 2020.
    EXPECT_EQ(Preferences::getInt("idlearcade:customer:walkwalker0"), 2020);
    EXPECT_EQ(plot.getSpawningProgress(12), 1) << "other slots are apart";
}

TEST_F(ItemModels, ProgressFarFromTheEpochKeepsItsFractionsAndAStoredTimeNeverOverflows) {
    auto& cow =
        asset<IdleAnimalItemModel>("models/cow", "asset: IdleAnimalItemModel\nid: cow\nhappinessDuration: 100\n");
    // Floats near 200 million are 16 apart, so the subtraction has to happen in double. The start
    // is 200000000.5 - 50, cut to 199999950, and reading it back gives 50.5 / 100 = 0.505.
    setEpoch(2e8 + 0.5);
    cow.setProgress(0, 0.5f);
    EXPECT_EQ(Preferences::getInt("idlearcade:idleanimal:hapcow0"), 199999950);
    EXPECT_NEAR(cow.getProgress(0), 0.505f, 1e-6);

    // This time does not fit into an int, so the stored value is held at the largest int instead
    // of overflowing.
    setEpoch(1e12);
    cow.setProgress(0, 0);
    EXPECT_EQ(Preferences::getInt("idlearcade:idleanimal:hapcow0"), INT_MAX);

    setEpoch(3000);
    // A progress that is not a number is refused with one error, and the key keeps its earlier
    // value.
    cow.setProgress(0, std::nanf(""));
    EXPECT_EQ(Preferences::getInt("idlearcade:idleanimal:hapcow0"), INT_MAX) << "nothing stored";
    EXPECT_EQ(errors(), 1);
}

TEST_F(ItemModels, ShorterCarriedStackLeavesOldItemKeysThatTheCountHides) {
    const std::string stack = "asset: CarriedStackItemModel\nid: back\nresourceModels: [kinds/coin, kinds/pumpkin]\n";
    asset<ResourceItemModel>("kinds/coin", "asset: ResourceItemModel\nid: coin\ntype: Money\n");
    asset<ResourceItemModel>("kinds/pumpkin", "asset: ResourceItemModel\nid: pumpkin\ntype: Pumpkin\n");
    auto& carried = asset<CarriedStackItemModel>("models/back", stack);
    EXPECT_TRUE(carried.getResources().empty());
    using R = ResourceType;
    carried.setResources({R::Money, R::Pumpkin, R::Pumpkin, R::Money, R::Money});
    // The shorter stack rewrites the count and the first two item keys only. Loading reads as many
    // items as the count says, so the keys beyond it have no effect.
    carried.setResources({R::Pumpkin, R::Money});
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:back"), 2);
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:rsrc0"), 1);
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:rsrc4"), 0) << "left behind";

    auto& again = asset<CarriedStackItemModel>("models/back_again", stack);
    EXPECT_EQ(again.getResources(), (std::vector<R>{R::Pumpkin, R::Money}));
    ASSERT_NE(again.getResourceModel(R::Pumpkin), nullptr);
    EXPECT_EQ(again.getResourceModel(R::Pumpkin)->id, "pumpkin");
    EXPECT_EQ(errors(), 0);
    // Asking for a kind without a model returns null and logs an error. The error count is checked
    // just before, to show that the lookup which succeeded logged none.
    EXPECT_EQ(again.getResourceModel(R::Carrot), nullptr);
    EXPECT_EQ(errors(), 1);
}

TEST_F(ItemModels, ALaterKindOfTheSameTypeWinsAndAGapInTheSavedStackIsSkipped) {
    asset<ResourceItemModel>("kinds/coin", "asset: ResourceItemModel\nid: coin\ntype: Money\n");
    asset<ResourceItemModel>("kinds/gold", "asset: ResourceItemModel\nid: gold\ntype: Money\n");
    // The count says three but the middle key is absent, so two items come back.
    Preferences::setInt("idlearcade:carriedstack:back", 3);
    Preferences::setInt("idlearcade:carriedstack:rsrc0", 0);
    Preferences::setInt("idlearcade:carriedstack:rsrc2", 0);
    auto& carried = asset<CarriedStackItemModel>(
        "models/back", "asset: CarriedStackItemModel\nid: back\nresourceModels: [kinds/coin, kinds/gold]\n");
    EXPECT_EQ(carried.getResources().size(), 2u);
    // Both models have the type Money, and the one listed later in resourceModels replaces the
    // earlier.
    EXPECT_EQ(carried.getResourceModel(ResourceType::Money)->id, "gold");
}

TEST_F(ItemModels, ACarriedKindWithoutAModelIsDroppedOnceWithAnErrorAndTheRestComesBack) {
    asset<ResourceItemModel>("kinds/coin", "asset: ResourceItemModel\nid: coin\ntype: Money\n");
    Preferences::setInt("idlearcade:carriedstack:back", 3);
    Preferences::setInt("idlearcade:carriedstack:rsrc0", 0);
    Preferences::setInt("idlearcade:carriedstack:rsrc1", 2);  // carrots, which this farm no longer carries
    Preferences::setInt("idlearcade:carriedstack:rsrc2", 0);
    const std::string stack = "asset: CarriedStackItemModel\nid: back\nresourceModels: [kinds/coin]\n";
    auto& carried = asset<CarriedStackItemModel>("models/back", stack);
    // The entry without a model is dropped, the two around it keep their order, and the shortened
    // stack is written back during this load. That is why the second load finds nothing to
    // complain about.
    EXPECT_EQ(carried.getResources(), (std::vector<ResourceType>{ResourceType::Money, ResourceType::Money}));
    EXPECT_EQ(errors(), 1);
    auto& again = asset<CarriedStackItemModel>("models/back_again", stack);
    EXPECT_EQ(again.getResources().size(), 2u);
    EXPECT_EQ(errors(), 1) << "the next visit restores without the error";
}

TEST_F(ItemModels, ADamagedSavedValueIsLoggedAndTheModelTakesItsDefault) {
    // One kind of damage per row: the key to name on failure, the asset text, the damage done
    // before loading, and a test that the default took its place. The test casts without checking,
    // so the asset kind in the text must match its cast.
    struct Case {
        const char* key;
        const char* yaml;
        std::function<void()> damage;
        std::function<bool(Entity&)> defaulted;
    };
    auto asString = [](const char* key) { return [key] { Preferences::setString(key, "garbage"); }; };
    // The rows cover a string and a float where an int belongs, a float that is not a number, and
    // a count far too large to be a stack. The pasture is visible by default, so its row can tell
    // the model's own default from a plain false.
    std::vector<Case> cases = {
        {"idlearcade:counter:meadow", kIsland, asString("idlearcade:counter:meadow"),
         [](Entity& e) { return static_cast<IdleArcadeIslandItemModel&>(e).getCount() == 300; }},
        {"idlearcade:visible:pasture", "asset: IdleArcadeIslandItemModel\nid: pasture\ninitiallyVisible: true\n",
         [] { Preferences::setFloat("idlearcade:visible:pasture", 1.0f); },
         [](Entity& e) { return static_cast<IdleArcadeIslandItemModel&>(e).isVisible(); }},
        {"idlearcade:character:pfarmer.y", "asset: IdleCharacterItemModel\nid: farmer\n",
         [] { Preferences::setFloat("idlearcade:character:pfarmer.y", std::nanf("")); },
         [](Entity& e) { return static_cast<IdleCharacterItemModel&>(e).getPosition() == Vec3(); }},
        {"idlearcade:carriedstack:back", "asset: CarriedStackItemModel\nid: back\n",
         [] { Preferences::setInt("idlearcade:carriedstack:back", 2'000'000'000); },
         [](Entity& e) { return static_cast<CarriedStackItemModel&>(e).getResources().empty(); }},
    };
    int n = 0;
    for (auto& c : cases) {
        c.damage();
        int before = errors();
        // A new name for each row makes every load build a model from the damaged value instead of
        // finding one already loaded.
        std::string name = "models/damaged" + std::to_string(n++);
        write(name, c.yaml);
        Ref<DataAsset> loaded = world.resources().load<DataAsset>(name);
        ASSERT_TRUE(loaded) << c.key;
        // Exactly one error per damaged value, and the model still loads.
        EXPECT_EQ(errors(), before + 1) << c.key;
        EXPECT_TRUE(c.defaulted(*loaded)) << c.key;
    }
}

TEST_F(ItemModels, TheCharacterPoseIsSavedOnlyWhenItMoved) {
    auto& farmer = asset<IdleCharacterItemModel>("models/farmer", "asset: IdleCharacterItemModel\nid: farmer\n");
    farmer.setOrientation({1, 0, 2}, {0, 90, 0});
    EXPECT_FLOAT_EQ(Preferences::getFloat("idlearcade:character:pfarmer.z"), 2);
    EXPECT_FLOAT_EQ(Preferences::getFloat("idlearcade:character:rfarmer.y"), 90);
    EXPECT_EQ(Preferences::getInt("idlearcade:visible:farmer", -1), 0);
    // Deleting a key is the probe: it stays missing if the next call writes nothing and reappears
    // if the pose is saved.
    Preferences::deleteKey("idlearcade:character:pfarmer.x");
    farmer.setOrientation({1, 0, 2}, {0, 90, 0});
    // A millionth of a unit can be told apart in a float near 2, so this shows that the comparison
    // allows a small tolerance.
    farmer.setOrientation({1, 0, 2.000001f}, {0, 90, 0});
    EXPECT_FALSE(Preferences::hasKey("idlearcade:character:pfarmer.x")) << "nothing written";
    // Turning by one degree without moving is enough, and it writes the position again along with
    // the rotation.
    farmer.setOrientation({1, 0, 2}, {0, 91, 0});
    EXPECT_TRUE(Preferences::hasKey("idlearcade:character:pfarmer.x"));

    auto& again = asset<IdleCharacterItemModel>("models/farmer_again", "asset: IdleCharacterItemModel\nid: farmer\n");
    EXPECT_EQ(again.getPosition(), Vec3(1, 0, 2));
    EXPECT_EQ(again.getRotation(), Vec3(0, 91, 0));
}

TEST_F(ItemModels, EveryChangeIsSavedAtOnceSoThatAKillCannotTakeTheFarm) {
    auto& island = asset<IdleArcadeIslandItemModel>("models/meadow", kIsland);
    auto& plot = asset<ResourceSpawnerItemModel>(
        "models/plot", "asset: ResourceSpawnerItemModel\nid: pumpkins\nspawningDuration: 10\n");
    auto& carried = asset<CarriedStackItemModel>("models/back", "asset: CarriedStackItemModel\nid: back\n");
    auto& farmer = asset<IdleCharacterItemModel>("models/farmer", "asset: IdleCharacterItemModel\nid: farmer\n");
    std::vector<std::pair<const char*, std::function<void()>>> changes = {
        {"count", [&] { island.setCount(5); }},
        {"visibility", [&] { island.setVisible(true); }},
        {"unbought", [&] { island.setPurchased(false); }},
        {"progress", [&] { plot.setSpawningProgress(0, 0.5f); }},
        {"stack", [&] { carried.setResources({ResourceType::Money}); }},
        {"pose",
         [&] {
             farmer.setOrientation({1, 2, 3}, {});
         }},
    };
    // Each change must leave the store with nothing unsaved. The unrelated write at the end makes
    // it dirty again, so the next change has to save by itself to pass.
    for (auto& [what, change] : changes) {
        change();
        EXPECT_FALSE(store->dirty()) << what;
        Preferences::setInt("unrelated", 1);
    }
}

TEST_F(ItemModels, SlotsAreHandedOutOneAfterAnotherAndCheckedAgainstThemWhileAuthoring) {
    auto& plot =
        asset<ResourceSpawnerItemModel>("models/plot", "asset: ResourceSpawnerItemModel\nid: p\nindexGenerator: 4\n");
    // The model is its own index generator. Its field holds the last slot handed out, so with 4 in
    // the file the next ones are 5 and 6.
    IndexGenerator& generator = plot;
    EXPECT_EQ(generator.generateIndex(), 5);
    EXPECT_EQ(generator.generateIndex(), 6);

    auto& slot = *spawn("name: Plot\ncomponents: [{Indexable: {index: 7}}]").getComponent<Indexable>();
    IdleArcadeIndexableHelper::validate(slot, &plot);
    EXPECT_EQ(log.count(LogLevel::Warning), 0) << "the running game checks nothing";
    // The check works only while the world is not playing. Slot 7 lies beyond the last one handed
    // out, 6, and draws a warning; slot 6 does not, so the count stays at 1.
    world.setPlaying(false);
    IdleArcadeIndexableHelper::validate(slot, &plot);
    slot.index = 6;
    IdleArcadeIndexableHelper::validate(slot, &plot);
    EXPECT_EQ(log.count(LogLevel::Warning), 1) << "only the slot never handed out";
}

TEST_F(ItemModels, ThePurchaseCelebrationShowsRightAfterThePurchaseAndIsRemovedOtherwise) {
    auto& island = asset<IdleArcadeIslandItemModel>("models/meadow", kIsland);
    const char* item = R"(name: Item
components: [{PurchasableItem: {model: models/meadow, purchaseEffect: /Effect}}]
children:
  - {name: Effect, active: false}
)";
    Object& before = spawn(item);
    step(2);
    EXPECT_EQ(before.transform().childCount(), 0u);

    // The clock stays pinned while frames run, so the purchase is still recent when the second
    // item starts. Its effect is switched on and kept, whereas the first item, spawned before the
    // purchase, lost its effect child.
    island.setPurchased(true);
    Object& after = spawn(item);
    step(2);
    ASSERT_EQ(after.transform().childCount(), 1u);
    EXPECT_TRUE(after.transform().child(0).object().activeSelf());
    EXPECT_EQ(after.getComponent<PurchasableItem>()->getModel(), &island);

    // An item without a model must start quietly and report null.
    Object& none = spawn("name: Bare\ncomponents: [PurchasableItem]");
    step(2);
    EXPECT_EQ(none.getComponent<PurchasableItem>()->getModel(), nullptr);
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
