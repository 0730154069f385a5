#include "engine/assets/content_folder.hpp"
#include "engine/canvas/image.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/failed_ui.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "screens_fixture.hpp"

namespace zel::game {
namespace {

class ScreenContent : public ScreensTest {
protected:
    ScreenContent() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(std::string(ZEL_SOURCE_DIR) + "/content"));
    }
    Object& show(const char* path) {
        world.resources().clearFaults();
        Ref<Object> t = world.resources().loadTemplate(path);
        for (auto& f : world.resources().faults()) ADD_FAILURE() << f.line;
        if (!t) throw std::runtime_error(std::string("no template ") + path);
        Object& o = instantiate(*t);
        step(3);
        return o;
    }
};

TEST_F(ScreenContent, TheResultScreensLoadAndWireTheirButtons) {
    manager<CurrencyManager>("CurrencyManager").count = 240;
    loadedLevel(true);
    Object& complete = show("screens/complete");
    auto& screen = *complete.getComponent<BlendShapeCompleteUI>();
    EXPECT_TRUE(screen.continueButton && screen.continueButton->object().activeSelf());
    EXPECT_EQ(screen.currencyCountText->text(), "240");
    EXPECT_FALSE(screen.currencyEffectImage->object().activeSelf());
    step(40);  // a tap in the first half second is taken for the one that opened the screen
    screen.continueButton->click();
    EXPECT_FALSE(screen.inputEnabled);

    Object& failed = show("screens/failed");
    auto& over = *failed.getComponent<BlendShapeGameOverUI>();
    over.skipButton->click();
    EXPECT_FALSE(over.skipButton->interactable());
    EXPECT_EQ(errors(), 0);
}

TEST_F(ScreenContent, TheBootLoadingScreenWaitsForItsLoaderToFinish) {
    Object& o = show("screens/loading");
    auto& bar = *o.getComponent<UILoadingBar>();
    ASSERT_TRUE(bar.progressBar);
    EXPECT_GT(bar.progressBarWidth, 600);
    step(60 * 3);
    EXPECT_FALSE(bar.finished);
    EXPECT_GT(bar.progress, 1);
}

TEST_F(ScreenContent, TheSettingsScreenAnswersItsButtons) {
    Object& o = show("screens/settings");
    auto& panel = *o.getComponent<UISettingsPanel>();
    EXPECT_FALSE(panel.trackingConsentButton->object().activeSelf());  // the stand-in asks for no consent
    panel.soundButton->click();
    EXPECT_EQ(panel.tapCount, 1);
}

}  // namespace
}  // namespace zel::game
