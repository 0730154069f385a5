/*
 * Projects the moved object onto a path copied once in `onCreate`, then divides its distance from
 * an end by the zone length to get a progress value. Until a usable path and an object are both
 * present, it reports 1.
 */
#include "game/variants/paths/path_progress_provider.hpp"

#include "engine/core/log.hpp"
#include "engine/path/path_component.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>

namespace zel::game {

void PathProgressProvider::describe(TypeBuilder<PathProgressProvider>& type) {
    type.field("pathComponent", &PathProgressProvider::pathComponent)
        .field("movedObject", &PathProgressProvider::movedObject)
        .field("progressionPathDistance", &PathProgressProvider::progressionPathDistance)
        .field("pathLength", &PathProgressProvider::pathLength)
        .runTimeField("lastProgress", &PathProgressProvider::lastProgress);
}

void PathProgressProvider::onCreate() {
    if (!pathComponent) {
        logWarning("{}: no path to measure along", object().path());
        return;
    }
    const VertexPath& sampled = pathComponent->path();
    if (sampled.length() <= 0) {
        logWarning("{}: the path has no length to measure along", object().path());
        return;
    }
    path = sampled;
    // Overwrites any length set through the described field.
    pathLength = path->length();
}

float PathProgressProvider::getProgress() {
    // This early result leaves `lastProgress` unchanged.
    if (!path || !movedObject) return 1;
    float d = path->getClosestDistanceAlongPath(movedObject->position());
    float result = 1;
    // With a path of 100 and zones of 20, distance 5 gives 0.25 and distance 90 gives 0.5. With a
    // zone of 0, a distance from 0 to the length meets neither test, so nothing is divided by
    // zero.
    if (d < progressionPathDistance) result = d / progressionPathDistance;
    // Tested last: on a path shorter than both zones the end's value wins.
    if (d > pathLength - progressionPathDistance) result = (pathLength - d) / progressionPathDistance;
    lastProgress = std::clamp(result, 0.0f, 1.0f);
    return lastProgress;
}

}  // namespace zel::game
