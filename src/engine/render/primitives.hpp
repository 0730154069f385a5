#pragma once
// Procedural meshes for props built from rounded primitives, in the usual
// sizes: a 1-unit cube, quad and sphere (diameter), a 2-unit cylinder and
// capsule, a 10-unit plane. Texture v = 0 is the picture's top row.

#include "engine/render/mesh.hpp"
#include "engine/scene/component.hpp"

#include <memory>

namespace zel {

enum class PrimitiveType { Cube = 0, Sphere, Capsule, Cylinder, Plane, Quad };

class Primitives {
public:
    /// A new mesh of that shape, bounds and normals filled in.
    static std::unique_ptr<Mesh> make(PrimitiveType type);
    /// The current world's shared mesh of that shape, made once per world.
    static Mesh* shared(PrimitiveType type);
    /// What to draw for `mesh` when it shows `pixels` across: a coarser copy of a shared sphere, capsule or
    /// cylinder where its outline would move by under half a pixel, else `mesh` itself.
    static const Mesh* forScreenSize(const Mesh& mesh, float pixels);

    static std::unique_ptr<Mesh> cube();
    /// Facing -z (towards a camera that looks along +z), 1 unit square.
    static std::unique_ptr<Mesh> quad();
    /// In the xz plane facing +y, 10 units square, 10 cells a side.
    static std::unique_ptr<Mesh> plane();
    static std::unique_ptr<Mesh> sphere(int segments = 32, int rings = 16);
    static std::unique_ptr<Mesh> cylinder(int segments = 32);
    static std::unique_ptr<Mesh> capsule(int segments = 32, int rings = 8);
};

/// Gives the mesh renderer on its object a primitive shape, so that content can say "a sphere".
class PrimitiveMesh : public Component {
public:
    static void describe(TypeBuilder<PrimitiveMesh>& type);
    PrimitiveType shape = PrimitiveType::Cube;

private:
    void onCreate() override;
};

}  // namespace zel
