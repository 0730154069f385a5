/*
 * Runs the binary's generate command, which turns a setup template and its level image into a
 * course file. One test regenerates the committed course and compares it byte for byte; the others
 * build a small setup and picture in a temporary folder. writeSetup and writeImage supply the two
 * inputs, and the tests look at the exit code, the printed line and the file written or not
 * written.
 */
#include "engine/render/image_reading.hpp"
#include "support/command.hpp"
#include "support/paths.hpp"
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>

namespace zel::testing {
namespace {

// The folder is quoted for the shell; callers quote their own arguments, which also lets them pass
// an empty one as ''.
CommandRun generate(const std::string& content, const std::string& args) {
    return runCommand(std::string(gameBinary()) + " --content-dir '" + content + "' generate " + args);
}

// A file that cannot be opened reads as empty, so the caller checks the committed text for
// emptiness before comparing.
std::string readFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// The committed course is exactly what its setup and level image make.
TEST(GenerateLevelImage, TheSampleCourseRegeneratesByteForByte) {
    // The output goes to a temporary folder, so a run never overwrites the committed file.
    TempFolder out;
    CommandRun run = generate(
        contentDir(), "levels/generation/toy_track_setup --out '" + (out.path() / "toy_track.yaml").string() + "'");
    ASSERT_EQ(run.code, 0) << run.out;
    std::string committed = readFile(std::filesystem::path(contentDir()) / "levels/generation/toy_track.yaml");
    ASSERT_FALSE(committed.empty());
    EXPECT_EQ(readFile(out.path() / "toy_track.yaml"), committed)
        << "regenerate it: zelvoria generate levels/generation/toy_track_setup --out "
           "content/levels/generation/toy_track.yaml";
}

const char* kSetup = R"(name: Course
components:
  - LevelGeneratorColorConfig: {groundPlatforms: ["#00FF00"], carColor: "#FFFF00", fanColor: "#FFFFFF"}
  - LevelGenerator:
      textures: [IMAGE]
      colorConfig: "/:LevelGeneratorColorConfig"
      plugins: [/Plugins:CarLevelGeneratorPlugin, /Plugins:PlatformLevelGeneratorPlugin]
children:
  - name: Plugins
    components:
      - CarLevelGeneratorPlugin: {template: parts/box}
      - PlatformLevelGeneratorPlugin: {floatingPlatformTemplate: parts/box}
)";

void writeSetup(const TempFolder& content, const std::string& image) {
    std::string setup = kSetup;
    // Swaps the word IMAGE, five letters long, for the picture's name without its extension.
    setup.replace(setup.find("IMAGE"), 5, image);
    content.write("course_setup.yaml", setup);
    content.write("parts/box.yaml", "name: Box\n");
}

void writeImage(const TempFolder& content, const std::string& name, Color extra) {
    ReadableImage image{3, 2, {}};
    Color car{1, 1, 0, 1}, ground{0, 1, 0, 1};
    // Two rows of three, one after the other, so extra at index 5 = 1 * 3 + 2 is the pixel at (2,
    // 1). The others are clear or colours that the setup knows.
    image.pixels = {Color::clear(), ground, ground, Color::clear(), car, extra};
    std::string error;
    ASSERT_TRUE(writePng(content.path() / name, image, error)) << error;
}

TEST(GenerateLevelImage, ACleanImageGeneratesItsCourse) {
    TempFolder content;
    writeSetup(content, "course");
    writeImage(content, "course.png", Color::clear());
    CommandRun run =
        generate(content.path().string(), "course_setup --out '" + (content.path() / "course.yaml").string() + "'");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_NE(readFile(content.path() / "course.yaml").find("name: \"Box\""), std::string::npos);
}

// Each bad input is one line that says what is wrong, and the exit is 1.
TEST(GenerateLevelImage, BadInputsGiveOneClearLine) {
    struct Case {
        const char* name;
        std::string image;     // the setup's image
        const char* file;      // what is written as the image file
        Color extra;           // the image's pixel at (2, 1)
        std::string args;      // empty: the setup, to course.yaml
        std::string expected;  // in the line
    };
    // Where no file is named, a proper course.png is written, so only the fault under test is
    // present. In the colour case, 0.2, 0.4 and 0.6 of 255 are 51, 102 and 153, or 33, 66 and 99
    // in hexadecimal, which gives #336699.
    for (const Case& c : std::vector<Case>{
             {"missing image", "missing", nullptr, {}, "", "dangling reference 'missing'"},
             {"damaged image", "course", "course.png", {}, "", "course.png"},
             {"unknown colour",
              "course",
              nullptr,
              {0.2f, 0.4f, 0.6f, 1},
              "",
              "Unknown colour #336699 at [2,1] of layer 0 (course"},
             {"empty template", "course", nullptr, Color::clear(), "'' --out x.yaml", "no template given"},
             {"empty out", "course", nullptr, Color::clear(), "course_setup --out ''", "no file to write given"},
         }) {
        SCOPED_TRACE(c.name);
        TempFolder content;
        writeSetup(content, c.image);
        // Plain text under a picture's name stands for the damaged file.
        if (c.file)
            content.write(c.file, "not a picture at all");
        else
            writeImage(content, "course.png", c.extra);
        std::string args =
            c.args.empty() ? "course_setup --out '" + (content.path() / "course.yaml").string() + "'" : c.args;
        CommandRun run = generate(content.path().string(), args);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_EQ(std::count(run.out.begin(), run.out.end(), '\n'), 1) << run.out;
        EXPECT_NE(run.out.find(c.expected), std::string::npos) << run.out;
        // A failed run must not leave a course behind, not even a partial one.
        EXPECT_FALSE(std::filesystem::exists(content.path() / "course.yaml"));
    }
}

}  // namespace
}  // namespace zel::testing
