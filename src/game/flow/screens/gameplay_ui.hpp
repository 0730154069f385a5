#pragma once
// The gameplay screen and its overlay: the title, the guide-point circles, the
// progress bars and the continue and skip buttons.

#include "game/flow/screens/continue_button_type.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"

#include <string>
#include <vector>

namespace zel {
class Text;
}

namespace zel::game {

class BlendShapeLevel;
class ContinueButton;
class ContinueButtonBehavior;
class ProgressManager;

class UIGameplay : public UIManager {
public:
    static void describe(TypeBuilder<UIGameplay>& type);
    Ref<Text> textMessage;
    Ref<Text> levelIndexText;
    void showTextMessage(const std::string& text);

protected:
    void onFirstFrame() override;
};

class BlendShapeGameplayUI : public SpeechBubbleUI {
public:
    static void describe(TypeBuilder<BlendShapeGameplayUI>& type);

    Ref<ContinueButton> continueButton;
    Ref<ContinueButton> skipButton;
    Ref<ContinueButtonBehavior> continueButtonBehavior;
    Ref<ProgressManager> progressManager;     ///< The bar of guide steps.
    Ref<ProgressManager> tapProgressManager;  ///< The second bar.

    void updateGuidePoints(BlendShapeLevel& level);
    void setTitle(const LocalizedString& title);
    void hideThumbnail();
    void hideContinueButton();
    void showContinueButton(ContinueButtonBehavior* behavior, ContinueButtonType type);
    void hideAllGuidePointSprites();
};

}  // namespace zel::game
