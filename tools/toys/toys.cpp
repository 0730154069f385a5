// Writes the round toy animals of the pet salon and the party morning as part files: each a
// handful of spheres and capsules in the game's palette, with the same button eyes and glints.
//
//     toys OUT_FOLDER     writes OUT_FOLDER/salon_rabbit.yaml, salon_dog.yaml, party_bear.yaml and
//                         party_hoop.yaml
//
// Every animal faces -z, toward a level's camera, and stands on y = 0.

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct V {
    float x = 0, y = 0, z = 0;
};

std::string num(float v) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", double(v));
    return text;
}

std::string vec(V v) { return "[" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + "]"; }

/// One part: a shape in a material, or a group of parts.
struct Part {
    std::string name;
    V position, rotation, scale{1, 1, 1};
    std::string shape;                    // Sphere, Capsule, Cylinder, Cube; empty for a group
    std::string material;                 // a name under materials/
    std::vector<std::string> components;  // more components, as YAML flow items
    std::vector<Part> children;
    std::string comment;
};

Part shape(std::string name, V at, V size, std::string material, std::string kind = "Sphere", V turn = {}) {
    Part p;
    p.name = std::move(name);
    p.position = at;
    p.scale = size;
    p.rotation = turn;
    p.shape = std::move(kind);
    p.material = std::move(material);
    return p;
}

Part group(std::string name, V at, std::vector<Part> children) {
    Part p;
    p.name = std::move(name);
    p.position = at;
    p.children = std::move(children);
    return p;
}

/// Button eyes `apart` from the middle, with a glint up and to the left of each.
void eyes(std::vector<Part>& into, float apart, float y, float z, float size) {
    for (int side = 0; side < 2; ++side) {
        float x = side == 0 ? -apart : apart;
        std::string n = side == 0 ? "" : " 2";
        into.push_back(shape("Eye" + n, {x, y, z}, {size, size * 1.12f, size * 0.5f}, "ink"));
        into.push_back(shape("Glint" + n, {x + size * 0.2f, y + size * 0.25f, z - size * 0.3f},
                             {size * 0.32f, size * 0.32f, size * 0.12f}, "white"));
    }
}

void write(std::ostream& out, const Part& p, int depth) {
    std::string pad(size_t(depth) * 2, ' ');
    if (!p.comment.empty()) out << pad << "# " << p.comment << "\n";
    out << pad << "- name: " << p.name << "\n";
    if (p.position.x != 0 || p.position.y != 0 || p.position.z != 0)
        out << pad << "  position: " << vec(p.position) << "\n";
    if (p.rotation.x != 0 || p.rotation.y != 0 || p.rotation.z != 0)
        out << pad << "  rotation: " << vec(p.rotation) << "\n";
    if (p.scale.x != 1 || p.scale.y != 1 || p.scale.z != 1) out << pad << "  scale: " << vec(p.scale) << "\n";
    std::vector<std::string> components;
    if (!p.shape.empty()) {
        components.push_back("{MeshRenderer: {materials: [materials/" + p.material + "]}}");
        components.push_back("{PrimitiveMesh: {shape: " + p.shape + "}}");
    }
    components.insert(components.end(), p.components.begin(), p.components.end());
    if (!components.empty()) {
        out << pad << "  components:\n";
        for (const std::string& c : components) out << pad << "    - " << c << "\n";
    }
    if (!p.children.empty()) {
        out << pad << "  children:\n";
        for (const Part& c : p.children) write(out, c, depth + 2);
    }
}

bool save(const std::filesystem::path& file, const std::string& heading, const std::string& name,
          const std::vector<Part>& parts) {
    std::ofstream out(file);
    out << "# Written by tools/toys; regenerate rather than edit.\n" << heading << "name: " << name << "\nchildren:\n";
    for (const Part& p : parts) write(out, p, 1);
    return bool(out);
}

