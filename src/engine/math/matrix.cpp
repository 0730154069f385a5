/*
 * Builds transforms and projections by overwriting entries of a Mat4 that starts as the identity,
 * then combines, applies and inverts them. In a * b the b transform acts first, which fixes the
 * order of the factors in inverseTrs(). Points take the translation column into account, while
 * plain vectors skip it.
 */
#include "engine/math/matrix.hpp"

#include <cmath>

namespace zel {

Mat4 Mat4::translation(Vec3 t) {
    Mat4 r;
    r.m[12] = t.x;
    r.m[13] = t.y;
    r.m[14] = t.z;
    return r;
}

Mat4 Mat4::scaling(Vec3 s) {
    Mat4 r;
    r.m[0] = s.x;
    r.m[5] = s.y;
    r.m[10] = s.z;
    return r;
}

Mat4 Mat4::rotation(Quat q) {
    Mat4 r;
    float xx = q.x * q.x, yy = q.y * q.y, zz = q.z * q.z;
    float xy = q.x * q.y, xz = q.x * q.z, yz = q.y * q.z;
    float wx = q.w * q.x, wy = q.w * q.y, wz = q.w * q.z;
    r.at(0, 0) = 1 - 2 * (yy + zz);
    r.at(0, 1) = 2 * (xy - wz);
    r.at(0, 2) = 2 * (xz + wy);
    r.at(1, 0) = 2 * (xy + wz);
    r.at(1, 1) = 1 - 2 * (xx + zz);
    r.at(1, 2) = 2 * (yz - wx);
    r.at(2, 0) = 2 * (xz - wy);
    r.at(2, 1) = 2 * (yz + wx);
    r.at(2, 2) = 1 - 2 * (xx + yy);
    return r;
}

// Scaling the columns of the rotation equals rotation(q) * scaling(s) without a full multiply. The
// position is written afterwards into the last column, so it is neither rotated nor scaled.
Mat4 Mat4::trs(Vec3 p, Quat q, Vec3 s) {
    Mat4 r = rotation(q);
    for (int row = 0; row < 3; ++row) {
        r.at(row, 0) *= s.x;
        r.at(row, 1) *= s.y;
        r.at(row, 2) *= s.z;
    }
    r.m[12] = p.x;
    r.m[13] = p.y;
    r.m[14] = p.z;
    return r;
}

// Undoes the steps of trs() in reverse: move back, turn back, then unscale. Negating x, y, z
// inverts the rotation only for a unit quaternion. A scale of (2, 4, 0) becomes (0.5, 0.25, 0).
Mat4 Mat4::inverseTrs(Vec3 p, Quat q, Vec3 s) {
    auto safe = [](float v) { return v == 0 ? 0.0f : 1.0f / v; };
    Vec3 inv{safe(s.x), safe(s.y), safe(s.z)};
    Quat qi{-q.x, -q.y, -q.z, q.w};
    return scaling(inv) * rotation(qi) * translation(-p);
}

// The two planes must differ and aspect must not be zero. With n = 1 and f = 3 the depth row is 2z
// - 3: z = 1 gives -1 / 1 = -1, and z = 3 gives 3 / 3 = 1.
Mat4 Mat4::perspective(float fovYDegrees, float aspect, float n, float f) {
    float t = 1.0f / std::tan(fovYDegrees * 0.017453292519943295f * 0.5f);
    Mat4 r;
    r.at(0, 0) = t / aspect;
    r.at(1, 1) = t;
    r.at(2, 2) = (f + n) / (f - n);
    r.at(2, 3) = -2 * f * n / (f - n);
    // Copies z into w, so the later divide by w shrinks distant things. The identity's 1 at (3, 3)
    // has to be cleared, or w would be z + 1.
    r.at(3, 2) = 1;
    r.at(3, 3) = 0;
    return r;
}

// Each axis is scaled and shifted on its own, so its two bounds must differ. With l = 0 and r_ = 4
// the scale is 0.5 and the offset -1, taking 0 to -1 and 4 to 1.
Mat4 Mat4::orthographic(float l, float r_, float b, float t, float n, float f) {
    Mat4 r;
    r.at(0, 0) = 2 / (r_ - l);
    r.at(1, 1) = 2 / (t - b);
    r.at(2, 2) = 2 / (f - n);
    r.at(0, 3) = -(r_ + l) / (r_ - l);
    r.at(1, 3) = -(t + b) / (t - b);
    r.at(2, 3) = -(f + n) / (f - n);
    return r;
}

Mat4 Mat4::operator*(const Mat4& b) const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) {
            float sum = 0;
            for (int k = 0; k < 4; ++k) sum += at(row, k) * b.at(k, c);
            r.at(row, c) = sum;
        }
    return r;
}

