/*
 * Builds camera-facing meshes for ribbons and particles on the CPU, paints spots into a texture
 * found through a mesh's texture coordinates, and bends a mesh into an arc. Ribbons and particles
 * keep plain points or particle records between frames; prepareDraw(eye) turns these into one
 * reused mesh, which drawnMesh hands out, so it has to run again whenever the eye or the points
 * change. Painting goes from a brush's world position to the nearest point of the posed mesh, from
 * there to a texture coordinate, and then to a round spot of texels. Bending works from stored
 * rest positions, so repeated bends do not add up.
 */
#include "engine/render/effects.hpp"

#include "engine/assets/resources.hpp"
#include "engine/math/quat.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

namespace zel {

namespace {

// The caller owns the mesh. It starts with one submesh because both prepareDraw methods write
// their triangles to submeshes[0] without checking.
std::unique_ptr<Mesh> newMesh(const char* name) {
    auto m = std::unique_ptr<Mesh>(static_cast<Mesh*>(Types::get<Mesh>().create()));
    m->setName(name);
    m->submeshes.resize(1);
    return m;
}

// The box around bare centre points, grown so that the width drawn around them is covered too.
// Without points it is a default Bounds, which also keeps points[0] from being read.
Bounds boundsOf(const std::vector<Vec3>& points, float grow) {
    if (points.empty()) return {};
    Vec3 lo = points[0], hi = points[0];
    for (const Vec3& p : points) {
        lo = Vec3::min(lo, p);
        hi = Vec3::max(hi, p);
    }
    Bounds b = Bounds::fromMinMax(lo, hi);
    b.expand(grow);
    return b;
}

}  // namespace

void RibbonRenderer::describe(TypeBuilder<RibbonRenderer>& type) {
    type.field("startWidth", &RibbonRenderer::startWidth)
        .field("endWidth", &RibbonRenderer::endWidth)
        .field("colorGradient", &RibbonRenderer::colorGradient)
        .field("textureMode", &RibbonRenderer::textureMode);
}

// In the same space as points(): world space or the object's own, whichever drawsInWorldSpace()
// tells. The larger of the two widths covers the ribbon at either end.
Bounds RibbonRenderer::localBounds() const { return boundsOf(points(), std::max(startWidth, endWidth)); }

// Lays two vertices per point, one on each side of the line, and two triangles per segment. The
// mesh is a mutable cache shared by all eyes, so it fits the eye of the last call.
void RibbonRenderer::prepareDraw(Vec3 eye) const {
    const std::vector<Vec3>& pts = points();
    // One point has no direction, and n - 1 below would be 0. An older mesh may stay in ribbon_,
    // but drawnMesh() tests the point count as well and returns null.
    if (pts.size() < 2) return;
    if (!ribbon_) ribbon_ = newMesh("Ribbon");
    Mesh& m = *ribbon_;
    // The eye arrives in world space and has to be in the same space as the points before the two
    // are subtracted.
    if (!drawsInWorldSpace()) eye = transform().inverseTransformPoint(eye);
    size_t n = pts.size();
    m.positions.resize(n * 2);
    m.normals.resize(n * 2);
    m.uvs.resize(n * 2);
    m.colors.resize(n * 2);
    float along = 0;  // world units from the first point, for a tiled texture
    for (size_t i = 0; i < n; ++i) {
        // Share of the points passed, not of the length: with points at 0, 3 and 5 units t is 0,
        // 0.5 and 1. Colour and width follow t, and so does u when stretched; tiled, u is 0, 3 and
        // 5.
        float t = float(i) / float(n - 1);
        if (i > 0) along += Vec3::distance(pts[i - 1], pts[i]);
        float u = textureMode == LineTextureMode::Tile ? along : t;
        // The direction from the previous point to the next, so that a corner's two segments share
        // one slanted edge. At both ends the index is held in range and the single neighbouring
        // segment gives the direction.
        Vec3 tangent = pts[std::min(i + 1, n - 1)] - pts[i > 0 ? i - 1 : 0];
        Vec3 toEye = (eye - pts[i]).normalized();
        // Across the line and across the view, half the width long, since it is laid off to both
        // sides of the point. Widths 0.2 to 0.4 give 0.15 at the middle point.
        Vec3 side = Vec3::cross(tangent, toEye).normalized() * ((startWidth + (endWidth - startWidth) * t) * 0.5f);
        m.positions[i * 2] = pts[i] - side;
        m.positions[i * 2 + 1] = pts[i] + side;
        m.normals[i * 2] = m.normals[i * 2 + 1] = toEye;
        m.uvs[i * 2] = {u, 1};
        m.uvs[i * 2 + 1] = {u, 0};
        m.colors[i * 2] = m.colors[i * 2 + 1] = colorGradient.evaluate(t);
    }
    auto& tris = m.submeshes[0];
    tris.clear();
    for (std::uint32_t i = 0; i + 1 < n; ++i) {
        // For i = 0 this gives a = 0, b = 1, c = 3, d = 2 and the triangles 0 1 3 and 0 3 2.
        // Swapping b and d gives 0 2 3 and 0 3 1, the same square wound the other way.
        std::uint32_t a = i * 2, b = a + 1, c = a + 3, d = a + 2;
        // Wind each square clockwise as seen from the eye.
        Vec3 face = Vec3::cross(m.positions[b] - m.positions[a], m.positions[c] - m.positions[a]);
        if (Vec3::dot(face, eye - m.positions[a]) < 0) std::swap(b, d);
        tris.insert(tris.end(), {a, b, c, a, c, d});
    }
    m.recalculateBounds();
    m.markChanged();
}

void LineRenderer::describe(TypeBuilder<LineRenderer>& type) {
    type.field("useWorldSpace", &LineRenderer::useWorldSpace).field("positions", &LineRenderer::positions);
}

// A negative count empties the list. Growing from 2 points to 4 repeats the second point twice, so
// the added segments have no length until they are set.
void LineRenderer::setPositionCount(int count) {
    Vec3 last = positions.empty() ? Vec3{} : positions.back();
    positions.resize(size_t(std::max(count, 0)), last);
}

// An index out of range is ignored; the list does not grow to fit it.
void LineRenderer::setPosition(int index, Vec3 p) {
    if (index >= 0 && size_t(index) < positions.size()) positions[size_t(index)] = p;
}

Vec3 LineRenderer::getPosition(int index) const {
    return index >= 0 && size_t(index) < positions.size() ? positions[size_t(index)] : Vec3{};
}

void TrailRenderer::describe(TypeBuilder<TrailRenderer>& type) {
    type.field("time", &TrailRenderer::time)
        .field("minVertexDistance", &TrailRenderer::minVertexDistance)
        .field("emitting", &TrailRenderer::emitting);
}

// Both lists go, so that the old ribbon is not drawn until the next update rebuilds drawn_.
void TrailRenderer::clear() {
    laid_.clear();
    drawn_.clear();
}

// Drops points that are too old, lays a new one if the object has moved far enough, then rebuilds
// the drawn list. Points are added at the front and expire at the back, so the oldest is always
// last and the expiry loop can stop at the first one still young enough.
void TrailRenderer::onAfterUpdate() {
    double now = Clock::timeAsDouble();
    while (!laid_.empty() && now - laid_.back().second > double(time)) laid_.pop_back();
    // With a distance of 0.1 and steps of 0.04 along a line, the third step lays the next point,
    // at 0.12.
    Vec3 head = transform().position();
    if (emitting && (laid_.empty() || Vec3::distance(laid_.front().first, head) > minVertexDistance))
        laid_.emplace_front(head, now);
    // The list runs from the newest point to the oldest, so startWidth and the start of the
    // gradient lie at the object and endWidth at the tail.
    drawn_.clear();
    if (laid_.empty()) return;
    // The object's present place closes the gap to the newest laid point. Right after a point is
    // laid the two coincide, and adding it would make a segment without length.
    if (Vec3::distance(laid_.front().first, head) > 1e-5f) drawn_.push_back(head);
    for (auto& [p, t] : laid_) drawn_.push_back(p);
}

void ParticleSystem::describe(TypeBuilder<ParticleSystem>& type) {
    type.field("emissionEnabled", &ParticleSystem::emissionEnabled)
        .field("playOnAwake", &ParticleSystem::playOnAwake)
        .field("looping", &ParticleSystem::looping)
        .field("duration", &ParticleSystem::duration)
        .field("rateOverTime", &ParticleSystem::rateOverTime)
        .field("startLifetime", &ParticleSystem::startLifetime)
        .field("startSpeed", &ParticleSystem::startSpeed)
        .field("startSize", &ParticleSystem::startSize)
        .field("startColor", &ParticleSystem::startColor)
        .field("colorOverLifetime", &ParticleSystem::colorOverLifetime)
        .field("gravityModifier", &ParticleSystem::gravityModifier)
        .field("maxParticles", &ParticleSystem::maxParticles)
        .field("coneAngle", &ParticleSystem::coneAngle)
        .field("randomSeed", &ParticleSystem::randomSeed)
        .field("velocityStretch", &ParticleSystem::velocityStretch)
        .field("pieceAspect", &ParticleSystem::pieceAspect)
        .field("spinSpeed", &ParticleSystem::spinSpeed)
        .field("tumbleSpeed", &ParticleSystem::tumbleSpeed)
        .field("airDrag", &ParticleSystem::airDrag)
        .field("moveWithObject", &ParticleSystem::moveWithObject)
        .operation("play", &ParticleSystem::play)
        .operation("stop", &ParticleSystem::stop)
        .operation("emit", &ParticleSystem::emit);
}

// Seeding here, once the fields are set, makes the sequence depend on randomSeed instead of the
// member's initial seed.
void ParticleSystem::onCreate() {
    random_.seed(std::uint64_t(randomSeed));
    if (playOnAwake) playing_ = true;
}

// Starts a new cycle only from a stop; called while playing, it leaves the running cycle's time
// alone.
void ParticleSystem::play() {
    if (!playing_) cycle_ = 0;
    playing_ = true;
}

// Particles alive keep flying and ageing, because onUpdate moves them before it asks whether to
// emit.
void ParticleSystem::stop() { playing_ = false; }

// Adds up to `count` particles at once, whether or not the system is playing. Particles over
// maxParticles are not born, and they are not made up for later.
void ParticleSystem::emit(int count) {
    const Transform& t = transform();
    float spread = std::clamp(coneAngle, 0.0f, 180.0f);
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) {
        // A direction in the cone: tilt the up axis by up to the cone angle, then spin it round.
        Quat tilt = Quat::euler(random_.range(0.0f, spread), 0, 0);
        // The order of the random draws is part of the result: tilt, spin, then the optional
        // turning values. Adding or moving a draw changes the later particles for a given seed.
        Quat spin = Quat::euler(0, random_.range(0.0f, 360.0f), 0);
        Vec3 dir = t.rotation() * (spin * (tilt * Vec3::up()));
        // The lifetime floor keeps colorOf from dividing by zero. Position and velocity are in
        // world space, so a particle does not follow the object by itself.
        Particle p{t.position(), dir * startSpeed, 0, std::max(startLifetime, 1e-3f), startSize, startColor};
        // Pieces that turn draw their own turning from the same seed; plain particles keep the sequence they had.
        if (spinSpeed != 0) {
            p.angle = random_.range(0.0f, 360.0f);
            p.spin = random_.range(-spinSpeed, spinSpeed);
        }
        if (tumbleSpeed != 0) {
            p.tumble = random_.range(0.0f, 1.0f);
            // At least 0.3 of tumbleSpeed, so that no piece hangs almost still among the flipping
            // ones.
            p.tumbling = random_.range(0.3f, 1.0f) * tumbleSpeed;
        }
        particles_.push_back(p);
    }
}