/// A white rabbit sitting up, with two tall ears; "Head/Ear 2" has the pink inside a swab cleans.
std::vector<Part> rabbit() {
    std::vector<Part> head{
        shape("Skull", {}, {0.5f, 0.44f, 0.44f}, "white"),
        shape("Ear", {-0.12f, 0.42f, 0}, {0.14f, 0.5f, 0.08f}, "white", "Capsule", {0, 0, 8}),
        shape("Ear 2", {0.13f, 0.42f, 0}, {0.14f, 0.5f, 0.08f}, "white", "Capsule", {0, 0, -8}),
        shape("Ear inner", {0.13f, 0.42f, -0.04f}, {0.08f, 0.38f, 0.02f}, "coral", "Capsule", {0, 0, -8}),
        shape("Nose", {0, -0.04f, -0.22f}, {0.07f, 0.05f, 0.04f}, "coral"),
        shape("Cheek", {-0.1f, -0.06f, -0.19f}, {0.1f, 0.08f, 0.06f}, "white"),
        shape("Cheek 2", {0.1f, -0.06f, -0.19f}, {0.1f, 0.08f, 0.06f}, "white"),
    };
    eyes(head, 0.1f, 0.05f, -0.2f, 0.08f);
    return {
        shape("Body", {0, 0.38f, 0}, {0.62f, 0.68f, 0.56f}, "white"),
        shape("Tummy", {0, 0.34f, -0.22f}, {0.36f, 0.42f, 0.18f}, "coral"),
        shape("Foot", {-0.18f, 0.08f, -0.2f}, {0.2f, 0.14f, 0.3f}, "white"),
        shape("Foot 2", {0.18f, 0.08f, -0.2f}, {0.2f, 0.14f, 0.3f}, "white"),
        shape("Tail", {0, 0.22f, 0.3f}, {0.16f, 0.16f, 0.16f}, "white"),
        group("Head", {0, 0.9f, -0.02f}, head),
    };
}

/// A butter-yellow dog sitting up. Its "Body" wears the fur layer and the sheen of water over its
/// own colour, which a wet-fur component fades in.
std::vector<Part> dog() {
    std::vector<Part> head{
        shape("Skull", {}, {0.48f, 0.42f, 0.42f}, "butter"),
        shape("Ear", {-0.24f, 0.02f, 0}, {0.12f, 0.3f, 0.08f}, "wood", "Sphere", {0, 0, -20}),
        shape("Ear 2", {0.24f, 0.02f, 0}, {0.12f, 0.3f, 0.08f}, "wood", "Sphere", {0, 0, 20}),
        shape("Muzzle", {0, -0.06f, -0.18f}, {0.22f, 0.16f, 0.14f}, "white"),
        shape("Nose", {0, -0.02f, -0.26f}, {0.08f, 0.055f, 0.04f}, "ink"),
    };
    eyes(head, 0.1f, 0.07f, -0.18f, 0.07f);
    Part body = shape("Body", {0, 0.4f, 0}, {0.7f, 0.62f, 0.9f}, "butter");
    body.components = {"{MeshRenderer: {materials: [materials/butter, materials/wet_fur, materials/wet_sheen]}}",
                       "{PrimitiveMesh: {shape: Sphere}}", "SphereCollider", "WetDog",
                       "{ForceShading: {mustBeToon: true}}"};
    body.shape.clear();
    body.comment = "Its layers are its own copies, made as it starts, and keep the toon look.";
    return {
        body,
        shape("Leg", {-0.2f, 0.1f, -0.3f}, {0.18f, 0.22f, 0.18f}, "butter"),
        shape("Leg 2", {0.2f, 0.1f, -0.3f}, {0.18f, 0.22f, 0.18f}, "butter"),
        shape("Tail", {0.1f, 0.55f, 0.45f}, {0.08f, 0.24f, 0.08f}, "wood", "Capsule", {-40, 0, 0}),
        group("Head", {0, 0.95f, -0.3f}, head),
    };
}

/// A striped ribbon cape that streams up and back from the shoulders, as if in the wind; it grows a step
/// at a time.
Part cape() {
    Part p;
    p.name = "Cape";
    p.components = {
        "{LineRenderer: {materials: [materials/ribbon], startWidth: 0.5, endWidth: 1.1, textureMode: Tile}}",
        "{TrailRendererWithVelocity: {lifetime: 1.6, minimumVertexDistance: 0.02}}",
        "{WeddingVeil: {maxCount: 4, paddingStart: 0.3, paddingEnd: 0.42, pitchStart: 8, pitchEnd: 13, "
        "trailSpeedStartY: -0.15, trailSpeedEndY: -0.45, trailSpeedStartZ: -0.12, trailSpeedEndZ: -0.4, "
        "tilingStart: 2, tilingEnd: 5, oscilationStart: 0.05, oscilationEnd: 0.3}}"};
    return p;
}

