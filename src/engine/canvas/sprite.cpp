/*
 * Loads .svg and .png pictures into sprites, and redraws vector ones at a higher scale when they
 * are shown larger. The loader hands a fresh texture to adopt(), which makes rect cover all of it,
 * then brings pixelsPerUnit and border to the raster scale. Later rasteriseAtLeast() replaces the
 * pixels and changes border, pixelsPerUnit and rect together, so the size in canvas units holds.
 */
#include "engine/canvas/sprite.hpp"

#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/render/image_file.hpp"
#include "engine/render/render_system.hpp"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <regex>
#include <sstream>

namespace zel {
namespace {

// Hand-drawn SVGs name their nine-slice borders on the root element.
bool readSvgBorder(const std::filesystem::path& file, Vec4& border) {
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    static const std::regex pattern(R"(data-border\s*=\s*"([^"]*)\")");
    std::smatch m;
    std::string s = text.str();
    // A text without the attribute is no fault: border keeps its value. `s` has to outlive `m`,
    // whose groups point into it.
    if (!std::regex_search(s, m, pattern)) return true;
    std::istringstream values(m[1].str());
    return bool(values >> border.x >> border.y >> border.z >> border.w);
}

}  // namespace

void Sprite::describe(TypeBuilder<Sprite>& type) {
    type.field("border", &Sprite::border).field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

void Sprite::adopt(std::unique_ptr<Texture> t) {
    owned_ = std::move(t);
    rect = {0, 0, float(owned_->width()), float(owned_->height())};
}

Vec2 Sprite::uv(Vec2 f) const {
    const Texture* t = texture();
    if (!t || t->width() == 0 || t->height() == 0) return f;
    float u = (rect.x + f.x * rect.width) / float(t->width());
    // f.y runs upwards but texture rows run down, hence 1 - f.y: for a rect 100 high at y 0 in a
    // texture 200 high, f.y = 1 gives v = 0 and f.y = 0 gives 0.5.
    float v = (rect.y + (1 - f.y) * rect.height) / float(t->height());
    return {u, v};
}

void Sprite::rasteriseAtLeast(float wanted) {
    if (!redrawable() || !(wanted > pixelsPerUnit * 1.05f)) return;
    Vec2 units = size();
    // Worked out once: a picture of 512 by 256 units may reach 2048 / 512 = 4. The 1.0f keeps an
    // empty size from dividing by zero.
    if (largestScale_ <= 0) largestScale_ = float(kMaxRasterSide) / std::max({units.x, units.y, 1.0f});
    // Wanting 2.3 gives ceil(4.6) / 2 = 2.5. The cap can pull this back to the present scale,
    // which the next test catches before any loading.
    float scale = std::min(std::ceil(wanted * 2) / 2, largestScale_);
    if (!(scale > pixelsPerUnit * 1.05f)) return;
    Texture again;
    std::string error;
    if (!loadImage(vectorFile_, scale, again, error)) {
        logError("{}: {}", vectorFile_.string(), error);
        largestScale_ = pixelsPerUnit;  // tries no more
        return;
    }
    // The ratio needs the old pixelsPerUnit, so border goes first: 8 pixels at scale 2 become 10
    // at 2.5.
    border = border * (scale / pixelsPerUnit);
    pixelsPerUnit = scale;
    int w = again.width(), h = again.height();
    // Refills the same texture object, so pointers handed out by texture() stay good.
    owned_->setPixels(w, h, again.pixels());
    owned_->setFile(vectorFile_, scale);
    if (World* world = World::currentOrNull()) RenderSystem::keepPixelsOnlyForDrawing(*world, *owned_);
    rect = {0, 0, float(w), float(h)};
}

void Sprite::addLoader() {
    // A level loaded ahead reads its pictures beside the game, at the scale this loader reads them.
    Resources::addPrefetcher({".svg", ".png"}, [](const std::filesystem::path& file) {
        return prefetchImage(file, file.extension() == ".svg" ? kSvgRasterScale : 1);
    });
    Resources::addLoader(Types::get<Sprite>(), {".svg", ".png"},
                         [](Resources& res, const std::filesystem::path& file, const std::string& name,
                            std::vector<ContentFault>& faults) -> Entity* {
                             bool svg = file.extension() == ".svg";
                             float scale = svg ? kSvgRasterScale : 1;
                             auto texture = std::make_unique<Texture>();
                             std::string error;
                             if (!loadImage(file, scale, *texture, error)) {
                                 faults.push_back({name + ": " + error});
                                 return nullptr;
                             }
                             texture->setFile(file, scale);
                             // Made through the type table, so the loaded asset knows its type.
                             std::unique_ptr<Sprite> sprite(static_cast<Sprite*>(Types::get<Sprite>().create()));
                             sprite->adopt(std::move(texture));
                             sprite->pixelsPerUnit = scale;
                             if (svg) sprite->vectorFile_ = file;
                             if (svg && !readSvgBorder(file, sprite->border))
                                 faults.push_back({name + ": data-border wants four numbers"});
                             // From SVG units to texture pixels: 12 becomes 24 at scale 2.
                             sprite->border = sprite->border * scale;
                             sprite->setName(name);
                             RenderSystem::keepPixelsOnlyForDrawing(res.world(), *sprite->texture());
                             return res.keep(std::move(sprite));
                         });
}

}  // namespace zel
