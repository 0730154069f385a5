#pragma once
// The game's window and its OpenGL ES 3.0 context. Headless, the context comes
// from a hidden off-screen window, made when the first picture is drawn (for a
// screenshot, say), so that a run that draws nothing never loads the GL driver;
// nothing shows.

#include "engine/math/vector.hpp"

#include <memory>
#include <string>

namespace zel {

struct WindowOptions {
    std::string title = "Zelvoria";
    int width = 540;  ///< Window size in screen pixels.
    int height = 960;
    bool headless = false;  ///< No visible window: an off-screen context only.
    int samples = 4;        ///< Multisampling of the window's own framebuffer (0 for none).
};

class Window {
public:
    /// Opens a window with a GL ES 3.0 context (depth 24, stencil 8). Null with a reason when it cannot;
    /// a wanted window that would silently fall back to the off-screen driver fails with a message naming --headless.
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The drawable size in pixels (at least 1x1).
    IntVec2 size() const;
    bool headless() const { return headless_; }
    /// Makes the GL context current, headless making it first; false, with `error()`, when it cannot be made.
    bool makeCurrent();
    /// Why the context could not be made; empty while nothing failed.
    const std::string& error() const { return error_; }
    /// Shows what was drawn (nothing headless).
    void present();
    /// The SDL window id, for matching events; 0 headless.
    unsigned id() const;

    /// Hands the pending pointer, key, focus and size events to Input's queue (pixels, origin bottom left) and
    /// notes close and minimise requests. Once a frame, on the main thread.
    void pumpEvents();
    /// The window was closed or the program was asked to quit.
    bool quitRequested() const { return quitRequested_; }
    /// Minimised (or hidden): the game pauses until it is restored.
    bool minimised() const { return minimised_; }

private:
    Window() = default;
    bool startContext();
    struct Native;
    std::unique_ptr<Native> native_;
    bool headless_ = false;
    bool quitRequested_ = false;
    bool minimised_ = false;
    std::string error_;
};

}  // namespace zel
