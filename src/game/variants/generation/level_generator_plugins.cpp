/*
 * Turns coloured pixels of a level image into placed objects. While scanning, a plug-in tests the
 * colour under the cursor and keeps either that pixel or the shape around it. While generating, it
 * measures what it kept from the car's pixel, maps image x to world z and image y to world y, and
 * places its template there. Plug-ins also share state through pixel tags: platforms and spring
 * platforms tag their pixels, and the collectible and red obstacle steps look those tags up, so
 * scanning must be over before generating starts. Red obstacles read platform boxes that are
 * already measured from the car, so the platforms have to be generated before them.
 */
#include "game/variants/generation/level_generator_plugins.hpp"

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "engine/math/text.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/common/util/utils.hpp"
#include "game/scripting/layout/orientation.hpp"

#include <fmt/format.h>
#include <cmath>

namespace zel::game {
namespace {

using Context = LevelGenerator::Context;
using Shape = LevelGenerator::ScannedShape;

std::string vectorText(Vec3 v) {
    return "(" + text::formatFloat(v.x) + ", " + text::formatFloat(v.y) + ", " + text::formatFloat(v.z) + ")";
}

std::string boundsText(const Bounds& b) {
    return "Center: " + vectorText(b.center) + ", Extents: " + vectorText(b.extents);
}

bool sameColor(Color a, Color b) { return LevelGeneratorColorConfig::sameColor(a, b); }

// Null when the generator has no transformer, in which case the track is straight; callers test
// for that. The generator keeps ownership.
OrientationTransformer* transformerOf(Context& context) { return context.levelGenerator->orientationTransformer.get(); }

// Dereferenced without a test, so the generator's colour config has to be set before a plug-in
// scans or generates.
const LevelGeneratorColorConfig& colors(Context& context) { return *context.levelGenerator->colorConfig; }

// Gives null both for a pixel without a tag and for a tag of another type, so callers treat the
// two alike.
Shape* shapeTagged(Context& context, int x, int y) { return dynamic_cast<Shape*>(context.scanner.getTag(x, y).get()); }

// Moves the stored box itself, so it may run just once per scanned shape; a second call would take
// the car's offset off again. With the car at (10, 4), a centre of (25, 6) becomes (15, 2). The
// axes are still those of the image here, and callers turn x into z when they build a world
// position.
void shiftByCar(Shape& shape, IntVec2 car) { shape.bounds.center = shape.bounds.center - IntVec2s::toV3xy(car); }

/// Bends a pose on the straight track with the generator's transformer, when it has one.
void bendPose(Context& context, Vec3& position, Quat& rotation) {
    if (OrientationTransformer* bend = transformerOf(context)) {
        // The rotation goes first because it is looked up by the straight-track position, which
        // the next line overwrites.
        rotation = bend->transformRotation(position, rotation);
        position = bend->transformPosition(position);
    }
}

enum class Claim { Area, Run };

/// Takes the shape under the cursor, a whole area or its straight run, and tags its pixels when asked.
std::shared_ptr<Shape> claimShape(TextureColorScanner& s, Claim claim, bool tagged) {
    std::vector<IntVec2> points;
    if (claim == Claim::Area)
        s.fill(points);
    else
        s.fillLine(points);
    // The points are moved into the shape, so the tagging loop has to read them from there; the
    // local list no longer holds them.
    auto shape = Shape::create(std::move(points), s.color());
    if (tagged)
        for (IntVec2 p : shape->points) s.tag(p.x, p.y, shape);
    return shape;
}

/// The car's pixel when the plug-in has something to place and a template to place it with.
std::optional<IntVec2> readyToPlace(const Component& plugin, bool anything, const Ref<Object>& templateObject,
                                    Context& context) {
    // Leaves before the template test, so a plug-in that found nothing in the image does not warn
    // about a template it does not need.
    if (!anything) return std::nullopt;
    if (!templateObject) {
        logWarning("{}: the template is undefined; nothing is placed", plugin.label());
        return std::nullopt;
    }
    // Can still be empty, namely when there is no car pixel to measure from, so callers test the
    // result before using it.
    return context.car();
}

}  // namespace

void SingleTemplateLevelGeneratorPlugin::describe(TypeBuilder<SingleTemplateLevelGeneratorPlugin>& type) {
    // `template` is a C++ keyword and cannot name a member, so the content name and the member
    // name differ here.
    type.field("template", &SingleTemplateLevelGeneratorPlugin::templateObject)
        .field("offset", &SingleTemplateLevelGeneratorPlugin::offset)
        .runTimeField("coordsInTexture", &SingleTemplateLevelGeneratorPlugin::coordsInTexture)
        .runTimeField("instances", &SingleTemplateLevelGeneratorPlugin::instances);
}

// Keeps one pixel per call and never fills, so three neighbouring pixels of the colour give three
// entries and later three instances. The match goes through equalRgb, not through the sameColor
// helper that the shape plug-ins use.
void SingleTemplateLevelGeneratorPlugin::handleScanningStep(Context& context) {
    if (ColorUtils::equalRgb(context.scanner.color(), getColor(context)))
        coordsInTexture.push_back(context.scanner.coord());
}

void SingleTemplateLevelGeneratorPlugin::clearLists() {
    coordsInTexture.clear();
    instances.clear();
}

IntVec2 SingleTemplateLevelGeneratorPlugin::coordInTexture() const {
    // A default such as (0, 0) could be mistaken for a real pixel, so an empty list throws
    // instead.
    if (coordsInTexture.empty()) throw std::runtime_error(label() + " found no pixel of its colour");
    return coordsInTexture.front();
}

Object* SingleTemplateLevelGeneratorPlugin::instance() const {
    // Looks at the first entry alone: if that reference is empty the result is null, even when
    // later entries still hold objects.
    return instances.empty() || !instances.front() ? nullptr : instances.front().get();
}

// Subtracts the car's pixel, adds the offset and swaps the axes. With the car at (10, 4), a pixel
// at (25, 6) and an offset of (0.5, 0), the result is (0, 2, 15.5): nothing sideways, two up and
// 15.5 along the track.
Vec3 SingleTemplateLevelGeneratorPlugin::getUntransformedWorldPosition(Context& context, size_t index) {
    std::optional<IntVec2> car = context.car();
    // Zero is also a possible real position, so a caller that must tell the cases apart has to
    // check the car and the index itself.
    if (!car || index >= coordsInTexture.size()) return Vec3::zero();
    IntVec2 d = coordsInTexture[index] - *car;
    return {0, float(d.y) + offset.y, float(d.x) + offset.x};
}

void SingleTemplateLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    // Passing true means an undefined template is logged even when no pixel of the colour was
    // found.
    if (!readyToPlace(*this, true, templateObject, context)) return;
    for (size_t i = 0; i < coordsInTexture.size(); ++i) {
        Vec3 position = getUntransformedWorldPosition(context, i);
        // The template's own rotation is the starting point, and bending is applied on top of it.
        Quat rotation = templateObject->transform().localRotation();
        bendPose(context, position, rotation);
        Object& made = context.levelGenerator->InstantiateTemplate(*templateObject, context, true);
        made.transform().setLocalPose(position, rotation);
        logInfo("Generating instance at {} for {}", vectorText(position), typeInfo()->name());
        // Appended in pixel order, so instance i belongs to pixel i as long as both lists are
        // cleared together, as clearLists does.
        instances.push_back(made);
    }
}

