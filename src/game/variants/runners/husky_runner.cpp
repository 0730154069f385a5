/*
 * Keeps a line of huskies behind a person while the course scrolls. The first frame gives the
 * person, the huskies and the obstacles a collider copy; sensors on the last two lead to
 * pickUpHusky or, through findClosestHusky, to killHusky. Both change pickedUpHuskies, whose order
 * gives the places in the line and whose size sets the scrolling and animation speed. Tweens move
 * the huskies along z, while the physics step draws them after the person in x. An emptied line
 * leads to killHuman, which fails the level; finishWithSuccess is the other ending.
 */
#include "game/variants/runners/husky_runner.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/scripting/events/sensor_triggers.hpp"
#include "game/scripting/motion/continuous_motion.hpp"

#include <algorithm>

namespace zel::game {

namespace {

constexpr float kLineSpacing = 4;  // world units between the person and each husky of the line
constexpr float kCatchUpSeconds = 0.5f;

Animator* animatorOf(Transform* t) { return t ? TransformUtils::find<Animator>(t, 5, true) : nullptr; }

void trigger(Transform* t, const char* name) {
    if (Animator* a = animatorOf(t)) a->setTrigger(name);
}

void activate(const Ref<Object>& o) {
    if (o) o->setActive(true);
}

}  // namespace

// Operations that take an object hand on its transform, or null for an empty reference; the
// methods behind them return at once on null.
void HuskyRunner::describe(TypeBuilder<HuskyRunner>& type) {
    using T = HuskyRunner;
    type.field("colliderTemplate", &T::colliderTemplate)
        .field("human", &T::human)
        .field("allHuskies", &T::allHuskies)
        .field("allObstacles", &T::allObstacles)
        .field("movingEnvironment", &T::movingEnvironment)
        .runTimeField("pickedUpHuskies", &T::pickedUpHuskies)
        .runTimeField("level", &T::level)
        .field("ratio", &T::ratio)
        .field("ratioScale", &T::ratioScale)
        .field("minRatio", &T::minRatio)
        .field("huskySpeedMultiplier", &T::huskySpeedMultiplier)
        .field("bear", &T::bear)
        .field("igloo", &T::igloo)
        .field("pickUpHuskySequence", &T::pickUpHuskySequence)
        .field("huskyHitObstacleSequence", &T::huskyHitObstacleSequence)
        .field("killSequence", &T::killSequence)
        .runTimeField("killedHuskies", &T::killedHuskies)
        .operation("killHuman", &T::killHuman)
        .operation("finishWithSuccess", &T::finishWithSuccess)
        .operation("refreshMovingSpeed", &T::refreshMovingSpeed)
        .operation("refreshHuskies", &T::refreshHuskies)
        .operationWith<Ref<Object>>("pickUpHusky",
                                    [](T& r, Ref<Object> o) { r.pickUpHusky(o ? &o->transform() : nullptr); })
        .operationWith<Ref<Object>>("killHusky",
                                    [](T& r, Ref<Object> o) { r.killHusky(o ? &o->transform() : nullptr); })
        .operationWith<Ref<Object>>("handleCharacterWithHuskyCollision",
                                    [](T& r, Ref<Object> o) { r.pickUpHusky(o ? &o->transform() : nullptr); })
        .operationWith<Ref<Object>>("handleCharacterWithObstacleCollision", [](T& r, Ref<Object> o) {
            r.handleCharacterWithObstacleCollision(o ? &o->transform() : nullptr);
        });
}

Transform* HuskyRunner::levelTransform() const { return level ? &level->transform() : nullptr; }

// Callers rule out null first, since an entry whose husky is gone would compare equal to it.
bool HuskyRunner::inLine(const Transform* husky) const {
    return std::any_of(pickedUpHuskies.begin(), pickedUpHuskies.end(), [&](auto& h) { return h.get() == husky; });
}

bool HuskyRunner::killed(const Transform* husky) const {
    return std::any_of(killedHuskies.begin(), killedHuskies.end(), [&](auto& h) { return h.get() == husky; });
}

void HuskyRunner::onFirstFrame() {
    // Found before any collider is made, because instantiateCollider creates its copies under the
    // level.
    level = TransformExtensions::findLevelParent(transform());
    int character = Layers::find("Character");
    int onlyCharacter = Layers::find("OnlyVisibleToCharacter");
    if (Transform* c = instantiateCollider(human.get())) c->object().setLayer(character);
    for (auto& husky : allHuskies) {
        if (!husky) continue;
        husky->object().setLayer(character);
        Transform* c = instantiateCollider(husky.get());
        if (!c) continue;
        c->object().setLayer(onlyCharacter);
        auto& sensor = c->object().addComponent<TriggerEventOnCollision>();
        sensor.triggerOnEnter = true;
        sensor.fireOnlyOnce = true;
        Ref<Transform> which = husky;
        // The listener holds a reference rather than a bare pointer and tests it when it fires, as
        // the husky may be gone by then.
        sensor.listenres.addListener(*this, [this, which] {
            if (which) handleCharacterWithHuskyCollision(which.get());
        });
    }
    for (auto& obstacle : allObstacles) {
        if (!obstacle) continue;
        Transform* c = instantiateCollider(obstacle.get());
        if (!c) continue;
        c->object().setLayer(onlyCharacter);
        auto& sensor = c->object().addComponent<TriggerEventOnCollision>();
        sensor.triggerOnEnter = true;
        // Unlike a husky's sensor, this one may fire again, but only after half a second, so
        // touches in quick succession count as one hit.
        sensor.cooldownBetweenFiring = 0.5f;
        Ref<Transform> which = obstacle;
        sensor.listenres.addListener(*this, [this, which] {
            if (which) handleCharacterWithObstacleCollision(which.get());
        });
    }
}

Transform* HuskyRunner::instantiateCollider(Transform* parent) {
    if (!parent) return nullptr;
    if (!colliderTemplate) {
        logError("{}: no collider template to put on {}", object().path(), parent->object().path());
        return nullptr;
    }
    // The copy starts unrotated at the parent's place under the level and is only then hung on the
    // parent.
    Object& copy = instantiate(*colliderTemplate, parent->position(), Quat::identity(), levelTransform());
    copy.transform().setParent(parent, true);
    return &copy.transform();
}

Transform* HuskyRunner::getTail() const {
    // Searches from the back and skips entries whose husky is gone, so the next one picked up
    // lines up behind a husky that exists.
    for (auto it = pickedUpHuskies.rbegin(); it != pickedUpHuskies.rend(); ++it)
        if (*it) return it->get();
    return human.get();
}

void HuskyRunner::pickUpHusky(Transform* husky) {
    if (!husky || inLine(husky)) return;
    // The tail must be looked up before the husky is added, or it would be its own tail. With no
    // tail at all, the target works out as the husky's present z.
    Transform* tail = getTail();
    float tailZ = tail ? tail->position().z : husky->position().z + kLineSpacing;
    husky->setParent(levelTransform(), true);
    pickedUpHuskies.emplace_back(husky);
    Tweens::moveAxis(*husky, 2, tailZ - kLineSpacing, kCatchUpSeconds);
    trigger(husky, "Run");
    // The change reaches the collider copy below the husky too, taking it from
    // OnlyVisibleToCharacter to Character, the layer of the person's collider.
    TransformUtils::setLayerRecursively(*husky, Layers::find("Character"));
    refreshMovingSpeed();
    activate(pickUpHuskySequence);
}

void HuskyRunner::refreshMovingSpeed() {
    float count = float(pickedUpHuskies.size());
    // With a huskySpeedMultiplier of 0.2, three huskies give 0.2 x 3 + 1 = 1.6 and an empty line
    // gives 1. The huskies' animators then run at (3 - 1) x 0.1 + 1 = 1.2; a single husky runs at
    // 1.
    if (movingEnvironment) movingEnvironment->multiplier = huskySpeedMultiplier * count + 1;
    for (auto& h : pickedUpHuskies)
        if (Animator* a = animatorOf(h.get())) a->speed = (count - 1) * 0.1f + 1;
}

void HuskyRunner::handleCharacterWithObstacleCollision(Transform* obstacle) {
    if (!obstacle) return;
    // The target is taken from the present height, so an obstacle at y 1 sinks to 0.5 and a later
    // hit lowers it further.
    Tweens::moveAxis(*obstacle, 1, obstacle->position().y - 0.5f, 0.5f);
    if (Transform* husky = findClosestHusky(obstacle->position())) killHusky(husky);
}

Transform* HuskyRunner::findClosestHusky(Vec3 position) const {
    Transform* best = nullptr;
    float bestDistance = 0;
    for (auto& h : allHuskies) {
        if (!h || killed(h.get())) continue;
        float d = (h->position() - position).length();
        // The first candidate is taken whatever its distance; after that only a strictly nearer
        // one wins, so a tie goes to the husky listed earlier.
        if (!best || d < bestDistance) best = h.get(), bestDistance = d;
    }
    return best;
}

void HuskyRunner::killHusky(Transform* husky) {
    if (!husky || !inLine(husky)) return;
    // Removed before refreshHuskies runs, so that the others close the gap, the speed is worked
    // out from the smaller line and no new catch-up move is given to the dying husky.
    std::erase_if(pickedUpHuskies, [&](auto& h) { return h.get() == husky; });
    killedHuskies.emplace_back(husky);
    refreshHuskies();
    trigger(husky, "Die");
    // Hung under what the course moves, the husky is carried off with the scenery instead of
    // keeping up with the person.
    husky->setParent(movingEnvironment && movingEnvironment->target ? movingEnvironment->target.get() : nullptr, true);
    TransformUtils::setLayerRecursively(*husky, Layers::find("InvisibleToEverything"));
    if (pickedUpHuskies.empty()) killHuman();
    activate(huskyHitObstacleSequence);
}

void HuskyRunner::refreshHuskies() {
    int i = 1;
    for (auto& h : pickedUpHuskies) {
        if (!h) continue;
        // Ends a catch-up move still under way, which would otherwise pull the husky towards its
        // old place while the new one runs.
        Tweens::kill(*h);
        float z = human ? human->position().z : h->position().z;
        // Places count from the person: at z 20 the line goes to 16, 12 and 8. The index grows
        // only for huskies that exist, so a lost entry leaves no gap.
        Tweens::moveAxis(*h, 2, z - kLineSpacing * float(i++), kCatchUpSeconds);
    }
    refreshMovingSpeed();
}

void HuskyRunner::killHuman() {
    trigger(human.get(), "Fall");
    // Stops the course through moveDelta; refreshMovingSpeed writes only the multiplier and so
    // does not bring this value back.
    if (movingEnvironment) movingEnvironment->moveDelta = Vec3::zero();
    if (bear) bear->setTrigger("Attack");
    // The sequence and its last call belong to this runner: once the level is gone, nothing fails.
    Sequence catchUp = Tweens::sequence(*this);
    catchUp.appendInterval(2);
    // The target is fixed now, not when the move starts 2 s later. It lies 6 units on the +z side
    // of the person, while the line trails on the -z side. The other branch waits 1 s instead, so
    // the failure comes after 3 s either way.
    if (bear && human)
        catchUp.append(Tweens::move(bear->transform(), human->position() + Vec3(0, 0, 6), 1));
    else
        catchUp.appendInterval(1);
    catchUp.appendCallback(*this, [this] {
        if (level) level->finishLevelWithFailure();
    });
    activate(killSequence);
}

void HuskyRunner::finishWithSuccess() {
    if (human) human->setParent(levelTransform(), true);
    // The sequences run side by side and differ in length, counted from the back of the line: with
    // three huskies the last takes 1 s, the middle one 1.2 s, the first 1.4 s and the person 1.6
    // s.
    float d = 1;
    for (auto it = pickedUpHuskies.rbegin(); it != pickedUpHuskies.rend(); ++it) {
        Ref<Transform> husky = *it;
        if (!husky) continue;
        Sequence run = Tweens::sequence(*this);
        if (igloo) run.append(Tweens::move(*husky, igloo->position(), d));
        run.appendCallback(*this, [husky] {
            if (husky) husky->object().setActive(false);
        });
        d += 0.2f;
    }
    if (human) {
        Ref<Transform> person = human;
        Sequence run = Tweens::sequence(*this);
        if (igloo) run.append(Tweens::move(*person, igloo->position(), d));
        run.appendCallback(*this, [person] {
            if (person) person->object().setActive(false);
        });
    }
    if (bear) bear->setTrigger("Eat");
}

void HuskyRunner::onPhysicsStep() {
    if (!human) return;
    // The first husky uses ratio as it is; minRatio takes effect from the second on. Ratio 0.5,
    // scale 0.8 and minimum 0.3 give 0.5, 0.4, 0.32, 0.3 and then 0.3 for the rest.
    float a = ratio;
    Vec3 person = human->position();
    for (auto& h : pickedUpHuskies) {
        if (!h) continue;
        Vec3 p = h->position();
        Vec3 look = p - person;
        // A husky exactly on the person's position gives no direction, so it keeps the way it
        // faces.
        if (look.lengthSquared() > 0) h->setForward(look);
        // Closes a share of the sideways gap at each step: at 0.5, a gap of 2 units becomes 1,
        // then 0.5. Only x changes here, which leaves z to the tweens.
        p.x += a * (person.x - p.x);
        h->setPosition(p);
        a = std::max(a * ratioScale, minRatio);
    }
}

}  // namespace zel::game
