#pragma once
// The answer bubbles of a dialogue, which move it on or fail the level when
// chosen, and the marker on badge images that meta-game screens look for.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"

namespace zel::game {

/// One line of a dialogue; the dialogue step hands the chosen one its way to go on.
class SpeechBubble : public Script {
public:
    static void describe(TypeBuilder<SpeechBubble>& type);

    Ref<RectTransform> rectTransform;  ///< Its own, found on creation.
    Ref<Text> text;                    ///< The first text below it, inactive ones too, found on creation.
    bool failWhenSelected = false;     ///< The wrong answer.
    Event<> advanceEvent;              ///< When wired, it plays out first and then calls forceAdvanceSpeechBubble.
    Callback<> lastActionCallbackToAdvanceSpeech;  ///< The dialogue's way on, kept until the next choice.

    /// Chosen: fails the level, or goes on at once, or after `advanceEvent` has played out.
    virtual void advanceSpeechBubble(Callback<> callback);
    /// Calls the remembered way on, when there is one.
    void forceAdvanceSpeechBubble();

protected:
    void onCreate() override;

private:
    Routine doFail();
};

/// A bubble that shows and never moves the dialogue on itself.
class SelfieSpeechBubble : public SpeechBubble {
public:
    static void describe(TypeBuilder<SelfieSpeechBubble>&) {}
    void advanceSpeechBubble(Callback<> callback) override { (void)callback; }
};

/// Marks a badge image; the screens that own it find it by type and show or hide it.
class ExclamationMarkSprite : public Script {
public:
    static void describe(TypeBuilder<ExclamationMarkSprite>&) {}
};

}  // namespace zel::game