// These overrides read the config through the context on each call, so a changed legend takes
// effect without touching the plug-ins.
Color CarLevelGeneratorPlugin::getColor(Context& context) { return colors(context).carColor; }
Color FanLevelGeneratorPlugin::getColor(Context& context) { return colors(context).fanColor; }
Color StairsLevelGeneratorPlugin::getColor(Context& context) { return colors(context).stairsColor; }
Color BalancePlatformLevelGeneratorPlugin::getColor(Context& context) {
    return colors(context).blueBalancePlatformColor;
}
Color RingLevelGeneratorPlugin::getColor(Context& context) { return colors(context).ringColor; }
Color FinishRampLevelGeneratorPlugin::getColor(Context& context) { return colors(context).finishRampColor; }
Color DominoLevelGeneratorPlugin::getColor(Context& context) { return colors(context).dominosColor; }

void RingLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    logInfo("Generating ring");
    SingleTemplateLevelGeneratorPlugin::handleGeneratingStep(context);
}

// Lets the base step place the ramps, then corrects the first one; further ramps, if the image has
// more than one, stay where the base step put them.
void FinishRampLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    SingleTemplateLevelGeneratorPlugin::handleGeneratingStep(context);
    Object* ramp = instance();
    // Null when the image has no ramp pixel, the template is undefined or there is no car, since
    // the base step then places nothing.
    if (!ramp) {
        logWarning("{}: no finish ramp was placed, so none is moved", label());
        return;
    }
    Transform& t = ramp->transform();
    if (OrientationTransformer* bend = transformerOf(context)) {
        // The ramp's current position is already bent, so the straight-track position is computed
        // again: that is what the transformer takes as input.
        Vec3 p = getUntransformedWorldPosition(context, 0);
        t.setLocalRotation(bend->transformRotation(p, templateObject->transform().localRotation()));
        Vec3 tangent = bend->getTangent(p);
        // The order of the operands matters. Swapping them would turn the vector round, and the
        // ramp would be raised instead of lowered.
        Vec3 up = Vec3::cross(tangent, bend->getNormal(p));
        t.setLocalPosition(t.localPosition() + up * -0.25f - tangent * 0.5f);
    } else {
        // On a straight track up is y and forward is z, so a ramp placed at (0, 1, 40) ends at (0,
        // 0.75, 39.5).
        t.setLocalPosition(t.localPosition() + Vec3{0, -0.25f, -0.5f});
    }
}

