/*
 * Computes values derived from vertex data and duplicates whole meshes. Bounds and normals are
 * recomputed only on request from the public arrays, so code that edits positions calls these
 * methods afterwards. Recalculating normals also raises the version that tells the renderer to
 * upload again.
 */
#include "engine/render/mesh.hpp"

namespace zel {

void Mesh::describe(TypeBuilder<Mesh>&) {}

int Mesh::blendShapeIndex(std::string_view name) const {
    for (size_t i = 0; i < blendShapes.size(); ++i)
        if (blendShapes[i].name == name) return int(i);
    return -1;
}

void Mesh::recalculateBounds() {
    if (positions.empty()) {
        // Without vertices there is no first position to start from, so the bounds are reset.
        bounds_ = {};
        return;
    }
    Vec3 lo = positions[0], hi = positions[0];
    for (const Vec3& p : positions) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    bounds_ = Bounds::fromMinMax(lo, hi);
}

void Mesh::recalculateNormals() {
    normals.assign(positions.size(), Vec3{});
    for (auto& indices : submeshes)
        for (size_t i = 0; i + 2 < indices.size(); i += 3) {
            std::uint32_t a = indices[i], b = indices[i + 1], c = indices[i + 2];
            if (a >= positions.size() || b >= positions.size() || c >= positions.size()) continue;
            // Clockwise front faces in a left-handed space: this cross product points out of the front.
            Vec3 n = Vec3::cross(positions[b] - positions[a], positions[c] - positions[a]);
            // The sum uses the unnormalized cross product, so bigger triangles weigh more: one of
            // area 2 counts four times as much as one of area 0.5.
            normals[a] += n;
            normals[b] += n;
            normals[c] += n;
        }
    for (Vec3& n : normals) n = n.normalized();
    markChanged();
}

std::unique_ptr<Mesh> Mesh::copy() const {
    auto m = std::unique_ptr<Mesh>(static_cast<Mesh*>(Types::get<Mesh>().create()));
    m->setName(name() + " (Copy)");
    m->positions = positions;
    m->normals = normals;
    m->uvs = uvs;
    m->colors = colors;
    m->submeshes = submeshes;
    m->boneIndices = boneIndices;
    m->boneWeights = boneWeights;
    m->bindPoses = bindPoses;
    m->blendShapes = blendShapes;
    // version_ is not carried over; the copy counts its own changes.
    m->bounds_ = bounds_;
    return m;
}

}  // namespace zel
