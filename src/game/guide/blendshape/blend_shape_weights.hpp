#pragma once
// Blend-shape names and stored weights: the map from a mesh's shape names to
// indexes, the model that gives every mesh of a character its map, the saver
// that snapshots a character's weights into the level at design time and puts
// them back when the level starts, and a designer component that sets one weight.

#include "engine/render/renderer.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

#include <map>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace zel::game {

class BlendShapeMap : public Script {
public:
    static void describe(TypeBuilder<BlendShapeMap>& type);

    std::unordered_map<std::string, int> map;  ///< A repeated name keeps its last index.
    std::map<int, std::string> reverseMap;     ///< Ordered, so that names come back in index order.
    Ref<Object> target;                        ///< Whose mesh is mapped; this object when unset.

    void generateMaps();
    /// Logs and raises when the mesh has no such shape.
    int getBlendShapeIndex(const std::string& name) const;
    std::string getBlendShapeName(int index) const;
    /// Logs and gives nothing when the mesh has no such shape.
    std::optional<int> tryGetBlendShapeIndex(const std::string& name) const;
    /// The shape names of the object's skinned mesh in index order; empty without one.
    static std::vector<std::string> getBlendShapeNames(const Object& object);

protected:
    void onCreate() override { generateMaps(); }

private:
    std::string missing(const std::string& what) const;
};

/// Marks a character: every skinned mesh below it gets a map on creation.
class BlendShapeModel : public Script {
public:
    static void describe(TypeBuilder<BlendShapeModel>& type);

protected:
    void onCreate() override;
};

/// One mesh's saved weights, by shape name.
class BlendShapeSavedState : public Script {
public:
    static void describe(TypeBuilder<BlendShapeSavedState>& type);

    Ref<SkinnedMeshRenderer> renderer;
    std::vector<std::string> names;
    std::vector<float> values;  ///< 0..100; entry i is the weight of names[i].
    float duration = 0;         ///< Seconds; above 0 the restore eases in.
    bool restoreOnEnable = false;

    void restore();
    void restoreWithDuration(float seconds);

protected:
    void onEnable() override;

private:
    /// The index of each name in the renderer's map; raises on a template fault.
    std::vector<int> indexes() const;
};

/// Snapshots the weights of a model's meshes into saved-state children, and puts them back when the level starts.
class BlendShapeSaver : public Generator {
public:
    static void describe(TypeBuilder<BlendShapeSaver>& type);

    Ref<BlendShapeModel> model;

    void generate() override;

protected:
    void onFirstFrame() override { start(doRestore()); }

private:
    Routine doRestore();
};

/// Sets one weight when enabled, or when an event calls it.
class SetBlendShapeValue : public Script {
public:
    static void describe(TypeBuilder<SetBlendShapeValue>& type);

    Ref<SkinnedMeshRenderer> skinnedMeshRenderer;
    float ratio = 0;  ///< 0..1 of the full weight.
    float blendShapeScale = 1;
    std::string shapeName;  ///< Authored as "name".
    float duration = 0;     ///< Seconds; 0 sets the weight at once.

    void setBlendShapeValue(float r);

protected:
    void onCreate() override;
    void onEnable() override { setBlendShapeValue(ratio); }

private:
    Ref<BlendShapeMap> blendShapeMap;
    int blendShapeIndex = -1;
};

}  // namespace zel::game
