/*
 * Calls runGenerate within the test process and compares the files it writes with the committed
 * samples. The report stream takes the place of printed output, and the return value that of the
 * exit code.
 */
#include "app/generate.hpp"
#include "game/game_types.hpp"
#include "support/paths.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <sstream>
#include <string>

namespace zel::testing {
namespace {

std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Each committed sample is what its setup generates, byte for byte: the random layout is seeded like every run.
TEST(GeneratedSamples, RegenerateExactlyFromTheirSetups) {
    // No binary runs here to register the game's types, so the test does it before a setup that
    // names them is loaded.
    game::registerGameTypes();
    const std::pair<const char*, const char*> samples[] = {
        {"levels/layouts/random_platforms_setup", "levels/layouts/random_platforms.yaml"},
        {"levels/layouts/platform_row_setup", "levels/layouts/platform_row.yaml"},
        {"levels/poses/right_hand_up_setup", "levels/poses/right_hand_up.yaml"},
    };
    TempFolder out;
    for (auto [setup, sample] : samples) {
        SCOPED_TRACE(setup);
        std::ostringstream report;
        // Each pass writes over the same file; the return code is asserted first, so a failed pass
        // cannot be compared with the file of the one before.
        std::filesystem::path written = out.path() / "out.yaml";
        ASSERT_EQ(app::runGenerate(contentDir(), setup, written, report), 0) << report.str();
        std::string committed = readFile(std::filesystem::path(contentDir()) / sample);
        ASSERT_FALSE(committed.empty());
        EXPECT_EQ(readFile(written), committed) << "regenerate " << sample;
    }
}

TEST(GeneratedSamples, ARandomLayoutWithoutItsLegendFailsInOneLine) {
    game::registerGameTypes();
    TempFolder content;
    // The cube template is given, so that the legend is what the generator lacks.
    content.write("layout.yaml", "name: Layout\ncomponents:\n  - PlatformRandomGenerator: {cubeTemplate: /}\n");
    std::ostringstream report;
    EXPECT_EQ(app::runGenerate(content.path(), "layout", content.path() / "out.yaml", report), 1);
    // The whole report is compared: one line naming the object and component, and nothing after
    // it.
    EXPECT_EQ(report.str(), "generate: Layout (PlatformRandomGenerator): Layout has no colour legend\n");
    EXPECT_FALSE(std::filesystem::exists(content.path() / "out.yaml"));
}

}  // namespace
}  // namespace zel::testing
