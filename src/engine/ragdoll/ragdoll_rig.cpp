#include "engine/ragdoll/ragdoll_rig.hpp"

#include "engine/animation/bone_pose_ledger.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_system.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

constexpr float kPinGain = 0.5f;   // share of the gap to the goal closed per step at full pin
constexpr float kMuscleGain = 30;  // muscle spring 100 -> stiffness 3000 per radian per second squared
// No part of a toy ever moves this fast on purpose: a finger flung across the window must not fling the doll.
constexpr float kMaxBodySpeed = 10;  // metres per second
constexpr float kMaxBodySpin = 40;   // radians per second
constexpr float kDegToRad = 3.14159265358979f / 180;

/// The turn of `q` as axis times angle in radians, the short way.
Vec3 rotationVector(Quat q) {
    q = q.normalized();
    if (q.w < 0) q = q * -1.0f;
    float s = std::sqrt(std::max(0.0f, 1 - q.w * q.w));
    float angle = 2 * std::atan2(s, q.w);
    if (s < 1e-6f) return Vec3{q.x, q.y, q.z} * 2.0f;
    return Vec3{q.x, q.y, q.z} * (angle / s);
}

Quat fromRotationVector(Vec3 v) {
    float angle = v.length();
    if (angle < 1e-9f) return Quat::identity();
    return Quat::angleAxis(angle / kDegToRad, v / angle);
}

}  // namespace

void Muscle::describe(TypeBuilder<Muscle>& type) {
    type.field("rigidbody", &Muscle::rigidbody)
        .field("target", &Muscle::target)
        .field("group", &Muscle::group)
        .field("mappingWeight", &Muscle::mappingWeight)
        .field("pinWeight", &Muscle::pinWeight);
}

void RagdollRig::describe(TypeBuilder<RagdollRig>& type) {
    type.field("mappingWeight", &RagdollRig::mappingWeight)
        .field("pinWeight", &RagdollRig::pinWeight)
        .field("muscleWeight", &RagdollRig::muscleWeight)
        .field("muscleSpring", &RagdollRig::muscleSpring)
        .field("muscleDamper", &RagdollRig::muscleDamper)
        .field("muscles", &RagdollRig::muscles)
        .field("initializationConfig", &RagdollRig::initializationConfig)
        .property("mode", &RagdollRig::mode, &RagdollRig::setMode)
        .property("state", &RagdollRig::state, &RagdollRig::setState)
        .operationWith<RagdollMode>("setMode", [](RagdollRig& r, RagdollMode m) { r.setMode(m); })
        .operationWith<RagdollState>("setState", [](RagdollRig& r, RagdollState s) { r.setState(s); });
}

void RagdollRig::onFirstFrame() {
    if (auto* config = dynamic_cast<RigStartup*>(initializationConfig.get())) config->initialize(*this);
    startUp();
}

void RagdollRig::onEnable() { haveGoal_ = false; }

void RagdollRig::onDisable() { haveGoal_ = false; }

void RagdollRig::startUp() {
    RagdollSystem::of(world()).add(*this);
    live_.assign(muscles.size(), Live{});
    for (size_t i = 0; i < muscles.size(); ++i) {
        Rigidbody* rb = muscles[i].rigidbody.get();
        Transform* bone = muscles[i].target.get();
        if (!rb || !bone) continue;
        Live& l = live_[i];
        Quat inv = bone->rotation().inverse();
        l.offsetRotation = inv * rb->transform().rotation();
        l.offsetPosition = inv * (rb->transform().position() - bone->position());
        for (Transform* t = rb->transform().parent(); t && l.parent < 0; t = t->parent())
            for (size_t j = 0; j < muscles.size(); ++j)
                if (j != i && muscles[j].rigidbody && &muscles[j].rigidbody->transform() == t) l.parent = int(j);
    }
    storeGoal(0);
    started_ = true;
    applyMode(RagdollMode::Active);
}

void RagdollRig::setMode(RagdollMode m) {
    if (m == mode_) return;
    RagdollMode from = mode_;
    mode_ = m;
    if (started_ && activeAndEnabled()) applyMode(from);
}

void RagdollRig::setState(RagdollState s) {
    if (s == state_) return;
    state_ = s;
    if (started_ && activeAndEnabled() && mode_ != RagdollMode::Disabled)
        setBodiesKinematic(mode_ == RagdollMode::Kinematic || state_ == RagdollState::Frozen);
}

void RagdollRig::setBodiesKinematic(bool on) {
    for (auto& m : muscles)
        if (Rigidbody* rb = m.rigidbody.get()) {
            rb->setVelocity(Vec3::zero());
            rb->setAngularVelocity(Vec3::zero());
            rb->setKinematic(on);
        }
}

