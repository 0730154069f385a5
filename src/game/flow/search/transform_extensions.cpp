/*
 * Finds the enclosing level and the game manager through TransformUtils, and changes a position's
 * y by reading the whole vector, replacing that one component and writing it back.
 */
#include "game/flow/search/transform_extensions.hpp"

#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"

namespace zel::game {

Level* TransformExtensions::findLevelParent(const Transform& transform) {
    return TransformUtils::findParent<Level>(&transform, false);
}

GameManager* TransformExtensions::getGameManager(const Transform&) {
    return TransformUtils::findInScene<GameManager>(1, false);
}

void TransformExtensions::setPositionY(Transform& transform, float y) {
    Vec3 p = transform.position();
    p.y = y;
    transform.setPosition(p);
}

}  // namespace zel::game
