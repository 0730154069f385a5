/*
 * Builds a random track out of coloured boxes, shows it as cubes and draws it as a level image; a
 * second class scans a level image and links the platforms a car can get between. Generation runs
 * in a fixed order: ground from left to right, floating platforms above it, then obstacles and the
 * car and finish markers, and collectibles last. Platforms refer to each other by index into one
 * shared list, so while a layout is being built that list may be appended to but not reordered.
 * The reach rule in isAccessible serves both classes, so changing it alters the random layouts and
 * the graph together.
 */
#include "game/variants/generation/platform_random_generator.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/render/texture.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/render/render_setters.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace zel::game {
namespace {

using GeneratedPlatform = PlatformRandomGenerator::GeneratedPlatform;

// Takes the full size and stores half of it as extents: a width of 5 centred on x = 10 runs from
// 7.5 to 12.5.
Bounds box(Vec3 center, Vec3 size) { return {center, size * 0.5f}; }

// Cuts toward zero and does not round down: 4.9 gives 4, but -7.5 gives -7.
int trunc(float v) { return static_cast<int>(v); }

}  // namespace

// The operation called savePlatformsToTexture runs saveLayoutToTexture, not the method that shares
// the operation's name.
void PlatformRandomGenerator::describe(TypeBuilder<PlatformRandomGenerator>& type) {
    type.field("colorConfig", &PlatformRandomGenerator::colorConfig)
        .field("cubeTemplate", &PlatformRandomGenerator::cubeTemplate)
        .field("widthRange", &PlatformRandomGenerator::widthRange)
        .field("heightRange", &PlatformRandomGenerator::heightRange)
        .field("yDeltaBetweenPlatformsRange", &PlatformRandomGenerator::yDeltaBetweenPlatformsRange)
        .field("xDeltaBetweenPlatformsRange", &PlatformRandomGenerator::xDeltaBetweenPlatformsRange)
        .field("minDeltaBetweenPlatforms", &PlatformRandomGenerator::minDeltaBetweenPlatforms)
        .field("accessibleUnitsCount", &PlatformRandomGenerator::accessibleUnitsCount)
        .field("maxAccessibleDeltaY", &PlatformRandomGenerator::maxAccessibleDeltaY)
        .field("platformCount", &PlatformRandomGenerator::platformCount)
        .field("xDeltaBetweenGroundPlatformsRange", &PlatformRandomGenerator::xDeltaBetweenGroundPlatformsRange)
        .field("numberOfGroundLevelChanges", &PlatformRandomGenerator::numberOfGroundLevelChanges)
        .field("elevationChangeRange", &PlatformRandomGenerator::elevationChangeRange)
        .field("distanceBetweenCollectiblesRange", &PlatformRandomGenerator::distanceBetweenCollectiblesRange)
        .field("maxStepStreakCount", &PlatformRandomGenerator::maxStepStreakCount)
        .operation("savePlatformsToTexture", &PlatformRandomGenerator::saveLayoutToTexture);
}

// The gate to the legend. Once it returns, there is at least one ground colour, so callers may
// take the first one or use the count in a remainder without testing.
const LevelGeneratorColorConfig& PlatformRandomGenerator::colors() const {
    if (!colorConfig) throw std::runtime_error(object().name() + " has no colour legend");
    if (colorConfig->groundPlatforms.empty())
        throw std::runtime_error(object().name() + ": the colour legend has no ground platform colour");
    return *colorConfig;
}

// Compares the four channels exactly, with no tolerance. That works for generated platforms
// because their colours are copied straight from the legend.
bool PlatformRandomGenerator::isGroundColor(Color c) const {
    const auto& ground = colors().groundPlatforms;
    return std::any_of(ground.begin(), ground.end(),
                       [&](Color g) { return g.r == c.r && g.g == c.g && g.b == c.b && g.a == c.a; });
}

// Helpers ------------------------------------------------------------------------------------

