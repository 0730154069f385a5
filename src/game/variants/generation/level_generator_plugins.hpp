#pragma once
// The level generator's plug-ins: one kind of level content each, claimed by its colour.

#include "game/variants/generation/level_generator.hpp"

namespace zel {
class Material;
}

namespace zel::game {

/// One instance of `template` per pixel of its colour; pixels are never merged.
class SingleTemplateLevelGeneratorPlugin : public LevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<SingleTemplateLevelGeneratorPlugin>& type);
    Ref<Object> templateObject;  ///< `template` in content.
    Vec2 offset;                 ///< Added to each pixel's (distance, height) from the car.
    std::vector<IntVec2> coordsInTexture;
    std::vector<Ref<Object>> instances;

    /// The colour this plug-in claims.
    virtual Color getColor(LevelGenerator::Context& context) = 0;
    void handleScanningStep(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
    void clearLists() override;

    /// The first pixel found; throws when there is none.
    IntVec2 coordInTexture() const;
    /// The first instance placed; none before any.
    Object* instance() const;
    /// Where entry `index` goes on the straight track, before any bending.
    Vec3 getUntransformedWorldPosition(LevelGenerator::Context& context, size_t index);
};

#define ZEL_SINGLE_TEMPLATE_PLUGIN(Name)                           \
    class Name : public SingleTemplateLevelGeneratorPlugin {       \
    public:                                                        \
        static void describe(TypeBuilder<Name>&) {}                \
        Color getColor(LevelGenerator::Context& context) override; \
    };
ZEL_SINGLE_TEMPLATE_PLUGIN(CarLevelGeneratorPlugin)
ZEL_SINGLE_TEMPLATE_PLUGIN(FanLevelGeneratorPlugin)
ZEL_SINGLE_TEMPLATE_PLUGIN(StairsLevelGeneratorPlugin)
ZEL_SINGLE_TEMPLATE_PLUGIN(BalancePlatformLevelGeneratorPlugin)
#undef ZEL_SINGLE_TEMPLATE_PLUGIN

class RingLevelGeneratorPlugin : public SingleTemplateLevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<RingLevelGeneratorPlugin>&) {}
    Color getColor(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
};

/// Sets its ramp a quarter unit down and half a unit back, so that the car runs onto it.
class FinishRampLevelGeneratorPlugin : public SingleTemplateLevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<FinishRampLevelGeneratorPlugin>&) {}
    Color getColor(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
};

/// Gives its dominoes the materials in turn.
class DominoLevelGeneratorPlugin : public SingleTemplateLevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<DominoLevelGeneratorPlugin>& type);
    std::vector<Ref<Material>> dominoMaterials;
    Color getColor(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
};

/// One box per area of its colour, scaled to the area.
class CarControlGuideLevelGeneratorPlugin : public LevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<CarControlGuideLevelGeneratorPlugin>& type);
    Ref<Object> templateObject;  ///< `template` in content.
    LevelGenerator::ShapeList shapes;

    void handleScanningStep(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
    void clearLists() override { shapes.clear(); }
};

/// One spring platform per straight run of its colour, stretched along the run.
class SpringPlatformLevelGeneratorPlugin : public LevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<SpringPlatformLevelGeneratorPlugin>& type);
    Ref<Object> templateObject;  ///< `template` in content.
    LevelGenerator::ShapeList shapes;

    void handleScanningStep(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
    void clearLists() override { shapes.clear(); }
};

/// One platform per area of a ground colour or the crumbling colour.
class PlatformLevelGeneratorPlugin : public LevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<PlatformLevelGeneratorPlugin>& type);
    Ref<Object> floatingPlatformTemplate;
    Ref<Object> crumblingPlatformTemplate;
    /// Placed at each collectible pixel standing on a platform, when `autoGenerateCollectibles` is set.
    Ref<Object> collectibleGeneratorTemplate;
    /// Off: crumbling areas become ordinary floating platforms.
    bool enableCrumbling = true;
    bool autoGenerateCollectibles = false;
    LevelGenerator::ShapeList shapes;

    void handleScanningStep(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
    void clearLists() override { shapes.clear(); }

    /// Throws when no platform template fits the colour.
    const Object& getPlatformTemplate(Color colour, LevelGenerator::Context& context);
    /// The platform for a shape whose box is already measured from the car: the template at the box's
    /// centre, stretched to its height and length.
    Object& generatePlatform(LevelGenerator::ScannedShape& shape, LevelGenerator& generator, const Bounds& bounds,
                             const Object& templateObject, LevelGenerator::Context& context);

private:
    bool isPlatformColor(Color c, const LevelGeneratorColorConfig& config) const;
};

/// Checks that every collectible pixel stands on a platform; placing them is the platform plug-in's.
class CollectibleLevelGeneratorPlugin : public LevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<CollectibleLevelGeneratorPlugin>& type);
    std::vector<IntVec2> collectibles;
    std::vector<Ref<Object>> instances;
    Ref<Object> collectibleGeneratorTemplate;

    void handleScanningStep(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
    void clearLists() override { collectibles.clear(), instances.clear(); }
};

/// Red areas: a board leaning from its ground onto the platform at its right, stair cylinders, or a cylinder.
class RedObstacleLevelGeneratorPlugin : public LevelGeneratorPlugin {
public:
    static void describe(TypeBuilder<RedObstacleLevelGeneratorPlugin>& type);
    Ref<Object> leaningObstacleTemplate;
    // The two spellings below are the ones level files use.
    Ref<Object> cylinderObstacelTemplate;
    Ref<Object> stairCylindersObstacelTemplate;
    LevelGenerator::ShapeList shapes;

    void handleScanningStep(LevelGenerator::Context& context) override;
    void handleGeneratingStep(LevelGenerator::Context& context) override;
    void clearLists() override { shapes.clear(); }
};

}  // namespace zel::game