Vec4 Mat4::operator*(Vec4 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z + m[12] * v.w, m[1] * v.x + m[5] * v.y + m[9] * v.z + m[13] * v.w,
            m[2] * v.x + m[6] * v.y + m[10] * v.z + m[14] * v.w, m[3] * v.x + m[7] * v.y + m[11] * v.z + m[15] * v.w};
}

Vec3 Mat4::multiplyPoint(Vec3 p) const {
    Vec4 r = *this * Vec4{p, 1};
    // A w of zero is a point at infinity, so the undivided x, y, z are returned.
    return r.w == 0 ? r.xyz() : r.xyz() / r.w;
}

// Agrees with multiplyPoint() only while the bottom row is 0, 0, 0, 1, so it does not suit
// perspective matrices.
Vec3 Mat4::multiplyPoint3x4(Vec3 p) const {
    return {m[0] * p.x + m[4] * p.y + m[8] * p.z + m[12], m[1] * p.x + m[5] * p.y + m[9] * p.z + m[13],
            m[2] * p.x + m[6] * p.y + m[10] * p.z + m[14]};
}

Vec3 Mat4::multiplyVector(Vec3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Mat4 Mat4::transposed() const {
    Mat4 r;
    for (int c = 0; c < 4; ++c)
        for (int row = 0; row < 4; ++row) r.at(row, c) = at(c, row);
    return r;
}

// Expands along pairs of columns: b00 to b05 are the 2x2 minors of the first two columns, b06 to
// b11 those of the last two.
float Mat4::determinant() const {
    const float* a = m;
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    return b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
}

Mat4 Mat4::inverse() const {
    const float* a = m;
    float b00 = a[0] * a[5] - a[1] * a[4], b01 = a[0] * a[6] - a[2] * a[4], b02 = a[0] * a[7] - a[3] * a[4];
    float b03 = a[1] * a[6] - a[2] * a[5], b04 = a[1] * a[7] - a[3] * a[5], b05 = a[2] * a[7] - a[3] * a[6];
    float b06 = a[8] * a[13] - a[9] * a[12], b07 = a[8] * a[14] - a[10] * a[12], b08 = a[8] * a[15] - a[11] * a[12];
    float b09 = a[9] * a[14] - a[10] * a[13], b10 = a[9] * a[15] - a[11] * a[13], b11 = a[10] * a[15] - a[11] * a[14];
    float det = b00 * b11 - b01 * b10 + b02 * b09 + b03 * b08 - b04 * b07 + b05 * b06;
    Mat4 r;
    // The finite test also catches overflow and NaN. The result starts as the identity, so it must
    // be cleared by hand.
    if (det == 0 || !std::isfinite(det)) {
        for (float& v : r.m) v = 0;
        return r;
    }
    float id = 1.0f / det;
    float* o = r.m;
    // The adjugate times 1 / det, built from the same twelve minors as determinant(); the signs
    // and index order must stay in step with them.
    o[0] = (a[5] * b11 - a[6] * b10 + a[7] * b09) * id;
    o[1] = (a[2] * b10 - a[1] * b11 - a[3] * b09) * id;
    o[2] = (a[13] * b05 - a[14] * b04 + a[15] * b03) * id;
    o[3] = (a[10] * b04 - a[9] * b05 - a[11] * b03) * id;
    o[4] = (a[6] * b08 - a[4] * b11 - a[7] * b07) * id;
    o[5] = (a[0] * b11 - a[2] * b08 + a[3] * b07) * id;
    o[6] = (a[14] * b02 - a[12] * b05 - a[15] * b01) * id;
    o[7] = (a[8] * b05 - a[10] * b02 + a[11] * b01) * id;
    o[8] = (a[4] * b10 - a[5] * b08 + a[7] * b06) * id;
    o[9] = (a[1] * b08 - a[0] * b10 - a[3] * b06) * id;
    o[10] = (a[12] * b04 - a[13] * b02 + a[15] * b00) * id;
    o[11] = (a[9] * b02 - a[8] * b04 - a[11] * b00) * id;
    o[12] = (a[5] * b07 - a[4] * b09 - a[6] * b06) * id;
    o[13] = (a[0] * b09 - a[1] * b07 + a[2] * b06) * id;
    o[14] = (a[13] * b01 - a[12] * b03 - a[14] * b00) * id;
    o[15] = (a[8] * b03 - a[9] * b01 + a[10] * b00) * id;
    return r;
}

}  // namespace zel