GeneratedPlatform PlatformRandomGenerator::generatedPlatform(IntVec2 range, Color color) {
    // An odd width centred on a whole x has its edges at half units and so covers whole units: 7
    // at x = 0 runs from -3.5 to 3.5. The box sits at the origin until the caller moves it, and -1
    // means that no platform leads to it yet.
    int w = RandomUtils::getRange(range);
    int h = RandomUtils::getRange(heightRange);
    return {box(Vec3::zero(), Vec3(float(makeOdd(w)), float(h), 3)), color, -1};
}

// True when an end of A lies strictly within B. Lines that merely touch do not count, and neither
// does A reaching past B on both sides; the containment test covers that.
bool PlatformRandomGenerator::isOneLineIntersectingAnother(float minA, float maxA, float minB, float maxB) {
    return (minB < minA && minA < maxB) || (minB < maxA && maxA < maxB);
}

// Works both ways round, A in B or B in A, and equal ends count as inside.
bool PlatformRandomGenerator::isOneLineInsideOfAnother(float minA, float maxA, float minB, float maxB) {
    return (minA <= minB && maxA >= maxB) || (minA >= minB && maxA <= maxB);
}

// Measures the gap between two separate lines; touching lines have a gap of 0. Overlapping lines
// reach the final false, so callers must ask about overlap separately, as tooClose does.
bool PlatformRandomGenerator::isOneLineCloseToAnotherByDistance(float minA, float maxA, float minB, float maxB,
                                                                float distance) {
    if (minA >= maxB && maxA >= maxB) return minA - maxB <= distance;  // A to the right of B
    if (minA <= maxB && maxA <= maxB) return minB - maxA <= distance;  // A to the left of B
    return false;
}

// Both axes have to be near at once: platforms far apart in height may overlap along the track,
// and platforms at one height may follow each other at a distance. Each axis has its own minimum
// gap.
bool PlatformRandomGenerator::tooClose(const Bounds& from, const Bounds& to) const {
    Vec3 a0 = from.min(), a1 = from.max(), b0 = to.min(), b1 = to.max();
    bool xNear = isOneLineInsideOfAnother(a0.x, a1.x, b0.x, b1.x) ||
                 isOneLineIntersectingAnother(a0.x, a1.x, b0.x, b1.x) ||
                 isOneLineCloseToAnotherByDistance(a0.x, a1.x, b0.x, b1.x, float(minDeltaBetweenPlatforms.x));
    bool yNear = isOneLineInsideOfAnother(a0.y, a1.y, b0.y, b1.y) ||
                 isOneLineIntersectingAnother(a0.y, a1.y, b0.y, b1.y) ||
                 isOneLineCloseToAnotherByDistance(a0.y, a1.y, b0.y, b1.y, float(minDeltaBetweenPlatforms.y));
    return xNear && yNear;
}

bool PlatformRandomGenerator::tooCloseToOtherPlatforms(const Bounds& bounds,
                                                       const std::vector<GeneratedPlatform>& others) const {
    return std::any_of(others.begin(), others.end(),
                       [&](const GeneratedPlatform& o) { return tooClose(bounds, o.bounds); });
}

// Decides whether a car on one platform can get onto another further along, comparing left edges
// and tops. For a rise of 2 the target must start more than 2 * 3 + 5 = 11 units after the start
// of the first platform, and the gap plus the rise must stay below the unit limit. The rule has a
// direction: being able to drop from A to B says nothing about getting back.
bool PlatformRandomGenerator::isAccessible(const Bounds& from, const Bounds& to, int units, int maxDY) {
    float fromLeft = from.min().x, fromRight = from.max().x, fromTop = from.max().y;
    float toLeft = to.min().x, toTop = to.max().y;
    // Applies to drops as well, so a platform that starts behind this one, or less than about five
    // units after its start, is never a target.
    if (toLeft <= fromLeft + 5) return false;
    if (toTop < fromTop) return true;  // dropping down is always possible
    float rise = toTop - fromTop;
    if (rise > float(maxDY)) return false;
    // Clamped at 0: when the target starts above the first platform, there is nothing to jump
    // across and the rise alone counts.
    float gap = toLeft - std::min(fromRight, toLeft);
    if (gap + rise >= float(units)) return false;
    // The car needs a run-up: three units for every unit it climbs.
    if (toLeft <= fromLeft + float(trunc(rise) * 3) + 5) return false;
    return true;
}

