/*
 * Keeps the GPU's copies of meshes, blend-shape mixes, textures and off-screen targets, and works
 * out the bone matrices of skinned draws. The mesh, morph and texture caches are keyed by address;
 * a lookup also compares the held reference and the version, and uploads again when either
 * differs. meshEntry has to run before vertexArrayFor, which borrows the mesh's index buffer for a
 * morphed copy. A target goes through ensureTarget, drawing and resolve before readBack or
 * textureId can use its picture.
 */
#include "engine/render/render_native.hpp"

#include "engine/render/camera.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace zel::render_detail {

namespace {

// Packs the mesh's separate arrays into interleaved vertices. Where an optional array is shorter
// than the positions, the rest get defaults: normal up, uv zero, colour white.
void fillVertices(const Mesh& mesh, std::vector<GpuVertex>& out) {
    size_t n = mesh.vertexCount();
    out.resize(n);
    // Skin data counts only when both arrays match the vertex count; otherwise each vertex hangs
    // on bone 0 with weight 1.
    bool skin = mesh.boneIndices.size() == n && mesh.boneWeights.size() == n;
    for (size_t i = 0; i < n; ++i) {
        GpuVertex& v = out[i];
        Vec3 p = mesh.positions[i];
        Vec3 nn = i < mesh.normals.size() ? mesh.normals[i] : Vec3::up();
        Vec2 uv = i < mesh.uvs.size() ? mesh.uvs[i] : Vec2{};
        Color c = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
        v.position[0] = p.x, v.position[1] = p.y, v.position[2] = p.z;
        v.normal[0] = nn.x, v.normal[1] = nn.y, v.normal[2] = nn.z;
        v.uv[0] = uv.x, v.uv[1] = uv.y;
        // Clamped before scaling so that a bright colour cannot wrap round in a byte: 0.5 gives
        // 127.5, rounded to 128, and 1.7 gives 255.
        auto byte = [](float x) { return std::uint8_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
        v.color[0] = byte(c.r), v.color[1] = byte(c.g), v.color[2] = byte(c.b), v.color[3] = byte(c.a);
        for (int k = 0; k < 4; ++k) {
            // boneMatrices fills at most kMaxBones matrices, so an index of 70 is pulled back to
            // 63, the last it can fill.
            v.bones[k] = skin ? std::min<std::uint16_t>(mesh.boneIndices[i][size_t(k)], kMaxBones - 1) : 0;
        }
        Vec4 w = skin ? mesh.boneWeights[i] : Vec4{1, 0, 0, 0};
        v.weights[0] = w.x, v.weights[1] = w.y, v.weights[2] = w.z, v.weights[3] = w.w;
    }
}

// Writes into the bound vertex array, and each pointer call captures the buffer bound to
// GL_ARRAY_BUFFER, so both must be bound first. The locations stay below kModelAttribute (6),
// where the per-instance matrices begin.
void setVertexLayout() {
    auto stride = GLsizei(sizeof(GpuVertex));
    auto at = [](size_t offset) { return reinterpret_cast<const void*>(offset); };
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, normal)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, uv)));
    glEnableVertexAttribArray(3);
    // Normalized, so a byte of 255 reaches the shader as 1.0.
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(4);
    // The integer call keeps bone indices whole; glVertexAttribPointer would turn them into
    // floats.
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(GpuVertex, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, weights)));
}

}  // namespace

/// Uploads into a buffer, growing it only when the data no longer fits.
void upload(GLenum target, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes, GLenum usage) {
    // The buffer must already be bound to `target`. Capacity remembers the largest size so far:
    // after 1000 bytes, an upload of 600 rewrites the front and leaves the last 400 as they were.
    if (bytes > capacity) {
        glBufferData(target, bytes, data, usage);
        capacity = bytes;
    } else if (bytes > 0) {
        glBufferSubData(target, 0, bytes, data);
    }
}

void releaseTarget(Target& t) {
    if (t.fbo) glDeleteFramebuffers(1, &t.fbo);
    if (t.resolveFbo) glDeleteFramebuffers(1, &t.resolveFbo);
    if (t.color) glDeleteRenderbuffers(1, &t.color);
    if (t.depth) glDeleteRenderbuffers(1, &t.depth);
    if (t.resolveColor) glDeleteTextures(1, &t.resolveColor);
    // Also empties `picture` and `drawn`, so a released target counts as undrawn and textureId
    // gives white for it.
    t = Target{};
}

// Matches what ensureTarget adds to bufferObjects: two framebuffers, two renderbuffers and the
// resolve texture. They are made and released together, so `fbo` speaks for all five.
int objectsOf(const Target& t) { return t.fbo ? 5 : 0; }