// Carries, moves and removes the living particles first and emits last, so a new particle is drawn
// once at age 0 at the object before it starts to move.
void ParticleSystem::onUpdate() {
    if (moveWithObject) {
        Vec3 at = transform().position();
        Quat turn = transform().rotation();
        // The first update only records where the object stands, as there is no earlier place to
        // carry from.
        if (followed_) {
            // The turn since the last update alone: from 30 to 50 degrees about one axis it is 20
            // degrees.
            Quat turned = turn * lastRotation_.inverse();
            for (Particle& p : particles_) {
                // The offset from the object's old place is turned and laid off from the new one.
                // The velocity turns too, so that the flight keeps its direction as seen from the
                // object.
                p.position = at + turned * (p.position - lastPosition_);
                p.velocity = turned * p.velocity;
            }
        }
        followed_ = true;
        lastPosition_ = at;
        lastRotation_ = turn;
    }
    float dt = Clock::deltaTime();
    Vec3 fall = Vec3{0, -9.81f, 0} * (gravityModifier * dt);
    // Drag as a factor per frame, so that a long frame slows a piece no more than several short ones would.
    float keep = airDrag > 0 ? std::exp(-airDrag * dt) : 1;
    for (Particle& p : particles_) {
        p.age += dt;
        // The velocity changes before the position, so this frame's gravity and drag already count
        // in this frame's step.
        p.velocity = (p.velocity + fall) * keep;
        p.position += p.velocity * dt;
        p.angle += p.spin * dt;
        p.tumble += p.tumbling * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });
    // Applies a limit lowered while running. New particles are appended and erase_if keeps the
    // order, so the cut takes the youngest.
    if (int(particles_.size()) > std::max(maxParticles, 0)) particles_.resize(size_t(std::max(maxParticles, 0)));
    if (!isEmitting()) return;
    cycle_ += dt;
    // A cycle that does not loop ends on the frame that passes its duration, and that frame emits
    // nothing.
    if (!looping && cycle_ > duration) {
        playing_ = false;
        return;
    }
    // The fraction is carried over between frames. At 10 a second and 0.016 s a frame, 0.16 is
    // added each time; the seventh frame reaches 1.12, emits one and keeps 0.12. Without the
    // carry, such a rate would never emit.
    pending_ += rateOverTime * dt;
    int whole = int(pending_);
    pending_ -= float(whole);
    emit(whole);
}

