/*
 * Stores a character's blend-shape weights by shape name and writes them back through a
 * name-to-index map on each mesh. Generation leaves one saved-state child for each mesh that has
 * shapes. On the saver's first frame in the level these states are restored, the control points
 * are brought into line and the guide points work out their targets again. A restore needs a
 * BlendShapeMap on the mesh's object, which BlendShapeModel adds on creation. SetBlendShapeValue
 * works apart from the saver and writes a single weight.
 */
#include "game/guide/blendshape/blend_shape_weights.hpp"

#include "engine/core/log.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/blendshape/blend_shape_guide_line.hpp"
#include "game/guide/blendshape/blend_shape_guide_point.hpp"

#include <stdexcept>

namespace zel::game {

void BlendShapeMap::describe(TypeBuilder<BlendShapeMap>& type) {
    type.field("target", &BlendShapeMap::target).operation("generateMaps", &BlendShapeMap::generateMaps);
}

std::vector<std::string> BlendShapeMap::getBlendShapeNames(const Object& object) {
    std::vector<std::string> names;
    auto* renderer = object.getComponent<SkinnedMeshRenderer>();
    if (!renderer || !renderer->mesh) return names;
    for (const BlendShape& shape : renderer->mesh->blendShapes) names.push_back(shape.name);
    return names;
}

void BlendShapeMap::generateMaps() {
    // The default is stored, so later calls keep mapping the same object.
    if (!target) target = &object();
    map.clear();
    reverseMap.clear();
    std::vector<std::string> names = getBlendShapeNames(*target);
    for (int i = 0; i < int(names.size()); ++i) {
        // The two maps differ when a name repeats: for Smile, Blink, Smile this one holds Smile as
        // 2 and Blink as 1, while reverseMap keeps all three entries.
        map[names[size_t(i)]] = i;
        reverseMap[i] = names[size_t(i)];
    }
}

// Logs the text and hands it back, so the throwing lookups can use it as their message while
// tryGetBlendShapeIndex drops it.
std::string BlendShapeMap::missing(const std::string& what) const {
    std::string text = "Unable to find blend shape: " + what + " for object: " + (target ? target->name() : "");
    Log::write(LogLevel::Info, text, object().path());
    return text;
}

int BlendShapeMap::getBlendShapeIndex(const std::string& name) const {
    if (auto found = map.find(name); found != map.end()) return found->second;
    throw std::runtime_error(missing(name));
}

std::string BlendShapeMap::getBlendShapeName(int index) const {
    if (auto found = reverseMap.find(index); found != reverseMap.end()) return found->second;
    throw std::runtime_error(missing(std::to_string(index)));
}

std::optional<int> BlendShapeMap::tryGetBlendShapeIndex(const std::string& name) const {
    if (auto found = map.find(name); found != map.end()) return found->second;
    missing(name);
    return std::nullopt;
}

void BlendShapeModel::describe(TypeBuilder<BlendShapeModel>&) {}

void BlendShapeModel::onCreate() {
    // The maps join the objects while the template is still being created; their lines look them up later.
    for (SkinnedMeshRenderer* renderer : TransformExtensions::findAll<SkinnedMeshRenderer>(transform(), 5))
        renderer->object().addComponent<BlendShapeMap>();
}

void BlendShapeSavedState::describe(TypeBuilder<BlendShapeSavedState>& type) {
    type.field("renderer", &BlendShapeSavedState::renderer)
        .field("names", &BlendShapeSavedState::names)
        .field("values", &BlendShapeSavedState::values)
        .field("duration", &BlendShapeSavedState::duration)
        .field("restoreOnEnable", &BlendShapeSavedState::restoreOnEnable)
        .operation("restore", &BlendShapeSavedState::restore)
        .operation("restoreWithDuration", &BlendShapeSavedState::restoreWithDuration);
}

void BlendShapeSavedState::onEnable() {
    if (restoreOnEnable) restore();
}

// Resolves all names before the callers write anything, so a missing map, a short value list or an
// unknown shape throws with no weight changed. Values beyond the last name are ignored.
std::vector<int> BlendShapeSavedState::indexes() const {
    const std::string self = "Saved blend shapes " + object().name();
    if (!renderer) throw std::runtime_error(self + " have no renderer");
    if (values.size() < names.size()) throw std::runtime_error(self + " have fewer values than names");
    auto* map = renderer->object().getComponent<BlendShapeMap>();
    if (!map) throw std::runtime_error(self + " need a BlendShapeMap on " + renderer->object().name());
    std::vector<int> found;
    for (const std::string& name : names) found.push_back(map->getBlendShapeIndex(name));
    return found;
}

void BlendShapeSavedState::restore() {
    if (duration > 0) {
        restoreWithDuration(duration);
        return;
    }
    std::vector<int> at = indexes();
    for (size_t i = 0; i < at.size(); ++i) renderer->setBlendShapeWeight(at[i], values[i]);
}

void BlendShapeSavedState::restoreWithDuration(float seconds) {
    std::vector<int> at = indexes();
    SkinnedMeshRenderer* mesh = renderer.get();
    for (size_t i = 0; i < at.size(); ++i) {
        // Mesh and index are captured by value, because these locals are gone by the time the
        // tween calls back.
        int index = at[i];
        Tweens::to(
            mesh, [mesh, index] { return mesh->blendShapeWeight(index); },
            [mesh, index](float w) { mesh->setBlendShapeWeight(index, w); }, values[i], seconds);
    }
}

void BlendShapeSaver::describe(TypeBuilder<BlendShapeSaver>& type) { type.field("model", &BlendShapeSaver::model); }

void BlendShapeSaver::generate() {
    if (!model) throw std::runtime_error("Blend-shape saver " + object().name() + " has no model");
    for (SkinnedMeshRenderer* renderer : TransformExtensions::findAll<SkinnedMeshRenderer>(model->transform(), 10)) {
        Object& child = world().createObject("Saved State (" + renderer->object().name() + ")", &transform());
        // Its creation hook has already mapped the new child itself, which has no mesh.
        auto& names = child.addComponent<BlendShapeMap>();
        // The map sits on the child but must describe the model's mesh, so it is pointed there and
        // filled a second time.
        names.target = &renderer->object();
        names.generateMaps();
        // A mesh without shapes has nothing to save, so its child is removed again.
        if (names.reverseMap.empty()) {
            destroyImmediate(child);
            continue;
        }
        auto& state = child.addComponent<BlendShapeSavedState>();
        state.renderer = renderer;
        // Names and values grow together in index order, which keeps values[i] the weight of
        // names[i] as indexes and restore expect.
        for (const auto& [index, name] : names.reverseMap) {
            state.names.push_back(name);
            state.values.push_back(renderer->blendShapeWeight(index));
        }
        // The map served only to list the names; a restore uses the one on the renderer's object
        // instead.
        world().destroyNow(names);
    }
}

Routine BlendShapeSaver::doRestore() {
    co_await endOfFrame();
    // The states go first, so that the control points below are synced after the restore has been
    // issued.
    for (BlendShapeSavedState* state : TransformExtensions::findAll<BlendShapeSavedState>(transform(), 10))
        state->restore();
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) throw std::runtime_error("Blend-shape saver " + object().name() + " is not in a level");
    for (BlendShapeGuideLine* line : TransformExtensions::findAll<BlendShapeGuideLine>(level->transform(), 10)) {
        line->syncControlPointWithBlendShapeValue();
        if (Transform* control = line->point ? line->point->controlPoint.get() : nullptr)
            control->setPosition(line->point->snapToBounds(control->position()));
    }
    // This comes last because the targets depend on the lines; each point starts a routine that
    // waits four more frame ends before it measures.
    for (BlendShapeGuidePoint* point : TransformExtensions::findAll<BlendShapeGuidePoint>(level->transform(), 10))
        point->computeTargetLocalPosition();
}

