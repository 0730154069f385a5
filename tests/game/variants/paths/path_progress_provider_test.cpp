/*
 * Checks the progress a mover gets along a path: 1 in the middle, falling evenly to 0 over a zone
 * at both ends. Each case spawns its own track, reads the value once and destroys the track again.
 */
#include "game/variants/paths/path_progress_provider.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

class PathProgress : public zel::testing::WorldTest {
protected:
    /// A straight path from x = 0 to x = `length`, and a mover at `x` on it.
    float progressAt(float length, float zone, float x) {
        Object& root = spawn(
            "name: Track\ncomponents:\n"
            "  - {PathComponent: {anchors: [[0, 0, 0], [" +
            std::to_string(length) +
            ", 0, 0]]}}\n"
            "  - {PathProgressProvider: {pathComponent: \"/:PathComponent\", movedObject: /Mover, "
            "progressionPathDistance: " +
            std::to_string(zone) + "}}\nchildren: [{name: Mover}]");
        // The mover hangs 0.3 above the line, so a 0 at x = 0 shows that progress goes by the
        // closest path point: the direct distance would give 0.3 / 2 = 0.15.
        root.find("Mover")->transform().setPosition({x, 0.3f, 0});
        float p = root.getComponent<PathProgressProvider>()->getProgress();
        destroy(root);
        step();
        return p;
    }
};

TEST_F(PathProgress, OneInTheMiddleFallingToZeroAtEitherEnd) {
    // On the path of length 3 the end zone decides both times. At 2.5 the end gives 0.5 / 2 = 0.25
    // while the start would already give 1, so neither the larger nor the smaller of the two
    // values would satisfy both cases.
    struct Case {
        float length, zone, x, expected;
    } cases[] = {
        {10, 2, 5, 1},        {10, 2, 0, 0},  {10, 2, 10, 0}, {10, 2, 1, 0.5f},
        {10, 2, 9.5f, 0.25f}, {10, 2, -3, 0}, {10, 2, 14, 0},  // beyond the ends: the closest point is the end
        {3, 2, 1.2f, 0.9f},  // shorter than both zones: the end's 1.8 / 2 wins over the start's 1.2 / 2
        {3, 2, 2.5f, 0.25f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(progressAt(c.length, c.zone, c.x), c.expected, 1e-3f) << c.length << " " << c.x;
}

TEST_F(PathProgress, WithoutAPathItReportsOne) {
    auto& p = world.createObject("Lone").addComponent<PathProgressProvider>();
    EXPECT_EQ(p.getProgress(), 1);
}

TEST_F(PathProgress, APathOfNoLengthIsLoggedAndNeverSolves) {
    Object& root = spawn(R"(
name: Track
components:
  - {PathComponent: {anchors: [[2, 0, 0], [2, 0, 0]]}}
  - {PathProgressProvider: {pathComponent: "/:PathComponent", movedObject: /Mover, progressionPathDistance: 1}}
children: [{name: Mover, position: [2, 0, 0]}]
)");
    // Both anchors coincide, so there is no length to measure along; the result has to be a plain
    // 1 and not a failed division.
    EXPECT_EQ(root.getComponent<PathProgressProvider>()->getProgress(), 1);
    EXPECT_TRUE(log.contains("no length", LogLevel::Warning));
}

}  // namespace
}  // namespace zel::game