bool PlatformRandomGenerator::isAccessibleFromAnyOtherPlatform(GeneratedPlatform& platform,
                                                               const std::vector<GeneratedPlatform>& others) const {
    // Stops at the first match in list order, which need not be the nearest platform. The index is
    // stored in the candidate, so the candidate must be tested against the same list it is later
    // added to.
    for (size_t i = 0; i < others.size(); ++i) {
        if (isAccessible(others[i].bounds, platform.bounds, accessibleUnitsCount, maxAccessibleDeltaY)) {
            platform.accessibleFrom = int(i);
            return true;
        }
    }
    return false;
}

// Compares x alone, so an edge counts no matter how far above or below the point its platform is.
bool PlatformRandomGenerator::tooCloseToHorizontalEdgeOfPlatform(Vec2 point,
                                                                 const std::vector<GeneratedPlatform>& platforms,
                                                                 float threshold) {
    return std::any_of(platforms.begin(), platforms.end(), [&](const GeneratedPlatform& p) {
        return std::abs(point.x - p.left()) < threshold || std::abs(point.x - p.right()) < threshold;
    });
}

// The layout ---------------------------------------------------------------------------------

std::vector<GeneratedPlatform>& PlatformRandomGenerator::generateGroundPlatforms(
    std::vector<GeneratedPlatform>& platforms, std::vector<GeneratedPlatform>& aiGuidePlatforms) {
    const LevelGeneratorColorConfig& legend = colors();
    const auto& groundColors = legend.groundPlatforms;
    // Remembers where this call's platforms begin, so that entries already in the list are not
    // taken for ground.
    size_t groundStart = platforms.size();
    for (int i = 0; i < numberOfGroundLevelChanges; ++i) {
        // Neighbouring ground platforms take the legend's colours in turn. With two colours, the
        // five platforms 0 to 4 get 0, 1, 0, 1, 0.
        Color color = groundColors[size_t(i) % groundColors.size()];
        GeneratedPlatform p = generatedPlatform(xDeltaBetweenGroundPlatformsRange, color);
        if (i > 0) {
            // The reference is used up before push_back, which may move the list's storage.
            const GeneratedPlatform& prev = platforms.back();
            int lo = elevationChangeRange.x + trunc(prev.top());
            int hi = elevationChangeRange.y + trunc(prev.top());
            // Keeps the ground at least one unit high. After a top of 5, a change of -8 to -2
            // gives -3 to 3, which becomes 1 to 3; a change of -9 to -6 gives -4 to -1, which
            // becomes 1 to 1.
            lo = std::max(lo, 1);
            hi = std::max(hi, lo);  // a range that falls below the floor draws the floor
            int h = makeOdd(RandomUtils::getRange(lo, hi));
            float width = p.width();
            // Ground platforms stand on y = 0 and touch end to end.
            p.bounds = box(Vec3(std::ceil(prev.right() + width / 2.0f), float(h) / 2.0f, 0), Vec3(width, float(h), 3));
        }
        platforms.push_back(p);
    }
    // A copy, because the shared list is about to get floating platforms and markers, while the
    // loops below must walk the ground alone.
    std::vector<GeneratedPlatform> ground(platforms.begin() + std::ptrdiff_t(groundStart), platforms.end());

    // A guide grows with the climb, and its height stops at 20: a rise of 4 gives a box 11 long
    // and 8 high, a rise of 12 one 23 long and 20 high.
    auto guide = [&](Vec3 center, float rise) {
        float w = rise * 1.5f + 5;
        aiGuidePlatforms.push_back(
            {box(center, Vec3(w, std::min(20.0f, rise * 2), 3)), legend.aiControlGuideColor, -1});
    };
    for (size_t i = 1; i < ground.size(); ++i) {
        float rise = ground[i].top() - ground[i - 1].top();
        // Half the guide's own length is taken off, so the guide ends exactly where the higher
        // ground begins and lies over the approach to it.
        if (rise > 0) guide(Vec3(ground[i].left() - (rise * 1.5f + 5) / 2.0f, ground[i].top(), 0), rise);
    }

    // Has to run before the obstacle, car and finish boxes are added. It checks distance and reach
    // against the entire list, so those boxes would otherwise block platforms or count as places
    // to jump from.
    generateFloatingPlatforms(platforms);

    for (const GeneratedPlatform& p : platforms) {
        // Ground platforms are still at -1 and drop out here; their guides were made above.
        if (p.accessibleFrom < 0) continue;
        const GeneratedPlatform& a = platforms[size_t(p.accessibleFrom)];
        float rise = p.top() - a.top();
        if (rise <= 0) continue;
        float w = rise * 1.5f + 5;
        // Takes whichever centre is further left, so the guide never reaches past the platform's
        // left edge. With a rise of 4, the length is 11; a platform starting at 20 and a take-off
        // edge at 12 give min(14.5, 14.75) = 14.5, so the guide runs from 9 to 20.
        guide(Vec3(std::min(p.left() - w / 2.0f, a.right() + w / 4.0f), a.top() + rise, 0), rise);
    }

    for (size_t i = 1; i < ground.size(); ++i) {
        const GeneratedPlatform& prev = ground[i - 1];
        // Obstacles go only where the ground steps up, at the end of the lower platform.
        if (ground[i].top() > prev.top())
            platforms.push_back({box(Vec3(float(trunc(prev.right())), float(trunc(prev.top()) + 1), 0), Vec3::one()),
                                 legend.redObstacleColor, -1});
    }

    if (!ground.empty()) {
        const GeneratedPlatform& first = ground.front();
        const GeneratedPlatform& last = ground.back();
        // Three units in from the track's start, and for the finish three units back from its end.
        // A left edge of -7.5 is cut to -7, so the car stands at x = -4.
        platforms.push_back({box(Vec3(float(trunc(first.left()) + 3), float(trunc(first.top()) + 1), 0), Vec3::one()),
                             legend.carColor, -1});
        platforms.push_back({box(Vec3(float(trunc(last.right()) - 3), float(trunc(last.top()) + 1), 0), Vec3::one()),
                             legend.finishRampColor, -1});
    }
    return platforms;
}

