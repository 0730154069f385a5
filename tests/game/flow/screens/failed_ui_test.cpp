/*
 * Checks the failed screen piece by piece: the exit panel by kind of level, the subtitle with and
 * without a localised entry, and the skip button's lock. The screen is spawned from one YAML text,
 * and its handlers are called directly instead of through clicks.
 */
#include "game/flow/screens/failed_ui.hpp"

#include "engine/localization/string_binding.hpp"
#include "screens_fixture.hpp"

namespace zel::game {
namespace {

constexpr const char* kScreen = R"(
name: Failed
components:
  - RectTransform
  - Canvas
  - BlendShapeGameOverUI: {exitButtonPanel: /Exit, titleText: /Subtitle:Text, skipButton: /Skip:Button}
children:
  - {name: Exit, components: [RectTransform]}
  - {name: Subtitle, components: [RectTransform, {Text: {text: Oh no}}]}
  - {name: Skip, components: [RectTransform, Image, Button]}
)";

class FailedScreen : public ScreensTest {};

TEST_F(FailedScreen, TheExitPanelShowsOnlyOnASpecialLevel) {
    struct Case {
        int level;  // 0 none, 1 regular, 2 special
        bool shown;
    } cases[] = {{0, false}, {1, false}, {2, true}};
    // The case without a level has to come first, since a round destroys its screen but not the
    // level it loaded.
    for (const Case& c : cases) {
        gameManager();
        if (c.level) loadedLevel(c.level == 2);
        Object& o = spawn(kScreen);
        step();
        EXPECT_EQ(o.find("Exit")->activeSelf(), c.shown) << c.level;
        destroy(o);
    }
}

TEST_F(FailedScreen, TheSubtitleShowsItsFallbackAndBindsOnlyARealEntry) {
    Object& o = spawn(kScreen);
    auto& screen = *o.getComponent<BlendShapeGameOverUI>();
    screen.setSubtitle(LocalizedString{"Levels", 42, ""}, "Try the other hand");
    EXPECT_EQ(textOf(*o.find("Subtitle")), "Try the other hand");  // no binding: plain text

    // Added after the first call, so setSubtitle must look for a binding when it is called and
    // cannot rely on what existed at set-up.
    auto& binding = o.find("Subtitle")->addComponent<StringBinding>();
    // Switched off first, so that finding it on afterwards shows setSubtitle did it.
    binding.setEnabled(false);
    screen.setSubtitle(LocalizedString{"Levels", 42, ""}, "Fallback");
    EXPECT_EQ(textOf(*o.find("Subtitle")), "Fallback");
    EXPECT_EQ(binding.reference().id, 42);
    EXPECT_TRUE(binding.enabled());

    screen.setSubtitle(LocalizedString{}, "Plain again");
    EXPECT_EQ(textOf(*o.find("Subtitle")), "Plain again");
    EXPECT_FALSE(binding.enabled());  // a locale change cannot overwrite the plain text
}

TEST_F(FailedScreen, TheSkipButtonLocksAtItsFirstPress) {
    Object& o = spawn(kScreen);
    step();
    o.getComponent<BlendShapeGameOverUI>()->handleSkipButtonClicked();
    EXPECT_FALSE(o.find("Skip")->getComponent<Button>()->interactable());
}

}  // namespace
}  // namespace zel::game
