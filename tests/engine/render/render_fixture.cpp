/*
 * Draws a test's world in a headless window and turns the frame into pixels that can be compared.
 * The constructor adds the render system that shoot later captures from, and the helpers in
 * between fill the world with cameras, shapes and materials. Windows outlive the single test and
 * are shared by tests of the same size.
 */
#include "render_fixture.hpp"

#include <cmath>
#include <map>

namespace zel::testing {

Color Picture::at(int x, int y) const {
    if (x < 0 || y < 0 || x >= size.x || y >= size.y) return Color::clear();
    // Rows are stored from the top while y counts from the bottom: in a picture 64 high, y 0 reads
    // row 63.
    const std::uint8_t* p = &rgba[(size_t(size.y - 1 - y) * size_t(size.x) + size_t(x)) * 4];
    return {p[0] / 255.0f, p[1] / 255.0f, p[2] / 255.0f, p[3] / 255.0f};
}

void Picture::save(const std::string& name) const {
    std::string error;
    EXPECT_TRUE(savePng(rgba, size, "/tmp/" + name + ".png", error)) << error;
}

Window& RenderTest::window(int width, int height) {
    static std::map<std::pair<int, int>, std::unique_ptr<Window>> windows;
    auto& w = windows[{width, height}];
    // A failed open leaves the entry empty, so the next call for that size tries again.
    if (!w) {
        std::string error;
        w = Window::open({.title = "test", .width = width, .height = height, .headless = true, .samples = 0}, error);
        if (!w) throw std::runtime_error(error);
    }
    return *w;
}

RenderTest::RenderTest(int width, int height) {
    renderer = &world.addSystem(std::make_unique<RenderSystem>(window(width, height)));
    RenderSettings::current().msaaSamples = 0;
}

Camera& RenderTest::camera(Vec3 position, const std::string& yaml) {
    // The extra yaml lands inside the braces of the Camera entry, so it must be flow-style pairs
    // without a leading comma.
    Object& o = spawn(
        "name: Camera\ntag: MainCamera\ncomponents:\n  - Camera: {clearFlags: Color, backgroundColor: "
        "[0, 0, 0, 1]" +
        (yaml.empty() ? "" : ", " + yaml) + "}");
    o.transform().setPosition(position);
    return *o.getComponent<Camera>();
}

Material& RenderTest::material(Color color, const std::string& shader) {
    // Held by pointer, so references handed out earlier stay valid when the list grows.
    materials.push_back(std::unique_ptr<Material>(static_cast<Material*>(Types::get<Material>().create())));
    materials.back()->color = color;
    materials.back()->shader = shader;
    return *materials.back();
}

MeshRenderer& RenderTest::shape(PrimitiveType type, Vec3 position, Color color, const std::string& shader) {
    Object& o = world.createObject("Shape");
    auto& r = o.addComponent<MeshRenderer>();
    // The mesh is shared by every shape of this type. Per-shape changes belong on the transform or
    // the material.
    r.mesh = Primitives::shared(type);
    r.setSharedMaterial(0, &material(color, shader));
    o.transform().setPosition(position);
    return r;
}

Picture RenderTest::shoot() {
    Picture p;
    std::string error;
    EXPECT_TRUE(renderer->captureFrame(p.rgba, p.size, error)) << error;
    return p;
}

::testing::AssertionResult near(Color a, Color b, float tolerance) {
    // The worst channel decides, alpha included.
    float d = std::fmax(std::fmax(std::fabs(a.r - b.r), std::fabs(a.g - b.g)),
                        std::fmax(std::fabs(a.b - b.b), std::fabs(a.a - b.a)));
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << a.r << ", " << a.g << ", " << a.b << ", " << a.a << ") is not ("
                                         << b.r << ", " << b.g << ", " << b.b << ", " << b.a << ")";
}

}  // namespace zel::testing