void DominoLevelGeneratorPlugin::describe(TypeBuilder<DominoLevelGeneratorPlugin>& type) {
    type.field("dominoMaterials", &DominoLevelGeneratorPlugin::dominoMaterials);
}

void DominoLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    SingleTemplateLevelGeneratorPlugin::handleGeneratingStep(context);
    // Must return before the loop below, where an empty material list would mean a remainder by
    // zero.
    if (dominoMaterials.empty()) {
        if (!instances.empty()) logWarning("{}: no domino materials; the dominoes keep their own", label());
        return;
    }
    // k counts skipped entries too, so a missing domino leaves a gap and does not shift the
    // pattern after it. With three materials, seven dominoes get 0, 1, 2, 0, 1, 2, 0.
    for (size_t k = 0; k < instances.size(); ++k) {
        if (!instances[k]) continue;
        auto* renderer = instances[k]->getComponent<MeshRenderer>();
        if (renderer) renderer->setSharedMaterial(0, dominoMaterials[k % dominoMaterials.size()].get());
    }
}

void CarControlGuideLevelGeneratorPlugin::describe(TypeBuilder<CarControlGuideLevelGeneratorPlugin>& type) {
    type.field("template", &CarControlGuideLevelGeneratorPlugin::templateObject);
}

void CarControlGuideLevelGeneratorPlugin::handleScanningStep(Context& context) {
    if (sameColor(context.scanner.color(), colors(context).aiControlGuideColor))
        shapes.push_back(claimShape(context.scanner, Claim::Area, false));
}

void CarControlGuideLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    std::optional<IntVec2> car = readyToPlace(*this, !shapes.empty(), templateObject, context);
    if (!car) return;
    for (auto& shape : shapes) {
        shiftByCar(*shape, *car);
        Vec3 c = shape->bounds.center;
        Vec3 position{0, c.y, c.x};
        // Starts from no rotation, so a rotation set on the template is dropped here. Platforms,
        // by contrast, start from their template's rotation.
        Quat rotation = Quat::identity();
        bendPose(context, position, rotation);
        Object& made = context.levelGenerator->InstantiateTemplate(*templateObject, context, true);
        Transform& t = made.transform();
        t.setLocalPose(position, rotation);
        Vec3 size = shape->bounds.size();
        // Image width becomes the z scale and image height the y scale, while the template's x
        // scale stays: an area 12 wide and 3 high gives (x, 3, 12).
        t.setLocalScale({t.localScale().x, size.y, size.x});
        shape->generatedSceneObject = made;
    }
}