// World space, as drawsInWorldSpace() is true. The largest length a particle can be drawn with,
// its stretch included, widens the box on behalf of all.
Bounds ParticleSystem::localBounds() const {
    std::vector<Vec3> points;
    points.reserve(particles_.size());
    float size = 0;
    for (const Particle& p : particles_) {
        points.push_back(p.position);
        size = std::max(size, p.size + p.velocity.length() * std::max(velocityStretch, 0.0f));
    }
    return boundsOf(points, size);
}

// An age of 0.5 in a lifetime of 2 reads the gradient at 0.25.
Color ParticleSystem::colorOf(const Particle& p) const {
    return p.color * colorOverLifetime.evaluate(std::clamp(p.age / p.lifetime, 0.0f, 1.0f));
}

// Writes four vertices and six indices per particle into a mesh that is reused between frames.
// With no particles the old mesh stays as it is, and drawnMesh() returns null instead.
void ParticleSystem::prepareDraw(Vec3 eye) const {
    if (particles_.empty()) return;
    if (!quads_) quads_ = newMesh("Particles");
    Mesh& m = *quads_;
    size_t n = particles_.size();
    m.positions.resize(n * 4);
    m.normals.resize(n * 4);
    m.uvs.resize(n * 4);
    m.colors.resize(n * 4);
    auto& tris = m.submeshes[0];
    tris.resize(n * 6);
    for (size_t i = 0; i < n; ++i) {
        const Particle& p = particles_[i];
        // A square across the view: right and up as the eye sees them, so the picture reads unmirrored and the
        // winding runs clockwise toward the eye. Stretched, the picture's up runs against the flight and turns
        // round it to face the eye as well as it can.
        Vec3 toEye = (eye - p.position).normalized();
        float speed = p.velocity.length();
        Vec3 trailing = speed > 1e-4f ? p.velocity * (-1 / speed) : Vec3::up();
        // This cross product shrinks to zero when the particle flies straight at the eye or away
        // from it. The length test below then falls back to the plain square.
        Vec3 right = Vec3::cross(trailing, -toEye), up;
        if (velocityStretch > 0 && speed > 1e-4f && right.lengthSquared() >= 1e-8f) {
            right = right.normalized() * (p.size * 0.5f);
            // Half the length, since the corners lie at plus and minus up. Size 0.2 at speed 10
            // with a stretch of 0.05 is drawn 0.7 long and 0.2 wide.
            up = trailing * ((p.size + speed * velocityStretch) * 0.5f);
        } else {
            right = Vec3::cross(Vec3::up(), -toEye);
            // Seen from straight above or below, the world's up gives no sideways direction, so a
            // fixed one stands in.
            if (right.lengthSquared() < 1e-8f) right = Vec3::right();
            right = right.normalized();
            up = Vec3::cross(-toEye, right).normalized();
            if (p.angle != 0) {
                float a = p.angle * math::kDegToRad, c = std::cos(a), s = std::sin(a);
                // Kept apart because the next line still needs the old right. At 90 degrees right
                // becomes the old up, and up becomes minus the old right.
                Vec3 turned = right * c + up * s;
                up = up * c - right * s;
                right = turned;
            }
            right = right * (p.size * 0.5f * std::max(pieceAspect, 0.0f));
            up = up * (p.size * 0.5f);
        }
        Color color = colorOf(p);
        if (p.tumbling != 0) {
            // Flipping over its long axis the piece narrows to its edge, then shows its back, a shade darker.
            float facing = std::cos(p.tumble * 2 * math::kPi);
            // Tumble 0 shows the full width, 0.25 the edge and 0.5 the back at full width. The
            // floor of 0.12 keeps a thin strip in view where the cosine passes through 0.
            right = right * std::max(std::abs(facing), 0.12f);
            if (facing < 0) color = {color.r * 0.84f, color.g * 0.84f, color.b * 0.84f, color.a};
        }
        // Bottom left, bottom right, top right, top left. The uvs follow the same order, with v =
        // 1 at the bottom.
        const Vec3 corners[4] = {-right - up, right - up, right + up, -right + up};
        const Vec2 uvs[4] = {{0, 1}, {1, 1}, {1, 0}, {0, 0}};
        for (size_t k = 0; k < 4; ++k) {
            m.positions[i * 4 + k] = p.position + corners[k];
            m.normals[i * 4 + k] = toEye;
            m.uvs[i * 4 + k] = uvs[k];
            m.colors[i * 4 + k] = color;
        }
        auto a = std::uint32_t(i * 4);
        // Bottom left, top left, top right, then bottom left, top right, bottom right: both
        // clockwise toward the eye.
        std::uint32_t q[6] = {a, a + 3, a + 2, a, a + 2, a + 1};
        std::copy(q, q + 6, tris.begin() + std::ptrdiff_t(i * 6));
    }
    m.recalculateBounds();
    m.markChanged();
}

