/*
 * Plays ads through the local ad network and checks what AdStandInView puts on screen for them. A
 * test configures the platform with start, asks the network for an ad and steps the world, in
 * which the view catches up with the network. Taps travel the other way: queued as input events,
 * they reach the card's button, and the network's card ends. The network's card and the view's
 * card are therefore checked separately, often with a step between them. The last test needs no
 * running ad and lays the templates out directly.
 */
#include "app/ad_stand_in.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_system.hpp"
#include "engine/engine_types.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/localization/localization.hpp"
#include "platform/local/local_services.hpp"
#include "support/world_test.hpp"

#include <filesystem>
#include "support/paths.hpp"

namespace zel::app {
namespace {

class AdStandIn : public testing::WorldTest {
protected:
    // Types are registered and the content folder is set before anything loads a template. The 540
    // by 960 screen is what the pixel figures in the banner test rest on.
    AdStandIn() {
        registerEngineTypes();
        registerAdStandInTypes();
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content));
        resize({540, 960});
        platform::Platform::of(world);
        world.addSystem(std::make_unique<InputSystem>());
        view = &world.addSystem(std::make_unique<AdStandInView>());
    }

    // Only the ad settings come from the caller; the rest of the platform goes back to its
    // defaults. It may be called again within a test, as the close-button test does for each case.
    void start(platform::Settings::Ads ads) {
        platform::Settings settings;
        settings.ads = ads;
        platform::Platform::of(world).configure(settings, {});
    }
    platform::LocalAdNetwork& network() { return platform::Platform::of(world).localAds(); }
    // Beginning an input frame by hand takes the new size in without stepping the world.
    static void resize(IntVec2 size) {
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        e.size = size;
        Input::queue(e);
        Input::beginFrame();
    }
    // Turns seconds into steps of a sixtieth: 1.5 gives 90. It rounds because a float product just
    // under a whole number would lose a step if it were cut.
    void wait(float seconds) { step(int(std::lround(seconds * 60))); }
    // Throws when there is no card or no such path, so the test fails with the path in its message
    // instead of going on with a null pointer.
    Object& part(const char* path) {
        Object* o = view->card() ? view->card()->find(path) : nullptr;
        if (!o) throw std::runtime_error(std::string("no ") + path + " on the card");
        return *o;
    }
    std::string text(const char* path) { return part(path).getComponent<Text>()->text(); }
    /// A finger's press and release on an object's middle, through the input queue.
    void tap(Object& target) {
        // Corners 0 and 2 lie opposite each other, so their average is the middle.
        Vec3 corners[4];
        static_cast<RectTransform&>(target.transform()).worldCorners(corners);
        Vec2 at{(corners[0].x + corners[2].x) / 2, (corners[0].y + corners[2].y) / 2};
        // The world steps after each event, so that the press and the release arrive in separate
        // steps.
        for (auto kind : {InputEvent::Kind::Press, InputEvent::Kind::Release}) {
            InputEvent e;
            e.kind = kind;
            e.position = at;
            Input::queue(e);
            step();
        }
    }

    std::string content = zel::testing::contentDir();
    // The world owns the view; this only points at it.
    AdStandInView* view = nullptr;
};

TEST_F(AdStandIn, AnOpenCardIsDrawnOverEverythingWithItsTextsUntilItCloses) {
    start({.loadSeconds = 0, .cardSeconds = 3, .closeButtonSeconds = 1});
    // A canvas with a high sort order gives the card something to be drawn over.
    spawn("name: Screen\ncomponents: [RectTransform, {Canvas: {sortOrder: 100}}]");
    network().loadInterstitial();
    // Time enough to load, which by itself must not open a card.
    step(2);
    EXPECT_FALSE(view->card());
    network().showInterstitial("End_Level_Winnings");
    step();
    ASSERT_TRUE(view->card());
    EXPECT_EQ(CanvasSystem::of(world).canvases().back(), view->card()->getComponent<Canvas>());
    EXPECT_EQ(text("Panel/Heading"), "Ad");
    EXPECT_EQ(text("Panel/Screen/Label"), "Video ad");  // never the placement's name
    EXPECT_EQ(text("Panel/Countdown/Label"), "Closes in 3");
    EXPECT_EQ(text("Panel/Reward"), "The game goes on right after");
    EXPECT_FALSE(part("Panel/Close").activeSelf());
    wait(1.5f);
    // About 1.5 of the 3 seconds are left and the label says 2: a part of a second counts as a
    // whole one.
    EXPECT_EQ(text("Panel/Countdown/Label"), "Closes in 2");
    EXPECT_TRUE(part("Panel/Close").activeSelf());
    wait(1.5f);
    // The network ends its card on time; the view still has to step before it drops its own.
    EXPECT_FALSE(network().card());
    step();
    EXPECT_FALSE(view->card());
    EXPECT_EQ(errors(), 0);
}

