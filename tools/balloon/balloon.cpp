// Writes the party balloon of "Happy balloon": a round balloon with a face, as a model file.
// Its one mesh carries the face's shapes: "Mouth_Pos" (a smile), "Mouth_Neg" (a frown with
// worried brows) and "Blush" (rosy cheeks that swell).
//
//     balloon OUT_FOLDER     writes OUT_FOLDER/balloon_model.gltf and balloon_model.bin
//
// The balloon faces -z, toward the camera of a level; it is built in the game's space and
// mirrored into the file's on the way out, so the import brings back exactly what is built here.

#include "common/model_file.hpp"

#include <array>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zel::balloon {
namespace {

using tools::json;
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

/// A smooth blob (see tools::blob); `shape` gives each vertex its offsets.
void blob(Part& part, Vec3 centre, Vec3 radii, Quat turn, const Shape& shape = {}, int rings = 14, int sides = 20) {
    auto base = std::uint32_t(part.positions.size());
    tools::blob(part.indices, base, centre, radii, turn, rings, sides, [&](Vec3 p, Vec3 n, Vec3) {
        part.positions.push_back(p);
        part.normals.push_back(n);
        Offsets offsets{};
        if (shape) shape(p, offsets);
        part.shapes.push_back(offsets);
    });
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

void write(const std::filesystem::path& folder) {
    tools::ModelWriter w("balloon_model", "zelvoria balloon");
    json& d = w.doc;
    const tools::Paint paints[] = {{"Balloon", 0.96f, 0.6f, 0.55f},
                                   {"Shine", 1.0f, 0.97f, 0.95f},
                                   {"Eye", 0.16f, 0.12f, 0.18f},
                                   {"Mouth", 0.55f, 0.16f, 0.22f},
                                   {"Cheek", 1.0f, 0.42f, 0.5f}};
    w.materials(paints);
    d["nodes"] = json::array({{{"name", "Face"}, {"mesh", 0}}});
    d["scenes"] = json::array({{{"name", "Balloon"}, {"nodes", {0}}}});
    d["scene"] = 0;
    json primitives = json::array();
    for (const Part& part : build()) {
        std::vector<float> pos, nor;
        for (size_t i = 0; i < part.positions.size(); ++i) {
            tools::put(pos, part.positions[i]);
            tools::put(nor, part.normals[i]);
        }
        json targets = json::array();
        for (int s = 0; s < kShapeCount; ++s) {
            std::vector<float> off;
            for (const Offsets& o : part.shapes) tools::put(off, o[size_t(s)]);
            targets.push_back({{"POSITION", w.accessor(off, 3, "VEC3", 5126, 34962, true)}});
        }
        primitives.push_back({{"attributes",
                               {{"POSITION", w.accessor(pos, 3, "VEC3", 5126, 34962, true)},
                                {"NORMAL", w.accessor(nor, 3, "VEC3", 5126, 34962, true)}}},
                              {"indices", w.accessor(tools::turnedOver(part.indices), 1, "SCALAR", 5125, 34963)},
                              {"material", tools::paintIndex(paints, part.material)},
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
