#pragma once
// Rolling a car-and-platform layout at random, in level-image units (one unit is
// one pixel; x along the track, y up, every box 3 deep and centred at z = 0), and
// the reachability graph of the platforms of an existing level image. Both are
// design-time tools: the running game never calls them.

#include "engine/math/bounds.hpp"
#include "engine/math/color.hpp"
#include "engine/math/vector.hpp"
#include "engine/render/image_reading.hpp"
#include "game/variants/generation/generator.hpp"
#include "game/variants/generation/level_generator.hpp"

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace zel {
class Texture;
}

namespace zel::game {

class PlatformRandomGenerator : public Generator {
public:
    static void describe(TypeBuilder<PlatformRandomGenerator>& type);

    /// One box of the layout. `accessibleFrom` is the index, in the list the platform was checked against, of
    /// the platform it can be reached from; -1 for none. An index stays right while that list grows.
    struct GeneratedPlatform {
        Bounds bounds;
        Color color;
        int accessibleFrom = -1;

        float left() const { return bounds.min().x; }
        float right() const { return bounds.max().x; }
        float top() const { return bounds.max().y; }
        float width() const { return bounds.size().x; }
    };

    Ref<LevelGeneratorColorConfig> colorConfig;
    Ref<Object> cubeTemplate;
    IntVec2 widthRange;
    IntVec2 heightRange;
    IntVec2 yDeltaBetweenPlatformsRange;
    IntVec2 xDeltaBetweenPlatformsRange;
    IntVec2 minDeltaBetweenPlatforms;
    int accessibleUnitsCount = 0;
    int maxAccessibleDeltaY = 0;
    int platformCount = 0;  ///< Kept with the settings; the floating platform count is fixed.
    IntVec2 xDeltaBetweenGroundPlatformsRange;
    int numberOfGroundLevelChanges = 8;
    IntVec2 elevationChangeRange;
    IntVec2 distanceBetweenCollectiblesRange;
    int maxStepStreakCount = 4;

    static constexpr int floatingPlatformCount = 10;

    /// Rolls a layout, shows it as coloured cubes under the generator and keeps it for an export.
    void generate() override;
    /// The last layout made: platforms, markers, obstacles and car control guides, without collectibles.
    const std::vector<GeneratedPlatform>& layout() const { return layout_; }

    std::vector<GeneratedPlatform>& generateGroundPlatforms(std::vector<GeneratedPlatform>& platforms,
                                                            std::vector<GeneratedPlatform>& aiGuidePlatforms);
    void generateFloatingPlatforms(std::vector<GeneratedPlatform>& platforms);
    void generateCollectibles(const std::vector<GeneratedPlatform>& platforms,
                              std::vector<GeneratedPlatform>& collectiblePlatforms);
    GeneratedPlatform generatedPlatform(IntVec2 range, Color color);

    static int makeOdd(int i) { return i % 2 == 0 ? i + 1 : i; }
    static bool isAccessible(const Bounds& from, const Bounds& to, int accessibleUnitsCount, int maxAccessibleDeltaY);
    /// Sets `platform.accessibleFrom` to the first of `others` it can be reached from.
    bool isAccessibleFromAnyOtherPlatform(GeneratedPlatform& platform,
                                          const std::vector<GeneratedPlatform>& others) const;
    bool tooCloseToOtherPlatforms(const Bounds& bounds, const std::vector<GeneratedPlatform>& others) const;
    bool tooClose(const Bounds& from, const Bounds& to) const;
    static bool tooCloseToHorizontalEdgeOfPlatform(Vec2 point, const std::vector<GeneratedPlatform>& platforms,
                                                   float threshold);
    static bool isOneLineIntersectingAnother(float minA, float maxA, float minB, float maxB);
    static bool isOneLineInsideOfAnother(float minA, float maxA, float minB, float maxB);
    static bool isOneLineCloseToAnotherByDistance(float minA, float maxA, float minB, float maxB, float distance);

    /// The image without its white margins on the left and right; an image with nothing but white comes
    /// back as it was.
    static ReadableImage cropTexture(const ReadableImage& image);
    /// The layout as a level image: one pixel per unit, each box in its colour, the colour legend in column 0,
    /// row 0 at the bottom. Boxes later in the list draw over earlier ones; car control guides draw first.
    ReadableImage layoutImage(const std::vector<GeneratedPlatform>& platforms) const;
    /// Writes `layoutImage` as a PNG named by a path inside the content folder ("levels/generated/layout.png").
    /// Throws, writing nothing, for a name that would leave the folder or when there is no content folder.
    void savePlatformsToTexture(const std::vector<GeneratedPlatform>& platforms, const std::string& fileName);
    /// `savePlatformsToTexture` of the last layout; what an event or a tool calls with a file name.
    void saveLayoutToTexture(std::string fileName) { savePlatformsToTexture(layout_, fileName); }

private:
    const LevelGeneratorColorConfig& colors() const;
    bool isGroundColor(Color c) const;
    void showCube(const GeneratedPlatform& platform, int number);
    std::string kindOf(Color c) const;

    std::vector<GeneratedPlatform> layout_;
};

/// Which platform of a level image the car can reach from which.
class CollectibleRandomGenerator : public Generator {
public:
    static void describe(TypeBuilder<CollectibleRandomGenerator>& type);

    /// A platform of the image and the platforms reachable from it, as indexes into `nodes()`.
    struct PlatformNode {
        std::shared_ptr<LevelGenerator::ScannedShape> it;
        std::vector<IntVec2> collectiblePositions;
        std::vector<size_t> to;
    };

    Ref<Texture> texture;
    std::vector<Color> platformColors;
    int accessibleUnitsCount = 0;
    int maxAccessibleDeltaY = 0;

    /// Scans the image into shapes and links every platform to those reachable from it.
    void generate() override;
    const std::vector<PlatformNode>& nodes() const { return nodes_; }

private:
    std::vector<PlatformNode> nodes_;
};

}  // namespace zel::game
