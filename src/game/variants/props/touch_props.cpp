/*
 * Connects touches and rays to props that respond to the player's hand. Each prop looks up the
 * hierarchy for its level or touch plane on the first frame and subscribes there, so it has to sit
 * below one to get any input. The ear wax then tests its pieces against the moving tip on every
 * update while a touch is down. The pimple waits for a touch close by and plays a timed routine,
 * and the petting hand keeps an object on the surface its ray last hit.
 */
#include "game/variants/props/touch_props.hpp"

#include "engine/animation/animator.hpp"
#include "engine/core/log.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "game/scripting/events/sensor_triggers.hpp"
#include "game/services/haptics/vibration_manager.hpp"

namespace zel::game {

void EarWax::describe(TypeBuilder<EarWax>& type) {
    using T = EarWax;
    type.field("pieces", &T::pieces)
        .field("movedObject", &T::movedObject)
        .field("swab", &T::swab)
        .field("swabContainer", &T::swabContainer)
        .field("swabRadius", &T::swabRadius)
        .field("ignoredAxis", &T::ignoredAxis)
        .runTimeField("level", &T::level)
        .field("delayBetweenPickUps", &T::delayBetweenPickUps)
        .runTimeField("lastPickUpTime", &T::lastPickUpTime)
        .runTimeField("piecesCount", &T::piecesCount);
}

// Gives the share of pieces still to be taken, so it falls as the swab works: with 10 pieces and 3
// taken it is 0.7. With no pieces, or before the first frame has counted them, it returns 1 and
// avoids dividing by zero.
float EarWax::getProgress() {
    if (piecesCount <= 0) return 1;
    return float(pieces.size()) / float(piecesCount);
}

void EarWax::onFirstFrame() {
    // Counted before any pick-up, because onUpdate shrinks the list and getProgress needs the
    // starting number.
    piecesCount = int(pieces.size());
    level = TransformUtils::findParent<BlendShapeLevel>(&transform(), true);
    if (level && level->inputManager)
        level->inputManager->touchToggleListeners.connect(*this, [this](bool down) { handleTouchToggled(down); });
    else
        logError("{}: no level touch reader above the ear wax, the swab will not move", label());
    // Each piece wobbles on its own beat.
    for (const Ref<Transform>& piece : pieces) {
        if (!piece) continue;
        Animator* animator = TransformExtensions::find<Animator>(*piece, 5);
        if (!animator) continue;
        AnimatorStateInfo state = animator->currentState();
        // The random start time and the random speed together keep pieces that share an animation
        // from moving in step.
        if (state.fullPathHash != 0) animator->play(state.fullPathHash, RandomUtils::getRange(0.0f, 1.0f));
        animator->speed = RandomUtils::getRange(0.25f, 1.5f);
    }
    // Puts the swab in its drawn-back position before the first touch.
    handleTouchToggled(false);
}

void EarWax::handleTouchToggled(bool down) {
    // Ends the move under way first, so that a quick press and release do not leave two tweens
    // pulling at the container.
    tween.kill();
    if (!swabContainer) return;
    Vec3 away = (transform().parent() ? transform().parent()->forward() : Vec3::forward()) * -0.1f;
    // A press brings the container to its parent's origin and a release draws it back by 0.1, each
    // in a quarter of a second.
    tween = Tweens::localMove(*swabContainer, down ? Vec3{} : away, 0.25f);
}

void EarWax::onUpdate() {
    if (!level || !level->inputManager || !level->inputManager->touchDown || !movedObject) return;
    Vec3 tip = movedObject->position();
    // A taken piece is replaced by the last one, which is looked at in its place.
    for (size_t i = 0; i < pieces.size();) {
        Transform* piece = pieces[i].get();
        // An empty slot is passed over but not removed, so it still counts in getProgress.
        if (!piece) {
            ++i;
            continue;
        }
        float distance = ignoredAxis.strip(piece->position() - tip).length();
        // The reach is one and a half times the radius, so a swabRadius of 0.1 takes pieces closer
        // than 0.15. The delay is shared by all the pieces, not kept for each one.
        if (distance < swabRadius * 1.5f && Clock::time() - lastPickUpTime > delayBetweenPickUps) {
            // Stored before the loop goes on, so with a delay above 0 the next piece in reach has
            // to wait and the pieces come one by one.
            lastPickUpTime = Clock::time();
            attach(*piece);
            pieces[i] = pieces.back();
            pieces.pop_back();
            continue;
        }
        ++i;
    }
}

void EarWax::attach(Transform& piece) {
    if (swab) {
        piece.setParent(swab.get());
        Vec3 direction = ignoredAxis.strip(RandomUtils::getRandomVector()).normalized();
        // Placed after the change of parent, at twice the radius from the swab's centre in a
        // random direction, so that the pieces spread around it.
        piece.setPosition(swab->position() + direction * (swabRadius * 2));
    }
    // Felt even when no swab is set, since the caller takes the piece off the list either way.
    VibrationManager::vibrateSelection();
}

void Pimple::describe(TypeBuilder<Pimple>& type) {
    using T = Pimple;
    type.runTimeField("activated", &T::activated)
        .runTimeField("touchPlane", &T::touchPlane)
        .field("touchDistance", &T::touchDistance)
        .field("explosionEffect", &T::explosionEffect)
        .field("color", &T::color);
}

void Pimple::onFirstFrame() {
    touchPlane = TransformUtils::findParent<TouchPlane>(&transform(), true);
    if (!touchPlane) return logError("{}: no touch plane above the pimple, it cannot be popped", label());
    // Connected on the first frame only, while onDisable disconnects, so enabling the pimple again
    // does not bring its listening back.
    touchPlane->touchToggleListeners.connect(*this, [this](Vec3 point, bool down) { handleTouch(point, down); });
}

void Pimple::onDisable() {
    // The plane may have gone first when the level is unloaded.
    if (touchPlane) touchPlane->touchToggleListeners.disconnect(*this);
}

void Pimple::handleTouch(Vec3 point, bool down) {
    if (!down) return;
    Vec3 at = transform().position();
    // Only x and y count, so a touch on the plane matches whatever the pimple's depth. Every touch
    // near enough starts a routine, and doPop itself turns away the repeats.
    if (Vec2(at.x - point.x, at.y - point.y).length() < touchDistance) start(doPop());
}

Routine Pimple::doPop() {
    if (activated) co_return;
    // The burst hangs on the plane, so that it plays on after the pimple is gone.
    if (explosionEffect && touchPlane) explosionEffect->transform().setParent(&touchPlane->transform());
    // Set before the wait below, so a second touch during that half second finds it true and ends
    // at once.
    activated = true;
    Vec3 s = transform().localScale();
    // The pimple swells mostly along its local z: a scale of (1, 1, 1) heads for (1.2, 1.2, 6).
    Tweens::scale(transform(), {s.x * 1.2f, s.y * 1.2f, s.z * 6}, 1);
    if (auto* renderer = TransformExtensions::find<MeshRenderer>(transform(), 5)) {
        if (Material* m = renderer->material(0)) {
            Ref<Material> skin = m;
            Tweens::to(
                skin.get(), [skin] { return skin->color; }, [skin](Color c) { skin->color = c; }, color, 1);
        }
    }
    // The swelling and the colour change take 1 second but the burst comes after half of that, so
    // the pimple disappears while it is still growing.
    co_await seconds(0.5f);
    if (explosionEffect) explosionEffect->setActive(true);
    object().setActive(false);
}

void PettingHand::describe(TypeBuilder<PettingHand>& type) {
    using T = PettingHand;
    type.field("raycastSource", &T::raycastSource)
        .field("raycastTarget", &T::raycastTarget)
        .field("pinnedObject", &T::pinnedObject)
        .runTimeField("trigger", &T::trigger)
        .runTimeField("level", &T::level)
        .runTimeField("hitActive", &T::hitActive)
        .field("rotationOffset", &T::rotationOffset)
        .runTimeField("lastPosition", &T::lastPosition)
        .runTimeField("lastRotation", &T::lastRotation)
        .operation("handleRaycast", &T::handleRaycast);
}

void PettingHand::onFirstFrame() {
    level = TransformUtils::findParent<BlendShapeLevel>(&transform(), true);
    // Listening keeps the level's touch reader reading movement for the hand's level.
    if (level && level->inputManager) level->inputManager->touchMovementListeners.connect(*this, [](Vec2) {});
    auto& ray = object().addComponent<TriggerEventOnRaycastCollisionBetweenTwoPoints>();
    ray.from = raycastSource;
    ray.to = raycastTarget;
    // Starts from a fresh event, so that handleRaycast is its only listener at this point.
    ray.valueListeners = TriggerEventOnRaycastCollisionBetweenTwoPoints::BoolEvent{};
    ray.valueListeners.addListener(*this, [this](bool active) { handleRaycast(active); });
    trigger = &ray;
}

void PettingHand::onUpdate() {
    if (!pinnedObject) return;
    if (hitActive && trigger) {
        // Read anew at each update while the ray hits, so the object slides along the surface as
        // the ray moves.
        const RaycastHit& hit = trigger->hit;
        lastPosition = hit.point;
        // The offset is multiplied on the right, so it turns the object within the frame of the
        // surface and not around the world axes.
        lastRotation = Quat::lookRotation(hit.normal) * Quat::euler(rotationOffset);
        posed_ = true;
    }
    // Until the first hit there is no pose to apply and the object stays where it was authored.
    // After that the last pose is written at every update, so the object holds its place when the
    // ray loses the surface.
    if (!posed_) return;
    pinnedObject->setPosition(lastPosition);
    pinnedObject->setRotation(lastRotation);
}

}  // namespace zel::game
