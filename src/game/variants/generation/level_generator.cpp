/*
 * Turns pixel images into level objects, one layer at a time. For each layer, generate builds a
 * Context, offers every scanned pixel to that layer's plug-ins, and lets them place objects once
 * the scan is complete. Contexts are chained, so a later layer can find plug-ins, and with them
 * the car's pixel, in earlier ones. The generated tag links InstantiateTemplate to clearGenerated,
 * which recognises earlier output by it.
 */
#include "game/variants/generation/level_generator.hpp"

#include "engine/core/log.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/layout/orientation.hpp"
#include "game/variants/generation/level_generator_plugins.hpp"

#include <fmt/format.h>
#include <algorithm>
#include <cmath>

namespace zel::game {

void LevelGeneratorColorConfig::describe(TypeBuilder<LevelGeneratorColorConfig>& type) {
    type.field("groundPlatforms", &LevelGeneratorColorConfig::groundPlatforms)
        .field("crumblingColor", &LevelGeneratorColorConfig::crumblingColor)
        .field("finishRampColor", &LevelGeneratorColorConfig::finishRampColor)
        .field("carColor", &LevelGeneratorColorConfig::carColor)
        .field("aiControlGuideColor", &LevelGeneratorColorConfig::aiControlGuideColor)
        .field("collectibleStackColor", &LevelGeneratorColorConfig::collectibleStackColor)
        .field("redObstacleColor", &LevelGeneratorColorConfig::redObstacleColor)
        .field("stairsColor", &LevelGeneratorColorConfig::stairsColor)
        .field("dominosColor", &LevelGeneratorColorConfig::dominosColor)
        .field("greenSpringPlatformColor", &LevelGeneratorColorConfig::greenSpringPlatformColor)
        .field("blueBalancePlatformColor", &LevelGeneratorColorConfig::blueBalancePlatformColor)
        .field("fanColor", &LevelGeneratorColorConfig::fanColor)
        .field("bridgeColor", &LevelGeneratorColorConfig::bridgeColor)
        .field("ringColor", &LevelGeneratorColorConfig::ringColor);
}

// Tight enough to separate neighbouring 8-bit shades: one channel off by 1/255 gives about
// 0.000015, far above the limit.
bool LevelGeneratorColorConfig::sameColor(Color a, Color b) {
    float d =
        (a.r - b.r) * (a.r - b.r) + (a.g - b.g) * (a.g - b.g) + (a.b - b.b) * (a.b - b.b) + (a.a - b.a) * (a.a - b.a);
    return d < 1e-10f;
}

bool LevelGeneratorColorConfig::isGround(Color pixel) const {
    for (Color g : groundPlatforms)
        if (g.r == pixel.r && g.g == pixel.g && g.b == pixel.b && g.a == pixel.a) return true;
    return false;
}

// These comparisons have to agree with the ones the plug-ins make. A stricter test here would stop
// generation on a pixel some plug-in accepts, and a looser one would let a pixel through that
// nobody claims.
bool LevelGeneratorColorConfig::knows(Color pixel) const {
    if (isGround(pixel)) return true;
    for (Color c : {crumblingColor, aiControlGuideColor, collectibleStackColor, redObstacleColor,
                    greenSpringPlatformColor, bridgeColor})
        if (sameColor(c, pixel)) return true;
    for (Color c :
         {carColor, ringColor, finishRampColor, dominosColor, fanColor, stairsColor, blueBalancePlatformColor})
        if (ColorUtils::equalRgb(c, pixel)) return true;
    return false;
}

void LevelGenerator::describe(TypeBuilder<LevelGenerator>& type) {
    type.field("textures", &LevelGenerator::textures)
        .field("plugins", &LevelGenerator::plugins)
        .field("generatedObjectTag", &LevelGenerator::generatedObjectTag)
        .field("colorConfig", &LevelGenerator::colorConfig)
        .field("orientationTransformer", &LevelGenerator::orientationTransformer);
}

void LevelGeneratorPlugin::describe(TypeBuilder<LevelGeneratorPlugin>& type) {
    type.field("priorityOrder", &LevelGeneratorPlugin::priorityOrder)
        .field("textureLayer", &LevelGeneratorPlugin::textureLayer);
}

// The lookup covers this layer and those before it, so the car needs to be painted once. A missing
// car plug-in throws from getPlugin, whereas a plug-in that found no pixel gives an empty result.
std::optional<IntVec2> LevelGenerator::Context::car() const {
    auto& plugin = getPlugin<CarLevelGeneratorPlugin>();
    if (plugin.coordsInTexture.empty()) {
        logError("The level image has no car pixel, which every placement is measured from");
        return std::nullopt;
    }
    return plugin.coordInTexture();
}

std::shared_ptr<LevelGenerator::ScannedShape> LevelGenerator::ScannedShape::create(std::vector<IntVec2> points,
                                                                                   Color color) {
    auto shape = std::make_shared<ScannedShape>();
    shape->color = color;
    if (!points.empty()) {
        Vec3 first = IntVec2s::toV3xy(points.front());
        // Seeded with the first point so that the origin is not drawn into the box. Pixels (3, 5)
        // to (5, 5) span a size of (2, 0, 0), which grows to (3, 1, 1) and covers x from 2.5 to
        // 5.5. An empty list keeps the default bounds.
        shape->bounds = {first, Vec3::zero()};
        for (IntVec2 p : points) shape->bounds.encapsulate(IntVec2s::toV3xy(p));
        shape->bounds.expand(1);
    }
    // Moved last, because the loop above still reads the points.
    shape->points = std::move(points);
    return shape;
}

// The instance becomes a direct child, the one level clearGenerated looks at; an untagged instance
// is not removed by it.
Object& LevelGenerator::InstantiateTemplate(const Object& templateObject, Context&, bool tagged) {
    Object& made = instantiate(templateObject, transform());
    if (tagged) made.setTag(generatedObjectTag);
    return made;
}

void LevelGenerator::clearGenerated() {
    // Collected first and destroyed afterwards, since destroying while indexing would shift the
    // remaining children and skip some.
    std::vector<Object*> made;
    for (size_t i = 0; i < transform().childCount(); ++i)
        if (transform().child(i).object().tag() == generatedObjectTag) made.push_back(&transform().child(i).object());
    for (Object* o : made) world().destroyNow(*o);
}

void LevelGenerator::generate() {
    if (!colorConfig) throw std::runtime_error("The level generator has no colour config");
    std::vector<LevelGeneratorPlugin*> all;
    for (size_t i = 0; i < plugins.size(); ++i) {
        if (!plugins[i]) throw std::runtime_error(fmt::format("Plug-in {} of the level generator is missing", i));
        plugins[i]->clearLists();
        all.push_back(plugins[i].get());
    }
    // Stable, so plug-ins of equal priority keep their order in the plugins list. The sort works
    // on a copy and leaves that list untouched.
    std::stable_sort(all.begin(), all.end(), [](auto* a, auto* b) { return a->priorityOrder < b->priorityOrder; });

    // Held by pointer so that a context keeps its address when the vector grows; the next layer
    // stores a raw pointer to it.
    std::vector<std::unique_ptr<Context>> contexts;
    for (size_t layer = 0; layer < textures.size(); ++layer) {
        if (!textures[layer]) throw std::runtime_error(fmt::format("Layer {} has no level image", layer));
        auto context = std::make_unique<Context>(Context{contexts.empty() ? nullptr : contexts.back().get(),
                                                         this,
                                                         TextureColorScanner(ReadableImage::of(*textures[layer])),
                                                         {}});
        // Walking the sorted list keeps priority order within the layer. A plug-in whose
        // textureLayer matches no image is never run.
        for (LevelGeneratorPlugin* p : all)
            if (p->textureLayer == int(layer)) context->plugins.push_back(p);

        TextureColorScanner& scanner = context->scanner;
        while (scanner.next()) {
            if (!colorConfig->knows(scanner.color())) {
                Color c = scanner.color();
                // Rounds to the nearest byte, so 0.5 becomes 127.5 and prints as 80.
                auto byte = [](float v) { return int(std::lround(v * 255)); };
                const std::string& image = textures[layer]->name();
                throw std::runtime_error(fmt::format("Unknown colour #{:02X}{:02X}{:02X} at {} of layer {}{}",
                                                     byte(c.r), byte(c.g), byte(c.b), IntVec2s::toText(scanner.coord()),
                                                     layer, image.empty() ? "" : " (" + image + ")"));
            }
            for (LevelGeneratorPlugin* p : context->plugins) p->handleScanningStep(*context);
        }
        // Every placement is measured from the car; without its pixel nothing can be placed.
        if (!context->plugins.empty() && !context->car()) return;
        // Placement waits for the whole scan, so a plug-in can rely on what the others found
        // anywhere in the image.
        for (LevelGeneratorPlugin* p : context->plugins) p->handleGeneratingStep(*context);
        contexts.push_back(std::move(context));
    }
}

}  // namespace zel::game
