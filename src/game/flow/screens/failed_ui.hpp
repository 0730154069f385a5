#pragma once
// The level-failed screen: try again, skip the level after a rewarded ad, or,
// on special levels while online, leave the pack level.

#include "engine/localization/localized_string.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <string>

namespace zel::game {

class BlendShapeGameOverUI : public UIManager {
public:
    static void describe(TypeBuilder<BlendShapeGameOverUI>& type);

    Ref<Button> skipButton;
    Ref<Button> tryAgainButton;
    Ref<Object> exitButtonPanel;
    Ref<Text> titleText;  ///< The subtitle line, bound to a localized string when its object has a binding.

    void handleSkipButtonClicked();
    /// The skip ad paid: the level counts as skipped and the game moves on, once.
    void handleSkipRewardGranted();
    void handleExitClick();
    /// Shows `fallback` at once, then the localized entry when it names one and the subtitle has a binding.
    void setSubtitle(const LocalizedString& localizedString, const std::string& fallback);

protected:
    void onFirstFrame() override;
};

}  // namespace zel::game
