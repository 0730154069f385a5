#pragma once
// A floating road platform that can fade out (the car drops through it) and fade
// back in, and the settings of stepped road platforms.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

namespace zel {
class Material;
class PathComponent;
}  // namespace zel

namespace zel::game {

class RoadMeshBuilder;
class RoadSurfaceDefinition;

class Platform : public Script {
public:
    static void describe(TypeBuilder<Platform>& type);
    int defaultLayer = 0;  ///< Looked up by name on the first frame.
    int invisibleToCarLayer = 0;
    bool shouldBeFadedOut = false;
    Ref<Material> roadMaterial;
    Ref<Material> undersideMaterial;
    Ref<Material> groundMaterial;  ///< Kept for the ground builder; the refresh leaves it alone.
    float height = 0;              ///< Slab thickness; 0 takes the platform's world height.
    float lastUpdatedHeight = -1;
    Vec3 lastUpdatedPosition;

    void fadeOut();
    void fadeIn();
    RoadMeshBuilder* getRoadCreator();
    RoadMeshBuilder* getGroundCreator();
    void refreshThicknessBasedOnHeight();
    /// From the editing tools: refreshes the road when the height or the place changed since the last time.
    void refreshIfChanged();
    void setLayer(int layer);
    void setOpacity(float opacity);
    void evaluateOpacityShader();

private:
    void onFirstFrame() override;
};

/// The settings a stepped road is laid out with.
class PlatformSteps : public Generator {
public:
    static void describe(TypeBuilder<PlatformSteps>& type);
    Ref<Material> roadMaterial;
    Ref<Material> undersideMaterial;
    float roadWidth = 3;
    float roadHeight = 0.5f;
    float stepGapHeight = 1;
    float platformLengthMin = 10;
    float platformLengthMax = 10;
    bool flattenSurface = false;
    Ref<RoadSurfaceDefinition> surfaceDefinition;

    void generate() override {}
    static void movePathPoint(PathComponent& path, int anchorIndex, Vec3 offset);
    /// Switches the builder's rebuilding off after 4 s of game time.
    Routine doDisableAutoUpdate(Ref<RoadMeshBuilder> builder);
};

}  // namespace zel::game
