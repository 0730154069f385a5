#pragma once
// What the window's own sources share about the native window; private to this folder.

#include "engine/window/window.hpp"

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

struct SDL_Window;

namespace zel {

struct Window::Native {
    SDL_Window* window = nullptr;   ///< Events and sizes come from this one.
    SDL_Window* surface = nullptr;  ///< What the GL context draws on: the window itself, or a hidden one headless.
    void* context = nullptr;        ///< The GL context; headless, made on first use.
    std::string title;
    /// Touch-screen fingers held now: the device's id and the finger number the game sees.
    std::vector<std::pair<std::int64_t, int>> fingers;
};

}  // namespace zel
