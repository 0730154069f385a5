#pragma once
// Ending a level, reacting to its end, and adapting the next one's difficulty.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/steps/cut_scene.hpp"

namespace zel::game {

class Level;
class BlendShapeLevel;

/// Base of actions that run when the level controller finishes.
class LevelCompletionAction : public Script {
public:
    static void describe(TypeBuilder<LevelCompletionAction>& type);
    void handleLevelFinished(BlendShapeLevel& level);

protected:
    virtual Routine doHandleLevelFinished(Ref<BlendShapeLevel> level) = 0;
};

/// Spawns the celebration effect that the completion step asks for.
class LevelCompletionCelebration : public CutScene {
public:
    enum class CelebrationType : int { Normal = 0, Love = 1, None = 2 };
    static void describe(TypeBuilder<LevelCompletionCelebration>& type);
    Ref<Object> normalEffectTemplate;
    Ref<Object> loveEffectTemplate;
    void celebrate(CelebrationType type);
};

/// How long the last level took, and whether the next should be easier. Static for the whole run.
class PlayerSkillTracker {
public:
    static inline float levelStartTimestamp = 0;
    static inline float lastLevelDuration = 0;
    static inline float dynamicDifficultyDelay = 17;

    static void handleLevelLoaded(Level& level);
    static void handleLevelUnloaded(Level& level);
    static bool shouldLevelBeEasy();
    static bool isStoryLevel(Level* level);
};

}  // namespace zel::game
