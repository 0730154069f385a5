#pragma once
// The guide steps of the three kinds of pose level: inverse kinematics, blend
// shapes and ragdolls. Each advances at most once, and only while it is the
// active step.

#include "engine/scene/event.hpp"
#include "game/flow/steps/cut_scene.hpp"

namespace zel::game {

/// The step of IK pose levels; also completes once its guide points have been autocompleted.
class IKCutScene : public GuideCutScene {
public:
    static void describe(TypeBuilder<IKCutScene>& type);

    bool disableIKOnCompletion = true;           ///< Switch the level's solvers and puppets off when advancing.
    bool disableGuidePointsOnCompletion = true;  ///< Hide the level's IK guide points when advancing.
    bool autosolveOnCompletion = true;           ///< Autocomplete every guide point before moving on.
    bool advanceWhenAutocompleted = false;
    Event<> advanceListeners;  ///< Once, when the step starts advancing.
    bool disableAdvancement = false;

    void setDisableAdvancement(bool b) { disableAdvancement = b; }
    void advanceCutScene() override;
    void advanceCutSceneByContinueButton() override;
    bool canComplete() override;

    /// The measure of the IK step of the level that `inside` belongs to; null with no level, step or measure.
    static ProgressProvider* measureOfLevel(Transform& inside);

protected:
    void onCreate() override;

private:
    bool advanced = false;
    bool advancedByContinueButton = false;
    std::vector<Ref<GuidePoint>> autocompletingGuidePoints;

    Routine doAdvance();
};

/// The step of blend-shape levels; when solved it may offer the continue button and wait for it.
class BlendShapeCutScene : public GuideCutScene {
public:
    static void describe(TypeBuilder<BlendShapeCutScene>& type);

    bool disableGuidePointsOnCompletion = true;
    Event<> advanceListeners;
    bool showContinueButtonWhenProgressAchieved = true;
    float delayBeforeAdvance = 0.5f;  ///< Seconds between hiding the guide points and moving on.

    void advanceCutScene() override;
    void advanceCutSceneByProgressProvider() override;

private:
    bool advanced = false;

    Routine doAdvance();
    Routine doShowContinueButton();
    Routine doAwaitFullCompletion();
};

/// The step of ragdoll levels: advances once, after a short pause.
class RagdollCutScene : public GuideCutScene {
public:
    static void describe(TypeBuilder<RagdollCutScene>& type);

    Event<> advanceListeners;
    float delayBeforeAdvance = 0.5f;  ///< Seconds.

    void advanceCutScene() override;

private:
    bool advanced = false;

    Routine doAdvance();
};

}  // namespace zel::game
