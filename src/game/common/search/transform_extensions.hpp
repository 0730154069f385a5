#pragma once
// The common searches, called on a transform: how a level component finds its
// level and the game manager.

#include "game/common/search/transform_utils.hpp"

namespace zel::game {

class Level;
class GameManager;

class TransformExtensions {
public:
    // The two searches for flow's classes are defined beside those classes (level.cpp, game_manager.cpp),
    // since this floor includes nothing above it.

    /// The nearest Level strictly above `transform`; none on the level's root itself.
    static Level* findLevelParent(const Transform& transform);
    /// The GameManager on an active root of the active scene; `transform` plays no part.
    static GameManager* getGameManager(const Transform& transform);

    template <class T>
    static T* find(const Transform& transform, int childrenDepth = 5, bool includeInactive = false) {
        return TransformUtils::find<T>(&transform, childrenDepth, includeInactive);
    }
    template <class T>
    static T* find(const Transform& transform, std::string_view name, int childrenDepth) {
        return TransformUtils::find<T>(&transform, name, childrenDepth);
    }
    template <class T>
    static std::vector<T*> findAll(const Transform& transform, int childrenDepth = 5, bool includeInactive = false) {
        std::vector<T*> list;
        TransformUtils::findAll<T>(&transform, list, childrenDepth, includeInactive);
        return list;
    }
    template <class T>
    static T* findParent(const Transform& transform, bool includeSelf) {
        return TransformUtils::findParent<T>(&transform, includeSelf);
    }
    static void setPositionY(Transform& transform, float y);
};

}  // namespace zel::game