void SetBlendShapeValue::describe(TypeBuilder<SetBlendShapeValue>& type) {
    type.field("skinnedMeshRenderer", &SetBlendShapeValue::skinnedMeshRenderer)
        .field("ratio", &SetBlendShapeValue::ratio)
        .field("blendShapeScale", &SetBlendShapeValue::blendShapeScale)
        .field("name", &SetBlendShapeValue::shapeName)
        .field("duration", &SetBlendShapeValue::duration)
        .operation("setBlendShapeValue", &SetBlendShapeValue::setBlendShapeValue);
}

void SetBlendShapeValue::onCreate() {
    if (!skinnedMeshRenderer) return;
    // The map fills itself in its creation hook, so the name can be looked up on the next line. An
    // unknown name throws here, at creation, and not when the weight is set.
    blendShapeMap = &skinnedMeshRenderer->object().addComponent<BlendShapeMap>();
    blendShapeIndex = blendShapeMap->getBlendShapeIndex(shapeName);
}

void SetBlendShapeValue::setBlendShapeValue(float r) {
    ratio = r;
    // The ratio is kept even without a renderer; this exit also keeps the unset index of -1 from
    // being used.
    if (!skinnedMeshRenderer) return;
    // Weights run to 100, so a ratio of 0.5 with a scale of 0.5 gives 25. The result is not
    // clamped.
    float w = r * 100 * blendShapeScale;
    SkinnedMeshRenderer* mesh = skinnedMeshRenderer.get();
    int index = blendShapeIndex;
    if (duration == 0) {
        mesh->setBlendShapeWeight(index, w);
        return;
    }
    Tweens::to(
        mesh, [mesh, index] { return mesh->blendShapeWeight(index); },
        [mesh, index](float v) { mesh->setBlendShapeWeight(index, v); }, w, duration);
}

}  // namespace zel::game
