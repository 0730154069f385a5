#pragma once
// The last step of a level's chain: finishes the level with success,
// celebrates, and after a pause hands the level to the game manager.

#include "game/flow/level/level_end.hpp"
#include "game/flow/steps/cut_scene.hpp"

namespace zel::game {

class LevelCompletionCutScene : public CutScene {
public:
    static void describe(TypeBuilder<LevelCompletionCutScene>& type);

    float delayBeforeShowingConfetti = 0;  ///< Seconds between finishing and the celebration.
    float delayBeforeCompletion = 1.5f;    ///< Seconds between the celebration and the result screen.
    LevelCompletionCelebration::CelebrationType celebrationType = LevelCompletionCelebration::CelebrationType::Normal;
    bool celebrated = false;  ///< The sound, effect and haptic have played.
    bool handedOver = false;  ///< The level went to the game manager's completion.

    /// The last step never moves on: a late press or the debug button must not end its routines.
    void advanceCutScene() override {}

private:
    void onFirstFrame() override;
    Routine doHandleLevelCompletion(Ref<BlendShapeLevel> level);
    Routine doHideTitleAndThumbnail();
};

}  // namespace zel::game
