/*
 * Generates the primitive shapes and shares them between renderers. Each shape feeds vertices and
 * triangles to a Builder, which settles the winding and hands over the finished mesh; the round
 * shapes get there through a lathe that sweeps a profile around y. Shared meshes are kept per
 * world and also entered in a table by address, together with coarser copies for the round shapes.
 * Drawing code looks a mesh up in that table to choose a copy by its size on screen.
 */
#include "engine/render/primitives.hpp"

#include "engine/assets/resources.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <cmath>
#include <map>

namespace zel {

namespace {

constexpr float kPi = 3.14159265358979f;

// Owns one mesh while it is being filled. Vertices must exist before a triangle names them,
// because the winding is decided from their normals. finish() moves the mesh out, so a Builder
// serves for one mesh.
class Builder {
public:
    std::uint32_t vertex(Vec3 p, Vec3 n, Vec2 uv) {
        mesh_->positions.push_back(p);
        mesh_->normals.push_back(n.normalized());
        mesh_->uvs.push_back(uv);
        return std::uint32_t(mesh_->positions.size() - 1);
    }
    /// A triangle turned so that it winds clockwise seen from the side its normals face.
    void triangle(std::uint32_t a, std::uint32_t b, std::uint32_t c) {
        auto& p = mesh_->positions;
        Vec3 n = mesh_->normals[a] + mesh_->normals[b] + mesh_->normals[c];
        Vec3 face = Vec3::cross(p[b] - p[a], p[c] - p[a]);
        // Squares at a pole have two corners in the same place, so one of their triangles has no
        // area and is dropped here.
        if (face.lengthSquared() < 1e-14f) return;
        if (Vec3::dot(face, n) < 0) std::swap(b, c);
        mesh_->submeshes[0].insert(mesh_->submeshes[0].end(), {a, b, c});
    }
    // The corners must run around the outline in order, since the square is split along a to c.
    // Either direction works, as triangle() turns each half.
    void square(std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
        triangle(a, b, c);
        triangle(a, c, d);
    }
    /// A grid of (columns + 1) x (rows + 1) vertices from a function of (u, v) in 0..1, joined into squares.
    template <class F>
    void grid(int columns, int rows, F at) {
        // Indices count from here, so a grid can be added after other vertices.
        auto first = std::uint32_t(mesh_->positions.size());
        for (int r = 0; r <= rows; ++r)
            for (int c = 0; c <= columns; ++c) {
                // Both counts must be at least 1 for these divisions. On a lathe the last column
                // lies on the first but has u = 1 instead of 0, which lets a picture close at the
                // seam.
                Vec2 uv{float(c) / float(columns), float(r) / float(rows)};
                auto [p, n] = at(uv.x, uv.y);
                vertex(p, n, uv);
            }
        // Rows lie one after another: with 10 columns, column 3 of row 2 is 2 * 11 + 3 = 25 past
        // the first.
        auto index = [&](int c, int r) { return first + std::uint32_t(r * (columns + 1) + c); };
        for (int r = 0; r < rows; ++r)
            for (int c = 0; c < columns; ++c)
                square(index(c, r), index(c + 1, r), index(c + 1, r + 1), index(c, r + 1));
    }
    std::unique_ptr<Mesh> finish(const char* name) {
        mesh_->setName(name);
        mesh_->recalculateBounds();
        mesh_->markChanged();
        return std::move(mesh_);
    }

private:
    // The single submesh is created up front because triangle() writes straight into submeshes[0].
    std::unique_ptr<Mesh> mesh_ = [] {
        auto m = std::unique_ptr<Mesh>(static_cast<Mesh*>(Types::get<Mesh>().create()));
        m->submeshes.resize(1);
        return m;
    }();
};

struct Point {
    Vec3 p, n;
};

/// A lathe around y: the profile gives radius and height with the normal's (outward, up) parts at t in 0..1.
template <class F>
void lathe(Builder& b, int segments, int steps, F profile) {
    b.grid(segments, steps, [&](float u, float v) {
        auto [radius, y, nOut, nUp] = profile(v);
        float a = u * 2 * kPi;
        Vec3 out{std::cos(a), 0, std::sin(a)};
        return Point{out * radius + Vec3{0, y, 0}, out * nOut + Vec3{0, nUp, 0}};
    });
}

struct Ring {
    float radius, y, nOut, nUp;
};

}  // namespace

// Each face has four vertices of its own, 24 in all, so that normals stay flat and edges sharp.
std::unique_ptr<Mesh> Primitives::cube() {
    Builder b;
    for (int axis = 0; axis < 3; ++axis)
        for (float side : {-1.0f, 1.0f}) {
            Vec3 n, u, v;
            n[axis] = side;
            // The two other axes span the face: for axis 0 (x), u runs along y and v along z.
            // Opposite sides use the same corner order, and triangle() corrects the winding.
            u[(axis + 1) % 3] = 1;
            v[(axis + 2) % 3] = 1;
            std::uint32_t q[4];
            for (int k = 0; k < 4; ++k) {
                // For k = 0 to 3 the corners are (-,-), (+,-), (+,+), (-,+), which goes around the
                // outline as square() needs.
                float su = k == 1 || k == 2 ? 0.5f : -0.5f, sv = k >= 2 ? 0.5f : -0.5f;
                q[k] = b.vertex(n * 0.5f + u * su + v * sv, n, {su + 0.5f, 0.5f - sv});
            }
            b.square(q[0], q[1], q[2], q[3]);
        }
    return b.finish("Cube");
}

std::unique_ptr<Mesh> Primitives::quad() {
    Builder b;
    Vec3 n{0, 0, -1};
    auto a = b.vertex({-0.5f, -0.5f, 0}, n, {0, 1});
    auto c = b.vertex({0.5f, -0.5f, 0}, n, {1, 1});
    auto d = b.vertex({0.5f, 0.5f, 0}, n, {1, 0});
    auto e = b.vertex({-0.5f, 0.5f, 0}, n, {0, 0});
    b.square(a, c, d, e);
    return b.finish("Quad");
}

std::unique_ptr<Mesh> Primitives::plane() {
    Builder b;
    // v = 0 lies at z = 5 and v = 1 at z = -5, so the picture's top row is on the +z edge.
    b.grid(10, 10, [](float u, float v) { return Point{{u * 10 - 5, 0, 5 - v * 10}, Vec3::up()}; });
    return b.finish("Plane");
}

std::unique_ptr<Mesh> Primitives::sphere(int segments, int rings) {
    Builder b;
    lathe(b, segments, rings, [](float v) {
        // The angle runs from the top pole to the bottom one: v = 0.5 gives radius 0.5 at height 0
        // with a normal pointing straight out.
        float a = v * kPi;
        return Ring{0.5f * std::sin(a), 0.5f * std::cos(a), std::sin(a), std::cos(a)};
    });
    return b.finish("Sphere");
}

std::unique_ptr<Mesh> Primitives::cylinder(int segments) {
    Builder b;
    lathe(b, segments, 1, [](float v) { return Ring{0.5f, 1 - 2 * v, 1, 0}; });
    for (float side : {1.0f, -1.0f}) {
        Vec3 n{0, side, 0};
        // The caps don't reuse the side's rim vertices, whose normals point outward. n also serves
        // as the centre's position, as the caps lie at y = 1 and y = -1.
        auto centre = b.vertex(n, n, {0.5f, 0.5f});
        auto first = centre + 1;
        for (int i = 0; i <= segments; ++i) {
            float a = float(i) / float(segments) * 2 * kPi;
            b.vertex({0.5f * std::cos(a), side, 0.5f * std::sin(a)}, n,
                     {0.5f + 0.5f * std::cos(a), 0.5f - 0.5f * std::sin(a)});
        }
        for (int i = 0; i < segments; ++i) b.triangle(centre, first + std::uint32_t(i), first + std::uint32_t(i + 1));
    }
    return b.finish("Cylinder");
}

std::unique_ptr<Mesh> Primitives::capsule(int segments, int rings) {
    Builder b;
    // Two half spheres of radius 0.5 joined by a straight part; 2 units tall in all.
    lathe(b, segments, rings * 2 + 1, [rings](float v) {
        int steps = rings * 2 + 1;
        // t counts rows. With 8 rings there are 17 steps: 0 to 8 is the upper half sphere, 8 to 9
        // the straight part and 9 to 17 the lower one. Neighbouring branches agree where they
        // meet, so rounding at a border does no harm.
        float t = v * float(steps);
        if (t <= float(rings)) {
            float a = t / float(rings) * kPi * 0.5f;
            return Ring{0.5f * std::sin(a), 0.5f + 0.5f * std::cos(a), std::sin(a), std::cos(a)};
        }
        if (t <= float(rings + 1)) {
            float k = t - float(rings);
            return Ring{0.5f, 0.5f - k, 1, 0};
        }
        float a = kPi * 0.5f + (t - float(rings + 1)) / float(rings) * kPi * 0.5f;
        return Ring{0.5f * std::sin(a), -0.5f + 0.5f * std::cos(a), std::sin(a), std::cos(a)};
    });
    return b.finish("Capsule");
}

std::unique_ptr<Mesh> Primitives::make(PrimitiveType type) {
    switch (type) {
    case PrimitiveType::Cube: return cube();
    case PrimitiveType::Sphere: return sphere();
    case PrimitiveType::Capsule: return capsule();
    case PrimitiveType::Cylinder: return cylinder();
    case PrimitiveType::Plane: return plane();
    case PrimitiveType::Quad: return quad();
    }
    // Reached only by a value outside the enum, such as a number cast to it.
    return cube();
}

namespace {

/// The round shapes' segments around, finest first.
constexpr int kDetails = 3;
constexpr int kSegments[kDetails] = {32, 24, 16};

// Rings shrink with the segments. Detail 0 gives the same counts as the default arguments, 32 by
// 16 for the sphere and 32 by 8 for the capsule.
std::unique_ptr<Mesh> makeDetail(PrimitiveType type, int detail) {
    int segments = kSegments[detail];
    switch (type) {
    case PrimitiveType::Sphere: return Primitives::sphere(segments, segments / 2);
    case PrimitiveType::Capsule: return Primitives::capsule(segments, segments / 4);
    case PrimitiveType::Cylinder: return Primitives::cylinder(segments);
    default: return Primitives::make(type);
    }
}

struct SharedMesh {
    Ref<Mesh> details[kDetails];  ///< Finest first; only the round shapes have the coarser ones.
};

/// Shared meshes by address, so that a renderer's mesh can be known for a shared one.
std::map<const Mesh*, SharedMesh>& sharedMeshes() {
    static std::map<const Mesh*, SharedMesh> made;
    return made;
}

}  // namespace

Mesh* Primitives::shared(PrimitiveType type) {
    static std::map<std::pair<World*, int>, Ref<Mesh>> made;
    World& world = World::current();
    // A reference into the map, so filling it below fills the entry; an empty one means the mesh
    // has to be made.
    Ref<Mesh>& slot = made[{&world, int(type)}];
    if (slot) return slot.get();
    slot = static_cast<Mesh*>(world.resources().keep(make(type)));
    auto& all = sharedMeshes();
    // Entries whose finest mesh is gone are removed before the new one is entered.
    std::erase_if(all, [](const auto& entry) { return !entry.second.details[0]; });
    SharedMesh& entry = all[slot.get()];
    entry.details[0] = slot.get();
    // The coarser copies are made with the mesh, so that drawing only ever picks one.
    if (type == PrimitiveType::Sphere || type == PrimitiveType::Capsule || type == PrimitiveType::Cylinder)
        for (int detail = 1; detail < kDetails; ++detail)
            entry.details[detail] = static_cast<Mesh*>(world.resources().keep(makeDetail(type, detail)));
    return slot.get();
}

const Mesh* Primitives::forScreenSize(const Mesh& mesh, float pixels) {
    auto& all = sharedMeshes();
    auto it = all.find(&mesh);
    // Meshes that aren't shared, and the coarser copies themselves, are not keys and come back
    // unchanged. Comparing the address with the stored reference rejects an entry left behind by a
    // mesh that is gone.
    if (it == all.end() || it->second.details[0].get() != &mesh) return &mesh;
    // A circle of radius r drawn with n segments falls short of it by r (1 - cos(pi / n)) between corners.
    float radius = pixels * 0.5f;
    // At 100 pixels the radius is 50: 24 segments fall short by about 0.43 and are accepted, 16 by
    // about 0.96 and are not, so detail 1 is drawn. At 50 pixels 16 segments miss by 0.48 and will
    // do.
    int detail = 0;
    while (detail + 1 < kDetails && radius * (1 - std::cos(kPi / float(kSegments[detail + 1]))) < 0.5f) ++detail;
    const Mesh* coarser = it->second.details[detail].get();
    return coarser ? coarser : &mesh;
}

void PrimitiveMesh::describe(TypeBuilder<PrimitiveMesh>& type) { type.field("shape", &PrimitiveMesh::shape); }

// The shape is applied once, on creation; an object without a MeshRenderer is left as it is.
void PrimitiveMesh::onCreate() {
    if (auto* r = getComponent<MeshRenderer>()) r->mesh = Primitives::shared(shape);
}

}  // namespace zel
