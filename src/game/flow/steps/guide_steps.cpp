/*
 * Ends the three kinds of guide step, each with its own closing work between the request and the
 * hand-over. Each advanceCutScene override admits one request through its advanced flag and starts
 * doAdvance, which ends with the base CutScene::advanceCutScene, the call that deactivates the
 * step. The IK step can also complete on autocompleted points and can be blocked from advancing.
 * The blend-shape step can offer a continue button first, while it waits for its points.
 */
#include "game/flow/steps/guide_steps.hpp"

#include "engine/ik/full_body_ik.hpp"
#include "engine/ragdoll/puppet_behaviour.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/screens/continue_button.hpp"
#include "game/guide/points/guide_point.hpp"

#include <algorithm>

namespace zel::game {

namespace {
constexpr int kLevelDepth = 15;

// Gives an empty list when there is no level, so callers can loop over the result without testing
// for one.
template <class T>
std::vector<Ref<T>> levelWide(const Ref<BlendShapeLevel>& level) {
    std::vector<Ref<T>> found;
    if (level)
        for (T* c : TransformExtensions::findAll<T>(level->transform(), kLevelDepth)) found.emplace_back(c);
    return found;
}

/// Guide points of a kind that its own part of the game describes.
std::vector<Ref<Component>> levelWide(const Ref<BlendShapeLevel>& level, std::string_view typeName) {
    std::vector<Ref<Component>> found;
    if (level)
        for (Component* c : NamedComponents::findAll(level->transform(), typeName, kLevelDepth)) found.emplace_back(c);
    return found;
}

void deactivateAll(const std::vector<Ref<Component>>& components) {
    for (auto& c : components)
        if (c) c->object().setActive(false);
}
}  // namespace

ProgressProvider* IKCutScene::measureOfLevel(Transform& inside) {
    Level* level = TransformExtensions::findLevelParent(inside);
    IKCutScene* step = level ? TransformExtensions::find<IKCutScene>(level->transform(), 5) : nullptr;
    return step ? step->progressProvider.get() : nullptr;
}

void IKCutScene::describe(TypeBuilder<IKCutScene>& type) {
    type.field("disableIKOnCompletion", &IKCutScene::disableIKOnCompletion)
        .field("disableGuidePointsOnCompletion", &IKCutScene::disableGuidePointsOnCompletion)
        .field("autosolveOnCompletion", &IKCutScene::autosolveOnCompletion)
        .field("advanceWhenAutocompleted", &IKCutScene::advanceWhenAutocompleted)
        .field("advanceListeners", &IKCutScene::advanceListeners)
        .field("disableAdvancement", &IKCutScene::disableAdvancement)
        .operation("setDisableAdvancement", &IKCutScene::setDisableAdvancement);
}

void IKCutScene::onCreate() {
    // Must come first: the base call fills level, which the search below depends on.
    GuideCutScene::onCreate();
    if (!advanceWhenAutocompleted) return;
    autocompletingGuidePoints = levelWide<GuidePoint>(level);
    // A point that is both assigned and found in the level appears twice, which is harmless
    // because canComplete only asks whether all entries are done.
    autocompletingGuidePoints.insert(autocompletingGuidePoints.end(), guidePointsToActivate.begin(),
                                     guidePointsToActivate.end());
}

bool IKCutScene::canComplete() {
    // Either condition is enough: the measure below its threshold or, with the switch on, each
    // listed point autocompleted or gone.
    if (GuideCutScene::canComplete()) return true;
    if (!advanceWhenAutocompleted) return false;
    // A list first built when the switch is on late is empty, and so complete at once; content relies on it.
    return std::all_of(autocompletingGuidePoints.begin(), autocompletingGuidePoints.end(),
                       [](const Ref<GuidePoint>& p) { return !p || p->autocompleted; });
}

void IKCutScene::advanceCutSceneByContinueButton() {
    // Set before advancing, because doAdvance reads it to choose the autocompletion time: 1.5
    // seconds with the flag, 0.5 without.
    advancedByContinueButton = true;
    advanceCutScene();
}

void IKCutScene::advanceCutScene() {
    if (!object().activeSelf() || advanced || disableAdvancement) {
        // A refused advance leaves the measure free to try again once the block is lifted.
        levelCompletionTriggered = false;
        return;
    }
    // Set before the listeners run, so a listener that asks for the advance again is turned away.
    advanced = true;
    advanceListeners.invoke();
    start(doAdvance());
}

Routine IKCutScene::doAdvance() {
    findLevel();
    if (autosolveOnCompletion) {
        float duration = advancedByContinueButton ? 1.5f : 0.5f;
        // Becomes true when at least one point returns true from autocomplete; otherwise the pause
        // is skipped. The points share one duration, so a single wait covers them all.
        bool wait = false;
        for (auto& point : levelWide<GuidePoint>(level))
            if (point && point->autocomplete(duration)) wait = true;
        if (wait) co_await seconds(duration);
    }
    // Placed after the wait, so solvers and puppets are not switched off here until the
    // autocompletion time has passed.
    if (disableIKOnCompletion) {
        for (auto& solver : levelWide<FullBodyIK>(level))
            if (solver) solver->setEnabled(false);
        for (auto& puppet : levelWide<PuppetBehaviour>(level))
            if (puppet) puppet->setEnabled(false);
    }
    if (disableGuidePointsOnCompletion) {
        deactivateAll(levelWide(level, "IKGuidePoint"));
        deactivateAll(levelWide(level, "IKMultiGuidePoint"));
    }
    // Named explicitly, because a plain virtual call would return to the override above, which
    // refuses once advanced is set.
    CutScene::advanceCutScene();
}

void BlendShapeCutScene::describe(TypeBuilder<BlendShapeCutScene>& type) {
    type.field("disableGuidePointsOnCompletion", &BlendShapeCutScene::disableGuidePointsOnCompletion)
        .field("advanceListeners", &BlendShapeCutScene::advanceListeners)
        .field("showContinueButtonWhenProgressAchieved", &BlendShapeCutScene::showContinueButtonWhenProgressAchieved)
        .field("delayBeforeAdvance", &BlendShapeCutScene::delayBeforeAdvance);
}

namespace {
ShowContinueButtonWithDelay* continueButtonBelow(const Transform& step) {
    return TransformExtensions::find<ShowContinueButtonWithDelay>(step, 5);
}
}  // namespace

void BlendShapeCutScene::advanceCutSceneByProgressProvider() {
    // Without the switch, or without a button below the step, the measure advances the step
    // directly.
    if (!showContinueButtonWhenProgressAchieved || !continueButtonBelow(transform())) {
        advanceCutScene();
        return;
    }
    // Both routines run side by side. The button is offered after 2 seconds, but the second
    // routine can advance the step earlier, after 0.5 seconds if the points are already
    // autocompleted.
    start(doShowContinueButton());
    start(doAwaitFullCompletion());
}

Routine BlendShapeCutScene::doShowContinueButton() {
    co_await seconds(2);
    // Searched for again after the wait, so no pointer from before the pause is used.
    if (auto* button = continueButtonBelow(transform())) button->showButton(ContinueButtonType::Continue);
}

Routine BlendShapeCutScene::doAwaitFullCompletion() {
    findLevel();
    // Collected once, when the waiting starts; points that join the level later are not waited
    // for.
    std::vector<Ref<Component>> points = levelWide(level, "BlendShapeGuidePoint");
    auto solved = [](const Ref<Component>& c) {
        auto* point = dynamic_cast<GuidePoint*>(c.get());
        // A missing entry, or one that is not a GuidePoint, counts as solved, so it cannot hold
        // the step back.
        return !point || point->autocompleted;
    };
    // The wait comes before the first test, so even an empty list takes half a second to advance.
    do {
        co_await seconds(0.5f);
    } while (!std::all_of(points.begin(), points.end(), solved));
    advanceCutScene();
}

void BlendShapeCutScene::advanceCutScene() {
    // The continue button and doAwaitFullCompletion can both arrive here; advanced lets only the
    // first through.
    if (!object().activeSelf() || advanced) return;
    advanced = true;
    start(doAdvance());
}

Routine BlendShapeCutScene::doAdvance() {
    // Listeners are called before the points are hidden and before the pause, while the step's
    // object has not yet been deactivated by this advance.
    advanceListeners.invoke();
    findLevel();
    if (disableGuidePointsOnCompletion) deactivateAll(levelWide(level, "BlendShapeGuidePoint"));
    co_await seconds(delayBeforeAdvance);
    CutScene::advanceCutScene();
}

void RagdollCutScene::describe(TypeBuilder<RagdollCutScene>& type) {
    type.field("advanceListeners", &RagdollCutScene::advanceListeners)
        .field("delayBeforeAdvance", &RagdollCutScene::delayBeforeAdvance);
}

void RagdollCutScene::advanceCutScene() {
    // The object stays active during the pause, so activeSelf alone would admit a second call:
    // with the default of 0.5, one made 0.2 seconds later is stopped by advanced.
    if (!object().activeSelf() || advanced) return;
    advanced = true;
    start(doAdvance());
}

Routine RagdollCutScene::doAdvance() {
    advanceListeners.invoke();
    co_await seconds(delayBeforeAdvance);
    CutScene::advanceCutScene();
}

}  // namespace zel::game
