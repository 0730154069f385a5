/*
 * Moves one transform in response to another, one step at a time in the pass that ModeStepper
 * selects. SmoothFollowTransform closes the gap to a goal, FollowMovementDelta replays what the
 * followed object moved since the last step, and DistanceKeeper acts only when its subclass
 * reports the distance as broken. The last two carry positions from step to step, so their result
 * depends on when they last ran as well as on the current scene.
 */
#include "game/scripting/follow/followers.hpp"

#include "engine/math/scalar.hpp"
#include "engine/scene/clock.hpp"
#include "game/scripting/kit/distance.hpp"

#include <limits>

namespace zel::game {

void SmoothFollowTransform::describe(TypeBuilder<SmoothFollowTransform>& type) {
    type.field("optionalMovedObject", &SmoothFollowTransform::optionalMovedObject)
        .field("target", &SmoothFollowTransform::target)
        .field("moveToTargetOnEnable", &SmoothFollowTransform::moveToTargetOnEnable)
        .field("smooth", &SmoothFollowTransform::smooth)
        .field("smoothDamp", &SmoothFollowTransform::smoothDamp)
        .field("maxDistanceMovedPerSecond", &SmoothFollowTransform::maxDistanceMovedPerSecond)
        .field("ignoreX", &SmoothFollowTransform::ignoreX)
        .field("ignoreY", &SmoothFollowTransform::ignoreY)
        .field("ignoreZ", &SmoothFollowTransform::ignoreZ)
        .field("distanceRequiredToMove", &SmoothFollowTransform::distanceRequiredToMove)
        .field("updateType", &SmoothFollowTransform::updateType)
        .field("maintainOriginalPositionOffset", &SmoothFollowTransform::maintainOriginalPositionOffset)
        .field("originalPositionOffet", &SmoothFollowTransform::originalPositionOffet)
        .operation("setUpdateType", &SmoothFollowTransform::setUpdateType)
        .operation("setMaxDistanceMovedPerSecond", &SmoothFollowTransform::setMaxDistanceMovedPerSecond);
}

void SmoothFollowTransform::whenEnabled() {
    if (!target) return;
    if (moveToTargetOnEnable) moved().setPosition(target->position());
    // Measured after the optional move, so moveToTargetOnEnable leaves no offset to maintain. With
    // that off, a target at x 5 and an object at 2 give 3, and step then aims 3 short of the
    // target.
    originalPositionOffet = target->position() - moved().position();
}

void SmoothFollowTransform::step() {
    Transform& self = moved();
    Vec3 goal = target->position();
    if (maintainOriginalPositionOffset) goal -= originalPositionOffet;
    // Ignored axes are dropped before the length test, so a gap along them alone cannot set off a
    // move.
    Vec3 delta = KitDistance::ignoring(goal - self.position(), ignoreX, ignoreY, ignoreZ);
    // The comparison is strict, so the default of 0 never holds a step back.
    if (delta.length() < distanceRequiredToMove) return;
    float dt = Clock::deltaTime();
    if (smooth && smoothDamp) {
        Vec3 velocity;
        Vec3 damped = math::smoothDamp(self.position(), goal, velocity, maxDistanceMovedPerSecond,
                                       std::numeric_limits<float>::infinity(), dt);
        // The damping ran toward the goal on all three axes, so the ignored ones have to be
        // dropped a second time or they would drift.
        delta = KitDistance::ignoring(damped - self.position(), ignoreX, ignoreY, ignoreZ);
    } else if (smooth) {
        float reach = maxDistanceMovedPerSecond * dt;
        // Only a gap longer than the reach is shortened, so the object lands on the goal without
        // overshooting. At 2 units per second and a frame of 0.5 s the reach is 1: a gap of 4
        // shrinks by 1, a gap of 0.6 is closed whole.
        if (delta.length() > reach) delta = delta.normalized() * reach;
    }
    self.translate(delta, Space::World);
}

void FollowMovementDelta::describe(TypeBuilder<FollowMovementDelta>& type) {
    type.field("followingObject", &FollowMovementDelta::followingObject)
        .field("followedObject", &FollowMovementDelta::followedObject)
        .field("followedMustMoveTowards", &FollowMovementDelta::followedMustMoveTowards)
        .field("followedMustMoveOutwards", &FollowMovementDelta::followedMustMoveOutwards)
        .field("scale", &FollowMovementDelta::scale)
        .field("updateType", &FollowMovementDelta::updateType)
        .operation("setUpdateType", &FollowMovementDelta::setUpdateType);
}

void FollowMovementDelta::step() {
    Vec3 followed = followedObject->position();
    // The first step only records a position, as there is no movement to copy yet. The flag is not
    // reset on disabling, so movement made while disabled is copied in one go by the next step.
    if (!initialized) {
        lastFollowedObjectPosition = followed;
        initialized = true;
        return;
    }
    Vec3 following = followingObject->position();
    Vec3 d = Vec3::scale(followed - lastFollowedObjectPosition, scale);
    Vec3 towards = followedMustMoveTowards.toVector(), outwards = followedMustMoveOutwards.toVector();
    Vec3 movement;
    for (int axis = 0; axis < 3; ++axis) {
        // Judged per axis from the followed object's new position and the scaled movement, so a
        // negative scale swaps the two directions. With the follower at x 0 and the followed
        // object going from 4 to 5 at scale 1, this is away and the outwards flag decides. Equal
        // coordinates count as towards.
        bool away =
            (followed[axis] > following[axis] && d[axis] > 0) || (followed[axis] < following[axis] && d[axis] < 0);
        bool blocked = away ? outwards[axis] != 0 : towards[axis] != 0;
        movement[axis] = blocked ? 0 : d[axis];
    }
    followingObject->setPosition(following + movement);
    lastFollowedObjectPosition = followed;
}

void DistanceKeeper::describe(TypeBuilder<DistanceKeeper>& type) {
    type.field("objectA", &DistanceKeeper::objectA)
        .field("objectB", &DistanceKeeper::objectB)
        .field("bMovesToA", &DistanceKeeper::bMovesToA)
        .field("updateType", &DistanceKeeper::updateType);
}

void DistanceKeeper::step() {
    Vec3 a = objectA->position(), b = objectB->position();
    if (breaks(Vec3::distance(a, b))) {
        bool aMoves = false;
        if (!bMovesToA) {
            float movedA = (a - lastPositionObjectA).length(), movedB = (b - lastPositionObjectB).length();
            // If A moved 0.5 and B 0.2, the first rule puts A back and the second corrects B. Both
            // comparisons are strict, so equal movement leaves aMoves false and B is moved under
            // either rule.
            aMoves = movesTheOneThatMovedMore() ? movedA > movedB : movedA < movedB;
        }
        if (aMoves)
            objectA->setPosition(corrected(a, b, lastPositionObjectA));
        else
            objectB->setPosition(corrected(b, a, lastPositionObjectB));
    }
    // These are the positions read at the top, so a correction counts as movement in the next
    // step: an object read at x 1 and pushed to 2 seems to have moved by 1 even if it then stood
    // still.
    lastPositionObjectA = a;
    lastPositionObjectB = b;
    recorded = true;
}

void KeepMinimumDistanceBetweenObject::describe(TypeBuilder<KeepMinimumDistanceBetweenObject>& type) {
    type.field("minDistance", &KeepMinimumDistanceBetweenObject::minDistance)
        .field("movedObjectMovesBack", &KeepMinimumDistanceBetweenObject::movedObjectMovesBack)
        .field("snapBackToPreviousPosition", &KeepMinimumDistanceBetweenObject::snapBackToPreviousPosition);
}

Vec3 KeepMinimumDistanceBetweenObject::corrected(Vec3 moved, Vec3 anchor, Vec3 lastMoved) const {
    // Before the first recorded step there is no previous position: it would be the world origin.
    if (snapBackToPreviousPosition && recorded) return lastMoved;
    // Pushes the object out along the line from the anchor to exactly the minimum: with the anchor
    // at x 0, the object at 1 and a minimum of 3, it goes to 3.
    return anchor + (moved - anchor).normalized() * minDistance;
}

void LimitDistanceBetweenObjects::describe(TypeBuilder<LimitDistanceBetweenObjects>& type) {
    type.field("maxDistance", &LimitDistanceBetweenObjects::maxDistance)
        .field("leadingObjectMovesBackToFollowed", &LimitDistanceBetweenObjects::leadingObjectMovesBackToFollowed);
}

}  // namespace zel::game
