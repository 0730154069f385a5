#include "engine/render/image_file.hpp"

#include "engine/assets/resources.hpp"
#include "engine/render/texture.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <fstream>
#include <memory>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>
#include <vector>

namespace zel {
namespace {

// The rasteriser reads a bare number in a gradient measured on the shape's box (x2="1") as a length in the
// drawing's units, so such a gradient ends within a unit of where it starts and the shape shows one flat colour.
// Written as a percentage of the box it is read right, so the gradient's coordinates are rewritten that way.
std::string boxGradientsAsPercent(const std::string& svg) {
    static const std::regex tag(R"(<(linear|radial)Gradient\b[^>]*>)");
    static const std::regex coordinate(
        R"(\b(x1|y1|x2|y2|cx|cy|fx|fy|r)\s*=\s*(["'])\s*([-+]?(?:\d+\.?\d*|\.\d+))\s*\2)");
    static const std::regex userSpace(R"(gradientUnits\s*=\s*["']\s*userSpaceOnUse)");
    std::string out;
    auto from = svg.cbegin();
    for (std::sregex_iterator it(svg.begin(), svg.end(), tag), end; it != end; ++it) {
        out.append(from, (*it)[0].first);
        std::string element = it->str();
        if (!std::regex_search(element, userSpace)) {
            std::string rewritten;
            auto at = element.cbegin();
            for (std::sregex_iterator c(element.begin(), element.end(), coordinate); c != std::sregex_iterator(); ++c) {
                rewritten.append(at, (*c)[0].first);
                char percent[48];
                std::snprintf(percent, sizeof percent, "%g%%", std::strtod((*c)[3].str().c_str(), nullptr) * 100);
                rewritten += (*c)[1].str() + "=" + (*c)[2].str() + percent + (*c)[2].str();
                at = (*c)[0].second;
            }
            rewritten.append(at, element.cend());
            element = std::move(rewritten);
        }
        out += element;
        from = (*it)[0].second;
    }
    out.append(from, svg.cend());
    return out;
}

SDL_Surface* readSvg(const std::filesystem::path& file, float scale) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        IMG_SetError("cannot open %s", file.c_str());
        return nullptr;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::string svg = boxGradientsAsPercent(text.str());
    auto read = [&svg](int w, int h) {
        SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), int(svg.size()));
        if (!rw) return static_cast<SDL_Surface*>(nullptr);
        SDL_Surface* s = IMG_LoadSizedSVG_RW(rw, w, h);
        SDL_RWclose(rw);
        return s;
    };
    SDL_Surface* natural = read(0, 0);
    if (!natural || scale == 1) return natural;
    int w = int(std::lround(float(natural->w) * scale)), h = int(std::lround(float(natural->h) * scale));
    SDL_FreeSurface(natural);
    return read(w, h);
}

SDL_Surface* readSurface(const std::filesystem::path& file, float scale) {
    if (file.extension() == ".svg") return readSvg(file, scale);
    return IMG_Load(file.c_str());
}

}  // namespace

namespace {

/// A picture's pixels as read from its file, or why they could not be.
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;
    std::string error;
};

/// Reads a file into RGBA rows; touches nothing but the file and what it makes, so it may run beside the game.
Decoded decode(const std::filesystem::path& file, float scale) {
    Decoded d;
    SDL_Surface* surface = readSurface(file, scale);
    if (!surface) {
        d.error = std::string("cannot read picture: ") + IMG_GetError();
        return d;
    }
    SDL_Surface* rgba = SDL_ConvertSurfaceFormat(surface, SDL_PIXELFORMAT_RGBA32, 0);
    SDL_FreeSurface(surface);
    if (!rgba) {
        d.error = std::string("cannot convert picture: ") + SDL_GetError();
        return d;
    }
    d.pixels.resize(size_t(rgba->w) * size_t(rgba->h) * 4);
    SDL_LockSurface(rgba);
    for (int y = 0; y < rgba->h; ++y)
        std::memcpy(&d.pixels[size_t(y) * size_t(rgba->w) * 4],
                    static_cast<const std::uint8_t*>(rgba->pixels) + y * rgba->pitch, size_t(rgba->w) * 4);
    SDL_UnlockSurface(rgba);
    d.width = rgba->w;
    d.height = rgba->h;
    SDL_FreeSurface(rgba);
    return d;
}

