#include "engine/render/render_system.hpp"

#include "engine/core/log.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/render/light.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/window/window.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstring>
#include <unordered_map>

namespace zel {

namespace {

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

GLuint compileShader(GLenum kind, const char* defines, const char* body) {
    std::string source = std::string("#version 300 es\n") + defines + body;
    GLuint s = glCreateShader(kind);
    const char* text = source.c_str();
    glShaderSource(s, 1, &text, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetShaderInfoLog(s, sizeof info, nullptr, info);
        logError("a shader did not compile: {}", info);
    }
    return s;
}

GLuint linkProgram(const char* defines, const char* vertex, const char* fragment) {
    GLuint vs = compileShader(GL_VERTEX_SHADER, defines, vertex);
    GLuint fs = compileShader(GL_FRAGMENT_SHADER, defines, fragment);
    GLuint p = glCreateProgram();
    glAttachShader(p, vs);
    glAttachShader(p, fs);
    glLinkProgram(p);
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(p, GL_LINK_STATUS, &ok);
    if (!ok) {
        char info[2048] = {};
        glGetProgramInfoLog(p, sizeof info, nullptr, info);
        logError("a shader program did not link: {}", info);
    }
    return p;
}

struct SurfaceProgram {
    GLuint id = 0;
    GLint viewProjection, shadowMatrix, uvScaleOffset, bones, color, emission, mainTex, shadowMap, toLight, lightColor,
        ambient, shadowStrength, shadowTexel, cameraPosition, fogColor, fog, cutoff, premultiply, glossiness, metallic,
        steps, rimColor, rimPower, shadowColor;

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

    void link(const char* defines, const char* fragment) {
        id = linkProgram(defines, shaders::kSurfaceVertex, fragment);
        auto at = [&](const char* name) { return glGetUniformLocation(id, name); };
        viewProjection = at("uViewProjection");
        shadowMatrix = at("uShadowMatrix");
        uvScaleOffset = at("uUvScaleOffset");
        bones = at("uBones");
        color = at("uColor");
        emission = at("uEmission");
        mainTex = at("uMainTex");
        shadowMap = at("uShadowMap");
        toLight = at("uToLight");
        lightColor = at("uLightColor");
        ambient = at("uAmbient");
        shadowStrength = at("uShadowStrength");
        shadowTexel = at("uShadowTexel");
        cameraPosition = at("uCameraPosition");
        fogColor = at("uFogColor");
        fog = at("uFog");
        cutoff = at("uCutoff");
        premultiply = at("uPremultiply");
        glossiness = at("uGlossiness");
        metallic = at("uMetallic");
        steps = at("uSteps");
        rimColor = at("uRimColor");
        rimPower = at("uRimPower");
        shadowColor = at("uShadowColor");
        glUseProgram(id);
        glUniform1i(mainTex, 0);
        glUniform1i(shadowMap, 1);
    }
};

GLenum glBlend(BlendFactor f) {
    switch (f) {
    case BlendFactor::Zero: return GL_ZERO;
    case BlendFactor::One: return GL_ONE;
    case BlendFactor::SrcColor: return GL_SRC_COLOR;
    case BlendFactor::OneMinusSrcColor: return GL_ONE_MINUS_SRC_COLOR;
    case BlendFactor::SrcAlpha: return GL_SRC_ALPHA;
    case BlendFactor::OneMinusSrcAlpha: return GL_ONE_MINUS_SRC_ALPHA;
    case BlendFactor::DstColor: return GL_DST_COLOR;
    case BlendFactor::OneMinusDstColor: return GL_ONE_MINUS_DST_COLOR;
    case BlendFactor::DstAlpha: return GL_DST_ALPHA;
    case BlendFactor::OneMinusDstAlpha: return GL_ONE_MINUS_DST_ALPHA;
    }
    return GL_ONE;
}

/// The factor a material blends with: its "_SrcBlend"/"_DstBlend" floats when it has them (the blend-mode
/// switch writes those), else its own fields.
BlendFactor blendOf(const Material& m, const char* name, BlendFactor own) {
    if (!m.hasFloat(name)) return own;
    int v = int(std::lround(m.getFloat(name)));
    return v >= 0 && v <= int(BlendFactor::OneMinusDstAlpha) ? BlendFactor(v) : own;
}

Shading shadingOf(const std::string& shader) {
    auto has = [&](const char* word) { return shader.find(word) != std::string::npos; };
    if (has("Unlit")) return kUnlit;
    if (has("Toon")) return kToon;
    return kStandard;
}

Mat4 normalMatrixOf(const Mat4& model) {
    Mat4 n = model.inverse().transposed();
    n.m[12] = n.m[13] = n.m[14] = 0;
    return n;
}

// The surface programs take their model and normal matrices as attributes: per instance for a batch of
// copies, else as constant attribute values set before a single draw.
constexpr GLuint kModelAttribute = 6;
constexpr GLuint kNormalAttribute = 10;

/// One copy in an instanced draw: the model matrix, then the normal matrix's three columns.
struct GpuInstance {
    float model[16];
    float normal[9];
};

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

}  // namespace

struct RenderSystem::Gpu {
    SurfaceProgram surface[kShadingCount][2];
    SurfaceProgram shadow[2];
    GLuint skyProgram = 0, uiProgram = 0;
    GLint skyInverse = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skyTextured = -1;
    GLint uiScreen = -1, uiFlip = -1, uiCutoff = -1;
    GLuint white = 0, skyVao = 0, skyVbo = 0, uiVao = 0, uiVbo = 0, uiIbo = 0;
    GLsizeiptr uiVertexBytes = 0, uiIndexBytes = 0;
    GLuint shadowFbo = 0, shadowDepth = 0;
    int shadowSize = 0;
    GLuint instanceVbo = 0;  ///< Made at the first batched draw.
    GLsizeiptr instanceBytes = 0;
    Target capture;
    int maxSamples = 0;
    std::unordered_map<const Mesh*, MeshEntry> meshes;
    std::unordered_map<const Renderer*, MorphEntry> morphs;
    std::unordered_map<const Texture*, TextureEntry> textures;
    std::unordered_map<const RenderTexture*, Target> targets;
    std::unique_ptr<Material> fallback;

