#pragma once
// What solved means for a dragged ragdoll limb: a behaviour below the guide
// point wraps one of the level's measures on its own object (a trigger volume
// to enter, a path to follow to its end, a target to come near) and says what
// autocompletion does to the limb. Also two design aids: a copier of bone
// assignments between ragdoll builders, and a bone's distance from its parent.

#include "engine/math/ease.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <string>

namespace zel {
class BipedRagdollBuilder;
}

namespace zel::game {

class RagdollGuidePoint;
class CollisionTriggerProgressProvider;
class PathProgressProvider;
class VicinityProgressProvider;

class RagdollGuidePointProgressProviderBehavior : public Script {
public:
    static void describe(TypeBuilder<RagdollGuidePointProgressProviderBehavior>& type);

    Ref<RagdollGuidePoint> guidePoint;  ///< Set by the guide point on its first frame.

    /// While the point is not held.
    virtual bool canAutocomplete();
    /// 1 from progress 0.25 up, shrinking to 0.65 at 0.
    virtual float getGuidePointSpriteScaleForProgress(float p) { return p >= 0.25f ? 1 : 0.65f + p * 4 * 0.35f; }
    virtual float getProgress() { return 1; }
    virtual void autocomplete(float duration) { (void)duration; }

protected:
    /// The feedback and the mark, once the limb is where it belongs.
    void markAutocompleted(bool withFeedback);
};

/// Solved while the limb is inside a trigger volume; autocompletion checks again a second later.
class RagdollCollisionProgressProviderBehavior : public RagdollGuidePointProgressProviderBehavior {
public:
    static void describe(TypeBuilder<RagdollCollisionProgressProviderBehavior>& type);

    bool autocompleting = false;  ///< An attempt is running.
    bool increaseMassAndImmobilizeWhenAutocompleted = true;
    Ref<CollisionTriggerProgressProvider> collisionTriggerProgressProvider;

    bool canAutocomplete() override { return true; }
    float getGuidePointSpriteScaleForProgress(float) override { return 1; }
    float getProgress() override;
    void autocomplete(float duration) override;

private:
    void onCreate() override;
    Routine doAttempt();
};

/// Solved at either end of a path; autocompletion lets go of the limb.
class RagdollPathProgressProviderBehavior : public RagdollGuidePointProgressProviderBehavior {
public:
    static void describe(TypeBuilder<RagdollPathProgressProviderBehavior>& type);

    bool autocompleting = false;
    Ref<PathProgressProvider> progressProvider;

    float getProgress() override;
    void autocomplete(float duration) override;

private:
    void onCreate() override;
};

/// Solved near a target; autocompletion glides the handle onto it and holds it there.
class RagdollVicinityProgressProviderBehavior : public RagdollGuidePointProgressProviderBehavior {
public:
    static void describe(TypeBuilder<RagdollVicinityProgressProviderBehavior>& type);

    bool autocompleting = false;
    Ref<VicinityProgressProvider> progressProvider;
    Ease progressEase = Ease::Linear;

    float getProgress() override;
    void autocomplete(float duration) override;

private:
    void onCreate() override;
};

/// Copies bone assignments between two ragdoll builders by name.
class RagdollBoneMapper : public Script {
public:
    static void describe(TypeBuilder<RagdollBoneMapper>& type);

    Ref<BipedRagdollBuilder> sourceRagdoll, targetRagdoll;
    std::string root, hips, spine, chest, head;
    std::string leftUpperLeg, leftLowerLeg, leftFoot, rightUpperLeg, rightLowerLeg, rightFoot;
    std::string leftUpperArm, leftLowerArm, leftHand, rightUpperArm, rightLowerArm, rightHand;

    /// Each name := that of the source's bone (empty for a missing one).
    void mapFromIk();
    /// The target's bones := the transforms of those names below the target; a name not found leaves it empty.
    void applyToIk();
};

/// Shows how far a bone sits from its parent's origin, in the parent's units.
class RagdollBoneDistanceMeasurement : public Script {
public:
    static void describe(TypeBuilder<RagdollBoneDistanceMeasurement>& type);

    float distance = 0;
    Ref<Transform> parent;  ///< For the designer; not read.

private:
    void onUpdate() override;
};

}  // namespace zel::game
