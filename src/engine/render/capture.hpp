#pragma once
// Pictures of what the game shows, for play scripts and tests.

#include "engine/math/vector.hpp"

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace zel {

class World;

/// Draws the world's current frame (headless too) and writes it as a PNG. False with a reason when it cannot.
bool captureScreen(World& world, const std::filesystem::path& png, std::string& error);
/// Writes RGBA pixels (top row first) as a PNG. False with a reason when it cannot.
bool savePng(const std::vector<std::uint8_t>& rgba, IntVec2 size, const std::filesystem::path& png, std::string& error);

}  // namespace zel
