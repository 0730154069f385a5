#pragma once
// Vertex data in the game's left-handed space, with submeshes, a skin and named
// blend shapes. Meshes are shared by renderers; a copy has its own writable data.
// Front faces wind clockwise seen from the front (the glTF import reverses them).

#include "engine/assets/data_asset.hpp"
#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/matrix.hpp"

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace zel {

/// Offsets added to a mesh at full weight (100).
struct BlendShape {
    std::string name;
    std::vector<Vec3> positions;  ///< One per vertex.
    std::vector<Vec3> normals;    ///< One per vertex, or empty.
};

class Mesh : public DataAsset {
public:
    static void describe(TypeBuilder<Mesh>& type);

    std::vector<Vec3> positions;
    std::vector<Vec3> normals;
    std::vector<Vec2> uvs;
    std::vector<Color> colors;  ///< Empty means white.
    /// Triangle index lists, one per submesh (and material slot).
    std::vector<std::vector<std::uint32_t>> submeshes;

    /// Skin: up to four bones per vertex, weights summing to 1; empty when not skinned.
    std::vector<std::array<std::uint16_t, 4>> boneIndices;
    std::vector<Vec4> boneWeights;
    /// Per bone: mesh space to the bone's space at bind time.
    std::vector<Mat4> bindPoses;

    std::vector<BlendShape> blendShapes;

    size_t vertexCount() const { return positions.size(); }
    bool skinned() const { return !boneIndices.empty(); }
    /// -1 when there is no blend shape of that name.
    int blendShapeIndex(std::string_view name) const;

    const Bounds& bounds() const { return bounds_; }
    void recalculateBounds();
    /// Smooth normals from the triangles.
    void recalculateNormals();
    /// A copy with its own data, named "<name> (Copy)".
    std::unique_ptr<Mesh> copy() const;

    /// Changes whenever the data does; the renderer uploads again.
    std::uint32_t version() const { return version_; }
    void markChanged() { ++version_; }

private:
    Bounds bounds_;
    std::uint32_t version_ = 1;
};

}  // namespace zel
