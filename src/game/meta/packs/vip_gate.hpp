#pragma once
// The gate of a VIP level: an intro screen over the level that offers play, or,
// while the level is locked, a claim paid with a rewarded ad and a no-thanks
// that skips the level or opens the store.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/services/localization/localized_texts.hpp"

namespace zel::game {

class SpecialAdProgressionItemModel;
class SpecialLevelDefinition;

/// The intro screen; the gate drives it.
class SpecialLevelIntroUI : public UIManager {
public:
    static void describe(TypeBuilder<SpecialLevelIntroUI>& type);
    Ref<Button> playButton;
    Ref<Button> claimButton;
    Ref<Button> noThanksButton;
    Ref<Text> title;
};

/// On the root of a VIP level template.
class SpecialLevel : public Script {
public:
    static void describe(TypeBuilder<SpecialLevel>& type);

    Ref<SpecialAdProgressionItemModel> model;  ///< Given by the definition when the instance is made.
    Ref<Object> playSceneObject;               ///< The playable content, activated on play.
    float delayBeforeShowingIntroUi = 0;       ///< Seconds.
    LocalizedTitle title;
    LocalizedTitle buttonTitle;
    Ref<SpecialLevelIntroUI> ui;  ///< The intro screen while it shows.
    bool gameplayUiWasHidden = false;
    Ref<SpecialLevelDefinition> definition;
    bool showIntroUi = true;

    void handlePlayClicked();
    void handleNoThanksClicked();
    /// The rewarded ad was granted.
    void enablePlayButton();

protected:
    void onFirstFrame() override { start(doShowIntro()); }
    void onDisable() override;

private:
    Routine doShowIntro();
    void closeIntro();
    void setActiveButton(Button* button);
    bool left = false;       ///< Played or declined: every way out acts once.
    bool adRunning = false;  ///< A rewarded ad is up; a second claim waits for it.
};

}  // namespace zel::game
