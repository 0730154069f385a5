/*
 * Runs the behaviour of small level props, most of it set up on the first frame. The endless row
 * measures its children once, then moves and wraps them each update until moveToOrigin stops it
 * and slides it home. The brick wall puts a sensor on each child, and whichever reports first
 * turns the whole wall over to physics. The remaining props find a collider, set a layer, start a
 * pulse or switch things on or off when enabled, and two of them do nothing but register their
 * data.
 */
#include "game/variants/props/runner_props.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/rigidbody.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level_end.hpp"
#include "game/guide/ik/held_ik_guide_point.hpp"
#include "game/scripting/events/sensor_triggers.hpp"

namespace zel::game {

// The endless row ---------------------------------------------------------------------

void PerpetuallyMovingObjects::describe(TypeBuilder<PerpetuallyMovingObjects>& type) {
    using T = PerpetuallyMovingObjects;
    type.field("localStartX", &T::localStartX)
        .field("localEndX", &T::localEndX)
        .field("originalStartX", &T::originalStartX)
        .runTimeField("children", &T::children)
        .field("localDistanceBeforeMovingBack", &T::localDistanceBeforeMovingBack)
        .field("speed", &T::speed)
        .field("stopped", &T::stopped)
        .operation("moveToOrigin", &T::moveToOrigin);
}

namespace {

/// The first of the children with the smallest (or, with `largest`, the largest) local x.
Transform* extremeChild(const std::vector<Ref<Transform>>& children, bool largest) {
    Transform* best = nullptr;
    for (const auto& c : children) {
        if (!c) continue;
        float x = c->localPosition().x;
        if (!best || (largest ? x > best->localPosition().x : x < best->localPosition().x)) best = c.get();
    }
    return best;
}

}  // namespace

void PerpetuallyMovingObjects::onFirstFrame() {
    children.clear();
    for (size_t i = 0; i < transform().childCount(); ++i) children.emplace_back(&transform().child(i));
    // Two children are the minimum because the spacing below divides by the number of children
    // less one.
    if (children.size() < 2) {
        logError("{}: an endless row needs at least two children to know its spacing, and has {}; it stands still",
                 object().path(), children.size());
        return;
    }
    usable = true;
    // Found by position and not by child order, so the children may be listed in any order.
    Transform* min = extremeChild(children, false);
    Transform* max = extremeChild(children, true);
    // Only this case fills originalStartX; a row with its own start and end keeps the authored
    // value.
    if (localStartX == 0 && localEndX == 0) {
        localStartX = originalStartX = min->localPosition().x;
        localEndX = max->localPosition().x;
    }
    // The spacing is an average, so the row should be evenly laid out. Children at 0, 4 and 8 give
    // 8 / 2 = 4.
    float spacing = (localEndX - localStartX) / float(children.size() - 1);
    // Both ends move by the same distance, so the window stays one spacing longer than the row.
    // With children at 0, 4 and 8 and a distance of 4 it runs from 0 to 12, which is three
    // children of 4 each.
    localStartX = min->localPosition().x - spacing + localDistanceBeforeMovingBack;
    localEndX = max->localPosition().x + localDistanceBeforeMovingBack;
}

void PerpetuallyMovingObjects::onUpdate() {
    if (stopped || !usable) return;
    float step = speed * Clock::deltaTime();
    for (auto& c : children) {
        if (!c) continue;
        Vec3 p = c->localPosition();
        p.x += step;
        // Subtracting the window's length keeps the overshoot, and with it the gaps: in a window
        // from 0 to 12, a child at 12.1 lands on 0.1. Only the upper end is tested, so wrapping
        // relies on a row that moves toward larger x.
        if (p.x > localEndX) p.x -= localEndX - localStartX;
        c->setLocalPosition(p);
    }
}

void PerpetuallyMovingObjects::moveToOrigin() {
    // Set before the checks and the slide, so that onUpdate no longer moves the children while the
    // tweens do.
    stopped = true;
    Transform* min = extremeChild(children, false);
    if (!usable || !min) return;
    // One offset for all the children keeps their spacing. With a home of 0, children at 3, 7 and
    // 11 move by -3 to 0, 4 and 8. After wrapping, the leftmost child need not be the one that
    // stood there at the start.
    Vec3 offset(originalStartX - min->localPosition().x, 0, 0);
    for (auto& c : children)
        if (c) Tweens::localMove(*c, offset, 0.5f).relative().additive();
}

// The brick wall ------------------------------------------------------------------------

void BrickWall::describe(TypeBuilder<BrickWall>& type) {
    type.field("dimensions", &BrickWall::dimensions)
        .field("brickSize", &BrickWall::brickSize)
        .field("alternateHorizontalOffset", &BrickWall::alternateHorizontalOffset)
        .field("brickTemplates", &BrickWall::brickTemplates)
        .runTimeField("brickCollided", &BrickWall::brickCollided)
        .field("targetCollider", &BrickWall::targetCollider)
        .field("triggerCollider", &BrickWall::triggerCollider)
        .operation("handleBrickCollided", &BrickWall::handleBrickCollided);
}

void BrickWall::onFirstFrame() {
    for (size_t i = 0; i < transform().childCount(); ++i) {
        // Only direct children get a sensor, and they get it once, so bricks added after the first
        // frame do not report hits.
        auto& sensor = transform().child(i).object().addComponent<TriggerEventOnCollision>();
        sensor.triggerOnEnter = true;
        sensor.optionalTargetCollider = targetCollider;
        sensor.listenres.addListener(*this, [this] { handleBrickCollided(); });
    }
}

void BrickWall::handleBrickCollided() {
    // Every brick's sensor calls this, and several can be hit at once; the flag lets only the
    // first start the fall and the timed removal.
    if (brickCollided) return;
    brickCollided = true;
    std::vector<Collider*> colliders;
    TransformUtils::findAll<Collider>(&transform(), colliders, 5, false);
    for (Collider* c : colliders) {
        // Both changes are needed for a tumble: a trigger collider would pass through things, and
        // a kinematic body would not fall. A brick without a body turns solid but stays where it
        // is.
        c->setTrigger(false);
        if (auto* body = c->object().getComponent<Rigidbody>()) body->setKinematic(false);
    }
    // Comes after the loop: if the search found this collider too, it has just been made solid,
    // and switching off its object keeps it out of the way.
    if (triggerCollider) triggerCollider->object().setActive(false);
    destroy(object(), 8);
}

// Walls and markers ----------------------------------------------------------------------

void Wall::describe(TypeBuilder<Wall>& type) {
    type.runTimeField("collider", &Wall::collider).operation("getTopY", &Wall::getTopY);
}

void Wall::onFirstFrame() { collider = TransformUtils::find<Collider>(&transform(), 5); }

// The box is read at each call, so the answer follows a wall that moves. Before the first frame
// there is no collider yet and the result is 0, which callers cannot tell from a real height of 0.
float Wall::getTopY() const { return collider ? collider->bounds().max().y : 0; }

void BouncyObstacle::describe(TypeBuilder<BouncyObstacle>& type) {
    type.field("bounceBack", &BouncyObstacle::bounceBack)
        .field("stop", &BouncyObstacle::stop)
        .field("bounceBackOnlyOnce", &BouncyObstacle::bounceBackOnlyOnce);
}

void BouncyObstacle::onFirstFrame() {
    // Runs once, so objects added below later keep their own layer.
    TransformUtils::setLayerRecursively(transform(), Layers::find("BouncyObstacle"));
}

void HurtSphere::describe(TypeBuilder<HurtSphere>& type) { type.field("pulseDuration", &HurtSphere::pulseDuration); }

void HurtSphere::onFirstFrame() {
    float b = transform().localScale().x;
    // The x scale decides for all three axes: a scale of (2, 1, 3) becomes (2, 2, 2) and then
    // pulses between 2 and 2.5.
    transform().setLocalScale(Vec3(b, b, b));
    Sequence pulse = Tweens::sequence(*this);
    pulse.append(Tweens::scale(transform(), 1.25f * b, pulseDuration).ease(Ease::OutSine))
        .append(Tweens::scale(transform(), b, pulseDuration));
    pulse.ease(Ease::InSine).loops(-1, LoopType::Restart);
}

void TossACoin::describe(TypeBuilder<TossACoin>& type) {
    type.field("head", &TossACoin::head).field("tails", &TossACoin::tails);
}

void TossACoin::onEnable() {
    // The side that is not drawn is left untouched, so it keeps whatever state it had, also from
    // an earlier toss.
    Ref<Component>& chosen = RandomUtils::coinToss() ? head : tails;
    if (chosen) chosen->setEnabled(true);
}

void DisableSceneObjectsIfLevelShouldBeEasy::describe(TypeBuilder<DisableSceneObjectsIfLevelShouldBeEasy>& type) {
    type.field("objects", &DisableSceneObjectsIfLevelShouldBeEasy::objects);
}

void DisableSceneObjectsIfLevelShouldBeEasy::onEnable() {
    // Asked at each enable. The objects are only ever switched off here; an answer of no leaves
    // them as they are.
    if (!PlayerSkillTracker::shouldLevelBeEasy()) return;
    for (auto& o : objects)
        if (o) o->setActive(false);
}

void AttackingAnimal::describe(TypeBuilder<AttackingAnimal>& type) {
    type.field("animal", &AttackingAnimal::animal)
        .field("pull", &AttackingAnimal::pull)
        .field("sceneObjectWhenPulled", &AttackingAnimal::sceneObjectWhenPulled);
}

void AnimalTag::describe(TypeBuilder<AnimalTag>& type) { type.field("animal", &AnimalTag::animal); }

}  // namespace zel::game
