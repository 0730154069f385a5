/*
 * Builds the triangles of a sprite or plain-colour rectangle. buildGeometry sends nine-slice
 * pictures to buildSliced and round fills to buildRadial, and draws the rest as one quad, cut
 * short for a horizontal fill. Simple and filled pictures first pass through drawnRect, which
 * prepareDrawing also uses, so the resolution asked of a redrawable sprite matches the area really
 * covered.
 */
#include "engine/canvas/image.hpp"

#include "engine/math/scalar.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zel {

void Image::describe(TypeBuilder<Image>& type) {
    type.field("sprite", &Image::sprite)
        .field("type", &Image::type)
        .field("preserveAspect", &Image::preserveAspect)
        .field("fillCenter", &Image::fillCenter)
        .field("fillMethod", &Image::fillMethod)
        .property("fillAmount", &Image::getFillAmount, &Image::setFillAmount)
        .field("fillOrigin", &Image::fillOrigin)
        .field("fillClockwise", &Image::fillClockwise);
}

void Image::setFillAmount(float f) { fillAmount = std::clamp(f, 0.0f, 1.0f); }

const Texture* Image::texture() const { return sprite ? sprite->texture() : nullptr; }

void Image::prepareDrawing(float screenPixelsPerUnit) const {
    Sprite* s = sprite.get();
    RectTransform* rt = rectTransform();
    if (!s || !rt || !s->redrawable()) return;
    // A nine-slice picture keeps its borders at their own size; any other is stretched over what it fills.
    float stretch = 1;
    Vec2 size = s->size();
    if (type != ImageType::Sliced && size.x > 0 && size.y > 0) {
        Rect d = drawnRect(rt->rect());
        // The larger of the two ratios wins, so the picture is sharp enough along its more
        // stretched axis.
        stretch = std::max(std::fabs(d.width) / size.x, std::fabs(d.height) / size.y);
    }
    s->rasteriseAtLeast(screenPixelsPerUnit * stretch);
}

// Fits the sprite's proportions inside r: a 2:1 sprite in a 100 by 100 rectangle becomes 100 by
// 50, centred. The height checks keep both divisions away from zero.
Rect Image::drawnRect(const Rect& r) const {
    if (!preserveAspect || !sprite || sprite->rect.height <= 0 || r.height <= 0) return r;
    float aspect = sprite->rect.width / sprite->rect.height;
    Vec2 size = r.width / r.height > aspect ? Vec2(r.height * aspect, r.height) : Vec2(r.width, r.width / aspect);
    Vec2 c = r.center();
    return {c.x - size.x / 2, c.y - size.y / 2, size.x, size.y};
}

void Image::buildGeometry(UiGeometry& out) const {
    RectTransform* rt = rectTransform();
    if (!rt) return;
    Rect r = rt->rect();
    Sprite* s = sprite.get();
    // Fractions run from the bottom left with y up; without a sprite, v is flipped so that 0 is
    // the top row.
    auto uv = [s](Vec2 f) { return s ? s->uv(f) : Vec2(f.x, 1 - f.y); };
    // Without a sprite there are no borders to read, so a sliced image goes on to the plain quad.
    if (type == ImageType::Sliced && s) return buildSliced(r, out);
    Rect d = drawnRect(r);
    if (type == ImageType::Filled && fillMethod == FillMethod::Radial360) return buildRadial(d, out);
    float from = 0, to = 1;
    if (type == ImageType::Filled) {
        if (fillAmount <= 0) return;
        if (fillOrigin == 1)
            from = 1 - fillAmount;
        else
            to = fillAmount;
    }
    // The uv range is cut by the same fractions as the quad, so a partial fill reveals the picture
    // rather than squeezing it.
    Vec2 a{d.x + d.width * from, d.y}, b{d.x + d.width * to, d.yMax()};
    out.addQuad(a, b, uv({from, 0}), uv({to, 1}), drawnColor());
}