// Works from left to right in passes. A pass either chains a platform to the one placed before it
// or starts afresh above the ground near curX, and gets five random tries. When curX nears the end
// of the track, the walk starts again from the left and fills in between what is already there.
void PlatformRandomGenerator::generateFloatingPlatforms(std::vector<GeneratedPlatform>& platforms) {
    if (platforms.empty()) return;  // nothing to measure the track by
    Color color = colors().groundPlatforms.front();
    // Copied, since the list grows inside the loop while the search for the ground below must see
    // just the platforms that were there at the start.
    const std::vector<GeneratedPlatform> ground = platforms;
    std::vector<Bounds> boxes;
    for (const GeneratedPlatform& p : ground) boxes.push_back(p.bounds);
    int maxX = trunc(TransformUtils::encapsulateBounds(boxes).max().x);
    int limit = maxX - 20;

    int placed = 0, curX = 0, streak = 0;
    int prev = -1;  // index into `platforms`
    // The limit on passes ends the loop on a track with no room left, so fewer platforms than
    // requested may come out.
    for (int pass = 0; pass < 100 && placed < floatingPlatformCount; ++pass) {
        int chain;
        if (curX > limit) {
            curX = 0;
            streak = 0;
            // -1 means no chain: the next platform is placed by the ground below it and not by an
            // earlier platform.
            chain = -1;
        } else if (streak > maxStepStreakCount) {
            streak = 0;
            chain = -1;
        } else {
            chain = prev;
        }
        bool accepted = false;
        for (int attempt = 0; attempt < 5 && !accepted; ++attempt) {
            int dx = RandomUtils::getRange(xDeltaBetweenPlatformsRange);
            int dy = RandomUtils::getRange(yDeltaBetweenPlatformsRange);
            logInfo("Attempting {}, {}", dx, dy);
            GeneratedPlatform p = generatedPlatform(widthRange, color);
            Vec3 size = p.bounds.size();
            if (chain >= 0) {
                const GeneratedPlatform& from = platforms[size_t(chain)];
                // dx is the free gap between the two edges and dy is added to the rounded-up top.
                // From a right edge of 12.5, a gap of 4 and a width of 7 give a centre of 20 and a
                // left edge of 16.5.
                p.bounds.center = Vec3(from.right() + float(dx) + size.x / 2.0f, std::ceil(from.top()) + float(dy), 0);
            } else {
                // Here dx counts to the centre and not to the edge. The height is filled in by the
                // loop below; without ground underneath it stays 0.
                p.bounds.center = Vec3(float(dx + curX), 0, 0);
                for (const GeneratedPlatform& g : ground) {
                    float a0 = p.left(), a1 = p.right(), b0 = g.left(), b1 = g.right();
                    if (isOneLineIntersectingAnother(a0, a1, b0, b1) || isOneLineInsideOfAnother(a0, a1, b0, b1)) {
                        p.bounds.center.y = std::ceil(g.top()) + float(dy);
                        // The first ground platform that overlaps decides the height, so across a
                        // step it is the left one. A bad fit with the next one is left to the
                        // distance test.
                        break;
                    }
                }
            }
            // The reach test also writes accessibleFrom into p, so it has to run before p is
            // stored. It accepts any platform as the starting point, which may be a different one
            // from the chain's. The last condition keeps the platform within the end of the track.
            if (!tooCloseToOtherPlatforms(p.bounds, platforms) && isAccessibleFromAnyOtherPlatform(p, platforms) &&
                p.right() < float(maxX)) {
                platforms.push_back(p);
                ++placed;
                ++streak;
                curX = trunc(p.right());
                // An index and not a pointer, because the next push_back may move the platforms in
                // memory.
                prev = int(platforms.size() - 1);
                accepted = true;
            }
        }
        if (!accepted) {
            // Moving on after five failed tries keeps the walk from sticking at a crowded spot;
            // enough failures take curX past the limit and start a new walk.
            curX += 10;
            // Matters after a cut chain: without it, prev would still name the old platform, and
            // the next pass would carry on the chain that was just ended.
            prev = chain;
        }
    }
}

