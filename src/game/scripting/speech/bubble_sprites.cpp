/*
 * Fills the bubbles that float over speaking objects and sizes their backgrounds. The emoji and
 * picture kinds set themselves up once, on their first frame, after the base class has done its
 * part, so their fields must be set before then. The text kind can change at any time: the
 * fallback and the localized entry both pass through showMessage, which stores the unbroken line
 * and lays it out again.
 */
#include "game/scripting/speech/bubble_sprites.hpp"

#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scene/object.hpp"

#include <fmt/format.h>

#include <stdexcept>

namespace zel::game {

void EmojiSpeechBubbleSprite::describe(TypeBuilder<EmojiSpeechBubbleSprite>& type) {
    type.field("emojiImage", &EmojiSpeechBubbleSprite::emojiImage)
        .field("emojiType", &EmojiSpeechBubbleSprite::emojiType)
        .field("emojiSprites", &EmojiSpeechBubbleSprite::emojiSprites)
        .field("emojiText", &EmojiSpeechBubbleSprite::emojiText)
        .field("emojis", &EmojiSpeechBubbleSprite::emojis);
}

void EmojiSpeechBubbleSprite::onFirstFrame() {
    OverheadSpeechSprite::onFirstFrame();
    auto index = static_cast<std::size_t>(emojiType);
    // Pictures win over text emojis, and the limit comes from the list that is indexed below. A
    // negative type turns into a huge index and fails the same test.
    std::size_t count = emojiSprites.empty() ? emojis.size() : emojiSprites.size();
    // The bubble keeps the template's picture; templates hold one per type.
    if (index >= count) throw std::runtime_error(fmt::format("No emoji for type {} among {}", int(emojiType), count));
    if (!emojiSprites.empty()) {
        if (emojiImage) emojiImage->sprite = emojiSprites[index];
    } else if (emojiText) {
        emojiText->setText(emojis[index]);
    }
}

void TextSpeechBubbleSprite::describe(TypeBuilder<TextSpeechBubbleSprite>& type) {
    type.field("bg", &TextSpeechBubbleSprite::bg)
        .field("text", &TextSpeechBubbleSprite::text)
        .field("localizedTextBinding", &TextSpeechBubbleSprite::localizedTextBinding)
        .field("message", &TextSpeechBubbleSprite::message)
        .field("allowAutomaticLineBreak", &TextSpeechBubbleSprite::allowAutomaticLineBreak);
}

void TextSpeechBubbleSprite::onEnable() {
    if (localizedTextBinding)
        localizedTextBinding->textResolved.addListener(*this, [this](const std::string& s) { showMessage(s); });
}

void TextSpeechBubbleSprite::onDisable() {
    if (localizedTextBinding) localizedTextBinding->textResolved.removeListener(*this);
}

void TextSpeechBubbleSprite::setMessage(const std::string& tableName, std::int64_t keyId, const std::string& fallback) {
    // Switched off first, so that an entry from an earlier call cannot replace the fallback shown
    // next.
    if (keyId == 0 && localizedTextBinding) localizedTextBinding->setEnabled(false);
    showMessage(fallback);
    if (keyId == 0 || !localizedTextBinding) return;
    // The new reference goes in before the binding is enabled, so that it does not start on the
    // old entry. The text then arrives through the listener added in onEnable.
    localizedTextBinding->setReference(LocalizedString{tableName, keyId, {}});
    localizedTextBinding->setEnabled(true);
}

void TextSpeechBubbleSprite::showMessage(const std::string& s) {
    message = s;
    layoutMessage();
}

std::string TextSpeechBubbleSprite::breakMessage(const std::string& message, bool allowAutomaticLineBreak) {
    std::u32string chars = decodeUtf8(message);
    // Counted in code points rather than bytes, so an accented letter stored as one code point
    // counts once.
    std::size_t length = chars.size();
    // Up to 11 characters stay whole, 12 to 18 are broken only with the flag on, and 19 or more
    // either way. A message returned here keeps its own line feeds.
    if (length < 12 || (!allowAutomaticLineBreak && length < 19)) return message;
    // Two separators in a row give an empty word, so joining the words again keeps the message's
    // length.
    std::vector<std::u32string> words(1);
    for (char32_t c : chars)
        if (c == U' ' || c == U'\n')
            words.emplace_back();
        else
            words.back() += c;
    // The break goes before the first word whose middle reaches the middle of the message.
    std::size_t half = length / 2, before = 0, breakAt = 0;
    // "Where is my cat" has 15 characters, so half is 7. "Where" reaches 3 and moves before to 6;
    // "is" reaches 1 + 6 = 7, so the break goes before "is".
    for (std::size_t i = 0; i < words.size(); ++i) {
        if ((words[i].size() + 1) / 2 + before >= half) {
            breakAt = i;
            break;
        }
        before += words[i].size() + 1;
    }
    // Authored line feeds become blanks; content relies on there being one break at most.
    std::u32string out;
    for (std::size_t i = 0; i < words.size(); ++i) {
        // A break at word 0 adds no line feed, as nothing is written before the first word. A
        // single long word therefore stays on one line.
        if (i > 0) out += (i == breakAt) ? U'\n' : U' ';
        out += words[i];
    }
    return encodeUtf8(out);
}

void TextSpeechBubbleSprite::layoutMessage() {
    if (!text) return;
    std::string shown = breakMessage(message, allowAutomaticLineBreak);
    text->setText(shown);
    // Measured before the smaller size of two lines applies, which then stays; content relies on the width.
    float width = text->preferredWidth();
    if (shown.find('\n') != std::string::npos) text->fontSize = kTwoLineFontSize;
    // Only the width, axis 0, follows the text: a preferred width of 300 gives a background of
    // 375.
    if (bg)
        if (auto* rect = dynamic_cast<RectTransform*>(&bg->transform())) rect->setSize(0, width + kTextPadding);
}

void SpriteSpeechBubbleSprite::describe(TypeBuilder<SpriteSpeechBubbleSprite>& type) {
    type.field("bg", &SpriteSpeechBubbleSprite::bg)
        .field("fg", &SpriteSpeechBubbleSprite::fg)
        .field("tail", &SpriteSpeechBubbleSprite::tail)
        .field("sprite", &SpriteSpeechBubbleSprite::sprite)
        .field("width", &SpriteSpeechBubbleSprite::width)
        .field("height", &SpriteSpeechBubbleSprite::height)
        .field("color", &SpriteSpeechBubbleSprite::color);
}

void SpriteSpeechBubbleSprite::onFirstFrame() {
    OverheadSpeechSprite::onFirstFrame();
    if (bg) bg->color = color;
    if (tail) tail->color = color;
    // Accepts a missing image, so a template may leave out the picture or the background.
    auto resize = [](Image* image, float w, float h) {
        if (auto* rect = image ? dynamic_cast<RectTransform*>(&image->transform()) : nullptr) {
            rect->setSize(0, w);
            rect->setSize(1, h);
        }
    };
    if (fg) fg->sprite = sprite;
    resize(fg.get(), width, height);
    // The margin is the total per axis: a picture of 100 by 80 gets a background of 150 by 130.
    // The tail is tinted but keeps its size.
    resize(bg.get(), width + kMargin, height + kMargin);
}

}  // namespace zel::game
