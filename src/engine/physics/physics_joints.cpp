// Joints in the library's world: their frames, limits and drives, and closing those a step left torn.

#include "engine/physics/joint.hpp"
#include "engine/physics/physics_native.hpp"

#include <algorithm>

namespace zel {

using namespace detail;

namespace {

// The library measures joint angles with the opposite sign to ours.
constexpr float kAngleSign = -1;
constexpr float kRad = 3.14159265358979f / 180;
constexpr float kJointErp = 0.9f;
constexpr int kJointIterations = 35;

Quat frameOf(Vec3 axis, Vec3 secondary) {
    Vec3 x = axis.normalized();
    if (x.lengthSquared() == 0) x = Vec3::right();
    Vec3 y = Vec3::projectOnPlane(secondary, x).normalized();
    if (y.lengthSquared() == 0)
        y = std::fabs(x.y) < 0.9f ? Vec3::projectOnPlane(Vec3::up(), x).normalized()
                                  : Vec3::projectOnPlane(Vec3::forward(), x).normalized();
    return Quat::lookRotation(Vec3::cross(x, y), y);
}

void setMotion(btGeneric6DofSpring2Constraint& c, int axis, JointMotion motion, float lo, float hi) {
    if (motion == JointMotion::Locked)
        c.setLimit(axis, 0, 0);
    else if (motion == JointMotion::Limited)
        c.setLimit(axis, lo, hi);
    else
        c.setLimit(axis, 1, -1);
}

void setDrive(btGeneric6DofSpring2Constraint& c, int axis, const JointDrive& d, float target) {
    if (d.positionSpring <= 0 && d.positionDamper <= 0) return;
    c.enableSpring(axis, true);
    // Left to limit itself, the library quietly softens stiff springs: a limb sagged under them.
    c.setStiffness(axis, d.positionSpring, false);
    c.setDamping(axis, d.positionDamper, false);
    c.setEquilibriumPoint(axis, target);
}

void configure(btGeneric6DofSpring2Constraint& c, Joint& j) {
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) {
        JointMotion lin[3] = {cj->xMotion, cj->yMotion, cj->zMotion};
        for (int i = 0; i < 3; ++i) setMotion(c, i, lin[i], -cj->linearLimit, cj->linearLimit);
        float lowX = kAngleSign > 0 ? cj->lowAngularXLimit : -cj->highAngularXLimit;
        float highX = kAngleSign > 0 ? cj->highAngularXLimit : -cj->lowAngularXLimit;
        // The middle axis of the library's angles turns at most a quarter.
        float y = std::min(std::fabs(cj->angularYLimit), 89.0f);
        setMotion(c, 3, cj->angularXMotion, lowX * kRad, highX * kRad);
        setMotion(c, 4, cj->angularYMotion, -y * kRad, y * kRad);
        setMotion(c, 5, cj->angularZMotion, -std::fabs(cj->angularZLimit) * kRad, std::fabs(cj->angularZLimit) * kRad);
        const JointDrive* linear[3] = {&cj->xDrive, &cj->yDrive, &cj->zDrive};
        for (int i = 0; i < 3; ++i) setDrive(c, i, *linear[i], cj->targetPosition[i]);
        float degrees;
        Vec3 axis;
        cj->targetRotation.normalized().toAngleAxis(degrees, axis);
        if (degrees > 180) degrees -= 360;
        Vec3 turn = axis * (degrees * kRad * kAngleSign);
        setDrive(c, 3, cj->angularXDrive, turn.x);
        setDrive(c, 4, cj->angularYZDrive, turn.y);
        setDrive(c, 5, cj->angularYZDrive, turn.z);
    } else if (auto* h = dynamic_cast<HingeJoint*>(&j)) {
        for (int i = 0; i < 3; ++i) c.setLimit(i, 0, 0);
        c.setLimit(4, 0, 0);
        c.setLimit(5, 0, 0);
        float lo = kAngleSign > 0 ? h->minLimit : -h->maxLimit;
        float hi = kAngleSign > 0 ? h->maxLimit : -h->minLimit;
        setMotion(c, 3, h->useLimits ? JointMotion::Limited : JointMotion::Free, lo * kRad, hi * kRad);
        if (h->useMotor) {
            c.enableMotor(3, true);
            c.setTargetVelocity(3, h->motorTargetVelocity * kRad * kAngleSign);
            c.setMaxMotorForce(3, h->motorForce);
        }
    }
}

}  // namespace
void detail::limitDriveForces(btGeneric6DofSpring2Constraint& c, const ConfigurableJoint& j) {
    const JointDrive* drives[6] = {&j.xDrive,        &j.yDrive,         &j.zDrive,
                                   &j.angularXDrive, &j.angularYZDrive, &j.angularYZDrive};
    bool any = false;
    for (const JointDrive* d : drives) any = any || (d->positionSpring > 0 && d->maximumForce < 1e30f);
    if (!any) return;
    c.calculateTransforms();
    for (int axis = 0; axis < 6; ++axis) {
        const JointDrive& d = *drives[axis];
        if (d.positionSpring <= 0 || d.maximumForce >= 1e30f) continue;
        float at = axis < 3 ? c.getRelativePivotPosition(axis) : c.getAngle(axis - 3);
        float rest = axis < 3 ? c.getTranslationalLimitMotor()->m_equilibriumPoint[axis]
                              : c.getRotationalLimitMotor(axis - 3)->m_equilibriumPoint;
        float stretch = std::fabs(at - rest);
        float limit = std::max(d.maximumForce, 0.0f);
        // The damper weakens with the spring, or it alone would hold what the spring may not.
        float share = stretch * d.positionSpring > limit ? limit / (stretch * d.positionSpring) : 1;
        c.setStiffness(axis, d.positionSpring * share, false);
        c.setDamping(axis, d.positionDamper * share, false);
    }
}

