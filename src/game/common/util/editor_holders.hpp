#pragma once
// Holders that level files carry for the tools that made them; the running
// game reads nothing from them.

#include "engine/scene/component.hpp"
#include "engine/scene/object.hpp"

#include <string>
#include <vector>

namespace zel {
class Mesh;
}

namespace zel::game {

/// A list of points kept beside a level part.
class Vector3List : public Script {
public:
    static void describe(TypeBuilder<Vector3List>& type);
    std::vector<Vec3> vectors;
};

/// The pieces of a mesh cut ahead of time; they are laid out by hand in the file, so building does nothing here.
class PreSlicedMeshBuilder : public Script {
public:
    static void describe(TypeBuilder<PreSlicedMeshBuilder>& type);
    std::vector<Ref<Object>> pieces;
    void build() {}
};

/// Marks a part whose movement was limited to a radius when it was laid out.
class LimitToRadius : public Script {
public:
    static void describe(TypeBuilder<LimitToRadius>&) {}
};

class MeshUtils {
public:
    /// Meshes are saved by the content tools; in the game this writes nothing.
    static void SaveMesh(const Mesh& mesh, const std::string& name, bool makeNewInstance, bool optimizeMesh,
                         const std::string& path);
};

}  // namespace zel::game