void Image::buildSliced(const Rect& r, UiGeometry& out) const {
    Sprite& s = *sprite;
    // Borders are kept in sprite pixels as left, bottom, right, top; dividing by pixelsPerUnit
    // gives their size in the rectangle. The uv fractions below use the unscaled pixels.
    Vec4 b = s.border * (1 / s.pixelsPerUnit);
    // Borders wider than the rectangle shrink together, so the corners meet rather than overlap.
    float sx = b.x + b.z > r.width && b.x + b.z > 0 ? r.width / (b.x + b.z) : 1;
    float sy = b.y + b.w > r.height && b.y + b.w > 0 ? r.height / (b.y + b.w) : 1;
    float xs[4] = {r.xMin(), r.xMin() + b.x * sx, r.xMax() - b.z * sx, r.xMax()};
    float ys[4] = {r.yMin(), r.yMin() + b.y * sy, r.yMax() - b.w * sy, r.yMax()};
    Vec2 px = s.rect.size();
    float us[4] = {0, s.border.x / px.x, 1 - s.border.z / px.x, 1};
    float vs[4] = {0, s.border.y / px.y, 1 - s.border.w / px.y, 1};
    for (int j = 0; j < 3; ++j)
        for (int i = 0; i < 3; ++i) {
            if (i == 1 && j == 1 && !fillCenter) continue;
            // Parts without area are skipped, such as the edge of a border of zero or a middle
            // closed up by shrunken borders.
            if (xs[i + 1] <= xs[i] || ys[j + 1] <= ys[j]) continue;
            out.addQuad({xs[i], ys[j]}, {xs[i + 1], ys[j + 1]}, s.uv({us[i], vs[j]}), s.uv({us[i + 1], vs[j + 1]}),
                        drawnColor());
        }
}

void Image::buildRadial(const Rect& r, UiGeometry& out) const {
    if (fillAmount <= 0) return;
    Sprite* s = sprite.get();
    auto uv = [s](Vec2 f) { return s ? s->uv(f) : Vec2(f.x, 1 - f.y); };
    // Angles are measured in the rectangle stretched to a square, so a quarter fill covers a quarter.
    constexpr float kStart[4] = {-90, 0, 90, 180};
    // An origin outside 0 to 3 is clamped to keep the index inside the table.
    float start = kStart[std::clamp(fillOrigin, 0, 3)];
    float sweep = (fillClockwise ? -360.0f : 360.0f) * fillAmount;
    auto edgePoint = [](float degrees) {
        float a = degrees * std::numbers::pi_v<float> / 180;
        Vec2 d{std::cos(a), std::sin(a)};
        // Dividing by the larger component pushes the point from the circle out to the square's
        // edge: 45 degrees becomes (1, 1).
        float m = std::max(std::fabs(d.x), std::fabs(d.y));
        return d / m;  // on the square -1..1
    };
    std::vector<Vec2> rim{edgePoint(start)};
    // The corners sit at 45 + 90k degrees; take those strictly inside the sweep, in sweep order.
    float dir = sweep < 0 ? -1.0f : 1.0f;
    // The nearest corner past the start in the sweep's direction. From -90 it is -135 when
    // clockwise and -45 otherwise.
    float first = 45 + 90 * (dir > 0 ? std::floor((start - 45) / 90) + 1 : std::ceil((start - 45) / 90) - 1);
    // The small tolerance drops a corner that coincides with the end point, which is added
    // separately.
    for (float c = first; dir * (c - start) < std::fabs(sweep) - 1e-4f; c += 90 * dir) rim.push_back(edgePoint(c));
    rim.push_back(edgePoint(start + sweep));
    auto place = [&](Vec2 p) {
        Vec2 f = (p + Vec2::one()) * 0.5f;
        return UiVertex{{r.x + f.x * r.width, r.y + f.y * r.height}, uv(f), drawnColor()};
    };
    auto base = std::uint32_t(out.vertices.size());
    out.vertices.push_back(place(Vec2::zero()));
    for (Vec2 p : rim) out.vertices.push_back(place(p));
    // A fan round the centre, one triangle per neighbouring pair of rim points. A clockwise
    // quarter from the bottom has three rim points and two triangles; a full turn has six and
    // five.
    for (std::uint32_t i = 1; i + 1 < rim.size() + 1; ++i) {
        out.indices.push_back(base);
        out.indices.push_back(base + i);
        out.indices.push_back(base + i + 1);
    }
}

}  // namespace zel
