#pragma once
// The toy's face in a level: its Body mesh carries "Smile", "Frown", "Blink"
// and "Open". A guide point under a plane facing the camera drags a control
// point; lines below it are quads spanning -0.5..0.5 along their local x.

#include "../touch/touch_scene.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/render/renderer.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/blendshape/blend_shape_guide_line.hpp"
#include "game/guide/blendshape/blend_shape_guide_point.hpp"
#include "game/guide/blendshape/blend_shape_weights.hpp"
#include "game/guide/touch/touch_plane.hpp"

#include <string>
#include "support/paths.hpp"

namespace zel::game::testing {

class BlendShapeScene : public TouchScene {
protected:
    BlendShapeScene() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        FeatureFlags::Instance = nullptr;
    }
    ~BlendShapeScene() override { FeatureFlags::Instance = nullptr; }

    /// A line named `name` with the given fields, as one YAML list item under the point.
    static std::string line(const std::string& name, const std::string& fields,
                            const std::string& type = "BlendShapeGuideLine", const std::string& extra = "") {
        return "          - name: " + name + "\n            scale: [1, 0.05, 1]\n" + extra +
               "            components: [MeshRenderer, {PrimitiveMesh: {shape: Quad}}, {" + type + ": {" + fields +
               "}}]\n";
    }
    static constexpr const char* kFace = "skinnedMeshRenderer: /Toy/Model/Body:SkinnedMeshRenderer";
    static constexpr const char* kSmileFrown =
        "skinnedMeshRenderer: /Toy/Model/Body:SkinnedMeshRenderer, positionBlendShapeName: Smile, "
        "negativeBlendShapeName: Frown";

    /// The level with the toy, the plane and a point whose children are `lines`; not stepped yet.
    Object& build(const std::string& lines, const std::string& pointFields = "", const std::string& extra = "") {
        root = &level(
            "  - name: Toy\n    components: [BlendShapeModel]\n    children: [{use: figures/toy_model, name: Model}]\n"
            "  - name: Plane\n    components: [TouchPlane]\n    children:\n"
            "      - name: Point\n        components: [{BlendShapeGuidePoint: {controlPoint: /Plane/Point/Handle" +
            pointFields + "}}]\n        children:\n          - {name: Handle}\n" + lines + extra);
        return *root;
    }

    SkinnedMeshRenderer& face() const { return *root->find("Toy/Model/Body")->getComponent<SkinnedMeshRenderer>(); }
    float weight(const char* shape) const { return face().blendShapeWeight(face().mesh->blendShapeIndex(shape)); }
    void setWeight(const char* shape, float w) const {
        face().setBlendShapeWeight(face().mesh->blendShapeIndex(shape), w);
    }
    BlendShapeGuidePoint& point() const { return *root->find("Plane/Point")->getComponent<BlendShapeGuidePoint>(); }
    template <class T = BlendShapeGuideLine>
    T& lineAt(const char* name) const {
        return *root->find(std::string("Plane/Point/") + name)->getComponent<T>();
    }
    Transform& handle() const { return root->find("Plane/Point/Handle")->transform(); }
    /// Puts the control point at a world x (the lines lie along world x through the origin) and runs a frame.
    void slide(float x) {
        handle().setPosition({x, 0, 0});
        step();
    }

    Object* root = nullptr;
};

}  // namespace zel::game::testing
