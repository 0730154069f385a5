/*
 * Describes the content fields of two scripts and holds the sideways range test.
 */
#include "game/scripting/layout/orientation.hpp"

#include <cmath>

namespace zel::game {

void SpecificTransformProvider::describe(TypeBuilder<SpecificTransformProvider>& type) {
    type.field("target", &SpecificTransformProvider::target);
}

void IdentitiyOrientationTransformer::describe(TypeBuilder<IdentitiyOrientationTransformer>& type) {
    type.field("forward", &IdentitiyOrientationTransformer::forward)
        .field("right", &IdentitiyOrientationTransformer::right);
}

// Strict, and on x alone: a transformer at x 5 accepts 3.5 but not 7.
bool IdentitiyOrientationTransformer::isWithinAffinity(Vec3 p) { return std::fabs(p.x - transform().position().x) < 2; }

}  // namespace zel::game
