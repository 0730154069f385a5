/*
 * Turns a skeleton's current pose into a ragdoll by walking a fixed table of bones from the hips
 * outwards. For each bone it makes an object at the bone's pose, adds a collider sized from the
 * distances between bones, a rigidbody and, below the hips, a joint to the parent's body, then
 * lists the pair of body and bone as a muscle of the rig. The bone enum, the table and the
 * builder's slots share one order, and parents must come before their children in it.
 */
#include "engine/ragdoll/ragdoll_builder.hpp"

#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/ragdoll/ragdoll_rig.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cmath>

namespace zel {
namespace {

// These values index kLayout, the slots and the bodies alike, so a bone added or moved here has to
// change in all of them.
enum Bone {
    Root,
    Hips,
    Spine,
    Chest,
    Head,
    LUpLeg,
    LLeg,
    LFoot,
    RUpLeg,
    RLeg,
    RFoot,
    LArm,
    LForearm,
    LHand,
    RArm,
    RForearm,
    RHand,
    kBones
};

/// Per bone: the body it hangs from, the bone that gives its length, its group, and the joint's limits
/// (low and high about the bending axis, then either way about the other two), in degrees.
struct Layout {
    // A parent of -1 hangs the body from the builder's own object with no joint. A next of -1
    // marks an end, such as a hand, whose size has to come from the bone above.
    int parent, next;
    MuscleGroup group;
    float lowX, highX, y, z;
    float radius;  // share of the length
};

// The Root row is a placeholder that keeps the indices aligned; build() starts at Hips. In the
// lower leg's row the joint bends from -5 to 130 degrees, but only 5 either way about the other
// axes.
constexpr Layout kLayout[kBones] = {
    {-1, -1, MuscleGroup::Hips, 0, 0, 0, 0, 0},
    {-1, Spine, MuscleGroup::Hips, 0, 0, 0, 0, 0.9f},
    {Hips, Chest, MuscleGroup::Spine, -25, 25, 20, 20, 0.9f},
    {Spine, Head, MuscleGroup::Spine, -25, 25, 20, 20, 0.6f},
    {Chest, -1, MuscleGroup::Head, -40, 40, 45, 30, 0},
    {Hips, LLeg, MuscleGroup::Leg, -100, 30, 30, 40, 0.15f},
    {LUpLeg, LFoot, MuscleGroup::Leg, -5, 130, 5, 5, 0.13f},
    {LLeg, -1, MuscleGroup::Foot, -30, 30, 10, 15, 0},
    {Hips, RLeg, MuscleGroup::Leg, -100, 30, 30, 40, 0.15f},
    {RUpLeg, RFoot, MuscleGroup::Leg, -5, 130, 5, 5, 0.13f},
    {RLeg, -1, MuscleGroup::Foot, -30, 30, 10, 15, 0},
    {Chest, LForearm, MuscleGroup::Arm, -120, 60, 60, 160, 0.15f},
    {LArm, LHand, MuscleGroup::Arm, -130, 5, 10, 10, 0.13f},
    {LForearm, -1, MuscleGroup::Hand, -60, 60, 20, 30, 0},
    {Chest, RForearm, MuscleGroup::Arm, -120, 60, 60, 160, 0.15f},
    {RArm, RHand, MuscleGroup::Arm, -130, 5, 10, 10, 0.13f},
    {RForearm, -1, MuscleGroup::Hand, -60, 60, 20, 30, 0},
};

/// A capsule from the body's origin to `to` (in the body's frame, unscaled).
void addCapsule(Object& body, Vec3 to, float radius) {
    float length = to.length();
    auto& cap = body.addComponent<CapsuleCollider>();
    Vec3 a{std::fabs(to.x), std::fabs(to.y), std::fabs(to.z)};
    // The capsule lies along the body axis nearest to `to`, numbered 0 for x, 1 for y and 2 for z.
    // For (0.1, -0.4, 0.05) that is 1; the sign does not matter, and a tie goes to the lower
    // number.
    cap.setDirection(a.x >= a.y && a.x >= a.z ? 0 : a.y >= a.z ? 1 : 2);
    // At half the length the capsule is already a ball, so a large thickness cannot make it wider
    // than it is long.
    cap.setRadius(std::min(radius, length * 0.5f));
    cap.setHeight(length);
    cap.setCenter(to * 0.5f);
}

}  // namespace

void BipedRagdollBuilder::describe(TypeBuilder<BipedRagdollBuilder>& type) {
    type.field("root", &BipedRagdollBuilder::root)
        .field("hips", &BipedRagdollBuilder::hips)
        .field("spine", &BipedRagdollBuilder::spine)
        .field("chest", &BipedRagdollBuilder::chest)
        .field("head", &BipedRagdollBuilder::head)
        .field("leftUpperLeg", &BipedRagdollBuilder::leftUpperLeg)
        .field("leftLowerLeg", &BipedRagdollBuilder::leftLowerLeg)
        .field("leftFoot", &BipedRagdollBuilder::leftFoot)
        .field("rightUpperLeg", &BipedRagdollBuilder::rightUpperLeg)
        .field("rightLowerLeg", &BipedRagdollBuilder::rightLowerLeg)
        .field("rightFoot", &BipedRagdollBuilder::rightFoot)
        .field("leftUpperArm", &BipedRagdollBuilder::leftUpperArm)
        .field("leftLowerArm", &BipedRagdollBuilder::leftLowerArm)
        .field("leftHand", &BipedRagdollBuilder::leftHand)
        .field("rightUpperArm", &BipedRagdollBuilder::rightUpperArm)
        .field("rightLowerArm", &BipedRagdollBuilder::rightLowerArm)
        .field("rightHand", &BipedRagdollBuilder::rightHand)
        .field("totalMass", &BipedRagdollBuilder::totalMass)
        .field("thickness", &BipedRagdollBuilder::thickness)
        .field("drag", &BipedRagdollBuilder::drag)
        .field("angularDrag", &BipedRagdollBuilder::angularDrag)
        .operation("build", [](BipedRagdollBuilder& b) { b.build(); });
}

bool BipedRagdollBuilder::build() {
    auto refs = boneSlots();
    static_assert(std::tuple_size_v<decltype(refs)> == kBones);
    Transform* bones[kBones];
    // Every slot is checked before anything is destroyed, so a missing bone leaves the earlier
    // ragdoll as it was.
    for (int i = 0; i < kBones; ++i) {
        bones[i] = refs[i]->get();
        if (!bones[i]) {
            logError("the ragdoll builder on {} misses bone {} of 17", object().path(), i + 1);
            return false;
        }
    }
    // The old hips body is found by the bone's name, and the other bodies nest under it and go
    // with it. Renaming the hips bone between builds would leave the old bodies behind.
    if (Transform* old = transform().find(bones[Hips]->object().name())) destroyImmediate(old->object());
    auto* rig = getComponent<RagdollRig>();
    if (!rig) rig = &object().addComponent<RagdollRig>();
    // The old entries refer to bodies that a rebuild has just destroyed.
    rig->muscles.clear();
    Vec3 forward = bones[Root]->forward();
    // The root gets no body, so 16 share the mass: 1.25 each at the default 20.
    float bodyMass = totalMass / float(kBones - 1);
    Object* bodies[kBones] = {};
    for (int i = Hips; i < kBones; ++i) {
        const Layout& lay = kLayout[i];
        Transform& bone = *bones[i];
        // The parent's body already exists, because the table puts it earlier.
        Transform& parent = lay.parent < 0 ? transform() : bodies[lay.parent]->transform();
        Object& body = world().createObject(bone.object().name(), &parent);
        body.setLayer(object().layer());
        // Position and rotation are copied from the bone, so the pose at build time is the one the
        // joints start from.
        body.transform().setPosition(bone.position());
        body.transform().setRotation(bone.rotation());
        // The body is turned like its bone, so this brings world offsets into the frame the
        // colliders use.
        Quat toLocal = bone.rotation().inverse();
        if (lay.next >= 0) {
            Vec3 to = toLocal * (bones[lay.next]->position() - bone.position());
            // The table's share is a width, hence the half: an upper leg 0.4 long with share 0.15
            // gets a radius of 0.03 at thickness 1.
            addCapsule(body, to, to.length() * lay.radius * 0.5f * thickness);
        } else if (lay.group == MuscleGroup::Head) {
            float r = 0.5f * Vec3::distance(bone.position(), bones[Chest]->position()) * thickness;
            auto& ball = body.addComponent<SphereCollider>();
            ball.setRadius(r);
            // The centre is one radius beyond the head bone, away from the chest, so the ball's
            // surface passes through the bone. With the two bones 0.3 apart and thickness 1, the
            // radius is 0.15.
            ball.setCenter(toLocal * ((bone.position() - bones[Chest]->position()).normalized() * r));
        } else {
            // Hands and feet borrow their length from the limb above. Below a shin of 0.4 the foot
            // is 0.18 long and points along the root's forward, since the shin's direction would
            // send it into the ground; a hand carries on along its forearm.
            Transform& up = *bones[lay.parent];
            float length = Vec3::distance(up.position(), bone.position());
            Vec3 along =
                lay.group == MuscleGroup::Foot ? forward * (0.45f * length) : (bone.position() - up.position()) * 0.35f;
            addCapsule(body, toLocal * along, along.length() * 0.3f * thickness);
        }
        auto& rb = body.addComponent<Rigidbody>();
        rb.setMass(bodyMass);
        rb.setRollingFriction(0.1f);  // limbs lying on the floor settle rather than rock
        rb.setDrag(drag);
        rb.setAngularDrag(angularDrag);
        if (lay.parent >= 0) {
            auto& joint = body.addComponent<ConfigurableJoint>();
            // With all three shifts locked the limb can turn about its joint but not pull away
            // from it.
            joint.xMotion = joint.yMotion = joint.zMotion = JointMotion::Locked;
            // Shoulders turn freely: an arm overhead sits where angle limits wrap around and fight the joint.
            JointMotion turn =
                lay.group == MuscleGroup::Arm && lay.parent == Chest ? JointMotion::Free : JointMotion::Limited;
            // Of the Arm group only the two upper arms hang from the chest, so the forearms keep
            // their limits.
            joint.angularXMotion = joint.angularYMotion = joint.angularZMotion = turn;
            joint.lowAngularXLimit = lay.lowX;
            joint.highAngularXLimit = lay.highX;
            joint.angularYLimit = lay.y;
            joint.angularZLimit = lay.z;
            joint.setConnectedBody(bodies[lay.parent]->getComponent<Rigidbody>());
        }
        // Stored for the children, which look up their parent's transform and rigidbody here.
        bodies[i] = &body;
        // Muscles follow the bone order without the root, so muscle 0 is the hips.
        rig->muscles.push_back({Ref<Rigidbody>(&rb), Ref<Transform>(&bone), lay.group, 1, 1});
    }
    return true;
}

}  // namespace zel
