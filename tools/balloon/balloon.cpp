// Writes the party balloon of "Happy balloon": a round balloon with a face, as a model file.
// Its one mesh carries the face's shapes: "Mouth_Pos" (a smile), "Mouth_Neg" (a frown with
// worried brows) and "Blush" (rosy cheeks that swell).
//
//     balloon OUT_FOLDER     writes OUT_FOLDER/balloon_model.gltf and balloon_model.bin
//
// The balloon faces -z, toward the camera of a level; it is built in the game's space and
// mirrored into the file's on the way out, so the import brings back exactly what is built here.

#include "engine/math/quat.hpp"
#include "engine/math/vector.hpp"

#include <nlohmann/json.hpp>

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

namespace zel::balloon {
namespace {

using json = nlohmann::json;
constexpr float kPi = 3.14159265f;
constexpr const char* kShapes[] = {"Mouth_Pos", "Mouth_Neg", "Blush"};
constexpr int kShapeCount = int(std::size(kShapes));
constexpr Vec3 kRadii{0.5f, 0.58f, 0.46f};  ///< The balloon's body, centred on the model's origin.

using Offsets = std::array<Vec3, kShapeCount>;
using Shape = std::function<void(Vec3 p, Offsets& offsets)>;

/// One material's triangles, with its own vertices.
struct Part {
    std::string material;
    std::vector<Vec3> positions, normals;
    std::vector<Offsets> shapes;
    std::vector<std::uint32_t> indices;  ///< Clockwise seen from outside, as the game draws.
};

/// A smooth blob: a sphere of rings scaled by `radii` and turned by `turn`; `shape` gives each vertex its offsets.
void blob(Part& part, Vec3 centre, Vec3 radii, Quat turn, const Shape& shape = {}, int rings = 14, int sides = 20) {
    auto base = std::uint32_t(part.positions.size());
    for (int r = 0; r <= rings; ++r) {
        float theta = float(r) / float(rings) * kPi;
        for (int s = 0; s <= sides; ++s) {
            float phi = float(s) / float(sides) * 2 * kPi;
            Vec3 unit{std::sin(theta) * std::cos(phi), -std::cos(theta), std::sin(theta) * std::sin(phi)};
            Vec3 p = centre + turn * Vec3{unit.x * radii.x, unit.y * radii.y, unit.z * radii.z};
            part.positions.push_back(p);
            part.normals.push_back((turn * Vec3{unit.x / radii.x, unit.y / radii.y, unit.z / radii.z}).normalized());
            Offsets offsets{};
            if (shape) shape(p, offsets);
            part.shapes.push_back(offsets);
        }
    }
    auto at = [&](int r, int s) { return base + std::uint32_t(r * (sides + 1) + s); };
    for (int r = 0; r < rings; ++r)
        for (int s = 0; s < sides; ++s) {
            std::uint32_t a = at(r, s), b = at(r, s + 1), c = at(r + 1, s), d = at(r + 1, s + 1);
            for (auto tri : {std::array{a, c, b}, std::array{b, c, d}}) {
                Vec3 p0 = part.positions[tri[0]], p1 = part.positions[tri[1]], p2 = part.positions[tri[2]];
                Vec3 n = Vec3::cross(p1 - p0, p2 - p0);
                if (n.lengthSquared() < 1e-14f) continue;  // the pole's slivers
                // The game's front faces turn clockwise, so the cross product of their edges points out.
                if (Vec3::dot(n, p0 - centre) < 0) std::swap(tri[1], tri[2]);
                part.indices.insert(part.indices.end(), tri.begin(), tri.end());
            }
        }
}

/// The point of the balloon's front at (x, y), `lift` units out from its skin.
Vec3 front(float x, float y, float lift) {
    float inside = 1 - x * x / (kRadii.x * kRadii.x) - y * y / (kRadii.y * kRadii.y);
    Vec3 p{x, y, -kRadii.z * std::sqrt(std::max(inside, 0.0f))};
    Vec3 n = Vec3{p.x / (kRadii.x * kRadii.x), p.y / (kRadii.y * kRadii.y), p.z / (kRadii.z * kRadii.z)}.normalized();
    return p + n * lift;
}

std::vector<Part> build() {
    Part body, shine, eye, mouth, cheek;
    body.material = "Balloon", shine.material = "Shine", eye.material = "Eye";
    mouth.material = "Mouth", cheek.material = "Cheek";
    blob(body, {0, 0, 0}, kRadii, Quat::identity(), {}, 24, 36);
    // The knot under the balloon, pinched toward it.
    blob(body, {0, -0.6f, 0}, {0.07f, 0.05f, 0.07f}, Quat::identity(), {}, 8, 12);
    blob(shine, front(-0.24f, 0.3f, 0.0f), {0.09f, 0.05f, 0.02f}, Quat::euler(0, 0, -40), {}, 8, 12);
    // The mouth: a soft bar whose corners curl up for a smile and down for a frown.
    Vec3 mouthAt = front(0, -0.16f, 0.005f);
    blob(
        mouth, mouthAt, {0.15f, 0.032f, 0.03f}, Quat::euler(12, 0, 0),
        [&](Vec3 p, Offsets& o) {
            float side = (p.x - mouthAt.x) / 0.15f;  // -1 at one corner, 1 at the other
            float bow = side * side;
            o[0] = {p.x * 0.12f, 0.1f * bow - 0.035f, -0.01f * bow};  // Smile: wider, corners up
            o[1] = {p.x * -0.1f, -0.085f * bow + 0.03f, 0};           // Frown: narrower, corners down
        },
        10, 24);
    for (float side : {-1.0f, 1.0f}) {
        // Eyes, that narrow into happy crescents with the smile.
        Vec3 e = front(side * 0.16f, 0.1f, 0.005f);
        blob(
            eye, e, {0.045f, 0.07f, 0.025f}, Quat::identity(),
            [&](Vec3 p, Offsets& o) {
                o[0] = {0, (e.y - p.y) * 0.45f + 0.01f, 0};
            },
            10, 14);
        // Brows: raised a little by the smile, worried (inner ends up) by the frown.
        Vec3 b = front(side * 0.17f, 0.23f, 0.005f);
        blob(
            eye, b, {0.065f, 0.016f, 0.015f}, Quat::identity(),
            [&](Vec3 p, Offsets& o) {
                float inner = 1 - (p.x - b.x) * side / 0.065f;  // 2 at the inner end, 0 at the outer
                o[0] = {0, 0.02f, 0};
                o[1] = {0, 0.03f * inner - 0.01f, 0};
            },
            6, 12);
        // Cheeks: small at rest, round and rosy when rubbed.
        Vec3 c = front(side * 0.3f, -0.06f, 0.0f);
        blob(
            cheek, c, {0.045f, 0.03f, 0.012f}, Quat::euler(0, side * -35, 0),
            [&](Vec3 p, Offsets& o) {
                o[2] = (p - c) * 1.1f + Vec3{0, 0, -0.008f};
            },
            8, 12);
    }
    return {body, shine, eye, mouth, cheek};
}

/// The model file's buffer and document.
class Writer {
public:
    json doc = {{"asset", {{"version", "2.0"}, {"generator", "zelvoria balloon"}}}};