// The two lists must be different objects, because the loop walks one while it appends to the
// other.
void PlatformRandomGenerator::generateCollectibles(const std::vector<GeneratedPlatform>& platforms,
                                                   std::vector<GeneratedPlatform>& collectiblePlatforms) {
    Color color = colors().collectibleStackColor;
    for (const GeneratedPlatform& p : platforms) {
        // Floating platforms pass too, since they carry the first ground colour; obstacles and
        // markers do not.
        if (!isGroundColor(p.color)) continue;
        for (int s = 0;;) {
            // A spacing of 0 or less would never reach the platform's end: step on by at least one unit.
            s += std::max(1, RandomUtils::getRange(distanceBetweenCollectiblesRange));
            // s is the running distance from the left edge, not a single spacing: spacings of 4, 6
            // and 5 try 4, 10 and 15.
            if (float(s) >= p.width()) break;
            Vec2 point(float(trunc(p.left() + float(s))), float(trunc(p.top()) + 1));
            // Looks at the edges of the whole list, obstacle and marker boxes included, so
            // collectibles keep three units clear of those as well. From a left edge of 2.5 a
            // distance of 4 gives x = 6, which is 3.5 away and passes. The continue is harmless to
            // the loop, since s has already moved on.
            if (tooCloseToHorizontalEdgeOfPlatform(point, platforms, 3)) continue;
            collectiblePlatforms.push_back({box(Vec3(point.x, point.y, 0), Vec3::one() * 0.5f), color, -1});
        }
    }
}

