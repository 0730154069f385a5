#pragma once
// What the renderer's sources share: what the GPU keeps between frames, and the steps a frame is drawn in;
// private to this folder, and the one header here that may include GL.

#include "engine/math/bounds.hpp"
#include "engine/math/matrix.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/light.hpp"
#include "engine/render/material.hpp"
#include "engine/render/mesh.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"

#include <GLES3/gl3.h>

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zel {

class Camera;

namespace render_detail {

constexpr int kMaxBones = 64;

struct GpuVertex {
    float position[3];
    float normal[3];
    float uv[2];
    std::uint8_t color[4];
    std::uint16_t bones[4];
    float weights[4];
};

enum Shading { kStandard, kToon, kUnlit, kShadingCount };

struct SurfaceProgram {
    GLuint id = 0;
    GLint viewProjection, shadowMatrix, uvScaleOffset, bones, color, emission, mainTex, shadowMap, toLight, lightColor,
        ambient, shadowStrength, shadowTexel, cameraPosition, fogColor, fog, cutoff, premultiply, glossiness, metallic,
        steps, rimColor, rimPower, shadowColor, rimGlow, innerColor;

    // A program is compiled when it first draws: on the software renderer each one costs a noticeable part of
    // the start, and a game in one shading style never needs the others.
    std::string defines;
    const char* fragment = nullptr;

    void prepare(std::string programDefines, const char* programFragment) {
        id = 0;
        defines = std::move(programDefines);
        fragment = programFragment;
    }

    SurfaceProgram& linked() {
        if (!id && fragment) link(defines.c_str(), fragment);
        return *this;
    }

    void link(const char* defines, const char* fragment);
};

// The surface programs take their model and normal matrices as attributes: per instance for a batch of
// copies, else as constant attribute values set before a single draw.
constexpr GLuint kModelAttribute = 6;
constexpr GLuint kNormalAttribute = 10;

/// One copy in an instanced draw: the model matrix, then the normal matrix's three columns.
struct GpuInstance {
    float model[16];
    float normal[9];
};

struct MeshEntry {
    Ref<Mesh> mesh;
    std::uint32_t version = 0;
    GLuint vao = 0, vbo = 0, ibo = 0;
    std::vector<std::pair<GLsizei, GLsizei>> submeshes;  // first index, count
    GLsizeiptr vertexBytes = 0, indexBytes = 0;
};

struct MorphEntry {
    Ref<Renderer> renderer;
    std::uint32_t meshVersion = 0;
    GLuint vao = 0, vbo = 0;
    GLsizeiptr bytes = 0;
    std::vector<float> weights;
};

struct TextureEntry {
    Ref<Texture> texture;
    std::uint32_t version = 0;
    GLuint id = 0;
};

/// An off-screen target: multisampled colour and depth-stencil, resolved into a texture or renderbuffer.
struct Target {
    Ref<RenderTexture> picture;  ///< The picture it draws; empty for the capture target.
    IntVec2 size{0, 0};
    int samples = -1;
    GLuint fbo = 0, color = 0, depth = 0;
    GLuint resolveFbo = 0, resolveColor = 0;  // a texture
    bool drawn = false;
};

/// What solid draws must share to go out as one instanced draw.
struct BatchKey {
    const Mesh* mesh;
    const Material* material;
    std::uint32_t submesh;
    int queue;
    std::uint32_t flags;
    bool operator==(const BatchKey&) const = default;
};

struct BatchKeyHash {
    size_t operator()(const BatchKey& k) const {
        size_t h = std::hash<const void*>()(k.mesh);
        h = h * 31 + std::hash<const void*>()(k.material);
        return h * 31 + (size_t(k.submesh) << 8 ^ size_t(k.queue) << 4 ^ k.flags);
    }
};

constexpr size_t kNone = ~size_t(0);

struct DrawItem {
    const Renderer* renderer;
    const Mesh* mesh;
    const Material* material;
    std::uint32_t submesh;
    int queue;
    float distance;
};

}  // namespace render_detail

struct RenderSystem::Gpu {
    render_detail::SurfaceProgram surface[render_detail::kShadingCount][2];
    render_detail::SurfaceProgram shadow[2];
    GLuint skyProgram = 0, uiProgram = 0, blurProgram = 0;
    GLint blurStep = -1, blurTint = -1;
    /// A blurred camera's sharp picture, its copies at half size, a quarter and so on, and the copy blurred one way.
    render_detail::Target blurScene, blurPass;
    std::vector<render_detail::Target> blurLevels;
    GLint skyInverse = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyTextured = -1;
    GLint uiScreen = -1, uiFlip = -1, uiCutoff = -1, uiWorld = -1, uiViewProjection = -1;
    GLuint white = 0, skyVao = 0, skyVbo = 0, uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLsizeiptr uiVertexBytes = 0, uiIndexBytes = 0;
    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;
    GLuint instanceVbo = 0;  ///< Made at the first batched draw.
    GLsizeiptr instanceBytes = 0;
    render_detail::Target capture;
    int maxSamples = 0;
    std::unordered_map<const Mesh*, render_detail::MeshEntry> meshes;
    std::unordered_map<const Renderer*, render_detail::MorphEntry> morphs;
    std::unordered_map<const Texture*, render_detail::TextureEntry> textures;
    std::unordered_map<const RenderTexture*, render_detail::Target> targets;
    std::unique_ptr<Material> fallback;

    // Scratch reused from frame to frame.
    std::vector<const Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<render_detail::DrawItem> items;
    std::vector<render_detail::GpuInstance> instances;
    std::vector<size_t> batchNext;  ///< Per draw item or caster: the next of its batch, or kNone.
    std::vector<int> batchFirst;    ///< Per draw item or caster: its first instance, -1 when it draws alone.
    std::vector<std::uint8_t> batchDrawn;
    std::unordered_map<render_detail::BatchKey, std::pair<size_t, size_t>, render_detail::BatchKeyHash>
        batchEnds;                          // first and last member
    std::vector<Bounds> casterBoxes;        ///< Per renderer, in the light's space.
    std::vector<const Mesh*> casterMeshes;  ///< Per renderer, what its shadow draws; nullptr for its own mesh.
    std::vector<render_detail::GpuVertex> vertices;
    std::vector<std::uint32_t> indices;
    std::vector<Mat4> bones;
    std::vector<UiVertex> uiVertices;
    std::vector<std::uint32_t> uiIndices;
    std::vector<size_t> uiOrder;

    // This frame's light.
    bool shadowed = false;
    Mat4 shadowMatrix;
    Vec3 toLight{0, 1, 0};
    Vec3 lightColor;
    float shadowStrength = 0;
};

namespace render_detail {

using Gpu = RenderSystem::Gpu;

// Programs (render_programs.cpp).
GLuint linkProgram(const char* defines, const char* vertex, const char* fragment);
BlendFactor blendOf(const Material& m, const char* name, BlendFactor own);
Shading shadingOf(const std::string& shader);

// What the GPU keeps of meshes, textures and targets (render_resources.cpp).
void upload(GLenum target, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes, GLenum usage);
void releaseTarget(Target& t);
int objectsOf(const Target& t);
MeshEntry* meshEntry(Gpu& gpu, const Mesh& mesh, RenderStats& stats);
GLuint vertexArrayFor(Gpu& gpu, const Renderer& r, const Mesh& mesh, MeshEntry& entry, RenderStats& stats);
void ensureTarget(Gpu& gpu, Target& t, IntVec2 size, int samples, RenderStats& stats);
void resolve(const Target& t);
void readBack(const Target& t, std::vector<std::uint8_t>& rgba);
GLuint textureId(Gpu& gpu, const Texture* texture, RenderStats& stats, bool& flipped);
void boneMatrices(const SkinnedMeshRenderer& r, const Mesh& mesh, std::vector<Mat4>& out);

// Copies drawn as one instanced draw (render_batches.cpp).
GpuInstance instanceOf(const Mat4& model, bool withNormal);
void setModel(const Mat4& model, bool withNormal);
bool isSkinned(const Renderer& r, const Mesh& mesh);
bool batchable(const Renderer& r);
void joinBatch(Gpu& gpu, const BatchKey& key, size_t index);
int batchSize(const Gpu& gpu, size_t first);
void drawInstances(Gpu& gpu, GLuint vao, GLsizei first, GLsizei count, int firstInstance, int instances);

/// Gives every batch of two or more its run of instances, from each member's model matrix, and uploads them.
template <class ModelOf>
void buildInstances(Gpu& gpu, size_t count, bool withNormal, ModelOf modelOf, RenderStats& stats) {
    gpu.instances.clear();
    gpu.batchFirst.assign(count, -1);
    for (auto& [key, ends] : gpu.batchEnds) {
        if (ends.first == ends.second) continue;
        gpu.batchFirst[ends.first] = int(gpu.instances.size());
        for (size_t i = ends.first; i != kNone; i = gpu.batchNext[i])
            gpu.instances.push_back(instanceOf(modelOf(i), withNormal));
    }
    if (gpu.instances.empty()) return;
    if (!gpu.instanceVbo) {
        glGenBuffers(1, &gpu.instanceVbo);
        stats.bufferObjects += 1;
    }
    glBindBuffer(GL_ARRAY_BUFFER, gpu.instanceVbo);
    // A fresh store each pass, so that draws still queued go on reading the old one.
    gpu.instanceBytes = GLsizeiptr(gpu.instances.size() * sizeof(GpuInstance));
    glBufferData(GL_ARRAY_BUFFER, gpu.instanceBytes, gpu.instances.data(), GL_STREAM_DRAW);
}

// The passes (render_shadow.cpp, render_scene.cpp, render_canvas.cpp).
void shadowPass(Gpu& gpu, const RenderSettings& settings, const Light* sun, const Camera* viewer, RenderStats& stats);
void drawCamera(Gpu& gpu, const Camera& camera, GLuint framebuffer, IntVec2 size, const RenderSettings& settings,
                const Light* sun, RenderStats& stats);
/// Draws the camera sharp into an off-screen picture, then blurred into `framebuffer`.
void drawBlurred(Gpu& gpu, const Camera& camera, float radius, Color tint, GLuint framebuffer, IntVec2 size,
                 const RenderSettings& settings, const Light* sun, RenderStats& stats);
/// Draws the screen's canvas lists over everything, or, given a camera, the lists in the world that this camera
/// draws, into its picture and against its depth.
void drawUi(Gpu& gpu, const std::vector<UiDrawList>& lists, size_t count, IntVec2 size, RenderStats& stats,
            const Camera* worldCamera = nullptr);

}  // namespace render_detail
}  // namespace zel
