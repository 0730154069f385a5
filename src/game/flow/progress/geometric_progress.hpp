#pragma once
// Measures of where things stand in the level: approaching a target, leaving a
// sphere, crossing a line, distance travelled, two interface points meeting,
// presence in a trigger volume. Several take their start value a few frames
// after the level shows, so that its own start-up motions do not count.

#include "engine/math/vector.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/progress/progress_provider.hpp"

#include <vector>

namespace zel {
class RectTransform;
}

namespace zel::game {

/// When a measure recomputes: every frame, every physics step, at the end of every frame, after every frame's updates.
enum class MeasureUpdateType : int { Update = 0, PhysicsUpdate = 1, EndOfFrame = 2, PostUpdate = 3 };

/// 1 far from the target, 0 within the leniency of it.
class VicinityProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<VicinityProgressProvider>& type);

    Ref<Transform> target;
    Ref<Transform> movedObject;
    bool ignoreXAxisDistance = false;
    bool ignoreYAxisDistance = false;
    bool ignoreZAxisDistance = false;
    float leniencyDistance = 0;               ///< World units that count as reached.
    float maxOriginalDistanceFromTarget = 0;  ///< Caps the start value when above 0.
    MeasureUpdateType updateType = MeasureUpdateType::Update;
    float originalDistanceFromTarget = 0;
    float lastProgress = 0;
    bool initialized = false;

    float getProgress() override;
    /// The target with each ignored axis taken from the moved object: where autocompletion moves it.
    Vec3 getTargetPosition() const;

private:
    void onFirstFrame() override { start(takeStartValue()); }
    void onUpdate() override;
    void onPhysicsStep() override;
    void onAfterUpdate() override;
    Routine takeStartValue();
    Routine recomputeAtEndOfFrames();
    float distance() const;
    void recompute();
};

/// 1 at the start, 0 once the moved object has left the sphere (radius half the provider's scale x).
class DistanceProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<DistanceProgressProvider>& type);

    Ref<Transform> target;
    Ref<Transform> movedObject;
    bool ignoreXAxisDistance = false;
    bool ignoreYAxisDistance = false;
    bool ignoreZAxisDistance = false;
    float leniencyDistance = 0;
    float minOriginalDistanceToRadiusBounds = 0.5f;  ///< Start value when the object starts outside.
    float radius = 0;                                ///< Set on the first frame.
    float originalDistanceToRadiusBounds = 0;
    float lastProgress = 0;

    float getProgress() override;

private:
    void onFirstFrame() override;
    Routine takeStartValue();
    float value() const;
};

/// 1 at the start, 0 once the moved object is past a line on one axis.
class CrossLineProgressProvider : public ProgressProvider {
public:
    enum class Axis : int { X = 0, Y = 1, Z = 2 };
    static void describe(TypeBuilder<CrossLineProgressProvider>& type);

    Ref<Transform> targetPoint;                       ///< Where the line is.
    Ref<Transform> optionalOriginReferenceTransform;  ///< Where counting starts; in world space always.
    bool mustBeGreaterThan = false;                   ///< The crossing direction.
    Ref<Transform> movedObject;
    Axis axis = Axis::X;
    float threshold = 0;
    float originalDistanceBetweenMovedObjectAndTargetAxisPoint = 0;
    float lastProgress = 1;
    Ref<Transform> optionalRelativeLocalSpaceTransform;  ///< Measures in its local space when set.
    bool initialized = false;

    /// The value of the last end-of-frame evaluation; asks for a fresh one at the end of this frame.
    float getProgress() override;
    Vec3 getTargetPosition() const;
    void recalculateThreshold();

private:
    bool evaluationPending = false;

    void onFirstFrame() override;
    Routine takeStartValue();
    Routine evaluateAtEndOfFrame();
    float measured(const Transform& t) const;
    void evaluate();
};

/// 1 less the share of `requiredDistance` travelled; goes below 0. Sampled when read.
class AccumulatedMovementProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<AccumulatedMovementProgressProvider>& type);

    Ref<Transform> movedTransform;
    std::vector<Ref<Transform>> optionalAdditionalMovedTransforms;
    float requiredDistance = 0;       ///< World units.
    bool mustBeWithinBounds = false;  ///< Count only inside the sphere of half the provider's scale x.
    float accumulatedDistance = 0;
    Vec3 lastPosition;
    std::vector<Vec3> optionalAdditionalPositions;
    bool initialized = false;

    float getProgress() override;

private:
    void onFirstFrame() override;
    Routine takeStartValue();
};

/// Two interface points coming together, in anchored positions.
class AnimatorBonePinRotationProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<AnimatorBonePinRotationProgressProvider>& type);

    Ref<RectTransform> target;
    Ref<RectTransform> movedObject;
    float originalDistance = 0;  ///< Taken on the first frame.

    float getProgress() override;

private:
    void onFirstFrame() override;
    float distance() const;
};

/// 0 while a collider is inside the provider's trigger volume.
class CollisionTriggerProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<CollisionTriggerProgressProvider>& type);

    bool insideTrigger = false;  ///< One collider leaving clears it; content relies on it.

    float getProgress() override { return insideTrigger ? 0.0f : 1.0f; }

private:
    void onTriggerBegin(Collider&) override { insideTrigger = true; }
    void onTriggerEnd(Collider&) override { insideTrigger = false; }
};

}  // namespace zel::game
