/*
 * Runs the farmer, the stack on its back and the zones that fill or empty it in a small simulated
 * world, and checks positions, saved keys and balances after a given number of frames. The fixture
 * writes the asset files and installs an in-memory store, and its helpers spawn the level, a
 * purchase zone and a currency manager. Tests that restore saved state write their keys before
 * calling farmer(), because the level reads them as it starts. Most effects are checked only after
 * a step, since components act as frames pass. The zone tests either walk the farmer into a
 * trigger or call onEnter directly.
 */
#include "game/idle/idle_character.hpp"
#include "engine/animation/animator.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/canvas/text.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/idle/idle_zones.hpp"
#include "game/idle/item_models.hpp"
#include "game/meta/currency/currency_manager.hpp"
#include "game/scripting/animation/character_movement.hpp"
#include "game/scripting/follow/constraints.hpp"
#include "game/scripting/follow/followers.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <vector>

namespace zel::game {
namespace {

/// The farmer's kinds and models in a content folder of their own, over an in-memory store.
class Farmer : public zel::testing::WorldTest {
protected:
    // The store goes in before a test can spawn anything, so every read and write of a preference
    // lands in this test's own memory. The asset files are only written here; useContent() is what
    // makes them loadable.
    Farmer() : store(PreferenceStore::inMemory()) {
        Preferences::install(store.get());
        content.write("farm/pumpkin.yaml",
                      "asset: ResourceItemModel\nid: pumpkin\ntype: Pumpkin\ntemplate: farm/pumpkin_item\n");
        content.write("farm/coins.yaml",
                      "asset: ResourceItemModel\nid: coins\ntype: Money\ntemplate: farm/coin_item\n");
        content.write("farm/pumpkin_item.yaml",
                      "name: Pumpkin\nscale: [0.5, 0.4, 0.5]\ncomponents: [{FoodResource: {model: farm/pumpkin}}]\n");
        content.write(
            "farm/coin_item.yaml",
            "name: Coins\nscale: [0.6, 0.2, 0.6]\ncomponents: [{MoneyResource: {model: farm/coins, amount: 10}}]\n");
        content.write("farm/stack.yaml",
                      "asset: CarriedStackItemModel\nid: stack\nresourceModels: [farm/pumpkin, farm/coins]\n");
        content.write("farm/farmer.yaml", "asset: IdleCharacterItemModel\nid: farmer\n");
        // The initial count is the price still to pay, so each test that buys the barn starts from
        // 50 unless it sets another amount.
        content.write("farm/barn.yaml", "asset: PurchasableItemModel\nid: barn\ninitialCount: 50\n");
        content.write("farm/pop.yaml", "name: Pop\nscale: [2, 2, 2]\n");
        // The instance pointer is static and outlives a test. It is cleared here and again in the
        // destructor, so no test sees a manager that belonged to an earlier world.
        CurrencyManager::Instance = nullptr;
    }
    // The body runs before the members are destroyed, so the store is uninstalled while it still
    // exists.
    ~Farmer() override {
        Preferences::install(nullptr);
        CurrencyManager::Instance = nullptr;
    }

