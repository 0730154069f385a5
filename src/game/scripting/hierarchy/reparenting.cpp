/*
 * Moves transforms to a new parent when a script is enabled. ReparentAction decides when, and its
 * subclasses supply setParent, which content can also fire directly; the other two scripts work
 * out the new parent from the hierarchy itself.
 */
#include "game/scripting/hierarchy/reparenting.hpp"

#include "engine/scene/transform.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"

#include <stdexcept>

namespace zel::game {

void ReparentAction::describe(TypeBuilder<ReparentAction>& type) {
    type.field("parent", &ReparentAction::parent)
        .field("child", &ReparentAction::child)
        .field("waitForEndOfFrame", &ReparentAction::waitForEndOfFrame)
        .operation("setParent", &ReparentAction::setParent);
}

void ReparentAction::onEnable() {
    if (waitForEndOfFrame)
        start(reparentAtEndOfFrame());
    else
        setParent();
}

// The parent and child fields are read after the wait, so changes made earlier in the frame count.
Routine ReparentAction::reparentAtEndOfFrame() {
    co_await endOfFrame();
    setParent();
}

void SetParent::describe(TypeBuilder<SetParent>& type) {
    type.field("keepSameLocalPosition", &SetParent::keepSameLocalPosition)
        .field("enableSceneObjectWhenMoved", &SetParent::enableSceneObjectWhenMoved);
}

void SetParent::setParent() {
    Transform& moved = *child;
    // Read before the move, which rewrites the local position to hold the world one. With
    // unrotated, unscaled parents at x 5 and then x 2, local (0, 1, 0) would become (3, 1, 0);
    // writing it back gives world (2, 1, 0).
    Vec3 local = moved.localPosition();
    moved.setParent(&*parent);
    if (keepSameLocalPosition) moved.setLocalPosition(local);
    if (enableSceneObjectWhenMoved) moved.object().setActive(true);
}

void SetParentWithOrientation::describe(TypeBuilder<SetParentWithOrientation>& type) {
    type.field("orientation", &SetParentWithOrientation::orientation);
}

void SetParentWithOrientation::setParent() {
    Transform& moved = *child;
    moved.setParent(&*parent);
    moved.setLocalPose(orientation->localPosition(), orientation->localRotation());
}

void SetGrandparentAsParent::describe(TypeBuilder<SetGrandparentAsParent>& type) {
    type.field("optionalTransform", &SetGrandparentAsParent::optionalTransform)
        .field("grandCount", &SetGrandparentAsParent::grandCount);
}

void SetGrandparentAsParent::onEnable() {
    Transform& moved = optionalTransform ? *optionalTransform : transform();
    Transform* ancestor = moved.parent();
    // With grandCount 1, a prop under a shelf under a room goes from shelf to room. Running past
    // the root leaves null, and the transform stays put.
    for (int i = 0; i < grandCount && ancestor; ++i) ancestor = ancestor->parent();
    if (ancestor) moved.setParent(ancestor);
}

void SetSceneParent::onEnable() {
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) throw std::runtime_error("no level above " + object().path());
    transform().setParent(level->transform().parent());
}

}  // namespace zel::game