void SpringPlatformLevelGeneratorPlugin::describe(TypeBuilder<SpringPlatformLevelGeneratorPlugin>& type) {
    type.field("template", &SpringPlatformLevelGeneratorPlugin::templateObject);
}

void SpringPlatformLevelGeneratorPlugin::handleScanningStep(Context& context) {
    if (sameColor(context.scanner.color(), colors(context).greenSpringPlatformColor))
        shapes.push_back(claimShape(context.scanner, Claim::Run, true));
}

void SpringPlatformLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    std::optional<IntVec2> car = readyToPlace(*this, !shapes.empty(), templateObject, context);
    if (!car) return;
    for (auto& shape : shapes) {
        shiftByCar(*shape, *car);
        Vec3 c = shape->bounds.center;
        Object& made = context.levelGenerator->InstantiateTemplate(*templateObject, context, true);
        Transform& t = made.transform();
        t.setLocalPosition({0, c.y, c.x});
        // Stretched along x, not along the track: the spring platforms saved so far are built that way.
        Vec3 s = t.localScale();
        t.setLocalScale({shape->bounds.size().x, s.y, s.z});
        shape->generatedSceneObject = made;
    }
}

void PlatformLevelGeneratorPlugin::describe(TypeBuilder<PlatformLevelGeneratorPlugin>& type) {
    type.field("floatingPlatformTemplate", &PlatformLevelGeneratorPlugin::floatingPlatformTemplate)
        .field("crumblingPlatformTemplate", &PlatformLevelGeneratorPlugin::crumblingPlatformTemplate)
        .field("collectibleGeneratorTemplate", &PlatformLevelGeneratorPlugin::collectibleGeneratorTemplate)
        .field("enableCrumbling", &PlatformLevelGeneratorPlugin::enableCrumbling)
        .field("autoGenerateCollectibles", &PlatformLevelGeneratorPlugin::autoGenerateCollectibles);
}

// Serves both scanning and generating. The crumbling colour counts even with enableCrumbling off,
// because that switch changes the template and not what is a platform.
bool PlatformLevelGeneratorPlugin::isPlatformColor(Color c, const LevelGeneratorColorConfig& config) const {
    return config.isGround(c) || sameColor(c, config.crumblingColor);
}

void PlatformLevelGeneratorPlugin::handleScanningStep(Context& context) {
    if (!isPlatformColor(context.scanner.color(), colors(context))) return;
    // The tags set here are how collectibles and red obstacles later find the platform below or
    // beside them; without them both steps would throw.
    shapes.push_back(claimShape(context.scanner, Claim::Area, true));
    logInfo("Adding shapes: {}", shapes.size());
}

const Object& PlatformLevelGeneratorPlugin::getPlatformTemplate(Color colour, Context& context) {
    const LevelGeneratorColorConfig& config = colors(context);
    const Ref<Object>* chosen = nullptr;
    // Ground is tested first, so a colour that is both a ground colour and the crumbling colour
    // gets the floating template.
    if (config.isGround(colour)) chosen = &floatingPlatformTemplate;
    if (!chosen && sameColor(colour, config.crumblingColor))
        chosen = enableCrumbling ? &crumblingPlatformTemplate : &floatingPlatformTemplate;
    // Also reached when the colour fits but its template is undefined, so the message can name a
    // perfectly ordinary platform colour.
    if (!chosen || !*chosen) {
        // Rounds to the nearest byte: 1 prints as FF, and 0.5 prints as 80 because 127.5 rounds
        // up.
        auto byte = [](float v) { return int(std::lround(v * 255)); };
        throw std::runtime_error(fmt::format("No platform template fits the colour #{:02X}{:02X}{:02X}", byte(colour.r),
                                             byte(colour.g), byte(colour.b)));
    }
    return **chosen;
}

