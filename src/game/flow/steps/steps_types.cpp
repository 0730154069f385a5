#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/flow/steps/level_completion_cut_scene.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerStepsTypes() {
    Types::enumeration<LevelCompletionCelebration::CelebrationType>({"Normal", "Love", "None"});
    Types::get<CutScene>();
    Types::get<GuideCutScene>();
    Types::get<TransformCutScene>();
    Types::get<IKCutScene>();
    Types::get<BlendShapeCutScene>();
    Types::get<RagdollCutScene>();
    Types::get<LevelCompletionCutScene>();
}

}  // namespace zel::game
