#include "app/check.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/model/model_import.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/level/level_definition.hpp"

#include <algorithm>
#include <exception>
#include <map>
#include <memory>
#include <set>

namespace zel::app {
namespace {

const std::vector<std::string> kChecked = {".yaml", ".yml", ".gltf", ".glb", ".ogg", ".wav"};

/// The file's extension in lower case, with its dot; empty when it has none.
std::string extensionOf(const std::string& file) {
    auto dot = file.rfind('.');
    auto slash = file.rfind('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return {};
    std::string ext = file.substr(dot);
    for (char& c : ext) c = char(std::tolower(static_cast<unsigned char>(c)));
    return ext;
}

bool isChecked(const std::string& file) {
    return std::find(kChecked.begin(), kChecked.end(), extensionOf(file)) != kChecked.end();
}

std::string withoutExtension(const std::string& file) {
    std::string ext = extensionOf(file);
    return file.substr(0, file.size() - ext.size());
}

/// One file to check: its resource path and the kind of file it is.
struct Checked {
    std::string path;
    std::string extension;
};

/// Every catalogue entry found in a template: which file and entry, and the level it names.
struct NamedLevel {
    std::string where;
    std::string level;
};

void findNamedLevels(const Object& o, const std::string& file, std::vector<NamedLevel>& out) {
    for (auto* entry : o.getComponents<game::LevelDefinition>())
        out.push_back({file + ": entry '" + o.name() + "'", entry->levelTemplatePath});
    for (size_t i = 0; i < o.childCount(); ++i) findNamedLevels(o.child(i), file, out);
}

/// Whether a level path loads as a level in a world of its own, as the game would load it.
bool levelLoads(const std::shared_ptr<ContentFolder>& folder, const std::string& path) {
    World world;
    world.setPlaying(false);
    world.resources().setContentFolder(folder);
    try {
        Ref<Object> root = world.resources().loadTemplate(path);
        return root && root->getComponent<game::Level>();
    } catch (const std::exception&) {
        return false;
    }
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
    std::vector<Checked> paths;
    std::vector<std::string> faults;
    int loose = 0;
    if (files.empty()) {
        for (auto& f : folder->files())
            if (isChecked(f)) paths.push_back({withoutExtension(f), extensionOf(f)});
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
            paths.push_back({withoutExtension(*relative), extensionOf(*relative)});
        }
    }
    int checked = loose;
    // The catalogues' entries, and which checked files turned out to be levels.
    std::vector<NamedLevel> named;
    std::map<std::string, bool> isLevel;
    for (auto& [path, extension] : paths) {
        World world;
        world.setPlaying(false);
        world.resources().setContentFolder(folder);
        try {
            for (auto& fault : world.resources().check(path, extension)) faults.push_back(fault.line);
            if (extension == ".yaml" || extension == ".yml") {
                std::string key;
                normaliseResourcePath(path, key);
                Ref<Object> root = world.resources().loadTemplate(path);
                isLevel[key] = root && root->getComponent<game::Level>();
                if (root) findNamedLevels(*root, path + extension, named);
            }
        } catch (const std::exception& e) {
            faults.push_back(path + extension + ": " + e.what());
        }
        ++checked;
    }
    // A catalogue entry whose level does not load would send the player back to level 1 when reached.
    for (auto& [where, level] : named) {
        std::string key;
        bool loads = false;
        if (normaliseResourcePath(level, key)) {
            auto known = isLevel.find(key);
            loads = known != isLevel.end() ? known->second : levelLoads(folder, level);
        }
        if (!loads) faults.push_back(where + " names the level '" + level + "', which does not load");
    }
    Log::setEnabled(wasLogging);
    for (auto& line : faults) out << line << "\n";
    if (!faults.empty()) return 1;
    out << checked << (checked == 1 ? " file" : " files") << " checked, no faults\n";
    return 0;
}

}  // namespace zel::app
