#pragma once
// The kinds of bubble sprite: an emoji, a localized line of text, or any
// picture, each in a bubble over its followed transform.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/color.hpp"
#include "game/scripting/speech/emoji_type.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zel {
class StringBinding;
}  // namespace zel

namespace zel::game {

/// A bubble with one emoji: a picture from `emojiSprites` or, without pictures, a colour emoji from `emojis`.
class EmojiSpeechBubbleSprite : public OverheadSpeechSprite {
public:
    using EmojiType = game::EmojiType;
    static void describe(TypeBuilder<EmojiSpeechBubbleSprite>& type);

    Ref<Image> emojiImage;
    EmojiType emojiType = EmojiType::Scared;
    std::vector<Ref<Sprite>> emojiSprites;  ///< One picture per type, in type order; may be left empty.
    Ref<Text> emojiText;                    ///< Draws the emoji when there are no pictures.
    std::vector<std::string> emojis;        ///< One emoji per type, in type order.

protected:
    void onFirstFrame() override;
};

/// A bubble with a line of text, broken once near its middle when long; the background fits the text.
class TextSpeechBubbleSprite : public OverheadSpeechSprite {
public:
    static void describe(TypeBuilder<TextSpeechBubbleSprite>& type);

    static constexpr int kTwoLineFontSize = 40;  ///< Canvas units, once a message has two lines.
    static constexpr float kTextPadding = 75;    ///< Canvas units of background beyond the text's width.

    Ref<Image> bg;
    Ref<Text> text;
    Ref<StringBinding> localizedTextBinding;  ///< Delivers the entry's text in the chosen language.
    std::string message;                      ///< The line shown, before breaking.
    bool allowAutomaticLineBreak = true;      ///< Off, only messages of 19 characters or more are broken.

    /// Shows `fallback` at once; with a key id above 0 the table's entry replaces it once loaded.
    void setMessage(const std::string& tableName, std::int64_t keyId, const std::string& fallback);
    void setMessage(std::int64_t keyId, const std::string& fallback) { setMessage("Levels", keyId, fallback); }
    /// Shows `message`, broken into two lines when long enough, and fits the background to it.
    void layoutMessage();
    /// The words of `message` joined by blanks, with one line feed near the middle when it is long enough.
    static std::string breakMessage(const std::string& message, bool allowAutomaticLineBreak);

protected:
    void onEnable() override;
    void onDisable() override;

private:
    void showMessage(const std::string& s);
};

/// A bubble around any picture, tinted.
class SpriteSpeechBubbleSprite : public OverheadSpeechSprite {
public:
    static void describe(TypeBuilder<SpriteSpeechBubbleSprite>& type);

    static constexpr float kMargin = 50;  ///< Canvas units the background is larger than the picture, each way.

    Ref<Image> bg;
    Ref<Image> fg;
    Ref<Image> tail;
    Ref<Sprite> sprite;
    float width = 0;               ///< Canvas units.
    float height = 0;              ///< Canvas units.
    Color color = Color::white();  ///< Of the background and the tail.

protected:
    void onFirstFrame() override;
};

}  // namespace zel::game