// The box becomes the cube's local position and scale under this object, so moving or scaling this
// object carries the whole preview with it.
void PlatformRandomGenerator::showCube(const GeneratedPlatform& platform, int number) {
    Object& cube = instantiate(*cubeTemplate, transform());
    cube.setName(fmt::format("{} {}", kindOf(platform.color), number));
    cube.transform().setLocalPosition(platform.bounds.center);
    cube.transform().setLocalScale(platform.bounds.size());
    // The colour is kept on the cube's colour setter when it has one, so that a written layout keeps it too;
    // the setter finds its own renderer again when the layout loads.
    if (auto* setter = cube.getComponent<SetRendererMaterialColor>()) {
        setter->color = platform.color;
        setter->renderer = nullptr;
    }
    if (auto* renderer = TransformUtils::find<MeshRenderer>(&cube.transform(), 5, true))
        if (Material* m = renderer->material()) m->color = platform.color;
}

std::string PlatformRandomGenerator::kindOf(Color c) const {
    const LevelGeneratorColorConfig& legend = colors();
    // Ground is asked first, so a legend colour that is also a ground colour is named a platform.
    // The order of the remaining tests settles ties in the same way.
    if (isGroundColor(c)) return "Platform";
    if (c == legend.collectibleStackColor) return "Collectible";
    if (c == legend.redObstacleColor) return "Red obstacle";
    if (c == legend.carColor) return "Car";
    if (c == legend.finishRampColor) return "Finish ramp";
    if (c == legend.aiControlGuideColor) return "Car control guide";
    return "Cube";
}

void PlatformRandomGenerator::generate() {
    // Called for its checks alone, so an unusable legend throws before a cube is made.
    colors();
    if (!cubeTemplate) throw std::runtime_error(object().name() + " has no cube template");
    std::vector<GeneratedPlatform> platforms, aiGuides;
    generateGroundPlatforms(platforms, aiGuides);
    // A separate copy takes the collectibles: they become cubes, while the stored layout gets the
    // platforms, markers and guides.
    std::vector<GeneratedPlatform> shown = platforms;
    generateCollectibles(platforms, shown);
    for (size_t i = 0; i < shown.size(); ++i) showCube(shown[i], int(i) + 1);  // car control guides are not shown
    platforms.insert(platforms.end(), aiGuides.begin(), aiGuides.end());
    // Assigned last, so a throw further up leaves the previous layout in place.
    layout_ = std::move(platforms);
}

// Level images -------------------------------------------------------------------------------

ReadableImage PlatformRandomGenerator::cropTexture(const ReadableImage& image) {
    // Ink is whatever differs from opaque white, so a transparent pixel counts as ink.
    auto columnHasInk = [&](int x) {
        for (int y = 0; y < image.height; ++y) {
            Color c = image.pixel(x, y);
            if (!(c.r == 1 && c.g == 1 && c.b == 1 && c.a == 1)) return true;
        }
        return false;
    };
    int w = image.width;
    int i = 0;
    while (i < w && !columnHasInk(i)) ++i;
    if (i == w) return image;  // all white: there is no content to crop to
    // Needs no bound of its own: a column with ink is known to exist by now, and the search from
    // the right stops there at the latest.
    int j = 0;
    while (!columnHasInk(w - 1 - j)) ++j;
    ReadableImage out;
    // Only columns are cut, and the height stays. In an image 10 wide with ink in columns 3 to 6,
    // i and j are both 3 and the result is 4 wide.
    out.width = w - i - j;
    out.height = image.height;
    out.pixels.reserve(size_t(out.width) * size_t(out.height));
    for (int y = 0; y < image.height; ++y)
        for (int x = i; x < w - j; ++x) out.pixels.push_back(image.pixel(x, y));
    return out;
}

