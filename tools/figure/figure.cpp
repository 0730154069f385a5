// Writes the toy figure: one skinned body of soft rounded parts (a big head with eyes and a
// mouth, mitten hands, round feet), its face shapes and its clips, as a model file.
//
//     figure OUT_FOLDER     writes OUT_FOLDER/toy_model.gltf and toy_model.bin
//
// The figure is built in the game's space and mirrored into the file's on the way out, so the
// import brings back exactly what is built here.

#include "toy_rig.hpp"

#include "common/model_file.hpp"

#include "engine/math/matrix.hpp"

#include <cmath>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace zel::figure {
namespace {

using tools::json;
using tools::kPi;
constexpr int kBoneCount = int(kBones.size());
constexpr int kShapeCount = int(std::size(kBlendShapes));

int bone(const char* name) {
    for (int i = 0; i < kBoneCount; ++i)
        if (std::strcmp(kBones[size_t(i)].name, name) == 0) return i;
    std::fprintf(stderr, "no bone %s\n", name);
    std::exit(1);
}

Vec3 rest(int b) { return {kBones[size_t(b)].x, kBones[size_t(b)].y, kBones[size_t(b)].z}; }

struct Influence {
    int bone[2] = {0, 0};
    float weight = 1;  ///< Of the first bone; the second takes the rest.
};

/// One material's triangles, with its own vertices.
struct Part {
    explicit Part(std::string m) : material(std::move(m)) {}
    std::string material;
    std::vector<Vec3> positions, normals;
    std::vector<std::array<int, 2>> bones;
    std::vector<float> weights;
    std::vector<std::array<Vec3, kShapeCount>> shapes;
    std::vector<std::uint32_t> indices;  ///< Clockwise seen from outside, as the game draws.
};

using Shape = std::function<void(Vec3 p, std::array<Vec3, kShapeCount>& offsets)>;

/// A smooth blob: a sphere of rings scaled by `radii`, turned by `turn`, skinned by `skin`.
void blob(Part& part, Vec3 centre, Vec3 radii, Quat turn, const std::function<Influence(Vec3 unit)>& skin,
          const Shape& shape = {}, int rings = 14, int sides = 20) {
    auto base = std::uint32_t(part.positions.size());
    tools::blob(part.indices, base, centre, radii, turn, rings, sides, [&](Vec3 p, Vec3 n, Vec3 unit) {
        part.positions.push_back(p);
        part.normals.push_back(n);
        Influence in = skin(unit);
        part.bones.push_back({in.bone[0], in.bone[1]});
        part.weights.push_back(in.weight);
        std::array<Vec3, kShapeCount> offsets{};
        if (shape) shape(p, offsets);
        part.shapes.push_back(offsets);
    });
}

Influence only(int b) { return Influence{{b, b}, 1}; }

float smoothMin(float a, float b, float k) {
    float h = std::clamp(0.5f + 0.5f * (b - a) / k, 0.0f, 1.0f);
    return b + (a - b) * h - k * h * (1 - h);
}

/// A capsule from `a` to `b` whose radius goes from `ra` to `rb`.
float capsule(Vec3 p, Vec3 a, Vec3 b, float ra, float rb) {
    Vec3 ab = b - a;
    float t = std::clamp(Vec3::dot(p - a, ab) / ab.lengthSquared(), 0.0f, 1.0f);
    return (p - (a + ab * t)).length() - (ra + (rb - ra) * t);
}

float ellipsoid(Vec3 p, Vec3 c, Vec3 r) {
    Vec3 q{(p.x - c.x) / r.x, (p.y - c.y) / r.y, (p.z - c.z) / r.z};
    return (q.length() - 1) * std::min(r.x, std::min(r.y, r.z));
}

/// The torso, neck, arms and legs as one smooth surface: limbs melt into the body instead of
/// meeting it at a seam. Traced by surface nets over a signed distance; each vertex follows the
/// bones of the pieces whose surfaces lie nearest, two bones per vertex.
void smoothBody(Part& part) {
    auto ramp = [](float a, float b, float t) {
        float x = std::clamp((t - a) / (b - a), 0.0f, 1.0f);
        return x * x * (3 - 2 * x);
    };
    // Each piece is a shape and the bones that carry it; the surface is their union.
    struct Piece {
        std::function<float(Vec3)> sdf;
        std::function<void(Vec3, std::vector<float>&, float)> skin;
        float blend;  ///< Smooth-union width with what came before; 0 for a hard union.
    };
    std::vector<Piece> pieces;
    int hips = bone("rig:Hips"), spine = bone("rig:Spine"), chest = bone("rig:Chest"), neck = bone("rig:Neck"),
        head = bone("rig:Head");
    pieces.push_back({[](Vec3 p) {
                          return ellipsoid(p, {0, 0.55f, 0}, {0.15f, 0.19f, 0.125f});
                      },
                      [=](Vec3 p, std::vector<float>& w, float k) {
                          float up = ramp(0.46f, 0.54f, p.y), top = ramp(0.6f, 0.67f, p.y);
                          w[size_t(hips)] += k * (1 - up);
                          w[size_t(spine)] += k * up * (1 - top);
                          w[size_t(chest)] += k * top;
                      },
                      0});
    // A limb part from bone b's joint to its child's, sharing weight with the neighbours near each end.
    auto limbPiece = [&](Vec3 from, Vec3 to, float ra, float rb, int b, int parent, int child, float blend) {
        pieces.push_back({[=](Vec3 p) { return capsule(p, from, to, ra, rb); },
                          [=](Vec3 p, std::vector<float>& w, float k) {
                              Vec3 ab = to - from;
                              float t = std::clamp(Vec3::dot(p - from, ab) / ab.lengthSquared(), 0.0f, 1.0f);
                              float start = 0.5f * (1 - ramp(0, 0.3f, t)), end = 0.5f * ramp(0.7f, 1, t);
                              w[size_t(parent)] += k * start;
                              w[size_t(child)] += k * end;
                              w[size_t(b)] += k * (1 - start - end);
                          },
                          blend});
    };
    limbPiece({0, 0.64f, 0}, {0, 0.76f, 0}, 0.055f, 0.045f, neck, chest, head, 0.04f);
    for (std::string side : {"Left", "Right"}) {
        auto b = [&](const char* n) { return bone(("rig:" + side + n).c_str()); };
        float sx = side[0] == 'L' ? -1.0f : 1.0f;
        // Limb parts meet with equal radii, so a hard union leaves a round joint and no bulge.
        limbPiece({sx * 0.1f, 0.655f, 0}, rest(b("UpperArm")), 0.05f, 0.044f, b("Shoulder"), chest, b("UpperArm"),
                  0.03f);
        limbPiece(rest(b("UpperArm")), rest(b("LowerArm")), 0.044f, 0.041f, b("UpperArm"), b("Shoulder"), b("LowerArm"),
                  0);
        limbPiece(rest(b("LowerArm")), rest(b("Hand")), 0.041f, 0.035f, b("LowerArm"), b("UpperArm"), b("Hand"), 0);
        limbPiece(rest(b("UpperLeg")) + Vec3{0, 0.03f, 0}, rest(b("LowerLeg")), 0.066f, 0.056f, b("UpperLeg"), hips,
                  b("LowerLeg"), 0.035f);
        limbPiece(rest(b("LowerLeg")), rest(b("Foot")), 0.056f, 0.05f, b("LowerLeg"), b("UpperLeg"), b("Foot"), 0);
    }
    auto field = [&](Vec3 p) {
        float d = pieces[0].sdf(p);
        for (size_t i = 1; i < pieces.size(); ++i) {
            float e = pieces[i].sdf(p);
            d = pieces[i].blend > 0 ? smoothMin(d, e, pieces[i].blend) : std::min(d, e);
        }
        return d;
    };
    // Bones by the pieces whose surfaces lie nearest: a vertex on the torso stays with the torso's bones
    // even beside an arm, and joints share weight smoothly.
    auto skin = [&](Vec3 p, std::array<int, 2>& bones, float& weight) {
        std::vector<float> d(pieces.size()), w(size_t(kBoneCount), 0);
        float nearest = 1e9f;
        for (size_t i = 0; i < pieces.size(); ++i) nearest = std::min(nearest, d[i] = pieces[i].sdf(p));
        for (size_t i = 0; i < pieces.size(); ++i) pieces[i].skin(p, w, std::exp(-(d[i] - nearest) / 0.008f));
        int first = 0, second = 0;
        for (int i = 0; i < kBoneCount; ++i)
            if (w[size_t(i)] > w[size_t(first)]) first = i;
        second = first == 0 ? 1 : 0;
        for (int i = 0; i < kBoneCount; ++i)
            if (i != first && w[size_t(i)] > w[size_t(second)]) second = i;
        bones = {first, second};
        weight = w[size_t(first)] / (w[size_t(first)] + w[size_t(second)]);
    };
    auto gradient = [&](Vec3 p) {
        const float e = 0.001f;
        return Vec3{field(p + Vec3{e, 0, 0}) - field(p - Vec3{e, 0, 0}),
                    field(p + Vec3{0, e, 0}) - field(p - Vec3{0, e, 0}),
                    field(p + Vec3{0, 0, e}) - field(p - Vec3{0, 0, e})}
            .normalized();
    };

    // The grid's step sets the body's density: at 18 mm the outline stays smooth at the closest framing while the
    // body keeps to about 6,000 triangles, drawn twice a frame (lit and into the shadow map) for each toy.
    const float cell = 0.018f;
    const Vec3 low{-0.36f, 0.04f, -0.17f};
    const int nx = int(0.72f / cell) + 1, ny = int(0.78f / cell) + 1, nz = int(0.34f / cell) + 1;
    auto corner = [&](int i, int j, int k) { return low + Vec3{float(i), float(j), float(k)} * cell; };
    std::vector<float> values(size_t(nx) * ny * nz);
    auto value = [&](int i, int j, int k) -> float& { return values[(size_t(k) * ny + size_t(j)) * nx + size_t(i)]; };
    for (int k = 0; k < nz; ++k)
        for (int j = 0; j < ny; ++j)
            for (int i = 0; i < nx; ++i) value(i, j, k) = field(corner(i, j, k));

    // One vertex per cell that the surface crosses, at the mean of its edges' crossings, pulled onto the surface.
    std::vector<int> vertexOf(size_t(nx) * ny * nz, -1);
    auto cellIndex = [&](int i, int j, int k) { return (size_t(k) * ny + size_t(j)) * nx + size_t(i); };
    const int edges[12][2][3] = {{{0, 0, 0}, {1, 0, 0}}, {{0, 1, 0}, {1, 1, 0}}, {{0, 0, 1}, {1, 0, 1}},
                                 {{0, 1, 1}, {1, 1, 1}}, {{0, 0, 0}, {0, 1, 0}}, {{1, 0, 0}, {1, 1, 0}},
                                 {{0, 0, 1}, {0, 1, 1}}, {{1, 0, 1}, {1, 1, 1}}, {{0, 0, 0}, {0, 0, 1}},
                                 {{1, 0, 0}, {1, 0, 1}}, {{0, 1, 0}, {0, 1, 1}}, {{1, 1, 0}, {1, 1, 1}}};
    auto base = int(part.positions.size());
    for (int k = 0; k + 1 < nz; ++k)
        for (int j = 0; j + 1 < ny; ++j)
            for (int i = 0; i + 1 < nx; ++i) {
                Vec3 sum{};
                int crossings = 0;
                for (const auto& e : edges) {
                    float a = value(i + e[0][0], j + e[0][1], k + e[0][2]);
                    float b = value(i + e[1][0], j + e[1][1], k + e[1][2]);
                    if ((a < 0) == (b < 0)) continue;
                    float t = a / (a - b);
                    Vec3 pa = corner(i + e[0][0], j + e[0][1], k + e[0][2]);
                    Vec3 pb = corner(i + e[1][0], j + e[1][1], k + e[1][2]);
                    sum = sum + pa + (pb - pa) * t;
                    ++crossings;
                }
                if (crossings == 0) continue;
                Vec3 p = sum * (1.0f / float(crossings));
                for (int step = 0; step < 3; ++step) p = p - gradient(p) * field(p);
                vertexOf[cellIndex(i, j, k)] = int(part.positions.size());
                part.positions.push_back(p);
                part.normals.push_back(gradient(p));
                std::array<int, 2> bones{};
                float weight = 1;
                skin(p, bones, weight);
                part.bones.push_back(bones);
                part.weights.push_back(weight);
                part.shapes.push_back({});
            }
    // A quad for every grid edge the surface crosses, joining the four cells around it.
    auto emit = [&](int a, int b, int c, Vec3 outward) {
        std::array<std::uint32_t, 3> tri{std::uint32_t(a), std::uint32_t(b), std::uint32_t(c)};
        Vec3 n = Vec3::cross(part.positions[tri[1]] - part.positions[tri[0]],
                             part.positions[tri[2]] - part.positions[tri[0]]);
        if (n.lengthSquared() < 1e-16f) return;
        if (Vec3::dot(n, outward) < 0) std::swap(tri[1], tri[2]);
        part.indices.insert(part.indices.end(), tri.begin(), tri.end());
    };
    for (int k = 1; k + 1 < nz; ++k)
        for (int j = 1; j + 1 < ny; ++j)
            for (int i = 1; i + 1 < nx; ++i)
                for (int axis = 0; axis < 3; ++axis) {
                    int di = axis == 0, dj = axis == 1, dk = axis == 2;
                    float a = value(i, j, k), b = value(i + di, j + dj, k + dk);
                    if ((a < 0) == (b < 0)) continue;
                    // The four cells sharing this edge.
                    int q[4][3];
                    if (axis == 0) {
                        int c[4][3] = {{i, j - 1, k - 1}, {i, j, k - 1}, {i, j, k}, {i, j - 1, k}};
                        std::memcpy(q, c, sizeof q);
                    } else if (axis == 1) {
                        int c[4][3] = {{i - 1, j, k - 1}, {i, j, k - 1}, {i, j, k}, {i - 1, j, k}};
                        std::memcpy(q, c, sizeof q);
                    } else {
                        int c[4][3] = {{i - 1, j - 1, k}, {i, j - 1, k}, {i, j, k}, {i - 1, j, k}};
                        std::memcpy(q, c, sizeof q);
                    }
                    int v[4];
                    bool ok = true;
                    for (int n = 0; n < 4; ++n) {
                        v[n] = vertexOf[cellIndex(q[n][0], q[n][1], q[n][2])];
                        ok = ok && v[n] >= 0;
                    }
                    if (!ok) continue;
                    Vec3 mid = corner(i, j, k) + Vec3{float(di), float(dj), float(dk)} * (cell * 0.5f);
                    Vec3 outward = gradient(mid);
                    emit(v[0], v[1], v[2], outward);
                    emit(v[0], v[2], v[3], outward);
                }
    (void)base;
}

std::vector<Part> buildBody() {
    Part body("Body"), skin("Skin"), mitten("Mitten"), eye("Eye"), mouth("Mouth"), cheek("Cheek");
    int neck = bone("rig:Neck"), head = bone("rig:Head");
    smoothBody(body);
    // The big head, and its face: the head's front carries the mouth's and the eyes' shapes.
    Vec3 headCentre{0, 0.90f, 0};
    blob(
        skin, headCentre, {0.21f, 0.19f, 0.19f}, Quat::identity(),
        [&](Vec3 u) {
            return u.y < -0.8f ? Influence{{head, neck}, 0.7f} : only(head);
        },
        {}, 18, 28);
    Vec3 mouthAt{0, 0.845f, 0.178f};
    blob(
        mouth, mouthAt, {0.045f, 0.014f, 0.012f}, Quat::euler(-12, 0, 0), [&](Vec3) { return only(head); },
        [&](Vec3 p, std::array<Vec3, kShapeCount>& o) {
            float side = (p.x - mouthAt.x) / 0.045f;  // -1 at the left corner, 1 at the right
            float corners = side * side;
            o[0] = {0, 0.018f * corners - 0.004f, 0};          // Smile: corners up
            o[1] = {0, -0.016f * corners + 0.004f, 0};         // Frown: corners down
            o[3] = {0, (p.y - mouthAt.y) * 1.6f - 0.006f, 0};  // Open: taller, dropping a little
        });
    for (const char* name : {"rig:LeftEye", "rig:RightEye"}) {
        int e = bone(name);
        Vec3 c = rest(e);
        blob(
            eye, c, {0.028f, 0.04f, 0.014f}, Quat::identity(), [&](Vec3) { return only(e); },
            [&](Vec3 p, std::array<Vec3, kShapeCount>& o) {
                o[2] = {0, (c.y - p.y) * 0.92f, 0};           // Blink: squashed to a line
                o[0] = {0, (c.y - p.y) * 0.25f + 0.004f, 0};  // a smile narrows the eyes a little
            },
            10, 14);
        float side = c.x < 0 ? -1.0f : 1.0f;
        blob(
            cheek, {side * 0.12f, 0.85f, 0.15f}, {0.03f, 0.02f, 0.008f}, Quat::euler(0, side * 38, 0),
            [&](Vec3) { return only(head); }, {}, 6, 10);
    }
    // Arms and legs, resting slightly bent, with mitten hands and round feet.
    for (const char* side : {"Left", "Right"}) {
        auto b = [&](const char* n) { return bone((std::string("rig:") + side + n).c_str()); };
        float s = side[0] == 'L' ? -1.0f : 1.0f;
        Vec3 hand = rest(b("Hand")), dir = (hand - rest(b("LowerArm"))).normalized();
        blob(mitten, hand + dir * 0.045f, {0.05f, 0.065f, 0.035f}, Quat::fromToRotation(Vec3::down(), dir),
             [&](Vec3 u) {
                 return u.y > 0.6f ? Influence{{b("Hand"), b("LowerArm")}, 0.7f} : only(b("Hand"));
             });
        blob(
            mitten, hand + dir * 0.03f + Vec3{-s * 0.005f, 0, 0.04f}, {0.018f, 0.03f, 0.018f}, Quat::euler(-35, 0, 0),
            [&](Vec3) { return only(b("Hand")); }, {}, 8, 10);
        Vec3 foot = rest(b("Foot"));
        blob(mitten, foot + Vec3{s * 0.005f, -0.025f, 0.04f}, {0.06f, 0.04f, 0.095f}, Quat::identity(), [&](Vec3 u) {
            return u.y > 0.7f ? Influence{{b("Foot"), b("LowerLeg")}, 0.7f} : only(b("Foot"));
        });
    }
    return {body, skin, mitten, eye, mouth, cheek};
}

// Clips: a few keys of local rotations (degrees, from the rest pose) per bone.
struct Key {
    float time;
    Vec3 euler;
};
struct Track {
    const char* bone;
    std::vector<Key> keys;
};
struct ShapeTrack {
    int shape;
    std::vector<std::pair<float, float>> keys;  ///< Time, weight 0..1.
};
struct Clip {
    const char* name;
    float length;
    std::vector<Track> tracks;
    std::vector<std::pair<float, Vec3>> hips;  ///< Time, offset from rest.
    std::vector<ShapeTrack> shapes;
};

// Arms hang down and out: turning about z raises them (+z for the right arm, -z for the left);
// turning about -x swings a limb forward.
std::vector<Clip> clips() {
    return {
        {"Idle",
         2.0f,
         {{"rig:Spine", {{0, {0, 0, 0}}, {1, {-2.5f, 0, 0}}, {2, {0, 0, 0}}}},
          {"rig:Head", {{0, {0, 0, 2}}, {1, {2, 0, -2}}, {2, {0, 0, 2}}}},
          {"rig:LeftUpperArm", {{0, {0, 0, 2}}, {1, {0, 0, -3}}, {2, {0, 0, 2}}}},
          {"rig:RightUpperArm", {{0, {0, 0, -2}}, {1, {0, 0, 3}}, {2, {0, 0, -2}}}}},
         {{0, {0, 0, 0}}, {1, {0, -0.006f, 0}}, {2, {0, 0, 0}}},
         {{2, {{0, 0}, {1.2f, 0}, {1.28f, 1}, {1.36f, 0}, {2, 0}}}}},
        {"Walk",
         1.0f,
         {{"rig:LeftUpperLeg", {{0, {-25, 0, 0}}, {0.5f, {25, 0, 0}}, {1, {-25, 0, 0}}}},
          {"rig:RightUpperLeg", {{0, {25, 0, 0}}, {0.5f, {-25, 0, 0}}, {1, {25, 0, 0}}}},
          {"rig:LeftLowerLeg",
           {{0, {5, 0, 0}}, {0.25f, {10, 0, 0}}, {0.5f, {35, 0, 0}}, {0.75f, {15, 0, 0}}, {1, {5, 0, 0}}}},
          {"rig:RightLowerLeg",
           {{0, {35, 0, 0}}, {0.25f, {15, 0, 0}}, {0.5f, {5, 0, 0}}, {0.75f, {10, 0, 0}}, {1, {35, 0, 0}}}},
          {"rig:LeftUpperArm", {{0, {20, 0, 0}}, {0.5f, {-20, 0, 0}}, {1, {20, 0, 0}}}},
          {"rig:RightUpperArm", {{0, {-20, 0, 0}}, {0.5f, {20, 0, 0}}, {1, {-20, 0, 0}}}},
          {"rig:Chest", {{0, {0, 6, 0}}, {0.5f, {0, -6, 0}}, {1, {0, 6, 0}}}}},
         {{0, {0, 0, 0}}, {0.25f, {0, 0.02f, 0}}, {0.5f, {0, 0, 0}}, {0.75f, {0, 0.02f, 0}}, {1, {0, 0, 0}}},
         {}},
        {"Wave",
         1.6f,
         {{"rig:RightUpperArm", {{0, {0, 0, 0}}, {0.3f, {0, 0, 120}}, {1.3f, {0, 0, 120}}, {1.6f, {0, 0, 0}}}},
          {"rig:RightLowerArm",
           {{0, {0, 0, 0}},
            {0.3f, {0, 0, 20}},
            {0.55f, {0, 0, -10}},
            {0.8f, {0, 0, 20}},
            {1.05f, {0, 0, -10}},
            {1.3f, {0, 0, 20}},
            {1.6f, {0, 0, 0}}}},
          {"rig:Head", {{0, {0, 0, 0}}, {0.3f, {0, 0, -8}}, {1.3f, {0, 0, -8}}, {1.6f, {0, 0, 0}}}}},
         {},
         {{0, {{0, 0}, {0.3f, 1}, {1.3f, 1}, {1.6f, 0}}}}},
        {"Cheer",
         1.2f,
         {{"rig:LeftUpperArm", {{0, {0, 0, 0}}, {0.3f, {0, 0, -150}}, {0.9f, {0, 0, -150}}, {1.2f, {0, 0, 0}}}},
          {"rig:RightUpperArm", {{0, {0, 0, 0}}, {0.3f, {0, 0, 150}}, {0.9f, {0, 0, 150}}, {1.2f, {0, 0, 0}}}},
          {"rig:LeftLowerLeg",
           {{0, {0, 0, 0}}, {0.15f, {30, 0, 0}}, {0.45f, {0, 0, 0}}, {1.05f, {30, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {"rig:RightLowerLeg",
           {{0, {0, 0, 0}}, {0.15f, {30, 0, 0}}, {0.45f, {0, 0, 0}}, {1.05f, {30, 0, 0}}, {1.2f, {0, 0, 0}}}},
          {"rig:Head", {{0, {0, 0, 0}}, {0.45f, {-12, 0, 0}}, {0.9f, {-12, 0, 0}}, {1.2f, {0, 0, 0}}}}},
         {{0, {0, 0, 0}},
          {0.15f, {0, -0.03f, 0}},
          {0.45f, {0, 0.12f, 0}},
          {0.75f, {0, 0.12f, 0}},
          {1.05f, {0, -0.03f, 0}},
          {1.2f, {0, 0, 0}}},
         {{0, {{0, 0}, {0.2f, 1}, {1.0f, 1}, {1.2f, 0}}}, {3, {{0, 0}, {0.3f, 0.7f}, {0.9f, 0.7f}, {1.2f, 0}}}}},
        {"Stretch",
         3.0f,
         {{"rig:LeftUpperArm", {{0, {0, 0, 0}}, {1, {0, 0, -165}}, {2, {0, 0, -165}}, {3, {0, 0, 0}}}},
          {"rig:RightUpperArm", {{0, {0, 0, 0}}, {1, {0, 0, 165}}, {2, {0, 0, 165}}, {3, {0, 0, 0}}}},
          {"rig:LeftLowerArm", {{0, {0, 0, 0}}, {1, {0, 0, -15}}, {2, {0, 0, -15}}, {3, {0, 0, 0}}}},
          {"rig:RightLowerArm", {{0, {0, 0, 0}}, {1, {0, 0, 15}}, {2, {0, 0, 15}}, {3, {0, 0, 0}}}},
          {"rig:Spine", {{0, {0, 0, 0}}, {1, {8, 0, 0}}, {2, {8, 0, 0}}, {3, {0, 0, 0}}}},
          {"rig:Chest", {{0, {0, 0, 0}}, {1, {6, 0, 0}}, {1.5f, {6, 0, 4}}, {2, {6, 0, -4}}, {3, {0, 0, 0}}}},
          {"rig:Head", {{0, {0, 0, 0}}, {1, {-15, 0, 0}}, {2, {-15, 0, 0}}, {3, {0, 0, 0}}}}},
         {{0, {0, 0, 0}}, {1, {0, 0.02f, 0}}, {2, {0, 0.02f, 0}}, {3, {0, 0, 0}}},
         {{2, {{0, 0}, {0.9f, 0}, {1.1f, 1}, {1.9f, 1}, {2.1f, 0}, {3, 0}}},
          {3, {{0, 0}, {1, 0.8f}, {2, 0.8f}, {3, 0}}}}},
    };
}

void write(const std::filesystem::path& folder) {
    tools::ModelWriter w("toy_model", "zelvoria figure");
    json& d = w.doc;
    // Materials: soft toon colours; the body colour is the one a level tints.
    const tools::Paint paints[] = {{"Body", 0.98f, 0.55f, 0.35f},   {"Skin", 1.0f, 0.86f, 0.72f},
                                   {"Mitten", 0.98f, 0.98f, 0.95f}, {"Eye", 0.12f, 0.1f, 0.14f},
                                   {"Mouth", 0.55f, 0.16f, 0.2f},   {"Cheek", 1.0f, 0.6f, 0.62f}};
    w.materials(paints);
    // Nodes: 0 is the body's mesh, then the bones in table order.
    d["nodes"].push_back({{"name", "Body"}, {"mesh", 0}, {"skin", 0}});
    for (int b = 0; b < kBoneCount; ++b) {
        const BoneSpec& s = kBones[size_t(b)];
        Vec3 local = s.parent < 0 ? rest(b) : rest(b) - rest(s.parent);
        json node = {{"name", s.name}, {"translation", tools::mirrored(local)}};
        for (int c = 0; c < kBoneCount; ++c)
            if (kBones[size_t(c)].parent == b) node["children"].push_back(c + 1);
        d["nodes"].push_back(node);
    }
    d["scenes"] = json::array({{{"name", "Toy"}, {"nodes", {0, 1}}}});
    d["scene"] = 0;
    // The skin: bones keep the model's axes at rest, so each bind matrix only moves back.
    std::vector<float> ibm;
    json joints = json::array();
    for (int b = 0; b < kBoneCount; ++b) {
        Mat4 m = Mat4::translation(rest(b) * -1.0f);
        m.at(2, 3) = -m.at(2, 3);  // mirrored: only the translation's z changes sign
        ibm.insert(ibm.end(), m.m, m.m + 16);
        joints.push_back(b + 1);
    }
    d["skins"] = json::array({{{"name", "Rig"},
                               {"joints", joints},
                               {"skeleton", 1},
                               {"inverseBindMatrices", w.accessor(ibm, 16, "MAT4", 5126, 0)}}});
    // The mesh: one primitive per material, each with every face shape.
    json primitives = json::array();
    std::vector<Part> parts = buildBody();
    for (const Part& part : parts) {
        std::vector<float> pos, nor, wei;
        std::vector<std::uint16_t> joi;
        for (size_t i = 0; i < part.positions.size(); ++i) {
            tools::put(pos, part.positions[i]);
            tools::put(nor, part.normals[i]);
            auto [b0, b1] = part.bones[i];
            float w0 = part.weights[i];
            if (b0 == b1 || w0 >= 1) {
                joi.insert(joi.end(), {std::uint16_t(b0), 0, 0, 0});
                wei.insert(wei.end(), {1, 0, 0, 0});
            } else {
                joi.insert(joi.end(), {std::uint16_t(b0), std::uint16_t(b1), 0, 0});
                wei.insert(wei.end(), {w0, 1 - w0, 0, 0});
            }
        }
        json targets = json::array();
        for (int s = 0; s < kShapeCount; ++s) {
            std::vector<float> off;
            bool moves = false;
            for (const auto& o : part.shapes) {
                tools::put(off, o[size_t(s)]);
                moves |= o[size_t(s)].lengthSquared() > 0;
            }
            int accessor = moves ? w.accessor(off, 3, "VEC3", 5126, 34962, true) : w.zeros(part.positions.size());
            targets.push_back({{"POSITION", accessor}});
        }
        primitives.push_back({{"attributes",
                               {{"POSITION", w.accessor(pos, 3, "VEC3", 5126, 34962, true)},
                                {"NORMAL", w.accessor(nor, 3, "VEC3", 5126, 34962)},
                                {"JOINTS_0", w.accessor(joi, 4, "VEC4", 5123, 34962)},
                                {"WEIGHTS_0", w.accessor(wei, 4, "VEC4", 5126, 34962)}}},
                              {"indices", w.accessor(tools::turnedOver(part.indices), 1, "SCALAR", 5125, 34963)},
                              {"material", tools::paintIndex(paints, part.material)},
                              {"targets", targets}});
    }
    json names = json::array();
    for (const char* n : kBlendShapes) names.push_back(n);
    d["meshes"] = json::array({{{"name", "Body"}, {"primitives", primitives}, {"extras", {{"targetNames", names}}}}});
    // Clips.
    for (const Clip& clip : clips()) {
        json anim = {{"name", clip.name}, {"channels", json::array()}, {"samplers", json::array()}};
        auto channel = [&](int node, const char* path, std::vector<float> times, std::vector<float> values,
                           const char* type, int components) {
            int input = w.accessor(times, 1, "SCALAR", 5126, 0, true);
            int output = w.accessor(values, components, type, 5126, 0);
            anim["samplers"].push_back({{"input", input}, {"output", output}, {"interpolation", "LINEAR"}});
            anim["channels"].push_back(
                {{"sampler", anim["samplers"].size() - 1}, {"target", {{"node", node}, {"path", path}}}});
        };
        for (const Track& t : clip.tracks) {
            std::vector<float> times, values;
            for (const Key& k : t.keys) {
                times.push_back(k.time);
                tools::put(values, Quat::euler(k.euler));
            }
            channel(bone(t.bone) + 1, "rotation", times, values, "VEC4", 4);
        }
        if (!clip.hips.empty()) {
            std::vector<float> times, values;
            Vec3 base = rest(bone("rig:Hips"));
            for (auto& [time, offset] : clip.hips) {
                times.push_back(time);
                tools::put(values, base + offset);
            }
            channel(bone("rig:Hips") + 1, "translation", times, values, "VEC3", 3);
        }
        if (!clip.shapes.empty()) {
            // Morph weights are keyed all together; gather every time any shape is keyed at.
            std::vector<float> times;
            for (const ShapeTrack& s : clip.shapes)
                for (auto& k : s.keys) times.push_back(k.first);
            std::sort(times.begin(), times.end());
            times.erase(std::unique(times.begin(), times.end()), times.end());
            std::vector<float> values;
            for (float t : times)
                for (int s = 0; s < kShapeCount; ++s) {
                    float v = 0;
                    for (const ShapeTrack& track : clip.shapes) {
                        if (track.shape != s) continue;
                        for (size_t k = 0; k + 1 < track.keys.size(); ++k) {
                            auto [t0, v0] = track.keys[k];
                            auto [t1, v1] = track.keys[k + 1];
                            if (t >= t0 && t <= t1) v = t1 > t0 ? v0 + (v1 - v0) * (t - t0) / (t1 - t0) : v1;
                        }
                    }
                    values.push_back(v);
                }
            channel(0, "weights", times, values, "SCALAR", 1);
        }
        d["animations"].push_back(anim);
    }
    w.save(folder);
}

}  // namespace
}  // namespace zel::figure

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: figure OUT_FOLDER\n");
        return 2;
    }
    std::filesystem::create_directories(argv[1]);
    zel::figure::write(argv[1]);
    return 0;
}
