/*
 * Builds the stage that the speech tests share, so that a test only has to add a bubble and look
 * at it. The constructor spawns camera and canvas, hands the canvas its four templates, and
 * creates the friend last. Bubbles made by the canvas are copies placed under the `Bubbles` child,
 * and `bubbles` finds them there by type. A test may change a template before adding a bubble,
 * which alters the copies made afterwards.
 */
#pragma once
// A camera, a speech-bubble canvas holding one small template of each bubble
// kind, and a friend to speak over.

#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/engine_types.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/screens/progress_bubbles.hpp"
#include "game/scripting/speech/bubble_sprites.hpp"
#include "support/world_test.hpp"

#include <string>
#include <vector>

namespace zel::game {

class SpeechTest : public zel::testing::WorldTest {
protected:
    SpeechTest() {
        // Has to come first, since the YAML below names engine components by type.
        registerEngineTypes();
        // The aspect of 0.5625 is 1080 / 1920, matching the canvas size below.
        spawn("name: Eye\ntag: MainCamera\nposition: [0, 0, -10]\ncomponents: [{Camera: {aspect: 0.5625}}]");
        // The canvas is given only the `Reference` transform; its parent is where new bubbles go,
        // and `bubbles` relies on that.
        screen = &spawn(R"(
name: Screen
components: [{RectTransform: {sizeDelta: [1080, 1920]}}, Canvas, {SpeechBubbleUI: {speechBubbleReferenceTransform: /Bubbles/Reference}}]
children:
  - {name: Bubbles, components: [RectTransform], children: [{name: Reference, components: [RectTransform]}]}
)");
        ui = screen->getComponent<SpeechBubbleUI>();
        // Three emojis are listed, so a type beyond the third has none. The "?" is a placeholder
        // that shows whether the text was replaced.
        ui->emojiSpeechBubbleSpriteTemplate = makeTemplate(R"(
name: Emoji
components:
  - RectTransform
  - EmojiSpeechBubbleSprite: {emojiImage: /Picture:Image, emojiText: /Emoji:Text, emojis: ["😱", "😠", "🥰"]}
children:
  - {name: Emoji, components: [RectTransform, {Text: {text: "?"}}]}
  - {name: Picture, components: [RectTransform, Image]}
)")
                                                  .getComponent<EmojiSpeechBubbleSprite>();
        // The string binding starts disabled, so a message without a key isn't tied to a table.
        // The font size of 60 and the height of 120 are the starting values that tests compare
        // against.
        ui->textSpeechBubbleSpriteTemplate = makeTemplate(R"(
name: Line
components:
  - RectTransform
  - {TextSpeechBubbleSprite: {bg: /Bg:Image, text: /Bg/Text:Text, localizedTextBinding: "/:StringBinding"}}
  - {StringBinding: {enabled: false}}
children:
  - name: Bg
    components: [{RectTransform: {sizeDelta: [300, 120]}}, Image]
    children: [{name: Text, components: [RectTransform, {Text: {fontSize: 60, wrap: false}}]}]
)")
                                                 .getComponent<TextSpeechBubbleSprite>();
        ui->spriteSpeechBubbleSpriteTemplate = makeTemplate(R"(
name: Picture
components: [RectTransform, {SpriteSpeechBubbleSprite: {bg: /Bg:Image, fg: /Bg/Fg:Image, tail: /Tail:Image}}]
children:
  - {name: Bg, components: [RectTransform, Image], children: [{name: Fg, components: [RectTransform, Image]}]}
  - {name: Tail, components: [RectTransform, Image]}
)")
                                                   .getComponent<SpriteSpeechBubbleSprite>();
        // The fill is anchored to both ends of the track with no extra size, so its width is a
        // share of the track's 200, given by its anchors.
        ui->progressBarSpeechBubbleSprite = makeTemplate(R"(
name: Bar
components:
  - RectTransform
  - ProgressBarSpeechBubbleSprite:
      {progressBarContainer: /Track, progressBarFill: /Track/Fill, text: /Title:Text, localizedTextBinding: /Title:StringBinding}
children:
  - name: Track
    components: [{RectTransform: {sizeDelta: [200, 30]}}]
    children: [{name: Fill, components: [{RectTransform: {anchorMin: [0, 0], anchorMax: [1, 1], sizeDelta: [0, 0]}}, Image]}]
  - {name: Title, components: [RectTransform, Text, {StringBinding: {enabled: false}}]}
)")
                                                .getComponent<ProgressBarSpeechBubbleSprite>();
        friendObject = &world.createObject("Friend");
    }

    /// Every live bubble of one kind under the canvas.
    template <class T>
    std::vector<T*> bubbles() {
        std::vector<T*> out;
        Object& holder = *screen->find("Bubbles");
        // Looks at direct children only, in child order, so index 0 is the oldest bubble.
        // `Reference` is passed over because it has no such component, and a bubble being
        // destroyed is skipped although it is still a child. Asking for `OverheadSpeechSprite`
        // finds the kinds derived from it.
        for (size_t i = 0; i < holder.childCount(); ++i)
            if (T* t = holder.child(i).getComponent<T>(); t && !holder.child(i).pendingDestruction()) out.push_back(t);
        return out;
    }
    // The cast is unchecked, so the component's object must have a `RectTransform`.
    static float widthOf(const Component& c) { return static_cast<RectTransform&>(c.transform()).width(); }
    static float heightOf(const Component& c) { return static_cast<RectTransform&>(c.transform()).height(); }

    Object* screen = nullptr;
    SpeechBubbleUI* ui = nullptr;
    Object* friendObject = nullptr;
};

}  // namespace zel::game
