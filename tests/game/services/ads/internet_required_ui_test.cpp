/*
 * Takes the device offline and checks that the game manager puts up a single screen about it,
 * keeps it while the network is away and closes it once the network is back. Whether the screen is
 * up is held in a static flag, so the last test also checks that a new world clears it.
 */
#include "game/services/ads/internet_required_ui.hpp"

#include "engine/canvas/button.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "platform/local/local_services.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class Offline : public zel::testing::WorldTest {
protected:
    Offline() { device().setReachable(false); }
    // Both the device of the current platform and Instance are reached from outside the fixture,
    // so they are put back; a later test could otherwise start offline or find a manager whose
    // world is gone.
    ~Offline() override {
        device().setReachable(true);
        GameManager::Instance = nullptr;
    }
    platform::LocalDevice& device() { return platform::Platform::current().localDevice(); }
    /// A game manager whose template for the screen sits too deep to count as a shown screen.
    GameManager& gameManager() {
        Object& o = spawn(R"(
name: Game
components: [{GameManager: {loadLevelOnStart: false, internetRequiredUI: "/Templates/Holder/Offline:InternetRequiredUI"}}]
children:
  - name: Templates
    children:
      - name: Holder
        children:
          - name: Offline
            components: [RectTransform, {InternetRequiredUI: {offlineChallengeButton: "/Templates/Holder/Offline/Challenge:Button"}}]
            children: [{name: Challenge, components: [RectTransform, Button]}]
)");
        GameManager::Instance = o.getComponent<GameManager>();
        return *GameManager::Instance;
    }
};

TEST_F(Offline, TheScreenStaysUpWhileOfflineAndClosesWithinHalfASecondOfTheNetworkComingBack) {
    GameManager& gm = gameManager();
    InternetRequiredUI* screen = gm.showInternetRequiredUI();
    ASSERT_TRUE(screen);
    EXPECT_TRUE(log.contains("Error. Instantiate(internetRequiredUI)"));
    step(2);
    EXPECT_TRUE(InternetRequiredUI::isInternetRequiredUiDisplayed);
    EXPECT_FALSE(screen->offlineChallengeButton->object().activeSelf());
    EXPECT_EQ(gm.showInternetRequiredUI(), screen) << "a second request finds the same screen";
    step(120);
    EXPECT_TRUE(InternetRequiredUI::isInternetRequiredUiDisplayed);
    // Ref turns false once the screen is destroyed, whereas the raw pointer would dangle and could
    // not be tested.
    Ref<InternetRequiredUI> shown(screen);
    device().setReachable(true);
    // 31 frames are just over half a second. The flag drops first; the object itself may take up
    // to 30 frames more to fade.
    step(31);
    EXPECT_FALSE(InternetRequiredUI::isInternetRequiredUiDisplayed);
    step(30);
    EXPECT_FALSE(shown) << "gone after its fade";
}

TEST_F(Offline, AScreenLeftUpDoesNotOutliveItsWorld) {
    gameManager().showInternetRequiredUI();
    step(2);
    ASSERT_TRUE(InternetRequiredUI::isInternetRequiredUiDisplayed);
    { World next; }  // what a restart or the next test starts from
    EXPECT_FALSE(InternetRequiredUI::isInternetRequiredUiDisplayed);
}

}  // namespace
}  // namespace zel::game
