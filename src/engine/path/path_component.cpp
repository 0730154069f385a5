/*
 * Builds the curve and its samples on demand, comparing the fields with a snapshot of those last
 * used. path calls bezierPath first, which also ensures that made_ holds a value.
 */
#include "engine/path/path_component.hpp"

#include "engine/scene/transform.hpp"

namespace zel {

void PathComponent::describe(TypeBuilder<PathComponent>& type) {
    type.field("anchors", &PathComponent::anchors)
        .field("closed", &PathComponent::closed)
        .field("space", &PathComponent::space)
        .field("maxAngleError", &PathComponent::maxAngleError)
        .field("minVertexSpacing", &PathComponent::minVertexSpacing)
        .field("autoControlLength", &PathComponent::autoControlLength);
}

const BezierPath& PathComponent::bezierPath() {
    // Fields may change at any time, from content or code; the curve follows them.
    Made now = current();
    if (!made_ || !(*made_ == now)) {
        bezier_ = BezierPath(anchors, closed, space);
        // The constructor placed the handles with the default share; this places them again with
        // the chosen one.
        bezier_.setAutoControlLength(autoControlLength);
        made_ = now;
    }
    return bezier_;
}

const VertexPath& PathComponent::path() {
    bezierPath();
    // Comparing snapshots also catches a rebuild that happened when bezierPath was called on its
    // own.
    if (!sampled_ || !(*sampled_ == *made_)) {
        vertexPath_ = VertexPath(bezier_, Ref<Transform>(&transform()), maxAngleError, minVertexSpacing);
        sampled_ = made_;
    }
    return vertexPath_;
}

}  // namespace zel
