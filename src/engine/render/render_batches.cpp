#include "engine/render/render_native.hpp"

#include <cstring>

namespace zel::render_detail {

namespace {

Mat4 normalMatrixOf(const Mat4& model) {
    Mat4 n = model.inverse().transposed();
    n.m[12] = n.m[13] = n.m[14] = 0;
    return n;
}

}  // namespace

GpuInstance instanceOf(const Mat4& model, bool withNormal) {
    GpuInstance g{};
    std::memcpy(g.model, model.m, sizeof g.model);
    if (withNormal) {
        Mat4 n = normalMatrixOf(model);
        for (int c = 0; c < 3; ++c)
            for (int r = 0; r < 3; ++r) g.normal[c * 3 + r] = n.m[c * 4 + r];
    }
    return g;
}

/// Sets the matrices of the next single draw.
void setModel(const Mat4& model, bool withNormal) {
    GpuInstance g = instanceOf(model, withNormal);
    for (GLuint c = 0; c < 4; ++c) glVertexAttrib4fv(kModelAttribute + c, g.model + 4 * c);
    for (GLuint c = 0; c < 3; ++c) glVertexAttrib3fv(kNormalAttribute + c, g.normal + 3 * c);
}

bool isSkinned(const Renderer& r, const Mesh& mesh) {
    return mesh.skinned() && !mesh.bindPoses.empty() && dynamic_cast<const SkinnedMeshRenderer*>(&r);
}

/// Whether copies of this renderer may share one instanced draw: a plain mesh under its own transform.
bool batchable(const Renderer& r) {
    return dynamic_cast<const MeshRenderer*>(&r) && !r.drawsInWorldSpace() && !r.drawsAsEffect();
}

/// Links `index` into the batch of `key`; members end up chained in the order they were added.
void joinBatch(Gpu& gpu, const BatchKey& key, size_t index) {
    auto [it, fresh] = gpu.batchEnds.try_emplace(key, index, index);
    if (!fresh) {
        gpu.batchNext[it->second.second] = index;
        it->second.second = index;
    }
}

/// The members of the batch that starts at `first`, counted.
int batchSize(const Gpu& gpu, size_t first) {
    int n = 0;
    for (size_t i = first; i != kNone; i = gpu.batchNext[i]) ++n;
    return n;
}

/// Draws a mesh's index range once per instance, from `firstInstance` on in the instance buffer.
void drawInstances(Gpu& gpu, GLuint vao, GLsizei first, GLsizei count, int firstInstance, int instances) {
    glBindVertexArray(vao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceVbo);
    auto stride = GLsizei(sizeof(GpuInstance));
    size_t base = size_t(firstInstance) * sizeof(GpuInstance);
    auto at = [&](size_t offset) { return reinterpret_cast<const void*>(base + offset); };
    for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(kModelAttribute + c);
        glVertexAttribPointer(kModelAttribute + c, 4, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(GpuInstance, model) + c * 4 * sizeof(float)));
        glVertexAttribDivisor(kModelAttribute + c, 1);
    }
    for (GLuint c = 0; c < 3; ++c) {
        glEnableVertexAttribArray(kNormalAttribute + c);
        glVertexAttribPointer(kNormalAttribute + c, 3, GL_FLOAT, GL_FALSE, stride,
                              at(offsetof(GpuInstance, normal) + c * 3 * sizeof(float)));
        glVertexAttribDivisor(kNormalAttribute + c, 1);
    }
    glDrawElementsInstanced(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                            reinterpret_cast<const void*>(size_t(first) * sizeof(std::uint32_t)), instances);
    // The mesh's single draws take constant matrices again.
    for (GLuint c = 0; c < 4; ++c) glDisableVertexAttribArray(kModelAttribute + c);
    for (GLuint c = 0; c < 3; ++c) glDisableVertexAttribArray(kNormalAttribute + c);
}

}  // namespace zel::render_detail
