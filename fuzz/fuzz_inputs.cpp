#include "fuzz/fuzz_inputs.hpp"

#include "app/script/play_script.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/engine_types.hpp"
#include "engine/model/model_import.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/world.hpp"
#include "game/game_types.hpp"

#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <stdexcept>

namespace zel::fuzz {
namespace {

namespace fs = std::filesystem;

std::shared_ptr<const ContentFolder> g_content;
fs::path g_scratch;  ///< This process's own folder for model files, with copies of the content's buffers.

void removeScratch() {
    std::error_code ec;
    if (!g_scratch.empty()) fs::remove_all(g_scratch, ec);
}

void write(const fs::path& file, const void* bytes, size_t size) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(static_cast<const char*>(bytes), std::streamsize(size));
    if (!out) throw std::runtime_error("cannot write " + file.string());
}

}  // namespace

void prepare(const fs::path& contentFolder) {
    registerEngineTypes();
    game::registerGameTypes();
    AudioDevice::use(AudioOutput::Silent);
    g_content = std::make_shared<ContentFolder>(contentFolder);

    std::string pattern = (fs::temp_directory_path() / "zelvoria-fuzz-XXXXXX").string();
    if (!mkdtemp(pattern.data())) throw std::runtime_error("cannot make a scratch folder");
    g_scratch = pattern;
    std::atexit(removeScratch);
    for (const auto& file : g_content->files())
        if (file.starts_with("figures/") && file.ends_with(".bin"))
            fs::copy_file(g_content->root() / file, g_scratch / fs::path(file).filename());
}

void loadTemplate(std::string_view text) {
    World world;
    world.resources().setContentFolder(g_content);
    Ref<Object> made = world.resources().templateFromText(text, "fuzz.yaml");
    if (!made) return;
    instantiate(*made);
    world.stepFrames(2);
}

void importModel(std::span<const std::uint8_t> bytes) {
    bool binary = bytes.size() >= 4 && std::string_view(reinterpret_cast<const char*>(bytes.data()), 4) == "glTF";
    fs::path file = g_scratch / (binary ? "fuzz.glb" : "fuzz.gltf");
    write(file, bytes.data(), bytes.size());
    World world;
    std::vector<ContentFault> faults;
    Object* model = zel::importModel(world.resources(), file, "fuzz", "fuzz", faults);
    if (!model) return;
    instantiate(*model);
    world.step();
}

void readPlayScript(std::string_view text) { app::parsePlayScript(text, g_scratch / "fuzz.play"); }

}  // namespace zel::fuzz
