/*
 * Turns movement and counts into visible change, frame by frame. The cereal box measures how far
 * it has travelled and drops pieces into the level, and the hoop turns and shifts according to
 * another object's motion. The veil works in two layers: a change of count starts a tween that
 * feeds applyRatio, which sets the camera, the texture and the base velocity, while onUpdate adds
 * a looping wave to that velocity and hands it to the trail. The first frame looks up the
 * components and starting positions that the later updates rely on.
 */
#include "game/variants/props/motion_props.hpp"

#include "engine/core/log.hpp"
#include "engine/math/ease.hpp"
#include "engine/math/scalar.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/effects.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "game/scripting/render/visual_effects.hpp"

namespace zel::game {

void CerealBox::describe(TypeBuilder<CerealBox>& type) {
    using T = CerealBox;
    type.field("spawnBounds", &T::spawnBounds)
        .field("cerealPieceTemplate", &T::cerealPieceTemplate)
        .runTimeField("level", &T::level)
        .field("maxCerealPieceCount", &T::maxCerealPieceCount)
        .runTimeField("spawnedCerealCount", &T::spawnedCerealCount)
        .field("shouldPourCereal", &T::shouldPourCereal)
        .runTimeField("lastPosition", &T::lastPosition)
        .operation("setShouldPourCereal", &T::setShouldPourCereal);
}

void CerealBox::onFirstFrame() {
    level = TransformExtensions::findLevelParent(transform());
    auto* volume = spawnBounds ? spawnBounds->object().getComponent<MeshRenderer>() : nullptr;
    if (!volume) return logError("{}: the cereal box has no pouring volume with a mesh", label());
    // A snapshot in world space that does not follow the volume; pour works from the local box
    // instead.
    bounds = volume->worldBounds();
    localBounds_ = volume->localBounds();
}

void CerealBox::onUpdate() {
    if (!shouldPourCereal) return;
    Vec3 at = transform().position();
    // lastPosition moves only when a piece is poured, so small steps add up: two steps of 0.06 in
    // one direction make 0.12 and pour one piece. A long jump still pours just one.
    if (Vec3::distance(at, lastPosition) <= 0.1f) return;
    lastPosition = at;
    pour();
}

void CerealBox::pour() {
    // Tested before the increment, so counts 0 to 100 pass with the default limit of 100, which
    // makes 101 pieces.
    if (spawnedCerealCount > maxCerealPieceCount) return;
    // Counted before the template is checked, so a call without a template or a volume also uses
    // up one of the pieces.
    ++spawnedCerealCount;
    if (!cerealPieceTemplate || !spawnBounds) return;
    // A point inside the volume's own box, then into the world: the box goes where the volume goes.
    Vec3 e = localBounds_.extents;
    // Extents are half sizes, so centre plus or minus extents covers the whole box.
    Vec3 local = localBounds_.center + Vec3{RandomUtils::getRange(-e.x, e.x), RandomUtils::getRange(-e.y, e.y),
                                            RandomUtils::getRange(-e.z, e.z)};
    Vec3 world = spawnBounds->transformPoint(local);
    // Pieces hang on the level, or on the box's own parent if there is none, and not on the box,
    // so those already poured are not carried along with it.
    Transform* parent = level ? &level->transform() : transform().parent();
    Object& piece = instantiate(*cerealPieceTemplate, world, Quat::identity(), parent);
    piece.transform().setLocalScale(cerealPieceTemplate->transform().localScale());
}

void WeddingVeil::describe(TypeBuilder<WeddingVeil>& type) {
    using T = WeddingVeil;
    type.field("count", &T::count)
        .field("maxCount", &T::maxCount)
        .field("paddingStart", &T::paddingStart)
        .field("paddingEnd", &T::paddingEnd)
        .field("pitchStart", &T::pitchStart)
        .field("pitchEnd", &T::pitchEnd)
        .field("trailSpeedStartZ", &T::trailSpeedStartZ)
        .field("trailSpeedEndZ", &T::trailSpeedEndZ)
        .field("trailSpeedStartY", &T::trailSpeedStartY)
        .field("trailSpeedEndY", &T::trailSpeedEndY)
        .field("tilingStart", &T::tilingStart)
        .field("tilingEnd", &T::tilingEnd)
        .field("oscilationStart", &T::oscilationStart)
        .field("oscilationEnd", &T::oscilationEnd)
        .runTimeField("trailRenderer", &T::trailRenderer)
        .runTimeField("lineRenderer", &T::lineRenderer)
        .runTimeField("cameraTarget", &T::cameraTarget)
        .runTimeField("trailVelocity", &T::trailVelocity)
        .runTimeField("trailVelocityOffset", &T::trailVelocityOffset)
        .runTimeField("oscilation", &T::oscilation)
        .operation("setCount", &T::setCount)
        .operation("increment", &T::increment);
}

void WeddingVeil::onFirstFrame() {
    trailRenderer = getComponent<TrailRendererWithVelocity>();
    lineRenderer = getComponent<LineRenderer>();
    Camera* main = Camera::main();
    cameraTarget = main ? main->getComponent<FramingCamera>() : nullptr;
    // The trail starts with the drift for a count of 0. The camera, the tiling and the wave
    // strength are left as they are until the first setCount.
    trailVelocity = {0, trailSpeedStartY, trailSpeedStartZ};
    trailVelocityOffset = 0;
    // The veil owns its wave, so that it stops with the level.
    auto get = [this] { return trailVelocityOffset; };
    // The offset runs from 0 to -1 and back, one second each way, and ends where it began so that
    // the loop has no jump. onUpdate multiplies it by oscilation, so the wave's strength can
    // change without restarting it.
    auto set = [this](float v) { trailVelocityOffset = v; };
    Tweens::sequence(*this)
        .append(Tweens::to(this, get, set, -1.0f, 1).ease(Ease::InSine))
        .append(Tweens::to(this, get, set, 0.0f, 1).ease(Ease::OutSine))
        .loops(-1);
}

void WeddingVeil::onUpdate() {
    if (trailRenderer)
        trailRenderer->velocity = {trailVelocity.x, trailVelocity.y + oscilation * trailVelocityOffset,
                                   trailVelocity.z};
}

void WeddingVeil::setCount(int newcount) {
    // A full count of 0 would divide by zero below, so the count is stored but nothing is eased.
    if (maxCount <= 0) {
        count = newcount;
        return logError("{}: the veil needs a full count above 0", label());
    }
    // Read before count is overwritten, since it is the ratio the easing starts from. With a full
    // count of 10, going from 3 to 4 eases from 0.3 to 0.4; without the casts both would be 0.
    float from = float(count) / float(maxCount);
    count = newcount;
    float to = float(newcount) / float(maxCount);
    // Tweened on the veil itself: the camera it writes to outlives the level.
    Tweens::value(this, from, to, 0.5f, [this](float r) { applyRatio(r); });
}

void WeddingVeil::applyRatio(float r) {
    if (cameraTarget) {
        // The padding starts slowly and the pitch starts quickly. Halfway, at r 0.5, the padding
        // has covered about 29% of its range and the pitch about 71%.
        cameraTarget->PaddingDown = paddingStart + (paddingEnd - paddingStart) * evaluate(Ease::InSine, r);
        cameraTarget->Pitch = pitchStart + (pitchEnd - pitchStart) * evaluate(Ease::OutSine, r);
    }
    trailVelocity = {0, math::lerp(trailSpeedStartY, trailSpeedEndY, r),
                     math::lerp(trailSpeedStartZ, trailSpeedEndZ, r)};
    if (lineRenderer)
        if (Material* m = lineRenderer->material(0)) m->mainTextureScale = {math::lerp(tilingStart, tilingEnd, r), 1};
    oscilation = math::lerp(oscilationStart, oscilationEnd, r);
}

void HoolaHoop::describe(TypeBuilder<HoolaHoop>& type) {
    using T = HoolaHoop;
    type.field("pivot", &T::pivot)
        .field("movedObject", &T::movedObject)
        .runTimeField("lastMovedObjectPosition", &T::lastMovedObjectPosition)
        .field("lerpMovementMultiplier", &T::lerpMovementMultiplier)
        .runTimeField("originalPosition", &T::originalPosition)
        .field("rotate", &T::rotate)
        .field("reposition", &T::reposition);
}

void HoolaHoop::onFirstFrame() {
    if (movedObject) lastMovedObjectPosition = movedObject->localPosition();
    originalPosition = transform().localPosition();
}

void HoolaHoop::onUpdate() {
    if (!movedObject || !pivot) return;
    // This is the distance covered since the last update, so a body at rest gives 0 and the hoop
    // does not turn.
    float movement = (movedObject->localPosition() - lastMovedObjectPosition).length();
    lastMovedObjectPosition = movedObject->localPosition();
    Vec3 direction = movedObject->position() - pivot->position();
    // A body right on the pivot has no direction to look along, so the turn is skipped instead of
    // normalizing a zero vector.
    if (rotate && direction.length() > 1e-6f)
        transform().setLocalRotation(Quat::slerp(transform().localRotation(),
                                                 Quat::lookRotation(direction.normalized()),
                                                 math::clamp01(movement * lerpMovementMultiplier)));
    // Worked out from the starting position every time, so the shift does not build up. The hoop
    // moves a tenth of the body's offset, to the opposite side.
    if (reposition) transform().setLocalPosition(originalPosition - direction * 0.1f);
}

}  // namespace zel::game
