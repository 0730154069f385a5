/*
 * Registers the step, step-wiring and continue-button types in a single call, with the celebration
 * enumeration going first.
 */
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/flow/steps/level_completion_cut_scene.hpp"
#include "game/flow/steps/speech_cut_scene.hpp"
#include "game/flow/steps/step_wiring.hpp"
#include "game/game_types.hpp"

namespace zel::game {

// Nothing here discovers types by itself: a step or wiring script added to one of the included
// headers needs its own line in this list. The list covers both kinds of class, the steps
// themselves and the scripts that rewire or advance them.
void registerStepsTypes() {
    Types::enumeration<LevelCompletionCelebration::CelebrationType>({"Normal", "Love", "None"});
    Types::get<CutScene>();
    Types::get<GuideCutScene>();
    Types::get<TransformCutScene>();
    Types::get<IKCutScene>();
    Types::get<BlendShapeCutScene>();
    Types::get<RagdollCutScene>();
    Types::get<LevelCompletionCutScene>();
    Types::get<SpeechCutScene>();
    Types::get<AdvanceCutScene>();
    Types::get<AdvanceCutSceneTrigger>();
    Types::get<AssignNextCutScene>();
    Types::get<SetNextCutScene>();
    Types::get<SetCutSceneAdvanceWhenAutocompleted>();
    Types::get<EnableCutSceneAdvancement>();
    Types::get<AssignCallbackToParentIKCutSceneAdvanceListener>();
    Types::get<AdvanceCutSceneContinueButtonBehavior>();
    Types::get<AdvanceIKCutSceneContinueButtonBehavior>();
    Types::get<AdvanceBlendShapeCutSceneContinueButtonBehavior>();
}

}  // namespace zel::game
