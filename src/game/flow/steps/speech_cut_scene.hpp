#pragma once
// A dialogue step: he says a line after a moment of typing, she picks one of
// two answers with the buttons, and so on. The step never ends by itself: the
// answers' designer events, or a wrong answer, end it.

#include "game/flow/steps/cut_scene.hpp"

#include <vector>

namespace zel {
class Button;
class Canvas;
}  // namespace zel

namespace zel::game {

class SpeechBubble;

class SpeechCutScene : public CutScene {
public:
    static void describe(TypeBuilder<SpeechCutScene>& type);

    static constexpr float kTypingSeconds = 1.5f;  ///< How long he types before each line.
    static constexpr float kAnswerSeconds = 0.5f;  ///< From her answer to his typing.

    Ref<SpeechBubble> hisTypingSpeechBubble;
    std::vector<Ref<SpeechBubble>> hisSpeechBubbles;  ///< One line per exchange, maybe one more to close.
    std::vector<Ref<SpeechBubble>> herSpeechBubbles;  ///< Two per exchange: 2i the top choice, 2i + 1 the bottom one.
    Ref<Button> topSelectionButton;                   ///< Each button has a text below it.
    Ref<Button> bottomSelectionButton;
    Ref<Canvas> buttonCanvas;
    int currentSpeechIndex = 0;  ///< The current exchange; only grows.
    float yawEffectAngle = 10;   ///< Degrees of camera yaw: negative while she chooses, positive after.

    void handleTopButtonClicked() { choose(0); }
    void handleBottomButtonClicked() { choose(1); }

private:
    void onFirstFrame() override;
    void choose(int choice);
    void setCameraYaw(float yaw);
    SpeechBubble* hers(std::size_t index) const;
    Routine doHisLine();
    Routine doHerLine(int answer);

    bool choiceOpen = false;  ///< The buttons offer her two answers.
};

}  // namespace zel::game
