#pragma once
// A level is played as a chain of steps, one active at a time. A step ends by
// deactivating its own object and activating `next`.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <vector>

namespace zel::game {

class BlendShapeLevel;
class GuidePoint;
class InputManager;
class ProgressProvider;

/// The base of every step.
class CutScene : public Script {
public:
    static void describe(TypeBuilder<CutScene>& type);

    Ref<BlendShapeLevel> level;  ///< Found at or above the step when not set.
    Ref<CutScene> next;

    /// Ends this step and activates `next`; does nothing once the step's object is inactive.
    virtual void advanceCutScene();
    virtual void advanceCutSceneWithDelay(float delay);
    virtual void advanceCutSceneByProgressProvider() { advanceCutScene(); }
    virtual void advanceCutSceneByContinueButton() { advanceCutScene(); }

protected:
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override {}
    Routine doAdvanceCutSceneWithDelay(float delay);
    /// Fills `level` from the nearest controller at or above the step when it is not set.
    void findLevel();
};

/// Ends when its progress measure shows the player has solved it.
class GuideCutScene : public CutScene {
public:
    static void describe(TypeBuilder<GuideCutScene>& type);

    Ref<ProgressProvider> progressProvider;
    float progressToFinish = 0.2f;  ///< Completes while the measure is strictly below this.
    std::vector<Ref<GuidePoint>> guidePointsToActivate;
    bool avoidDelayIfTouchUpAndProgressAchieved = true;
    bool allowAdvanceByProgressProvider = true;

    void setAllowAdvanceByProgressProvider(bool b) { allowAdvanceByProgressProvider = b; }
    virtual bool canComplete();
    void handleTouchToggled(bool touchDown);
    void checkLevelCompletion(bool delayBeforeFinish);

protected:
    bool levelCompletionTriggered = false;  ///< Spent by the first advance through the measure.

    void onCreate() override;
    void onFirstFrame() override;
    void onDisable() override;

private:
    Ref<InputManager> listenedInput;

    Routine monitorCutSceneCompletion();
    Routine doCheckLevelCompletion(bool delayBeforeFinish);
    Routine doAdvanceCutSceneWithSuccess(bool delayBeforeFinish);
};

/// Not a step: a plain marker that takes no part in the chain.
class TransformCutScene : public Script {
public:
    static void describe(TypeBuilder<TransformCutScene>&) {}
};

}  // namespace zel::game
