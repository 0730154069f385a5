/*
 * Small components that let scene content steer the chain of steps: they advance a step, relink
 * its next, change an IK step's switches, attach listeners to it, or pass a continue button press
 * to the level's current step. They act when enabled, on the first frame, or on a trigger or
 * click, some through a routine that waits first. Relinking has to happen before the earlier step
 * hands over, because CutScene::advanceCutScene reads next at that moment.
 */
#include "game/flow/steps/step_wiring.hpp"

#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/steps/cut_scene.hpp"
#include "game/flow/steps/guide_steps.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/points/guide_point.hpp"

#include <algorithm>

namespace zel::game {

namespace {
/// The enclosing level's current step, told that the continue button advanced it.
void advanceCurrentStepByButton(const Transform& from) {
    // The cast gives null for a level that is not a BlendShapeLevel, and the press then does
    // nothing.
    auto* level = dynamic_cast<BlendShapeLevel*>(TransformExtensions::findLevelParent(from));
    // Goes through the virtual button method, so a step can tell a press from other advances, as
    // the IK step does.
    if (level && level->currentCutScene) level->currentCutScene->advanceCutSceneByContinueButton();
}
}  // namespace

void AdvanceCutScene::describe(TypeBuilder<AdvanceCutScene>& type) {
    type.field("cutScene", &AdvanceCutScene::cutScene)
        .field("delay", &AdvanceCutScene::delay)
        .operation("advanceCutScene", &AdvanceCutScene::advanceCutScene);
}

CutScene* AdvanceCutScene::getCutScene() {
    // An assigned step wins; otherwise the one found at the first need is kept for later calls.
    if (!cutScene) cutScene = TransformExtensions::findParent<CutScene>(transform(), true);
    return cutScene.get();
}

void AdvanceCutScene::advanceCutScene() {
    if (CutScene* step = getCutScene()) step->advanceCutScene();
}

void AdvanceCutScene::onFirstFrame() {
    // Exactly zero advances within the first frame; other values go through the waiting routine.
    if (delay == 0)
        advanceCutScene();
    else
        start(doAdvance(delay));
}

Routine AdvanceCutScene::doAdvance(float wait) {
    co_await seconds(wait);
    advanceCutScene();
}

void AdvanceCutSceneTrigger::describe(TypeBuilder<AdvanceCutSceneTrigger>& type) {
    type.field("cutScene", &AdvanceCutSceneTrigger::cutScene);
}

void AdvanceCutSceneTrigger::onTriggerBegin(Collider&) {
    // The collider is not examined, so whichever one begins the trigger advances the step. Repeats
    // are left to the step, which refuses them once its object is inactive.
    if (cutScene) cutScene->advanceCutScene();
}

void AssignNextCutScene::describe(TypeBuilder<AssignNextCutScene>& type) {
    type.field("previous", &AssignNextCutScene::previous)
        .field("next", &AssignNextCutScene::next)
        .field("requireDynamicCutSceneSkipFeature", &AssignNextCutScene::requireDynamicCutSceneSkipFeature)
        .field("delay", &AssignNextCutScene::delay);
}

void AssignNextCutScene::onEnable() {
    // Missing feature flags count as permission: the assignment is dropped only when the flags
    // exist and the skip is off.
    if (requireDynamicCutSceneSkipFeature && FeatureFlags::Instance && !FeatureFlags::Instance->dynamicCutSceneSkip)
        return;
    start(doAssign(delay));
}

Routine AssignNextCutScene::doAssign(float wait) {
    co_await seconds(wait);
    // An empty next is written as well, which makes previous the end of its chain.
    if (previous) previous->next = next;
}

void SetNextCutScene::describe(TypeBuilder<SetNextCutScene>& type) {
    type.field("previous", &SetNextCutScene::previous)
        .field("next", &SetNextCutScene::next)
        .field("advanceImmediately", &SetNextCutScene::advanceImmediately)
        .field("waitForEndOfFrame", &SetNextCutScene::waitForEndOfFrame);
}

void SetNextCutScene::onEnable() {
    if (waitForEndOfFrame)
        start(doSetAtEndOfFrame());
    else
        apply();
}

Routine SetNextCutScene::doSetAtEndOfFrame() {
    co_await endOfFrame();
    apply();
}

void SetNextCutScene::apply() {
    if (!previous) return;
    // Written before the advance, which reads it; in the reverse order a plain step would activate
    // its old successor.
    previous->next = next;
    if (advanceImmediately) previous->advanceCutScene();
}

void SetCutSceneAdvanceWhenAutocompleted::describe(TypeBuilder<SetCutSceneAdvanceWhenAutocompleted>& type) {
    type.field("cutScene", &SetCutSceneAdvanceWhenAutocompleted::cutScene)
        .field("advanceWhenAutocompleted", &SetCutSceneAdvanceWhenAutocompleted::advanceWhenAutocompleted);
}

void SetCutSceneAdvanceWhenAutocompleted::onEnable() {
    // Turning this on after the IK step's onCreate comes too late for it to collect its points, so
    // canComplete then tests an empty list and returns true.
    if (cutScene) cutScene->advanceWhenAutocompleted = advanceWhenAutocompleted;
}

void EnableCutSceneAdvancement::describe(TypeBuilder<EnableCutSceneAdvancement>& type) {
    type.field("cutScene", &EnableCutSceneAdvancement::cutScene);
}

void EnableCutSceneAdvancement::onEnable() {
    // Lifts the block without advancing. The IK step cleared levelCompletionTriggered when it
    // refused, so its regular check can try again.
    if (cutScene) cutScene->disableAdvancement = false;
}

void AssignCallbackToParentIKCutSceneAdvanceListener::describe(
    TypeBuilder<AssignCallbackToParentIKCutSceneAdvanceListener>& type) {
    type.field("targets", &AssignCallbackToParentIKCutSceneAdvanceListener::targets)
        .field("methods", &AssignCallbackToParentIKCutSceneAdvanceListener::methods);
}

void AssignCallbackToParentIKCutSceneAdvanceListener::registerCallback(Component& component,
                                                                       const std::string& operation) {
    // The two lists grow together because doAssign pairs them by index. Entries added after the
    // listeners have been attached are not picked up.
    targets.push_back(&component);
    methods.push_back(operation);
}

void AssignCallbackToParentIKCutSceneAdvanceListener::onEnable() {
    // assigned is set only once an IK step has been found, so a component enabled without one
    // above it tries again the next time it is enabled.
    if (!assigned) start(doAssign());
}

Routine AssignCallbackToParentIKCutSceneAdvanceListener::doAssign() {
    // The lists are read after this wait, so callbacks registered in the meantime are included.
    co_await nextFrame();
    if (assigned) co_return;  // enabled twice within the frame
    IKCutScene* step = TransformExtensions::findParent<IKCutScene>(transform(), true);
    if (!step) co_return;
    assigned = true;
    // Uneven lists are cut to the shorter one: three targets and two methods give two listeners.
    size_t count = std::min(targets.size(), methods.size());
    for (size_t i = 0; i < count; ++i) {
        Ref<Component> target = targets[i];
        std::string name = methods[i];
        if (!target || !target->typeInfo()) continue;
        const OperationInfo* operation = target->typeInfo()->findOperation(name);
        // Unknown operations are skipped, and so are those that take a parameter, since the event
        // has no argument to pass on.
        if (!operation || operation->parameter) continue;
        // The call belongs to its target and ends quietly with it.
        step->advanceListeners.addListener(*target, [target, name] {
            if (target) NamedComponents::call(target.get(), name);
        });
    }
}

void AdvanceCutSceneContinueButtonBehavior::handleButtonClicked(Button& button) {
    ContinueButtonBehavior::handleButtonClicked(button);
    // The advance waits a frame, so the base handling of the click has returned before the step,
    // which may hold this button, is deactivated.
    start(doAdvanceNextFrame());
}

Routine AdvanceCutSceneContinueButtonBehavior::doAdvanceNextFrame() {
    co_await nextFrame();
    advanceCurrentStepByButton(transform());
}

void AdvanceIKCutSceneContinueButtonBehavior::handleButtonClicked(Button& button) {
    ContinueButtonBehavior::handleButtonClicked(button);
    // Takes the same path as the plain version; the IK step's own button override is what selects
    // the longer autocompletion.
    start(doAdvanceNextFrame());
}

Routine AdvanceIKCutSceneContinueButtonBehavior::doAdvanceNextFrame() {
    co_await nextFrame();
    advanceCurrentStepByButton(transform());
}

void AdvanceBlendShapeCutSceneContinueButtonBehavior::describe(
    TypeBuilder<AdvanceBlendShapeCutSceneContinueButtonBehavior>& type) {
    type.field("autocomplete", &AdvanceBlendShapeCutSceneContinueButtonBehavior::autocomplete);
}

void AdvanceBlendShapeCutSceneContinueButtonBehavior::handleButtonClicked(Button& button) {
    ContinueButtonBehavior::handleButtonClicked(button);
    // Without autocompletion the step is advanced within the click itself, with no frame in
    // between.
    if (autocomplete)
        start(doAutocompleteAndAdvance());
    else
        advanceCurrentStepByButton(transform());
}

Routine AdvanceBlendShapeCutSceneContinueButtonBehavior::doAutocompleteAndAdvance() {
    if (Level* level = TransformExtensions::findLevelParent(transform())) {
        // Blend-shape points are found by their registered type name: levels without them have none.
        std::vector<Ref<GuidePoint>> points;
        for (Component* c : NamedComponents::findAll(level->transform(), "BlendShapeGuidePoint", 10))
            if (auto* point = dynamic_cast<GuidePoint*>(c)) points.push_back(point);
        // The points are gathered as Ref before the first is autocompleted, so one that disappears
        // during the loop is skipped.
        for (auto& point : points) {
            if (!point) continue;
            hideAllGuidePointSprites();
            point->autocomplete(kAutocompleteSeconds);
        }
    }
    // This wait is separate from kAutocompleteSeconds: raising that constant alone could let the
    // step advance before its points have finished.
    co_await seconds(kWaitSeconds);
    advanceCurrentStepByButton(transform());
}

}  // namespace zel::game
