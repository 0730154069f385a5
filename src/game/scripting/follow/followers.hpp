#pragma once
// Followers: an object that trails another, smoothly or by copying its
// movement, and the two keepers that hold a pair at least or at most some
// distance apart.

#include "game/common/util/utils.hpp"
#include "game/scripting/follow/stepper.hpp"

namespace zel::game {

/// Moves an object toward a target, capped to a speed or damped, on the axes it does not ignore.
class SmoothFollowTransform : public ModeStepper {
public:
    using UpdateType = SmoothFollowUpdateType;
    static void describe(TypeBuilder<SmoothFollowTransform>& type);

    Ref<Transform> optionalMovedObject;  ///< None moves its own transform.
    Ref<Transform> target;
    bool moveToTargetOnEnable = true;
    bool smooth = true;       ///< Limit or damp each step; false takes the whole way at once.
    bool smoothDamp = false;  ///< With `smooth`: damp instead of capping.
    /// Units per second of the cap; with `smoothDamp` the damping's smoothing time in seconds.
    float maxDistanceMovedPerSecond = 1;
    bool ignoreX = false, ignoreY = false, ignoreZ = false;
    float distanceRequiredToMove = 0;  ///< No step while what is left is shorter than this.
    UpdateType updateType = UpdateType::Update;
    bool maintainOriginalPositionOffset = false;
    Vec3 originalPositionOffet;  ///< Target minus moved position, taken on enabling.

    void setUpdateType(UpdateType type) { updateType = type; }
    void setMaxDistanceMovedPerSecond(float value) { maxDistanceMovedPerSecond = value; }

private:
    StepPass stepPass() const override { return passOf(updateType); }
    void whenEnabled() override;
    void step() override;
    Transform& moved() const { return optionalMovedObject ? *optionalMovedObject : transform(); }
};

/// Copies the followed object's movement, scaled per axis; a set flag blocks the direction it names.
class FollowMovementDelta : public ModeStepper {
public:
    using UpdateType = SmoothFollowUpdateType;
    static void describe(TypeBuilder<FollowMovementDelta>& type);

    Ref<Transform> followingObject;
    Ref<Transform> followedObject;
    FlagsVector3 followedMustMoveTowards;   ///< Blocks the axes on which the followed object closes in.
    FlagsVector3 followedMustMoveOutwards;  ///< Blocks the axes on which it moves away.
    Vec3 scale;
    UpdateType updateType = UpdateType::Update;

    void setUpdateType(UpdateType type) { updateType = type; }

private:
    StepPass stepPass() const override { return passOf(updateType); }
    void step() override;

    Vec3 lastFollowedObjectPosition;
    bool initialized = false;
};

/// Two objects held to a distance: the one that moved (or, reversed, the one that kept still) is put back.
/// The positions recorded are those read before the correction; content relies on that.
class DistanceKeeper : public ModeStepper {
public:
    static void describe(TypeBuilder<DistanceKeeper>& type);

    Ref<Transform> objectA, objectB;
    bool bMovesToA = false;  ///< B is always the one moved.
    FramingCamera::UpdateType updateType = FramingCamera::UpdateType::Update;

protected:
    virtual bool breaks(float distance) const = 0;
    /// True moves the object that moved more since the last step (ties move B); false the one that moved less.
    virtual bool movesTheOneThatMovedMore() const = 0;
    /// Where the moved object goes.
    virtual Vec3 corrected(Vec3 moved, Vec3 anchor, Vec3 lastMoved) const = 0;
    StepPass stepPass() const override { return passOf(updateType); }
    bool recorded = false;  // whether the last positions were read in an earlier step

private:
    void step() override;
    Vec3 lastPositionObjectA, lastPositionObjectB;
};

class KeepMinimumDistanceBetweenObject : public DistanceKeeper {
public:
    static void describe(TypeBuilder<KeepMinimumDistanceBetweenObject>& type);
    float minDistance = 0;
    bool movedObjectMovesBack = true;
    bool snapBackToPreviousPosition = false;  ///< Back to where it stood last step, instead of pushed out.

private:
    bool breaks(float distance) const override { return distance < minDistance; }
    bool movesTheOneThatMovedMore() const override { return movedObjectMovesBack; }
    Vec3 corrected(Vec3 moved, Vec3 anchor, Vec3 lastMoved) const override;
};

/// Never steps in physics mode; content relies on that.
class LimitDistanceBetweenObjects : public DistanceKeeper {
public:
    static void describe(TypeBuilder<LimitDistanceBetweenObjects>& type);
    float maxDistance = 0;
    bool leadingObjectMovesBackToFollowed = true;

private:
    bool breaks(float distance) const override { return distance > maxDistance; }
    bool movesTheOneThatMovedMore() const override { return leadingObjectMovesBackToFollowed; }
    Vec3 corrected(Vec3 moved, Vec3 anchor, Vec3) const override {
        return anchor + (moved - anchor).normalized() * maxDistance;
    }
    StepPass stepPass() const override {
        return updateType == FramingCamera::UpdateType::PhysicsUpdate ? StepPass::Never : passOf(updateType);
    }
};

}  // namespace zel::game
