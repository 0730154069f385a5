#pragma once
// A 4x4 matrix, column-major (m[column * 4 + row]), acting on column vectors.

#include "engine/math/quat.hpp"

namespace zel {

struct Mat4 {
    float m[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1};

    static constexpr Mat4 identity() { return {}; }
    /// Translation * rotation * scale.
    static Mat4 trs(Vec3 position, Quat rotation, Vec3 scale);
    /// Undoes trs(); a zero scale axis maps to zero instead of breaking the inverse.
    static Mat4 inverseTrs(Vec3 position, Quat rotation, Vec3 scale);
    static Mat4 translation(Vec3 t);
    static Mat4 scaling(Vec3 s);
    static Mat4 rotation(Quat q);
    /// Left-handed perspective looking along +Z, depth mapped to -1..1.
    static Mat4 perspective(float fovYDegrees, float aspect, float nearPlane, float farPlane);
    /// Left-handed orthographic projection, depth mapped to -1..1.
    static Mat4 orthographic(float left, float right, float bottom, float top, float nearPlane, float farPlane);

    float& at(int row, int column) { return m[column * 4 + row]; }
    float at(int row, int column) const { return m[column * 4 + row]; }
    Vec4 column(int c) const { return {m[c * 4], m[c * 4 + 1], m[c * 4 + 2], m[c * 4 + 3]}; }
    Vec3 translationPart() const { return {m[12], m[13], m[14]}; }

    Mat4 operator*(const Mat4& b) const;
    Vec4 operator*(Vec4 v) const;
    /// Full projective transform of a point (divides by w).
    Vec3 multiplyPoint(Vec3 p) const;
    /// Affine transform of a point (ignores the bottom row).
    Vec3 multiplyPoint3x4(Vec3 p) const;
    Vec3 multiplyVector(Vec3 v) const;
    Mat4 transposed() const;
    /// General inverse; a singular matrix gives the zero matrix.
    Mat4 inverse() const;
    float determinant() const;
};

}  // namespace zel
