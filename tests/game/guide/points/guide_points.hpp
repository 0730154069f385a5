#pragma once
// Guide points under a plane in a level, and a progress behaviour whose value
// the test sets.

#include "../touch/touch_scene.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/points/progress_behaviors.hpp"
#include "game/guide/touch/touch_plane.hpp"

namespace zel::game::testing {

class FixedProgressBehavior : public GuidePointProgressProviderBehavior {
public:
    static void describe(TypeBuilder<FixedProgressBehavior>& type) {
        type.field("value", &FixedProgressBehavior::value);
    }
    float value = 1;
    int autocompletions = 0;
    float getProgress() override { return value; }
    void autocomplete(float) override { ++autocompletions; }
};

class GuidePoints : public TouchScene {
protected:
    GuidePoints() { Types::get<FixedProgressBehavior>(); }

    /// One guide point named Point under the plane, with extra components and children given as YAML.
    Object& build(const std::string& pointComponents = "", const std::string& pointChildren = "") {
        Object& root = level(
            "  - name: Plane\n    components: [TouchPlane]\n    children:\n"
            "      - name: Point\n"
            "        components: [{GuidePoint: {controlPoint: /Plane/Point/Handle}}" +
            pointComponents + "]\n        children: [{name: Handle, position: [1, 1, 0]}" + pointChildren + "]\n");
        step();
        return root;
    }
    static GuidePoint& point(Object& root) { return *root.find("Plane/Point")->getComponent<GuidePoint>(); }
    static Vec3 handle(Object& root) { return root.find("Plane/Point/Handle")->transform().position(); }
};

}  // namespace zel::game::testing