/// A lilac bear standing up for its party. "Waist" is what sways (the hoop goes round it), "Face"
/// where glasses sit, and "Back" where a cape hangs from.
std::vector<Part> bear() {
    std::vector<Part> head{
        shape("Skull", {}, {0.46f, 0.42f, 0.42f}, "lilac"),
        shape("Ear", {-0.18f, 0.18f, 0}, {0.14f, 0.14f, 0.08f}, "lilac"),
        shape("Ear 2", {0.18f, 0.18f, 0}, {0.14f, 0.14f, 0.08f}, "lilac"),
        shape("Ear inner", {-0.18f, 0.18f, -0.035f}, {0.08f, 0.08f, 0.03f}, "coral"),
        shape("Ear inner 2", {0.18f, 0.18f, -0.035f}, {0.08f, 0.08f, 0.03f}, "coral"),
        shape("Muzzle", {0, -0.06f, -0.18f}, {0.2f, 0.14f, 0.12f}, "white"),
        shape("Nose", {0, -0.03f, -0.24f}, {0.07f, 0.05f, 0.04f}, "ink"),
        group("Face", {0, 0.04f, -0.24f}, {}),
    };
    eyes(head, 0.09f, 0.04f, -0.19f, 0.07f);
    std::vector<Part> waist{
        shape("Tummy", {0, 0, 0}, {0.5f, 0.56f, 0.44f}, "lilac"),
        shape("Belly", {0, -0.02f, -0.18f}, {0.3f, 0.34f, 0.12f}, "white"),
        shape("Arm", {-0.28f, 0.08f, 0}, {0.12f, 0.22f, 0.12f}, "lilac", "Capsule", {0, 0, -30}),
        shape("Arm 2", {0.28f, 0.08f, 0}, {0.12f, 0.22f, 0.12f}, "lilac", "Capsule", {0, 0, 30}),
        group("Back", {0, 0.2f, 0.2f}, {cape()}),
        group("Head", {0, 0.45f, -0.02f}, head),
    };
    return {
        shape("Leg", {-0.12f, 0.16f, 0}, {0.16f, 0.32f, 0.16f}, "lilac", "Capsule"),
        shape("Leg 2", {0.12f, 0.16f, 0}, {0.16f, 0.32f, 0.16f}, "lilac", "Capsule"),
        shape("Foot", {-0.12f, 0.04f, -0.06f}, {0.16f, 0.08f, 0.22f}, "white"),
        shape("Foot 2", {0.12f, 0.04f, -0.06f}, {0.16f, 0.08f, 0.22f}, "white"),
        group("Waist", {0, 0.56f, 0}, waist),
    };
}

/// A party hoop: striped beads round a circle in its own x-y plane, so that it lies flat when it
/// looks up.
std::vector<Part> hoop() {
    const char* stripes[] = {"coral", "butter", "mint", "sky"};
    constexpr int kBeads = 28;
    constexpr float kRadius = 0.46f;
    std::vector<Part> beads;
    for (int i = 0; i < kBeads; ++i) {
        float a = 6.2831853f * float(i) / float(kBeads);
        beads.push_back(shape("Bead " + std::to_string(i + 1), {kRadius * std::cos(a), kRadius * std::sin(a), 0},
                              {0.085f, 0.085f, 0.085f}, stripes[i / 2 % 4]));
    }
    return beads;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: toys OUT_FOLDER\n");
        return 2;
    }
    std::filesystem::path out = argv[1];
    std::filesystem::create_directories(out);
    bool ok = save(out / "salon_rabbit.yaml", "# A white toy rabbit sitting up, facing -z, with two tall ears.\n",
                   "Rabbit", rabbit()) &&
              save(out / "salon_dog.yaml",
                   "# A butter-yellow toy dog sitting up, facing -z. Its body gets wet: a fur layer and a sheen\n"
                   "# of water over its own colour.\n",
                   "Dog", dog()) &&
              save(out / "party_bear.yaml",
                   "# A lilac toy bear standing up, facing -z: \"Waist\" sways, \"Waist/Head/Face\" takes glasses\n"
                   "# and \"Waist/Back/Cape\" is its ribbon cape.\n",
                   "Party bear", bear()) &&
              save(out / "party_hoop.yaml", "# A striped party hoop of round beads, flat in its own x-y plane.\n",
                   "Hoop", hoop());
    if (!ok) std::fprintf(stderr, "toys: could not write into %s\n", out.string().c_str());
    return ok ? 0 : 1;
}
