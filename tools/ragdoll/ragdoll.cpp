// Builds the ragdolls of a figure template and writes the figure with its bodies,
// joints and rig as a template of its own, so that levels can name the bodies.
//
//     ragdoll CONTENT_FOLDER TEMPLATE OUT_FILE

#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/assets/template_writer.hpp"
#include "engine/engine_types.hpp"
#include "engine/ragdoll/ragdoll_builder.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"

#include <cstdio>
#include <fstream>
#include <functional>

int main(int argc, char** argv) {
    using namespace zel;
    if (argc != 4) {
        std::fprintf(stderr, "usage: ragdoll CONTENT_FOLDER TEMPLATE OUT_FILE\n");
        return 2;
    }
    registerEngineTypes();
    World world;
    world.resources().setContentFolder(std::make_shared<ContentFolder>(argv[1]));
    Ref<Object> source = world.resources().loadTemplate(argv[2]);
    for (auto& fault : world.resources().faults()) std::fprintf(stderr, "%s\n", fault.line.c_str());
    if (!source) return 1;
    // Built before the first frame, where the bones still stand in their rest pose.
    Object& figure = instantiate(*source);
    int built = 0;
    std::function<bool(Object&)> buildAll = [&](Object& o) {
        for (auto* b : o.getComponents<BipedRagdollBuilder>()) {
            if (!b->build()) return false;
            ++built;
        }
        for (size_t i = 0; i < o.transform().childCount(); ++i)
            if (!buildAll(o.transform().child(i).object())) return false;
        return true;
    };
    if (!buildAll(figure) || built == 0) {
        std::fprintf(stderr, "ragdoll: no ragdoll built from %s\n", argv[2]);
        return 1;
    }
    std::ofstream out(argv[3]);
    out << "# Written by tools/ragdoll from " << argv[2] << "; rebuild rather than edit.\n" << writeTemplate(figure);
    return out ? 0 : 1;
}