    void useContent() { world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path())); }
    // Spawns the level with the steering source at (3, 0, 3) and the farmer at the given position,
    // which is pasted into the YAML as text and so must be a valid list. SyncTransforms and the
    // movement animation start disabled; the character enables them once it has dealt with the
    // saved pose.
    Object& farmer(const std::string& at = "[0, 0, 0]") {
        useContent();
        return spawn(R"(
name: Level
components: [Level]
children:
  - name: Steering
    position: [3, 0, 3]
  - name: Farmer
    position: )" + at +
                     R"(
    components:
      - {IdleCharacter: {stack: /Farmer/Back:CarriedResourceStack, model: farm/farmer, head: /Farmer/Back}}
      - {SyncTransforms: {from: /Steering, to: /Farmer, scale: false, enabled: false}}
      - {OrientAndAnimateAccordingToMovement: {enabled: false}}
    children:
      - {name: Back, position: [0, 1, -0.3], components: [{CarriedResourceStack: {model: farm/stack}}]}
)");
    }
    // Finds the stack by path and dereferences without a check, so it works only with a level made
    // by farmer().
    CarriedResourceStack& stackOf(Object& level) {
        return *level.find("Farmer/Back")->getComponent<CarriedResourceStack>();
    }
    CarriedStackItemModel& stackModel() { return *world.resources().load<CarriedStackItemModel>("farm/stack"); }
    // Lists the kinds from the bottom of the pile to the top, the order in which they were added.
    static std::vector<ResourceType> kinds(const CarriedResourceStack& stack) {
        std::vector<ResourceType> out;
        for (auto& r : stack.resources) out.push_back(r->model->type);
        return out;
    }
    // Turns seconds into frames at 60 a second. The added half rounds to the nearest frame, so 1.1
    // s gives 66 frames even if the float product falls just below 66.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    // The step lets the manager start before its balance is touched. Adding the difference from
    // its current count brings the balance to exactly the number asked for, whatever it started
    // with.
    CurrencyManager& coins(int count) {
        CurrencyManager& manager = *spawn("name: Coins\ncomponents: [CurrencyManager]").getComponent<CurrencyManager>();
        step();
        manager.addCurrency(count - manager.count);
        return manager;
    }
    /// A barn to buy under the farmer's level, its price shown on a label, and the money zone in front of it.
    PurchasableItemZone& barn(Object& level, const std::string& gate = "") {
        // The zone is created inactive, hung under the level and only then activated, so its
        // components first run as part of the level. The gate text is appended as one more child
        // and must keep the two-space list indentation.
        Object& zone = spawn(R"(
name: Barn zone
active: false
components:
  - {PurchasableItemZone: {item: "/Barn:PurchasableItem", effectTemplate: farm/pop, text: "/Label:Text"}}
  - {MoneyDropOffZone: {target: "/:PurchasableItemZone", pickUpRatePerSecond: 10}}
children:
  - {name: Barn, active: false, components: [{PurchasableItem: {model: farm/barn}}]}
  - {name: Label, position: [0, 2, 0], components: [RectTransform, Text]}
)" + gate);
        zone.transform().setParent(&level.transform());
        zone.setActive(true);
        return *zone.getComponent<PurchasableItemZone>();
    }
    // Adds the items in the order given, so the last one named ends up on top.
    CarriedResourceStack& carrying(Object& level, std::initializer_list<ResourceType> items) {
        CarriedResourceStack& stack = stackOf(level);
        for (ResourceType t : items) stack.createAndAddResource(t);
        return stack;
    }

    // Preferences is handed a bare pointer to this store, so the fixture must own it for as long
    // as it is installed.
    std::unique_ptr<PreferenceStore> store;
    zel::testing::TempFolder content;
};

TEST_F(Farmer, TheSavedPoseComesBackAndTheSteeringCarriesOnFromIt) {
    Preferences::setFloat("idlearcade:character:pfarmer.x", 2);
    Preferences::setFloat("idlearcade:character:pfarmer.z", -1);
    Preferences::setFloat("idlearcade:character:rfarmer.y", 90);
    // The template position differs from the saved (2, 0, -1) in x and z, so a match can only come
    // from the saved pose. Height was never saved and comes back as 0.
    Object& level = farmer("[5, 0, 5]");
    Transform& body = level.find("Farmer")->transform();
    step();
    EXPECT_NEAR(body.position().x, 2, 1e-4);
    EXPECT_NEAR(body.position().z, -1, 1e-4);
    EXPECT_NEAR(body.eulerAngles().y, 90, 1e-3);
    Transform& steering = level.find("Steering")->transform();
    // The source has to jump along with the farmer. If it stayed at (3, 0, 3), enabling
    // SyncTransforms would pull the farmer off the restored pose.
    EXPECT_NEAR((steering.position() - Vec3{2, 0, -1}).length(), 0, 1e-4) << "the source moves to the saved pose";
    EXPECT_TRUE(body.object().getComponent<SyncTransforms>()->enabled());
    EXPECT_TRUE(body.object().getComponent<OrientAndAnimateAccordingToMovement>()->enabled());
    // Steering moves the source; the farmer follows, and its pose is saved once a second.
    steering.setPosition({4, 0, -1});
    seconds(1.1f);
    EXPECT_NEAR(body.position().x, 4, 1e-4);
    EXPECT_NEAR(Preferences::getFloat("idlearcade:character:pfarmer.x"), 4, 1e-4);
}