void PaintBrush::describe(TypeBuilder<PaintBrush>& type) {
    type.field("surface", &PaintBrush::surface)
        .field("reach", &PaintBrush::reach)
        .field("radius", &PaintBrush::radius)
        .field("color", &PaintBrush::color)
        .runTimeField("lastPainted", &PaintBrush::lastPainted);
}

void PaintBrush::onUpdate() {
    // Set anew every frame, so it falls back to 0 without a surface, out of reach, or over texels
    // painted before.
    lastPainted = surface ? surface->paintAtPoint(transform().position(), reach, radius, color) : 0;
}

void PaintableSurface::describe(TypeBuilder<PaintableSurface>& type) {
    type.field("source", &PaintableSurface::source)
        .field("width", &PaintableSurface::width)
        .field("height", &PaintableSurface::height)
        .field("materialSlot", &PaintableSurface::materialSlot);
}

// Gives the surface a texture of its own, a copy of the source's picture or plain white, so that
// painting does not go into the source asset. A size below 1 is raised to 1.
void PaintableSurface::onCreate() {
    auto own = std::unique_ptr<Texture>(static_cast<Texture*>(Types::get<Texture>().create()));
    own->setName(object().name() + " (Paint)");
    if (Texture* s = source.get()) {
        own->setPixels(s->width(), s->height(), s->pixels());
        own->filter = s->filter;
        own->wrap = s->wrap;
    } else {
        int w = std::max(width, 1), h = std::max(height, 1);
        own->setPixels(w, h, std::vector<std::uint8_t>(size_t(w) * size_t(h) * 4, 255));
    }
    own->mipmaps = false;
    // One flag per texel, row by row. paint() indexes it by the texture's width, so the texture
    // has to keep this size.
    changed_.assign(size_t(own->width()) * size_t(own->height()), false);
    texture_ = std::move(own);
    attach();
}

