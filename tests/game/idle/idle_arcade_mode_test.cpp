/*
 * Plays the farm mode through the game flow: a button opens the pack's first level, the farm shows
 * its islands and customers, and the back action or an exit returns to the regular level. game()
 * starts the GameManager first and then spawns the IdleArcadeManager, which tests reach through
 * its static Instance. levelIndex links the two modes: it picks the regular level and must stay
 * the same during a farm visit. settle() has to run between asking for a level change and reading
 * the loaded level. Tests that need no level change spawn a farm object directly.
 */
#include "game/idle/idle_arcade_mode.hpp"
#include "engine/canvas/button.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/idle/customers.hpp"
#include "game/idle/idle_character.hpp"
#include "game/idle/item_models.hpp"

namespace zel::game {
namespace {

/// A game with the farm's pack: the farm comes first in the pack's list, a plain level second.
class FarmFlow : public FlowTest {
protected:
    FarmFlow() {
        // Instance is static and outlives a test, so it is cleared here and in the destructor;
        // otherwise a test could see the manager of the one before.
        IdleArcadeManager::Instance = nullptr;
        content.write("farm/farmer.yaml", "asset: IdleCharacterItemModel\nid: farmer\n");
        // This island names three customers and is not visible yet, while `bought` below is
        // visible and names no number, so it gets the default of two.
        content.write("farm/island.yaml", "asset: IdleArcadeIslandItemModel\nid: island\ncustomerCapacity: 3\n");
        content.write("farm/shown.yaml", "asset: PurchasableItemModel\nid: shown\ninitiallyVisible: true\n");
        content.write("farm/hidden.yaml", "asset: PurchasableItemModel\nid: hidden\n");
        content.write("farm/customers.yaml", "asset: IdleCustomerManagerItemModel\nid: customers\n");
        content.write("farm/bought.yaml", "asset: IdleArcadeIslandItemModel\nid: bought\ninitiallyVisible: true\n");
        content.write("farm/shopper.yaml", "asset: IdleCustomerItemModel\nid: shopper\nwalkingDuration: 20\n");
        content.write("farm/customer.yaml",
                      "name: Customer\ncomponents: [{IdleCustomer: {model: farm/shopper}}, Indexable]\n");
        content.write("levels/farm.yaml", R"(
name: farm
components: [ProbeLevel, {IdleArcadeLevel: {player: /Farmer:IdleCharacter}}]
children:
  - name: Farmer
    components: [{IdleCharacter: {model: farm/farmer, head: /Farmer/Head}}]
    children: [{name: Head}]
  - name: Overlay
    components: [IdleArcadeGameplayUI]
)");
        // The order matters: opening the pack takes its first entry, and levels/two gives it a
        // second one to pass over.
        writeCatalogue("packs/farm", {"levels/farm", "levels/two"}, "SpecialLevelDefinition");
    }
    ~FarmFlow() override { IdleArcadeManager::Instance = nullptr; }
    // The IdleArcadeManager is spawned once the game runs, and the two frames at the end let it
    // start before a test uses Instance or spawns its button.
    GameManager& game(bool adOnRestart = true) {
        GameManager& manager = startGame();
        spawn(std::string("name: Farm\ncomponents: [{IdleArcadeManager: {name: Farm, levelDefinitionList: packs/farm, "
                          "showAdWhenAdvancingLevel: ") +
              (adOnRestart ? "true" : "false") + "}}]");
        settle(manager);
        step(2);
        return manager;
    }
    Object& button() {
        return spawn(R"(
name: Store
components: [RectTransform, Canvas]
children:
  - name: Farm button
    components: [RectTransform, Image, Button, {IdleArcadeButton: {button: "/Farm button:Button", exclamationMark: /Farm button/Badge}}]
    children: [{name: Badge, components: [RectTransform, Image]}]
)");
    }
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
};

TEST_F(FarmFlow, TheButtonClearsTheBadgeAndOpensTheFarmOnceAsAPackLevel) {
    GameManager& manager = game();
    ASSERT_TRUE(IdleArcadeManager::Instance);
    IdleArcadeManager& farm = *IdleArcadeManager::Instance;
    farm.addExclamationMark();
    Object& store = button();
    step();
    Object& badge = *store.find("Farm button/Badge");
    EXPECT_TRUE(badge.activeSelf()) << "the badge shows while the pack's flag is set";
    Button& open = *store.find("Farm button")->getComponent<Button>();
    // Kept to show that opening, restarting and leaving the farm do not touch the regular
    // progress.
    int index = manager.levelIndex;
    open.click();
    EXPECT_FALSE(farm.exclamationMark);
    // The default of -1 tells a key that was never written from a saved 0.
    EXPECT_EQ(Preferences::getInt("FarmExclamationMark", -1), 0) << "cleared and saved before the cover runs";
    EXPECT_FALSE(open.interactable()) << "a second press cannot happen";
    settle(manager);
    ASSERT_EQ(loadedName(manager), "farm") << "the first entry of several";
    EXPECT_TRUE(manager.level->isSpecialLevel);
    EXPECT_EQ(manager.level->specialLevelPackName, "Farm");
    EXPECT_EQ(manager.level->specialLevelPackManager.get(), &farm);
    EXPECT_EQ(manager.levelIndex, index);

    // The level's overlay over the farm has no store, no restart and no level number.
    const char* overlayYaml = R"(
name: Gameplay
components:
  - RectTransform
  - Canvas
  - {UIGameplay: {levelIndexText: /Level/Number:Text}}
  - {BlendShapeGameplayUI: {storeButton: /Store:Button, restartButton: /Restart:Button}}
children:
  - {name: Store, components: [RectTransform, Image, Button]}
  - {name: Restart, components: [RectTransform, Image, Button]}
  - {name: Level, components: [RectTransform, Image], children: [{name: Number, components: [RectTransform, Text]}]}
)";
    // The overlay is spawned anew for both levels, here and after the return, so that its first
    // frame meets the level in question.
    Object& overFarm = spawn(overlayYaml);
    step();
    EXPECT_FALSE(overFarm.find("Store")->activeSelf());
    EXPECT_FALSE(overFarm.find("Restart")->activeSelf());
    EXPECT_FALSE(overFarm.find("Level")->activeSelf()) << "the pill goes with its number";
    destroy(overFarm);

