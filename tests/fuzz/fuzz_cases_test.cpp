// Inputs that once crashed, hung or leaked under the fuzz programs, replayed through
// the same code. Each must now come to an end, its faults reported.

#include "engine/core/log.hpp"
#include "fuzz/fuzz_inputs.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <vector>

namespace zel::testing {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> cases(const char* target) {
    std::vector<fs::path> files;
    fs::path folder = fs::path(ZEL_SOURCE_DIR) / "tests/fuzz_cases" / target;
    if (!fs::is_directory(folder)) return files;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.is_regular_file()) files.push_back(entry.path());
    std::sort(files.begin(), files.end());
    return files;
}

std::string bytesOf(const fs::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
}

class FuzzCases : public ::testing::Test {
protected:
    static void SetUpTestSuite() { fuzz::prepare(fs::path(ZEL_SOURCE_DIR) / "content"); }
    LogCapture log;  // what the faulty inputs report stays out of the test's output
};

TEST_F(FuzzCases, TemplatesLoad) {
    for (const auto& file : cases("template")) {
        SCOPED_TRACE(file.filename().string());
        fuzz::loadTemplate(bytesOf(file));
    }
}

TEST_F(FuzzCases, ModelsImport) {
    for (const auto& file : cases("model")) {
        SCOPED_TRACE(file.filename().string());
        std::string bytes = bytesOf(file);
        fuzz::importModel({reinterpret_cast<const std::uint8_t*>(bytes.data()), bytes.size()});
    }
}

TEST_F(FuzzCases, PlayScriptsParse) {
    for (const auto& file : cases("play_script")) {
        SCOPED_TRACE(file.filename().string());
        fuzz::readPlayScript(bytesOf(file));
    }
}

}  // namespace
}  // namespace zel::testing
