#pragma once
// Pictures from files (PNG, JPEG, SVG) into textures.

#include <filesystem>
#include <string>

namespace zel {

class Texture;

/// Reads a picture into `out`. An SVG is rasterised at `scale` times its own size; other pictures ignore it.
/// False with a reason when the file cannot be read.
bool loadImage(const std::filesystem::path& file, float scale, Texture& out, std::string& error);
/// Writes a texture as a PNG file.
bool saveImage(const std::filesystem::path& png, const Texture& texture, std::string& error);

}  // namespace zel
