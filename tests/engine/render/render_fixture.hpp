#pragma once
// A world drawn into a small headless window: build a scene, take a picture,
// look at its pixels.

#include "engine/render/camera.hpp"
#include "engine/render/capture.hpp"
#include "engine/render/light.hpp"
#include "engine/render/primitives.hpp"
#include "engine/render/render_system.hpp"
#include "engine/render/renderer.hpp"
#include "engine/window/window.hpp"
#include "support/world_test.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zel::testing {

/// RGBA pixels, top row first.
struct Picture {
    IntVec2 size;
    std::vector<std::uint8_t> rgba;
    /// x from the left, y from the bottom, like screen points.
    Color at(int x, int y) const;
    Color atScreen(Vec3 screen) const { return at(int(screen.x), int(screen.y)); }
    /// Writes the picture to /tmp for looking at.
    void save(const std::string& name) const;
};

class RenderTest : public WorldTest {
protected:
    RenderTest(int width = 64, int height = 64);

    /// One window for the whole run; its size is set per test.
    static Window& window(int width, int height);

    Camera& camera(Vec3 position = {0, 0, -5}, const std::string& yaml = "");
    /// A renderer of a primitive with its own material.
    MeshRenderer& shape(PrimitiveType type, Vec3 position, Color color, const std::string& shader = "Unlit");
    Material& material(Color color, const std::string& shader = "Unlit");
    Picture shoot();

    RenderSystem* renderer = nullptr;
    std::vector<std::unique_ptr<Material>> materials;
};

/// Colours equal to within a few steps of 255.
::testing::AssertionResult near(Color a, Color b, float tolerance = 0.02f);

}  // namespace zel::testing