    int accessor(const std::vector<float>& data, int components, const char* type, int target) {
        return add(data.data(), data.size() * sizeof(float), data.size() / size_t(components), 5126, type, target,
                   bounds(data, components));
    }
    int indices(const std::vector<std::uint32_t>& data) {
        return add(data.data(), data.size() * 4, data.size(), 5125, "SCALAR", 34963, {});
    }
    void save(const std::filesystem::path& folder) {
        doc["buffers"] = json::array({{{"uri", "balloon_model.bin"}, {"byteLength", bin_.size()}}});
        std::ofstream(folder / "balloon_model.gltf") << doc.dump(1) << "\n";
        std::ofstream(folder / "balloon_model.bin", std::ios::binary)
            .write(reinterpret_cast<const char*>(bin_.data()), std::streamsize(bin_.size()));
    }

private:
    static json bounds(const std::vector<float>& data, int components) {
        std::vector<float> lo(size_t(components), 1e30f), hi(size_t(components), -1e30f);
        for (size_t i = 0; i < data.size(); ++i) {
            size_t c = i % size_t(components);
            lo[c] = std::min(lo[c], data[i]);
            hi[c] = std::max(hi[c], data[i]);
        }
        return {{"min", lo}, {"max", hi}};
    }
    int add(const void* data, size_t bytes, size_t count, int componentType, const char* type, int target,
            const json& minMax) {
        while (bin_.size() % 4) bin_.push_back(0);
        size_t offset = bin_.size();
        const auto* b = static_cast<const std::uint8_t*>(data);
        bin_.insert(bin_.end(), b, b + bytes);
        doc["bufferViews"].push_back(
            {{"buffer", 0}, {"byteOffset", offset}, {"byteLength", bytes}, {"target", target}});
        json a = {{"bufferView", doc["bufferViews"].size() - 1},
                  {"componentType", componentType},
                  {"count", count},
                  {"type", type}};
        if (!minMax.is_null()) a.update(minMax);
        doc["accessors"].push_back(a);
        return int(doc["accessors"].size() - 1);
    }
    std::vector<std::uint8_t> bin_;
};

// The file's space: mirrored in z, so triangles turn over.
void put(std::vector<float>& to, Vec3 v) { to.insert(to.end(), {v.x, v.y, -v.z}); }

void write(const std::filesystem::path& folder) {
    Writer w;
    json& d = w.doc;
    struct Paint {
        const char* name;
        float r, g, b;
    };
    const Paint paints[] = {{"Balloon", 0.96f, 0.6f, 0.55f},
                            {"Shine", 1.0f, 0.97f, 0.95f},
                            {"Eye", 0.16f, 0.12f, 0.18f},
                            {"Mouth", 0.55f, 0.16f, 0.22f},
                            {"Cheek", 1.0f, 0.42f, 0.5f}};
    for (const Paint& p : paints)
        d["materials"].push_back(
            {{"name", p.name},
             {"pbrMetallicRoughness",
              {{"baseColorFactor", {p.r, p.g, p.b, 1.0f}}, {"metallicFactor", 0}, {"roughnessFactor", 1}}},
             {"extras", {{"shader", "Toon"}}}});
    d["nodes"] = json::array({{{"name", "Face"}, {"mesh", 0}}});
    d["scenes"] = json::array({{{"name", "Balloon"}, {"nodes", {0}}}});
    d["scene"] = 0;
    json primitives = json::array();
    for (const Part& part : build()) {
        std::vector<float> pos, nor;
        for (size_t i = 0; i < part.positions.size(); ++i) {
            put(pos, part.positions[i]);
            put(nor, part.normals[i]);
        }
        std::vector<std::uint32_t> idx;
        for (size_t t = 0; t + 2 < part.indices.size(); t += 3)
            idx.insert(idx.end(), {part.indices[t], part.indices[t + 2], part.indices[t + 1]});
        json targets = json::array();
        for (int s = 0; s < kShapeCount; ++s) {
            std::vector<float> off;
            for (const Offsets& o : part.shapes) put(off, o[size_t(s)]);
            targets.push_back({{"POSITION", w.accessor(off, 3, "VEC3", 34962)}});
        }
        int material = 0;
        for (size_t m = 0; m < std::size(paints); ++m)
            if (part.material == paints[m].name) material = int(m);
        primitives.push_back(
            {{"attributes",
              {{"POSITION", w.accessor(pos, 3, "VEC3", 34962)}, {"NORMAL", w.accessor(nor, 3, "VEC3", 34962)}}},
             {"indices", w.indices(idx)},
             {"material", material},
             {"targets", targets}});
    }
    json names = json::array();
    for (const char* n : kShapes) names.push_back(n);
    d["meshes"] = json::array({{{"name", "Face"}, {"primitives", primitives}, {"extras", {{"targetNames", names}}}}});
    w.save(folder);
}

}  // namespace
}  // namespace zel::balloon

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: balloon OUT_FOLDER\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    zel::balloon::write(argv[1]);
    return 0;
}