    // One provider lives through the whole visit: it gives the Farmer while the farm is loaded and
    // null afterwards, so its answer has to come from the current level and not from a stored one.
    auto& provider = *spawn("name: Opener\ncomponents: [IdleCharacterTransformProvider]")
                          .getComponent<IdleCharacterTransformProvider>();
    EXPECT_EQ(provider.getTransform(), manager.level->transform().find("Farmer"));

    // Restarting reloads the farm through the pack, not the regular chain.
    int loads = manager.levelsLoaded;
    // This is a copy of the callback, because restarting replaces the level that holds the
    // original while the callback may still be running.
    auto restart = manager.level->willInterceptRestart;
    ASSERT_TRUE(restart);
    restart();
    settle(manager);
    seconds(1);
    // Exactly one more load shows that the regular restart did not run as well.
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(loadedName(manager), "farm");
    EXPECT_TRUE(manager.level->isSpecialLevel) << "the new instance is marked again";

    // The overlay's back action returns to the regular level at the saved index, which the farm never moved.
    IdleArcadeGameplayUI* overlay =
        manager.level->transform().find("Overlay")->object().getComponent<IdleArcadeGameplayUI>();
    overlay->handleBackButtonClick();
    settle(manager);
    seconds(1);
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_FALSE(manager.level->isSpecialLevel);
    EXPECT_EQ(manager.levelIndex, index);
    EXPECT_EQ(provider.getTransform(), nullptr) << "no farm loaded";
    Object& overLevel = spawn(overlayYaml);
    step();
    EXPECT_TRUE(overLevel.find("Store")->activeSelf()) << "a regular level keeps them";
    EXPECT_TRUE(overLevel.find("Restart")->activeSelf());
    EXPECT_TRUE(overLevel.find("Level")->activeSelf());
    EXPECT_EQ(errors(), 0);
}

TEST_F(FarmFlow, AFarmPackWithNoLevelGoesOnWithTheRegularLevel) {
    content.write("packs/empty.yaml", "name: Empty\ncomponents: [LevelDefinitionList]\n");
    GameManager& manager = startGame();
    spawn("name: Farm\ncomponents: [{IdleArcadeManager: {name: Farm, levelDefinitionList: packs/empty}}]");
    settle(manager);
    step(2);
    // The game began on level one, so ending on two proves that a load took place and that it
    // followed levelIndex.
    manager.levelIndex = 2;
    IdleArcadeManager::Instance->loadLevel();
    settle(manager);
    step(2);
    EXPECT_EQ(loadedName(manager), "two");
    EXPECT_FALSE(manager.level->isSpecialLevel);
    EXPECT_EQ(errors(), 1) << "the empty pack is a fault of the template";
}

TEST_F(FarmFlow, AGateOpensAtTheRequiredRegularLevelAndIsRemovedOnItsFirstFrame) {
    GameManager& manager = game();
    manager.levelIndex = 4;
    Object& open = spawn("name: Open\ncomponents: [{LevelGate: {requiredLevelIndex: 4}}]\nchildren: [{name: Fence}]");
    Object& shut = spawn("name: Shut\ncomponents: [{LevelGate: {requiredLevelIndex: 5}}]");
    LevelGate& closed = *shut.getComponent<LevelGate>();
    // A Ref is needed here because the passed gate removes its whole object, Fence included, and
    // the plain reference `open` dangles after that.
    Ref<Object> opened = &open;
    step();
    EXPECT_FALSE(opened) << "index 4 of 4 passes";
    EXPECT_FALSE(closed.canPass());
    EXPECT_TRUE(shut.activeSelf());
    // canPass() compares with the current index when it is asked, so it turns true without a step;
    // at 4 the index was one short.
    manager.levelIndex = 5;
    EXPECT_TRUE(closed.canPass());
}

TEST_F(FarmFlow, AnExitWithNoDelayLeavesOnTheFrameAfterItsFirst) {
    GameManager& manager = game();
    manager.levelIndex = 2;
    Object& farm = spawn(R"(
name: Farm level
components: [IdleArcadeLevel]
children:
  - {name: Overlay, components: [IdleArcadeGameplayUI]}
  - {name: Exit, components: [ExitIdleArcadeLevel]}
)");
    (void)farm;
    step();
    EXPECT_FALSE(manager.isLevelChangePending()) << "the first frame only starts the wait";
    step();
    EXPECT_TRUE(manager.isLevelChangePending());
    settle(manager);
    EXPECT_EQ(loadedName(manager), "two") << "the regular level at the saved index";
}

TEST_F(FarmFlow, TheFarmShowsHoldersWhoseModelsAreVisibleAndOnlyEverSwitchesOn) {
    // No game is started here, so the world has to be given the content folder before the yaml
    // names any model.
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    Object& farm = spawn(R"(
name: Farm level
components: [IdleArcadeLevel]
children:
  - name: Island
    active: false
    children:
      - {name: Shown pen, active: false, components: [{PurchasableItem: {model: farm/shown}}]}
      - {name: Hidden pen, active: false, components: [{PurchasableItem: {model: farm/hidden}}]}
  - {name: Hidden but authored on, components: [{PurchasableItem: {model: farm/hidden}}]}
)");
    step();
    // activeSelf() reads the object's own switch, so it can be true under a parent that is off.
    EXPECT_TRUE(farm.find("Island/Shown pen")->activeSelf()) << "found inside an inactive parent";
    EXPECT_FALSE(farm.find("Island/Hidden pen")->activeSelf());
    EXPECT_TRUE(farm.find("Hidden but authored on")->activeSelf()) << "a hidden model switches nothing off";
}

TEST_F(FarmFlow, AnIslandShownForTheFirstTimeIsSavedAndBringsItsCustomersOnce) {
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    Object& farm = spawn(R"(
name: Farm level
components: [Level, {IdleArcadeLevel: {customerManager: /Customers:IdleCustomerManager}}]
children:
  - {name: Customers, components: [{IdleCustomerManager: {model: farm/customers, customerTemplate: "farm/customer:IdleCustomer"}}]}
  - {name: New island, components: [{IdleArcadeIsland: {model: farm/island}}]}
  - {name: Old island, components: [{IdleArcadeIsland: {model: farm/bought}}]}
  - {name: Shop, active: false, components: [{IdleArcadeIsland: {model: farm/hidden}}]}
)");
    // New island's model starts hidden, so its first frame makes it visible, saves that and brings
    // its customers; Old island is counted from its visible model. An island counted both ways
    // would push the total past 3 + 2 = 5.
    step();
    auto& island = *farm.find("New island")->getComponent<IdleArcadeIsland>();
    ASSERT_TRUE(island.islandModel);
    EXPECT_TRUE(island.islandModel->isVisible());
    EXPECT_EQ(Preferences::getInt("idlearcade:visible:island"), 1) << "saved at once";
    EXPECT_EQ(island.getCustomerCapacity(), 3);
    EXPECT_EQ(island.idleArcadeLevel.get(), farm.getComponent<IdleArcadeLevel>());
    auto& manager = *farm.find("Customers")->getComponent<IdleCustomerManager>();
    EXPECT_EQ(manager.customers.size(), 3u + 2u) << "the new island's three, and two for the island already shown";
    // A purchasable item that is not an island has no customers to bring.
    auto& shop = *farm.find("Shop")->getComponent<IdleArcadeIsland>();
    // Shop stays inactive and so has not started, yet its capacity can still be asked; its model
    // is not an island model, which gives 0.
    EXPECT_EQ(shop.getCustomerCapacity(), 0);
}

}  // namespace
}  // namespace zel::game
