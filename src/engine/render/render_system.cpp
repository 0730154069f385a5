/*
 * Turns the current world into pictures: it gathers active renderers, cameras and lights, lets the
 * shadow pass run, then draws the cameras and the submitted UI. Window frames, off-screen captures
 * and pictures drawn on demand share these steps and the GL objects in gpu_. The context is
 * started by the first ready() that succeeds and torn down by shutdown(), and drawing must fall
 * between the two. UI lists are copied on submit and drawn later, so their count is tied to the
 * frame number.
 */
#include "engine/render/render_system.hpp"

#include "engine/render/camera.hpp"
#include "engine/render/render_native.hpp"
#include "engine/render/shader_sources.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/window/window.hpp"

#include <GLES3/gl3.h>

#include <algorithm>
#include <cstddef>

namespace zel {

// The steps of a frame and what they keep on the GPU live in render_detail, one concern to a source.
using namespace render_detail;

namespace {

// The corner (1, 1) of the view lies exactly on the long edge, where x + y = 2, so nothing is left
// uncovered.
constexpr float kQuad[] = {-1, -1, 3, -1, -1, 3};  // one triangle over the whole view

// Walks depth first, parent before children, which fixes the order of all three lists. An inactive
// object cuts off its whole subtree, while a disabled component is skipped alone. The casts also
// accept derived types, so a skinned renderer lands among the renderers.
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

}  // namespace

RenderSystem::RenderSystem(Window& window) : gpu_(std::make_unique<Gpu>()), window_(window) {
    Screen::setSize(window_.size());
}

// Makes the context current on every call but runs start() once. After shutdown() clears the flag,
// the next call would start again.
bool RenderSystem::ready() {
    // The shaders and the driver behind them are started with the first frame drawn: headless, the first capture.
    if (!window_.makeCurrent()) return false;
    if (!started_) start();
    started_ = true;
    return true;
}

// Needs a current context, which ready() provides. Surface and shadow programs only receive their
// sources here; the sky and UI programs are linked at once because their uniform locations are
// looked up right after.
void RenderSystem::start() {
    Gpu& g = *gpu_;
    const char* variants[kShadingCount] = {"#define STANDARD\n", "#define TOON\n", "#define UNLIT\n"};
    // The first index is the shading variant, in the order of the strings above; the second is 0
    // for plain and 1 for skinned meshes.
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
    g.uiWorld = glGetUniformLocation(g.uiProgram, "uWorld");
    g.uiViewProjection = glGetUniformLocation(g.uiProgram, "uViewProjection");

    glGenTextures(1, &g.white);
    glBindTexture(GL_TEXTURE_2D, g.white);
    const std::uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
    // The default minifying filter expects mipmaps. This texture has a single level and would
    // count as incomplete without the change.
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
    // The element buffer binding is stored in the vertex array, so it has to be made while uiVao
    // is bound.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, g.uiIbo);
    auto stride = GLsizei(sizeof(UiVertex));
    // Locations 0 to 3 are position, uv, color and z. They must agree with the UI vertex shader,
    // and the offsets follow UiVertex if its layout changes.
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(UiVertex, position)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, uv)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 4, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, color)));
    glEnableVertexAttribArray(3);
    glVertexAttribPointer(3, 1, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(offsetof(UiVertex, z)));
    glBindVertexArray(0);
    glGetIntegerv(GL_MAX_SAMPLES, &g.maxSamples);
    // Vertex arrays count as buffers here: two for the sky and three for the UI.
    stats_.bufferObjects += 5;
    stats_.textureObjects += 1;

    g.fallback = std::unique_ptr<Material>(static_cast<Material*>(Types::get<Material>().create()));
    g.fallback->setName("Default");
}

// Defined here, where Gpu is a complete type, as the unique_ptr needs that to delete it.
RenderSystem::~RenderSystem() = default;

RenderSystem* RenderSystem::current() {
    World* world = World::currentOrNull();
    return world ? world->system<RenderSystem>() : nullptr;
}

// False both for a headless window and for a world without a render system.
bool RenderSystem::drawsFrames(World& world) {
    const RenderSystem* renderer = world.system<RenderSystem>();
    return renderer && !renderer->window_.headless();
}

void RenderSystem::keepPixelsOnlyForDrawing(World& world, const Texture& texture) {
    if (!drawsFrames(world)) texture.releasePixels();
}

