#pragma once
// The active ragdoll: physics bodies that follow an animated skeleton. Pinning
// draws each body to its bone's place, muscles turn the joints toward the
// bones' local rotations, and mapping blends the bones back onto the bodies.

#include "engine/math/quat.hpp"
#include "engine/scene/component.hpp"

#include <vector>

namespace zel {

class Rigidbody;
class ConfigurableJoint;
class RagdollRig;

enum class RagdollMode { Active = 0, Kinematic = 1, Disabled = 2 };
enum class RagdollState { Alive = 0, Dead = 1, Frozen = 2 };
enum class MuscleGroup { Hips = 0, Spine = 1, Head = 2, Arm = 3, Hand = 4, Leg = 5, Foot = 6, Tail = 7, Prop = 8 };

/// One body and the bone it follows.
struct Muscle {
    static void describe(TypeBuilder<Muscle>& type);
    Ref<Rigidbody> rigidbody;
    Ref<Transform> target;  ///< The animated bone.
    MuscleGroup group = MuscleGroup::Hips;
    float mappingWeight = 1;  ///< 0..1, multiplied with the rig's.
    float pinWeight = 1;      ///< 0..1, multiplied with the rig's.
};

/// Implemented by a game component that sets a rig up on its first frame.
class RigStartup {
public:
    virtual ~RigStartup() = default;
    virtual void initialize(RagdollRig& rig) = 0;
};

class RagdollRig : public Script {
public:
    static void describe(TypeBuilder<RagdollRig>& type);

    float mappingWeight = 1;      ///< 0..1: how far the bones follow the bodies.
    float pinWeight = 1;          ///< 0..1: how hard the bodies are drawn to the bones; 1 holds them against gravity.
    float muscleWeight = 1;       ///< 0..1: muscle strength.
    float muscleSpring = 100;     ///< Muscle stiffness; 100 holds a limb nearly still against gravity.
    float muscleDamper = 0;       ///< Extra muscle damping, on top of critical.
    std::vector<Muscle> muscles;  ///< Parents before children.
    /// A component that implements RigStartup, called at the start of the first frame.
    Ref<Component> initializationConfig;

    RagdollMode mode() const { return mode_; }
    void setMode(RagdollMode mode);
    RagdollState state() const { return state_; }
    void setState(RagdollState state);

    /// Scales pinning on top of the weights; the puppet behaviour's handle (1 when none).
    float behaviourPinScale() const { return pinScale_; }
    void setBehaviourPinScale(float s) { pinScale_ = s; }
    /// Where muscle `i`'s bone was asked to be this frame, before mapping.
    Vec3 goalPosition(size_t i) const { return i < live_.size() ? live_[i].goalPosition : Vec3::zero(); }
    bool started() const { return started_; }

private:
    friend class RagdollSystem;
    void onFirstFrame() override;
    void onDisable() override;
    void onEnable() override;

    struct Live {
        Vec3 offsetPosition;  // the body in its bone's frame
        Quat offsetRotation;
        int parent = -1;
        Vec3 goalPosition, goalVelocity;
        Quat goalRotation;
        Vec3 goalAngularVelocity;
    };
    void startUp();
    void storeGoal(float dt);
    void settleGuess(float dt);
    /// Where a body follows its goal, carried on `after` seconds from when it was stored.
    static void bodyGoal(const Live& l, float after, Vec3& p, Quat& q);
    void map();
    void drive(float dt);
    /// Caps every body's speed and spin, so that a wild drag cannot throw the doll out of its level.
    void limitSpeeds();
    void applyMode(RagdollMode from);
    void placeBodiesOnGoal();
    void setBodiesKinematic(bool on);

    RagdollMode mode_ = RagdollMode::Active;
    RagdollState state_ = RagdollState::Alive;
    float pinScale_ = 1;
    bool started_ = false;
    bool haveGoal_ = false;
    float sinceGoal_ = 0;
    std::vector<Live> live_;
    struct SettledPose {
        Vec3 p;
        Quat q;
        bool set = false;
    };
    std::vector<SettledPose> poses_;  // scratch, kept to spare the allocation
};

}  // namespace zel