void RagdollRig::applyMode(RagdollMode from) {
    bool disabled = mode_ == RagdollMode::Disabled;
    if (disabled || from == RagdollMode::Disabled)
        for (auto& m : muscles)
            if (Rigidbody* rb = m.rigidbody.get()) {
                // The bodies leave the simulation; their joints stay, and so do joints from outside.
                rb->setEnabled(!disabled);
                for (Collider* c : rb->object().getComponents<Collider>()) c->setEnabled(!disabled);
            }
    if (disabled) return;
    if (mode_ == RagdollMode::Active && from != RagdollMode::Active) placeBodiesOnGoal();
    setBodiesKinematic(mode_ == RagdollMode::Kinematic || state_ == RagdollState::Frozen);
    if (mode_ == RagdollMode::Kinematic) placeBodiesOnGoal();
}

void RagdollRig::placeBodiesOnGoal() {
    if (!haveGoal_) return;
    for (size_t i = 0; i < muscles.size() && i < live_.size(); ++i) {
        Rigidbody* rb = muscles[i].rigidbody.get();
        if (!rb) continue;
        const Live& l = live_[i];
        rb->transform().setPosition(l.goalPosition + l.goalRotation * l.offsetPosition);
        rb->transform().setRotation(l.goalRotation * l.offsetRotation);
        rb->setVelocity(Vec3::zero());
        rb->setAngularVelocity(Vec3::zero());
    }
}

void RagdollRig::storeGoal(float dt) {
    if (haveGoal_ && dt > 0 && sinceGoal_ > 0) settleGuess(dt);
    for (size_t i = 0; i < muscles.size() && i < live_.size(); ++i) {
        Transform* bone = muscles[i].target.get();
        if (!bone) continue;
        Live& l = live_[i];
        Vec3 p = bone->position();
        Quat q = bone->rotation();
        if (haveGoal_ && dt > 0) {
            l.goalVelocity = (p - l.goalPosition) / dt;
            l.goalAngularVelocity = rotationVector(q * l.goalRotation.inverse()) / dt;
        } else {
            l.goalVelocity = l.goalAngularVelocity = Vec3::zero();
        }
        l.goalPosition = p;
        l.goalRotation = q;
    }
    haveGoal_ = true;
    sinceGoal_ = 0;
}

void RagdollRig::settleGuess(float dt) {
    if (mode_ != RagdollMode::Active || state_ != RagdollState::Alive) return;
    // Physics ran this frame before the animation, on last frame's goal carried on at its speed. Now that the
    // frame's pose is known, each body takes its pinned share of what that guess got wrong, as though it had been
    // drawn to the true goal all along: a limb that starts or stops at a key is followed on time, not a frame late.
    // What physics itself did to the body (contacts, joints, drags) stays.
    float share = std::min(sinceGoal_ / dt, 1.0f);
    poses_.assign(muscles.size(), SettledPose{});
    for (size_t i = 0; i < muscles.size() && i < live_.size(); ++i) {
        Rigidbody* rb = muscles[i].rigidbody.get();
        Transform* bone = muscles[i].target.get();
        if (!rb || !bone) continue;
        SettledPose& out = poses_[i];
        out.p = rb->transform().position();
        out.q = rb->transform().rotation();
        out.set = true;
        float pin = std::clamp(pinWeight * muscles[i].pinWeight * pinScale_, 0.0f, 1.0f);
        if (pin <= 0 || rb->isKinematic() || !rb->activeAndEnabled()) continue;
        const Live& l = live_[i];
        Vec3 guessP;
        Quat guessQ;
        bodyGoal(l, sinceGoal_, guessP, guessQ);
        Quat trueR = Quat::slerp(l.goalRotation, bone->rotation(), share);
        Vec3 trueP = Vec3::lerp(l.goalPosition, bone->position(), share) + trueR * l.offsetPosition;
        Quat turn = Quat::slerp(Quat::identity(), (trueR * l.offsetRotation) * guessQ.inverse(), pin);
        out.p += (trueP - guessP) * pin;
        out.q = (turn * out.q).normalized();
        Vec3 speed = (bone->position() - l.goalPosition) / dt;
        Vec3 spin = rotationVector(bone->rotation() * l.goalRotation.inverse()) / dt;
        rb->setVelocity(rb->velocity() + (speed - l.goalVelocity) * pin);
        rb->setAngularVelocity(rb->angularVelocity() + (spin - l.goalAngularVelocity) * pin);
    }
    // Parents first; a body below a moved one is put back where it was.
    for (size_t i = 0; i < poses_.size(); ++i) {
        if (!poses_[i].set) continue;
        Transform& t = muscles[i].rigidbody->transform();
        if (t.position() != poses_[i].p) t.setPosition(poses_[i].p);
        if (!(t.rotation() == poses_[i].q)) t.setRotation(poses_[i].q);
    }
}

void RagdollRig::bodyGoal(const Live& l, float after, Vec3& p, Quat& q) {
    Quat r = fromRotationVector(l.goalAngularVelocity * after) * l.goalRotation;
    p = l.goalPosition + l.goalVelocity * after + r * l.offsetPosition;
    q = r * l.offsetRotation;
}