// Nothing is saved here, so the model reports a zero position. The character takes that as having
// no saved pose and stays where the level put it.
TEST_F(Farmer, AZeroSavedPoseCountsAsNoneAndTheTemplatePoseStays) {
    Object& level = farmer("[5, 0, 5]");
    step();
    EXPECT_NEAR(level.find("Farmer")->transform().position().x, 5, 1e-4);
}

// The triggers follow whether the stack is empty, and each change shows after the next frame.
TEST_F(Farmer, CarryingSwitchesTheAnimationsBothWays) {
    Object& level = farmer();
    step();
    auto& orient = *level.find("Farmer")->getComponent<OrientAndAnimateAccordingToMovement>();
    CarriedResourceStack& stack = stackOf(level);
    stack.createAndAddResource(ResourceType::Pumpkin);
    step();
    EXPECT_EQ(orient.idleAnimationTrigger, "CarryIdle");
    EXPECT_EQ(orient.movementAnimationTrigger, "CarryWalk");
    stack.removeResource(*stack.resources.back());
    step();
    EXPECT_EQ(orient.idleAnimationTrigger, "Idle");
    EXPECT_EQ(orient.movementAnimationTrigger, "Walk");
}

TEST_F(Farmer, ItemsPileUpTrailingTheBackAndHigherOnesLagMore) {
    Object& level = farmer();
    step();
    CarriedResourceStack& stack = stackOf(level);
    Resource* first = stack.createAndAddResource(ResourceType::Pumpkin);
    Resource* second = stack.createAndAddResource(ResourceType::Money);
    Resource* third = stack.createAndAddResource(ResourceType::Pumpkin);
    ASSERT_TRUE(first && second && third);
    // An item's height is the y of its template's scale: 0.4 for a pumpkin and 0.2 for coins. The
    // third item therefore rests at the back's height of 1 plus 0.4 + 0.2, which is 1.6.
    EXPECT_NEAR(stack.getHeight(), 0.4f + 0.2f + 0.4f, 1e-5);
    EXPECT_NEAR(third->transform().position().y, 1 + 0.6f, 1e-5) << "placed on what is already carried";
    EXPECT_EQ(&first->transform().parent()->object(), &level) << "made under the level";
    EXPECT_EQ(first->holder.get(), &stack);
    auto& follower = *third->object().getComponent<SmoothFollowTransform>();
    // Height is left out of the following because the pile sets it; the follower moves only x and
    // z, while SyncTransforms turns the item with the back.
    EXPECT_TRUE(follower.smooth && follower.smoothDamp && follower.ignoreY);
    EXPECT_FALSE(follower.ignoreX || follower.ignoreZ || follower.moveToTargetOnEnable);
    EXPECT_TRUE(follower.maintainOriginalPositionOffset);
    EXPECT_EQ(follower.target.get(), &stack.transform());
    EXPECT_NEAR(follower.originalPositionOffet.length(), 0, 1e-6) << "the item follows the back's own x and z";
    // Smoothing times up a stack of fewer than ten: i / 10 of the largest.
    EXPECT_NEAR(first->object().getComponent<SmoothFollowTransform>()->maxDistanceMovedPerSecond, 0, 1e-6);
    // The third item has index 2, so it gets 2/10 of the largest value, 5, which is 1. Once the
    // item below it is removed its index is 1 and the value drops to 0.5, so the values are worked
    // out again when the pile changes.
    EXPECT_NEAR(follower.maxDistanceMovedPerSecond, 5 * 0.2f, 1e-5);
    auto& sync = *third->object().getComponent<SyncTransforms>();
    EXPECT_TRUE(sync.rotation);
    EXPECT_FALSE(sync.position || sync.scale);
    EXPECT_EQ(sync.from.get(), &stack.transform());

    // Taking one out of the middle leaves a gap, and what it trailed with goes.
    stack.removeResource(*second);
    step();
    EXPECT_EQ(second->object().getComponent<SmoothFollowTransform>(), nullptr);
    EXPECT_EQ(second->object().getComponent<SyncTransforms>(), nullptr);
    // Removing an item does not restack the rest: this one stays at 1.6 although only 0.4 is left
    // beneath it.
    EXPECT_NEAR(third->transform().position().y, 1.6f, 1e-4) << "the gap stays";
    EXPECT_NEAR(follower.maxDistanceMovedPerSecond, 5 * 0.1f, 1e-5) << "now the second item";
}

