/*
 * Puts a progress bar in a speech bubble over a world object, and hands text bubbles their words.
 * A request component waits out its delay, asks the speech bubble screen it finds for a bubble,
 * and withdraws it when disabled. The bubble itself polls its progress provider on each update and
 * turns the reading into a right inset of the fill, which relies on the full width taken at
 * creation. Its title comes either straight from a fallback or later through a localization
 * binding's event.
 */
#include "game/flow/screens/progress_bubbles.hpp"

#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/scripting/speech/bubble_requesters.hpp"

#include <algorithm>

namespace zel::game {

void ProgressBarSpeechBubble::describe(TypeBuilder<ProgressBarSpeechBubble>& type) {
    type.field("delayBeforeShowing", &ProgressBarSpeechBubble::delayBeforeShowing)
        .field("title", &ProgressBarSpeechBubble::title)
        .field("sprite", &ProgressBarSpeechBubble::sprite)
        .field("progressProvider", &ProgressBarSpeechBubble::progressProvider)
        .field("color", &ProgressBarSpeechBubble::color);
}

Routine ProgressBarSpeechBubble::doShow() {
    co_await seconds(delayBeforeShowing);
    // The screen is looked up only after the wait; if there is none at that moment the request is
    // dropped, and the next enable tries again.
    if (SpeechBubbleUI* ui = findSpeechBubbleUI())
        ui->addProgressBarSpeechBubble(progressProvider.get(), &transform(), getLocalizedStringKeyId(), title, color,
                                       sprite.get());
    // An emptied handle tells onDisable that no wait is left to stop.
    showRoutine = {};
}

void ProgressBarSpeechBubble::onDisable() {
    if (SpeechBubbleUI* ui = findSpeechBubbleUI()) ui->removeSpeechBubble(&transform(), true);
    // With a delay of 2 seconds and a disable after 1, this stop keeps the bubble from appearing
    // over a disabled object.
    if (showRoutine) stop(showRoutine);
    showRoutine = {};
}

void ProgressBarSpeechBubbleSprite::describe(TypeBuilder<ProgressBarSpeechBubbleSprite>& type) {
    type.field("progressBarContainer", &ProgressBarSpeechBubbleSprite::progressBarContainer)
        .field("progressBarFill", &ProgressBarSpeechBubbleSprite::progressBarFill)
        .field("progressProvider", &ProgressBarSpeechBubbleSprite::progressProvider)
        .field("text", &ProgressBarSpeechBubbleSprite::text)
        .field("picture", &ProgressBarSpeechBubbleSprite::picture)
        .field("sprite", &ProgressBarSpeechBubbleSprite::sprite)
        .field("localizedTextBinding", &ProgressBarSpeechBubbleSprite::localizedTextBinding)
        .field("color", &ProgressBarSpeechBubbleSprite::color)
        .field("title", &ProgressBarSpeechBubbleSprite::title)
        .operationWith<std::string>("onUpdateString",
                                    [](ProgressBarSpeechBubbleSprite& s, std::string t) { s.onUpdateString(t); })
        .operation("updateText", &ProgressBarSpeechBubbleSprite::updateText);
}

void ProgressBarSpeechBubbleSprite::onCreate() {
    OverheadSpeechSprite::onCreate();
    // Must be read before onUpdate moves the right edge, or a shrunken width would become the
    // measure of a full bar.
    if (progressBarFill) progressBarWidth = progressBarFill->width();
}

void ProgressBarSpeechBubbleSprite::onEnable() {
    if (localizedTextBinding)
        localizedTextBinding->textResolved.addListener(*this, [this](const std::string& s) { onUpdateString(s); });
}

void ProgressBarSpeechBubbleSprite::onDisable() {
    if (localizedTextBinding) localizedTextBinding->textResolved.removeListener(*this);
}

void ProgressBarSpeechBubbleSprite::setPicture(Sprite* s) {
    sprite = s;
    if (picture) {
        picture->sprite = s;
        picture->object().setActive(s != nullptr);
    }
    // The title gives way only when there is both a sprite and an image to show it in; a sprite
    // without an image keeps the text.
    if (text) text->object().setActive(!s || !picture);
}

void ProgressBarSpeechBubbleSprite::onFirstFrame() {
    OverheadSpeechSprite::onFirstFrame();
    setPicture(sprite.get());
    if (auto* fill = progressBarFill ? progressBarFill->object().getComponent<Image>() : nullptr) fill->color = color;
}

void ProgressBarSpeechBubbleSprite::onUpdate() {
    OverheadSpeechSprite::onUpdate();
    if (!progressBarFill || !progressProvider) return;
    float p = std::clamp(progressProvider->getProgress(), 0.0f, 1.0f);
    // The inset grows with the reading: on a bar 200 wide, 0.25 insets 50 and leaves 150 filled,
    // while 1 or more leaves it empty.
    RectTransformExtensions::SetRight(*progressBarFill, p * progressBarWidth);
}

void ProgressBarSpeechBubbleSprite::setMessage(const std::string& tableName, std::int64_t keyId,
                                               const std::string& fallback) {
    if (keyId == 0 || !localizedTextBinding) {
        if (localizedTextBinding) localizedTextBinding->setEnabled(false);
        title = fallback;
        updateText();
        return;
    }
    // The old title stays up until the binding raises textResolved, which reaches onUpdateString
    // through the listener added in onEnable.
    localizedTextBinding->setReference(LocalizedString{tableName, keyId, {}});
    localizedTextBinding->setEnabled(true);
}

void ProgressBarSpeechBubbleSprite::onUpdateString(const std::string& s) {
    title = s;
    updateText();
}

void ProgressBarSpeechBubbleSprite::updateText() {
    if (text) text->setText(title);
}

void SetSpeechBubbleText::describe(TypeBuilder<SetSpeechBubbleText>& type) {
    type.field("bubble", &SetSpeechBubbleText::bubble)
        .field("text", &SetSpeechBubbleText::text)
        .field("refreshExistingBubble", &SetSpeechBubbleText::refreshExistingBubble)
        .operationWith<std::string>("setText", [](SetSpeechBubbleText& s, std::string t) { s.setText(std::move(t)); });
}

void SetSpeechBubbleText::setText(std::string t) {
    text = std::move(t);
    assign();
}

void SetSpeechBubbleText::assign() {
    if (!bubble) return;
    // The localized string and the plain text are both in place before the refresh, so a bubble
    // already shown is rewritten from the new pair.
    bubble->localizedString = localizedString;
    bubble->message = text;
    if (refreshExistingBubble) bubble->refreshExistingBubble();
}

}  // namespace zel::game
