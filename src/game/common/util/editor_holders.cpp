/*
 * Registers the holders' fields and the build operation with the type builder, and gives the mesh
 * saver an empty body.
 */
#include "game/common/util/editor_holders.hpp"

namespace zel::game {

void Vector3List::describe(TypeBuilder<Vector3List>& type) { type.field("vectors", &Vector3List::vectors); }

void PreSlicedMeshBuilder::describe(TypeBuilder<PreSlicedMeshBuilder>& type) {
    type.field("pieces", &PreSlicedMeshBuilder::pieces).operation("build", &PreSlicedMeshBuilder::build);
}

void MeshUtils::SaveMesh(const Mesh&, const std::string&, bool, bool, const std::string&) {}

}  // namespace zel::game
