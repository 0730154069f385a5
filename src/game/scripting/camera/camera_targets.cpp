/*
 * Builds lists of objects for the main camera to frame and hands each over in one SetTargets call.
 * The assigners follow one path: startList gives the kept targets or an empty list, a search or a
 * reference supplies more, and assign replaces the camera's list. The two swap components instead
 * read the current targets and put newly created objects in their place. Most can put the work off
 * to the end of the frame, and then both the search and the reading of current targets happen
 * after the wait. Without a framing camera the targets are left alone.
 */
#include "game/scripting/camera/camera_targets.hpp"

#include "engine/animation/animator.hpp"
#include "engine/ik/full_body_ik.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/follow/followers.hpp"

#include <algorithm>

namespace zel::game {

// Returns a list of the caller's own, so appending to it does not touch the camera until assign.
// It is empty when nothing is to be kept or there is no framing camera.
std::vector<Ref<Object>> CameraTargetAssigner::startList(bool keepExistingTargets) {
    FramingCamera* camera = FramingCamera::onMainCamera();
    if (!keepExistingTargets || !camera) return {};
    return camera->GetTargets();
}

// An empty list is handed over like any other, so an assigner that finds nothing and keeps nothing
// passes the camera no targets.
void CameraTargetAssigner::assign(std::vector<Ref<Object>> targets) {
    if (FramingCamera* camera = FramingCamera::onMainCamera()) camera->SetTargets(std::move(targets));
}

// Null when the component does not sit under a level; callers pass the result straight on as the
// search root or the parent of new objects.
Transform* CameraTargetAssigner::levelRoot(const Component& from) {
    Level* level = TransformExtensions::findLevelParent(from.transform());
    return level ? &level->transform() : nullptr;
}

void AssignAllActiveAnimatorsToFramingCamera::describe(TypeBuilder<AssignAllActiveAnimatorsToFramingCamera>& type) {
    type.field("keepExistingTargets", &AssignAllActiveAnimatorsToFramingCamera::keepExistingTargets);
}

// Kept targets come first, then the animators in the order found. Duplicates are not filtered:
// with keepExistingTargets, an animator's object that is already a target is listed again.
void AssignAllActiveAnimatorsToFramingCamera::onEnable() {
    std::vector<Ref<Object>> targets = CameraTargetAssigner::startList(keepExistingTargets);
    std::vector<Animator*> animators;
    TransformUtils::findAll<Animator>(CameraTargetAssigner::levelRoot(*this), animators, 5, false);
    for (Animator* a : animators) targets.push_back(&a->object());
    CameraTargetAssigner::assign(std::move(targets));
}

void AssignAllActiveAnimatorLimbsToFramingCamera::describe(
    TypeBuilder<AssignAllActiveAnimatorLimbsToFramingCamera>& type) {
    type.field("keepExistingTargets", &AssignAllActiveAnimatorLimbsToFramingCamera::keepExistingTargets)
        .field("includeHead", &AssignAllActiveAnimatorLimbsToFramingCamera::includeHead)
        .field("waitUntilEndOfFrame", &AssignAllActiveAnimatorLimbsToFramingCamera::waitUntilEndOfFrame)
        .field("optionalAnimatorList", &AssignAllActiveAnimatorLimbsToFramingCamera::optionalAnimatorList);
}

void AssignAllActiveAnimatorLimbsToFramingCamera::onEnable() {
    if (waitUntilEndOfFrame)
        start(assignAtEndOfFrame());
    else
        assignLimbs();
}

Routine AssignAllActiveAnimatorLimbsToFramingCamera::assignAtEndOfFrame() {
    co_await endOfFrame();
    assignLimbs();
}

// Works in two steps: collect the character roots, then look up the limb bones by name under each.
// Also reached through generate, which skips the end-of-frame wait whatever the flag says.
void AssignAllActiveAnimatorLimbsToFramingCamera::assignLimbs() {
    std::vector<Transform*> characters;
    // The size of the list decides, not its content: a list holding nothing but empty entries
    // still turns the level search off and yields no characters.
    if (!optionalAnimatorList.empty()) {
        for (auto& a : optionalAnimatorList)
            if (a) characters.push_back(&a->transform());
    } else {
        Transform* root = CameraTargetAssigner::levelRoot(*this);
        std::vector<Animator*> animators;
        // Characters are searched for by animator and by ragdoll rig, so one that has both comes
        // up twice. The duplicate check on the bones below absorbs that.
        std::vector<RagdollRig*> rigs;
        TransformUtils::findAll<Animator>(root, animators, 5, false);
        TransformUtils::findAll<RagdollRig>(root, rigs, 5, false);
        for (Animator* a : animators) characters.push_back(&a->transform());
        for (RagdollRig* r : rigs) characters.push_back(&r->transform());
    }

    std::vector<Ref<Object>> targets = CameraTargetAssigner::startList(keepExistingTargets);
    // Points at the component's own strings, which outlive this call, so no name is copied. The
    // order here is the order of the bones within each character.
    std::vector<const std::string*> names = {&leftFootLimbName, &rightFootLimbName, &leftHandLimbName,
                                             &rightHandLimbName};
    if (includeHead) names.push_back(&headName);
    for (Transform* character : characters) {
        for (const std::string* name : names) {
            Transform* bone = TransformUtils::find<Transform>(character, *name, 10);
            // A character that lacks a bone of this name still contributes the others.
            if (!bone) continue;
            Ref<Object> o(&bone->object());
            // Compares with the kept targets as well as the new ones. A character found through
            // both its animator and its rig gives 8 lookups but 4 targets, and running again with
            // keepExistingTargets adds none of the same bones twice.
            if (std::find(targets.begin(), targets.end(), o) == targets.end()) targets.push_back(o);
        }
    }
    CameraTargetAssigner::assign(std::move(targets));
}

void AssignIKEffectorsToFramingCamera::describe(TypeBuilder<AssignIKEffectorsToFramingCamera>& type) {
    type.field("effectors", &AssignIKEffectorsToFramingCamera::effectors)
        .field("keepExistingTargets", &AssignIKEffectorsToFramingCamera::keepExistingTargets)
        .field("ik", &AssignIKEffectorsToFramingCamera::ik)
        .field("assignAtEndOfFrame", &AssignIKEffectorsToFramingCamera::assignAtEndOfFrame)
        .field("assignControlPoints", &AssignIKEffectorsToFramingCamera::assignControlPoints);
}

void AssignIKEffectorsToFramingCamera::onEnable() {
    if (assignAtEndOfFrame)
        start(waitThenAssign());
    else
        assignEffectors();
}

// The targets to keep are read after the wait too, so changes other components make to the camera
// during this frame are included.
Routine AssignIKEffectorsToFramingCamera::waitThenAssign() {
    co_await endOfFrame();
    assignEffectors();
}

// Has two sources: the control points of guide points found in the level, or the bones that ik
// returns for the effectors. The first only compares ik with each point's own, while the second
// calls through it and so needs it set once effectors holds an entry.
void AssignIKEffectorsToFramingCamera::assignEffectors() {
    std::vector<Ref<Object>> targets = CameraTargetAssigner::startList(keepExistingTargets);
    if (assignControlPoints) {
        std::vector<IKGuidePoint*> points;
        TransformUtils::findAll<IKGuidePoint>(CameraTargetAssigner::levelRoot(*this), points, 5, false);
        for (IKGuidePoint* point : points) {
            // Targets follow the order in which the points are found, and an effector listed twice
            // still adds each matching point once. The bone path below follows the order of
            // effectors and adds a bone again for a repeated entry.
            bool listed = std::find(effectors.begin(), effectors.end(), point->effectorType) != effectors.end();
            // All three must hold: the point drives this ik, its effector is listed and it has a
            // control point, since that object is what gets framed.
            if (point->ik == ik && listed && point->controlPoint) targets.push_back(&point->controlPoint->object());
        }
        CameraTargetAssigner::assign(std::move(targets));
        return;
    }
    // An effector without a bone is skipped, so the list can be shorter than effectors.
    for (BodyEffectorType effector : effectors)
        if (Transform* bone = ik->boneOf(effector)) targets.push_back(&bone->object());
    CameraTargetAssigner::assign(std::move(targets));
}

void AssignRagdollLimbsToFramingCamera::describe(TypeBuilder<AssignRagdollLimbsToFramingCamera>& type) {
    type.field("limbs", &AssignRagdollLimbsToFramingCamera::limbs)
        .field("keepExistingTargets", &AssignRagdollLimbsToFramingCamera::keepExistingTargets)
        .field("ragdollRig", &AssignRagdollLimbsToFramingCamera::ragdollRig)
        .field("assignAtEndOfFrame", &AssignRagdollLimbsToFramingCamera::assignAtEndOfFrame);
}

void AssignRagdollLimbsToFramingCamera::onEnable() {
    if (assignAtEndOfFrame)
        start(waitThenAssign());
    else
        assignLimbs();
}

Routine AssignRagdollLimbsToFramingCamera::waitThenAssign() {
    co_await endOfFrame();
    assignLimbs();
}

// The outer loop runs over limbs, so targets are grouped in that order and not in the rig's muscle
// order. Every muscle of a group counts: a group with three muscles that have targets adds three
// objects. What is framed is the muscle's target, not the muscle.
void AssignRagdollLimbsToFramingCamera::assignLimbs() {
    std::vector<Ref<Object>> targets = CameraTargetAssigner::startList(keepExistingTargets);
    for (MuscleGroup group : limbs)
        for (const Muscle& muscle : ragdollRig->muscles)
            if (muscle.group == group && muscle.target) targets.push_back(&muscle.target->object());
    CameraTargetAssigner::assign(std::move(targets));
}

void CameraSwapTargetsWithClones::describe(TypeBuilder<CameraSwapTargetsWithClones>& type) {
    type.field("waitForEndOfFrame", &CameraSwapTargetsWithClones::waitForEndOfFrame)
        .field("keepExistingTargets", &CameraSwapTargetsWithClones::keepExistingTargets);
}

void CameraSwapTargetsWithClones::onEnable() {
    if (waitForEndOfFrame)
        start(waitThenSwap());
    else
        swap();
}

Routine CameraSwapTargetsWithClones::waitThenSwap() {
    co_await endOfFrame();
    swap();
}

void CameraSwapTargetsWithClones::swap() {
    FramingCamera* camera = FramingCamera::onMainCamera();
    // Leaves before anything is created, so no stray clones end up in the level.
    if (!camera) return;
    std::vector<Ref<Object>> old = camera->GetTargets();
    std::vector<Ref<Object>> targets;
    Transform* root = CameraTargetAssigner::levelRoot(*this);
    for (const Ref<Object>& target : old) {
        // The clone is a bare object with a name and a position; it takes no rotation, components
        // or children from the target. Swapping again clones the clones, which adds a second
        // suffix to the name.
        Object& clone = world().createObject(target->name() + " (frozen)", root);
        clone.transform().setPosition(target->transform().position());
        targets.push_back(&clone);
    }
    // The originals go behind their clones: three targets become six, three standing still and
    // three still moving.
    if (keepExistingTargets) targets.insert(targets.end(), old.begin(), old.end());
    camera->SetTargets(std::move(targets));
}

void CameraSwapTargetsWithFollowingClonesSnapToY::describe(
    TypeBuilder<CameraSwapTargetsWithFollowingClonesSnapToY>& type) {
    type.field("waitForEndOfFrame", &CameraSwapTargetsWithFollowingClonesSnapToY::waitForEndOfFrame);
}

void CameraSwapTargetsWithFollowingClonesSnapToY::onEnable() {
    if (waitForEndOfFrame)
        start(waitThenSwap());
    else
        swap();
}

Routine CameraSwapTargetsWithFollowingClonesSnapToY::waitThenSwap() {
    co_await endOfFrame();
    swap();
}

// Replaces every target with a follower and keeps none of the originals in the list, though the
// followers go on reading their transforms.
void CameraSwapTargetsWithFollowingClonesSnapToY::swap() {
    FramingCamera* camera = FramingCamera::onMainCamera();
    if (!camera) return;
    std::vector<Ref<Object>> old = camera->GetTargets();
    std::vector<Ref<Object>> clones;
    Transform* root = CameraTargetAssigner::levelRoot(*this);
    for (const Ref<Object>& target : old) {
        Object& clone = world().createObject(target->name() + " (follower)", root);
        // Set up while inactive, so that the follower is enabled only after its fields are filled.
        // moveToTargetOnEnable acts at that moment and needs the target and ignoreY to be in
        // place.
        clone.setActive(false);
        // This fixes the height, because the follower ignores Y from here on. For a target at (2,
        // 3, 0) that moves to (4, 5, 0), the clone heads for (4, 3, 0) and needs at least 0.4
        // seconds for the 2 units at a cap of 5 per second.
        clone.transform().setPosition(target->transform().position());
        auto& follow = clone.addComponent<SmoothFollowTransform>();
        follow.target = &target->transform();
        follow.moveToTargetOnEnable = true;
        follow.smooth = true;
        follow.maxDistanceMovedPerSecond = 5;
        follow.ignoreY = true;
        clone.setActive(true);
        clones.push_back(&clone);
    }
    camera->SetTargets(std::move(clones));
}

}  // namespace zel::game
