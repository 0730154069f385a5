/*
 * Registers the fields of the small level generators under their names in data files, and
 * implements the two that do work here. One clears item containers from the platforms of a
 * raised-platform run, walking them as a linked list. The other runs as a routine across two
 * frames: it freezes a character in the target pose, waits for the solver, records bone markers
 * through a cache on its own object, then puts the character into the starting pose. The wait
 * matters, since markers recorded in the first frame would miss the solver's result.
 */
#include "game/variants/generation/small_generators.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/scripting/animation/animation_utils.hpp"
#include "game/variants/runners/raised_platform_runner.hpp"

namespace zel::game {

// `template` is the field's name in data files; the member takes another, since the word is C++'s own.

void GenerateAlongPath::describe(TypeBuilder<GenerateAlongPath>& type) {
    type.field("template", &GenerateAlongPath::itemTemplate).field("gap", &GenerateAlongPath::gap);
}

void GenerateInGrid::describe(TypeBuilder<GenerateInGrid>& type) {
    // The string is the key in data and the pointer names the member, so the two can differ, as
    // they do for `itemTemplate`.
    type.field("template", &GenerateInGrid::itemTemplate)
        .field("count", &GenerateInGrid::count)
        .field("itemSize", &GenerateInGrid::itemSize)
        .field("intertwined", &GenerateInGrid::intertwined);
}

void OffsetPlatforms::describe(TypeBuilder<OffsetPlatforms>& type) {
    type.field("axis", &OffsetPlatforms::axis).field("offsets", &OffsetPlatforms::offsets);
}

void SpaceOutPlatforms::describe(TypeBuilder<SpaceOutPlatforms>& type) {
    type.field("platformTemplate", &SpaceOutPlatforms::platformTemplate)
        .field("platformBounds", &SpaceOutPlatforms::platformBounds)
        .field("scaleToFit", &SpaceOutPlatforms::scaleToFit)
        .field("size", &SpaceOutPlatforms::size)
        .field("axis", &SpaceOutPlatforms::axis)
        .field("count", &SpaceOutPlatforms::count);
}

// Nothing to register: the type adds no fields of its own.
void UIGridGenerator::describe(TypeBuilder<UIGridGenerator>&) {}

// Runner items -------------------------------------------------------------------------------

void RunnerPlatformItemGenerator::describe(TypeBuilder<RunnerPlatformItemGenerator>& type) {
    type.field("runnerManager", &RunnerPlatformItemGenerator::runnerManager)
        .field("itemTemplates", &RunnerPlatformItemGenerator::itemTemplates)
        .field("containerName", &RunnerPlatformItemGenerator::containerName)
        .field("distanceGapRange", &RunnerPlatformItemGenerator::distanceGapRange)
        .field("horizontalOffsetRange", &RunnerPlatformItemGenerator::horizontalOffsetRange)
        .field("verticalOffsetRange", &RunnerPlatformItemGenerator::verticalOffsetRange)
        .field("rotationRange", &RunnerPlatformItemGenerator::rotationRange)
        .field("scaleRange", &RunnerPlatformItemGenerator::scaleRange);
}

void RunnerPlatformItemGenerator::clearGenerated() {
    // Tested before the run, so a generator that keeps its items gives no warning about a missing
    // run.
    if (!clearOnGenerate) return;
    if (!runnerManager) {
        logWarning("{}: no raised-platform run to clear the items of", object().path());
        return;
    }
    // The call yields the first platform, or null for an empty run, which ends the loop at once.
    // Platforms without a transform are skipped, and only the container below a platform is
    // destroyed, so `next` can still be followed.
    for (auto* p = runnerManager->generatePlatforms(); p; p = p->next) {
        if (!p->transform) continue;
        if (Transform* container = TransformExtensions::find<Transform>(*p->transform, containerName, 5))
            world().destroyNow(container->object());
    }
}

// Pose levels --------------------------------------------------------------------------------

void PoseLevelGenerator::describe(TypeBuilder<PoseLevelGenerator>& type) {
    type.field("templateGuidePoints", &PoseLevelGenerator::templateGuidePoints)
        .field("originalPoseNormalizedTime", &PoseLevelGenerator::originalPoseNormalizedTime)
        .field("targetPoseNormalizedTime", &PoseLevelGenerator::targetPoseNormalizedTime)
        .field("originalPose", &PoseLevelGenerator::originalPose)
        .field("targetPose", &PoseLevelGenerator::targetPose)
        .field("types", &PoseLevelGenerator::types)
        .field("originalPositionOffset", &PoseLevelGenerator::originalPositionOffset)
        .field("fadeOutIKOnCompletion", &PoseLevelGenerator::fadeOutIKOnCompletion)
        .field("fadeOrientation", &PoseLevelGenerator::fadeOrientation)
        .field("optionalTargetPosition", &PoseLevelGenerator::optionalTargetPosition)
        .field("fluid", &PoseLevelGenerator::fluid)
        .field("ik", &PoseLevelGenerator::ik);
}

void PoseLevelGenerator::generate() {
    if (!world().playing()) {
        logError("You can only generate pose level while in Play mode.");
        return;
    }
    // The routine spans a frame, so the markers don't exist yet when this returns.
    start(doGenerate());
}

Animator* PoseLevelGenerator::findAnimator() const {
    if (!ik) return nullptr;
    // Starts at the solver's own object and climbs through its parents, so the nearest animator
    // wins.
    for (Transform* t = &ik->transform(); t; t = t->parent())
        if (auto* a = t->object().getComponent<Animator>()) return a;
    return nullptr;
}

Routine PoseLevelGenerator::doGenerate() {
    if (!ik) {
        logError("{}: no IK solver to take the pose from", object().path());
        co_return;
    }
    // With no target pose named, the markers record whatever pose the character already has. A
    // missing animator is logged but doesn't stop the recording either.
    if (!targetPose.empty()) {
        if (Animator* animator = findAnimator())
            setAnimatorPose(*animator, targetPose, targetPoseNormalizedTime);
        else
            logError("{}: no animator to play {} on", object().path(), targetPose);
    }
    // The solver bends the character from the frozen clip in the coming frame.
    co_await nextFrame();
    // The solver may have gone during the wait, so the check at the top no longer holds.
    if (!ik) co_return;

    auto* cache = object().getComponent<IKBoneOrientationCache>();
    // A cache left by an earlier generation is used again, so repeated runs don't pile up
    // components.
    if (!cache) cache = &object().addComponent<IKBoneOrientationCache>();
    // Old markers go before `cache->generate()` runs; destroying them afterwards would take the
    // new ones too.
    for (IKBoneOrientation* old : TransformExtensions::findAll<IKBoneOrientation>(transform(), 1, true))
        world().destroyNow(old->object());
    cache->ik = ik;
    cache->generate();
    // The character is left at the level's starting pose, when one is named.
    if (!originalPose.empty())
        if (Animator* animator = findAnimator()) setAnimatorPose(*animator, originalPose, originalPoseNormalizedTime);
}

void PoseLevelGenerator::setAnimatorPose(Animator& animator, std::string poseName, float normalizedTime) {
    // A time of 0.25 starts the clip and then advances it, while 0 or a negative time skips the
    // advance.
    if (normalizedTime > 0) {
        animator.play(poseName, 0);
        AnimationUtils::advanceAnimationByNormalizedTime(animator, poseName, normalizedTime, true);
        logInfo("Time: {}", AnimationUtils::getCurrentAnimatorTime(animator));
    } else {
        animator.play(poseName, normalizedTime);
    }
    animator.speed = 0;  // the pose stays frozen
}

}  // namespace zel::game
