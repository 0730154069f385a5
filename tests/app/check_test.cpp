#include "support/temp_folder.hpp"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <string>
#include "support/paths.hpp"

namespace zel::testing {
namespace {

struct CheckRun {
    int code;
    std::string out;
};

CheckRun runCheck(const TempFolder& content, const std::string& args) {
    std::string command = std::string(zel::testing::gameBinary()) + " --content-dir " + content.path().string() +
                          " check " + args + " 2>&1";
    CheckRun run{0, {}};
    FILE* pipe = popen(command.c_str(), "r");
    std::array<char, 512> buf{};
    while (fgets(buf.data(), int(buf.size()), pipe)) run.out += buf.data();
    int status = pclose(pipe);
    run.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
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
    content.write("binary.yaml", std::string("name: a\0b\n", 10));
    content.write("bomb.yaml",
                  "a: &a [x, x, x, x, x, x, x, x, x]\nb: &b [*a, *a, *a, *a, *a, *a, *a, *a, *a]\n"
                  "c: &c [*b, *b, *b, *b, *b, *b, *b, *b, *b]\nd: &d [*c, *c, *c, *c, *c, *c, *c, *c, *c]\n"
                  "e: &e [*d, *d, *d, *d, *d, *d, *d, *d, *d]\nf: &f [*e, *e, *e, *e, *e, *e, *e, *e, *e]\n"
                  "g: &g [*f, *f, *f, *f, *f, *f, *f, *f, *f]\n");
    content.write("deep.yaml", "name: " + std::string(100000, '[') + "\n");
    content.write("type.yaml", "components: [Nonsense]\n");
    CheckRun run = runCheck(content, "");
    EXPECT_EQ(run.code, 1);
    for (const char* expected :
         {"syntax.yaml:1:7:", "binary.yaml:1:8:", "bomb.yaml:", "deep.yaml:1:", "type.yaml:1:14:"})
        EXPECT_NE(run.out.find(expected), std::string::npos) << expected << "\n" << run.out;
    int lines = 0;
    for (char c : run.out) lines += c == '\n';
    EXPECT_EQ(lines, 5) << run.out;
}

TEST(Check, NamedFilesMustLieInsideTheContentFolder) {
    TempFolder content, elsewhere;
    auto outside = elsewhere.write("stray.yaml", "name: Stray\n");
    auto inside = content.write("ok.yaml", "name: Ok\n");
    CheckRun run = runCheck(content, outside.string() + " " + inside.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_NE(run.out.find("stray.yaml: outside the content folder"), std::string::npos) << run.out;
}

TEST(Check, AModelIsCheckedFromAnywhere) {
    TempFolder content, elsewhere;
    auto good = elsewhere.write("tri.gltf", R"({"asset": {"version": "2.0"}, "nodes": [{"name": "Empty"}]})");
    auto bad = elsewhere.write(
        "evil.gltf", R"({"asset": {"version": "2.0"}, "buffers": [{"uri": "../../etc/passwd", "byteLength": 8}]})");
    CheckRun run = runCheck(content, good.string());
    EXPECT_EQ(run.code, 0) << run.out;
    run = runCheck(content, bad.string());
    EXPECT_EQ(run.code, 1);
    EXPECT_EQ(run.out, bad.string() + ": 'passwd' is outside the model's folder\n");
}

}  // namespace
}  // namespace zel::testing
