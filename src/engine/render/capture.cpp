#include "engine/render/capture.hpp"

namespace zel {

bool captureScreen(World&, const std::filesystem::path&, std::string& error) {
    error = "this build draws nothing yet";
    return false;
}

}  // namespace zel
