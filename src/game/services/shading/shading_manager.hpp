#pragma once
// The two looks of a level, toon and standard: paired materials swapped on
// every renderer of a freshly loaded level, group by group, by the remote
// switch. Also the switch of a standard material between its blend modes.

#include "game/variants/generation/generator.hpp"

#include <map>
#include <string>
#include <vector>

namespace zel {
class Material;
class Renderer;
}  // namespace zel

namespace zel::game {

class Level;

class ShadingManager : public Generator {
public:
    /// Paired looks: a standard and a toon material pair up by their file name, in any case ("skin", "Skin").
    struct Group {
        static void describe(TypeBuilder<Group>& type);
        std::string name;  ///< "Cats" is skipped while the switch that spares cats is on.
        std::vector<Ref<Material>> standardMaterials;
        std::vector<Ref<Material>> toonMaterials;

        const std::map<std::string, Ref<Material>>& standardMap();
        const std::map<std::string, Ref<Material>>& toonMap();

    private:
        std::map<std::string, Ref<Material>> standardMaterialMap;  ///< Built on first use, then kept.
        std::map<std::string, Ref<Material>> toonMaterialMap;
        bool mapsBuilt = false;
        void buildMaps();
    };

    static void describe(TypeBuilder<ShadingManager>& type);
    static inline Ref<ShadingManager> Instance;

    std::vector<Group> groups;

    void handleLevelLoaded(Level* level);
    void reset();
    /// Spelt so: the QA tools know it by this name.
    void forceRefersh();
    /// Content relies on it deciding again, so the level turns toon only while the switch is on.
    void forceToon();
    void forceStandard();
    void toggleShading();
    void generate() override { toggleShading(); }  ///< No level is loaded at design time, so nothing flips.
    void swapAllMaterials(Level& level);
    void swapMaterials(Renderer& renderer);
    static Material* findMaterial(const std::string& name, const std::map<std::string, Ref<Material>>& map);
    /// The name a renderer's own copy of `material` is looked up by: "skin (Instance)".
    static std::string instanceName(const Material& material, bool alreadyACopy);

    bool isToon() const { return mustBeToon; }
    bool isStandard() const { return mustBeStandard; }

private:
    void onCreate() override { Instance = this; }
    void swapMaterials(Renderer& renderer, Group& group);

    bool mustBeToon = false;
    bool mustBeStandard = false;
};

/// Pins the look of the renderers on its object, whatever the level's.
class ForceShading : public Script {
public:
    static void describe(TypeBuilder<ForceShading>& type);
    bool mustBeToon = false;
    bool mustBeStandard = false;
};

class StandardShaderUtils {
public:
    enum class BlendMode : int { Opaque = 0, Cutout = 1, Fade = 2, Transparent = 3 };
    /// Blend factors, depth writing, alpha keywords and queue; give it a renderer's own copy, never a shared one.
    static void ChangeRenderMode(Material& material, BlendMode blendMode);
};

}  // namespace zel::game
