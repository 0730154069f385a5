#include "app/check.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/model/model_import.hpp"
#include "engine/scene/world.hpp"

#include <algorithm>
#include <exception>
#include <memory>

namespace zel::app {
namespace {

const std::vector<std::string> kChecked = {".yaml", ".yml", ".gltf", ".glb"};

bool isChecked(const std::string& file) {
    return std::any_of(kChecked.begin(), kChecked.end(), [&](const std::string& ext) {
        return file.size() > ext.size() && file.compare(file.size() - ext.size(), ext.size(), ext) == 0;
    });
}

std::string withoutExtension(const std::string& file) {
    auto dot = file.rfind('.');
    auto slash = file.rfind('/');
    return dot == std::string::npos || (slash != std::string::npos && dot < slash) ? file : file.substr(0, dot);
}

/// A model named by a path outside the content folder is read on its own, from wherever it is.
bool checkLooseModel(const std::string& given, std::vector<std::string>& faults) {
    std::error_code ec;
    std::filesystem::path file(given);
    if (!isModelFile(file) || !std::filesystem::is_regular_file(file, ec)) return false;
    World world;
    world.setPlaying(false);
    std::vector<ContentFault> found;
    try {
        importModel(world.resources(), file, given, "", found);
    } catch (const std::exception& e) {
        found.push_back({given + ": " + e.what()});
    }
    for (auto& f : found) faults.push_back(f.line);
    return true;
}

}  // namespace

int runCheck(const std::filesystem::path& contentFolder, const std::vector<std::string>& files, std::ostream& out) {
    std::error_code ec;
    bool allLoose =
        !files.empty() && std::all_of(files.begin(), files.end(), [](const std::string& f) { return isModelFile(f); });
    if (!allLoose && !std::filesystem::is_directory(contentFolder, ec)) {
        out << contentFolder.string() << ": no content folder here\n";
        return 1;
    }
    auto folder = std::make_shared<ContentFolder>(contentFolder);
    // The faults are printed here, once each; the log would repeat them.
    bool wasLogging = Log::enabled();
    Log::setEnabled(false);
    std::vector<std::string> paths;
    std::vector<std::string> faults;
    int loose = 0;
    if (files.empty()) {
        for (auto& f : folder->files())
            if (isChecked(f)) paths.push_back(withoutExtension(f));
    } else {
        for (auto& f : files) {
            std::filesystem::path given(f);
            auto absolute = std::filesystem::weakly_canonical(std::filesystem::absolute(given, ec), ec);
            auto relative = folder->relative(absolute);
            if (!relative && checkLooseModel(f, faults)) {
                ++loose;
                continue;
            }
            if (!relative) {
                faults.push_back(f + ": outside the content folder " + contentFolder.string());
                continue;
            }
            if (!std::filesystem::is_regular_file(absolute, ec)) {
                faults.push_back(*relative + ": no such file");
                continue;
            }
            paths.push_back(withoutExtension(*relative));
        }
    }
    int checked = loose;
    for (auto& path : paths) {
        World world;
        world.setPlaying(false);
        world.resources().setContentFolder(folder);
        try {
            for (auto& fault : world.resources().check(path)) faults.push_back(fault.line);
        } catch (const std::exception& e) {
            faults.push_back(path + ": " + e.what());
        }
        ++checked;
    }
    Log::setEnabled(wasLogging);
    for (auto& line : faults) out << line << "\n";
    if (!faults.empty()) return 1;
    out << checked << (checked == 1 ? " file" : " files") << " checked, no faults\n";
    return 0;
}

}  // namespace zel::app
