#pragma once
// Car and platform levels laid out from small pixel images, one per layer: each plug-in claims the pixels of
// its colours while an image is scanned, then places objects made from its templates. Image x becomes distance
// along the track (z), image y height, both measured from the car's pixel; an orientation transformer may
// bend the straight track. Design time only: the generated objects are saved with the level.

#include "engine/math/bounds.hpp"
#include "game/variants/generation/generator.hpp"
#include "game/variants/generation/texture_color_scanner.hpp"

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

namespace zel {
class Texture;
}

namespace zel::game {

class LevelGeneratorPlugin;
class OrientationTransformer;

/// The colours a level image is painted in.
class LevelGeneratorColorConfig : public Script {
public:
    static void describe(TypeBuilder<LevelGeneratorColorConfig>& type);
    std::vector<Color> groundPlatforms;
    Color crumblingColor;
    Color finishRampColor;
    Color carColor;
    Color aiControlGuideColor;
    Color collectibleStackColor;
    Color redObstacleColor;
    Color stairsColor;
    Color dominosColor;
    Color greenSpringPlatformColor;
    Color blueBalancePlatformColor;
    Color fanColor;
    Color bridgeColor;
    Color ringColor;

    /// As the plug-ins that claim areas compare: the squared difference over all four channels below 1e-10.
    static bool sameColor(Color a, Color b);
    /// One of `groundPlatforms`, all four channels exactly.
    bool isGround(Color pixel) const;
    /// Some plug-in would claim a pixel of this colour: a ground colour, a colour of an area (as `sameColor`) or
    /// of a single-pixel item (red, green and blue each within 0.1).
    bool knows(Color pixel) const;
};

class LevelGenerator : public Generator {
public:
    static void describe(TypeBuilder<LevelGenerator>& type);

    /// One image layer being generated.
    struct Context {
        Context* previousLayerContext = nullptr;
        LevelGenerator* levelGenerator = nullptr;
        TextureColorScanner scanner;
        std::vector<LevelGeneratorPlugin*> plugins;

        /// The first plug-in of type T in this layer, else in the layers before; nullptr when none has one.
        template <class T>
        T* findPlugin() const {
            for (const Context* c = this; c; c = c->previousLayerContext)
                for (LevelGeneratorPlugin* p : c->plugins)
                    if (auto* t = dynamic_cast<T*>(p)) return t;
            return nullptr;
        }
        /// As `findPlugin`, but throws "Plugin not found".
        template <class T>
        T& getPlugin() const {
            if (T* t = findPlugin<T>()) return *t;
            throw std::runtime_error("Plugin not found");
        }
        /// The car's pixel, which every placement is measured from; logs and gives none when there is none.
        std::optional<IntVec2> car() const;
    };

    /// A group of pixels of one colour, shared by its plug-in's list and the pixels tagged with it.
    struct ScannedShape : ScannerTag {
        std::vector<IntVec2> points;  ///< In fill order.
        Color color;
        /// Over the pixels' (x, y, 0), one unit larger on every axis so that each pixel covers a unit.
        Bounds bounds;
        Ref<Object> generatedSceneObject;

        static std::shared_ptr<ScannedShape> create(std::vector<IntVec2> points, Color color);
    };
    using ShapeList = std::vector<std::shared_ptr<ScannedShape>>;

    std::vector<Ref<Texture>> textures;  ///< One per layer; a plug-in's `textureLayer` indexes it.
    std::vector<Ref<LevelGeneratorPlugin>> plugins;
    std::string generatedObjectTag = "LevelGenerator";
    Ref<LevelGeneratorColorConfig> colorConfig;
    Ref<OrientationTransformer> orientationTransformer;  ///< May be none: the track stays straight.

    /// Scans every layer and has the plug-ins place what they claimed. Throws with the reason when the level
    /// image cannot be generated (a colour it does not know, a collectible with no platform...).
    void generate() override;
    /// Destroys the objects below this one that carry `generatedObjectTag`.
    void clearGenerated() override;
    using Generator::clearGenerated;

    /// A new instance of `templateObject` under this object, tagged with `generatedObjectTag` when asked.
    Object& InstantiateTemplate(const Object& templateObject, Context& context, bool tagged);
};

/// Claims pixels of its colours while an image is scanned, then places objects for them.
class LevelGeneratorPlugin : public Script {
public:
    static void describe(TypeBuilder<LevelGeneratorPlugin>& type);
    int priorityOrder = 0;  ///< Lower runs first within a layer.
    int textureLayer = 0;

    virtual void handleScanningStep(LevelGenerator::Context& context) = 0;
    virtual void handleGeneratingStep(LevelGenerator::Context& context) = 0;
    /// Forgets what an earlier run found and placed, before the next.
    virtual void clearLists() = 0;
};

}  // namespace zel::game
