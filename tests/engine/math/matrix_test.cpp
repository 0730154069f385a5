/*
 * Checks 4x4 matrices made from translation, rotation and scale, their inverses and the two
 * projections. Vectors are treated as columns, so the rightmost matrix of a product acts first.
 * The helpers look at the 16 raw elements, either for a comparison within a tolerance or just to
 * see that they are finite.
 */
#include "engine/math/matrix.hpp"

#include <gtest/gtest.h>

#include <cmath>

namespace zel {
namespace {

bool finite(const Mat4& m) {
    for (float v : m.m)
        if (!std::isfinite(v)) return false;
    return true;
}

bool near(const Mat4& a, const Mat4& b, float tolerance = 1e-5f) {
    for (int i = 0; i < 16; ++i)
        if (std::fabs(a.m[i] - b.m[i]) > tolerance) return false;
    return true;
}

}  // namespace

TEST(Mat4, TrsAppliesScaleThenRotationThenTranslation) {
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 90, 0), {2, 2, 2});
    // Scaling turns (0, 0, 1) into (0, 0, 2), the yaw turns that into (2, 0, 0), and the
    // translation gives (3, 2, 3). multiplyVector() below leaves the translation out.
    EXPECT_EQ(m.multiplyPoint3x4(Vec3::forward()), Vec3(3, 2, 3));
    EXPECT_EQ(m.multiplyVector(Vec3::forward()), Vec3(2, 0, 0));
    EXPECT_EQ(m.translationPart(), Vec3(1, 2, 3));
    EXPECT_TRUE(
        near(m, Mat4::translation({1, 2, 3}) * Mat4::rotation(Quat::euler(0, 90, 0)) * Mat4::scaling({2, 2, 2})));
}

TEST(Mat4, InversesUndoTrs) {
    Vec3 p{1, -2, 5};
    Quat q = Quat::euler(10, 70, -30);
    Vec3 s{2, 0.5f, 3};
    Mat4 m = Mat4::trs(p, q, s);
    EXPECT_TRUE(near(m * m.inverse(), Mat4::identity()));
    EXPECT_TRUE(near(Mat4::inverseTrs(p, q, s) * m, Mat4::identity()));
    // A rotation keeps volume, so the determinant is the product of the scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), 3.0f, 1e-4f);
}

TEST(Mat4, ZeroScaleBreaksNothing) {
    // A zero scale flattens the y axis, so no true inverse exists, yet neither way of inverting
    // may produce infinity or NaN.
    Vec3 s{1, 0, 2};
    Mat4 m = Mat4::trs({1, 2, 3}, Quat::euler(0, 45, 0), s);
    EXPECT_TRUE(finite(m));
    EXPECT_TRUE(finite(m.inverse()));
    Mat4 inv = Mat4::inverseTrs({1, 2, 3}, Quat::euler(0, 45, 0), s);
    EXPECT_TRUE(finite(inv));
    // The surviving axes still come back.
    EXPECT_EQ(inv.multiplyPoint3x4(m.multiplyPoint3x4({1, 0, 1})), Vec3(1, 0, 1));
}

TEST(Mat4, PerspectiveMapsNearAndFarToMinusOneAndOne) {
    Mat4 p = Mat4::perspective(60, 0.5625f, 0.3f, 100);
    EXPECT_NEAR(p.multiplyPoint({0, 0, 0.3f}).z, -1.0f, 1e-5f);
    EXPECT_NEAR(p.multiplyPoint({0, 0, 100}).z, 1.0f, 1e-5f);
    // The top edge of the field of view lands on y = 1.
    float h = std::tan(30 * 0.017453292f) * 10;
    // The angle is the full vertical one, so the edge lies 30 degrees above the axis, about 5.77
    // high at depth 10.
    EXPECT_NEAR(p.multiplyPoint({0, h, 10}).y, 1.0f, 1e-5f);
    // The arguments are left, right, bottom, top, near and far, so (2, -1, 1) is the right,
    // bottom, near corner.
    Mat4 o = Mat4::orthographic(-2, 2, -1, 1, 1, 11);
    EXPECT_EQ(o.multiplyPoint({2, -1, 1}), Vec3(1, -1, -1));
    EXPECT_EQ(o.multiplyPoint({-2, 1, 11}), Vec3(-1, 1, 1));
}

TEST(Mat4, TransposeAndIndexing) {
    Mat4 m = Mat4::translation({4, 5, 6});
    EXPECT_EQ(m.at(0, 3), 4.0f);
    // Indices are row, then column. The y offset sits at (1, 3), and transposing moves it to (3,
    // 1).
    EXPECT_EQ(m.transposed().at(3, 1), 5.0f);
    EXPECT_EQ(m.column(3), Vec4(4, 5, 6, 1));
}

}  // namespace zel