/// Only an SVG's pixels depend on the scale it is read at.
float scaleOf(const std::filesystem::path& file, float scale) { return file.extension() == ".svg" ? scale : 1; }

/// A picture read ahead, beside the game. Its result is taken by the first load of the same file and scale.
class ImageAhead : public Prefetch {
public:
    ImageAhead(std::filesystem::path file, float scale) : file(std::move(file)), scale(scale) {}
    bool ready() const override {
        std::lock_guard lock(mutex);
        return finished;
    }
    const std::filesystem::path file;
    const float scale;
    mutable std::mutex mutex;
    std::condition_variable changed;
    bool finished = false;
    bool taken = false;
    Decoded decoded;
};

/// One thread that reads the pictures asked for ahead, in the order asked; what nothing holds any more is passed by.
class AheadReader {
public:
    static AheadReader& get() {
        static AheadReader reader;
        return reader;
    }
    std::shared_ptr<ImageAhead> start(const std::filesystem::path& file, float scale) {
        auto ahead = std::make_shared<ImageAhead>(file, scaleOf(file, scale));
        std::lock_guard lock(mutex_);
        std::erase_if(started_, [](const std::weak_ptr<ImageAhead>& w) { return w.expired(); });
        started_.push_back(ahead);
        queue_.push_back(ahead);
        if (!thread_.joinable()) thread_ = std::thread([this] { run(); });
        wake_.notify_one();
        return ahead;
    }
    /// The picture read ahead for this file and scale, while a load request holds it and nobody has taken it.
    std::shared_ptr<ImageAhead> find(const std::filesystem::path& file, float scale) {
        std::lock_guard lock(mutex_);
        float wanted = scaleOf(file, scale);
        for (auto& w : started_)
            if (auto ahead = w.lock(); ahead && ahead->scale == wanted && ahead->file == file) return ahead;
        return nullptr;
    }
    ~AheadReader() {
        {
            std::lock_guard lock(mutex_);
            stopping_ = true;
            queue_.clear();
        }
        wake_.notify_one();
        if (thread_.joinable()) thread_.join();
    }

private:
    void run() {
        while (true) {
            std::shared_ptr<ImageAhead> next;
            {
                std::unique_lock lock(mutex_);
                wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
                if (stopping_) {
                    SDL_TLSCleanup();  // the error text SDL keeps for this thread
                    return;
                }
                next = queue_.front().lock();
                queue_.pop_front();
            }
            if (!next) continue;
            Decoded decoded = decode(next->file, next->scale);
            std::lock_guard lock(next->mutex);
            next->decoded = std::move(decoded);
            next->finished = true;
            next->changed.notify_all();
        }
    }
    std::mutex mutex_;
    std::condition_variable wake_;
    std::deque<std::weak_ptr<ImageAhead>> queue_;
    std::vector<std::weak_ptr<ImageAhead>> started_;
    std::thread thread_;
    bool stopping_ = false;
};

}  // namespace

std::shared_ptr<Prefetch> prefetchImage(const std::filesystem::path& file, float scale) {
    return AheadReader::get().start(file, scale);
}

bool loadImage(const std::filesystem::path& file, float scale, Texture& out, std::string& error) {
    Decoded d;
    bool readAhead = false;
    if (auto ahead = AheadReader::get().find(file, scale)) {
        std::unique_lock lock(ahead->mutex);
        if (!ahead->taken) {
            ahead->changed.wait(lock, [&] { return ahead->finished; });
            ahead->taken = true;
            d = std::move(ahead->decoded);
            readAhead = true;
        }
    }
    if (!readAhead) d = decode(file, scale);
    if (!d.error.empty()) {
        error = std::move(d.error);
        return false;
    }
    out.setPixels(d.width, d.height, std::move(d.pixels));
    return true;
}

bool saveImage(const std::filesystem::path& png, const Texture& texture, std::string& error) {
    std::vector<std::uint8_t> pixels = texture.pixels();
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormatFrom(pixels.data(), texture.width(), texture.height(), 32,
                                                        texture.width() * 4, SDL_PIXELFORMAT_RGBA32);
    if (!s) {
        error = SDL_GetError();
        return false;
    }
    bool ok = IMG_SavePNG(s, png.c_str()) == 0;
    if (!ok) error = IMG_GetError();
    SDL_FreeSurface(s);
    return ok;
}

}  // namespace zel
