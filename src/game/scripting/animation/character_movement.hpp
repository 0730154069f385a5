#pragma once
// Walking characters about in cut-scene moments, and characters that turn and
// switch between walking and idling by themselves whenever something moves
// them. The movers sit at the destination: enabling one sends the character
// there over `duration`, turning as `rotation` says.

#include "engine/scene/routine.hpp"
#include "engine/scene/transform.hpp"
#include "game/scripting/util/update_types.hpp"

#include <string>

namespace zel {
class Animator;
}

namespace zel::game {

/// How a mover turns its character toward the destination's rotation.
enum class CharacterRotationType : int {
    None = 0,
    RotateAtStart = 1,             ///< Over the first 0.25 s.
    RotateAtEnd = 2,               ///< Over 0.5 s once it arrives.
    RotateForDuration = 3,         ///< Over the whole move.
    RotateToMovementAndAtEnd = 4,  ///< Faces where it goes, then turns at the end.
};

/// What both movers share; a member says what it moves and which triggers it sets on the way.
class CharacterMover : public Script {
public:
    using RotationType = CharacterRotationType;
    static void describe(TypeBuilder<CharacterMover>& type);
    float duration = 1;  ///< Seconds of the move.
    RotationType rotation = RotationType::None;

    bool isMoving() const { return moving; }

protected:
    virtual Transform& moved() = 0;
    virtual void setTrigger(const std::string& trigger) { (void)trigger; }
    virtual std::string walkTrigger() const { return {}; }
    virtual std::string idleTrigger() const { return {}; }

private:
    void onEnable() override;
    void onUpdate() override;
    Routine doArrive(float wait);

    bool moving = false;
};

class MoveAnimatorCharacterTo : public CharacterMover {
public:
    static void describe(TypeBuilder<MoveAnimatorCharacterTo>& type);
    Ref<Animator> animator;  ///< Its object is the one moved.
    std::string walk = "Walk";
    std::string idle = "Idle";

private:
    Transform& moved() override;
    void setTrigger(const std::string& trigger) override;
    std::string walkTrigger() const override { return walk; }
    std::string idleTrigger() const override { return idle; }
};

class MoveTransformCharacterTo : public CharacterMover {
public:
    static void describe(TypeBuilder<MoveTransformCharacterTo>& type);
    Ref<Transform> movedObject;

private:
    Transform& moved() override { return *movedObject; }
};

/// Watches a character's horizontal movement: sets its movement or idle trigger as it starts and stops, and turns
/// it toward where it goes.
class OrientAndAnimateAccordingToMovement : public Script {
public:
    static void describe(TypeBuilder<OrientAndAnimateAccordingToMovement>& type);
    SmoothFollowUpdateType updateType = SmoothFollowUpdateType::Update;  ///< Only every frame or every physics step.
    Ref<Animator> animator;
    std::string movementAnimationTrigger;
    std::string idleAnimationTrigger;
    float didMoveDistanceThreshold = 0.01f;  ///< Horizontal distance that counts as movement.
    bool rotate = true;
    float rotationSmoothing = 0.8f;  ///< 0..1: how far each check turns toward the movement.
    Ref<Transform> optionalTransformToOrient;

    void setIdleAnimationTrigger(std::string trigger) { idleAnimationTrigger = std::move(trigger); }
    void setMovementAnimationTrigger(std::string trigger) { movementAnimationTrigger = std::move(trigger); }
    /// The movement trigger while moving, else the idle one; an empty trigger sets nothing.
    void triggerAnimation();
    bool isMoving() const { return moving; }

private:
    void onFirstFrame() override { lastPosition = watched().position(); }
    void onUpdate() override;
    void onPhysicsStep() override;
    Transform& watched();
    void check();
    void setMoving(bool b);

    Vec3 lastPosition;
    bool moving = false;
    float movingChangeTimestamp = 0;  // game time of the last movement
};

}  // namespace zel::game
