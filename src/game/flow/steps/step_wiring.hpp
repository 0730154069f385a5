#pragma once
// Components that steer a level's chain of steps from the template: advance a
// step, rewire which step follows which, switch the IK step's rules, hang
// calls on its advance, and advance on the continue button.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/continue_button.hpp"

#include <string>
#include <vector>

namespace zel::game {

class CutScene;
class IKCutScene;

/// Advances a step on its first frame, or `delay` later; placed below a step, it ends that step.
class AdvanceCutScene : public Script {
public:
    static void describe(TypeBuilder<AdvanceCutScene>& type);

    Ref<CutScene> cutScene;  ///< The nearest step at or above when not set.
    float delay = 0;         ///< Seconds of game time.

    void advanceCutScene();
    CutScene* getCutScene();

private:
    void onFirstFrame() override;
    Routine doAdvance(float seconds);
};

/// Advances a step when any collider enters its trigger volume; the step's own rules decide the rest.
class AdvanceCutSceneTrigger : public Script {
public:
    static void describe(TypeBuilder<AdvanceCutSceneTrigger>& type);
    Ref<CutScene> cutScene;

private:
    void onTriggerBegin(Collider& other) override;
};

/// Makes `next` follow `previous`, `delay` after being enabled (at least a frame), when the switch allows.
class AssignNextCutScene : public Script {
public:
    static void describe(TypeBuilder<AssignNextCutScene>& type);

    Ref<CutScene> previous;
    Ref<CutScene> next;
    bool requireDynamicCutSceneSkipFeature = true;  ///< Only with the remote switch on, when the switches exist.
    float delay = 0;                                ///< Seconds of game time.

private:
    void onEnable() override;
    Routine doAssign(float seconds);
};

/// Makes `next` follow `previous` when enabled, and may advance `previous` at once.
class SetNextCutScene : public Script {
public:
    static void describe(TypeBuilder<SetNextCutScene>& type);

    Ref<CutScene> previous;
    Ref<CutScene> next;
    bool advanceImmediately = false;
    bool waitForEndOfFrame = false;  ///< Rewire at the end of the frame instead of within the enable.

private:
    void onEnable() override;
    Routine doSetAtEndOfFrame();
    void apply();
};

/// Switches whether an IK step advances once its guide points were autocompleted.
class SetCutSceneAdvanceWhenAutocompleted : public Script {
public:
    static void describe(TypeBuilder<SetCutSceneAdvanceWhenAutocompleted>& type);
    Ref<IKCutScene> cutScene;
    bool advanceWhenAutocompleted = false;

private:
    void onEnable() override;
};

/// Lifts an IK step's block on advancing.
class EnableCutSceneAdvancement : public Script {
public:
    static void describe(TypeBuilder<EnableCutSceneAdvancement>& type);
    Ref<IKCutScene> cutScene;

private:
    void onEnable() override;
};

/// Hangs parameterless calls on the advance of the IK step at or above it: methods[i] on targets[i].
class AssignCallbackToParentIKCutSceneAdvanceListener : public Script {
public:
    static void describe(TypeBuilder<AssignCallbackToParentIKCutSceneAdvanceListener>& type);

    std::vector<Ref<Component>> targets;
    std::vector<std::string> methods;  ///< Operation names, entry i for target i.

    void registerCallback(Component& component, const std::string& operation);

private:
    bool assigned = false;  ///< The calls go on the step once, however often this is enabled.

    void onEnable() override;
    Routine doAssign();
};

/// Continue advances the level's current step a frame after the press.
class AdvanceCutSceneContinueButtonBehavior : public ContinueButtonBehavior {
public:
    static void describe(TypeBuilder<AdvanceCutSceneContinueButtonBehavior>&) {}
    using ContinueButtonBehavior::handleButtonClicked;
    void handleButtonClicked(Button& button) override;

protected:
    Routine doAdvanceNextFrame();
};

/// The same for IK steps, which then solve the remaining points more slowly.
class AdvanceIKCutSceneContinueButtonBehavior : public ContinueButtonBehavior {
public:
    static void describe(TypeBuilder<AdvanceIKCutSceneContinueButtonBehavior>&) {}
    using ContinueButtonBehavior::handleButtonClicked;
    void handleButtonClicked(Button& button) override;

protected:
    Routine doAdvanceNextFrame();
};

/// Continue first solves every blend-shape guide point of the level, then advances its current step.
class AdvanceBlendShapeCutSceneContinueButtonBehavior : public ContinueButtonBehavior {
public:
    static void describe(TypeBuilder<AdvanceBlendShapeCutSceneContinueButtonBehavior>& type);

    static constexpr float kAutocompleteSeconds = 0.25f;
    static constexpr float kWaitSeconds = 0.5f;
    bool autocomplete = true;  ///< Off: advance within the press.

    using ContinueButtonBehavior::handleButtonClicked;
    void handleButtonClicked(Button& button) override;

private:
    Routine doAutocompleteAndAdvance();
};

}  // namespace zel::game