    // Scratch reused from frame to frame.
    std::vector<const Renderer*> renderers;
    std::vector<Camera*> cameras;
    std::vector<Light*> lights;
    std::vector<DrawItem> items;
    std::vector<GpuInstance> instances;
    std::vector<size_t> batchNext;  ///< Per draw item or caster: the next of its batch, or kNone.
    std::vector<int> batchFirst;    ///< Per draw item or caster: its first instance, -1 when it draws alone.
    std::vector<std::uint8_t> batchDrawn;
    std::unordered_map<BatchKey, std::pair<size_t, size_t>, BatchKeyHash> batchEnds;  // first and last member
    std::vector<Bounds> casterBoxes;        ///< Per renderer, in the light's space.
    std::vector<const Mesh*> casterMeshes;  ///< Per renderer, what its shadow draws; nullptr for its own mesh.
    std::vector<GpuVertex> vertices;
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

namespace {

void collect(Object& o, std::vector<const Renderer*>& renderers, std::vector<Camera*>& cameras,
             std::vector<Light*>& lights) {
    if (!o.activeInHierarchy()) return;
    for (size_t i = 0; i < o.componentCount(); ++i) {
        Component& c = o.component(i);
        if (!c.enabled()) continue;
        if (auto* r = dynamic_cast<const Renderer*>(&c))
            renderers.push_back(r);
        else if (auto* cam = dynamic_cast<Camera*>(&c))
            cameras.push_back(cam);
        else if (auto* l = dynamic_cast<Light*>(&c))
            lights.push_back(l);
    }
    for (size_t i = 0; i < o.childCount(); ++i) collect(o.child(i), renderers, cameras, lights);
}

void fillVertices(const Mesh& mesh, std::vector<GpuVertex>& out) {
    size_t n = mesh.vertexCount();
    out.resize(n);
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
        auto byte = [](float x) { return std::uint8_t(std::lround(std::clamp(x, 0.0f, 1.0f) * 255)); };
        v.color[0] = byte(c.r), v.color[1] = byte(c.g), v.color[2] = byte(c.b), v.color[3] = byte(c.a);
        for (int k = 0; k < 4; ++k) {
            v.bones[k] = skin ? std::min<std::uint16_t>(mesh.boneIndices[i][size_t(k)], kMaxBones - 1) : 0;
        }
        Vec4 w = skin ? mesh.boneWeights[i] : Vec4{1, 0, 0, 0};
        v.weights[0] = w.x, v.weights[1] = w.y, v.weights[2] = w.z, v.weights[3] = w.w;
    }
}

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
    glVertexAttribPointer(3, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride, at(offsetof(GpuVertex, color)));
    glEnableVertexAttribArray(4);
    glVertexAttribIPointer(4, 4, GL_UNSIGNED_SHORT, stride, at(offsetof(GpuVertex, bones)));
    glEnableVertexAttribArray(5);
    glVertexAttribPointer(5, 4, GL_FLOAT, GL_FALSE, stride, at(offsetof(GpuVertex, weights)));
}

/// Uploads into a buffer, growing it only when the data no longer fits.
void upload(GLenum target, GLsizeiptr& capacity, const void* data, GLsizeiptr bytes, GLenum usage) {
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
    t = Target{};
}

int objectsOf(const Target& t) { return t.fbo ? 5 : 0; }

}  // namespace

namespace {

using Gpu = RenderSystem::Gpu;

MeshEntry* meshEntry(Gpu& gpu, const Mesh& mesh, RenderStats& stats) {
    MeshEntry& e = gpu.meshes[&mesh];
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
        gpu.indices.resize(first + (gpu.indices.size() - size_t(first)) / 3 * 3);
        e.submeshes.emplace_back(first, GLsizei(gpu.indices.size()) - first);
    }
    glBindVertexArray(e.vao);
    glBindBuffer(GL_ARRAY_BUFFER, e.vbo);
    upload(GL_ARRAY_BUFFER, e.vertexBytes, gpu.vertices.data(), GLsizeiptr(gpu.vertices.size() * sizeof(GpuVertex)),
           GL_STATIC_DRAW);
    setVertexLayout();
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
        m.bytes = 0;
    }
    if (m.meshVersion == mesh.version() && m.weights == weights) return m.vao;
    m.meshVersion = mesh.version();
    m.weights = weights;
    fillVertices(mesh, gpu.vertices);
    // Shapes add their offsets in proportion to the weight; 100 is the whole offset.
    for (size_t s = 0; s < weights.size() && s < mesh.blendShapes.size(); ++s) {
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
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.ibo);
    glBindVertexArray(0);
    return m.vao;
}

void ensureTarget(Gpu& gpu, Target& t, IntVec2 size, int samples, RenderStats& stats) {
    samples = std::clamp(samples, 0, gpu.maxSamples);
    if (t.fbo && t.size == size && t.samples == samples) return;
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
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, size.x, size.y, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &t.resolveFbo);
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, t.resolveColor, 0);
    stats.bufferObjects += 5;
    stats.textureObjects += 1;
}

void resolve(const Target& t) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, t.fbo);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, t.resolveFbo);
    glBlitFramebuffer(0, 0, t.size.x, t.size.y, 0, 0, t.size.x, t.size.y, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

void readBack(const Target& t, std::vector<std::uint8_t>& rgba) {
    glBindFramebuffer(GL_FRAMEBUFFER, t.resolveFbo);
    size_t row = size_t(t.size.x) * 4;
    rgba.resize(row * size_t(t.size.y));
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, t.size.x, t.size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first; pictures here keep the top row first.
    std::vector<std::uint8_t> swap(row);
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
        if (it == gpu.targets.end() || !it->second.drawn) return gpu.white;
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
    glBindTexture(GL_TEXTURE_2D, e.id);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->width(), texture->height(), 0, GL_RGBA, GL_UNSIGNED_BYTE,
                 texture->pixels().data());
    // The GPU has its copy; a picture read from a file reads it again if anything asks.
    texture->releasePixels();
    bool linear = texture->filter == TextureFilter::Linear;
    if (texture->mipmaps) glGenerateMipmap(GL_TEXTURE_2D);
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
    size_t n = std::min<size_t>(mesh.bindPoses.size(), kMaxBones);
    out.resize(n);
    const Mat4& own = r.transform().localToWorld();
    for (size_t i = 0; i < n; ++i) {
        Transform* bone = i < r.bones.size() ? r.bones[i].get() : nullptr;
        out[i] = bone ? bone->localToWorld() * mesh.bindPoses[i] : own;
    }
}

/// The queue a renderer draws in: its material's, except that effects never draw among the opaque things.
int queueOf(const Renderer& r, const Material& m) {
    int queue = m.effectiveRenderQueue();
    return r.drawsAsEffect() && queue < RenderQueue::Transparent ? RenderQueue::Transparent : queue;
}

