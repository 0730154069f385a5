#pragma once
// Models (.gltf, .glb) as content. The file "figures/toy_model.gltf" loads as the
// template "figures/toy_model": an inert tree of its nodes, with renderers on the
// nodes that draw and bones as ordinary transforms. Its meshes, materials,
// textures and clips load as "figures/toy_model:Name" (a clip by its own name).
// Everything is turned into the game's left-handed space on the way in.

#include "engine/assets/resources.hpp"

#include <filesystem>
#include <string>
#include <vector>

namespace zel {

class Object;

/// Adds the model loader to Resources; once per process.
void registerModelLoader();

/// Imports a model file: its template root, or nullptr with one fault per problem ("display: message").
/// `key` is the resource path its parts are registered under; empty registers none.
Object* importModel(Resources& resources, const std::filesystem::path& file, const std::string& display,
                    const std::string& key, std::vector<ContentFault>& faults);

/// Whether a file name ends in .gltf or .glb.
bool isModelFile(const std::filesystem::path& file);

}  // namespace zel
