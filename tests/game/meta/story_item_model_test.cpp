/*
 * Checks a story item read from a yaml asset: how its price can be replaced, which preference
 * records its watched ad, and how a reveal component switches its object off once the item has
 * been displayed. The fixture writes the asset and hands the folder to the world's resources
 * before a test body loads anything, so the test and the spawned components reach the same item
 * through story/collar.
 */
#include "game/meta/packs/story_item_model.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/preferences/preferences.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class StoryItems : public zel::testing::WorldTest {
protected:
    StoryItems() {
        content.write("story/collar.yaml", "asset: StoryItemModel\nitemId: collar\nitemPrice: 300\nlevelIndex: 2\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    StoryItemModel& collar() { return *world.resources().load<StoryItemModel>("story/collar"); }
    zel::testing::TempFolder content;
};

TEST_F(StoryItems, ThePriceCanBeOverriddenAndTheWatchedAdIsStoredUnderTheItemsKey) {
    StoryItemModel& item = collar();
    EXPECT_EQ(item.ItemPrice(), 300);
    item.OverrideItemPrice = 600;
    EXPECT_EQ(item.ItemPrice(), 600);
    EXPECT_FALSE(item.wasRvWatched());
    item.markRvWatched();
    EXPECT_TRUE(item.wasRvWatched());
    EXPECT_EQ(Preferences::getInt("StoryItemRvcollar"), 1);
}

TEST_F(StoryItems, ARevealPlaysOnceAndSwitchesItselfOffTheSecondTime) {
    const char* reveal = "name: Reveal\ncomponents: [{PlayIfNotDisplayed: {itemModel: story/collar}}]";
    Object& first = spawn(reveal);
    step();
    EXPECT_TRUE(first.activeSelf());
    EXPECT_TRUE(collar().DidDisplayItem);
    // The first reveal set DidDisplayItem on the shared item, so the same yaml now ends up
    // inactive.
    Object& second = spawn(reveal);
    step();
    EXPECT_FALSE(second.activeSelf());
    Object& none = spawn("name: Plain\ncomponents: [PlayIfNotDisplayed]");
    step();
    EXPECT_TRUE(none.activeSelf());
}

}  // namespace
}  // namespace zel::game
