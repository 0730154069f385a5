/*
 * Packs raw pixels and encodes them to PNG or JPEG bytes without touching the disk. Both public
 * encoders hand a small save function to one shared template, which checks the sizes, wraps the
 * pixels in an SDL surface and lets SDL_image write into a custom stream. That stream appends to
 * the caller's vector, so the encoded bytes land there directly.
 */
#include "engine/render/image_encode.hpp"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstring>

namespace zel {

std::vector<std::uint8_t> repack(const std::vector<std::uint8_t>& rgba, PixelLayout layout) {
    // Whole pixels only: 10 input bytes give 2 pixels, so 6 bytes out as RGB or 8 as ARGB, and the
    // last 2 bytes are ignored.
    size_t n = rgba.size() / 4;
    std::vector<std::uint8_t> out(n * size_t(bytesPerPixel(layout)));
    std::uint8_t* o = out.data();
    for (size_t i = 0; i < n; ++i) {
        const std::uint8_t* p = rgba.data() + i * 4;
        if (layout == PixelLayout::ARGB) *o++ = p[3];
        *o++ = p[0];
        *o++ = p[1];
        *o++ = p[2];
    }
    return out;
}

namespace {

// An SDL stream that writes into a byte vector, growing it.
struct Sink {
    std::vector<std::uint8_t>* bytes;
    Sint64 at = 0;
};
Sink& sinkOf(SDL_RWops* rw) { return *static_cast<Sink*>(rw->hidden.unknown.data1); }
Sint64 sinkSize(SDL_RWops* rw) { return Sint64(sinkOf(rw).bytes->size()); }
// Seeking past the end is allowed and grows nothing by itself; a failed seek returns -1 and leaves
// the position alone.
Sint64 sinkSeek(SDL_RWops* rw, Sint64 offset, int whence) {
    Sink& s = sinkOf(rw);
    Sint64 base = whence == RW_SEEK_SET ? 0 : whence == RW_SEEK_CUR ? s.at : Sint64(s.bytes->size());
    if (base + offset < 0) return SDL_SetError("seek before the start");
    s.at = base + offset;
    return s.at;
}
size_t sinkRead(SDL_RWops*, void*, size_t, size_t) { return 0; }
size_t sinkWrite(SDL_RWops* rw, const void* data, size_t size, size_t count) {
    Sink& s = sinkOf(rw);
    size_t n = size * count;
    // Grows only when the write runs past the end, otherwise overwrites in place. With 10 bytes
    // held and the position at 14, writing 4 resizes to 18 and leaves bytes 10 to 13 zero.
    if (size_t(s.at) + n > s.bytes->size()) s.bytes->resize(size_t(s.at) + n);
    if (n) std::memcpy(s.bytes->data() + s.at, data, n);
    s.at += Sint64(n);
    return count;
}
int sinkClose(SDL_RWops* rw) {
    SDL_FreeRW(rw);
    return 0;
}

// The stream keeps only a pointer to the sink, so the sink must outlive it.
SDL_RWops* sinkStream(Sink& sink) {
    SDL_RWops* rw = SDL_AllocRW();
    if (!rw) return nullptr;
    rw->size = sinkSize;
    rw->seek = sinkSeek;
    rw->read = sinkRead;
    rw->write = sinkWrite;
    rw->close = sinkClose;
    rw->type = SDL_RWOPS_UNKNOWN;
    rw->hidden.unknown.data1 = &sink;
    return rw;
}

template <typename Save>
bool encode(const std::vector<std::uint8_t>& pixels, IntVec2 size, PixelLayout layout, std::vector<std::uint8_t>& out,
            std::string& error, Save save) {
    int bpp = bytesPerPixel(layout);
    // The sides are tested first, so a negative one never reaches the unsigned product. A 2x3 RGB
    // picture needs exactly 18 bytes.
    if (size.x < 1 || size.y < 1 || pixels.size() != size_t(size.x) * size_t(size.y) * size_t(bpp)) {
        error = "the pixels do not fill a " + std::to_string(size.x) + "x" + std::to_string(size.y) + " picture";
        return false;
    }
    // Byte-ordered formats, so that the bytes mean the same on every machine.
    Uint32 format = layout == PixelLayout::RGB ? SDL_PIXELFORMAT_RGB24 : SDL_PIXELFORMAT_ARGB32;
    // The surface borrows the pixels instead of copying them, so they must stay unchanged until it
    // is freed; `out` therefore can't be the same vector as `pixels`.
    SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(pixels.data()), size.x, size.y,
                                                              bpp * 8, size.x * bpp, format);
    if (!surface) {
        error = std::string("cannot hold the picture: ") + SDL_GetError();
        return false;
    }
    out.clear();
    Sink sink{&out};
    SDL_RWops* stream = sinkStream(sink);
    // The save function must close the stream, which both callers request by passing 1. A stream
    // that could not be made takes the same error path as a failed save.
    int result = stream ? save(surface, stream) : -1;
    SDL_FreeSurface(surface);
    if (result != 0) {
        error = std::string("cannot encode the picture: ") + IMG_GetError();
        out.clear();
        return false;
    }
    return true;
}

}  // namespace

bool encodePng(const std::vector<std::uint8_t>& pixels, IntVec2 size, PixelLayout layout,
               std::vector<std::uint8_t>& out, std::string& error) {
    return encode(pixels, size, layout, out, error,
                  [](SDL_Surface* s, SDL_RWops* rw) { return IMG_SavePNG_RW(s, rw, 1); });
}

bool encodeJpeg(const std::vector<std::uint8_t>& pixels, IntVec2 size, PixelLayout layout, int quality,
                std::vector<std::uint8_t>& out, std::string& error) {
    return encode(pixels, size, layout, out, error,
                  [quality](SDL_Surface* s, SDL_RWops* rw) { return IMG_SaveJPG_RW(s, rw, 1, quality); });
}

}  // namespace zel