MeshEntry* meshEntry(Gpu& gpu, const Mesh& mesh, RenderStats& stats) {
    MeshEntry& e = gpu.meshes[&mesh];
    // The address alone proves little, since a new mesh can be allocated where an old one was. On
    // a mismatch the GL objects are kept and only refilled.
    if (e.vao && e.mesh.get() == &mesh && e.version == mesh.version()) return &e;
    if (!e.vao) {
        glGenVertexArrays(1, &e.vao);
        glGenBuffers(1, &e.vbo);
        glGenBuffers(1, &e.ibo);
        stats.bufferObjects += 3;
        e.vertexBytes = e.indexBytes = 0;
    }
    e.mesh = &mesh;
    e.version = mesh.version();
    fillVertices(mesh, gpu.vertices);
    gpu.indices.clear();
    e.submeshes.clear();
    for (auto& sub : mesh.submeshes) {
        GLsizei first = GLsizei(gpu.indices.size());
        for (std::uint32_t i : sub)
            if (i < mesh.vertexCount()) gpu.indices.push_back(i);
        // Cuts the submesh to whole triangles after out-of-range indices were dropped. With first
        // = 6 and 14 indices in the list, 8 belong to this submesh, 8 / 3 * 3 = 6 stay, and the
        // list shrinks to 12.
        gpu.indices.resize(first + (gpu.indices.size() - size_t(first)) / 3 * 3);
        e.submeshes.emplace_back(first, GLsizei(gpu.indices.size()) - first);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    upload(GL_ARRAY_BUFFER, e.vertexBytes, gpu.vertices.data(), GLsizeiptr(gpu.vertices.size() * sizeof(GpuVertex)),
           GL_STATIC_DRAW);
    setVertexLayout();
    // The element buffer binding is part of the bound vertex array, so it must happen before the
    // array is unbound; a draw then needs only the vertex array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, e.ibo);
    upload(GL_ELEMENT_ARRAY_BUFFER, e.indexBytes, gpu.indices.data(), GLsizeiptr(gpu.indices.size() * 4),
           GL_STATIC_DRAW);
    glBindVertexArray(0);
    return &e;
}

/// The vertex array to draw a renderer with: the mesh's own, or one holding this renderer's blend-shape mix.
GLuint vertexArrayFor(Gpu& gpu, const Renderer& r, const Mesh& mesh, MeshEntry& entry, RenderStats& stats) {
    auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r);
    if (!skinned || mesh.blendShapes.empty()) return entry.vao;
    const auto& weights = skinned->blendShapeWeights();
    bool any = std::any_of(weights.begin(), weights.end(), [](float w) { return w != 0; });
    // With all weights at zero the mix equals the plain mesh, so no copy is made or refreshed.
    if (!any) return entry.vao;
    MorphEntry& m = gpu.morphs[&r];
    if (!m.vao || m.renderer.get() != &r) {
        if (!m.vao) {
            glGenVertexArrays(1, &m.vao);
            glGenBuffers(1, &m.vbo);
            stats.bufferObjects += 2;
        }
        m.renderer = &r;
        m.meshVersion = 0;
        // Zero capacity makes upload allocate a new store instead of writing into the one left by
        // the previous renderer at this address.
        m.bytes = 0;
    }
    // The mix is computed on the CPU, so it is redone only when the mesh or a weight changes.
    if (m.meshVersion == mesh.version() && m.weights == weights) return m.vao;
    m.meshVersion = mesh.version();
    m.weights = weights;
    fillVertices(mesh, gpu.vertices);
    // Shapes add their offsets in proportion to the weight; 100 is the whole offset.
    for (size_t s = 0; s < weights.size() && s < mesh.blendShapes.size(); ++s) {
        // A weight of 50 on an offset of (0, 2, 0) raises the vertex by 1. Several shapes simply
        // add up.
        float w = weights[s] / 100.0f;
        if (w == 0) continue;
        const BlendShape& shape = mesh.blendShapes[s];
        for (size_t i = 0; i < gpu.vertices.size() && i < shape.positions.size(); ++i)
            for (int k = 0; k < 3; ++k) gpu.vertices[i].position[k] += shape.positions[i][k] * w;
        for (size_t i = 0; i < gpu.vertices.size() && i < shape.normals.size(); ++i)
            for (int k = 0; k < 3; ++k) gpu.vertices[i].normal[k] += shape.normals[i][k] * w;
    }
    glBindVertexArray(m.vao);
    glBindBuffer(GL_ARRAY_BUFFER, m.vbo);
    upload(GL_ARRAY_BUFFER, m.bytes, gpu.vertices.data(), GLsizeiptr(gpu.vertices.size() * sizeof(GpuVertex)),
           GL_DYNAMIC_DRAW);
    setVertexLayout();
    // Blend shapes move vertices but keep the triangles, so the mesh's index buffer serves here
    // too. meshEntry refills that buffer under the same name, which keeps this binding valid.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    glBindVertexArray(0);
    return m.vao;
}