/// About how many pixels across a box shows, at most, in a view `height` pixels tall.
float pixelsAcross(const Camera& camera, const Bounds& box, float height) {
    float radius = std::max({box.extents.x, box.extents.y, box.extents.z});
    if (camera.orthographic) return radius / std::max(camera.orthographicSize, 1e-4f) * height;
    float distance = std::max((box.center - camera.transform().position()).length() - radius, camera.nearClipPlane);
    float halfView = distance * std::tan(std::clamp(camera.fieldOfView, 1.0f, 179.0f) * 0.5f * 3.14159265f / 180);
    return radius / halfView * height;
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

}  // namespace

namespace {

constexpr float kQuad[] = {-1, -1, 3, -1, -1, 3};  // one triangle over the whole view

void drawSky(Gpu& gpu, const Camera& camera, const RenderSettings& settings, RenderStats& stats) {
    glUseProgram(gpu.skyProgram);
    Mat4 vp = camera.projectionMatrix() * camera.viewMatrix();
    glUniformMatrix4fv(gpu.skyInverse, 1, GL_FALSE, vp.inverse().m);
    Color tint = settings.skybox ? settings.skybox->color : Color::white();
    Color top = settings.skyTop * tint, horizon = settings.skyHorizon * tint, bottom = settings.skyBottom * tint;
    glUniform4f(gpu.skyTop, top.r, top.g, top.b, 1);
    glUniform4f(gpu.skyHorizon, horizon.r, horizon.g, horizon.b, 1);
    glUniform4f(gpu.skyBottom, bottom.r, bottom.g, bottom.b, 1);
    const Texture* picture = settings.skyMode == SkyMode::Texture ? settings.skyTexture.get() : nullptr;
    if (!picture && settings.skybox) picture = settings.skybox->mainTexture.get();
    if (picture) glUniform4f(gpu.skyTop, tint.r, tint.g, tint.b, 1);
    glUniform1f(gpu.skyTextured, picture ? 1.0f : 0.0f);
    bool flipped = false;
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, textureId(gpu, picture, stats, flipped));
    // Drawn behind what is already there: only the samples that nothing solid covers run its shader.
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glBindVertexArray(gpu.skyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.drawCalls;
}

void shadowPass(Gpu& gpu, const RenderSettings& settings, const Light* sun, const Camera* viewer, RenderStats& stats) {
    gpu.shadowed = false;
    if (!sun || sun->shadows == ShadowMode::None || !viewer) return;
    int size = std::clamp(settings.shadowResolution, 64, 4096);
    if (gpu.shadowSize != size) {
        if (!gpu.shadowFbo) {
            glGenFramebuffers(1, &gpu.shadowFbo);
            glGenTextures(1, &gpu.shadowDepth);
            stats.bufferObjects += 1;
            stats.textureObjects += 1;
        }
        gpu.shadowSize = size;
        glBindTexture(GL_TEXTURE_2D, gpu.shadowDepth);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_DEPTH_COMPONENT24, size, size, 0, GL_DEPTH_COMPONENT, GL_UNSIGNED_INT,
                     nullptr);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_MODE, GL_COMPARE_REF_TO_TEXTURE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_COMPARE_FUNC, GL_LEQUAL);
        glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_TEXTURE_2D, gpu.shadowDepth, 0);
    }

    Mat4 lightView = Mat4::inverseTrs({}, sun->transform().rotation(), Vec3::one());
    auto grow = [&](const Bounds& box, Vec3& lo, Vec3& hi) {
        Vec3 a = box.min(), b = box.max();
        for (int i = 0; i < 8; ++i) {
            Vec3 p = lightView.multiplyPoint3x4({i & 1 ? b.x : a.x, i & 2 ? b.y : a.y, i & 4 ? b.z : a.z});
            lo = Vec3::min(lo, p);
            hi = Vec3::max(hi, p);
        }
    };
    const float big = 1e30f;
    Vec3 sceneLo{big, big, big}, sceneHi{-big, -big, -big}, casterLo = sceneLo, casterHi = sceneHi;
    bool anyCaster = false;
    Vec3 eye = viewer->transform().position();
    gpu.casterBoxes.assign(gpu.renderers.size(), Bounds{});
    for (size_t i = 0; i < gpu.renderers.size(); ++i) {
        const Renderer* r = gpu.renderers[i];
        // Geometry built for the eye is built now, so that its shadow falls where it is this frame.
        if (r->castShadows && sun->cullingMask.contains(r->object().layer())) r->prepareDraw(eye);
        if (!r->drawnMesh() || !sun->cullingMask.contains(r->object().layer())) continue;
        Bounds box = r->worldBounds();
        grow(box, sceneLo, sceneHi);
        if (r->castShadows) {
            Vec3 lo{big, big, big}, hi{-big, -big, -big};
            grow(box, lo, hi);
            gpu.casterBoxes[i] = Bounds::fromMinMax(lo, hi);
            casterLo = Vec3::min(casterLo, lo);
            casterHi = Vec3::max(casterHi, hi);
            anyCaster = true;
        }
    }
    if (!anyCaster) return;
    // Only what the viewer sees within the shadow distance needs shadows.
    Vec3 viewLo{big, big, big}, viewHi{-big, -big, -big};
    float reach = std::min(viewer->farClipPlane, std::max(settings.shadowDistance, viewer->nearClipPlane + 0.1f));
    for (int i = 0; i < 8; ++i) {
        Vec3 p = viewer->viewportToWorldPoint({float(i & 1), float(i >> 1 & 1), i & 4 ? reach : viewer->nearClipPlane});
        Vec3 l = lightView.multiplyPoint3x4(p);
        viewLo = Vec3::min(viewLo, l);
        viewHi = Vec3::max(viewHi, l);
    }
    Vec3 lo = Vec3::max(sceneLo, viewLo), hi = Vec3::min(sceneHi, viewHi);
    if (lo.x >= hi.x || lo.y >= hi.y) return;
    float nearZ = casterLo.z - 1, farZ = std::max(sceneHi.z, casterHi.z) + 1;
    Mat4 lightProjection = Mat4::orthographic(lo.x - 0.5f, hi.x + 0.5f, lo.y - 0.5f, hi.y + 0.5f, nearZ, farZ);
    Mat4 lightViewProjection = lightProjection * lightView;

    // A caster beside the map's square leaves nothing in it. The others go out batched by mesh where they can:
    // depth alone needs no material, and a mesh's submeshes lie one after another.
    gpu.batchNext.assign(gpu.renderers.size(), kNone);
    gpu.batchEnds.clear();
    std::vector<std::uint8_t>& drawsShadow = gpu.batchDrawn;
    drawsShadow.assign(gpu.renderers.size(), 0);
    gpu.casterMeshes.assign(gpu.renderers.size(), nullptr);
    for (size_t i = 0; i < gpu.renderers.size(); ++i) {
        const Renderer* r = gpu.renderers[i];
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || !r->castShadows || mesh->vertexCount() == 0 || !sun->cullingMask.contains(r->object().layer()))
            continue;
        Vec3 a = gpu.casterBoxes[i].min(), b = gpu.casterBoxes[i].max();
        if (b.x < lo.x - 0.5f || a.x > hi.x + 0.5f || b.y < lo.y - 0.5f || a.y > hi.y + 0.5f) continue;
        drawsShadow[i] = 1;
        if (!batchable(*r)) continue;
        float texels = std::max(b.x - a.x, b.y - a.y) / std::max(hi.x - lo.x + 1, hi.y - lo.y + 1) * float(size);
        gpu.casterMeshes[i] = Primitives::forScreenSize(*mesh, texels);
        joinBatch(gpu, {gpu.casterMeshes[i], nullptr, 0, 0, 0}, i);
    }
    buildInstances(
        gpu, gpu.renderers.size(), false, [&](size_t i) { return gpu.renderers[i]->transform().localToWorld(); },
        stats);

    glBindFramebuffer(GL_FRAMEBUFFER, gpu.shadowFbo);
    glViewport(0, 0, size, size);
    glDepthMask(GL_TRUE);
    glClear(GL_DEPTH_BUFFER_BIT);
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(1.5f, 3.0f);
    for (size_t i = 0; i < gpu.renderers.size(); ++i) {
        if (!drawsShadow[i]) continue;
        const Renderer* r = gpu.renderers[i];
        const Mesh* mesh = gpu.casterMeshes[i] ? gpu.casterMeshes[i] : r->drawnMesh();
        MeshEntry* entry = meshEntry(gpu, *mesh, stats);
        bool skinned = isSkinned(*r, *mesh) && !r->drawsInWorldSpace();
        SurfaceProgram& p = gpu.shadow[skinned ? 1 : 0].linked();
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, lightViewProjection.m);
        if (gpu.batchFirst[i] >= 0 || (!skinned && batchable(*r) && gpu.batchNext[i] == kNone)) {
            // A batch, or a batchable mesh alone: all its submeshes in one draw.
            GLsizei first = entry->submeshes.empty() ? 0 : entry->submeshes.front().first, count = 0;
            for (auto [from, n] : entry->submeshes) count += n;
            if (count == 0) continue;
            if (gpu.batchFirst[i] >= 0) {
                int copies = batchSize(gpu, i);
                for (size_t k = gpu.batchNext[i]; k != kNone; k = gpu.batchNext[k]) drawsShadow[k] = 0;
                drawInstances(gpu, entry->vao, first, count, gpu.batchFirst[i], copies);
                stats.triangles += int(count / 3) * copies;
            } else {
                setModel(r->transform().localToWorld(), false);
                glBindVertexArray(entry->vao);
                glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                               reinterpret_cast<const void*>(size_t(first) * sizeof(std::uint32_t)));
                stats.triangles += int(count / 3);
            }
            ++stats.drawCalls;
            continue;
        }
        Mat4 model = skinned || r->drawsInWorldSpace() ? Mat4::identity() : r->transform().localToWorld();
        setModel(model, false);
        if (skinned) {
            boneMatrices(static_cast<const SkinnedMeshRenderer&>(*r), *mesh, gpu.bones);
            glUniformMatrix4fv(p.bones, GLsizei(gpu.bones.size()), GL_FALSE, gpu.bones[0].m);
        }
        glBindVertexArray(vertexArrayFor(gpu, *r, *mesh, *entry, stats));
        for (auto [first, count] : entry->submeshes) {
            if (count == 0) continue;
            glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                           reinterpret_cast<const void*>(size_t(first) * sizeof(std::uint32_t)));
            ++stats.drawCalls;
            stats.triangles += int(count / 3);
        }
    }
    glBindVertexArray(0);
    glDisable(GL_POLYGON_OFFSET_FILL);

    Mat4 bias = Mat4::translation({0.5f, 0.5f, 0.5f}) * Mat4::scaling({0.5f, 0.5f, 0.5f});
    // Test a point moved a little toward the light, against shadow acne.
    gpu.shadowMatrix = bias * lightViewProjection * Mat4::translation(gpu.toLight * sun->shadowBias);
    gpu.shadowed = true;
}

