/*
 * Runs the game's binary with its check command on content written for each test, and judges it by
 * exit code and printed text. runCheck names the content folder; without further arguments the
 * whole folder is checked, otherwise the files named. Clean content exits with 0 and faults with
 * 1, each fault on a line of its own. Many tests compare the whole output, so an extra line fails
 * them as a missing one does.
 */
#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include "support/command.hpp"
#include "support/paths.hpp"

namespace zel::testing {
namespace {

using CheckRun = CommandRun;

CheckRun runCheck(const TempFolder& content, const std::string& args) {
    return runCommand(std::string(zel::testing::gameBinary()) + " --content-dir " + content.path().string() +
                      " check " + args);
}

TEST(Check, CleanContentExitsZero) {
    TempFolder content;
    content.write("parts/box.yaml", "name: Box\nchildren: [{name: Lid}]\n");
    CheckRun run = runCheck(content, "");
    EXPECT_EQ(run.code, 0) << run.out;
    EXPECT_EQ(run.out, "1 file checked, no faults\n");
}

TEST(Check, EachFaultIsOneLineAndTheExitIsOne) {
    TempFolder content;
    content.write("syntax.yaml", "name: [oops\n");
    // The length is given because the text holds a zero byte, which would otherwise end it. That
    // byte is the eighth character, hence the fault at 1:8.
    content.write("binary.yaml", std::string("name: a\0b\n", 10));
    // Each list repeats the one before it nine times, so that g, written out, would hold 9 to the
    // 7th, or 4,782,969, items.
    content.write("bomb.yaml",
                  "a: &a [x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a]\n"
                  "c: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b]\nd: &d [*c, *c, *c, *c, *c, *c, *c, *c, *c]\n"
                  "e: &e [*d, *d, *d, *d, *d, *d, *d, *d, *d]\nf: &f [*e, *e, *e, *e, *e, *e, *e, *e, *e]\n"
                  "g: &g [*f, *f, *f, *f, *f, *f, *f, *f, *f]\n");
    // Nested deeply enough to exhaust the stack of a reader that recurses without a limit.
    content.write("deep.yaml", "name: " + std::string(100000, '[') + "\n");
    content.write("type.yaml", "components: [Nonsense]\n");
    CheckRun run = runCheck(content, "");
    EXPECT_EQ(run.code, 1);
    for (const char* expected :
         {"syntax.yaml:1:7:", "binary.yaml:1:8:", "bomb.yaml:", "deep.yaml:1:", "type.yaml:1:14:"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    // Five files and five lines: no fault is told twice, and no summary follows.
    int lines = 0;
    for (char c : run.out) lines += c == '\n';
    EXPECT_EQ(lines, 5) << run.out;
}

TEST(Check, NamedFilesMustLieInsideTheContentFolder) {
    TempFolder content, elsewhere;
    auto outside = elsewhere.write("stray.yaml", "name: Stray\n");
    auto inside = content.write("ok.yaml", "name: Ok\n");
    // One good file beside the stray one does not save the run.
    CheckRun run = runCheck(content, outside.string() + " " + inside.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("stray.yaml: outside the content folder"), std::string::npos) << run.out;
}

TEST(Check, AModelIsCheckedFromAnywhere) {
    TempFolder content, elsewhere;
    auto good = elsewhere.write("tri.gltf", R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Empty"}]})");
    // The model may lie anywhere, but the files it names must stay within its own folder; this
    // buffer climbs out of it.
    auto bad = elsewhere.write(
        "evil.gltf", R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../../etc/passwd", "byteLength": 8}]})");
    CheckRun run = runCheck(content, good.string());
    EXPECT_EQ(run.code, 0) << run.out;
    run = runCheck(content, bad.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, bad.string() + ": 'passwd' is outside the model's folder\n");
}

TEST(Check, ANamedModelIsCheckedItselfNotAPictureOfTheSameName) {
    // A valid 1x1 picture beside a model the game refuses.
    const unsigned char png[] = {0x89, 0x50, 0x4e, 0x47, 0x0d, 0x0a, 0x1a, 0x0a, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x48,
                                 0x44, 0x52, 0x00, 0x00, 0x00, 0x01, 0x00, 0x00, 0x00, 0x01, 0x08, 0x06, 0x00, 0x00,
                                 0x00, 0x1f, 0x15, 0xc4, 0x89, 0x00, 0x00, 0x00, 0x0d, 0x49, 0x44, 0x41, 0x54, 0x78,
                                 0x9c, 0x63, 0xf8, 0xcf, 0xc0, 0xf0, 0x1f, 0x00, 0x05, 0x00, 0x01, 0xff, 0x89, 0x99,
                                 0x3d, 0x1d, 0x00, 0x00, 0x00, 0x00, 0x49, 0x45, 0x4e, 0x44, 0xae, 0x42, 0x60, 0x82};
    TempFolder content;
    // Picture and model share the path props/crate and differ only in extension, so a lookup
    // without the extension could take one for the other.
    auto picture = content.write("props/crate.png", std::string(reinterpret_cast<const char*>(png), sizeof png));
    auto model = content.write("props/crate.gltf", R"({"asset": {"version": "2.0"}, "nodes": [{"mesh": 4}]})");
    CheckRun run = runCheck(content, model.string());
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("props/crate.gltf: node 0: mesh 4 does not exist"), std::string::npos) << run.out;
    // The picture by itself passes; the folder check after it must still find the model's fault.
    run = runCheck(content, picture.string());
    EXPECT_EQ(run.code, 0) << run.out;
    run = runCheck(content, "");
    EXPECT_EQ(run.code, 1) << run.out;
    EXPECT_NE(run.out.find("props/crate.gltf: node 0"), std::string::npos) << run.out;
}

TEST(Check, EveryCatalogueEntryMustNameALevelThatLoads) {
    TempFolder content;
    content.write("levels/a.yaml", "name: A\ncomponents: [Level]\n");
    // A file that exists and reads well, but has no Level component, so an entry naming it is as
    // wrong as a misspelt one.
    content.write("levels/not_a_level.yaml", "name: B\n");
    auto catalogue = content.write("levels/catalogue.yaml", R"(name: Catalogue
components: [LevelDefinitionList]
children:
  - {name: One, components: [{LevelDefinition: {levelTemplatePath: levels/A}}]}
  - {name: Two, components: [{LevelDefinition: {levelTemplatePath: levels/not_a_level}}]}
  - {name: Three, components: [{LevelDefinition: {levelTemplatePath: levels/misspelt}}]}
)");
    // Checking the whole folder and checking the catalogue by name must print the same two lines.
    for (const std::string& args : {std::string(), catalogue.string()}) {
        CheckRun run = runCheck(content, args);
        EXPECT_EQ(run.code, 1) << run.out;
        EXPECT_EQ(run.out,
                  "levels/catalogue.yaml: entry 'Two' names the level 'levels/not_a_level', which does not load\n"
                  "levels/catalogue.yaml: entry 'Three' names the level 'levels/misspelt', which does not load\n")
            << "check " << args;
    }
    // Written over the faulty catalogue; not_a_level.yaml stays in the folder, and without an
    // entry naming it is no fault.
    content.write("levels/catalogue.yaml",
                  "name: Catalogue\ncomponents: [LevelDefinitionList]\nchildren:\n"
                  "  - {name: One, components: [{LevelDefinition: {levelTemplatePath: levels/a}}]}\n");
    CheckRun run = runCheck(content, "");
    EXPECT_EQ(run.code, 0) << run.out;
}

TEST(Check, ASoundIsDecodedWholeSoDamageFurtherInIsFound) {
    // The game's own track, with bytes spoilt halfway through: its start still reads.
    std::ifstream in(zel::testing::contentDir() + "/Music/fun.ogg", std::ios::binary);
    std::string track((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // Makes sure that the middle, where the damage goes, lies at least 20,000 bytes in.
    ASSERT_GT(track.size(), 40000u);
    TempFolder content;
    content.write("Music/intact.ogg", track);
    // The exclusive or with a value other than zero changes each of the 2000 bytes, whatever it
    // held, and keeps the file's length.
    for (size_t i = track.size() / 2; i < track.size() / 2 + 2000; ++i) track[i] = char(track[i] ^ 0x5a);
    content.write("Music/spoilt.ogg", track);
    CheckRun run = runCheck(content, "");
    EXPECT_EQ(run.code, 1) << run.out;
    // A find from the end limited to position 0 succeeds only if the output starts with the text.
    EXPECT_EQ(run.out.rfind("Music/spoilt.ogg: damaged sound data", 0), 0u) << run.out;
    EXPECT_EQ(run.out.find("intact"), std::string::npos) << run.out;
}

}  // namespace
}  // namespace zel::testing