// Can be called again at any time, and does nothing without a renderer, texture or material. It
// runs on creation, on the first frame and before each paint, so a material replaced in between
// gets the paint back.
void PaintableSurface::attach() {
    auto* r = getComponent<Renderer>();
    if (!r || !texture_) return;
    if (Material* m = r->material(size_t(std::max(materialSlot, 0))))
        if (m->mainTexture.get() != texture_.get()) m->mainTexture = texture_.get();
}

int PaintableSurface::paint(Vec2 uv, float radius, Color color) {
    Texture* t = texture_.get();
    if (!t) return 0;
    attach();
    // From 0..1 to texels: 0.5 on a 128 wide texture is 64. With radius 4 the box below runs from
    // 60 to 68, cut off at the picture's edges; a spot does not wrap round to the other side.
    float cx = uv.x * float(t->width()), cy = uv.y * float(t->height());
    int x0 = std::max(int(std::floor(cx - radius)), 0), x1 = std::min(int(std::ceil(cx + radius)), t->width() - 1);
    int y0 = std::max(int(std::floor(cy - radius)), 0), y1 = std::min(int(std::ceil(cy + radius)), t->height() - 1);
    int fresh = 0;
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
            // Measured from the texel's centre. In that example texel 60 lies 3.5 from the middle
            // and is painted, while texel 68 lies 4.5 away and is not.
            float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
            if (dx * dx + dy * dy > radius * radius) continue;
            t->setPixel(x, y, color);
            auto index = size_t(y) * size_t(t->width()) + size_t(x);
            // A texel counts once, the first time it is painted, even if its colour stays the
            // same. This keeps changedCount_ from exceeding the texel count.
            if (!changed_[index]) {
                changed_[index] = true;
                ++fresh;
            }
        }
    changedCount_ += fresh;
    return fresh;
}