TEST_F(Farmer, AnItemFromAZoneRisesToTheTopWhileItsFollowerTakesXAndZ) {
    Object& level = farmer();
    step();
    CarriedResourceStack& stack = stackOf(level);
    stack.createAndAddResource(ResourceType::Pumpkin);
    useContent();
    Object& loose = spawn("use: farm/pumpkin_item\nposition: [2, 0, 2]");
    Resource& crop = *loose.getComponent<Resource>();
    // An item that already exists travels to its place instead of being created there. Its target
    // height is 1 for the back plus 0.4 for the pumpkin below. The rise lasts 0.075 s, which the
    // six frames that follow cover.
    stack.addResource(crop);
    stack.addResource(crop);  // already carried: nothing
    EXPECT_EQ(stack.resources.size(), 2u);
    seconds(0.1f);  // 1 x 0.025 + 0.05 s
    EXPECT_NEAR(crop.transform().position().y, 1.4f, 1e-4);
    // Read after the rise is over, so the later change in x comes from the follower alone.
    float before = crop.transform().position().x;
    seconds(1);
    EXPECT_LT(crop.transform().position().x, before - 0.1f) << "the follower draws it in toward the back";
    EXPECT_NEAR(crop.transform().position().y, 1.4f, 1e-4) << "and leaves its height alone";
}

TEST_F(Farmer, TheStackIsSavedASecondAfterABurstAndComesBackInOrder) {
    Object& level = farmer();
    step();
    CarriedResourceStack& stack = stackOf(level);
    // Four kinds are asked for but three are added: a kind without a model logs an error and
    // leaves the pile as it was.
    for (ResourceType t : {ResourceType::Pumpkin, ResourceType::Money, ResourceType::Carrot, ResourceType::Pumpkin})
        stack.createAndAddResource(t);
    EXPECT_EQ(stack.resources.size(), 3u) << "carrots have no model in this stack";
    EXPECT_GE(errors(), 1);
    auto* money = dynamic_cast<MoneyResource*>(stack.resources[1].get());
    // An amount unlike the template's 10 shows what is saved. Only the kinds are stored, so the 37
    // does not survive the next visit.
    money->amount = 37;
    seconds(0.5f);
    // The default of -1 tells a key that was never written from a saved count of zero.
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:stack", -1), -1) << "not before the second is up";
    seconds(0.6f);
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:stack"), 3);

    // The next visit rebuilds it item by item; money comes back with its template's amount.
    destroy(level);
    step();
    Object& again = farmer();
    step();
    CarriedResourceStack& back = stackOf(again);
    EXPECT_EQ(kinds(back), (std::vector{ResourceType::Pumpkin, ResourceType::Money, ResourceType::Pumpkin}));
    EXPECT_EQ(dynamic_cast<MoneyResource*>(back.resources[1].get())->amount, 10);
}

TEST_F(Farmer, LeavingWithinTheSecondStillKeepsTheStack) {
    Object& level = farmer();
    step();
    CarriedResourceStack& stack = stackOf(level);
    stack.createAndAddResource(ResourceType::Pumpkin);
    stack.createAndAddResource(ResourceType::Money);
    // Twelve frames are too few for the delayed save, so the keys checked below must have been
    // written as the level was destroyed.
    seconds(0.2f);
    destroy(level);
    step();
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:stack"), 2);
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:rsrc1", -1), int(ResourceType::Money));
}

