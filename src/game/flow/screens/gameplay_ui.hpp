#pragma once
// The gameplay screen and its overlay: the title and thumbnail, a circle per
// guide point, the progress bars, the continue and skip buttons and the
// buttons around them; also the finger hint and a level's switch for the screen.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/color.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/screens/continue_button.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/scripting/speech/speech_bubbles.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zel {
class StringBinding;
}  // namespace zel

namespace zel::game {

class BlendShapeLevel;
class GuidePointSprite;
class MessageFeedbackText;
class ProgressManager;

class UIGameplay : public UIManager {
public:
    static void describe(TypeBuilder<UIGameplay>& type);

    Ref<Text> textMessage;
    Ref<Text> levelIndexText;
    std::vector<Ref<Button>> buttons;

    /// Pops the text in, upper-cased, holds it a second and fades it out.
    void showTextMessage(const std::string& text);
    /// Hides the level number with the panel it sits on (its parent, when that is not the screen itself).
    void hideLevelIndex();
    using UIManager::hideAndDestroy;
    void hideAndDestroy(float duration) override;

protected:
    void onFirstFrame() override;
};

class BlendShapeGameplayUI : public SpeechBubbleUI {
public:
    static void describe(TypeBuilder<BlendShapeGameplayUI>& type);

    Ref<GuidePointSprite> thinGuidePointImage;   ///< Circle template, an inactive child anchored at the canvas pivot.
    Ref<GuidePointSprite> thickGuidePointImage;  ///< Used while the thicker-circle switch is on.
    Ref<Text> titleText;
    Ref<StringBinding> titleLocalizedTextBinding;  ///< Shows an entry of "Levels".
    Ref<ContinueButton> continueButton;
    Ref<ContinueButton> skipButton;
    Ref<ContinueButtonBehavior> continueButtonBehavior;  ///< Run time: the behaviour of the button last shown.
    Ref<Image> levelThumbnailContainer;
    Ref<Image> levelThumbnailImage;
    Ref<Button> storyButton;
    Ref<Button> storeButton;
    Ref<Button> debugNavigationLeftButton;
    Ref<Button> debugNavigationRightButton;
    Ref<Button> debugNavigationCutSceneRightButton;
    Ref<Button> restartButton;
    Ref<Button> settingsButton;
    Ref<UIManager> settingsUiTemplate;
    Ref<ProgressManager> progressManager;     ///< The bar of guide steps.
    Ref<ProgressManager> tapProgressManager;  ///< The second bar.
    Sequence thumbnailTween;
    Ref<MessageFeedbackText> messageFeedbackText;  ///< Inactive template, copied once per message of the level.

    /// Rebuilds the circles and the thumbnail for the level's guide points.
    void updateGuidePoints(BlendShapeLevel& level);
    GuidePointSprite* getGuidePointSprite() const;
    void hideAllGuidePointSprites();
    /// Key id 0 shows `fallback` and stops localizing the title; otherwise binds entry `keyId` of "Levels".
    void setTitle(std::int64_t keyId, const std::string& fallback);
    /// Shows one of the two buttons; a shown Continue is never replaced by Skip.
    void showContinueButton(ContinueButtonBehavior* behavior, ContinueButtonType type);
    void hideContinueButton();
    void handleLevelFinished() { hideContinueButton(); }
    void handleContinueButtonClicked();
    void handleSkipButtonClicked();
    void hideButtons();
    void hideStoryButton();
    void hideStoreButton();
    void hideThumbnail();
    void handleSettingsClick();
    void handleStoryButtonClick();
    void toggleShading();
    void loadNextLevel();
    void loadPrevLevel();
    void debugAdvanceCutScene();

private:
    void onCreate() override;
    void onFirstFrame() override;
    void clicked(Ref<ContinueButton>& button, ContinueButtonType type);
    void updateMessageFeedbacks(BlendShapeLevel& level);
    void setActive(Ref<Button>& button, bool active);

    float containerAlpha = 1;  ///< The thumbnail frame's authored alpha, taken before anything hides it.
    float pictureAlpha = 1;
};

/// A level's thumbnail; the overlay shows it beside, or after a delay instead of, the title.
class LevelThumbnail : public Script {
public:
    static void describe(TypeBuilder<LevelThumbnail>& type);
    Ref<Sprite> sprite;
    Color color = Color::white();    ///< Tint of the picture.
    Color bgColor = Color::white();  ///< Colour of the frame; white keeps the frame's own.
    float delayBeforeShowing = 0;    ///< Seconds the title shows first.
};

/// A hint button that sweeps a finger from each unsolved IK circle to its target.
class FingerHintUI : public Script {
public:
    static void describe(TypeBuilder<FingerHintUI>& type);

    Ref<Button> fingerHintButton;  ///< Inactive in the template.
    Ref<Image> fingerImage;
    Ref<GuidePointSprite> followedGuidePointSprite;
    bool moving = false;

    void showHint();
    bool isFingerHintApplicableToCurrentLevel();
    Routine doFindNext(float delay);

private:
    void onFirstFrame() override { start(doOfferHint()); }
    void onUpdate() override;
    Routine doOfferHint();
    bool following = false;  ///< A circle was taken, so its loss must hide the finger.
};

/// Hides the gameplay screen, or brings it back, on its first frame.
class ShowOrHideGameplayUI : public Script {
public:
    static void describe(TypeBuilder<ShowOrHideGameplayUI>& type);
    bool hide = true;

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