void RagdollRig::map() {
    if (mode_ != RagdollMode::Active) return;
    // Through the ledger: next frame's animation starts again from the goal, not from what the bodies did.
    BonePoseLedger& ledger = BonePoseLedger::of(world());
    for (size_t i = 0; i < muscles.size() && i < live_.size(); ++i) {
        const Live& l = live_[i];
        Rigidbody* rb = muscles[i].rigidbody.get();
        Transform* bone = muscles[i].target.get();
        float w = std::clamp(mappingWeight * muscles[i].mappingWeight, 0.0f, 1.0f);
        if (!rb || !bone || w <= 0) continue;
        Quat boneRot = rb->transform().rotation() * l.offsetRotation.inverse();
        Vec3 bonePos = rb->transform().position() - boneRot * l.offsetPosition;
        Vec3 p = Vec3::lerp(l.goalPosition, bonePos, w);
        Quat q = Quat::slerp(l.goalRotation, boneRot, w);
        if (Transform* up = bone->parent())
            ledger.setLocalPose(*bone, up->inverseTransformPoint(p), up->rotation().inverse() * q);
        else
            ledger.setLocalPose(*bone, p, q);
    }
}

void RagdollRig::drive(float dt) {
    if (!started_ || !haveGoal_ || !activeAndEnabled() || dt <= 0) return;
    float from = sinceGoal_;
    sinceGoal_ += dt;
    if (mode_ == RagdollMode::Disabled) return;
    limitSpeeds();
    if (state_ != RagdollState::Alive) return;
    if (mode_ == RagdollMode::Kinematic) {
        for (size_t i = 0; i < muscles.size() && i < live_.size(); ++i)
            if (Rigidbody* rb = muscles[i].rigidbody.get()) {
                Vec3 p;
                Quat q;
                bodyGoal(live_[i], sinceGoal_, p, q);
                rb->movePosition(p);
                rb->moveRotation(q);
            }
        return;
    }
    PhysicsSystem& physics = PhysicsSystem::of(world());
    Vec3 gravity = physics.gravity();
    for (size_t i = 0; i < muscles.size() && i < live_.size(); ++i) {
        Rigidbody* rb = muscles[i].rigidbody.get();
        if (!rb || rb->isKinematic() || !rb->activeAndEnabled()) continue;
        const Live& l = live_[i];
        Vec3 p;
        Quat q;
        // The gap is taken where the goal is now, at the start of the step, and the goal's own speed carries the
        // body on: measured against the goal at the step's end, it ran a whole step ahead of a moving limb.
        bodyGoal(l, from, p, q);
        float pin = std::clamp(pinWeight * muscles[i].pinWeight * pinScale_, 0.0f, 1.0f);
        if (pin > 0) {
            Vec3 v = physics.velocity(*rb);
            Vec3 toward = l.goalVelocity + (p - physics.position(*rb)) * (kPinGain / dt);
            Vec3 lift = rb->useGravity() ? gravity * (dt * pin) : Vec3::zero();
            physics.setVelocity(*rb, v + (toward - v) * pin - lift);
            Vec3 w = physics.angularVelocity(*rb);
            Vec3 turn = l.goalAngularVelocity + rotationVector(q * physics.rotation(*rb).inverse()) * (kPinGain / dt);
            physics.setAngularVelocity(*rb, w + (turn - w) * pin);
        }
        float k = muscleSpring * std::clamp(muscleWeight, 0.0f, 1.0f) * kMuscleGain;
        if (k <= 0 || l.parent < 0) continue;
        Rigidbody* parent = muscles[size_t(l.parent)].rigidbody.get();
        if (!parent || !parent->activeAndEnabled()) continue;
        const Live& lp = live_[size_t(l.parent)];
        Quat goalLocal = (lp.goalRotation * lp.offsetRotation).inverse() * (l.goalRotation * l.offsetRotation);
        Vec3 error = rotationVector(physics.rotation(*parent) * goalLocal * physics.rotation(*rb).inverse());
        Vec3 spin = physics.angularVelocity(*rb) - physics.angularVelocity(*parent);
        float c = 2 * std::sqrt(k) + std::max(muscleDamper, 0.0f);
        // Implicit spring and damper: stiff muscles stay stable at the step length.
        Vec3 change = (error * (k * dt) - spin * (c * dt)) / (1 + c * dt + k * dt * dt);
        physics.applyRelativeSpin(*rb, parent->isKinematic() ? nullptr : parent, change);
    }
}

void RagdollRig::limitSpeeds() {
    if (mode_ == RagdollMode::Kinematic) return;
    PhysicsSystem& physics = PhysicsSystem::of(world());
    for (const Muscle& m : muscles) {
        Rigidbody* rb = m.rigidbody.get();
        if (!rb || rb->isKinematic() || !rb->activeAndEnabled()) continue;
        Vec3 v = physics.velocity(*rb);
        if (v.length() > kMaxBodySpeed) physics.setVelocity(*rb, v.normalized() * kMaxBodySpeed);
        Vec3 w = physics.angularVelocity(*rb);
        if (w.length() > kMaxBodySpin) physics.setAngularVelocity(*rb, w.normalized() * kMaxBodySpin);
    }
}

}  // namespace zel
