/*
 * Switches a platform between a solid and a faded state, and passes its settings on to the road
 * builder below it. Both fades use the same three helpers, for blend state, collider layer and
 * alpha, with shouldBeFadedOut deciding which blend state applies; the layer numbers are looked up
 * on the first frame. Separately, a change of height or position sets the road's thickness and
 * rebuilds the mesh if the builder updates automatically. The stepped-road part moves path anchors
 * and turns a builder's updates off after a delay.
 */
#include "game/variants/paths/platforms.hpp"

#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/path/path_component.hpp"
#include "engine/physics/collider.hpp"
#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/variants/paths/road_surfaces.hpp"

namespace zel::game {
namespace {

/// Every material a renderer below `root` draws with, as this renderer's own copy.
std::vector<Material*> ownMaterials(Transform& root) {
    std::vector<MeshRenderer*> renderers;
    TransformUtils::findAll<MeshRenderer>(&root, renderers, 5, false);
    std::vector<Material*> out;
    for (MeshRenderer* r : renderers)
        for (size_t k = 0; k < r->materialCount(); ++k)
            if (Material* m = r->material(k)) out.push_back(m);
    return out;
}

}  // namespace

void Platform::describe(TypeBuilder<Platform>& type) {
    type.runTimeField("defaultLayer", &Platform::defaultLayer)
        .runTimeField("invisibleToCarLayer", &Platform::invisibleToCarLayer)
        .runTimeField("shouldBeFadedOut", &Platform::shouldBeFadedOut)
        .field("roadMaterial", &Platform::roadMaterial)
        .field("undersideMaterial", &Platform::undersideMaterial)
        .field("groundMaterial", &Platform::groundMaterial)
        .field("height", &Platform::height)
        .field("lastUpdatedHeight", &Platform::lastUpdatedHeight)
        .field("lastUpdatedPosition", &Platform::lastUpdatedPosition)
        .operation("fadeOut", &Platform::fadeOut)
        .operation("fadeIn", &Platform::fadeIn)
        .operation("refreshThicknessBasedOnHeight", &Platform::refreshThicknessBasedOnHeight)
        .operation("refreshIfChanged", &Platform::refreshIfChanged)
        .operation("setLayer", &Platform::setLayer)
        .operation("setOpacity", &Platform::setOpacity)
        .operation("evaluateOpacityShader", &Platform::evaluateOpacityShader);
}

void Platform::onFirstFrame() {
    defaultLayer = Layers::find("Default");
    invisibleToCarLayer = Layers::find("InvisibleToCar");
}

RoadMeshBuilder* Platform::getRoadCreator() {
    return TransformUtils::find<RoadMeshBuilder>(&transform(), "Road Creator", 2);
}

RoadMeshBuilder* Platform::getGroundCreator() {
    return TransformUtils::find<RoadMeshBuilder>(&transform(), "Ground Creator", 2);
}

// A call while already faded does nothing, so no second tween starts. The flag has to be set
// before evaluateOpacityShader(), which reads it to choose blending; without blending the falling
// alpha would not show.
void Platform::fadeOut() {
    if (shouldBeFadedOut) return;
    shouldBeFadedOut = true;
    evaluateOpacityShader();
    setLayer(invisibleToCarLayer);
    setOpacity(0.4f);
}

// The collider layer returns at once, but the opaque blend state waits: set straight away, it
// would hide the alpha's way back to 1. The delayed call reads the flag when it runs, so a
// fadeOut() in the meantime keeps the blended state.
void Platform::fadeIn() {
    if (!shouldBeFadedOut) return;
    shouldBeFadedOut = false;
    setLayer(defaultLayer);
    setOpacity(1);
    // The opaque look returns once the fade has finished.
    callAfter(1, [this] { evaluateOpacityShader(); });
}

void Platform::evaluateOpacityShader() {
    for (Material* m : ownMaterials(transform())) {
        if (shouldBeFadedOut) {
            // With these factors an alpha of 0.4 shows 40% platform and 60% of what is behind it.
            // Depth writes go off so that the platform does not hide things drawn after it.
            m->srcBlend = BlendFactor::SrcAlpha;
            m->dstBlend = BlendFactor::OneMinusSrcAlpha;
            m->depthWrite = false;
            m->renderQueue = RenderQueue::Transparent;
        } else {
            m->srcBlend = BlendFactor::One;
            m->dstBlend = BlendFactor::Zero;
            m->depthWrite = true;
            m->renderQueue = -1;
        }
    }
}

void Platform::setLayer(int layer) {
    if (layer < 0) return;
    std::vector<Collider*> colliders;
    TransformUtils::findAll<Collider>(&transform(), colliders, 5, false);
    for (Collider* c : colliders) c->object().setLayer(layer);
}

void Platform::setOpacity(float opacity) {
    for (Material* m : ownMaterials(transform())) {
        Ref<Material> material(m);  // the tween dies with the material
        Tweens::to(
            m, [material] { return material->color.a; }, [material](float a) { material->color.a = a; }, opacity, 0.5f);
    }
}

void Platform::refreshIfChanged() {
    Vec3 here = transform().position();
    // Position counts too, because a height of 0 takes the thickness from world y.
    // lastUpdatedHeight starts at -1, so with the default height of 0 the first call refreshes
    // even at the origin.
    if (height == lastUpdatedHeight && here == lastUpdatedPosition) return;
    logInfo("Updating platform");
    lastUpdatedHeight = height;
    lastUpdatedPosition = here;
    refreshThicknessBasedOnHeight();
}

void Platform::refreshThicknessBasedOnHeight() {
    RoadMeshBuilder* road = getRoadCreator();
    if (!road) {
        logWarning("{}: a platform needs a \"Road Creator\" child to refresh", object().path());
        return;
    }
    road->roadMaterial = roadMaterial;
    road->undersideMaterial = undersideMaterial;
    // A height of 2 gives a slab 2 thick anywhere; a height of 0 on a platform at y = 6 gives one
    // 6 thick.
    road->thickness = height != 0 ? height : transform().position().y;
    road->transform().setLocalPosition(Vec3::zero());
    if (road->autoUpdate) road->PathUpdated();
}

void PlatformSteps::describe(TypeBuilder<PlatformSteps>& type) {
    type.field("roadMaterial", &PlatformSteps::roadMaterial)
        .field("undersideMaterial", &PlatformSteps::undersideMaterial)
        .field("roadWidth", &PlatformSteps::roadWidth)
        .field("roadHeight", &PlatformSteps::roadHeight)
        .field("stepGapHeight", &PlatformSteps::stepGapHeight)
        .field("platformLengthMin", &PlatformSteps::platformLengthMin)
        .field("platformLengthMax", &PlatformSteps::platformLengthMax)
        .field("flattenSurface", &PlatformSteps::flattenSurface)
        .field("surfaceDefinition", &PlatformSteps::surfaceDefinition);
}

void PlatformSteps::movePathPoint(PathComponent& path, int anchorIndex, Vec3 offset) {
    // The sign is tested before the cast, which would turn -1 into a huge index. With 4 anchors, 0
    // to 3 pass.
    if (anchorIndex < 0 || size_t(anchorIndex) >= path.anchors.size()) {
        logWarning("{}: no anchor {} to move", path.object().path(), anchorIndex);
        return;
    }
    path.anchors[size_t(anchorIndex)] = path.anchors[size_t(anchorIndex)] + offset;
}

// The Ref is taken by value so that it lives in the coroutine across the wait, and it is tested
// afterwards because the builder may be gone by then.
Routine PlatformSteps::doDisableAutoUpdate(Ref<RoadMeshBuilder> builder) {
    co_await seconds(4);
    if (builder) builder->autoUpdate = false;
}

}  // namespace zel::game
