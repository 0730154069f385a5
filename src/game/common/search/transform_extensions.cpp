/*
 * Changes a transform's y alone, writing x and z back as read.
 */
#include "game/common/search/transform_extensions.hpp"

namespace zel::game {

void TransformExtensions::setPositionY(Transform& transform, float y) {
    Vec3 p = transform.position();
    p.y = y;
    transform.setPosition(p);
}

}  // namespace zel::game
