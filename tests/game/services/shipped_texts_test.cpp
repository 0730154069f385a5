// Every word a player reads on a shipped screen or level follows the chosen language: a text
// authored with words is bound to a table entry, and every level title names its entry.

#include "support/paths.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

namespace zel::game {
namespace {

namespace fs = std::filesystem;

const fs::path kContent = fs::path(zel::testing::sourceDir()) / "content";

/// The testers' tools, in English only, and texts that are no words of a language.
const std::set<std::string> kEnglishOnlyScreens{"qa_panel",       "console", "keypad",    "ad_tuning",
                                                "haptics_tuning", "mock_ad", "collection"};
const std::set<std::string> kNotTranslated{
    "Zelvoria",  // the game's name on the loading screen
};

std::vector<std::string> lines(const fs::path& path) {
    std::ifstream in(path);
    std::vector<std::string> result;
    for (std::string line; std::getline(in, line);) result.push_back(line);
    return result;
}

std::vector<fs::path> shippedYaml() {
    std::vector<fs::path> files;
    for (const char* folder : {"screens", "levels", "parts", "meta", "scenes"})
        for (const auto& entry : fs::recursive_directory_iterator(kContent / folder))
            if (entry.path().extension() == ".yaml" && !kEnglishOnlyScreens.count(entry.path().stem().string()))
                files.push_back(entry.path());
    return files;
}

TEST(ShippedTexts, EveryAuthoredWordIsBoundToATextEntry) {
    const std::regex text(R"(\{Text: \{text: "?([^",}]*))");
    const std::regex words("[A-Za-z]{2,}");
    int texts = 0;
    for (const fs::path& file : shippedYaml()) {
        auto all = lines(file);
        for (size_t i = 0; i < all.size(); ++i) {
            std::smatch found;
            if (!std::regex_search(all[i], found, text) || !std::regex_search(found[1].str(), words)) continue;
            ++texts;
            if (kNotTranslated.count(found[1].str())) continue;
            // The binding sits among the same object's components, before its next child.
            bool bound = false;
            for (size_t j = i + 1; j < all.size() && j <= i + 6 && all[j].find("- name:") == std::string::npos; ++j)
                bound = bound || all[j].find("StringBinding") != std::string::npos;
            EXPECT_TRUE(bound) << fs::relative(file, kContent).string() << ":" << i + 1 << ": \"" << found[1]
                               << "\" has no StringBinding";
        }
    }
    EXPECT_GT(texts, 50) << "the search no longer finds the texts";
}

TEST(ShippedTexts, EveryLevelTitleNamesItsEntry) {
    int titles = 0;
    for (const fs::path& file : shippedYaml()) {
        auto all = lines(file);
        for (size_t i = 0; i < all.size(); ++i) {
            if (all[i].find("SetTitle: {") == std::string::npos) continue;
            ++titles;
            EXPECT_NE(all[i].find("localizedString:"), std::string::npos)
                << fs::relative(file, kContent).string() << ":" << i + 1 << ": a title without its entry";
        }
    }
    EXPECT_GT(titles, 30) << "the search no longer finds the titles";
}

}  // namespace
}  // namespace zel::game