Object& PlatformLevelGeneratorPlugin::generatePlatform(Shape& shape, LevelGenerator& generator, const Bounds& bounds,
                                                       const Object& templateObject, Context& context) {
    Vec3 c = bounds.center;
    Vec3 position{0, c.y, c.x};
    Quat rotation = templateObject.transform().localRotation();
    bendPose(context, position, rotation);
    Object& made = generator.InstantiateTemplate(templateObject, context, true);
    Transform& t = made.transform();
    t.setLocalPose(position, rotation);
    Vec3 size = bounds.size();
    // The box's height and length replace the template's y and z scale; its x scale, the width
    // across the track, is kept.
    t.setLocalScale({t.localScale().x, size.y, size.x});

    if (autoGenerateCollectibles && collectibleGeneratorTemplate) {
        if (auto* collectibles = context.findPlugin<CollectibleLevelGeneratorPlugin>()) {
            std::optional<IntVec2> car = context.car();
            for (IntVec2 p : collectibles->collectibles) {
                // A collectible belongs to the shape that owns the pixel right below it, compared
                // by address. A pixel has one tag, so the item is placed with one platform and not
                // again with its neighbours.
                if (!car || shapeTagged(context, p.x, p.y - 1) != &shape) continue;
                IntVec2 d = p - *car;
                Vec3 at{0, float(d.y), float(d.x)};
                Quat turn = collectibleGeneratorTemplate->transform().localRotation();
                bendPose(context, at, turn);
                Object& item = generator.InstantiateTemplate(*collectibleGeneratorTemplate, context, true);
                item.transform().setLocalPose(at, turn);
                // Handed to the collectible plug-in's list, so that plug-in's clearLists drops the
                // references although the items are made here.
                collectibles->instances.push_back(item);
            }
        }
    }
    return made;
}

void PlatformLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    std::optional<IntVec2> car = context.car();
    if (!car) return;
    logInfo("Generating shapes: {} Car offset: {}", shapes.size(), IntVec2s::toText(*car));
    const LevelGeneratorColorConfig& config = colors(context);
    for (auto& shape : shapes) {
        if (!isPlatformColor(shape->color, config)) continue;
        // Has to come before generatePlatform, which expects a box measured from the car. The red
        // obstacle step relies on the same moved box.
        shiftByCar(*shape, *car);
        const Object& chosen = getPlatformTemplate(shape->color, context);
        // Storing the object marks the shape as built, which is what a red obstacle asks of a
        // platform at its side.
        shape->generatedSceneObject = generatePlatform(*shape, *context.levelGenerator, shape->bounds, chosen, context);
    }
}

void CollectibleLevelGeneratorPlugin::describe(TypeBuilder<CollectibleLevelGeneratorPlugin>& type) {
    type.runTimeField("collectibles", &CollectibleLevelGeneratorPlugin::collectibles)
        .runTimeField("instances", &CollectibleLevelGeneratorPlugin::instances)
        .field("collectibleGeneratorTemplate", &CollectibleLevelGeneratorPlugin::collectibleGeneratorTemplate);
}

void CollectibleLevelGeneratorPlugin::handleScanningStep(Context& context) {
    if (sameColor(context.scanner.color(), colors(context).collectibleStackColor))
        collectibles.push_back(context.scanner.coord());
}

void CollectibleLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    logInfo("Generating collectibles: {}", collectibles.size());
    // A tag from a spring platform satisfies this test as well, since the lookup does not ask
    // which plug-in set it. One collectible with nothing right below it stops the whole step.
    for (IntVec2 p : collectibles)
        if (!shapeTagged(context, p.x, p.y - 1))
            throw std::runtime_error("Could not identify platform for a collectible");
}

void RedObstacleLevelGeneratorPlugin::describe(TypeBuilder<RedObstacleLevelGeneratorPlugin>& type) {
    type.field("leaningObstacleTemplate", &RedObstacleLevelGeneratorPlugin::leaningObstacleTemplate)
        .field("cylinderObstacelTemplate", &RedObstacleLevelGeneratorPlugin::cylinderObstacelTemplate)
        .field("stairCylindersObstacelTemplate", &RedObstacleLevelGeneratorPlugin::stairCylindersObstacelTemplate);
}

void RedObstacleLevelGeneratorPlugin::handleScanningStep(Context& context) {
    if (sameColor(context.scanner.color(), colors(context).redObstacleColor))
        shapes.push_back(claimShape(context.scanner, Claim::Area, false));
}

