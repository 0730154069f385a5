/*
 * Switches a loaded level between toon and standard materials. A mode is decided on level load,
 * reset, force or toggle; then every renderer found in the level is run through the groups, and
 * each material slot is looked up by its folded name in the group's toon or standard map. The pair
 * mustBeToon and mustBeStandard holds the mode for the whole manager, and a ForceShading component
 * overrides it for its own object. If neither is set, the first material matched settles the mode.
 * The end of the code sets up a single material's blending.
 */
#include "game/services/shading/shading_manager.hpp"

#include "engine/render/material.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"

#include <fmt/format.h>

#include <algorithm>
#include <cctype>

namespace zel::game {

namespace {

/// The file name of a material's path, in lower case up to a copy's "(Clone)" or " (Instance)":
/// "materials/toon/skin" and "figures/toy_model:Skin" both give "skin". Content paths ignore case and come back
/// lowered, while a model keeps its materials' own names, so only folded names let the two pair up.
std::string fileName(const std::string& path) {
    size_t cut = path.find_last_of("/:");
    std::string name = cut == std::string::npos ? path : path.substr(cut + 1);
    // find gives npos when a suffix is absent, and npos is the largest size_t, so min picks the
    // earlier suffix that exists. The suffix keeps its capitals, which the map keys rely on:
    // "Skin(Clone) (Instance)" becomes "skin(Clone) (Instance)".
    size_t stem = std::min(name.find("(Clone)"), name.find(" (Instance)"));
    auto end = stem == std::string::npos ? name.end() : name.begin() + std::ptrdiff_t(stem);
    // Going through unsigned char matters, as tolower is undefined for negative values other than
    // EOF.
    std::transform(name.begin(), end, name.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    return name;
}

// Reads as off while there are no FeatureFlags yet.
bool toonSwitch() { return FeatureFlags::Instance && FeatureFlags::Instance->toonShader; }

Level* loadedLevel() { return GameManager::Instance ? GameManager::Instance->level.get() : nullptr; }

}  // namespace

void ShadingManager::Group::describe(TypeBuilder<Group>& type) {
    type.field("name", &Group::name)
        .field("standardMaterials", &Group::standardMaterials)
        .field("toonMaterials", &Group::toonMaterials);
}

// Runs once per group, on first lookup; later changes to the two lists do not reach the maps. A
// material "materials/toon/skin" is stored under "skin (Instance)" and "skin(Clone) (Instance)".
void ShadingManager::Group::buildMaps() {
    if (mapsBuilt) return;
    mapsBuilt = true;
    // Under the names the renderer's own copy bears, of a plain material and of a cloned one; a later one wins.
    auto fill = [](const std::vector<Ref<Material>>& list, std::map<std::string, Ref<Material>>& map) {
        for (const Ref<Material>& m : list) {
            if (!m) continue;
            std::string name = fileName(m->name());
            map[fmt::format("{0} (Instance)", name)] = m;
            map[fmt::format("{0}(Clone) (Instance)", name)] = m;
        }
    };
    fill(standardMaterials, standardMaterialMap);
    fill(toonMaterials, toonMaterialMap);
}

const std::map<std::string, Ref<Material>>& ShadingManager::Group::standardMap() {
    buildMaps();
    return standardMaterialMap;
}

const std::map<std::string, Ref<Material>>& ShadingManager::Group::toonMap() {
    buildMaps();
    return toonMaterialMap;
}

void ShadingManager::describe(TypeBuilder<ShadingManager>& type) {
    type.field("groups", &ShadingManager::groups)
        .runTimeField("mustBeToon", &ShadingManager::mustBeToon)
        .operation("reset", &ShadingManager::reset)
        .operation("forceRefersh", &ShadingManager::forceRefersh)
        .operation("forceToon", &ShadingManager::forceToon)
        .operation("forceStandard", &ShadingManager::forceStandard)
        .operation("toggleShading", &ShadingManager::toggleShading);
}

// Leaves exactly one of the two modes set. A null level still updates the mode but swaps nothing.
void ShadingManager::handleLevelLoaded(Level* level) {
    // Content relies on standard being sticky: once a level went standard, only reset or a force clears it.
    bool toon = !mustBeStandard && toonSwitch();
    mustBeToon = toon;
    mustBeStandard = !toon;
    if (level) swapAllMaterials(*level);
}

// Sets the mode from the switch before refreshing, which is what releases a sticky standard mode.
// With no level loaded, only the stored mode changes.
void ShadingManager::reset() {
    mustBeToon = toonSwitch();
    mustBeStandard = !mustBeToon;
    forceRefersh();
}

void ShadingManager::forceRefersh() {
    if (Level* level = loadedLevel()) handleLevelLoaded(level);
}

void ShadingManager::forceToon() {
    mustBeToon = true;
    // Must be cleared before the refresh, since handleLevelLoaded never picks toon while it is
    // set.
    mustBeStandard = false;
    forceRefersh();
}

void ShadingManager::forceStandard() {
    mustBeToon = false;
    mustBeStandard = true;
    forceRefersh();
}

// Flips the mode and swaps directly instead of going through handleLevelLoaded, which would decide
// the mode from the switch again. Without a level the mode is left alone.
void ShadingManager::toggleShading() {
    Level* level = loadedLevel();
    if (!level) return;
    if (mustBeStandard) {
        mustBeToon = true;
        mustBeStandard = false;
    } else if (mustBeToon) {
        mustBeToon = false;
        mustBeStandard = true;
    }
    swapAllMaterials(*level);
}

void ShadingManager::swapAllMaterials(Level& level) {
    std::vector<Renderer*> renderers;
    TransformUtils::findAll<Renderer>(&level.transform(), renderers, 20, true);
    for (Renderer* renderer : renderers) swapMaterials(*renderer);
}

void ShadingManager::swapMaterials(Renderer& renderer) {
    bool sparesCats = FeatureFlags::Instance && FeatureFlags::Instance->noToonShaderForCats;
    for (Group& group : groups) {
        // Skips the group in both directions, so while the switch is on its materials are not
        // moved to standard either.
        if (sparesCats && group.name == "Cats") continue;
        swapMaterials(renderer, group);
    }
}

Material* ShadingManager::findMaterial(const std::string& name, const std::map<std::string, Ref<Material>>& map) {
    auto it = map.find(name);
    return it == map.end() ? nullptr : it->second.get();
}

// Gives the name that the renderer's own copy would bear, which is how the maps are keyed. A
// shared "Skin" becomes "skin (Instance)"; a copy keeps its name, so the suffix is not added
// twice.
std::string ShadingManager::instanceName(const Material& material, bool alreadyACopy) {
    std::string name = fileName(material.name());
    return alreadyACopy ? name : name + " (Instance)";
}

// Tries toon unless standard is wanted, then standard unless toon is wanted, so with neither
// wanted a toon match wins. The wishes are read once before the loop; a mode settled by one slot
// counts from the next call on.
void ShadingManager::swapMaterials(Renderer& renderer, Group& group) {
    auto* force = renderer.object().getComponent<ForceShading>();
    bool wantToon = force ? force->mustBeToon : mustBeToon;
    bool wantStandard = force ? force->mustBeStandard : mustBeStandard;
    for (size_t slot = 0; slot < renderer.materialCount(); ++slot) {
        Material* current = renderer.sharedMaterial(slot);
        if (!current) continue;
        std::string name = instanceName(*current, renderer.hasInstance(slot));
        Material* target = nullptr;
        if (!wantStandard) {
            target = findMaterial(name, group.toonMap());
            // An object with ForceShading decides for itself alone, so its matches leave the
            // manager's mode untouched.
            if (target && !force) mustBeToon = true;
        }
        if (!target && !wantToon) {
            target = findMaterial(name, group.standardMap());
            if (target && !force) mustBeStandard = true;
        }
        // The authored material itself goes in: anything that fades it later must ask for the renderer's copy.
        if (target && target->shader != current->shader) renderer.setSharedMaterial(slot, target);
    }
}

void ForceShading::describe(TypeBuilder<ForceShading>& type) {
    type.field("mustBeToon", &ForceShading::mustBeToon).field("mustBeStandard", &ForceShading::mustBeStandard);
}

void StandardShaderUtils::ChangeRenderMode(Material& material, BlendMode blendMode) {
    struct Mode {
        float src, dst, zWrite;  // in the numbering templates write: zero 0, one 1, source alpha 5, one minus it 10
        BlendFactor srcFactor, dstFactor;
        const char* keyword;
        int queue;
    };
    // Indexed by the value of BlendMode, so the rows must stay in that enum's order.
    static const Mode modes[] = {
        {1, 0, 1, BlendFactor::One, BlendFactor::Zero, nullptr, -1},
        {1, 0, 1, BlendFactor::One, BlendFactor::Zero, "_ALPHATEST_ON", RenderQueue::AlphaTest},
        {5, 10, 0, BlendFactor::SrcAlpha, BlendFactor::OneMinusSrcAlpha, "_ALPHABLEND_ON", RenderQueue::Transparent},
        {1, 10, 0, BlendFactor::One, BlendFactor::OneMinusSrcAlpha, "_ALPHAPREMULTIPLY_ON", RenderQueue::Transparent},
    };
    int index = int(blendMode);
    // Values outside the table leave the material untouched.
    if (index < 0 || index > 3) return;
    const Mode& m = modes[index];
    material.setFloat("_SrcBlend", m.src);
    material.setFloat("_DstBlend", m.dst);
    material.setFloat("_ZWrite", m.zWrite);
    // The same blend state is written twice, as named shader values and as the material's own
    // fields, and both must agree. Row 2 gives 5, 10 and 0, matching SrcAlpha, OneMinusSrcAlpha
    // and no depth writes.
    material.srcBlend = m.srcFactor;
    material.dstBlend = m.dstFactor;
    material.depthWrite = m.zWrite != 0;
    for (const char* keyword : {"_ALPHATEST_ON", "_ALPHABLEND_ON", "_ALPHAPREMULTIPLY_ON"}) {
        // Turns on the mode's own keyword and the other two off, so none lingers from an earlier
        // mode. The null test comes first because a string_view cannot be compared with a null
        // pointer; row 0 has no keyword and disables all three.
        if (m.keyword && std::string_view(keyword) == m.keyword)
            material.enableKeyword(keyword);
        else
            material.disableKeyword(keyword);
    }
    material.renderQueue = m.queue;
}

}  // namespace zel::game
