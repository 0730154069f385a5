#pragma once
// Pictures of what the game shows, for play scripts and tests.

#include <filesystem>
#include <string>

namespace zel {

class World;

/// Draws the world's current frame (headless too) and writes it as a PNG. False with a reason when it cannot.
bool captureScreen(World& world, const std::filesystem::path& png, std::string& error);

}  // namespace zel