TEST_F(AdStandIn, TheCardSpeaksThePlayersLanguage) {
    // Chosen before the ad opens, so that the card's texts are looked up in Spanish from the
    // start.
    ASSERT_TRUE(Localization::selectLocale("es"));
    start({.loadSeconds = 0, .cardSeconds = 3, .rewardSeconds = 1, .closeButtonSeconds = 1});
    network().showRewardedVideo("Skip_Level");
    step(2);
    ASSERT_TRUE(view->card());
    EXPECT_EQ(text("Panel/Heading"), "Anuncio");
    EXPECT_EQ(text("Panel/Screen/Label"), "Vídeo con premio");
    EXPECT_EQ(text("Panel/Countdown/Label"), "Se cierra en 3");
    EXPECT_EQ(text("Panel/Reward"), "Premio en 1");
    // Past the reward at 1 second but short of the end at 3, so the card is still there to read.
    wait(1.2f);
    EXPECT_EQ(text("Panel/Reward"), "¡Premio conseguido!");
    EXPECT_EQ(errors(), 0);
}

TEST_F(AdStandIn, TheCloseButtonClosesTheCardEarlyOnlyOnceItMay) {
    struct Case {
        bool rewarded;
        float tooSoon, allowed;  ///< Seconds after opening.
        const char* rewardLine;  ///< Before the reward.
    };
    // The close button's time is 1 second and the reward's is 1.5. The interstitial is tried on
    // either side of 1. The rewarded card is first tried at 1.2, past the button's time but before
    // the reward, which shows that it waits for the reward and not for the button's time.
    const Case cases[] = {{false, 0.5f, 1.2f, "The game goes on right after"}, {true, 1.2f, 1.7f, "Reward in 2"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rewarded ? "rewarded" : "interstitial");
        start({.loadSeconds = 0, .cardSeconds = 6, .rewardSeconds = 1.5f, .closeButtonSeconds = 1});
        // One list for all the signals, so that their order and any repeat show up in the
        // comparison at the end.
        std::vector<std::string> heard;
        Object& owner = spawn("name: Listener");
        network().rewarded.connect(owner, [&](const std::string& p) { heard.push_back("rewarded " + p); });
        network().rewardedClosed.connect(owner, [&] { heard.push_back("closed"); });
        network().interstitialClosed.connect(owner, [&] { heard.push_back("closed"); });
        network().loadInterstitial();
        step(2);
        c.rewarded ? network().showRewardedVideo("Skip_Level") : network().showInterstitial("End_Level_Winnings");
        step();
        EXPECT_EQ(text("Panel/Reward"), c.rewardLine);
        Object& button = part("Panel/Close");
        wait(c.tooSoon);
        tap(button);
        // Calling close directly goes round the button, so the card itself has to refuse and not
        // merely hide its button.
        view->card()->getComponent<AdCardScreen>()->close();
        step();
        EXPECT_TRUE(network().card());
        EXPECT_FALSE(view->card()->getComponent<AdCardScreen>()->closable);
        // Waits only for the remainder: 1.2 less 0.5 leaves 0.7 for the interstitial. The steps
        // spent on the tap add a few sixtieths, too few to reach the next limit.
        wait(c.allowed - c.tooSoon);
        ASSERT_TRUE(button.activeSelf());
        if (c.rewarded) {
            EXPECT_EQ(text("Panel/Reward"), "Reward earned!");
        }
        // The release already ends the network's card; the view's goes in the step after.
        tap(button);
        EXPECT_FALSE(network().card());
        step();
        EXPECT_FALSE(view->card());
        std::vector<std::string> expected{"closed"};
        // The reward has to be heard before the close, and each of them once.
        if (c.rewarded) expected.insert(expected.begin(), "rewarded Skip_Level");
        EXPECT_EQ(heard, expected);
        // The listeners hold this pass's list by reference, so their owner goes before the list
        // does.
        destroy(owner);
        step();
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(AdStandIn, TheBannerStripRunsAlongTheBottomOnceTheBannerLoads) {
    start({});
    step();
    // Starting up alone shows no strip; it takes a loaded banner.
    EXPECT_FALSE(view->banner());
    network().loadBanner(platform::BannerSize::Smart, platform::BannerPosition::Bottom);
    step();
    ASSERT_TRUE(view->banner());
    Vec3 corners[4];
    static_cast<RectTransform&>(view->banner()->find("Strip")->transform()).worldCorners(corners);
    EXPECT_NEAR(corners[0].y, 0, 1e-3);
    // The exact figure is 50 * 540 / 320 = 84.375, which the strip takes up to 85 whole pixels.
    EXPECT_NEAR(corners[2].y, 85, 1e-3);  // 50 points of a phone 320 points wide, at 540 pixels across
    EXPECT_NEAR(corners[2].x - corners[0].x, 540, 1e-3);
    // Kept from before the unloading, so that the check is about this very banner and not one made
    // anew.
    Ref<Object> shown = *view->banner();
    world.unloadScene(world.activeScene());
    step(2);
    EXPECT_TRUE(shown) << "the banner outlives the scene it was shown in";
}

/// The lowest point of every button below `o`, hidden ones too, in pixels.
void buttonBottoms(Object& o, const std::string& path, std::vector<std::pair<std::string, float>>& out) {
    if (o.getComponent<Button>()) {
        Vec3 corners[4];
        static_cast<RectTransform&>(o.transform()).worldCorners(corners);
        // Corner 0 is a bottom corner and y grows upwards, as in the banner test, where the
        // strip's corner 0 lies at 0.
        out.emplace_back(path, corners[0].y);
    }
    for (size_t i = 0; i < o.childCount(); ++i) buttonBottoms(o.child(i), path + "/" + o.child(i).name(), out);
}

TEST_F(AdStandIn, TheGameScreensKeepTheirButtonsAboveTheBanner) {
    Ref<Object> banner = world.resources().loadTemplate(AdStandInView::kBannerTemplate);
    ASSERT_TRUE(banner);
    int checked = 0;
    // Shapes from 3:4 to 9:20; the last has the shape of the first at twice the size, so a margin
    // that does not scale would show.
    for (IntVec2 screen :
         {IntVec2{540, 960}, IntVec2{720, 960}, IntVec2{540, 1170}, IntVec2{540, 1200}, IntVec2{1080, 1920}}) {
        banner->getComponent<Canvas>()->fitScreen(screen);
        Vec3 strip[4];
        static_cast<RectTransform&>(banner->find("Strip")->transform()).worldCorners(strip);
        for (auto& entry : std::filesystem::directory_iterator(content + "/screens")) {
            std::string name = entry.path().stem().string();
            // Templates whose names start with ad_ are not held to the rule.
            if (name.starts_with("ad_")) continue;
            Ref<Object> t = world.resources().loadTemplate("screens/" + name);
            ASSERT_TRUE(t) << name;
            // Each other file in the folder must have a canvas at its root, since fitScreen is
            // what lays it out for the size under test.
            ASSERT_TRUE(t->getComponent<Canvas>()) << name << " is not a screen";
            t->getComponent<Canvas>()->fitScreen(screen);
            std::vector<std::pair<std::string, float>> bottoms;
            buttonBottoms(*t, name, bottoms);
            for (auto& [path, bottom] : bottoms) {
                EXPECT_GE(bottom, strip[2].y) << path << " at " << screen.x << "x" << screen.y;
                ++checked;
            }
        }
    }
    // Guards against passing with nothing checked. The same buttons are counted at all five sizes,
    // so more than 40 means at least nine buttons a size.
    EXPECT_GT(checked, 40);
}

}  // namespace
}  // namespace zel::app
