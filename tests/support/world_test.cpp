/*
 * Registers the types a test's YAML may name and turns template faults into test failures.
 */
#include "support/world_test.hpp"

#include "game/game_types.hpp"
#include "support/test_types.hpp"

namespace zel::testing {

WorldTest::WorldTest() {
    game::registerGameTypes();
    registerTestTypes();
}

Object& WorldTest::makeTemplate(std::string_view yaml) {
    // Drops earlier faults, so that only this text's are reported.
    world.resources().clearFaults();
    Ref<Object> t = world.resources().templateFromText(yaml, "test.yaml");
    for (auto& f : world.resources().faults()) ADD_FAILURE() << f.line;
    if (!t) throw std::runtime_error("template did not load");
    return *t;
}

}  // namespace zel::testing