/// Whether an item draws opaque and writes depth, so that nothing drawn behind it later shows.
bool solidWithDepth(const DrawItem& item) {
    const Material& m = *item.material;
    if (item.queue > 2500 || item.renderer->drawsAsEffect()) return false;
    if (blendOf(m, "_SrcBlend", m.srcBlend) != BlendFactor::One ||
        blendOf(m, "_DstBlend", m.dstBlend) != BlendFactor::Zero)
        return false;
    return m.hasFloat("_ZWrite") ? m.getFloat("_ZWrite") > 0.5f : m.depthWrite;
}

void drawCamera(Gpu& gpu, const Camera& camera, GLuint framebuffer, IntVec2 size, const RenderSettings& settings,
                const Light* sun, RenderStats& stats) {
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
    glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glDisable(GL_STENCIL_TEST);
    Color bg = camera.backgroundColor;
    switch (camera.clearFlags) {
    case CameraClear::Color:
        glClearColor(bg.r, bg.g, bg.b, bg.a);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        break;
    case CameraClear::Skybox: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClear::DepthOnly: glClear(GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT); break;
    case CameraClear::Nothing: break;
    }

    Vec3 eye = camera.transform().position();
    gpu.items.clear();
    for (const Renderer* r : gpu.renderers) {
        if (!camera.cullingMask.contains(r->object().layer())) continue;
        r->prepareDraw(eye);
        const Mesh* mesh = r->drawnMesh();
        if (!mesh || mesh->vertexCount() == 0) continue;
        Bounds box = r->worldBounds();
        if (!camera.seesBounds(box)) {
            ++stats.culled;
            continue;
        }
        float distance = (box.center - eye).length();
        // Round props far away or small draw with fewer segments.
        if (batchable(*r)) mesh = Primitives::forScreenSize(*mesh, pixelsAcross(camera, box, float(size.y)));
        size_t slots = r->materialCount();
        for (size_t s = 0; s < mesh->submeshes.size(); ++s) {
            const Material* m = slots == 0 ? gpu.fallback.get() : s < slots ? r->sharedMaterial(s) : nullptr;
            if (!m) continue;
            gpu.items.push_back({r, mesh, m, std::uint32_t(s), queueOf(*r, *m), distance});
        }
    }
    std::stable_sort(gpu.items.begin(), gpu.items.end(), [](const DrawItem& a, const DrawItem& b) {
        if (a.queue != b.queue) return a.queue < b.queue;
        // The transparent range draws back to front; solid things front to back, so hidden pixels are skipped.
        if (a.queue > 2500) return a.distance > b.distance;
        return a.distance < b.distance;
    });

    // Solid draws that share a mesh, a material and every other setting go out as one instanced draw, in the
    // place of the nearest of them.
    gpu.batchNext.assign(gpu.items.size(), kNone);
    gpu.batchEnds.clear();
    for (size_t i = 0; i < gpu.items.size(); ++i) {
        const DrawItem& item = gpu.items[i];
        const Renderer& r = *item.renderer;
        const Material& m = *item.material;
        if (item.queue > 2500 || !batchable(r)) continue;
        if (blendOf(m, "_SrcBlend", m.srcBlend) != BlendFactor::One ||
            blendOf(m, "_DstBlend", m.dstBlend) != BlendFactor::Zero)
            continue;
        bool lit = sun && sun->cullingMask.contains(r.object().layer());
        bool mirrored = r.transform().localToWorld().determinant() < 0;
        auto flags = std::uint32_t(lit) | std::uint32_t(r.receiveShadows) << 1 | std::uint32_t(mirrored) << 2;
        joinBatch(gpu, {item.mesh, &m, item.submesh, item.queue, flags}, i);
    }
    buildInstances(
        gpu, gpu.items.size(), true, [&](size_t i) { return gpu.items[i].renderer->transform().localToWorld(); },
        stats);
    gpu.batchDrawn.assign(gpu.items.size(), 0);

    RenderSettings const& rs = settings;
    Color ambient = rs.ambientLight * rs.ambientIntensity;
    Vec4 fog{0, rs.fogDensity, rs.fogStartDistance, rs.fogEndDistance};
    if (rs.fog) fog.x = float(int(rs.fogMode));
    Mat4 viewProjection = camera.viewProjectionMatrix();
    float texel = gpu.shadowSize > 0 ? 1.0f / float(gpu.shadowSize) : 0.0f;
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glActiveTexture(GL_TEXTURE1);
    glBindTexture(GL_TEXTURE_2D, gpu.shadowDepth);
    glActiveTexture(GL_TEXTURE0);

    // The sky goes in after the solid things that write depth, before the first that blends, skips depth or comes
    // later in the order: it fills exactly the samples they leave, so the picture is the same as drawing it first.
    bool skyPending = camera.clearFlags == CameraClear::Skybox;
    for (size_t i = 0; i < gpu.items.size() || skyPending; ++i) {
        if (skyPending && (i == gpu.items.size() || !solidWithDepth(gpu.items[i]))) {
            drawSky(gpu, camera, settings, stats);
            skyPending = false;
            if (i == gpu.items.size()) break;
        }
        if (gpu.batchDrawn[i]) continue;  // drawn with its batch
        const DrawItem& item = gpu.items[i];
        const Renderer& r = *item.renderer;
        const Mesh& mesh = *item.mesh;
        const Material& m = *item.material;
        MeshEntry* entry = meshEntry(gpu, mesh, stats);
        if (item.submesh >= entry->submeshes.size()) continue;
        auto [first, count] = entry->submeshes[item.submesh];
        if (count == 0) continue;
        bool skinned = isSkinned(r, mesh) && !r.drawsInWorldSpace();
        SurfaceProgram& p = gpu.surface[shadingOf(m.shader)][skinned ? 1 : 0].linked();
        glUseProgram(p.id);
        glUniformMatrix4fv(p.viewProjection, 1, GL_FALSE, viewProjection.m);
        glUniformMatrix4fv(p.shadowMatrix, 1, GL_FALSE, gpu.shadowMatrix.m);
        glUniform3f(p.cameraPosition, eye.x, eye.y, eye.z);
        glUniform3f(p.toLight, gpu.toLight.x, gpu.toLight.y, gpu.toLight.z);
        bool lit = sun && sun->cullingMask.contains(r.object().layer());
        Vec3 light = lit ? gpu.lightColor : Vec3{};
        glUniform3f(p.lightColor, light.x, light.y, light.z);
        glUniform3f(p.ambient, ambient.r, ambient.g, ambient.b);
        glUniform1f(p.shadowStrength, gpu.shadowed && lit && r.receiveShadows ? gpu.shadowStrength : 0.0f);
        glUniform2f(p.shadowTexel, texel, texel);
        glUniform4f(p.fogColor, rs.fogColor.r, rs.fogColor.g, rs.fogColor.b, 1);
        glUniform4f(p.fog, fog.x, fog.y, fog.z, fog.w);

        glUniform4f(p.color, m.color.r, m.color.g, m.color.b, m.color.a);
        glUniform3f(p.emission, m.emission.r, m.emission.g, m.emission.b);
        bool flipped = false;
        glBindTexture(GL_TEXTURE_2D, textureId(gpu, m.mainTexture.get(), stats, flipped));
        Vec2 scale = m.mainTextureScale, offset = m.mainTextureOffset;
        if (flipped) scale.y = -scale.y, offset.y = 1 - offset.y;
        glUniform4f(p.uvScaleOffset, scale.x, scale.y, offset.x, offset.y);
        glUniform1f(p.cutoff, m.keywordEnabled("_ALPHATEST_ON") ? m.getFloat("_Cutoff", 0.5f) : -1.0f);
        glUniform1f(p.premultiply, m.keywordEnabled("_ALPHAPREMULTIPLY_ON") ? 1.0f : 0.0f);
        glUniform1f(p.glossiness, std::clamp(m.getFloat("_Glossiness", m.getFloat("_Smoothness", 0.3f)), 0.0f, 1.0f));
        glUniform1f(p.metallic, std::clamp(m.getFloat("_Metallic", 0), 0.0f, 1.0f));
        glUniform1f(p.steps, m.getFloat("_ToonSteps", 2));
        Color rim = m.getColor("_RimColor", {1, 1, 1, 0.4f});
        glUniform4f(p.rimColor, rim.r, rim.g, rim.b, rim.a);
        glUniform1f(p.rimPower, std::max(m.getFloat("_RimPower", 3), 0.01f));
        Color shade = m.getColor("_ShadowColor", {0.8f, 0.75f, 0.9f, 1});
        glUniform4f(p.shadowColor, shade.r, shade.g, shade.b, 1);

        Mat4 model = skinned || r.drawsInWorldSpace() ? Mat4::identity() : r.transform().localToWorld();
        setModel(model, true);
        if (skinned) {
            boneMatrices(static_cast<const SkinnedMeshRenderer&>(r), mesh, gpu.bones);
            glUniformMatrix4fv(p.bones, GLsizei(gpu.bones.size()), GL_FALSE, gpu.bones[0].m);
        }

        BlendFactor src = blendOf(m, "_SrcBlend", m.srcBlend), dst = blendOf(m, "_DstBlend", m.dstBlend);
        bool effect = r.drawsAsEffect();
        if (effect && src == BlendFactor::One && dst == BlendFactor::Zero)
            src = BlendFactor::SrcAlpha, dst = BlendFactor::OneMinusSrcAlpha;
        if (src == BlendFactor::One && dst == BlendFactor::Zero) {
            glDisable(GL_BLEND);
        } else {
            glEnable(GL_BLEND);
            // Alpha builds up as coverage, so a picture over an opaque background stays opaque.
            glBlendFuncSeparate(glBlend(src), glBlend(dst), GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        }
        glDepthMask(!effect && (m.hasFloat("_ZWrite") ? m.getFloat("_ZWrite") > 0.5f : m.depthWrite));
        int cull = int(std::lround(m.getFloat("_Cull", 2)));
        if (cull == 0) {
            glDisable(GL_CULL_FACE);
        } else {
            glEnable(GL_CULL_FACE);
            glCullFace(cull == 1 ? GL_FRONT : GL_BACK);
        }
        // Our front faces wind clockwise; a mirroring transform turns them round.
        glFrontFace(!skinned && model.determinant() < 0 ? GL_CCW : GL_CW);

        ++stats.drawCalls;
        if (gpu.batchFirst[i] >= 0) {
            int copies = batchSize(gpu, i);
            for (size_t k = gpu.batchNext[i]; k != kNone; k = gpu.batchNext[k]) gpu.batchDrawn[k] = 1;
            drawInstances(gpu, entry->vao, first, count, gpu.batchFirst[i], copies);
            stats.triangles += count / 3 * copies;
            continue;
        }
        glBindVertexArray(vertexArrayFor(gpu, r, mesh, *entry, stats));
        glDrawElements(GL_TRIANGLES, count, GL_UNSIGNED_INT,
                       reinterpret_cast<const void*>(size_t(first) * sizeof(std::uint32_t)));
        stats.triangles += count / 3;
    }
    glBindVertexArray(0);
    glDepthMask(GL_TRUE);
    glDisable(GL_BLEND);
    glFrontFace(GL_CCW);
}

}  // namespace

