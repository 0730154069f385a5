#pragma once
// The Bezier path a level lays out: its anchors, local to this object, and the
// sampled path the movers follow. The sampled path is made on first use, so it
// is there even in another component's creation hook.

#include "engine/path/vertex_path.hpp"
#include "engine/scene/component.hpp"

#include <optional>

namespace zel {

class PathComponent : public Component {
public:
    static void describe(TypeBuilder<PathComponent>& type);

    std::vector<Vec3> anchors = {{0, 0, 0}, {0, 0, 1}};  ///< Local to this object.
    bool closed = false;
    PathSpace space = PathSpace::XYZ;
    float maxAngleError = 0.3f;      ///< Degrees of turn between sampled vertices.
    float minVertexSpacing = 0;      ///< World units.
    float autoControlLength = 0.3f;  ///< Handle length as a share of the distance to the neighbour.

    /// The curve, from the fields above unless code has given one.
    const BezierPath& bezierPath();
    /// The sampled path, in this object's space.
    const VertexPath& path();

private:
    struct Made {
        std::vector<Vec3> anchors;
        bool closed;
        PathSpace space;
        float maxAngleError, minVertexSpacing, autoControlLength;
        bool operator==(const Made&) const = default;
    };
    Made current() const { return {anchors, closed, space, maxAngleError, minVertexSpacing, autoControlLength}; }

    std::optional<Made> made_;
    std::optional<Made> sampled_;
    BezierPath bezier_;
    VertexPath vertexPath_;
};

}  // namespace zel
