#pragma once
// Guide points that steer their control point instead of dragging it: the
// point travels toward a target at a fixed speed. While held the target moves
// by the plane's deltas, a short tap sends the point to the tapped spot, and
// after release the point coasts to a stop. The origin means "no target".

#include "engine/math/vector.hpp"
#include "engine/scene/routine.hpp"
#include "game/guide/points/guide_point.hpp"

namespace zel::game {

class IKGuidePointSnapper;

/// When the movement step runs. Its own numbering: content stores 2 for the physics step.
enum class SteeringUpdateType : int { Update = 0, LateUpdate = 1, PhysicsUpdate = 2 };

/// What the two steered kinds share; templates use one of them.
class SteeredGuidePoint : public GuidePoint {
public:
    static void describe(TypeBuilder<SteeredGuidePoint>& type);

    float movementSpeed = 0;        ///< Toward the target, world units per second.
    Vec3 startWorldTouchPosition;   ///< Plane point of the current touch-down.
    Vec3 targetWorldTouchPosition;  ///< Where the control point travels; zero for none.
    bool moveOnTap = true;          ///< A finger lifted within 0.5 units of where it went down sends the point there.
    SteeringUpdateType updateType = SteeringUpdateType::PhysicsUpdate;

    void handleTouchToggled(Vec3 worldPoint, bool down) override;
    using GuidePoint::handleTouchMoved;
    void handleTouchMoved(Vec3 worldPoint, Vec3 delta) override;

    /// Drops the touch and stops the point where it is.
    void stopMoving();
    /// After `delay` game seconds a finger still on the plane takes over again.
    void resumeTouchAfterDelay(float delay) { start(doResumeTouch(delay)); }
    /// One movement step of `seconds`.
    void tick(float seconds);

protected:
    /// Zero the step on the axes the plane ignores.
    virtual bool keepsPlaneAxes() const = 0;
    /// The target when a held finger takes over again.
    virtual Vec3 resumedTarget() const = 0;
    virtual void onTouchToggled() {}
    virtual Vec3 snapTarget(Vec3, Vec3 target) { return target; }

private:
    // The physics step replaces the base's: these points keep their body's velocity.
    void onPhysicsStep() override;
    void onUpdate() override;
    void onAfterUpdate() override;
    Routine doResumeTouch(float delay);
};

/// A character or object that walks or runs after the finger.
class MoveToTouchGuidePoint : public SteeredGuidePoint {
public:
    static void describe(TypeBuilder<MoveToTouchGuidePoint>& type);

    Ref<IKGuidePointSnapper> snapper;  ///< The one on this object, looked up at every touch-down and touch-up.

private:
    bool keepsPlaneAxes() const override { return true; }
    Vec3 resumedTarget() const override;
    void onTouchToggled() override;
    Vec3 snapTarget(Vec3 previous, Vec3 target) override;
};

/// Side-to-side runner control; moves on every axis its target differs.
class LeftRightRunnerGuidePoint : public SteeredGuidePoint {
public:
    static void describe(TypeBuilder<LeftRightRunnerGuidePoint>& type);

private:
    bool keepsPlaneAxes() const override { return false; }
    Vec3 resumedTarget() const override;
};

}  // namespace zel::game
