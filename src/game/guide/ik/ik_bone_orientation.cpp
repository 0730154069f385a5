/*
 * Copies world positions and rotations between marker objects, the effectors of a rig and its
 * bones. A marker finds its rig and bone through resolve(), and its save and assign methods throw
 * when the side they need is absent. The cache creates markers as its children, gathers them into
 * a list and passes save, assign and compare calls on to them. Saving fills an empty list first,
 * while assigning and comparing through the list use it as it stands.
 */
#include "game/guide/ik/ik_bone_orientation.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/guide/ik/ik_progress_provider.hpp"

#include <stdexcept>

namespace zel::game {

namespace {
constexpr BodyEffectorType kAllEffectors[] = {
    BodyEffectorType::Body,      BodyEffectorType::LeftShoulder, BodyEffectorType::RightShoulder,
    BodyEffectorType::LeftThigh, BodyEffectorType::RightThigh,   BodyEffectorType::LeftHand,
    BodyEffectorType::RightHand, BodyEffectorType::LeftFoot,     BodyEffectorType::RightFoot};
}

void IKBoneOrientation::describe(TypeBuilder<IKBoneOrientation>& type) {
    type.field("type", &IKBoneOrientation::type)
        .field("bone", &IKBoneOrientation::bone)
        .field("ik", &IKBoneOrientation::ik)
        .operation("assignToEffector", &IKBoneOrientation::assignToEffector)
        .operation("assignToBone", &IKBoneOrientation::assignToBone)
        .operation("saveBoneOrientation", &IKBoneOrientation::saveBoneOrientation)
        .operation("saveEffectorOrientation", &IKBoneOrientation::saveEffectorOrientation);
}

Transform* IKBoneOrientation::liveBone() const {
    // The stored bone wins, then the effector's own bone, then the one the rig names for the type.
    // A null result is left to the caller, and requireBone() turns it into an error.
    if (Transform* b = bone.get()) return b;
    if (BodyEffector* e = effector(); e && e->bone) return e->bone.get();
    return ik ? ik->boneOf(type) : nullptr;
}

void IKBoneOrientation::resolve() {
    // The rig has to be settled before the bone, because liveBone() reads through it. A rig that
    // is already set is kept, whatever the cache above holds.
    if (!ik)
        if (auto* cache = TransformExtensions::findParent<IKBoneOrientationCache>(transform(), true)) ik = cache->ik;
    bone = liveBone();
}

BodyEffector& IKBoneOrientation::requireEffector() const {
    if (BodyEffector* e = effector()) return *e;
    throw std::runtime_error("Pose marker " + object().name() + " has no IK rig");
}

Transform& IKBoneOrientation::requireBone() const {
    if (Transform* b = liveBone()) return *b;
    throw std::runtime_error("Pose marker " + object().name() + " has no bone");
}

void IKBoneOrientation::assignToEffector() {
    // The effector's weights are not touched, so assigning a pose does not decide how strongly the
    // rig follows it.
    BodyEffector& e = requireEffector();
    e.position = transform().position();
    e.rotation = transform().rotation();
}

void IKBoneOrientation::assignToBone() {
    Transform& b = requireBone();
    b.setPosition(transform().position());
    b.setRotation(transform().rotation());
}

void IKBoneOrientation::saveBoneOrientation() {
    Transform& b = requireBone();
    transform().setPosition(b.position());
    transform().setRotation(b.rotation());
}

void IKBoneOrientation::saveEffectorOrientation() {
    BodyEffector& e = requireEffector();
    transform().setPosition(e.position);
    transform().setRotation(e.rotation);
}

bool IKBoneOrientation::isPositionChanged(float variance) const {
    // Only positions are compared, and the limit itself still counts as unchanged: with a variance
    // of 0.5, a marker 0.5 away gives false. Throws when there is no bone.
    return Vec3::distance(transform().position(), requireBone().position()) > variance;
}

void IKBoneOrientation::markAutocompletedAfter(std::shared_ptr<IKOrientationProgress> entry, float duration) {
    start(doMarkAutocompleted(std::move(entry), duration));
}

Routine IKBoneOrientation::doMarkAutocompleted(std::shared_ptr<IKOrientationProgress> entry, float duration) {
    // The routine owns a share of the entry, so the entry outlives the wait even if its other
    // holders drop it.
    co_await seconds(duration);
    entry->autocompleted = true;
}

void IKBoneOrientationCache::describe(TypeBuilder<IKBoneOrientationCache>& type) {
    type.field("ik", &IKBoneOrientationCache::ik)
        .field("orientations", &IKBoneOrientationCache::orientations)
        .operation("saveBoneOrientations", &IKBoneOrientationCache::saveBoneOrientations)
        .operation("saveEffectorOrientations", &IKBoneOrientationCache::saveEffectorOrientations)
        .operation("assignToEffectors", &IKBoneOrientationCache::assignToEffectors)
        .operation("assignToBones", &IKBoneOrientationCache::assignToBones)
        .operation("assignBonesToAnimator", &IKBoneOrientationCache::assignBonesToAnimator);
}

void IKBoneOrientationCache::generate() {
    if (!ik) throw std::runtime_error("Pose cache " + object().name() + " has no IK rig");
    // The cache takes the rig's place before the markers exist. They become its children, so
    // moving it afterwards would carry their saved poses along.
    transform().setPosition(ik->transform().position());
    transform().setRotation(ik->transform().rotation());
    for (BodyEffectorType type : kAllEffectors) createType(type);
}

IKBoneOrientation& IKBoneOrientationCache::createType(BodyEffectorType type) {
    const char* name = Types::enumInfo(typeid(BodyEffectorType))->nameOf(static_cast<long long>(type));
    Object& marker = world().createObject(name ? name : "Effector", &transform());
    auto& orientation = marker.addComponent<IKBoneOrientation>();
    orientation.type = type;
    orientation.ik = ik;
    // The marker's first frame has not run yet: its bone comes from the rig here.
    orientation.resolve();
    // Throws when the rig has no bone for this type. The marker is not added to orientations here;
    // refill() finds it later.
    orientation.saveBoneOrientation();
    return orientation;
}

void IKBoneOrientationCache::refill() {
    orientations.clear();
    for (IKBoneOrientation* o : TransformExtensions::findAll<IKBoneOrientation>(transform(), 5))
        orientations.push_back(o);
}

// A list never filled and a list left empty both mean "look again" when saving.
void IKBoneOrientationCache::saveBoneOrientations() {
    // A list that already has entries is not refreshed here, so markers created after it was
    // filled stay out until getCachedOrientation() lists them again.
    if (orientations.empty()) refill();
    for (auto& o : orientations)
        if (o) o->saveBoneOrientation();
}

void IKBoneOrientationCache::saveEffectorOrientations() {
    if (orientations.empty()) refill();
    for (auto& o : orientations)
        if (o) o->saveEffectorOrientation();
}

void IKBoneOrientationCache::assignToEffectors() {
    // No refill here: with an empty list nothing is assigned. Entries whose marker is gone are
    // skipped.
    for (auto& o : orientations)
        if (o) o->assignToEffector();
}

void IKBoneOrientationCache::assignToBones() {
    for (auto& o : orientations)
        if (o) o->assignToBone();
}

bool IKBoneOrientationCache::isPositionChanged(float variance) {
    // Stops at the first marker that is off its bone. An empty list counts as unchanged.
    for (auto& o : orientations)
        if (o && o->isPositionChanged(variance)) return true;
    return false;
}

IKBoneOrientation* IKBoneOrientationCache::getCachedOrientation(BodyEffectorType type) {
    // The fresh listing also replaces what the other methods of the cache walk through afterwards.
    refill();
    for (auto& o : orientations)
        if (o && o->type == type) return o.get();
    return nullptr;
}

void IKBoneOrientationCache::assignBonesToAnimator() {
    // Searches the markers below instead of using the list, so it works before the list is filled
    // and leaves it as it was. A marker without a rig throws and ends the loop.
    for (IKBoneOrientation* o : TransformExtensions::findAll<IKBoneOrientation>(transform(), 5)) o->assignToEffector();
}

}  // namespace zel::game
