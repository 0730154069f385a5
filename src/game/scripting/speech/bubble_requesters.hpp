#pragma once
// What designers put on a scene object to make it speak: a set delay after
// being enabled, each asks the speech-bubble canvas for a bubble over its own
// object, and when disabled it takes the bubble away again.

#include "engine/math/color.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/routine.hpp"
#include "game/scripting/speech/emoji_type.hpp"
#include "game/services/localization/localized_texts.hpp"

#include <string>

namespace zel {
class Sprite;
}

namespace zel::game {

class SpeechBubbleUI;

/// The first speech-bubble canvas in the scene, or none.
SpeechBubbleUI* findSpeechBubbleUI();

/// An emoji over its object.
class EmojiSpeechBubble : public Script {
public:
    static void describe(TypeBuilder<EmojiSpeechBubble>& type);

    EmojiType type = EmojiType::Scared;
    float delayBeforeShowing = 0;  ///< Seconds of game time.
    Ref<Camera> optionalCamera;    ///< None projects through the main camera.

private:
    void onEnable() override { start(doShow()); }
    void onDisable() override;
    Routine doShow();
};

/// A line of text over its object: `message`, or the entry of "Levels" that the localized string names.
class TextSpeechBubble : public LocalizedStringComponent {
public:
    static void describe(TypeBuilder<TextSpeechBubble>& type);

    float delayBeforeShowing = 0;  ///< Seconds of game time.
    std::string message;           ///< The fallback text.
    Ref<Camera> optionalCamera;
    bool fastHidingAnimation = false;  ///< Hide in 0.25 s rather than 1 s.
    RoutineHandle showRoutine;         ///< The pending show; none once shown.
    bool allowAutomaticLineBreak = true;
    Ref<SpeechBubbleUI> ui;  ///< Found once, and again only after it is gone.

    std::string getLocalizationFallbackString() override { return message; }
    /// Rewrites the bubble already shown with the current entry and `message`.
    void refreshExistingBubble();

private:
    void onEnable() override { showRoutine = start(doShow()); }
    void onDisable() override;
    Routine doShow();
    SpeechBubbleUI* findUI();
};

/// Any picture over its object, in a tinted bubble.
class SpriteSpeechBubble : public Script {
public:
    static void describe(TypeBuilder<SpriteSpeechBubble>& type);

    float delayBeforeShowing = 0;  ///< Seconds of game time.
    Ref<Sprite> sprite;
    float width = 0;   ///< Canvas units.
    float height = 0;  ///< Canvas units.
    Color color = Color::white();
    Ref<Camera> optionalCamera;

private:
    void onEnable() override { start(doShow()); }
    void onDisable() override;
    Routine doShow();
};

}  // namespace zel::game
