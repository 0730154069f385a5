/*
 * Gives renderers their material slots, bounds and private mesh copies. Two lists run side by
 * side: materials_ says what each slot draws with, and instances_ owns the copies made by
 * material(), so a slot has its own copy while both point to the same object. worldBounds builds
 * on the virtual localBounds, and isVisible on worldBounds, so an override of localBounds reaches
 * both.
 */
#include "engine/render/renderer.hpp"

#include "engine/render/camera.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

namespace zel {

void Renderer::describe(TypeBuilder<Renderer>& type) {
    type.field("materials", &Renderer::materials_)
        .field("castShadows", &Renderer::castShadows)
        .field("receiveShadows", &Renderer::receiveShadows);
}

Material* Renderer::sharedMaterial(size_t slot) const {
    if (slot >= materials_.size()) return nullptr;
    return materials_[slot].get();
}

void Renderer::setSharedMaterial(size_t slot, Material* material) {
    if (slot >= materials_.size()) materials_.resize(slot + 1);
    materials_[slot] = material;
    // An own copy that the slot no longer names is freed here, which ends any pointer got earlier
    // from material(). Setting that same copy again keeps it.
    if (slot < instances_.size() && instances_[slot] && instances_[slot].get() != material) instances_[slot].reset();
}

Material* Renderer::material(size_t slot) {
    Material* shared = sharedMaterial(slot);
    if (!shared) return nullptr;
    // The slot already names its own copy, so repeated reads return the same object instead of
    // copying the copy.
    if (slot < instances_.size() && instances_[slot] && instances_[slot].get() == shared) return shared;
    if (instances_.size() <= slot) instances_.resize(slot + 1);
    instances_[slot] = shared->instance();
    materials_[slot] = instances_[slot].get();
    return instances_[slot].get();
}

bool Renderer::hasInstance(size_t slot) const {
    return slot < instances_.size() && instances_[slot] && materials_[slot].get() == instances_[slot].get();
}

Bounds Renderer::localBounds() const {
    Mesh* m = drawnMesh();
    return m ? m->bounds() : Bounds{};
}

Bounds Renderer::worldBounds() const {
    Bounds local = localBounds();
    if (drawsInWorldSpace()) return local;
    const Mat4& m = transform().localToWorld();
    Vec3 lo = local.min(), hi = local.max();
    // The box starts from corner 0 rather than from an empty box, so the world origin is not drawn
    // into it. The loop adds the other seven corners, since a rotation can make any of them the
    // outermost. The bits of i pick the sides: 5 is binary 101 and takes hi.x, lo.y, hi.z.
    Bounds out = Bounds::fromMinMax(m.multiplyPoint3x4(lo), m.multiplyPoint3x4(lo));
    for (int i = 1; i < 8; ++i)
        out.encapsulate(m.multiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

bool Renderer::isVisible() const {
    if (!activeAndEnabled()) return false;
    Bounds box = worldBounds();
    for (Camera* camera : Camera::allCameras())
        if (camera->cullingMask.contains(object().layer()) && camera->seesBounds(box)) return true;
    return false;
}

void MeshRenderer::describe(TypeBuilder<MeshRenderer>& type) { type.field("mesh", &MeshRenderer::mesh); }

Mesh* MeshRenderer::writableMesh() {
    // Copied once; later calls return the same mesh with its edits. Null when there is no mesh to
    // copy.
    if (!ownMesh_ && mesh) ownMesh_ = mesh->copy();
    return ownMesh_.get();
}

Mesh* MeshRenderer::useCopyOf(const Mesh& source) {
    mesh = &source;
    // Replaces any earlier copy, so pointers got from writableMesh before this call are no longer
    // valid.
    ownMesh_ = source.copy();
    return ownMesh_.get();
}

void SkinnedMeshRenderer::describe(TypeBuilder<SkinnedMeshRenderer>& type) {
    type.field("mesh", &SkinnedMeshRenderer::mesh)
        .field("bones", &SkinnedMeshRenderer::bones)
        .field("rootBone", &SkinnedMeshRenderer::rootBone);
}

Bounds SkinnedMeshRenderer::localBounds() const {
    // The bind-pose bounds, grown by how far the bones have moved from it, in the renderer's space.
    Mesh* m = mesh.get();
    if (!m) return {};
    Bounds b = m->bounds();
    if (bones.empty()) return b;
    const Mat4& toLocal = transform().worldToLocal();
    for (size_t i = 0; i < bones.size() && i < m->bindPoses.size(); ++i) {
        Transform* bone = bones[i].get();
        if (!bone) continue;
        // The inverse bind pose carries the bone's place at binding, in mesh space. A bone bound
        // at (0, 1, 0) and now at (0, 3, 0) has moved by (0, 2, 0), and the box is stretched to
        // its centre shifted by that much, then to the bone itself.
        Vec3 rest = m->bindPoses[i].inverse().translationPart();
        Vec3 now = toLocal.multiplyPoint3x4(bone->position());
        b.encapsulate(b.center + (now - rest));
        b.encapsulate(now);
    }
    return b;
}

int SkinnedMeshRenderer::blendShapeCount() const { return mesh ? int(mesh->blendShapes.size()) : 0; }

float SkinnedMeshRenderer::blendShapeWeight(int index) const {
    return index >= 0 && size_t(index) < weights_.size() ? weights_[size_t(index)] : 0.0f;
}

void SkinnedMeshRenderer::setBlendShapeWeight(int index, float weight) {
    if (index < 0 || index >= blendShapeCount()) return;
    // Grows only as far as needed: writing index 3 first makes four weights, the first three 0.
    // Shapes beyond the end read as 0.
    if (weights_.size() <= size_t(index)) weights_.resize(size_t(index) + 1, 0.0f);
    weights_[size_t(index)] = weight;
}

}  // namespace zel