// Copies the vertices and indices, so the caller may change its list afterwards. The first submit
// of a new frame restarts the count at 0 but keeps the old slots, whose vectors can reuse their
// storage. If frame 7 had three lists, the first one of frame 8 overwrites slot 0, and slots 1 and
// 2 stay unread until filled again.
void RenderSystem::submit(const UiDrawList& list) {
    std::int64_t frame = Clock::frameCount();
    if (frame != uiFrame_) {
        uiFrame_ = frame;
        uiCount_ = 0;
    }
    if (ui_.size() <= uiCount_) ui_.resize(uiCount_ + 1);
    UiDrawList& copy = ui_[uiCount_++];
    copy.sortOrder = list.sortOrder;
    copy.inWorld = list.inWorld;
    copy.camera = list.camera;
    copy.batches.resize(list.batches.size());
    for (size_t i = 0; i < list.batches.size(); ++i) {
        const UiBatch& from = list.batches[i];
        UiBatch& to = copy.batches[i];
        to.step = from.step;
        to.invertedMask = from.invertedMask;
        to.texture = from.texture;
        to.textureRef.assign(from.texture);
        to.vertices.assign(from.vertices.begin(), from.vertices.end());
        to.indices.assign(from.indices.begin(), from.indices.end());
    }
}

IntVec2 RenderSystem::screenSize() const { return window_.size(); }

size_t RenderSystem::currentUiCount() const {
    // The lists of this frame, or of the last one for a capture between frames.
    return uiFrame_ == Clock::frameCount() || uiFrame_ == Clock::frameCount() - 1 ? uiCount_ : 0;
}

// Blocks until the GPU has finished all the commands given so far. Does nothing before the first
// start.
void RenderSystem::finish() {
    if (!started_ || !window_.makeCurrent()) return;
    glFinish();
}

int RenderSystem::liveGlObjects() const {
    const Gpu& g = *gpu_;
    int n = 0;
    // A mesh owns a vertex array, a vertex buffer and an index buffer; a morph entry below has no
    // index buffer of its own and counts 2.
    for (auto& [mesh, e] : g.meshes) n += e.vao ? 3 : 0;
    for (auto& [r, e] : g.morphs) n += e.vao ? 2 : 0;
    for (auto& [t, e] : g.textures) n += e.id ? 1 : 0;
    for (auto& [t, target] : g.targets) n += objectsOf(target);
    n += objectsOf(g.capture) + objectsOf(g.blurScene) + objectsOf(g.blurPass) + (g.blurProgram ? 1 : 0);
    for (auto& t : g.blurLevels) n += objectsOf(t);
    for (GLuint id : {g.white, g.skyVao, g.skyVbo, g.uiVao, g.uiVbo, g.uiIbo, g.shadowFbo, g.shadowDepth, g.skyProgram,
                      g.uiProgram, g.instanceVbo})
        n += id ? 1 : 0;
    for (auto& row : g.surface)
        for (auto& p : row) n += p.id ? 1 : 0;
    for (auto& p : g.shadow) n += p.id ? 1 : 0;
    return n;
}