namespace {

/// Masks take one stencil bit each, innermost highest; a draw needs every normal mask's bit set and every
/// inverted mask's bit clear. A draw marked to show outside its mask needs the innermost bit clear.
struct MaskStack {
    int depth = 0;
    unsigned required = 0;
    unsigned used = 0;
    bool outside = false;
    void apply() const {
        if (depth == 0) {
            glDisable(GL_STENCIL_TEST);
            return;
        }
        unsigned want = outside ? required & ~(1u << (depth - 1)) : required;
        glEnable(GL_STENCIL_TEST);
        glStencilMask(0);
        glStencilFunc(GL_EQUAL, GLint(want), used);
        glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    }
};

void drawUi(Gpu& gpu, const std::vector<UiDrawList>& lists, size_t count, IntVec2 size, RenderStats& stats) {
    if (count == 0) return;
    gpu.uiOrder.resize(count);
    for (size_t i = 0; i < count; ++i) gpu.uiOrder[i] = i;
    std::stable_sort(gpu.uiOrder.begin(), gpu.uiOrder.end(),
                     [&](size_t a, size_t b) { return lists[a].sortOrder < lists[b].sortOrder; });

    glUseProgram(gpu.uiProgram);
    glUniform2f(gpu.uiScreen, float(size.x), float(size.y));
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_CULL_FACE);
    glDepthMask(GL_FALSE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glStencilMask(0xff);
    glClearStencil(0);
    glClear(GL_STENCIL_BUFFER_BIT);
    glBindVertexArray(gpu.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, gpu.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, gpu.uiIbo);
    glActiveTexture(GL_TEXTURE0);

    const Texture* pending = nullptr;
    auto flush = [&](float cutoff) {
        if (gpu.uiIndices.empty()) return;
        bool flipped = false;
        glBindTexture(GL_TEXTURE_2D, textureId(gpu, pending, stats, flipped));
        glUniform1f(gpu.uiFlip, flipped ? 1.0f : 0.0f);
        glUniform1f(gpu.uiCutoff, cutoff);
        upload(GL_ARRAY_BUFFER, gpu.uiVertexBytes, gpu.uiVertices.data(),
               GLsizeiptr(gpu.uiVertices.size() * sizeof(UiVertex)), GL_STREAM_DRAW);
        upload(GL_ELEMENT_ARRAY_BUFFER, gpu.uiIndexBytes, gpu.uiIndices.data(),
               GLsizeiptr(gpu.uiIndices.size() * sizeof(std::uint32_t)), GL_STREAM_DRAW);
        glDrawElements(GL_TRIANGLES, GLsizei(gpu.uiIndices.size()), GL_UNSIGNED_INT, nullptr);
        ++stats.drawCalls;
        stats.triangles += int(gpu.uiIndices.size() / 3);
        gpu.uiVertices.clear();
        gpu.uiIndices.clear();
    };
    auto append = [&](const UiBatch& b) {
        auto base = std::uint32_t(gpu.uiVertices.size());
        gpu.uiVertices.insert(gpu.uiVertices.end(), b.vertices.begin(), b.vertices.end());
        for (std::uint32_t i : b.indices)
            if (i < b.vertices.size()) gpu.uiIndices.push_back(base + i);
        gpu.uiIndices.resize(gpu.uiIndices.size() / 3 * 3);
    };

    MaskStack masks;
    masks.apply();
    for (size_t index : gpu.uiOrder) {
        for (const UiBatch& b : lists[index].batches) {
            if (b.step == UiBatch::Step::Draw) {
                if (b.invertedMask != masks.outside) {
                    flush(-1);
                    masks.outside = b.invertedMask;
                    masks.apply();
                }
                if (b.texture != pending) flush(-1);
                pending = b.texture;
                append(b);
                continue;
            }
            flush(-1);
            if (b.step == UiBatch::Step::PushMask) {
                if (masks.depth >= 8) {
                    logWarning("canvas masks nest deeper than 8; the innermost are ignored");
                    continue;
                }
                unsigned bit = 1u << masks.depth;
                glEnable(GL_STENCIL_TEST);
                glStencilMask(bit);
                glStencilFunc(GL_ALWAYS, 0xff, 0xff);
                glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
                glColorMask(GL_FALSE, GL_FALSE, GL_FALSE, GL_FALSE);
                pending = b.texture;
                append(b);
                flush(0.01f);
                glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
                ++masks.depth;
                masks.used |= bit;
                if (!b.invertedMask) masks.required |= bit;
            } else if (masks.depth > 0) {
                --masks.depth;
                unsigned bit = 1u << masks.depth;
                glStencilMask(bit);
                glClear(GL_STENCIL_BUFFER_BIT);
                masks.used &= ~bit;
                masks.required &= ~bit;
            }
            pending = nullptr;
            masks.apply();
        }
        flush(-1);
        // A canvas's masks end with it.
        if (masks.depth > 0) {
            glStencilMask(0xff);
            glClear(GL_STENCIL_BUFFER_BIT);
            masks = MaskStack{};
            masks.apply();
        }
    }
    glBindVertexArray(0);
    glDisable(GL_STENCIL_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glStencilMask(0xff);
}

}  // namespace

RenderSystem::RenderSystem(Window& window) : gpu_(std::make_unique<Gpu>()), window_(window) {
    Screen::setSize(window_.size());
}

bool RenderSystem::ready() {
    // The shaders and the driver behind them are started with the first frame drawn: headless, the first capture.
    if (!window_.makeCurrent()) return false;
    if (!started_) start();
    started_ = true;
    return true;
}

void RenderSystem::start() {
    Gpu& g = *gpu_;
    const char* variants[kShadingCount] = {"#define STANDARD\n", "#define TOON\n", "#define UNLIT\n"};
    for (int s = 0; s < kShadingCount; ++s) {
        g.surface[s][0].prepare(variants[s], shaders::kSurfaceFragment);
        g.surface[s][1].prepare(std::string(variants[s]) + "#define SKINNED\n", shaders::kSurfaceFragment);
    }
    g.shadow[0].prepare("", shaders::kShadowFragment);
    g.shadow[1].prepare("#define SKINNED\n", shaders::kShadowFragment);

    g.skyProgram = linkProgram("", shaders::kSkyVertex, shaders::kSkyFragment);
    g.skyInverse = glGetUniformLocation(g.skyProgram, "uInverseViewProjection");
    g.skyTop = glGetUniformLocation(g.skyProgram, "uTop");
    g.skyHorizon = glGetUniformLocation(g.skyProgram, "uHorizon");
    g.skyBottom = glGetUniformLocation(g.skyProgram, "uBottom");
    g.skyTextured = glGetUniformLocation(g.skyProgram, "uTextured");
    g.uiProgram = linkProgram("", shaders::kUiVertex, shaders::kUiFragment);
    g.uiScreen = glGetUniformLocation(g.uiProgram, "uScreen");
    g.uiFlip = glGetUniformLocation(g.uiProgram, "uFlipV");
    g.uiCutoff = glGetUniformLocation(g.uiProgram, "uCutoff");

    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_NEAREST);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_NEAREST);

    glGenVertexArrays(1, &g.skyVao);
    glGenBuffers(1, &g.skyVbo);
    glBindVertexArray(g.skyVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.skyVbo);
    glBufferData(GL_ARRAY_BUFFER, sizeof kQuad, kQuad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);

    glGenVertexArrays(1, &g.uiVao);
    glGenBuffers(1, &g.uiVbo);
    glGenBuffers(1, &g.uiIbo);
    glBindVertexArray(g.uiVao);
    glBindBuffer(GL_ARRAY_BUFFER, g.uiVbo);
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
    auto stride = GLsizei(sizeof(UiVertex));
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &g.maxSamples);
    stats_.bufferObjects += 5;
    stats_.textureObjects += 1;

    g.fallback = std::unique_ptr<Material>(static_cast<Material*>(Types::get<Material>().create()));
    g.fallback->setName("Default");
}

RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::current() {
    World* world = World::currentOrNull();
    return world ? world->system<RenderSystem>() : nullptr;
}

void RenderSystem::submit(const UiDrawList& list) {
    std::int64_t frame = Clock::frameCount();
    if (frame != uiFrame_) {
        uiFrame_ = frame;
        uiCount_ = 0;
    }
    if (ui_.size() <= uiCount_) ui_.resize(uiCount_ + 1);
    UiDrawList& copy = ui_[uiCount_++];
    copy.sortOrder = list.sortOrder;
    copy.batches.resize(list.batches.size());
    for (size_t i = 0; i < list.batches.size(); ++i) {
        const UiBatch& from = list.batches[i];
        UiBatch& to = copy.batches[i];
        to.step = from.step;
        to.invertedMask = from.invertedMask;
        to.texture = from.texture;
        to.vertices.assign(from.vertices.begin(), from.vertices.end());
        to.indices.assign(from.indices.begin(), from.indices.end());
    }
}

IntVec2 RenderSystem::screenSize() const { return window_.size(); }

void RenderSystem::finish() {
    if (!started_ || !window_.makeCurrent()) return;
    glFinish();
}

int RenderSystem::liveGlObjects() const {
    const Gpu& g = *gpu_;
    int n = 0;
    for (auto& [mesh, e] : g.meshes) n += e.vao ? 3 : 0;
    for (auto& [r, e] : g.morphs) n += e.vao ? 2 : 0;
    for (auto& [t, e] : g.textures) n += e.id ? 1 : 0;
    for (auto& [t, target] : g.targets) n += objectsOf(target);
    n += objectsOf(g.capture);
    for (GLuint id : {g.white, g.skyVao, g.skyVbo, g.uiVao, g.uiVbo, g.uiIbo, g.shadowFbo, g.shadowDepth, g.skyProgram,
                      g.uiProgram, g.instanceVbo})
        n += id ? 1 : 0;
    for (auto& row : g.surface)
        for (auto& p : row) n += p.id ? 1 : 0;
    for (auto& p : g.shadow) n += p.id ? 1 : 0;
    return n;
}

