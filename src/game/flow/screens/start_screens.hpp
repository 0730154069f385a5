#pragma once
// The smaller screens of the level flow: the start screen, the loading bar, the
// settings panel and dialog, the modal message dialog, and two screens with no
// behaviour of their own.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/localization/localized_string.hpp"
#include "engine/scene/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <functional>
#include <string>

namespace zel {
class StringBinding;
}  // namespace zel

namespace zel::game {

class CutScene;
class WorldTransitionEffect;

/// Shown over a freshly loaded level; its play button starts it.
class UIStart : public UIManager {
public:
    static void describe(TypeBuilder<UIStart>& type);
    Ref<Text> titleText;  ///< Shows the game's name.

protected:
    void onFirstFrame() override { start(doShow()); }
    Routine doShow();
};

/// A bar that fills by elapsed time or by what a loader reports, and leaves once it passes full.
class UILoadingBar : public UIManager {
public:
    static void describe(TypeBuilder<UILoadingBar>& type);

    static constexpr const char* progressImageName = "LevelProgressBar";

    Ref<RectTransform> progressBar;  ///< Found by name on the first frame.
    float progressBarWidth = 0;      ///< Measured once, while the bar is full.
    bool finished = false;
    float minProgress = 0;  ///< The bar range that progress 0..1 maps onto.
    float maxProgress = 1;
    float progress = 0.1f;  ///< 0..1; set to 0 on the first frame.
    bool updateProgressBasedOnElapsedTime = true;
    float loadingDuration = 2;                 ///< Seconds for the elapsed-time fill from 0 to 1.
    bool finishWhenProgressReachedOne = true;  ///< Leave once progress passes 1 (exactly 1 stays).
    Ref<Image> logo;
    bool animateLogo = false;

    void setProgress(float p);
    /// Zooms the logo in, then calls `callback`.
    void zoominAndCallback(std::function<void()> callback);

protected:
    void onFirstFrame() override;
    void onUpdate() override;
};

/// The settings panel: sound, privacy and consent, and the developer unlock behind the sound button.
class UISettingsPanel : public Script {
public:
    static void describe(TypeBuilder<UISettingsPanel>& type);

    Ref<Button> settingsButton;
    Ref<Button> privacyButton;
    Ref<Button> hapticsButton;
    Ref<Button> soundButton;
    Ref<Button> trackingConsentButton;
    int tapCount = 0;             ///< Sound-button taps, for the panel's life.
    bool activeKeyboard = false;  ///< The unlock's keyboard is open.

    void handleSettingsButtonClick();
    void handlePrivacyButtonClick();
    void handleTrackingConsentButtonClick();
    void handleSoundButtonClick();
    /// Flips the haptics switch for this run. The name is spelled so: templates bind to it.
    void hndleHapticsButtonClick();
    bool isTrackingConsentRequired() const;
    void refreshButtonState();
    /// Fades a switched-off button to half alpha, and shows its "Switch/On" or "Switch/Off" child to match.
    void updateButtonState(Button* button, bool disabled);
    void activateDebugMode();

protected:
    void onEnable() override;
    void onUpdate() override;

private:
    void closeKeyboard();
};

/// A dialog screen holding the settings.
class SettingsDialogUI : public UIManager {
public:
    static void describe(TypeBuilder<SettingsDialogUI>& type);
    Ref<RectTransform> dialog;

protected:
    void onFirstFrame() override { start(doShow()); }
    Routine doShow();
};

/// A message with a title; red close button and bar for a failure.
class UIModalTextDialog : public UIManager {
public:
    static void describe(TypeBuilder<UIModalTextDialog>& type);

    Ref<StringBinding> titleText;
    Ref<StringBinding> messageText;
    Ref<Image> closeButton;
    Ref<Image> barImage;
    Ref<Sprite> redCloseButtonSprite;
    Ref<Sprite> redBarImageSprite;
    Ref<RectTransform> dialog;
    std::string modalId;  ///< Compared exactly by hideModalById.

    void setMessage(const LocalizedString& title, const LocalizedString& message, bool success);
    void setMessage(const std::string& title, const std::string& message, bool success);
    void moveDialog(float dx, float dy);

private:
    void showSuccess(bool success);
};

/// A bonus level's intro, placed in its template: a bobbing title and chest over a world effect, and a
/// play button that starts the level's first step.
class BonusLevelIntroUI : public UIManager {
public:
    static void describe(TypeBuilder<BonusLevelIntroUI>& type);

    Ref<Text> titleText;
    Ref<Image> chestImage;
    Ref<Button> playButton;
    Ref<WorldTransitionEffect> worldEffectTemplate;
    Ref<WorldTransitionEffect> worldEffectInstance;  ///< Made on the first frame.
    Ref<CutScene> cutSceneToAdvance;
    bool wasHidden = false;

    void handlePlayClicked();
    using UIManager::hideAndDestroy;
    void hideAndDestroy(float duration) override;

protected:
    void onFirstFrame() override { start(doShow()); }
    void onDisable() override;

private:
    Routine doShow();
    /// Bobs `rect` by `rise` (pixels) without end, taking `up` seconds there and `down` back.
    void bob(RectTransform& rect, float rise, float up, float down);
};

class UIPoleDancingAd : public UIManager {
public:
    static void describe(TypeBuilder<UIPoleDancingAd>& type);
    void handleClaimClick() {}
    void handleNoThanksClick() {}
};

class EmergencyAlertUI : public UIManager {
public:
    static void describe(TypeBuilder<EmergencyAlertUI>&) {}
};

}  // namespace zel::game
