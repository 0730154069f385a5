#include "render_fixture.hpp"

namespace zel::testing {
namespace {

class Drawing : public RenderTest {};

TEST_F(Drawing, APlainQuadFillsTheCentreAndNotTheCorners) {
    camera();
    shape(PrimitiveType::Quad, {0, 0, 0}, {0.2f, 0.8f, 0.4f, 1});
    Picture p = shoot();
    p.save("render_quad");
    EXPECT_TRUE(near(p.at(32, 32), {0.2f, 0.8f, 0.4f, 1}));
    EXPECT_TRUE(near(p.at(1, 1), Color::black()));
}

}  // namespace
}  // namespace zel::testing