TEST_F(Farmer, ASavedKindWithoutAModelIsLeftOutWithALogLine) {
    Preferences::setInt("idlearcade:carriedstack:stack", 3);
    // Of the three saved entries only the middle one has a model in this stack. The other two are
    // skipped one by one, and the pumpkin after the first bad entry still comes back.
    Preferences::setInt("idlearcade:carriedstack:rsrc0", int(ResourceType::Carrot));
    Preferences::setInt("idlearcade:carriedstack:rsrc1", int(ResourceType::Pumpkin));
    Preferences::setInt("idlearcade:carriedstack:rsrc2", 77);
    Object& level = farmer();
    step();
    EXPECT_EQ(kinds(stackOf(level)), (std::vector{ResourceType::Pumpkin}));
    EXPECT_GE(errors(), 2) << "each left-out item is a log line";
    seconds(1.1f);
    EXPECT_EQ(Preferences::getInt("idlearcade:carriedstack:stack"), 1) << "the next save keeps what came back";
}

// ---- Zones ----

TEST_F(Farmer, APickUpZoneGivesOneItemPerIntervalWhileTheFarmerStandsInIt) {
    Object& level = farmer();
    Object& field = spawn(R"(
name: Field
position: [0, 0, 4]
components:
  - ResourceHolder
  - {BoxCollider: {isTrigger: true, size: [2, 2, 2]}}
  - {ResourcePickUpZone: {resources: "/:ResourceHolder", pickUpRatePerSecond: 4}}
)");
    Object& body = *level.find("Farmer");
    // The trigger needs a collider and a body on the farmer to notice it. The body is kinematic so
    // that physics does not move it while SyncTransforms sets its pose.
    body.addComponent<CapsuleCollider>();
    body.addComponent<Rigidbody>().setKinematic(true);
    step();
    auto& crops = *field.getComponent<ResourceHolder>();
    for (int i = 0; i < 6; ++i) crops.addResource(*spawn("use: farm/pumpkin_item").getComponent<Resource>());
    CarriedResourceStack& stack = stackOf(level);
    // One second would be enough for four items at this rate, so an empty stack shows that the
    // zone waits for someone to enter.
    seconds(1);
    EXPECT_TRUE(stack.resources.empty()) << "nothing while the farmer stands outside";
    Transform& steering = level.find("Steering")->transform();
    steering.setPosition({0, 0, 4});
    std::vector<float> times;
    // 90 frames are 1.5 s. Six items have five gaps of just over 0.25 s, about 16 frames each, so
    // roughly 80 frames are used. The size is compared once a frame, so two items in one frame
    // would count as one and fail the check for six.
    for (int frame = 0; frame < 90; ++frame) {
        size_t before = stack.resources.size();
        step();
        if (stack.resources.size() > before) times.push_back(Clock::time());
    }
    ASSERT_EQ(times.size(), 6u) << "one a quarter second, until the holder is empty";
    for (size_t i = 1; i < times.size(); ++i) EXPECT_GT(times[i] - times[i - 1], 0.25f);
    EXPECT_TRUE(crops.resources.empty());
    // Leaving the volume stops it.
    crops.addResource(*spawn("use: farm/pumpkin_item").getComponent<Resource>());
    steering.setPosition({0, 0, -4});
    seconds(1);
    EXPECT_EQ(crops.resources.size(), 1u);
}

TEST_F(Farmer, AMoneyZoneGivesTheTopmostMoneyAndNeverFood) {
    Object& level = farmer();
    PurchasableItemZone& zone = barn(level);
    // With an empty balance no money item can be made, so the one carried item is all the zone can
    // take.
    coins(0);
    step();
    CarriedResourceStack& stack = carrying(level, {ResourceType::Pumpkin, ResourceType::Money, ResourceType::Pumpkin});
    auto& dropOff = *zone.object().getComponent<MoneyDropOffZone>();
    // Calling onEnter directly stands in for walking in, so these tests need no collider or body
    // on the farmer.
    dropOff.onEnter(*level.find("Farmer")->getComponent<IdleCharacter>());
    seconds(1);
    ASSERT_EQ(stack.resources.size(), 2u);
    EXPECT_EQ(kinds(stack), (std::vector{ResourceType::Pumpkin, ResourceType::Pumpkin}));
    // The carried money is worth its template's 10, so 50 drops to 40. It lay between two
    // pumpkins, and the zone reached past the upper one to take it.
    EXPECT_EQ(zone.getRequiredMoneyCount(), 40);
    EXPECT_EQ(Preferences::getInt("idlearcade:counter:barn"), 40) << "saved at once";
    EXPECT_EQ(zone.text->text(), "40");
}

