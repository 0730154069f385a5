#pragma once
// A model file read and checked, in plain data still in the file's own
// right-handed space. Every index in it is in range and every array has the
// length it claims, so the import that turns it into meshes, clips and a
// template never checks again.

#include "engine/math/color.hpp"
#include "engine/math/matrix.hpp"

#include <array>
#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

namespace zel::gltf {

struct Node {
    std::string name;
    std::vector<int> children;
    int mesh = -1;
    int skin = -1;
    Vec3 translation;
    Quat rotation;
    Vec3 scale = Vec3::one();
    std::vector<float> weights;  ///< The node's own resting morph weights, overriding the mesh's; or empty.
};

struct MorphTarget {
    std::vector<Vec3> positions;  ///< Offsets, one per vertex of the primitive.
    std::vector<Vec3> normals;    ///< Offsets, or empty.
};

/// One triangle list with its own vertices and material.
struct Primitive {
    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;
    std::vector<std::array<std::uint16_t, 4>> joints;
    std::vector<Vec4> weights;
    std::vector<std::uint32_t> indices;  ///< Triangles, counter-clockwise from the front.
    std::vector<MorphTarget> targets;
    int material = -1;
};

struct MeshData {
    std::string name;
    std::vector<Primitive> primitives;
    std::vector<std::string> targetNames;  ///< One per morph target; made up where the file names none.
    std::vector<float> weights;            ///< Resting morph weights 0..1, one per target.
};

struct Skin {
    std::string name;
    std::vector<int> joints;                ///< Node indices.
    std::vector<Mat4> inverseBindMatrices;  ///< One per joint.
    int skeleton = -1;
};

enum class AlphaMode { Opaque, Mask, Blend };

struct MaterialData {
    std::string name;
    Color baseColor = Color::white();
    int baseColorTexture = -1;
    Color emissive = Color::black();
    AlphaMode alphaMode = AlphaMode::Opaque;
    float alphaCutoff = 0.5f;
    /// "Standard", "Toon" or "Unlit": from the material's extras ("shader"), the unlit extension, or a name suffix.
    std::string shader = "Standard";
};

struct Image {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;  ///< Top row first.
};

struct TextureData {
    int image = -1;
    bool nearest = false;
    bool repeat = true;
};

enum class Path { Translation, Rotation, Scale, Weights };
enum class Interp { Linear, Step };

struct Channel {
    int node = -1;
    Path path = Path::Translation;
    Interp interpolation = Interp::Linear;
    std::vector<float> times;   ///< Seconds, not decreasing.
    std::vector<float> values;  ///< 3 or 4 floats per key, or one per morph target per key.
};

struct Animation {
    std::string name;
    std::vector<Channel> channels;
};

struct Document {
    std::vector<Node> nodes;
    std::vector<int> roots;  ///< The nodes of the scene shown.
    std::vector<MeshData> meshes;
    std::vector<Skin> skins;
    std::vector<MaterialData> materials;
    std::vector<Image> images;
    std::vector<TextureData> textures;
    std::vector<Animation> animations;
};

/// Reads a .gltf or .glb file. Outside files it names must lie in its own folder. On any fault, nullopt and one
/// message per fault in `faults` (without the file name).
std::optional<Document> readDocument(const std::filesystem::path& file, std::vector<std::string>& faults);
/// The same from bytes in memory; `folder` is where its outside files are, or empty for none.
std::optional<Document> readDocument(const std::vector<std::uint8_t>& bytes, bool binary,
                                     const std::filesystem::path& folder, std::vector<std::string>& faults);

}  // namespace zel::gltf