// Needs a current context, since it deletes GL objects. The references inside the entries tell
// whether the owner still exists; the map keys are bare addresses and cannot.
void RenderSystem::releaseDestroyed() {
    Gpu& g = *gpu_;
    // Keyed by address, an entry of a destroyed thing would otherwise wait for a new one at the same address.
    auto sweep = [](auto& cache, auto alive, auto release) {
        for (auto it = cache.begin(); it != cache.end();)
            if (alive(it->second)) {
                ++it;
            } else {
                release(it->second);
                // erase returns the next entry, so the iterator is advanced only when an entry is
                // kept.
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

// A camera without blur has radius 0 and takes the direct path, as does a radius under half a
// pixel. Past that return blur cannot be null. The radius is worked out from the target's height,
// so it may differ between a window and a picture.
void RenderSystem::drawCameraInto(const Camera& camera, unsigned framebuffer, IntVec2 size,
                                  const RenderSettings& settings, const Light* sun) {
    const CameraBlur* blur = CameraBlur::of(camera);
    float radius = blur ? blur->radiusFor(size.y) : 0.0f;
    if (radius < 0.5f) return drawCamera(*gpu_, camera, framebuffer, size, settings, sun, stats_);
    Color tint = blur->material ? blur->material->color : Color::white();
    drawBlurred(*gpu_, camera, radius, tint, framebuffer, size, settings, sun, stats_);
}

// Refills the lists with bare pointers, valid only while the scene's objects live, so it runs
// again for every drawing. Without a world the lists stay empty, there is no sun and the shadow
// pass returns at once.
const Light* RenderSystem::prepareScene() {
    Gpu& g = *gpu_;
    World* world = World::currentOrNull();
    g.renderers.clear();
    g.cameras.clear();
    g.lights.clear();
    if (world)
        for (auto& scene : world->scenes())
            for (Object* root : scene->roots()) collect(*root, g.renderers, g.cameras, g.lights);
    // Lower depth draws first. The stable sort keeps cameras of equal depth in scene order, so
    // their overlap does not change between frames.
    std::stable_sort(g.cameras.begin(), g.cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
    const RenderSettings& settings = RenderSettings::current();
    const Light* sun = nullptr;
    for (const Light* l : g.lights)
        if (!sun || l->intensity > sun->intensity) sun = l;
    // With no sun the direction falls back to straight up and the color to black, so the values
    // are defined but add no light.
    g.toLight = sun ? -sun->direction() : Vec3::up();
    g.lightColor = sun ? Vec3{sun->color.r, sun->color.g, sun->color.b} * sun->intensity : Vec3{};
    g.shadowStrength = sun ? std::clamp(sun->shadowStrength, 0.0f, 1.0f) : 0.0f;
    const Camera* viewer = Camera::main();
    // The cameras are already sorted, so this picks the one with the lowest depth.
    if (!viewer && !g.cameras.empty()) viewer = g.cameras.front();
    // Comes after toLight is set, because the shadow matrix uses it. It may leave its own
    // framebuffer and viewport bound, so callers must bind theirs afterwards.
    shadowPass(g, settings, sun, viewer, stats_);

    return sun;
}

void RenderSystem::drawFrame(unsigned framebuffer, IntVec2 size) {
    Gpu& g = *gpu_;
    // What was uploaded for things destroyed since the last frame goes before anything new is made.
    releaseDestroyed();
    // These two are running totals of live objects and survive the reset; the other statistics
    // start from zero each frame.
    int objects = stats_.bufferObjects, textures = stats_.textureObjects;
    stats_ = RenderStats{};
    stats_.bufferObjects = objects;
    stats_.textureObjects = textures;
    const RenderSettings& settings = RenderSettings::current();
    const Light* sun = prepareScene();

    // Pictures first, so that the window's cameras and canvases can show them this frame.
    for (Camera* c : g.cameras) {
        RenderTexture* picture = c->targetTexture.get();
        if (!picture) continue;
        Target& t = g.targets[picture];
        if (t.picture.get() != picture) t.drawn = false;  // a new picture where a destroyed one lived
        t.picture = picture;
        ensureTarget(g, t, {picture->drawWidth(), picture->drawHeight()}, settings.msaaSamples, stats_);
        drawCameraInto(*c, t.fbo, t.size, settings, sun);
        drawUi(g, ui_, currentUiCount(), t.size, stats_, c);
        // Comes after both the camera and its UI, so the finished picture holds the two. Cameras
        // that share a picture resolve it once each.
        resolve(t);
        t.drawn = true;
    }
    // The shadow pass and the pictures may have left another framebuffer and viewport in place.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    bool any = false;
    for (Camera* c : g.cameras) {
        if (c->targetTexture) continue;
        drawCameraInto(*c, framebuffer, size, settings, sun);
        drawUi(g, ui_, currentUiCount(), size, stats_, c);
        any = true;
    }
    // No camera has cleared the window, so it is cleared to opaque black here. Both masks are
    // opened first, because glClear respects them and an earlier draw may have closed them.
    if (!any) {
        glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
        glDepthMask(GL_TRUE);
        glStencilMask(0xff);
        glClearColor(0, 0, 0, 1);
        glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    }
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, size.x, size.y);
    // Passing no camera sets this call apart from those above. It comes last and so lies over
    // every camera's output.
    drawUi(g, ui_, currentUiCount(), size, stats_);
}

void RenderSystem::draw(World&) {
    IntVec2 size = window_.size();
    // Set before the headless return, so the screen size follows the window even when nothing is
    // drawn.
    Screen::setSize(size);
    // Headless, nothing is shown: a frame is drawn only when a capture asks for one.
    if (window_.headless() || !ready()) return;
    drawFrame(0, size);
    window_.present();
}

// Fills in size even when it fails. The target is made and checked before the frame is drawn, and
// resolved after it, so a caller may read it back only on true.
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
    // Hands the binding back to the window's framebuffer.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Looks the target up without creating an entry and fails for a picture that has never been drawn,
// leaving both outputs untouched. The size returned is that of the GL target the pixels came from.
bool RenderSystem::readTarget(const RenderTexture& target, std::vector<std::uint8_t>& rgba, IntVec2& size) {
    auto it = gpu_->targets.find(&target);
    if (it == gpu_->targets.end() || !it->second.drawn) return false;
    window_.makeCurrent();
    readBack(it->second, rgba);
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    size = it->second.size;
    return true;
}

bool RenderSystem::readPixels(RenderTexture& target) {
    std::vector<std::uint8_t> rgba;
    IntVec2 size;
    if (!readTarget(target, rgba, size)) return false;
    // The pixels are moved, not copied, into the texture.
    target.setPixels(size.x, size.y, std::move(rgba));
    return true;
}

// Draws the given cameras into one picture at once, in the order of the list, without UI. Null
// cameras are skipped, and with no cameras the picture is still resolved and marked as drawn.
// Statistics are added to the current ones instead of being reset.
bool RenderSystem::renderNow(const std::vector<Camera*>& cameras, RenderTexture& target, bool clearTransparent,
                             std::string& error) {
    if (!ready()) {
        error = window_.error().empty() ? "there is no GL context to draw with" : window_.error();
        return false;
    }
    Gpu& g = *gpu_;
    releaseDestroyed();
    const RenderSettings& settings = RenderSettings::current();
    const Light* sun = prepareScene();
    Target& t = g.targets[&target];
    // A new picture may have taken the address of a destroyed one; its entry must not pass for
    // drawn.
    if (t.picture.get() != &target) t.drawn = false;
    t.picture = &target;
    ensureTarget(g, t, {target.drawWidth(), target.drawHeight()}, settings.msaaSamples, stats_);
    glBindFramebuffer(GL_FRAMEBUFFER, t.fbo);
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "the off-screen picture could not be made";
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        return false;
    }
    bool first = true;
    for (Camera* c : cameras) {
        if (!c) continue;
        // The camera measures its aspect against what it draws into, so it points at the picture while it draws.
        Ref<RenderTexture> ownTarget = c->targetTexture;
        // Clear settings and target are borrowed from the live camera, so all three are put back
        // after its draw and the scene stays as it was.
        CameraClear ownClear = c->clearFlags;
        Color ownBackground = c->backgroundColor;
        c->targetTexture = &target;
        // Only the first camera that is not null clears to transparent; later ones keep their own
        // clear flags. For null, A, B that is A.
        if (first && clearTransparent) {
            c->clearFlags = CameraClear::Color;
            c->backgroundColor = Color{0, 0, 0, 0};
        }
        drawCameraInto(*c, t.fbo, t.size, settings, sun);
        c->targetTexture = ownTarget;
        c->clearFlags = ownClear;
        c->backgroundColor = ownBackground;
        first = false;
    }
    resolve(t);
    t.drawn = true;
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    return true;
}

// Reads RGBA first and repacks it into the wanted layout. On failure out keeps its old content.
bool RenderSystem::readPixels(const RenderTexture& target, PixelLayout layout, std::vector<std::uint8_t>& out) {
    std::vector<std::uint8_t> rgba;
    IntVec2 size;
    if (!readTarget(target, rgba, size)) return false;
    out = repack(rgba, layout);
    return true;
}

void RenderSystem::release(const RenderTexture& target) {
    auto it = gpu_->targets.find(&target);
    if (it == gpu_->targets.end()) return;
    if (started_ && window_.makeCurrent()) releaseTarget(it->second);
    // The entry goes even when no context could be made current, so the map does not keep the
    // address of a dead picture.
    gpu_->targets.erase(it);
}

// Must run while the context can still be made current; otherwise it returns and changes nothing.
// The flag is cleared first, so a second call does nothing.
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
    releaseTarget(g.blurScene);
    releaseTarget(g.blurPass);
    for (auto& t : g.blurLevels) releaseTarget(t);
    g.blurLevels.clear();
    if (g.blurProgram) glDeleteProgram(g.blurProgram);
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
    // Resets the remaining names to their defaults and drops the fallback material, so a later
    // start() begins anew and no deleted name is used again.
    g = Gpu{};
}

}  // namespace zel
