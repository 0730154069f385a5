/*
 * Lets components on a speaking object ask the canvas for emoji, text and picture bubbles, and
 * checks when those bubbles come and go. The requesters are spawned from YAML, wait out their
 * delay, and put a sprite over their own transform; disabling one hides what stands over that
 * transform. Time moves only through `step`, at 60 frames a second, so the frame counts bracket
 * each delay and hiding animation. The sprites themselves are read back through the fixture's
 * `bubbles`.
 */
#include "game/scripting/speech/bubble_requesters.hpp"

#include "game/flow/screens/progress_bubbles.hpp"
#include "speech_fixture.hpp"

namespace zel::game {
namespace {

class Requesters : public SpeechTest {
protected:
    /// The friend's requesters, one of each kind, shown after half a second.
    Object& speaker() {
        Object& o = spawn(R"(
name: Speaker
components:
  - {EmojiSpeechBubble: {type: Angry, delayBeforeShowing: 0.5}}
  - {TextSpeechBubble: {delayBeforeShowing: 0.5, message: Hi}}
  - {SpriteSpeechBubble: {delayBeforeShowing: 0.5, width: 100, height: 80}}
)");
        return o;
    }
    // A bubble that is still scaling out counts here, because `bubbles` leaves out only those
    // already pending destruction.
    size_t shown() {
        return bubbles<EmojiSpeechBubbleSprite>().size() + bubbles<TextSpeechBubbleSprite>().size() +
               bubbles<SpriteSpeechBubbleSprite>().size();
    }
};

TEST_F(Requesters, EachShowsItsBubbleAfterItsDelayAndDisablingOneHidesAllOverTheObject) {
    Object& o = speaker();
    // 25 frames are about 0.42 s, short of the 0.5 s delay; ten more make 0.58 s, past it.
    step(25);
    EXPECT_EQ(shown(), 0u);
    step(10);
    ASSERT_EQ(shown(), 3u);
    EXPECT_EQ(bubbles<EmojiSpeechBubbleSprite>()[0]->emojiType, EmojiType::Angry);
    EXPECT_EQ(bubbles<TextSpeechBubbleSprite>()[0]->message, "Hi");
    EXPECT_EQ(bubbles<SpriteSpeechBubbleSprite>()[0]->width, 100);
    for (auto* b : bubbles<OverheadSpeechSprite>()) EXPECT_EQ(b->followedTransform.get(), &o.transform());
    EXPECT_FALSE(o.getComponent<TextSpeechBubble>()->showRoutine);

    o.getComponent<EmojiSpeechBubble>()->setEnabled(false);  // the slow hide, for all three
    step(55);
    EXPECT_EQ(shown(), 3u);
    step(10);
    EXPECT_EQ(shown(), 0u);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Requesters, OneDisabledBeforeItsDelayShowsNothingAndEachEnableShowsOnce) {
    Object& o = speaker();
    step(10);
    // This falls about 0.17 s into the delay. The 60 frames that follow run well past 0.5 s, so a
    // wait that survived the disabling would show its bubble.
    for (auto* c : o.getComponents<Script>()) c->setEnabled(false);
    step(60);
    EXPECT_EQ(shown(), 0u);
    auto& text = *o.getComponent<TextSpeechBubble>();
    text.setEnabled(true);
    step(35);
    EXPECT_EQ(bubbles<TextSpeechBubbleSprite>().size(), 1u);
    // Off and on within one frame starts the slow hide of the first bubble and a new delay for the
    // second. After 35 frames both exist; 30 more bring the hide to 65 frames, and only the second
    // is left.
    text.setEnabled(false);
    text.setEnabled(true);
    step(35);
    EXPECT_EQ(bubbles<TextSpeechBubbleSprite>().size(), 2u) << "the first is still scaling out";
    step(30);
    EXPECT_EQ(bubbles<TextSpeechBubbleSprite>().size(), 1u);
}

TEST_F(Requesters, ATextBubbleCanHideFast) {
    Object& o = spawn("name: Speaker\ncomponents: [{TextSpeechBubble: {message: Hi, fastHidingAnimation: true}}]");
    step(2);
    ASSERT_EQ(bubbles<TextSpeechBubbleSprite>().size(), 1u);
    o.getComponent<TextSpeechBubble>()->setEnabled(false);
    // 17 frames are about 0.28 s, where the slow hide still shows its bubbles after 55.
    step(17);
    EXPECT_EQ(bubbles<TextSpeechBubbleSprite>().size(), 0u);
}

TEST_F(Requesters, WithoutACanvasNothingShowsOrFails) {
    // With the canvas gone, the fixture's `screen` and `ui` dangle, so `shown()` can't be called
    // in this test.
    destroyImmediate(*screen);
    Object& o = speaker();
    step(40);
    for (auto* c : o.getComponents<Script>()) c->setEnabled(false);
    step();
    EXPECT_EQ(errors(), 0);
}

TEST_F(Requesters, SetSpeechBubbleTextFeedsTheBubbleAndCanRewriteAShownOne) {
    Object& o = spawn(R"(
name: Speaker
components:
  - {TextSpeechBubble: {message: Hi}}
  - {SetSpeechBubbleText: {enabled: false, bubble: "/:TextSpeechBubble", text: Hello, localizedString: Levels/7}}
)");
    auto& bubble = *o.getComponent<TextSpeechBubble>();
    auto& setter = *o.getComponent<SetSpeechBubbleText>();
    // The setter starts disabled, so the bubble comes up with its own "Hi" before anything is fed
    // to it.
    step(2);
    TextSpeechBubbleSprite& line = *bubbles<TextSpeechBubbleSprite>()[0];
    setter.setEnabled(true);
    EXPECT_EQ(bubble.message, "Hello");
    EXPECT_EQ(bubble.getLocalizedStringKeyId(), 7);
    EXPECT_EQ(line.message, "Hi") << "a shown bubble keeps its words unless asked";

    setter.localizedString = {};
    setter.refreshExistingBubble = true;
    // With `refreshExistingBubble` on, one call changes both the requester's message and the line
    // already on screen.
    setter.setText("Bye");
    EXPECT_EQ(bubble.message, "Bye");
    EXPECT_EQ(line.message, "Bye");
}

}  // namespace
}  // namespace zel::game