namespace {

/// The mesh in world space as the renderer draws it now: a skinned renderer's blend shapes mixed in and its bones
/// applied, as the vertex shader does.
void posedVertices(const Renderer& r, const Mesh& mesh, std::vector<Vec3>& out) {
    out = mesh.positions;
    auto* skinned = dynamic_cast<const SkinnedMeshRenderer*>(&r);
    if (skinned) {
        const auto& weights = skinned->blendShapeWeights();
        for (size_t s = 0; s < weights.size() && s < mesh.blendShapes.size(); ++s) {
            // Weights are percentages: 50 adds half of the shape's offsets. The offsets apply to
            // the unposed mesh, so they have to go in before the bones.
            float w = weights[s] / 100.0f;
            const auto& offsets = mesh.blendShapes[s].positions;
            if (w == 0) continue;
            for (size_t i = 0; i < out.size() && i < offsets.size(); ++i) out[i] += offsets[i] * w;
        }
    }
    // Such a mesh already holds world positions, and the object's matrix would move it twice.
    if (r.drawsInWorldSpace()) return;
    const Mat4& own = r.transform().localToWorld();
    // Skinning needs bind poses and one set of indices and weights per vertex; otherwise the mesh
    // moves rigidly with its object.
    bool skin = skinned && !mesh.bindPoses.empty() && mesh.boneIndices.size() == out.size() &&
                mesh.boneWeights.size() == out.size();
    if (!skin) {
        for (Vec3& p : out) p = own.multiplyPoint3x4(p);
        return;
    }
    std::vector<Mat4> bones(mesh.bindPoses.size());
    for (size_t i = 0; i < bones.size(); ++i) {
        Transform* bone = i < skinned->bones.size() ? skinned->bones[i].get() : nullptr;
        // The bind pose takes a vertex from the mesh's space into the bone's, and the bone's
        // matrix takes it on into the world. A missing bone falls back to the object's own matrix.
        bones[i] = bone ? bone->localToWorld() * mesh.bindPoses[i] : own;
    }
    for (size_t v = 0; v < out.size(); ++v) {
        Vec4 w = mesh.boneWeights[v];
        const float weight[4] = {w.x, w.y, w.z, w.w};
        Vec3 sum;
        for (size_t k = 0; k < 4; ++k) {
            if (weight[k] == 0) continue;
            // An index past the last bone uses the last one. The weights are not normalised, so
            // they need to add up to 1 for the vertex to land in the right place.
            size_t index = std::min<size_t>(mesh.boneIndices[v][k], bones.size() - 1);
            sum += bones[index].multiplyPoint3x4(out[v]) * weight[k];
        }
        out[v] = sum;
    }
}

/// The point of a triangle nearest to `p`, as the weights of b and c.
void nearestOnTriangle(Vec3 p, Vec3 a, Vec3 b, Vec3 c, float& u, float& v) {
    // Checks the corners and edges in turn by the signs of dot products, and reaches the inside
    // only when none of them is nearest. The point is a * (1 - u - v) + b * u + c * v.
    Vec3 ab = b - a, ac = c - a, ap = p - a;
    float d1 = Vec3::dot(ab, ap), d2 = Vec3::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0) return void((u = 0, v = 0));
    Vec3 bp = p - b;
    float d3 = Vec3::dot(ab, bp), d4 = Vec3::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3) return void((u = 1, v = 0));
    float vc = d1 * d4 - d3 * d2;
    // Nearest to edge ab. With a at the origin, b = (1, 0, 0), c = (0, 1, 0) and p = (0.5, -1, 0),
    // d1 is 0.5 and d3 is -0.5, so u is 0.5.
    if (vc <= 0 && d1 >= 0 && d3 <= 0) return void((u = d1 / (d1 - d3), v = 0));
    Vec3 cp = p - c;
    float d5 = Vec3::dot(ab, cp), d6 = Vec3::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6) return void((u = 0, v = 1));
    float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0) return void((u = 0, v = d2 / (d2 - d6)));
    float va = d3 * d6 - d5 * d4;
    if (va <= 0 && d4 - d3 >= 0 && d5 - d6 >= 0) {
        // Nearest to edge bc: w is the share of the way from b to c, so a has no weight.
        float w = (d4 - d3) / ((d4 - d3) + (d5 - d6));
        return void((u = 1 - w, v = w));
    }
    // Above the inside, the three areas become weights. For a at the origin, b = (4, 0, 0), c =
    // (0, 4, 0) and p = (1, 2, 5), va, vb and vc are 64, 64 and 128, so u = 0.25 and v = 0.5, the
    // point (1, 2, 0).
    float denom = 1 / (va + vb + vc);
    u = vb * denom;
    v = vc * denom;
}

