/*
 * Registers the classes of the completion, failure, start and settings screens, with their buttons
 * and widgets, in one call. The function names one type per line and passes nothing between the
 * lines, so its whole effect lies in the type registry behind Types.
 */
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/screens/continue_button.hpp"
#include "game/flow/screens/customisations.hpp"
#include "game/flow/screens/failed_ui.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "game/flow/screens/widgets.hpp"
#include "game/game_types.hpp"

namespace zel::game {

// A class takes part only through its own line here, so a new screen or customisation needs its
// header included above and a Types::get call below.
void registerResultScreensTypes() {
    // The names are matched by position and carry no values, so swapping them would swap the
    // meaning of the two choices.
    Types::enumeration<ContinueButtonType>({"Continue", "Skip"});
    Types::get<UIComplete>();
    Types::get<BlendShapeCompleteUI>();
    Types::get<BlendShapeGameOverUI>();
    Types::get<ContinueButton>();
    Types::get<ContinueButtonBehavior>();
    Types::get<AdvanceLevelContinueButtonBehavior>();
    Types::get<ShowContinueButtonWithDelay>();
    Types::get<ShowContinueButtonOnProgress>();
    Types::get<SetAllowSkipOnContinueButton>();
    Types::get<UIStart>();
    Types::get<UILoadingBar>();
    Types::get<UISettingsPanel>();
    Types::get<SettingsDialogUI>();
    Types::get<UIModalTextDialog>();
    Types::get<UIPoleDancingAd>();
    Types::get<EmergencyAlertUI>();
    Types::get<BonusLevelIntroUI>();
    Types::get<WiggleButton>();
    Types::get<AlertWiggleButton>();
    Types::get<ButtonText>();
    Types::get<PointArrowUIAnimatonEffect>();
    Types::get<RollInFromBottom>();
    Types::get<PointerListener>();
    Types::get<ExpandableTabButton>();
    Types::get<DraggableImage>();
    Types::get<CutoutMaskImage>();
    Types::get<UISelectionBoxButtonText>();
    Types::get<CompletionUICustomization>();
    Types::get<FailUICustomization>();
    Types::get<TitleCompletionUICustomization>();
    // The spelling is that of the class itself, so it has to change in both places or neither.
    Types::get<SetTitleFailUICutomization>();
    Types::get<SetButtonTextFailUICustomization>();
    Types::get<MessageFeedback>();
    Types::get<MessageFeedbackText>();
}

}  // namespace zel::game