TEST_F(Farmer, WithNoMoneyCarriedTheZoneTurnsCoinsIntoOneItemAndPaysIt) {
    Object& level = farmer();
    PurchasableItemZone& zone = barn(level);
    CurrencyManager& balance = coins(25);
    step();
    zone.object().getComponent<MoneyDropOffZone>()->onEnter(*level.find("Farmer")->getComponent<IdleCharacter>());
    seconds(1);
    // The whole balance becomes a single item worth 25, which lowers the price from 50 to 25. The
    // item passes through the stack and is gone from it by the end.
    EXPECT_EQ(balance.count, 0);
    EXPECT_EQ(zone.getRequiredMoneyCount(), 25);
    EXPECT_TRUE(stackOf(level).resources.empty());
    EXPECT_EQ(errors(), 0);
}

TEST_F(Farmer, ThePaymentThatCoversThePriceBuysTheItemAndTheSurplusIsLost) {
    Object& level = farmer();
    PurchasableItemZone& zone = barn(level);
    CurrencyManager& balance = coins(100);
    step();
    // A price below one batch forces a surplus: the payment of 40 covers 15, the remaining 25 is
    // not returned, and the price stops at 0 instead of going negative.
    zone.setRequiredMoneyCount(15);
    Object& zoneObject = zone.object();
    Object& item = *zoneObject.find("Barn");
    zoneObject.getComponent<MoneyDropOffZone>()->onEnter(*level.find("Farmer")->getComponent<IdleCharacter>());
    // At ten items a second the first is due after about six frames, so eight frames see one
    // payment while its coin is still in flight.
    step(8);
    EXPECT_EQ(balance.count, 60) << "one batch of 40";
    EXPECT_EQ(zone.getRequiredMoneyCount(), 0);
    auto& model = *world.resources().load<PurchasableItemModel>("farm/barn");
    EXPECT_TRUE(model.isPuchased());
    EXPECT_TRUE(model.isVisible());
    EXPECT_TRUE(item.activeSelf());
    EXPECT_FALSE(zoneObject.activeSelf()) << "the zone hides itself";
    // The coin still flies, pops its effect and goes, though its zone is hidden.
    auto pops = [&] {
        // Searching backwards from position 0 is a test for a prefix, so an effect whose name has
        // something added after Pop is counted too.
        int n = 0;
        for (size_t i = 0; i < level.transform().childCount(); ++i)
            n += level.transform().child(i).object().name().rfind("Pop", 0) == 0;
        return n;
    };
    seconds(0.3f);
    EXPECT_EQ(pops(), 1);
    seconds(0.5f);
    int coinsLeft = 0;
    for (size_t i = 0; i < level.transform().childCount(); ++i)
        coinsLeft += level.transform().child(i).object().getComponent<MoneyResource>() != nullptr;
    EXPECT_EQ(coinsLeft, 0);
    EXPECT_EQ(balance.count, 60) << "nothing more is taken for a paid item";
}

TEST_F(Farmer, AClosedGateRefusesMoneyAndNoCoinsAreTurnedIntoMoneyForIt) {
    Object& level = farmer();
    // The gate is a child of the zone, and while its required level is not reached the zone
    // refuses every payment.
    PurchasableItemZone& zone = barn(level, "  - {name: Gate, components: [{LevelGate: {requiredLevelIndex: 3}}]}\n");
    CurrencyManager& balance = coins(100);
    step();
    CarriedResourceStack& stack = carrying(level, {ResourceType::Money});
    // The refusal is asked for directly first and then tested through the drop-off zone, which
    // must check it before it touches either the stack or the balance.
    EXPECT_FALSE(zone.canAddResource(*stack.resources[0]));
    zone.object().getComponent<MoneyDropOffZone>()->onEnter(*level.find("Farmer")->getComponent<IdleCharacter>());
    seconds(1);
    EXPECT_EQ(balance.count, 100) << "the coins stay in the balance";
    EXPECT_EQ(stack.resources.size(), 1u) << "the carried money stays, and no more is made";
    EXPECT_EQ(zone.getRequiredMoneyCount(), 50);
}

}  // namespace
}  // namespace zel::game