void RedObstacleLevelGeneratorPlugin::handleGeneratingStep(Context& context) {
    logInfo("Generating red obstacles: {}", shapes.size());
    if (shapes.empty()) return;
    std::optional<IntVec2> car = context.car();
    if (!car) return;
    LevelGenerator& generator = *context.levelGenerator;
    for (auto& shape : shapes) {
        if (!sameColor(shape->color, colors(context).redObstacleColor)) continue;
        Shape* side = nullptr;
        Shape* ground = nullptr;
        // Looks one pixel to the right of and one below each point. The last match wins, and
        // pixels inside the obstacle itself never match because red areas are not tagged.
        for (IntVec2 p : shape->points) {
            if (Shape* s = shapeTagged(context, p.x + 1, p.y); s && s->generatedSceneObject) side = s;
            if (Shape* g = shapeTagged(context, p.x, p.y - 1)) ground = g;
        }
        if (!ground) throw std::runtime_error("Cannot recognize red obstacle's ground");
        // Spans pixel centres, not pixel edges, so a single column has a width of exactly 0 and
        // three rows have a height of 2. It is still in image coordinates, unlike the platform
        // boxes, so the car is subtracted further down.
        Bounds b{IntVec2s::toV3xy(shape->points.front()), Vec3::zero()};
        for (IntVec2 p : shape->points) b.encapsulate(IntVec2s::toV3xy(p));
        Vec3 size = b.size();

        // A one-pixel-wide column with a built platform at its right becomes a leaning board.
        if (side && size.x == 0) {
            if (!leaningObstacleTemplate) throw std::runtime_error(label() + " has no leaningObstacleTemplate");
            Object& board = generator.InstantiateTemplate(*leaningObstacleTemplate, context, true);
            Transform& t = board.transform();
            float sideTop = side->bounds.max().y, groundTop = ground->bounds.max().y;
            Quat rotation = t.localRotation();
            float scaleZ = 2;
            // The board is the slanted side of a triangle whose height is the step between the two
            // platforms, so a rise of 3 at a tilt of 30 degrees needs a length of 3 / 0.866, about
            // 3.46.
            float scaleY = (sideTop - groundTop) / std::cos(rotation.eulerAngles().x * math::kDegToRad);
            t.setLocalScale({t.localScale().x, scaleY, scaleZ});
            // Puts the board's top back edge on the side platform's top front edge, a little below it.
            Vec3 p = rotation * Vec3{0, scaleY * 0.5f, scaleZ * -0.5f};
            Vec3 position{-p.x, sideTop - p.y - 0.1f, side->bounds.min().x - p.z};
            // Bending comes last: the corner offset above was computed with the template's own
            // tilt and holds on the straight track.
            bendPose(context, position, rotation);
            t.setLocalPose(position, rotation);
            shape->generatedSceneObject = board;
            continue;
        }
        logInfo("Generating obstacle {}", boundsText(b));
        Vec3 c = b.center;
        if (size.x > 0) {
            if (!stairCylindersObstacelTemplate)
                throw std::runtime_error(label() + " has no stairCylindersObstacelTemplate");
            Object& made = generator.InstantiateTemplate(*stairCylindersObstacelTemplate, context, true);
            Transform& t = made.transform();
            // The position is the area's bottom right corner. For pixels 20 to 22 across and 5 to
            // 7 up with the car at (10, 5), the centre is (21, 6) and the size 2 by 2, which gives
            // y = -0.5 and z = 12.5.
            t.setLocalPosition(
                {0, c.y - float(car->y) - 0.5f - size.y * 0.5f, c.x - float(car->x) + size.x * 0.5f + 0.5f});
            // One is added because the size runs between pixel centres: three rows measure 2 and
            // need a scale of 3.
            t.setLocalScale({t.localScale().x, size.y + 1, t.localScale().z});
            shape->generatedSceneObject = made;
        } else if (size.y == 0) {
            if (!cylinderObstacelTemplate) throw std::runtime_error(label() + " has no cylinderObstacelTemplate");
            Object& made = generator.InstantiateTemplate(*cylinderObstacelTemplate, context, true);
            // What is left here is a single pixel. Half a unit down from its centre is its lower
            // edge, where it meets the ground.
            made.transform().setLocalPosition({0, c.y - float(car->y) - 0.5f, c.x - float(car->x)});
            shape->generatedSceneObject = made;
        }
    }
}

}  // namespace zel::game