void PhysicsSystem::buildJoint(Joint& j) {
    Impl& m = *impl_;
    Rigidbody* own = j.getComponent<Rigidbody>();
    if (!own || !own->native_) return;
    Rigidbody* other = j.connectedBody.get();
    if (!j.connectedBody.empty() && (!other || !other->native_ || other == own)) return;
    Vec3 secondary = Vec3::up();
    if (auto* cj = dynamic_cast<ConfigurableJoint*>(&j)) secondary = cj->secondaryAxis;
    Quat frame = frameOf(j.axis, secondary);
    Transform& ta = own->transform();
    btTransform ownLocal = pose(ta.rotation().inverse() * (ta.transformPoint(j.anchor) - ta.position()), frame);
    btTransform otherLocal;
    if (other) {
        Transform& tb = other->transform();
        otherLocal = pose(tb.rotation().inverse() * (tb.transformPoint(j.connectedAnchor) - tb.position()),
                          j.restRotation_ * frame);
    } else {
        otherLocal = pose(j.connectedAnchor, j.restRotation_ * frame);
    }
    auto n = std::make_unique<NativeJoint>();
    n->joint = &j;
    n->own = own;
    n->connected = other;
    btTransform frameOwn = own->native_->principal.inverse() * ownLocal;
    if (other) {
        btTransform frameOther = other->native_->principal.inverse() * otherLocal;
        n->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(*other->native_->rigid(),
                                                                         *own->native_->rigid(), frameOther, frameOwn);
    } else {
        n->constraint = std::make_unique<btGeneric6DofSpring2Constraint>(btTypedConstraint::getFixedBody(),
                                                                         *own->native_->rigid(), otherLocal, frameOwn);
    }
    configure(*n->constraint, j);
    // Hold the anchors together firmly, and give joints more solver passes than contacts: with the defaults a
    // doll swung about by one hand stretched a tenth of its height apart. At 35 passes a part, one jerked across
    // a metre three times a second opens by 1.2 to 1.6 cm (1.0 cm at 50, 1.7 cm at 30); the passes are most of a
    // step's cost.
    for (int axis = 0; axis < 3; ++axis) {
        n->constraint->setParam(BT_CONSTRAINT_STOP_ERP, kJointErp, axis);
        n->constraint->setParam(BT_CONSTRAINT_STOP_CFM, 0, axis);
    }
    n->constraint->setOverrideNumSolverIterations(kJointIterations);
    m.world.addConstraint(n->constraint.get(), !j.enableCollision);
    j.native_ = n.get();
    m.jointNatives.push_back(std::move(n));
}