/// Calls `fn(a, b, c)` with the vertex indices of every triangle whose indices are in range.
template <class F>
void eachTriangle(const Mesh& mesh, F fn) {
    // posedMesh guarantees as many uvs and posed vertices as positions, so this one limit guards
    // all three arrays. Left-over indices that make no full triangle are skipped.
    size_t n = mesh.positions.size();
    for (const auto& indices : mesh.submeshes)
        for (size_t i = 0; i + 2 < indices.size(); i += 3)
            if (indices[i] < n && indices[i + 1] < n && indices[i + 2] < n)
                fn(indices[i], indices[i + 1], indices[i + 2]);
}

Vec2 uvAt(const Mesh& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, float u, float v) {
    return mesh.uvs[a] * (1 - u - v) + mesh.uvs[b] * u + mesh.uvs[c] * v;
}

/// The drawn mesh of `r` with its vertices posed in world space, or null when it has no texture coordinates.
const Mesh* posedMesh(const Renderer* r, std::vector<Vec3>& world) {
    const Mesh* mesh = r ? r->drawnMesh() : nullptr;
    if (!mesh || mesh->uvs.size() != mesh->positions.size()) return nullptr;
    posedVertices(*r, *mesh, world);
    return mesh;
}

}  // namespace

// Poses the whole mesh and tests each triangle on every call, so the cost grows with the mesh, and
// a brush pays it every frame.
bool PaintableSurface::nearestTextureCoord(Vec3 point, Vec2& uv, float& distance) const {
    std::vector<Vec3> world;
    const Mesh* mesh = posedMesh(getComponent<Renderer>(), world);
    if (!mesh) return false;
    float best = std::numeric_limits<float>::infinity();
    eachTriangle(*mesh, [&](std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        float u, v;
        nearestOnTriangle(point, world[a], world[b], world[c], u, v);
        Vec3 on = world[a] * (1 - u - v) + world[b] * u + world[c] * v;
        float d = (on - point).length();
        // Of equally near triangles the first one found wins, which decides the texture point
        // where a shared edge is a seam.
        if (d >= best) return;
        best = d;
        uv = uvAt(*mesh, a, b, c, u, v);
    });
    distance = best;
    // Still infinite when the mesh has no usable triangle; uv is then left as the caller passed
    // it.
    return best < std::numeric_limits<float>::infinity();
}