ReadableImage PlatformRandomGenerator::layoutImage(const std::vector<GeneratedPlatform>& platforms) const {
    const LevelGeneratorColorConfig& legend = colors();
    std::vector<Color> key;
    // Alpha is forced to 1, as it is for drawn boxes, so a legend pixel and the shapes of its
    // colour match exactly.
    for (Color c : legend.groundPlatforms) key.push_back(c.withAlpha(1));
    for (Color c : {legend.crumblingColor, legend.finishRampColor, legend.carColor, legend.aiControlGuideColor,
                    legend.collectibleStackColor, legend.redObstacleColor, legend.stairsColor, legend.dominosColor,
                    legend.greenSpringPlatformColor, legend.blueBalancePlatformColor, legend.fanColor,
                    legend.bridgeColor, legend.ringColor})
        key.push_back(c.withAlpha(1));

    // Unit i covers [i - 0.5, i + 0.5): a box takes the units whose centres it holds, and at least the one at
    // its centre.
    struct Span {
        int x0, x1, y0, y1;
    };
    // Turns a box into whole units, both ends included. From -2.5 to 2.5 it gives -2 to 2, five
    // units; a box from 5.5 to 6.5 gives just unit 6.
    auto spanOf = [](const Bounds& b) {
        Vec3 lo = b.min(), hi = b.max();
        Span s{int(std::ceil(lo.x)), int(std::ceil(hi.x)) - 1, int(std::ceil(lo.y)), int(std::ceil(hi.y)) - 1};
        // A small box can miss the unit centres altogether: from 6.25 to 6.75 the ends come out as
        // 7 and 6. It then takes the one unit nearest its centre, here 7.
        if (s.x1 < s.x0) s.x0 = s.x1 = int(std::lround(b.center.x));
        if (s.y1 < s.y0) s.y0 = s.y1 = int(std::lround(b.center.y));
        return s;
    };
    // Must come before the next line, which reads the first platform to start the overall span.
    if (platforms.empty()) throw std::runtime_error(object().name() + ": no layout to save; generate one first");
    Span all = spanOf(platforms.front().bounds);
    for (const GeneratedPlatform& p : platforms) {
        Span s = spanOf(p.bounds);
        all = {std::min(all.x0, s.x0), std::max(all.x1, s.x1), std::min(all.y0, s.y0), std::max(all.y1, s.y1)};
    }
    // Column 0 holds the legend and column 1 stays empty, so that no shape touches a legend pixel.
    const int left = 2;
    ReadableImage image;
    // Both ends count, hence the added one. Units -7 to 20 are 28 columns, and with the two on the
    // left the image is 30 wide.
    image.width = left + all.x1 - all.x0 + 1;
    // Tall enough for the legend even when the layout is low, with at least one free row past the
    // legend's last colour.
    image.height = std::max(all.y1 - all.y0 + 1, int(key.size()) + 1);
    image.pixels.assign(size_t(image.width) * size_t(image.height), Color::clear());
    auto put = [&](int x, int y, Color c) {
        // Does no range check. It relies on the overall span covering the span of each box and on
        // the height leaving room for the legend.
        image.pixels[size_t(y) * size_t(image.width) + size_t(x)] = c.withAlpha(1);
    };
    for (size_t k = 0; k < key.size(); ++k) put(0, int(k), key[k]);
    auto draw = [&](const GeneratedPlatform& p) {
        Span s = spanOf(p.bounds);
        for (int y = s.y0; y <= s.y1; ++y)
            for (int x = s.x0; x <= s.x1; ++x) put(left + x - all.x0, y - all.y0, p.color);
    };
    auto isGuide = [&](const GeneratedPlatform& p) { return p.color == legend.aiControlGuideColor; };
    // Guides are drawn first because they overlap platforms, and a later box overwrites an earlier
    // one; in the other order they would paint over the track.
    for (const GeneratedPlatform& p : platforms)
        if (isGuide(p)) draw(p);
    for (const GeneratedPlatform& p : platforms)
        if (!isGuide(p)) draw(p);
    return image;
}

