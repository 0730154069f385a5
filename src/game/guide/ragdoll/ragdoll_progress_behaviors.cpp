/*
 * Supplies a guide point's progress and carries out its autocompletion. Three behaviours read
 * progress from a provider component on their own object and finish through markAutocompleted,
 * which sets the flag on the guide point linked to them. They differ in how they leave the handle:
 * the collision one can weigh the limb down, the path one cuts the joint, and the vicinity one
 * tweens the control point to a target and freezes the handle. Separately, a mapper carries bone
 * assignments between ragdoll builders by name, and a small component measures a bone's offset
 * from its parent.
 */
#include "game/guide/ragdoll/ragdoll_progress_behaviors.hpp"

#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/progress/geometric_progress.hpp"
#include "game/guide/ragdoll/ragdoll_guide_point.hpp"
#include "game/variants/paths/path_progress_provider.hpp"

#include <array>

namespace zel::game {

namespace {

constexpr float kAttemptDelay = 1;  // seconds the limb must stay in the volume
// Applied to the limb's present mass: a limb of 2 ends at 20.
constexpr float kSettledMassScale = 10;

}  // namespace

void RagdollGuidePointProgressProviderBehavior::describe(TypeBuilder<RagdollGuidePointProgressProviderBehavior>& type) {
    type.field("guidePoint", &RagdollGuidePointProgressProviderBehavior::guidePoint);
}

// False while the finger holds the point, and also until the guide point has linked itself on its
// first frame.
bool RagdollGuidePointProgressProviderBehavior::canAutocomplete() { return guidePoint && !guidePoint->isTouchDown; }

// Once the flag is set, the point's touch handlers leave the handle alone, so its final physical
// state has to come from the behaviour itself.
void RagdollGuidePointProgressProviderBehavior::markAutocompleted(bool withFeedback) {
    if (!guidePoint) return;
    if (withFeedback) guidePoint->triggerVibrationFeedbackForAutocompletion();
    guidePoint->autocompleted = true;
}

void RagdollCollisionProgressProviderBehavior::describe(TypeBuilder<RagdollCollisionProgressProviderBehavior>& type) {
    type.field("autocompleting", &RagdollCollisionProgressProviderBehavior::autocompleting)
        .field("increaseMassAndImmobilizeWhenAutocompleted",
               &RagdollCollisionProgressProviderBehavior::increaseMassAndImmobilizeWhenAutocompleted)
        .field("collisionTriggerProgressProvider",
               &RagdollCollisionProgressProviderBehavior::collisionTriggerProgressProvider);
}

// The provider must sit on this same object, since getProgress reads it directly.
void RagdollCollisionProgressProviderBehavior::onCreate() {
    collisionTriggerProgressProvider = object().getComponent<CollisionTriggerProgressProvider>();
}

float RagdollCollisionProgressProviderBehavior::getProgress() {
    return collisionTriggerProgressProvider->getProgress();
}

void RagdollCollisionProgressProviderBehavior::autocomplete(float) {
    if (!guidePoint || guidePoint->autocompleted || !guidePoint->allowAutocomplete || autocompleting) return;
    // Blocks further calls while an attempt is waiting, so that several attempts cannot run side
    // by side and multiply the mass more than once.
    autocompleting = true;
    start(doAttempt());
}

Routine RagdollCollisionProgressProviderBehavior::doAttempt() {
    co_await seconds(kAttemptDelay);
    // Cleared before the test, so an attempt that fails can be started again by a later call.
    autocompleting = false;
    // Progress is read afresh after the wait, and 0 is the solved value: a limb that has drifted
    // back to 0.2 ends the attempt with nothing changed.
    if (!guidePoint || getProgress() != 0) co_return;
    if (increaseMassAndImmobilizeWhenAutocompleted) {
        // The guide point's own joint: a stretching limiter may have put a proxy without one in the control point's
        // place.
        if (Rigidbody* limb = guidePoint->limb()) limb->setMass(limb->mass() * kSettledMassScale);
        if (Rigidbody* handle = guidePoint->rb.get()) {
            // The flags are added to those already set. The handle is held in x and z, while y
            // stays free unless it was frozen before, so the weighted limb can still settle
            // vertically.
            handle->setConstraints(RigidbodyConstraints(int(handle->constraints()) |
                                                        int(RigidbodyConstraints::FreezePositionX) |
                                                        int(RigidbodyConstraints::FreezePositionZ)));
            handle->setKinematic(false);
        }
    }
    markAutocompleted(true);
}

void RagdollPathProgressProviderBehavior::describe(TypeBuilder<RagdollPathProgressProviderBehavior>& type) {
    type.field("autocompleting", &RagdollPathProgressProviderBehavior::autocompleting)
        .field("progressProvider", &RagdollPathProgressProviderBehavior::progressProvider);
}

void RagdollPathProgressProviderBehavior::onCreate() {
    progressProvider = object().getComponent<PathProgressProvider>();
}

float RagdollPathProgressProviderBehavior::getProgress() { return progressProvider->getProgress(); }

void RagdollPathProgressProviderBehavior::autocomplete(float) {
    // Kept as designed: `allowAutocomplete` is not asked here.
    if (autocompleting || !guidePoint || guidePoint->autocompleted) return;
    // Not cleared again in this class, so the joint is cut once.
    autocompleting = true;
    // Ends the hold before the joint goes, so that the handle is no longer treated as dragged.
    guidePoint->cancelTouch();
    if (guidePoint->joint) destroy(*guidePoint->joint);
    // From here limb() returns null, and code that asks the point for its limb finds none.
    guidePoint->joint = nullptr;
    markAutocompleted(true);
}

void RagdollVicinityProgressProviderBehavior::describe(TypeBuilder<RagdollVicinityProgressProviderBehavior>& type) {
    type.field("autocompleting", &RagdollVicinityProgressProviderBehavior::autocompleting)
        .field("progressProvider", &RagdollVicinityProgressProviderBehavior::progressProvider)
        .field("progressEase", &RagdollVicinityProgressProviderBehavior::progressEase);
}

void RagdollVicinityProgressProviderBehavior::onCreate() {
    progressProvider = object().getComponent<VicinityProgressProvider>();
}

float RagdollVicinityProgressProviderBehavior::getProgress() {
    float p = progressProvider->getProgress();
    // Linear would give the same value back, so the evaluation is skipped.
    return progressEase == Ease::Linear ? p : evaluate(progressEase, p);
}

void RagdollVicinityProgressProviderBehavior::autocomplete(float duration) {
    // Kept as designed: `allowAutocomplete` is not asked here.
    if (autocompleting || !guidePoint || guidePoint->autocompleted || !guidePoint->controlPoint) return;
    // Read once, before the tween: a target that moves afterwards is not followed.
    Vec3 target = progressProvider->getTargetPosition();
    autocompleting = true;
    guidePoint->cancelTouch();
    // Has to follow cancelTouch, which can turn the kinematic state off. A kinematic handle is not
    // pulled about by its joint while the tween runs.
    if (guidePoint->rb) guidePoint->rb->setKinematic(true);
    // The point counts as solved only when the move has ended, after `duration` seconds. Until
    // then `autocompleting` keeps a second call from starting another tween.
    Tweens::sequence(*this)
        .append(Tweens::move(*guidePoint->controlPoint, target, duration))
        .appendCallback(*this, [this] {
            // The guide point may be gone by the time the tween ends, so the link is tested again.
            if (!guidePoint) return;
            if (Rigidbody* handle = guidePoint->rb.get())
                handle->setConstraints(
                    RigidbodyConstraints(int(handle->constraints()) | int(RigidbodyConstraints::FreezePosition)));
            markAutocompleted(false);
        });
}

void RagdollBoneMapper::describe(TypeBuilder<RagdollBoneMapper>& type) {
    type.field("sourceRagdoll", &RagdollBoneMapper::sourceRagdoll)
        .field("targetRagdoll", &RagdollBoneMapper::targetRagdoll)
        .field("root", &RagdollBoneMapper::root)
        .field("hips", &RagdollBoneMapper::hips)
        .field("spine", &RagdollBoneMapper::spine)
        .field("chest", &RagdollBoneMapper::chest)
        .field("head", &RagdollBoneMapper::head)
        .field("leftUpperLeg", &RagdollBoneMapper::leftUpperLeg)
        .field("leftLowerLeg", &RagdollBoneMapper::leftLowerLeg)
        .field("leftFoot", &RagdollBoneMapper::leftFoot)
        .field("rightUpperLeg", &RagdollBoneMapper::rightUpperLeg)
        .field("rightLowerLeg", &RagdollBoneMapper::rightLowerLeg)
        .field("rightFoot", &RagdollBoneMapper::rightFoot)
        .field("leftUpperArm", &RagdollBoneMapper::leftUpperArm)
        .field("leftLowerArm", &RagdollBoneMapper::leftLowerArm)
        .field("leftHand", &RagdollBoneMapper::leftHand)
        .field("rightUpperArm", &RagdollBoneMapper::rightUpperArm)
        .field("rightLowerArm", &RagdollBoneMapper::rightLowerArm)
        .field("rightHand", &RagdollBoneMapper::rightHand)
        .operation("mapFromIk", &RagdollBoneMapper::mapFromIk)
        .operation("applyToIk", &RagdollBoneMapper::applyToIk);
}

namespace {

using BoneRefs = std::array<Ref<Transform>*, 17>;

// The order is a contract with boneNames: entry i must mean the same bone in both lists, or names
// end up on the wrong bones. The pointers lead into the builder, so they are good only while it
// lives.
BoneRefs boneRefs(BipedRagdollBuilder& b) {
    return {&b.root,         &b.hips,     &b.spine,         &b.chest,         &b.head,      &b.leftUpperLeg,
            &b.leftLowerLeg, &b.leftFoot, &b.rightUpperLeg, &b.rightLowerLeg, &b.rightFoot, &b.leftUpperArm,
            &b.leftLowerArm, &b.leftHand, &b.rightUpperArm, &b.rightLowerArm, &b.rightHand};
}

// Same order as boneRefs; index 7, for example, is the left foot in both.
std::array<std::string*, 17> boneNames(RagdollBoneMapper& m) {
    return {&m.root,         &m.hips,     &m.spine,         &m.chest,         &m.head,      &m.leftUpperLeg,
            &m.leftLowerLeg, &m.leftFoot, &m.rightUpperLeg, &m.rightLowerLeg, &m.rightFoot, &m.leftUpperArm,
            &m.leftLowerArm, &m.leftHand, &m.rightUpperArm, &m.rightLowerArm, &m.rightHand};
}

constexpr int kNameSearchDepth = 20;

}  // namespace

void RagdollBoneMapper::mapFromIk() {
    if (!sourceRagdoll) throw std::runtime_error("Bone mapper " + object().name() + " has no source ragdoll");
    BoneRefs refs = boneRefs(*sourceRagdoll);
    auto names = boneNames(*this);
    // A bone that is not set stores an empty name and so replaces one kept from an earlier run.
    for (size_t i = 0; i < refs.size(); ++i) *names[i] = *refs[i] ? (*refs[i])->object().name() : std::string();
}

void RagdollBoneMapper::applyToIk() {
    if (!targetRagdoll) throw std::runtime_error("Bone mapper " + object().name() + " has no target ragdoll");
    BoneRefs refs = boneRefs(*targetRagdoll);
    auto names = boneNames(*this);
    // Names are the only link between the two skeletons, so the target's bones must be named like
    // the source's. The names must be filled in beforehand, by mapFromIk or as field values. Each
    // bone reference of the target is overwritten, including those already set.
    for (size_t i = 0; i < refs.size(); ++i)
        *refs[i] = TransformUtils::find<Transform>(&targetRagdoll->transform(), *names[i], kNameSearchDepth);
}

void RagdollBoneDistanceMeasurement::describe(TypeBuilder<RagdollBoneDistanceMeasurement>& type) {
    type.field("distance", &RagdollBoneDistanceMeasurement::distance)
        .field("parent", &RagdollBoneDistanceMeasurement::parent);
}

// An offset of (3, 4, 0) gives 5. The length is in the parent's local units, so scaling the parent
// does not change it.
void RagdollBoneDistanceMeasurement::onUpdate() { distance = transform().localPosition().length(); }

}  // namespace zel::game
