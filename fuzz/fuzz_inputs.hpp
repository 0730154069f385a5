#pragma once
// What each fuzz program does with one input. A library of its own, so that a
// test can replay an input the fuzz programs once failed on through the same code.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string_view>

namespace zel::fuzz {

/// Registers the engine's and the game's types; once per process, before any input.
/// `contentFolder` is the game's content, which templates may `use` and models take their buffers from.
void prepare(const std::filesystem::path& contentFolder);

/// YAML text read as a template in a fresh world with the game's content, instantiated, and stepped two frames.
void loadTemplate(std::string_view text);

/// Bytes imported as a model: a .glb when they start with its magic, else a .gltf beside copies of the content's
/// model buffers, so that the text can name them.
void importModel(std::span<const std::uint8_t> bytes);

/// Text parsed as a play script (nothing runs).
void readPlayScript(std::string_view text);

/// Each line of the text typed into the developer console and sent, with its commands answered and a coin
/// balance to change; each line's words also walked with every way the command reader offers.
void sendConsoleCommands(std::string_view text);

/// Text drawn as a level image (one character a pixel in the toy track's colours, listed in fuzz_inputs.cpp; the
/// top row first, rows of any length, any other character transparent), scanned shape by shape, then laid out by
/// a level generator with every plug-in and the toy track's parts, and stepped two frames.
void generateLevel(std::string_view text);

}  // namespace zel::fuzz
