/*
 * Keeps a swarm of bees in a fixed list of slots and stages their attack. The hierarchy is the
 * only record of the swarm: a slot with a child is taken, and its first child is the bee, so
 * spawning under a slot or moving a bee out of it is what changes the count. Adding, multiplying
 * and removing go through spawnBee and destroyBee. The stinging sequence first ties the bees'
 * animation to a progress measure, then attack cuts that tie and flies them to the faces and away.
 */
#include "game/variants/runners/bee_runner.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/progress/progress_triggers.hpp"
#include "game/scripting/animation/cross_fade.hpp"
#include "game/scripting/motion/move_actions.hpp"

#include <algorithm>

namespace zel::game {

namespace {

constexpr float kFlyInDistance = 4;  // a new bee comes from this far behind its slot
constexpr float kFlyInSeconds = 0.5f;
constexpr int kSearchDepth = 5;

/// The enclosing level's transform; outside a level, the root of `t`'s own hierarchy, so that what moves there
/// still goes when that hierarchy goes.
Transform& levelTransformOf(const Transform& t) {
    Level* level = TransformExtensions::findLevelParent(t);
    return level ? level->transform() : t.root();
}

}  // namespace

// spawnBee and destroyBee are exposed through objects, not transforms; an empty reference is
// passed on as null, which both accept.
void BeeRunner::describe(TypeBuilder<BeeRunner>& type) {
    using T = BeeRunner;
    type.field("queenBee", &T::queenBee)
        .field("beeTemplate", &T::beeTemplate)
        .field("beeOrientations", &T::beeOrientations)
        .field("waspContainer", &T::waspContainer)
        .operation("addBees", &T::addBees)
        .operation("multiplyBees", &T::multiplyBees)
        .operation("removeBees", &T::removeBees)
        .operationWith<Ref<Object>>("spawnBee",
                                    [](T& r, Ref<Object> slot) { r.spawnBee(slot ? &slot->transform() : nullptr); })
        .operationWith<Ref<Object>>("destroyBee",
                                    [](T& r, Ref<Object> bee) { r.destroyBee(bee ? &bee->transform() : nullptr); });
}

// Built afresh on each call, in slot order; empty references and empty slots are left out, so an
// index here need not match the slot's index.
std::vector<Transform*> BeeRunner::getBees() const {
    std::vector<Transform*> bees;
    for (auto& slot : beeOrientations)
        if (slot && slot->childCount() > 0) bees.push_back(&slot->child(0));
    return bees;
}

// Takes the first gap in list order, so places freed in the middle are filled before later ones.
// Null means the swarm is full.
Transform* BeeRunner::findNextAvailableOrientation() const {
    for (auto& slot : beeOrientations)
        if (slot && slot->childCount() == 0) return slot.get();
    return nullptr;
}

void BeeRunner::addBees(int count) {
    std::vector<Transform*> bees = getBees();
    // A new bee is a child of its slot at once, so the next search already passes over it.
    for (int i = 0; i < count && bees.size() < beeOrientations.size(); ++i) {
        Transform* bee = spawnBee(findNextAvailableOrientation());
        // Reached when the template is missing or when empty references in the list leave fewer
        // real slots than its size; stopping also keeps the template error to one log line.
        if (!bee) return;
        bees.push_back(bee);
    }
}

void BeeRunner::multiplyBees(float factor) {
    // One is counted on top of the bees in slots, so a factor works on an empty swarm too: 0 bees
    // times 3 gives 3 - 1 = 2 new ones.
    int n = int(getBees().size()) + 1;
    // The product is rounded to a float before the swarm is taken off again, as gates are tuned by it: 5 x 1.4f
    // is 7 exactly, two more bees, where a double or a fused multiply-add keeps 6.99999 and makes one.
    float product = float(n) * factor;
    float more = product - float(n);
    // A factor below 1 never removes bees: with n = 5, 0.5 gives -2.5 and ends here. The negated
    // test also catches NaN, for which a plain `more < 1` would be false.
    if (!(more >= 1)) return;  // below one bee, and not a number
    // Capped while still a float, because converting a value too large for int is undefined. The
    // fraction is dropped: n = 5 times 1.5 leaves 2.5, so two bees come.
    addBees(int(std::min(more, float(beeOrientations.size()))));
}

// Takes bees from the last filled slot backwards. The list is a snapshot, so popping it keeps it
// in step as bees leave their slots; asking for more than there are empties the swarm.
void BeeRunner::removeBees(int count) {
    std::vector<Transform*> bees = getBees();
    for (int i = 0; i < count && !bees.empty(); ++i) {
        Transform* last = bees.back();
        bees.pop_back();
        destroyBee(last);
    }
}

Transform* BeeRunner::spawnBee(Transform* slot) {
    if (!slot) return nullptr;
    if (!beeTemplate) {
        logError("{}: no bee template to fill {}", object().path(), slot->object().path());
        return nullptr;
    }
    Vec3 at = slot->position();
    Object& bee = instantiate(*beeTemplate, at, Quat::identity(), slot);
    Transform& t = bee.transform();
    // With a slot at z = 10 the bee starts at 6 and glides to 10, while x and y already match the
    // slot.
    t.setPosition(at - Vec3(0, 0, kFlyInDistance));
    Tweens::moveAxis(t, 2, at.z, kFlyInSeconds);
    return &t;
}

// Deletes nothing itself: it sets off the death animation, moves the bee out of the swarm and
// switches on its fall.
void BeeRunner::destroyBee(Transform* bee) {
    if (!bee) return;
    if (Animator* a = TransformUtils::find<Animator>(bee, kSearchDepth)) a->setTrigger("Die");
    // Out of its slot at once, so a bee that comes next can take the place while this one still falls.
    bee->setParent(&levelTransformOf(transform()), true);
    // The fall-away move is authored disabled, so the search takes disabled ones too.
    if (MoveTo* fall = TransformUtils::find<MoveTo>(bee, kSearchDepth, true)) fall->setEnabled(true);
}

void BeeStingingSequence::describe(TypeBuilder<BeeStingingSequence>& type) {
    using T = BeeStingingSequence;
    type.field("beeRunningOrientations", &T::beeRunningOrientations)
        .field("beeFaceOrientations", &T::beeFaceOrientations)
        .field("progressProvider", &T::progressProvider)
        .runTimeField("progressListener", &T::progressListener)
        .operation("attack", &T::attack);
}

void BeeStingingSequence::onFirstFrame() {
    Object& holder = world().createObject("ProgressListener", &transform());
    // Kept inactive until the listener and the fades have their fields set, then switched on in
    // one go.
    holder.setActive(false);
    auto& listener = holder.addComponent<ProgressListener>();
    listener.updateType = ProgressListener::UpdateType::EndOfFrame;
    listener.progressProvder = progressProvider;
    // With the offset this turns a measure p into 1 - p, so 0.25 left to do gives a fade time of
    // 0.75.
    listener.multiplier = -1;
    listener.offset = 1;  // 0 untouched, 1 solved
    // Kept so that attack can switch the holder off.
    progressListener = &listener;
    for (auto& slot : beeRunningOrientations) {
        Animator* animator = TransformUtils::find<Animator>(slot.get(), kSearchDepth);
        if (!animator) continue;
        auto& fade = holder.addComponent<CrossFadeAnimation>();
        fade.animator = animator;
        fade.from = "Fly";
        fade.to = "Sting";
        fade.fluid = true;
        fade.fromNormalizedTime = 0;
        fade.toNormalizedTime = 0.5f;
        // The listener holds a reference it can test, since it is called long after this loop has
        // ended.
        Ref<CrossFadeAnimation> target = &fade;
        listener.listeners.addListener(fade, [target](const float& t) {
            if (target) target->setTime(t);
        });
    }
    holder.setActive(true);
    // The sequence moves under the level, taking the holder along as its child. The comparison
    // keeps it from becoming its own parent when it is itself the level or the root.
    if (Transform& level = levelTransformOf(transform()); &level != &transform()) transform().setParent(&level, true);
}

// Pairs bees and faces by position among the bees that have an animator, so a slot without one
// does not use up a face.
void BeeStingingSequence::attack() {
    std::vector<Animator*> bees;
    for (auto& slot : beeRunningOrientations)
        if (Animator* a = TransformUtils::find<Animator>(slot.get(), kSearchDepth)) bees.push_back(a);
    // Counts targets up to the first empty one, so the indexes used below can be dereferenced.
    // Faces {a, b, empty, c} count as 2, and three bees are then refused before anything has
    // changed.
    size_t targets = 0;
    while (targets < beeFaceOrientations.size() && beeFaceOrientations[targets]) ++targets;
    if (targets < bees.size()) {
        logError("{}: {} bees to sting but {} face targets", object().path(), bees.size(), targets);
        return;
    }
    // The holder carries both the listener and the fades, so it goes off before the triggers are
    // set and progress no longer drives the pose.
    if (progressListener) progressListener->object().setActive(false);
    for (size_t i = 0; i < bees.size(); ++i) {
        Transform& bee = bees[i]->transform();
        Transform& face = *beeFaceOrientations[i];
        bees[i]->speed = 1;
        bees[i]->setTrigger("Sting");
        Tweens::move(bee, face.position(), 1);
        Tweens::rotate(bee, face.rotation(), 1);
        // Runs beside the one-second flight: the bee arrives at 1 s, stays until 2 s and drifts
        // off until 6 s. The face's position is read now, so a face that moves later is not
        // followed.
        Sequence away = Tweens::sequence(*this);
        away.appendInterval(2).append(Tweens::move(bee, face.position() + Vec3(5, 5, 0), 4));
    }
}

}  // namespace zel::game
