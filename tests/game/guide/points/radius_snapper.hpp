#pragma once
// A snapper for tests: keeps points within `radius` of the world origin.

#include "game/guide/ik/ik_guide_point_snapper.hpp"

namespace zel::game::testing {

class RadiusSnapper : public IKGuidePointSnapper {
public:
    static void describe(TypeBuilder<RadiusSnapper>& type) { type.field("radius", &RadiusSnapper::radius); }
    float radius = 1;
    int calls = 0;
    bool snapPosition(Vec3, Vec3 newPosition, Vec3& snapped) override {
        ++calls;
        snapped = newPosition.length() > radius ? newPosition.normalized() * radius : newPosition;
        return newPosition.length() > radius;
    }
};

}  // namespace zel::game::testing
