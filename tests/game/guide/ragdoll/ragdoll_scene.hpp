#pragma once
// A ragdoll guide point under a touch plane, its handle jointed to a limb that
// hangs weightless under a parent bone; and the toy with its ragdoll.

#include "../../guide/touch/touch_scene.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/physics/rigidbody.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/ragdoll/ragdoll_guide_point.hpp"
#include "support/paths.hpp"

namespace zel::game::testing {

class RagdollScene : public TouchScene {
protected:
    RagdollScene() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        FeatureFlags::Instance = nullptr;
    }
    ~RagdollScene() override { FeatureFlags::Instance = nullptr; }

    /// The point's fields as YAML map entries; `children` are list items below the point (10 spaces in).
    Object& build(const std::string& fields = "", const std::string& children = "",
                  const std::string& type = "RagdollGuidePoint") {
        Object& root = level(R"(
  - name: Bone
    position: [0, 0, 0]
    children:
      - name: Limb
        position: [1, 1, 0]
        components: [{SphereCollider: {radius: 0.1}}, {Rigidbody: {useGravity: false}}]
  - name: Plane
    components: [TouchPlane]
    children:
      - name: Point
        components:
          - )" + type + R"(: {controlPoint: /Plane/Point/Handle)" +
                             (fields.empty() ? "" : ", " + fields) + R"(}
        children:)" + children +
                             R"(
          - name: Handle
            position: [1, 1, 0]
            components:
              - {Rigidbody: {useGravity: false}}
              - ConfigurableJoint: {connectedBody: "/Bone/Limb:Rigidbody", xMotion: Locked, yMotion: Locked, zMotion: Locked}
)");
        step();
        return root;
    }
    static RagdollGuidePoint& point(Object& root) {
        return *root.find("Plane/Point")->getComponent<RagdollGuidePoint>();
    }
    static Transform& handle(Object& root) { return root.find("Plane/Point/Handle")->transform(); }
    static Transform& limb(Object& root) { return root.find("Bone/Limb")->transform(); }
    /// Past the snap: the point takes touches from here on.
    void settle() { step(40); }
    /// The screen point over a world point on the plane.
    static Vec2 screenOf(Vec3 p) { return Camera::main()->worldToScreenPoint(p).xy(); }
};

}  // namespace zel::game::testing
