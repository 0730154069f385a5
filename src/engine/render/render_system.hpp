#pragma once
// Draws the world in the frame's draw phase: every enabled renderer each
// camera sees, lit by the sun with its shadow, then the canvases' draw lists
// on top. Drawing reads the scene and changes nothing in it. Works with the
// real window and with a headless one (tests, captures).
//
// Canvas draw lists use straight (not premultiplied) alpha: a vertex colour of
// (1, 0, 0, 0.5) is half-transparent red.

#include "engine/math/vector.hpp"
#include "engine/render/image_encode.hpp"
#include "engine/scene/world.hpp"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace zel {

class Window;
class RenderTexture;
class Texture;
class Camera;
class Light;
struct RenderSettings;
struct UiDrawList;

/// What the last drawn frame cost; for benchmarks and tests of the caches.
struct RenderStats {
    int drawCalls = 0;       ///< Every pass: the shadow's, the scene's, effects and canvases.
    int triangles = 0;       ///< The same passes.
    int culled = 0;          ///< Renderers left out by a camera's frustum.
    int bufferObjects = 0;   ///< GL buffers and vertex arrays made since the start.
    int textureObjects = 0;  ///< GL textures made since the start.
};

class RenderSystem : public WorldSystem {
public:
    /// Draws into the window. Its context, and the shaders, are started with the first frame drawn.
    explicit RenderSystem(Window& window);
    ~RenderSystem() override;

    /// The render system of the current world, or nullptr.
    static RenderSystem* current();
    /// Whether `world` draws its frames as they come, into a window. Headless, or without a renderer, nothing is
    /// drawn until a capture asks, so a picture read from a file need not hold its pixels until then.
    static bool drawsFrames(World& world);
    /// Lets go of a picture's pixels where nothing will upload them soon; they are read from the file again if
    /// anything asks. Pictures made in code keep theirs.
    static void keepPixelsOnlyForDrawing(World& world, const Texture& texture);

    /// Hands over one canvas's draw list for this frame. It is copied, so the canvas may refill its own.
    void submit(const UiDrawList& list);

    /// Draws the current frame into an off-screen picture of the window's size: RGBA, top row first.
    bool captureFrame(std::vector<std::uint8_t>& rgba, IntVec2& size, std::string& error);
    /// Draws the frame into the off-screen picture, headless too, without reading it back (benchmarks).
    bool drawOffscreen(IntVec2& size, std::string& error);
    /// Copies what cameras last drew into `target` into its pixels (top row first). False before any draw.
    bool readPixels(RenderTexture& target);

    /// Draws `cameras` now, one over the other in the order given, into `target` at its size with a 24-bit depth
    /// buffer, headless too. Each camera draws as its own clear says; with `clearTransparent` the first clears to
    /// transparent black instead. The cameras keep their own targets and clear settings. False with a reason when
    /// nothing can be drawn.
    bool renderNow(const std::vector<Camera*>& cameras, RenderTexture& target, bool clearTransparent,
                   std::string& error);
    /// What was last drawn into `target`, top row first, as tightly packed 8-bit RGB or ARGB (alpha first).
    /// False before any draw.
    bool readPixels(const RenderTexture& target, PixelLayout layout, std::vector<std::uint8_t>& out);
    /// Frees the GPU's side of `target` now rather than after the picture is destroyed.
    void release(const RenderTexture& target);

    /// Waits until everything drawn so far is finished; for timing.
    void finish();
    IntVec2 screenSize() const;
    const RenderStats& stats() const { return stats_; }
    /// GL objects held now (buffers, vertex arrays, textures, framebuffers, renderbuffers, programs); for leak checks.
    int liveGlObjects() const;

    void draw(World& world) override;
    void shutdown(World& world) override;

    /// The GL side, opaque outside the renderer.
    struct Gpu;

private:
    /// Makes the context current, starting the GL side on first use; false when there is no context.
    bool ready();
    void start();
    void drawFrame(unsigned framebuffer, IntVec2 size);
    /// Reads back what was last drawn into `target`: RGBA, top row first. False before any draw.
    bool readTarget(const RenderTexture& target, std::vector<std::uint8_t>& rgba, IntVec2& size);
    /// Gathers the world's renderers, cameras and lights and draws the sun's shadow; returns the sun.
    const Light* prepareScene();
    /// One camera's picture, blurred when a blur on it asks.
    void drawCameraInto(const Camera& camera, unsigned framebuffer, IntVec2 size, const RenderSettings& settings,
                        const Light* sun);
    /// Frees the GL side of meshes, renderers, textures and pictures that were destroyed.
    void releaseDestroyed();
    /// How many of the canvas lists handed over belong to the frame being drawn.
    size_t currentUiCount() const;
    std::unique_ptr<Gpu> gpu_;
    Window& window_;
    bool started_ = false;
    RenderStats stats_;
    std::vector<UiDrawList> ui_;
    size_t uiCount_ = 0;
    std::int64_t uiFrame_ = -1;
};

}  // namespace zel