void PhysicsSystem::destroyJoint(Joint& j) {
    Impl& m = *impl_;
    NativeJoint* n = j.native_;
    if (!n) return;
    m.world.removeConstraint(n->constraint.get());
    j.native_ = nullptr;
    std::erase_if(m.jointNatives, [n](auto& p) { return p.get() == n; });
}

void PhysicsSystem::detachJointsOf(Rigidbody& b) {
    std::vector<Joint*> touching;
    for (auto& n : impl_->jointNatives)
        if (n->own == &b || n->connected == &b) touching.push_back(n->joint);
    for (Joint* j : touching) destroyJoint(*j);
}

float PhysicsSystem::jointGap(const Joint& j) const {
    if (!j.native_) return 0;
    auto& c = *j.native_->constraint;
    c.calculateTransforms();
    return float((c.getCalculatedTransformA().getOrigin() - c.getCalculatedTransformB().getOrigin()).length());
}

namespace {

// A joint still this far open after a step is one the solver cannot close: a body that will not give pulls
// against another (a finger drags a hand out of reach of a body pinned to its pose). Solved harder it only
// strains, so it is put back together; a joint that merely flexes stays the solver's.
constexpr float kTornGap = 0.02f;

bool holdsTogether(const Joint& j) {
    if (auto* cj = dynamic_cast<const ConfigurableJoint*>(&j))
        return cj->xMotion == JointMotion::Locked && cj->yMotion == JointMotion::Locked &&
               cj->zMotion == JointMotion::Locked;
    return dynamic_cast<const HingeJoint*>(&j) != nullptr;
}

}  // namespace

void PhysicsSystem::closeTornJoints() {
    Impl& m = *impl_;
    m.torn.clear();
    bool any = false;
    for (auto& n : m.jointNatives) {
        NativeBody* own = n->own ? n->own->native_ : nullptr;
        if (!own || !own->dynamic || !n->joint || !holdsTogether(*n->joint)) continue;
        btGeneric6DofSpring2Constraint& c = *n->constraint;
        c.calculateTransforms();
        any = any ||
              (c.getCalculatedTransformA().getOrigin() - c.getCalculatedTransformB().getOrigin()).length() > kTornGap;
        m.torn.push_back(n.get());
    }
    if (!any) return;
    // Outward from the bodies above, so that a torn chain closes link by link toward its free end, and what hangs
    // from a body put back comes with it.
    std::stable_sort(m.torn.begin(), m.torn.end(),
                     [](NativeJoint* a, NativeJoint* b) { return a->own->native_->depth < b->own->native_->depth; });
    m.closed.clear();
    for (NativeJoint* n : m.torn) {
        btGeneric6DofSpring2Constraint& c = *n->constraint;
        btRigidBody& other = c.getRigidBodyA();
        bool carried = std::find(m.closed.begin(), m.closed.end(), &other) != m.closed.end();
        c.calculateTransforms();
        btVector3 to = c.getCalculatedTransformA().getOrigin();
        btVector3 from = c.getCalculatedTransformB().getOrigin();
        btVector3 gap = to - from;
        if (!carried && gap.length() <= kTornGap) continue;
        btRigidBody* body = n->own->native_->rigid();
        btTransform w = body->getWorldTransform();
        w.setOrigin(w.getOrigin() + gap);
        body->setWorldTransform(w);
        body->setInterpolationWorldTransform(w);
        m.closed.push_back(body);
        // And no longer drifting apart: the part of the anchors' relative speed that opened the joint goes.
        if (gap.length2() < 1e-12f) continue;
        btVector3 dir = gap.normalized();
        btVector3 otherSpeed = other.getVelocityInLocalPoint(to - other.getCenterOfMassPosition());
        btVector3 speed = body->getVelocityInLocalPoint(to - body->getCenterOfMassPosition());
        btScalar apart = (speed - otherSpeed).dot(dir);
        if (apart < 0) body->setLinearVelocity(body->getLinearVelocity() - dir * apart);
    }
}

}  // namespace zel