void RenderSystem::releaseDestroyed() {
    Gpu& g = *gpu_;
    // Keyed by address, an entry of a destroyed thing would otherwise wait for a new one at the same address.
    auto sweep = [](auto& cache, auto alive, auto release) {
        for (auto it = cache.begin(); it != cache.end();)
            if (alive(it->second)) {
                ++it;
            } else {
                release(it->second);
                it = cache.erase(it);
            }
    };
    sweep(
        g.meshes, [](const MeshEntry& e) { return bool(e.mesh); },
        [](MeshEntry& e) {
            glDeleteVertexArrays(1, &e.vao);
            glDeleteBuffers(1, &e.vbo);
            glDeleteBuffers(1, &e.ibo);
        });
    sweep(
        g.morphs, [](const MorphEntry& e) { return bool(e.renderer); },
        [](MorphEntry& e) {
            glDeleteVertexArrays(1, &e.vao);
            glDeleteBuffers(1, &e.vbo);
        });
    sweep(
        g.textures, [](const TextureEntry& e) { return bool(e.texture); },
        [](TextureEntry& e) { glDeleteTextures(1, &e.id); });
    sweep(
        g.targets, [](const Target& t) { return bool(t.picture); }, [](Target& t) { releaseTarget(t); });
}

void RenderSystem::drawFrame(unsigned framebuffer, IntVec2 size) {
    Gpu& g = *gpu_;
    // What was uploaded for things destroyed since the last frame goes before anything new is made.
    releaseDestroyed();
    int objects = stats_.bufferObjects, textures = stats_.textureObjects;
    stats_ = RenderStats{};
    stats_.bufferObjects = objects;
    stats_.textureObjects = textures;
    World* world = World::currentOrNull();
    g.renderers.clear();
    g.cameras.clear();
    g.lights.clear();
    if (world)
        for (auto& scene : world->scenes())
            for (Object* root : scene->roots()) collect(*root, g.renderers, g.cameras, g.lights);
    std::stable_sort(g.cameras.begin(), g.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const RenderSettings& settings = RenderSettings::current();

    const Light* sun = nullptr;
    for (const Light* l : g.lights)
        if (!sun || l->intensity > sun->intensity) sun = l;
    g.toLight = sun ? -sun->direction() : Vec3::up();
    g.lightColor = sun ? Vec3{sun->color.r, sun->color.g, sun->color.b} * sun->intensity : Vec3{};
    g.shadowStrength = sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f;
    const Camera* viewer = Camera::main();
    if (!viewer && !g.cameras.empty()) viewer = g.cameras.front();
    shadowPass(g, settings, sun, viewer, stats_);

    // Pictures first, so that the window's cameras and canvases can show them this frame.
    for (Camera* c : g.cameras) {
        RenderTexture* picture = c->targetTexture.get();
        if (!picture) continue;
        Target& t = g.targets[picture];
        if (t.picture.get() != picture) t.drawn = false;  // a new picture where a destroyed one lived
        t.picture = picture;
        ensureTarget(g, t, {picture->drawWidth(), picture->drawHeight()}, settings.msaaSamples, stats_);
        drawCamera(g, *c, t.fbo, t.size, settings, sun, stats_);
        resolve(t);
        t.drawn = true;
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    bool any = false;
    for (Camera* c : g.cameras) {
        if (c->targetTexture) continue;
        drawCamera(g, *c, framebuffer, size, settings, sun, stats_);
        any = true;
    }
    if (!any) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    drawUi(g, ui_, uiFrame_ == Clock::frameCount() || uiFrame_ == Clock::frameCount() - 1 ? uiCount_ : 0, size, stats_);
}

void RenderSystem::draw(World&) {
    IntVec2 size = window_.size();
    Screen::setSize(size);
    // Headless, nothing is shown: a frame is drawn only when a capture asks for one.
    if (window_.headless() || !ready()) return;
    drawFrame(0, size);
    window_.present();
}

bool RenderSystem::drawOffscreen(IntVec2& size, std::string& error) {
    size = window_.size();
    if (!ready()) {
        error = window_.error();
        return false;
    }
    Screen::setSize(size);
    Gpu& g = *gpu_;
    ensureTarget(g, g.capture, size, RenderSettings::current().msaaSamples, stats_);
    glBindFramebuffer(GL_FRAMEBUFFER, g.capture.fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the off-screen picture could not be made";
        return false;
    }
    drawFrame(g.capture.fbo, size);
    resolve(g.capture);
    return true;
}

bool RenderSystem::captureFrame(std::vector<std::uint8_t>& rgba, IntVec2& size, std::string& error) {
    if (!drawOffscreen(size, error)) return false;
    readBack(gpu_->capture, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

bool RenderSystem::readPixels(RenderTexture& target) {
    auto it = gpu_->targets.find(&target);
    if (it == gpu_->targets.end() || !it->second.drawn) return false;
    window_.makeCurrent();
    std::vector<std::uint8_t> rgba;
    readBack(it->second, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    target.setPixels(it->second.size.x, it->second.size.y, std::move(rgba));
    return true;
}

void RenderSystem::shutdown(World&) {
    if (!started_ || !window_.makeCurrent()) return;
    started_ = false;
    Gpu& g = *gpu_;
    for (auto& [mesh, e] : g.meshes) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
        glDeleteBuffers(1, &e.ibo);
    }
    for (auto& [r, e] : g.morphs) {
        glDeleteVertexArrays(1, &e.vao);
        glDeleteBuffers(1, &e.vbo);
    }
    for (auto& [t, e] : g.textures) glDeleteTextures(1, &e.id);
    for (auto& [t, target] : g.targets) releaseTarget(target);
    releaseTarget(g.capture);
    g.meshes.clear();
    g.morphs.clear();
    g.textures.clear();
    g.targets.clear();
    GLuint buffers[] = {g.skyVbo, g.uiVbo, g.uiIbo};
    glDeleteBuffers(3, buffers);
    GLuint arrays[] = {g.skyVao, g.uiVao};
    glDeleteVertexArrays(2, arrays);
    glDeleteTextures(1, &g.white);
    if (g.instanceVbo) glDeleteBuffers(1, &g.instanceVbo);
    if (g.shadowFbo) glDeleteFramebuffers(1, &g.shadowFbo);
    if (g.shadowDepth) glDeleteTextures(1, &g.shadowDepth);
    for (auto& row : g.surface)
        for (auto& p : row) glDeleteProgram(p.id);
    for (auto& p : g.shadow) glDeleteProgram(p.id);
    glDeleteProgram(g.skyProgram);
    glDeleteProgram(g.uiProgram);
    g = Gpu{};
}

}  // namespace zel
