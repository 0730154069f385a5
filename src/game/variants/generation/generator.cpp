/*
 * Exposes the generator's flag and its generate and clear operations, both of which dispatch to
 * the subclass.
 */
#include "game/variants/generation/generator.hpp"

namespace zel::game {

void Generator::describe(TypeBuilder<Generator>& type) {
    type.field("clearOnGenerate", &Generator::clearOnGenerate)
        .operation("generate", &Generator::generate)
        .operation("clearGenerated", [](Generator& g) { g.clearGenerated(); });
}

}  // namespace zel::game
