/*
 * Opens SDL windows, gives them an OpenGL ES 3.0 context, and releases both. A visible window gets
 * its context inside `open`. A headless one gets a plain hidden window there, and the first
 * `makeCurrent` adds a second hidden window that carries the context. `Native` holds the result
 * for both paths: `window` answers for size and id, `surface` is what the context draws on. SDL's
 * video start is shared by the whole process, so the first successful `open` settles the video
 * driver for later ones.
 */
#include "engine/window/window.hpp"

#include "engine/window/window_native.hpp"

#include <SDL2/SDL.h>

#include <cstdlib>
#include <cstring>

namespace zel {

namespace {

// Set only after SDL has started, so a failed start can be tried again by the next `open`.
bool g_videoStarted = false;

bool startVideo(bool headless, std::string& error) {
    if (g_videoStarted) return true;
    // This must come before SDL_InitSubSystem, which reads the variable. A driver already named in
    // the environment is kept.
    if (headless && !std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 1);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
        error = std::string("cannot start video: ") + SDL_GetError();
        return false;
    }
    g_videoStarted = true;
    return true;
}

// SDL reads these attributes when a window is created, so this has to run before each
// SDL_CreateWindow that uses SDL_WINDOW_OPENGL. With `samples` 4 it asks for one multisample
// buffer of 4 samples, with 0 for neither.
void askForContext(int samples) {
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_ES);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 0);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLEBUFFERS, samples > 0 ? 1 : 0);
    SDL_GL_SetAttribute(SDL_GL_MULTISAMPLESAMPLES, samples);
}

}  // namespace

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (!startVideo(options.headless, error)) {
        if (!options.headless) error += "; with no display, run with --headless";
        return nullptr;
    }
    const char* driver = SDL_GetCurrentVideoDriver();
    if (!options.headless && driver && std::strcmp(driver, "offscreen") == 0) {
        error = "no display to open a window on (the off-screen video driver was chosen); run with --headless";
        return nullptr;
    }
    // The constructor is private, so std::make_unique could not call it. From here on an early
    // return runs the destructor, which frees only what was already made.
    auto window = std::unique_ptr<Window>(new Window());
    window->native_ = std::make_unique<Native>();
    window->headless_ = options.headless;
    window->native_->title = options.title;
    int w = options.width < 1 ? 1 : options.width;
    int h = options.height < 1 ? 1 : options.height;
    if (options.headless) {
        // Events and sizes need only a plain hidden window. The GL driver is loaded, and its context made, with
        // the first picture that is wanted: a headless run that takes none never starts it.
        SDL_Window* plain = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                                             h, SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
        if (!plain) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return nullptr;
        }
        // `surface` and `context` stay null, which is how `startContext` knows there is still work
        // to do.
        window->native_->window = plain;
        return window;
    }
    int samples = options.samples;
    askForContext(samples);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI | SDL_WINDOW_RESIZABLE;
    SDL_Window* sdl =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    if (!sdl && samples > 0) {
        // Some displays offer no multisampled visual: go on without.
        askForContext(0);
        sdl = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
    }
    if (!sdl) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    // Both pointers name one SDL window here; the destructor compares them so as not to destroy it
    // twice.
    window->native_->window = window->native_->surface = sdl;
    window->native_->context = SDL_GL_CreateContext(sdl);
    if (!window->native_->context) {
        error = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return nullptr;
    }
    SDL_GL_MakeCurrent(sdl, window->native_->context);
    SDL_GL_SetSwapInterval(1);
    return window;
}

// For a visible window the context exists since `open`, so this returns at once. The plain
// headless window was made without SDL_WINDOW_OPENGL, hence the second window for the context.
bool Window::startContext() {
    Native& n = *native_;
    if (n.context) return true;
    // A failure is final for this window: later calls return false and `error_` keeps the first
    // message.
    if (!error_.empty()) return false;  // tried once already
    IntVec2 at = size();
    askForContext(0);
    n.surface = SDL_CreateWindow(n.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, at.x, at.y,
                                 SDL_WINDOW_OPENGL | SDL_WINDOW_HIDDEN | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!n.surface) {
        error_ = std::string("cannot open an off-screen surface: ") + SDL_GetError();
        return false;
    }
    n.context = SDL_GL_CreateContext(n.surface);
    if (!n.context) {
        error_ = std::string("cannot make an OpenGL ES 3.0 context: ") + SDL_GetError();
        return false;
    }
    SDL_GL_MakeCurrent(n.surface, n.context);
    SDL_GL_SetSwapInterval(0);
    return true;
}

// The context goes before the windows it draws on.
Window::~Window() {
    if (!native_) return;
    if (native_->context) SDL_GL_DeleteContext(native_->context);
    if (native_->surface && native_->surface != native_->window) SDL_DestroyWindow(native_->surface);
    if (native_->window) SDL_DestroyWindow(native_->window);
}

IntVec2 Window::size() const {
    // The starting values and the clamp keep both sides at 1 or more, so callers can divide by
    // them.
    int w = 1, h = 1;
    SDL_GL_GetDrawableSize(native_->window, &w, &h);
    return {w < 1 ? 1 : w, h < 1 ? 1 : h};
}

bool Window::makeCurrent() {
    if (!startContext()) return false;
    SDL_GL_MakeCurrent(native_->surface, native_->context);
    return true;
}

void Window::present() {
    if (!headless_) SDL_GL_SwapWindow(native_->surface);
}

// SDL numbers its windows from 1, so 0 matches none of them.
unsigned Window::id() const { return headless_ ? 0 : SDL_GetWindowID(native_->window); }

}  // namespace zel
