#pragma once
// What the window's own sources share about the native window; private to this folder.

#include "engine/window/window.hpp"

#include <cstdint>
#include <utility>
#include <vector>

struct SDL_Window;

namespace zel {

struct Window::Native {
    SDL_Window* window = nullptr;
    void* context = nullptr;  ///< The GL context.
    /// Touch-screen fingers held now: the device's id and the finger number the game sees.
    std::vector<std::pair<std::int64_t, int>> fingers;
};

}  // namespace zel