int PaintableSurface::paintAtPoint(Vec3 world, float reach, float radius, Color color) {
    Vec2 uv;
    float distance = 0;
    // The distance is read only after a successful search. Reach is in world units but radius in
    // texels, so the spot's size on the model depends on its texture layout.
    return nearestTextureCoord(world, uv, distance) && distance <= reach ? paint(uv, radius, color) : 0;
}

// Before creation there are no texels, and the ratio is 0 instead of a division by zero.
float PaintableSurface::changedRatio() const {
    return changed_.empty() ? 0.0f : float(changedCount_) / float(changed_.size());
}

void BendModifier::describe(TypeBuilder<BendModifier>& type) {
    type.field("angle", &BendModifier::angle)
        .field("offset", &BendModifier::offset)
        .operation("setOffset", &BendModifier::setOffsetX);
}

// Runs after each frame's updates, and does work only when the angle or offset differs from the
// last bend, or on the first call with a mesh.
void BendModifier::apply() {
    auto* r = getComponent<MeshRenderer>();
    if (!r || !r->mesh) return;
    if (applied_ && angle == lastAngle_ && offset == lastOffset_) return;
    Mesh* mesh = r->writableMesh();
    // Taken once, before the first bend. Later bends start from these positions, so going from 30
    // to 40 degrees gives 40, not 70.
    if (rest_.empty()) rest_ = mesh->positions;
    applied_ = true;
    lastAngle_ = angle;
    lastOffset_ = offset;
    Bounds b = r->mesh->bounds();
    // The floor keeps k finite for a mesh that is flat along y.
    float height = std::max(b.size().y, 1e-4f);
    float radians = angle * 0.017453292519943295f;
    for (size_t i = 0; i < rest_.size() && i < mesh->positions.size(); ++i) {
        Vec3 p = rest_[i] - offset;
        // A straight mesh would need a circle of infinite radius, so the rest positions are put
        // back exactly.
        if (std::fabs(radians) < 1e-6f) {
            mesh->positions[i] = rest_[i];
            continue;
        }
        // Height along y becomes an arc of a circle whose centre lies on the x axis.
        float k = radians / height, radius = 1 / k;
        // With 90 degrees over a height of 2, k is 0.785 and the radius 1.273. The point (0, 2, 0)
        // gets a theta of 90 degrees and lands at (1.273, 1.273, 0), while points at y = 0 stay
        // where they are.
        float theta = p.y * k;
        float reach = radius - p.x;
        mesh->positions[i] = Vec3{radius - reach * std::cos(theta), reach * std::sin(theta), p.z} + offset;
    }
    // The positions were written directly, so normals and bounds still describe the earlier shape
    // until they are worked out again.
    mesh->recalculateNormals();
    mesh->recalculateBounds();
}

}  // namespace zel
