#pragma once
// Ending a level, reacting to its end, and adapting the next one's difficulty.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/steps/cut_scene.hpp"

namespace zel::game {

class Level;
class BlendShapeLevel;

/// Finishes the enclosing level each time its object is enabled by the level's events.
class FinishLevel : public Script {
public:
    static void describe(TypeBuilder<FinishLevel>& type);
    bool finishWithSuccess = false;  ///< Success, or else failure.
    bool advanceLevel = false;       ///< After a success, go straight on to the next level.

private:
    void onEnable() override;
};

/// Fails the enclosing level some time after its object is enabled.
class FailLevel : public Script {
public:
    static void describe(TypeBuilder<FailLevel>& type);
    float delay = 0;  ///< Seconds of game time before failing.

private:
    void onEnable() override { start(doFail(delay)); }
    Routine doFail(float wait);
};

/// Base of actions that run when the level controller finishes.
class LevelCompletionAction : public Script {
public:
    static void describe(TypeBuilder<LevelCompletionAction>& type);
    /// Starts the action's routine on the action's own object.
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
    float effectSeconds = 5;  ///< Game time an effect is kept before it is destroyed; longer than it plays.
    /// Spawns the effect of that kind under this object, at its origin, for `effectSeconds`; None spawns nothing.
    void celebrate(CelebrationType type);

protected:
    void onFirstFrame() override {}
};

/// How long the last level took, and whether the next should be easier. Static for the whole run.
class PlayerSkillTracker {
public:
    static inline float levelStartTimestamp = 0;      ///< Game time when the current level loaded.
    static inline float lastLevelDuration = 0;        ///< Seconds from load to unload of the previous level.
    static inline float dynamicDifficultyDelay = 17;  ///< Seconds after which guide points turn easy anyway.
    static constexpr float longLevelSeconds = 17;     ///< A level that took longer makes the next one easy.

    static void handleLevelLoaded(Level& level);
    static void handleLevelUnloaded(Level& level);
    static bool shouldLevelBeEasy();
    /// A level is given and its root carries a story-level marker.
    static bool isStoryLevel(Level* level);
    static void reset();
};

}  // namespace zel::game
