/*
 * Runs a Generator's operations by the names that the type tables hold, with a subclass that
 * counts its runs.
 */
#include "game/variants/generation/generator.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class CountingGenerator : public Generator {
public:
    int generated = 0;
    void generate() override { ++generated; }
};

using Generators = zel::testing::WorldTest;

TEST_F(Generators, ToolsReachGenerateAndClearThroughTheTypeTables) {
    auto& g = world.createObject("G").addComponent<CountingGenerator>();
    const TypeInfo* type = g.typeInfo();
    ASSERT_NE(type->findOperation("generate"), nullptr);
    type->findOperation("generate")->invoke(static_cast<Entity*>(&g), {});
    type->findOperation("clearGenerated")->invoke(static_cast<Entity*>(&g), {});
    // One run counted: the operation found by name reaches the override, and clearGenerated does
    // not generate again.
    EXPECT_EQ(g.generated, 1);
    EXPECT_FALSE(g.clearOnGenerate);
}

}  // namespace
}  // namespace zel::game
