/*
 * Loads the real screen templates from the content folder and checks that their references are
 * wired and their parts work together. The other screen tests spawn short YAML made for the
 * purpose, so this is where a broken path in the shipped content shows up. Each test loads a
 * screen through the fixture's loader, lets it settle for three steps and then works its public
 * buttons and methods.
 */
#include "engine/assets/content_folder.hpp"
#include "engine/canvas/image.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/failed_ui.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/progress_bubbles.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "game/scripting/speech/bubble_sprites.hpp"
#include "screens_fixture.hpp"
#include "support/paths.hpp"

namespace zel::game {
namespace {

class ScreenContent : public ScreensTest {
protected:
    ScreenContent() { world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir())); }
    // Old faults are cleared first, so those reported belong to this template. A fault fails the
    // test but lets it go on, while a template that did not load at all throws, as there is
    // nothing to instantiate.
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
    // The count is set before the screen is loaded, because the screen's text is expected to show
    // it after the first few steps.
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

TEST_F(ScreenContent, TheGameplayScreenMakesEveryKindOfBubbleFromItsTemplates) {
    spawn("name: Eye\ntag: MainCamera\nposition: [0, 1, -6]\ncomponents: [Camera]");
    Object& speaker = spawn("name: Speaker\nposition: [0, 1, 0]");
    Object& o = show("screens/gameplay");
    auto& ui = *o.getComponent<BlendShapeGameplayUI>();
    EXPECT_EQ(ui.emojiSpeechBubbleSpriteTemplate->emojis.size(), 40u) << "one emoji per kind";
    Sprite picture;
    // The order of these five calls matters: the checks below pick the bubbles by index and cast
    // them to the matching type.
    ui.addEmojiSpeechBubble(&speaker.transform(), EmojiType::Ambulance, nullptr);
    ui.addTextSpeechBubble(&speaker.transform(), 0, "Hello there, my friend", nullptr, true);
    ui.addSpriteSpeechBubble(&speaker.transform(), &picture, 100, 80, Color::white(), nullptr);
    ui.addProgressBarSpeechBubble(nullptr, &speaker.transform(), 0, "Pump!", Color::white());
    ui.addProgressBarSpeechBubble(nullptr, &speaker.transform(), 0, "", Color::white(), &picture);
    // Long enough for the bubbles to finish growing, so their scale can be compared with 1.
    step(100);
    std::vector<OverheadSpeechSprite*> shown;
    TransformUtils::findAll(&o.transform(), shown, 5, false);
    // The inactive templates are not counted, so five calls give five bubbles.
    ASSERT_EQ(shown.size(), 5u);
    // The five follow the same speaker, so they must share one anchored position, whatever their
    // kind.
    Vec2 over = shown[0]->rectTransform->anchoredPosition();
    for (auto* bubble : shown) {
        EXPECT_TRUE(bubble->rectTransform->anchoredPosition() == over);
        EXPECT_NEAR(bubble->transform().localScale().x, 1, 1e-4);
    }
    // These static casts are unchecked. If the search returned the bubbles in another order, they
    // would read the wrong type instead of failing cleanly.
    EXPECT_EQ(static_cast<EmojiSpeechBubbleSprite*>(shown[0])->emojiText->text(), "🚑");
    auto& line = *static_cast<TextSpeechBubbleSprite*>(shown[1]);
    // The line is broken at a space near its middle, and the background must still be wide enough
    // for the longer half.
    EXPECT_EQ(line.text->text(), "Hello there,\nmy friend");
    EXPECT_GT(static_cast<RectTransform&>(line.bg->transform()).width(), 300);
    EXPECT_GT(static_cast<ProgressBarSpeechBubbleSprite*>(shown[3])->progressBarWidth, 100);
    // A bar bubble shows its title, or the picture it was given in the title's place.
    auto& titled = *static_cast<ProgressBarSpeechBubbleSprite*>(shown[3]);
    auto& pictured = *static_cast<ProgressBarSpeechBubbleSprite*>(shown[4]);
    ASSERT_TRUE(titled.picture && pictured.picture);
    EXPECT_TRUE(titled.text->object().activeInHierarchy());
    EXPECT_EQ(titled.text->text(), "Pump!");
    EXPECT_FALSE(titled.picture->object().activeSelf());
    EXPECT_TRUE(pictured.picture->object().activeInHierarchy());
    EXPECT_EQ(pictured.picture->sprite.get(), &picture);
    EXPECT_FALSE(pictured.text->object().activeSelf());
    EXPECT_EQ(errors(), 0);
}

TEST_F(ScreenContent, TheBootLoadingScreenWaitsForItsLoaderToFinish) {
    Object& o = show("screens/loading");
    auto& bar = *o.getComponent<UILoadingBar>();
    ASSERT_TRUE(bar.progressBar);
    EXPECT_GT(bar.progressBarWidth, 600);
    // After three seconds the progress value has run past 1, yet the screen is not finished: a
    // full bar alone does not end it.
    step(60 * 3);
    EXPECT_FALSE(bar.finished);
    EXPECT_GT(bar.progress, 1);
}

TEST_F(ScreenContent, TheSettingsScreenAnswersItsButtons) {
    Object& o = show("screens/settings");
    auto& panel = *o.getComponent<UISettingsPanel>();
    EXPECT_FALSE(panel.trackingConsentButton->object().activeSelf());  // the stand-in asks for no consent
    // One click has to arrive as exactly one tap; a handler wired twice in the content would count
    // two.
    panel.soundButton->click();
    EXPECT_EQ(panel.tapCount, 1);
}

}  // namespace
}  // namespace zel::game
