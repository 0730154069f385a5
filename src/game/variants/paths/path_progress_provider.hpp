#pragma once
// How close an object has come to either end of a path: 1 in the middle, falling
// to 0 over a zone at each end.

#include "engine/path/vertex_path.hpp"
#include "game/flow/progress/progress_provider.hpp"

#include <optional>

namespace zel {
class PathComponent;
}

namespace zel::game {

class PathProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<PathProgressProvider>& type);

    Ref<PathComponent> pathComponent;
    Ref<Transform> movedObject;
    float progressionPathDistance = 0;  ///< Length of each end's zone, world units.
    std::optional<VertexPath> path;     ///< Sampled on creation.
    float pathLength = 0;
    float lastProgress = 0;

    float getProgress() override;

private:
    void onCreate() override;
};

}  // namespace zel::game