void PlatformRandomGenerator::savePlatformsToTexture(const std::vector<GeneratedPlatform>& platforms,
                                                     const std::string& fileName) {
    const ContentFolder* folder = world().resources().contentFolder();
    if (!folder) throw std::runtime_error(object().name() + ": no content folder to save " + fileName + " in");
    // The name is the designer's, in their own spelling, but the file stays inside the content folder whatever
    // it says: no absolute path, no climbing out, and no link that leads out.
    std::string relative, why;
    if (!normaliseResourcePath(fileName, relative, &why))
        throw std::runtime_error(object().name() + ": cannot save to '" + fileName + "': " + why);
    // The file keeps the spelling it was given; the normalised form above serves just to reject
    // bad names.
    std::filesystem::path file = folder->root() / std::filesystem::path(fileName).lexically_normal();
    // Appends and does not replace: `track` becomes `track.png` and `track.v2` becomes
    // `track.v2.png`. The comparison is by case, so `track.PNG` becomes `track.PNG.png`.
    if (file.extension() != ".png") file += ".png";
    std::error_code ec;
    std::filesystem::path root = std::filesystem::weakly_canonical(folder->root(), ec);
    std::filesystem::path target = std::filesystem::weakly_canonical(file, ec);
    // Compares whole path components, so a folder `content2` does not pass as lying inside
    // `content`. When the root is a prefix of the target, the first iterator has reached the
    // root's end.
    auto [end, at] = std::mismatch(root.begin(), root.end(), target.begin(), target.end());
    if (ec || end != root.end())
        throw std::runtime_error(object().name() + ": cannot save to '" + fileName +
                                 "': it leads out of the content folder");
    // Drawn before the folders are made, so an empty layout throws without leaving new folders
    // behind.
    ReadableImage image = layoutImage(platforms);
    std::filesystem::create_directories(file.parent_path(), ec);
    std::string error;
    if (!writePng(file, image, error)) throw std::runtime_error(object().name() + ": " + error);
    logInfo("Saved the platform layout to {}", file.string());
}

// The reachability graph ---------------------------------------------------------------------

void CollectibleRandomGenerator::describe(TypeBuilder<CollectibleRandomGenerator>& type) {
    type.field("texture", &CollectibleRandomGenerator::texture)
        .field("platformColors", &CollectibleRandomGenerator::platformColors)
        .field("accessibleUnitsCount", &CollectibleRandomGenerator::accessibleUnitsCount)
        .field("maxAccessibleDeltaY", &CollectibleRandomGenerator::maxAccessibleDeltaY);
}

void CollectibleRandomGenerator::generate() {
    // Cleared first, so if the image is missing the graph is empty and not left over from an
    // earlier run.
    nodes_.clear();
    if (!texture) throw std::runtime_error(object().name() + " has no level image to scan");
    TextureColorScanner scanner = TextureColorScanner::create(ReadableImage::of(*texture));
    while (scanner.next()) {
        std::vector<IntVec2> points;
        scanner.fill(points);
        // Takes over the points, so the tagging below reads them from the shape.
        auto shape = LevelGenerator::ScannedShape::create(std::move(points), scanner.color());
        for (IntVec2 p : shape->points) scanner.tag(p.x, p.y, shape);
        // An exact match on four channels, so a platform colour with a different alpha is not
        // recognised. Shapes of other colours are tagged as well but get no node.
        bool platform = std::any_of(platformColors.begin(), platformColors.end(), [&](Color c) {
            return c.r == shape->color.r && c.g == shape->color.g && c.b == shape->color.b && c.a == shape->color.a;
        });
        if (platform) nodes_.push_back({shape, {}, {}});
    }
    // Runs after the scan, when the nodes are complete. Links have a direction and hold indices
    // into nodes_, so that list must not be reordered afterwards. A lower platform far enough
    // along is linked from the higher one, usually with no link back. The work grows with the
    // square of the number of platforms.
    for (size_t a = 0; a < nodes_.size(); ++a)
        for (size_t b = 0; b < nodes_.size(); ++b)
            if (a != b && PlatformRandomGenerator::isAccessible(nodes_[a].it->bounds, nodes_[b].it->bounds,
                                                                accessibleUnitsCount, maxAccessibleDeltaY))
                nodes_[a].to.push_back(b);
}

}  // namespace zel::game
