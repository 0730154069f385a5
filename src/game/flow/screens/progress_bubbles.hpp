#pragma once
// Progress in a speech bubble over a world object, and the component that
// feeds a text bubble its words.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/color.hpp"
#include "engine/scene/routine.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"
#include "game/services/localization/localized_texts.hpp"

#include <cstdint>
#include <string>

namespace zel {
class StringBinding;
}  // namespace zel

namespace zel::game {

class ProgressProvider;
class TextSpeechBubble;

/// Asks for a bubble with a bar of its measure over its own object, a set delay after it is enabled.
class ProgressBarSpeechBubble : public LocalizedStringComponent {
public:
    static void describe(TypeBuilder<ProgressBarSpeechBubble>& type);

    float delayBeforeShowing = 0;  ///< Seconds of game time.
    std::string title;             ///< The fallback text.
    Ref<Sprite> sprite;            ///< A picture shown in the title's place; none shows the title.
    Ref<ProgressProvider> progressProvider;
    Color color = Color::white();  ///< Of the bar's fill.
    RoutineHandle showRoutine;     ///< The pending show; none once shown.

    std::string getLocalizationFallbackString() override { return title; }

private:
    void onEnable() override { showRoutine = start(doShow()); }
    void onDisable() override;
    Routine doShow();
};

/// A bubble with a title and a bar that fills as its measure falls.
class ProgressBarSpeechBubbleSprite : public OverheadSpeechSprite {
public:
    static void describe(TypeBuilder<ProgressBarSpeechBubbleSprite>& type);

    Ref<RectTransform> progressBarContainer;
    Ref<RectTransform> progressBarFill;  ///< Authored full: its width is measured on creation.
    float progressBarWidth = 0;          ///< Canvas units.
    Ref<ProgressProvider> progressProvider;
    Ref<Text> text;
    Ref<Image> picture;  ///< Shows `sprite` in the title's place, when there is one.
    Ref<Sprite> sprite;
    Ref<StringBinding> localizedTextBinding;  ///< Delivers the title in the chosen language.
    Color color = Color::white();
    std::string title;  ///< The title shown.

    /// Shows `fallback` with key id 0; otherwise the table's entry, once loaded.
    void setMessage(const std::string& tableName, std::int64_t keyId, const std::string& fallback);
    void setMessage(std::int64_t keyId, const std::string& fallback) { setMessage("Levels", keyId, fallback); }
    void onUpdateString(const std::string& s);
    void updateText();
    /// Shows a picture in the title's place, or the title again with none.
    void setPicture(Sprite* s);

protected:
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;
};

/// Gives a text bubble its words, when enabled and on `setText`.
class SetSpeechBubbleText : public LocalizedStringComponent {
public:
    static void describe(TypeBuilder<SetSpeechBubbleText>& type);

    Ref<TextSpeechBubble> bubble;
    std::string text;                    ///< The fallback text.
    bool refreshExistingBubble = false;  ///< Also rewrite a bubble already shown.

    std::string getLocalizationFallbackString() override { return text; }
    void setText(std::string t);

private:
    void onEnable() override { assign(); }
    void assign();
};

}  // namespace zel::game
