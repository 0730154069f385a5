#pragma once
// Pictures in memory turned into the bytes of an image file, for writing
// elsewhere (another thread, a socket). Pixels are 8 bits a channel, top row
// first, rows tightly packed.

#include "engine/math/vector.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace zel {

/// How the bytes of one pixel lie: red, green, blue; or alpha first, then red, green, blue.
enum class PixelLayout { RGB = 0, ARGB = 1 };

/// Bytes per pixel of a layout.
constexpr int bytesPerPixel(PixelLayout layout) { return layout == PixelLayout::RGB ? 3 : 4; }

/// RGBA pixels repacked into `layout`.
std::vector<std::uint8_t> repack(const std::vector<std::uint8_t>& rgba, PixelLayout layout);

/// A PNG file's bytes; ARGB keeps its alpha. False with a reason when the pixels do not fill `size`.
bool encodePng(const std::vector<std::uint8_t>& pixels, IntVec2 size, PixelLayout layout,
               std::vector<std::uint8_t>& out, std::string& error);
/// A JPEG file's bytes at `quality` (1 to 100); alpha is dropped.
bool encodeJpeg(const std::vector<std::uint8_t>& pixels, IntVec2 size, PixelLayout layout, int quality,
                std::vector<std::uint8_t>& out, std::string& error);

/// The JPEG quality used when a caller has no reason to choose.
constexpr int kDefaultJpegQuality = 90;

}  // namespace zel
