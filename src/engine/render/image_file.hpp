#pragma once
// Pictures from files (PNG, JPEG, SVG) into textures.

#include <filesystem>
#include <memory>
#include <string>

namespace zel {

class Texture;
class Prefetch;

/// Reads a picture into `out`. An SVG is rasterised at `scale` times its own size; other pictures ignore it.
/// False with a reason when the file cannot be read.
/// A picture read ahead beside the game takes the place of reading the file again while something holds it.
bool loadImage(const std::filesystem::path& file, float scale, Texture& out, std::string& error);
/// Starts reading a picture beside the game, for a load to come; what it read goes with the last holder.
std::shared_ptr<Prefetch> prefetchImage(const std::filesystem::path& file, float scale);
/// Writes a texture as a PNG file.
bool saveImage(const std::filesystem::path& png, const Texture& texture, std::string& error);

}  // namespace zel
