#pragma once
// What the model generators share: the smooth blob their soft shapes are made of, and the
// writer of a model file (its one buffer, its accessors, its toon materials). Models are built
// in the game's space and mirrored in z on the way out, so the import brings back exactly what
// was built.

#include "engine/math/quat.hpp"
#include "engine/math/scalar.hpp"
#include "engine/math/vector.hpp"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

namespace zel::tools {

using json = nlohmann::json;
using math::kPi;

/// A smooth blob: a sphere of `rings` x `sides` quads scaled by `radii`, turned by `turn` and put at `centre`.
/// `vertex(p, n, unit)` takes each vertex (position, normal and its point on the unit sphere) in order, and the
/// triangles go to `indices`, numbered from `base`, the count of vertices before the blob's; they turn clockwise
/// seen from outside, as the game draws.
template <class Vertex>
void blob(std::vector<std::uint32_t>& indices, std::uint32_t base, Vec3 centre, Vec3 radii, Quat turn, int rings,
          int sides, Vertex&& vertex) {
    std::vector<Vec3> positions;
    for (int r = 0; r <= rings; ++r) {
        float theta = float(r) / float(rings) * kPi;
        for (int s = 0; s <= sides; ++s) {
            float phi = float(s) / float(sides) * 2 * kPi;
            Vec3 unit{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            Vec3 p = centre + turn * Vec3{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z};
            positions.push_back(p);
            vertex(p, (turn * Vec3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}).normalized(), unit);
        }
    }
    auto at = [&](int r, int s) { return std::uint32_t(r * (sides + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            for (auto tri : {std::array{a, c, b}, std::array{b, c, d}}) {
                Vec3 p0 = positions[tri[0]], p1 = positions[tri[1]], p2 = positions[tri[2]];
                Vec3 n = Vec3::cross(p1 - p0, p2 - p0);
                if (n.lengthSquared() < 1e-14f) continue;  // the pole's slivers
                // The game's front faces turn clockwise, so the cross product of their edges points out.
                if (Vec3::dot(n, p0 - centre) < 0) std::swap(tri[1], tri[2]);
                for (std::uint32_t i : tri) indices.push_back(base + i);
            }
        }
}

// The file's space: mirrored in z, so rotations become (-x, -y, z, w) and triangles turn over.
inline std::array<float, 3> mirrored(Vec3 v) { return {v.x, v.y, -v.z}; }
inline std::array<float, 4> mirrored(Quat q) { return {-q.x, -q.y, q.z, q.w}; }
template <class T>
void put(std::vector<float>& to, T value) {
    auto m = mirrored(value);
    to.insert(to.end(), m.begin(), m.end());
}

/// Triangles as the file wants them: the mirror turns each over.
inline std::vector<std::uint32_t> turnedOver(const std::vector<std::uint32_t>& indices) {
    std::vector<std::uint32_t> out;
    for (size_t t = 0; t + 2 < indices.size(); t += 3)
        out.insert(out.end(), {indices[t], indices[t + 2], indices[t + 1]});
    return out;
}

/// A flat colour of a model, drawn in the toon look.
struct Paint {
    const char* name;
    float r, g, b;
};

/// The index of the paint called `name` in `paints`; the first when none is.
inline int paintIndex(std::span<const Paint> paints, const std::string& name) {
    for (size_t m = 0; m < paints.size(); ++m)
        if (name == paints[m].name) return int(m);
    return 0;
}

/// A model file being written: its document and its one buffer, saved as `<stem>.gltf` and `<stem>.bin`.
class ModelWriter {
public:
    ModelWriter(std::string stem, const std::string& generator) : stem_(std::move(stem)) {
        doc = {{"asset", {{"version", "2.0"}, {"generator", generator}}}};
    }

    json doc;

    /// The paints as the file's materials, in order.
    void materials(std::span<const Paint> paints) {
        for (const Paint& p : paints)
            doc["materials"].push_back(
                {{"name", p.name},
                 {"pbrMetallicRoughness",
                  {{"baseColorFactor", {p.r, p.g, p.b, 1.0f}}, {"metallicFactor", 0}, {"roughnessFactor", 1}}},
                 {"extras", {{"shader", "Toon"}}}});
    }

    /// `data` as an accessor of `components`-wide elements; `target` 0 leaves the view's target out, and `bounds`
    /// writes the float elements' least and greatest values.
    template <class T>
    int accessor(const std::vector<T>& data, int components, const char* type, int componentType, int target,
                 bool bounds = false) {
        while (bin_.size() % 4) bin_.push_back(0);
        size_t offset = bin_.size();
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(data.data());
        bin_.insert(bin_.end(), bytes, bytes + data.size() * sizeof(T));
        json view = {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", data.size() * sizeof(T)}};
        if (target) view["target"] = target;
        doc["bufferViews"].push_back(view);
        size_t count = data.size() / size_t(components);
        json a = {{"bufferView", doc["bufferViews"].size() - 1},
                  {"componentType", componentType},
                  {"count", count},
                  {"type", type}};
        if constexpr (std::is_same_v<T, float>) {
            if (bounds) {
                std::vector<float> lo(size_t(components), 1e30f), hi(size_t(components), -1e30f);
                for (size_t i = 0; i < data.size(); ++i) {
                    size_t c = i % size_t(components);
                    lo[c] = std::min(lo[c], data[i]);
                    hi[c] = std::max(hi[c], data[i]);
                }
                a["min"] = lo;
                a["max"] = hi;
            }
        }
        doc["accessors"].push_back(a);
        return int(doc["accessors"].size() - 1);
    }

    /// An accessor of `count` zero vectors: no bytes at all.
    int zeros(size_t count) {
        doc["accessors"].push_back(
            {{"componentType", 5126}, {"count", count}, {"type", "VEC3"}, {"min", {0, 0, 0}}, {"max", {0, 0, 0}}});
        return int(doc["accessors"].size() - 1);
    }

    void save(const std::filesystem::path& folder) {
        doc["buffers"] = json::array({{{"uri", stem_ + ".bin"}, {"byteLength", bin_.size()}}});
        std::ofstream(folder / (stem_ + ".gltf")) << doc.dump(1) << "\n";
        std::ofstream(folder / (stem_ + ".bin"), std::ios::binary)
            .write(reinterpret_cast<const char*>(bin_.data()), std::streamsize(bin_.size()));
    }

private:
    std::string stem_;
    std::vector<std::uint8_t> bin_;
};

}  // namespace zel::tools
