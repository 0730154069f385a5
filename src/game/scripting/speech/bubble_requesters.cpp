/*
 * Lets scene objects ask the speech-bubble canvas for a bubble and withdraw it. Enabling a
 * component starts its doShow routine, which waits out the delay, checks that the component is
 * still enabled and then passes its fields to the canvas. The object's own transform identifies
 * the bubble, so showing, refreshing and removing must all pass the same one. A scene without a
 * canvas is accepted: the request is then dropped.
 */
#include "game/scripting/speech/bubble_requesters.hpp"

#include "engine/canvas/sprite.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"

namespace zel::game {

SpeechBubbleUI* findSpeechBubbleUI() { return TransformUtils::findInScene<SpeechBubbleUI>(3, false); }

void EmojiSpeechBubble::describe(TypeBuilder<EmojiSpeechBubble>& type) {
    type.field("type", &EmojiSpeechBubble::type)
        .field("delayBeforeShowing", &EmojiSpeechBubble::delayBeforeShowing)
        .field("optionalCamera", &EmojiSpeechBubble::optionalCamera);
}

Routine EmojiSpeechBubble::doShow() {
    co_await seconds(delayBeforeShowing);
    // A component disabled during the wait has already made its removal call, so a bubble shown
    // now would stay up. With a delay of 2 s and a disable after 1 s, the routine ends here.
    if (!enabled()) co_return;
    if (SpeechBubbleUI* ui = findSpeechBubbleUI()) ui->addEmojiSpeechBubble(&transform(), type, optionalCamera.get());
}

void EmojiSpeechBubble::onDisable() {
    // Also runs when the delay was cut short, so the canvas may be asked to remove a bubble that
    // was not shown yet.
    if (SpeechBubbleUI* ui = findSpeechBubbleUI()) ui->removeSpeechBubble(&transform(), false);
}

void TextSpeechBubble::describe(TypeBuilder<TextSpeechBubble>& type) {
    type.field("delayBeforeShowing", &TextSpeechBubble::delayBeforeShowing)
        .field("message", &TextSpeechBubble::message)
        .field("optionalCamera", &TextSpeechBubble::optionalCamera)
        .field("fastHidingAnimation", &TextSpeechBubble::fastHidingAnimation)
        .field("allowAutomaticLineBreak", &TextSpeechBubble::allowAutomaticLineBreak)
        .operation("refreshExistingBubble", &TextSpeechBubble::refreshExistingBubble);
}

SpeechBubbleUI* TextSpeechBubble::findUI() {
    // A failed search is not remembered, so the next call searches again.
    if (!ui) ui = findSpeechBubbleUI();
    return ui.get();
}

Routine TextSpeechBubble::doShow() {
    co_await seconds(delayBeforeShowing);
    if (!enabled()) co_return;
    if (SpeechBubbleUI* canvas = findUI())
        canvas->addTextSpeechBubble(&transform(), getLocalizedStringKeyId(), message, optionalCamera.get(),
                                    allowAutomaticLineBreak);
    // The wait is over, so onDisable must find no routine left to stop.
    showRoutine = {};
}

void TextSpeechBubble::onDisable() {
    if (SpeechBubbleUI* canvas = findUI()) canvas->removeSpeechBubble(&transform(), fastHidingAnimation);
    // Stops a wait still pending, so that disabling and enabling again within the delay leaves
    // just the new routine to show a bubble.
    if (showRoutine) stop(showRoutine);
    showRoutine = {};
}

// Works at once, without the delay, and reads the key and message as they are now, so change them
// before calling.
void TextSpeechBubble::refreshExistingBubble() {
    if (SpeechBubbleUI* canvas = findUI())
        canvas->refreshTextSpeechBubble(&transform(), getLocalizedStringKeyId(), message);
}

void SpriteSpeechBubble::describe(TypeBuilder<SpriteSpeechBubble>& type) {
    type.field("delayBeforeShowing", &SpriteSpeechBubble::delayBeforeShowing)
        .field("sprite", &SpriteSpeechBubble::sprite)
        .field("width", &SpriteSpeechBubble::width)
        .field("height", &SpriteSpeechBubble::height)
        .field("color", &SpriteSpeechBubble::color)
        .field("optionalCamera", &SpriteSpeechBubble::optionalCamera);
}

Routine SpriteSpeechBubble::doShow() {
    co_await seconds(delayBeforeShowing);
    if (!enabled()) co_return;
    if (SpeechBubbleUI* ui = findSpeechBubbleUI())
        ui->addSpriteSpeechBubble(&transform(), sprite.get(), width, height, color, optionalCamera.get());
}

void SpriteSpeechBubble::onDisable() {
    if (SpeechBubbleUI* ui = findSpeechBubbleUI()) ui->removeSpeechBubble(&transform(), false);
}

}  // namespace zel::game
