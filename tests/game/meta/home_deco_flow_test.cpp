/*
 * Plays through the home that the player decorates: opening it as a special level, leaving it,
 * earning coins there from an ad, and the button that leads to it. The fixture writes a small home
 * level and two packs, then game() starts the main scene and adds the ad, home and story managers.
 * The tests reach most of these through their shared Instance pointers and change coins, switches
 * and story progress directly to set up each situation.
 */
#include "engine/animation/animator.hpp"
#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/homedeco/home_deco_canvas.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/meta/story/story_pack.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/local/local_services.hpp"

namespace zel::game {
namespace {

/// The home in a game: its pack, a story pack of three levels standing in for the story, and ads.
class HomeFlow : public FlowTest {
protected:
    HomeFlow() {
        content.write("levels/home.yaml", R"(
name: home
components: [ProbeLevel, {HomeDecoLevel: {items: [/Lamp:HomeDecoItem], girl: /Girl:Animator}}]
children:
  - {name: Girl, components: [Animator]}
  - name: Lamp
    components: [{HomeDecoItem: {id: lamp, price: 100, pole: /Lamp/Pole}}]
    children: [{name: Pole}]
  - name: Screen
    components: [RectTransform, Canvas, {HomeDecoCanvas: {gemButton: /Screen/Offer:Button, items: [/Lamp:HomeDecoItem]}}]
    children: [{name: Offer, components: [RectTransform, Image, Button]}]
)");
        // Both packs are written as lists of special levels, unlike the ordinary catalogue. The
        // story pack has three entries, which decides what counts as its last level in the button
        // test.
        writeCatalogue("packs/home", {"levels/home"}, "SpecialLevelDefinition");
        writeCatalogue("packs/story", {"levels/two", "levels/three", "levels/one"}, "SpecialLevelDefinition");
    }
    // The publisher is initialised before the ad manager is spawned, and the packs' managers
    // follow once the game has started. It does not wait for an ad to load, so a test that needs
    // one lets seven seconds pass itself.
    GameManager& game() {
        platform::Platform::of(world).configure({}, {});
        platform::Platform::of(world).publisher().initialize();
        GameManager& manager = startGame();
        spawn("name: Ads\ncomponents: [FeatureFlags, TavrolinAdManager, CurrencyManager]");
        spawn(
            "name: Home\ncomponents: [{HomeDecoLevelManager: {name: HomeDeco, levelDefinitionList: packs/home, "
            "showAdWhenAdvancingLevel: false}}]");
        story = spawn(
                    "name: Story\ncomponents: [{LoveStoryLevelPackManager: {name: Story, storeSelection: "
                    "Story, levelDefinitionList: packs/story, currentLevelIndexPrefKey: StoryCurrent, "
                    "claimedLevelIndexPrefKey: StoryClaimed}}]")
                    .getComponent<LoveStoryLevelPackManager>();
        settle(manager);
        step(2);
        return manager;
    }
    // Loads the home through its manager and looks the canvas up by type. The reference is good
    // only while that level is loaded, so it must be fetched again after the home reopens.
    HomeDecoCanvas& openHome(GameManager& manager) {
        HomeDecoLevelManager::Instance->loadLevel();
        settle(manager);
        step(2);
        return *world.findAll<HomeDecoCanvas>().at(0);
    }
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    TernarySpecialLevelPackManager* story = nullptr;
};

TEST_F(HomeFlow, TheHomeOpensAsAPackLevelAndItsExitLeadsOnOnce) {
    GameManager& manager = game();
    HomeDecoCanvas& screen = openHome(manager);
    ASSERT_EQ(loadedName(manager), "home");
    EXPECT_TRUE(manager.level->isSpecialLevel);
    EXPECT_EQ(manager.level->specialLevelPackName, "HomeDeco");
    EXPECT_EQ(manager.level->specialLevelPackManager.get(), HomeDecoLevelManager::Instance.get());
    auto& opener = *spawn("name: Opener\ncomponents: [HomeDecoCharacterTransformProvider]")
                        .getComponent<HomeDecoCharacterTransformProvider>();
    Transform* girl = manager.level->transform().find("Girl");
    // Without the girl the next check would compare two null pointers and pass, so the test stops
    // here if she is missing.
    ASSERT_TRUE(girl);
    EXPECT_EQ(opener.getTransform(), girl) << "the cover opens around the home's girl";
    int loads = manager.levelsLoaded;
    screen.handleExitClick();
    screen.handleExitClick();  // while the cover closes: ignored
    settle(manager);
    seconds(1);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_NE(loadedName(manager), "home");
    EXPECT_EQ(opener.getTransform(), nullptr) << "not in the home";

    // A pack without its level logs the fault and starts nothing.
    HomeDecoLevelManager::Instance->definitions.clear();
    loads = manager.levelsLoaded;
    HomeDecoLevelManager::Instance->loadLevel();
    seconds(1);
    EXPECT_EQ(manager.levelsLoaded, loads);
    EXPECT_TRUE(log.contains("The home pack has no level", LogLevel::Error));
}

// The offer pays 250 and then lifts the balance to at least 300. From 0 the sum is 250, which
// becomes 300; later 100 + 250 = 350 is above the minimum and stays as it is.
TEST_F(HomeFlow, TheCoinOfferPaysOnceLeavesAtLeast300AndPaysAfterTheScreenIsGone) {
    GameManager& manager = game();
    seconds(7);  // past the ad stand-in's preload
    HomeDecoCanvas& screen = openHome(manager);
    EXPECT_TRUE(screen.canShowGem());
    seconds(1.1f);
    EXPECT_TRUE(screen.gemButton->object().activeSelf());
    Image& look = *screen.gemButton->object().getComponent<Image>();
    float alpha = look.alpha();
    int loads = manager.levelsLoaded;
    screen.handleGemButtonClick();
    screen.handleGemButtonClick();  // during the ad: ignored
    // Two accepted clicks would have left 0.49 of the alpha instead of 0.7.
    EXPECT_NEAR(look.alpha(), alpha * 0.7f, 1e-4) << "dimmed once";
    seconds(3.5f);
    settle(manager);
    EXPECT_EQ(CurrencyManager::Instance->count, 300) << "250, raised to 300";
    EXPECT_EQ(manager.levelsLoaded, loads + 1) << "the home reopens once";
    ASSERT_EQ(loadedName(manager), "home");

    FeatureFlags::Instance->currencyMultiplier = true;
    HomeDecoCanvas& again = *world.findAll<HomeDecoCanvas>().at(0);
    EXPECT_FALSE(again.canShowGem()) << "the multiplier bar hides the offer";
    FeatureFlags::Instance->currencyMultiplier = false;
    EXPECT_FALSE(again.canShowGem()) << "300 coins are enough";
    // Brings the balance down from 300 to 100, so the offer is open again for the second claim.
    CurrencyManager::Instance->addCurrency(-200);
    EXPECT_TRUE(again.canShowGem());
    again.handleGemButtonClick();
    destroy(again.object());
    seconds(3.5f);
    EXPECT_EQ(CurrencyManager::Instance->count, 350) << "a grant after the screen has gone still pays";
}

// The button makes its choice when it appears, so each case sets the story progress and the switch
// first and then spawns a new button.
TEST_F(HomeFlow, TheHomeButtonWaitsForTwoStoryChaptersAndBadgesFromTheFourth) {
    game();
    // The extra fields are inserted right behind the badge path inside the same braces, so the
    // text passed in has to begin with a comma.
    auto button = [&](const std::string& fields = "") {
        Object& b = spawn(
            "name: B\ncomponents: [RectTransform, Image, Button, {HomeDecoButton: {button: /:Button, exclamationMark: "
            "/Badge" +
            fields + "}}]\nchildren: [{name: Badge, active: false}]");
        step(2);
        return b.getComponent<HomeDecoButton>();
    };
    FeatureFlags& flags = *FeatureFlags::Instance;
    HomeDecoLevelManager& home = *HomeDecoLevelManager::Instance;
    // The home's own badge is on for the whole table, so the badge column depends on story
    // progress alone: hidden at 2, visible at 4.
    home.addExclamationMark();
    struct Case {
        int reached;
        bool showHomeDeco, shown, badge;
    } cases[] = {{0, true, false, false}, {1, true, false, false},  {2, true, true, false},
                 {4, true, true, true},   {1, false, false, false}, {2, false, true, false}};
    for (auto& c : cases) {
        story->currentLevelIndex = c.reached;
        // The last case has to stay last. It sets the switch to false, and the check after the
        // loop expects the button to have turned it on.
        flags.showHomeDeco = c.showHomeDeco;
        HomeDecoButton* b = button();
        EXPECT_EQ(b->object().activeSelf(), c.shown) << c.reached << " " << c.showHomeDeco;
        EXPECT_EQ(b->exclamationMark->activeSelf(), c.badge) << c.reached;
        destroy(b->object());
    }
    // Reached 2 of 3 is the last story level: the switch was turned on and saved.
    EXPECT_TRUE(flags.showHomeDeco);
    // The story button's own rules hold for the home button too.
    story->currentLevelIndex = 4;
    // The home badge is still set at this point, so the strict button hides because of the story's
    // badge alone.
    story->clearExclamationMark();
    HomeDecoButton* strict = button(", showOnlyIfExclamationMarkActive: true");
    EXPECT_FALSE(strict->object().activeSelf()) << "no story badge";
    destroy(strict->object());
    // Progress is still at 4, where the badge would otherwise show, so its absence comes from the
    // purchases.
    home.handleAllItemsPurchaed();
    EXPECT_FALSE(button()->exclamationMark->activeSelf()) << "all bought: no badge";
}

}  // namespace
}  // namespace zel::game
