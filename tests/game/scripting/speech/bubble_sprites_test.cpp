/*
 * Checks what each kind of bubble sprite displays once the canvas has made it: the text and its
 * line break, the fitted background, the emoji or picture, and the tint. Bubbles are added through
 * `SpeechBubbleUI`, which copies the fixture's templates, and are then read back from under the
 * canvas. The plain test at the top runs the line-breaking rule alone, without a world. The last
 * fixture adds string tables on disk, so that a keyed message first shows its fallback and later
 * the loaded entry in the selected language.
 */
#include "game/scripting/speech/bubble_sprites.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/localization/localization.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/preferences/preferences.hpp"
#include "speech_fixture.hpp"
#include "support/temp_folder.hpp"

namespace zel::game {
namespace {

TEST(TextBubbleLines, LongMessagesBreakOnceBeforeTheWordThatReachesTheMiddle) {
    // Worked example: "one two three four five" has 23 characters, so its middle is at 11.5. "one
    // two" ends at 7 and "three" would run to 13, past the middle, so the break goes before
    // "three". Lengths are counted in characters rather than bytes. With automatic breaks allowed,
    // 11 characters stay on one line and 13 are broken; a single long word has no place to break.
    struct Case {
        const char* message;
        bool allowAutomaticLineBreak;
        const char* shown;
    } cases[] = {
        {"Hello", true, "Hello"},
        {"abcde fgh ijkl", true, "abcde\nfgh ijkl"},
        {"abcde fgh ijkl", false, "abcde fgh ijkl"},  // under 19 characters
        {"one two three four five", false, "one two\nthree four five"},
        {"abcdefghijklmnopqrstuvwxyz1234", true, "abcdefghijklmnopqrstuvwxyz1234"},
        {"hello\nthere my friend", true, "hello there\nmy friend"},  // an authored break moves
        {"ab  cdefghijkl", true, "ab \ncdefghijkl"},                 // the empty word counts
        {"ñññññ ñññññ", true, "ñññññ ñññññ"},                        // 11 characters in 22 bytes
        {"ññññññ ññññññ", true, "ññññññ\nññññññ"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextSpeechBubbleSprite::breakMessage(c.message, c.allowAutomaticLineBreak), c.shown) << c.message;
}

class BubbleSprites : public SpeechTest {
protected:
    // Gives the width an unwrapped text would take at a font size, as the yardstick for fitted
    // backgrounds. The probe hangs from the screen itself and not from its `Bubbles` child, so
    // `bubbles` doesn't see it.
    float measured(const std::string& s, int size) {
        Object& probe = spawn("name: Probe\ncomponents: [RectTransform, {Text: {wrap: false}}]");
        probe.transform().setParent(&screen->transform());
        auto& text = *probe.getComponent<Text>();
        text.fontSize = size;
        text.setText(s);
        return text.preferredWidth();
    }
};

TEST_F(BubbleSprites, ATextBubbleFitsItsBackgroundToTheTextMeasuredBeforeTwoLinesShrinkIt) {
    ui->addTextSpeechBubble(&friendObject->transform(), 0, "abcde fgh ijkl", nullptr, true);
    ASSERT_EQ(bubbles<TextSpeechBubbleSprite>().size(), 1u);
    TextSpeechBubbleSprite& line = *bubbles<TextSpeechBubbleSprite>()[0];
    EXPECT_EQ(line.followedTransform.get(), &friendObject->transform());
    EXPECT_EQ(line.message, "abcde fgh ijkl");
    EXPECT_EQ(line.text->text(), "abcde\nfgh ijkl");
    EXPECT_EQ(line.text->fontSize, 40);
    // The background is fitted while the text still has the template's size of 60, with 75 added
    // for the margin. Only afterwards do two lines bring the font down to 40, so measuring at 40
    // here would give too small a width.
    EXPECT_NEAR(widthOf(*line.bg), measured("abcde\nfgh ijkl", 60) + 75, 0.5f);
    EXPECT_FLOAT_EQ(heightOf(*line.bg), 120);
    // A key id of 0 means there is no table entry to follow, so the binding stays off.
    EXPECT_FALSE(line.localizedTextBinding->enabled());

    ui->refreshTextSpeechBubble(&friendObject->transform(), 0, "Hi");
    EXPECT_EQ(line.text->text(), "Hi");
    EXPECT_EQ(line.text->fontSize, 40) << "the smaller size stays";
    // The refit now measures at 40, the size left over from the two-line message.
    EXPECT_NEAR(widthOf(*line.bg), measured("Hi", 40) + 75, 0.5f);
    // A refresh reaches only bubbles that follow the given transform; this one is for another
    // object and leaves the line alone.
    ui->refreshTextSpeechBubble(&world.createObject("Other").transform(), 0, "Not me");
    EXPECT_EQ(line.text->text(), "Hi");
}

TEST_F(BubbleSprites, AnEmojiBubbleShowsTheEmojiOrPictureOfItsType) {
    ui->addEmojiSpeechBubble(&friendObject->transform(), EmojiType::Hearts, nullptr);
    step();
    EXPECT_EQ(bubbles<EmojiSpeechBubbleSprite>()[0]->emojiText->text(), "🥰");

    Sprite pictures[3];
    // This is the template itself, so the pictures reach bubbles added from here on, while the
    // first bubble keeps its emoji. The new bubble is the later child and therefore index 1.
    EmojiSpeechBubbleSprite& withPictures = *ui->emojiSpeechBubbleSpriteTemplate;
    withPictures.emojiSprites = {&pictures[0], &pictures[1], &pictures[2]};
    ui->addEmojiSpeechBubble(&friendObject->transform(), EmojiType::Angry, nullptr);
    step();
    EmojiSpeechBubbleSprite& pictured = *bubbles<EmojiSpeechBubbleSprite>()[1];
    EXPECT_EQ(pictured.emojiImage->sprite.get(), &pictures[1]);
    EXPECT_EQ(pictured.emojiText->text(), "?") << "pictures take the place of the emoji";
    EXPECT_EQ(errors(), 0);
}

TEST_F(BubbleSprites, AnEmojiTypeWithoutAnEmojiKeepsTheTemplatePicture) {
    // The fixture's template lists three emojis, and this type has none among them. One error is
    // logged, the "?" placeholder stays, and the bubble carries on.
    ui->addEmojiSpeechBubble(&friendObject->transform(), EmojiType::Sleep, nullptr);
    step();
    EmojiSpeechBubbleSprite& bubble = *bubbles<EmojiSpeechBubbleSprite>()[0];
    EXPECT_EQ(bubble.emojiText->text(), "?");
    EXPECT_EQ(errors(), 1);
    EXPECT_LT(bubble.transform().localScale().x, 0.5f) << "it still pops in";
}

TEST_F(BubbleSprites, APictureBubbleIsFiftyLargerThanItsPictureAndTinted) {
    Sprite star;
    Color mint{0.5f, 0.9f, 0.7f, 1};
    ui->addSpriteSpeechBubble(&friendObject->transform(), &star, 100, 80, mint, nullptr);
    step();
    SpriteSpeechBubbleSprite& bubble = *bubbles<SpriteSpeechBubbleSprite>()[0];
    EXPECT_EQ(bubble.fg->sprite.get(), &star);
    EXPECT_FLOAT_EQ(widthOf(*bubble.fg), 100);
    EXPECT_FLOAT_EQ(heightOf(*bubble.fg), 80);
    // The margin is 50 in each direction: 100 + 50 = 150 wide and 80 + 50 = 130 high.
    EXPECT_FLOAT_EQ(widthOf(*bubble.bg), 150);
    EXPECT_FLOAT_EQ(heightOf(*bubble.bg), 130);
    EXPECT_EQ(bubble.bg->color, mint);
    EXPECT_EQ(bubble.tail->color, mint);
}

class LocalizedBubbles : public SpeechTest {
protected:
    // Writes one table, `Levels`, in two languages under the same entry id, so that switching
    // language changes the text but not the reference. The preferences are installed as null here
    // and again in the destructor, which keeps them from being shared with other tests.
    LocalizedBubbles() {
        Preferences::install(nullptr);
        content.write("strings/locales.yaml",
                      "asset: LocaleList\nlocales:\n  - {name: English, code: en}\n  - {name: Español, code: es}\n");
        content.write(
            "strings/Levels/en.yaml",
            "asset: StringTable\nentries:\n  - {id: 9007199254740993, key: Hi, text: \"Hello there, my friend\"}\n");
        content.write("strings/Levels/es.yaml",
                      "asset: StringTable\nentries:\n  - {id: 9007199254740993, key: Hi, text: ¡Hola!}\n");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    ~LocalizedBubbles() override { Preferences::install(nullptr); }
    zel::testing::TempFolder content;
};

TEST_F(LocalizedBubbles, AKeyedMessageShowsTheFallbackUntilItsEntryArrivesAndFollowsTheLanguage) {
    ui->addTextSpeechBubble(&friendObject->transform(), 9007199254740993, "Hi", nullptr, true);
    TextSpeechBubbleSprite& line = *bubbles<TextSpeechBubbleSprite>()[0];
    // No frame has run since the bubble was added, so the entry hasn't arrived and the fallback
    // stands in.
    EXPECT_EQ(line.text->text(), "Hi");
    // The id is 2^53 + 1, which a double can't hold: passing through one would make it
    // 9007199254740992 and fail this comparison.
    EXPECT_EQ(line.localizedTextBinding->reference(), (LocalizedString{"Levels", 9007199254740993, {}}));
    step(2);
    EXPECT_EQ(line.message, "Hello there, my friend");
    // `message` keeps the entry's words as written; the line break exists only in the displayed
    // text.
    EXPECT_EQ(line.text->text(), "Hello there,\nmy friend");
    Localization::selectLocale("es");
    step(2);
    EXPECT_EQ(line.text->text(), "¡Hola!");

    // Made while Spanish is selected, the progress bar takes the Spanish entry as its title, not
    // its "Hi" fallback.
    ui->addProgressBarSpeechBubble(nullptr, &friendObject->transform(), 9007199254740993, "Hi", Color::white());
    ProgressBarSpeechBubbleSprite& bar = *bubbles<ProgressBarSpeechBubbleSprite>()[0];
    step(2);
    EXPECT_EQ(bar.title, "¡Hola!");
    EXPECT_EQ(bar.text->text(), "¡Hola!");
    // The language is chosen through a static call, so English is selected again before the test
    // ends.
    Localization::selectLocale("en");
}

}  // namespace
}  // namespace zel::game
