/*
 * Registers the overlay, transition, progress and speech-bubble classes with the type registry,
 * one Types::get call per class and no state kept here.
 */
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/progress_bubbles.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/game_types.hpp"

namespace zel::game {

// Header-only classes such as ClearTitle, whose describe is empty, are listed like the others: a
// class gets its entry from its line here, not from having fields to describe.
void registerScreensTypes() {
    Types::get<UIManager>();
    Types::get<UITransition>();
    Types::get<CircleWorldTransition>();
    Types::get<UICircleTransition>();
    Types::get<TransitionFade>();
    Types::get<WorldTransitionEffect>();
    Types::get<UIGameplay>();
    Types::get<BlendShapeGameplayUI>();
    Types::get<LevelThumbnail>();
    Types::get<FingerHintUI>();
    Types::get<ShowOrHideGameplayUI>();
    Types::get<ProgressManager>();
    Types::get<TapTapProgressEffect>();
    Types::get<ProgressBar>();
    Types::get<ProgressCircle>();
    Types::get<LoadingProgressCircle>();
    Types::get<SetTitle>();
    Types::get<ClearTitle>();
    Types::get<ProgressBarSpeechBubble>();
    Types::get<ProgressBarSpeechBubbleSprite>();
    Types::get<SetSpeechBubbleText>();
}

}  // namespace zel::game