void ensureTarget(Gpu& gpu, Target& t, IntVec2 size, int samples, RenderStats& stats) {
    // Clamped before the comparison, so asking for 8 samples where the GPU allows 4 still matches
    // the stored 4 next frame and does not rebuild the target each time.
    samples = std::clamp(samples, 0, gpu.maxSamples);
    if (t.fbo && t.size == size && t.samples == samples) return;
    // Sizes and sample counts are fixed at creation here, so any change remakes everything and the
    // old picture is lost.
    releaseTarget(t);
    t.size = size;
    t.samples = samples;
    glGenFramebuffers(1, &t.fbo);
    glGenRenderbuffers(1, &t.color);
    glGenRenderbuffers(1, &t.depth);
    glBindRenderbuffer(GL_RENDERBUFFER, t.color);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, t.depth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH24_STENCIL8, size.x, size.y);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, t.color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, t.depth);
    glGenTextures(1, &t.resolveColor);
    glBindTexture(GL_TEXTURE_2D, t.resolveColor);
    // Same format and size as the colour renderbuffer, which a multisample blit requires.
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.resolveFbo);
    // Left bound on return, so whoever draws next must bind its own framebuffer, as drawCamera
    // does.
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolveColor, 0);
    stats.bufferObjects += 5;
    stats.textureObjects += 1;
}

void resolve(const Target& t) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
    // Only colour is copied; depth and stencil stay in the multisampled buffers. Both rectangles
    // are equal because a multisample blit cannot scale.
    glBlitFramebuffer(0, 0, t.size.x, t.size.y, 0, 0, t.size.x, t.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void readBack(const Target& t, std::vector<std::uint8_t>& rgba) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    size_t row = size_t(t.size.x) * 4;
    // Reads the resolve texture, so the result is only as new as the last resolve().
    rgba.resize(row * size_t(t.size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.size.x, t.size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; pictures here keep the top row first.
    std::vector<std::uint8_t> swap(row);
    // Swaps rows from the outside in. With 5 rows, 0 and 4 change places, then 1 and 3, and row 2
    // stays.
    for (int y = 0; y < t.size.y / 2; ++y) {
        std::uint8_t* a = rgba.data() + size_t(y) * row;
        std::uint8_t* b = rgba.data() + size_t(t.size.y - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
}

GLuint textureId(Gpu& gpu, const Texture* texture, RenderStats& stats, bool& flipped) {
    flipped = false;
    if (!texture) return gpu.white;
    if (auto* rt = dynamic_cast<const RenderTexture*>(texture)) {
        auto it = gpu.targets.find(rt);
        // A target that has not been drawn yet reads as plain white, with `flipped` left false.
        if (it == gpu.targets.end() || !it->second.drawn) return gpu.white;
        // GL keeps a drawn picture bottom row first, while uploaded pixels start with the top row,
        // so the caller has to turn v round.
        flipped = true;
        return it->second.resolveColor;
    }
    if (texture->width() == 0 || texture->height() == 0) return gpu.white;
    TextureEntry& e = gpu.textures[texture];
    if (e.id && e.texture.get() == texture && e.version == texture->version()) return e.id;
    if (!e.id) {
        glGenTextures(1, &e.id);
        stats.textureObjects += 1;
    }
    e.texture = texture;
    e.version = texture->version();
    // Binds on whichever unit is active, so the caller selects the unit before calling.
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    // The GPU has its copy; a picture read from a file reads it again if anything asks.
    texture->releasePixels();
    bool linear = texture->filter == TextureFilter::Linear;
    if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
    // A mipmap filter is chosen only when the levels were generated just above; without them the
    // texture would be incomplete and sample as black.
    GLint minFilter = texture->mipmaps ? (linear ? GL_LINEAR_MIPMAP_LINEAR : GL_NEAREST_MIPMAP_NEAREST)
                                       : (linear ? GL_LINEAR : GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, minFilter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, linear ? GL_LINEAR : GL_NEAREST);
    GLint wrap = texture->wrap == TextureWrap::Repeat ? GL_REPEAT : GL_CLAMP_TO_EDGE;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, wrap);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, wrap);
    return e.id;
}

/// Bone matrices from the mesh's space at bind time to the world, now.
void boneMatrices(const SkinnedMeshRenderer& r, const Mesh& mesh, std::vector<Mat4>& out) {
    // With 80 bind poses only the first 64 get a matrix.
    size_t n = std::min<size_t>(mesh.bindPoses.size(), kMaxBones);
    out.resize(n);
    const Mat4& own = r.transform().localToWorld();
    for (size_t i = 0; i < n; ++i) {
        Transform* bone = i < r.bones.size() ? r.bones[i].get() : nullptr;
        // These lead straight to world space, which is why drawCamera gives skinned draws an
        // identity model matrix. A missing bone falls back to the renderer's own transform, so its
        // vertices follow the object unposed.
        out[i] = bone ? bone->localToWorld() * mesh.bindPoses[i] : own;
    }
}

}  // namespace zel::render_detail
