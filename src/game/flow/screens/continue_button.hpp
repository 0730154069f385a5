#pragma once
// The in-level Continue and Skip buttons: the widget that slides in by the width
// of its label, what a press does, and the components that decide when the
// buttons show.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/screens/continue_button_type.hpp"

#include <string>

namespace zel::game {

class Level;

/// The button widget: it ends left of its anchor by its label's width plus `offsetX`.
class ContinueButton : public Script {
public:
    static void describe(TypeBuilder<ContinueButton>& type);

    Ref<Text> text;  ///< The label; its object carries the string binding.
    Tween rolloutTween;
    float offsetX = 0;  ///< Canvas units beyond the label's width.

    /// The label changed (a new language, say): slide again.
    void onLabelUpdated(const std::string& label);
    float calculateTargetAnchoredX();

protected:
    void onFirstFrame() override;
    Routine doRollout();
};

/// What a press does. The base hides the button and remembers that the level's button was used.
class ContinueButtonBehavior : public Script {
public:
    static void describe(TypeBuilder<ContinueButtonBehavior>& type);

    virtual void handleButtonShown(Button& button) { (void)button; }
    /// Skip plays a rewarded ad first and acts on its grant; Continue acts at once.
    virtual void handleButtonClicked(Button& button, ContinueButtonType type);
    virtual void handleButtonClicked(Button& button);
    void handleRewardSkipLevel(Button& button);
    void hideAllGuidePointSprites();
};

/// Skips the whole level.
class AdvanceLevelContinueButtonBehavior : public ContinueButtonBehavior {
public:
    static void describe(TypeBuilder<AdvanceLevelContinueButtonBehavior>&) {}
    using ContinueButtonBehavior::handleButtonClicked;
    void handleButtonClicked(Button& button) override;
};

/// Shows Skip after `skipDelay` when an ad is ready, then Continue after a further delay.
class ShowContinueButtonWithDelay : public Script {
public:
    static void describe(TypeBuilder<ShowContinueButtonWithDelay>& type);

    float skipDelay = 0;                         ///< Seconds of game time.
    float additionalDelayIfSkipUnavailable = 0;  ///< Seconds after `skipDelay`, whether or not Skip showed.
    Ref<ContinueButtonBehavior> behavior;
    bool allowSkipButton = true;

    virtual void showButton(ContinueButtonType type);
    virtual void hideButton();
    bool isSpecialLevel() const;

protected:
    void onFirstFrame() override { start(doShowButtons()); }
    void onDisable() override { hideButton(); }
    Routine doShowButtons();
    virtual bool isRewardedVideoAvailable();
};

/// Shows Continue once the enclosing guide step's measure is done by `progress`.
class ShowContinueButtonOnProgress : public Script {
public:
    static void describe(TypeBuilder<ShowContinueButtonOnProgress>& type);

    float progress = 0.5f;  ///< Done parts (1 - measure), 0..1.
    Ref<ContinueButtonBehavior> behavior;

    void handleProgressReached(bool reached);
    void showButton(ContinueButtonType type);

protected:
    void onFirstFrame() override;
};

/// Lets a level allow or forbid Skip on a delayed button, from level 18 on.
class SetAllowSkipOnContinueButton : public Script {
public:
    static void describe(TypeBuilder<SetAllowSkipOnContinueButton>& type);

    Ref<ShowContinueButtonWithDelay> button;
    bool allowSkipButton = true;
    bool requireFeatureFlag = true;  ///< Also needs the remote skip switch.

protected:
    void onEnable() override;
};

}  // namespace zel::game
