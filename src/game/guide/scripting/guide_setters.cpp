/*
 * Applies values configured on a script to a guide point, a touch plane, the level or the input
 * device at one moment. Scripts that act in onEnable repeat on each enable, while those started
 * from onFirstFrame are tied to the first frame. Three of them run as routines that wait some
 * frames or seconds before acting on their target. Only the multi-touch switch puts the old value
 * back on disable. Setters holding a single guidePoint or plane use it without a null test, so
 * that reference must be assigned beforehand.
 */
#include "game/guide/scripting/guide_setters.hpp"

#include "engine/input/input.hpp"
#include "engine/scene/transform.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/touch/touch_plane.hpp"

namespace zel::game {

namespace {

constexpr int kAutocompleteFrames = 10;
constexpr int kScaleFrames = 4;
// Set a little under 1, so a plane at 0.97 still counts as unlowered and gets rescaled.
constexpr float kLoweredScale = 0.95f;  // planes below this were lowered on purpose (IK body planes)
constexpr int kLevelDepth = 15;

}  // namespace

void AutocompleteGuidePoint::describe(TypeBuilder<AutocompleteGuidePoint>& type) {
    type.field("guidePoint", &AutocompleteGuidePoint::guidePoint)
        .field("duration", &AutocompleteGuidePoint::duration)
        .field("afterShortDelay", &AutocompleteGuidePoint::afterShortDelay);
}

Routine AutocompleteGuidePoint::doAutocomplete() {
    // Counted in frames, not seconds: about 0.17 s at 60 frames per second, but 0.33 s at 30.
    for (int i = 0; i < kAutocompleteFrames; ++i) co_await endOfFrame();
    // With afterShortDelay on, which is the default, duration has no effect.
    if (afterShortDelay)
        guidePoint->autocompleteAfterShortDelay();
    else
        guidePoint->autocomplete(duration);
}

void MakeEasyGuidePointAfterDelay::describe(TypeBuilder<MakeEasyGuidePointAfterDelay>& type) {
    type.field("guidePoint", &MakeEasyGuidePointAfterDelay::guidePoint)
        .field("delay", &MakeEasyGuidePointAfterDelay::delay);
}

Routine MakeEasyGuidePointAfterDelay::doMakeEasy() {
    co_await seconds(delay);
    guidePoint->makeEasy();
}

void SetAllowAutocomleteGuidePoint::describe(TypeBuilder<SetAllowAutocomleteGuidePoint>& type) {
    type.field("guidePoint", &SetAllowAutocomleteGuidePoint::guidePoint)
        .field("allowAutocomplete", &SetAllowAutocomleteGuidePoint::allowAutocomplete);
}

void SetAllowAutocomleteGuidePoint::onEnable() { guidePoint->allowAutocomplete = allowAutocomplete; }

void SetCancelOverlapingGuidePoints::describe(TypeBuilder<SetCancelOverlapingGuidePoints>& type) {
    type.field("cancelOverlappingGuide", &SetCancelOverlapingGuidePoints::cancelOverlappingGuide);
}

// A level of another type fails the cast and is left alone, just like a missing one.
void SetCancelOverlapingGuidePoints::onEnable() {
    // Strictly above: on the level's root itself this finds nothing and does nothing.
    if (auto* level = dynamic_cast<BlendShapeLevel*>(TransformExtensions::findLevelParent(transform())))
        level->cancelOverlappingGuide = cancelOverlappingGuide;
}

void SetGuidePointTouchPaused::describe(TypeBuilder<SetGuidePointTouchPaused>& type) {
    type.field("guidePoints", &SetGuidePointTouchPaused::guidePoints)
        .field("paused", &SetGuidePointTouchPaused::paused)
        .field("cancelTouches", &SetGuidePointTouchPaused::cancelTouches);
}

void SetGuidePointTouchPaused::onEnable() {
    // Walks a copy, so a change to guidePoints made during these calls cannot invalidate the loop.
    for (Ref<GuidePoint> point : std::vector(guidePoints)) {
        if (!point) continue;
        point->setTouchPaused(paused);
        // Cancelling follows the pause change, so the point already has its new paused state when
        // its touch is dropped. It does not depend on paused: a script that resumes points also
        // drops their touches unless cancelTouches is off.
        if (cancelTouches) point->cancelTouch();
    }
}

void CancelGuidePointTouch::describe(TypeBuilder<CancelGuidePointTouch>& type) {
    type.field("guidePoint", &CancelGuidePointTouch::guidePoint);
}

void CancelGuidePointTouch::onEnable() { guidePoint->cancelTouch(); }

void SetTouchPlaneMovementScale::describe(TypeBuilder<SetTouchPlaneMovementScale>& type) {
    type.field("plane", &SetTouchPlaneMovementScale::plane)
        .field("movementScale", &SetTouchPlaneMovementScale::movementScale);
}

void SetTouchPlaneMovementScale::onEnable() { plane->movementScale = movementScale; }

void SetTouchScaleForAllGuidePoints::describe(TypeBuilder<SetTouchScaleForAllGuidePoints>& type) {
    type.field("touchMovementScale", &SetTouchScaleForAllGuidePoints::touchMovementScale)
        .field("ignoreTouchPlanesWithMovementScaleBelowOne",
               &SetTouchScaleForAllGuidePoints::ignoreTouchPlanesWithMovementScaleBelowOne);
}

Routine SetTouchScaleForAllGuidePoints::doScale() {
    for (int i = 0; i < kScaleFrames; ++i) co_await nextFrame();
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level) co_return;
    for (GuidePoint* point : TransformExtensions::findAll<GuidePoint>(level->transform(), kLevelDepth, true)) {
        // A plane shared by several guide points comes up once for each of them. The scale is
        // assigned, not multiplied, so repeated visits give the same result.
        TouchPlane* plane = point->touchPlane.get();
        if (!plane) continue;
        // With the flag on, a plane at 0.5 keeps its scale and one at 1 takes the new value. A
        // plane set to 0.5 here therefore counts as lowered for a later script of this kind.
        if (!ignoreTouchPlanesWithMovementScaleBelowOne || plane->movementScale >= kLoweredScale)
            plane->movementScale = touchMovementScale;
    }
}

void SetMultiTouchEnabled::describe(TypeBuilder<SetMultiTouchEnabled>& type) {
    type.field("multiTouchEnabled", &SetMultiTouchEnabled::multiTouchEnabled)
        .field("restoreOnDisable", &SetMultiTouchEnabled::restoreOnDisable)
        .field("originalValue", &SetMultiTouchEnabled::originalValue);
}

void SetMultiTouchEnabled::onEnable() {
    // Must be read before the switch is written, or the restore would only bring back this
    // script's own value.
    originalValue = Input::multiTouchEnabled();
    Input::setMultiTouchEnabled(multiTouchEnabled);
}

void SetMultiTouchEnabled::onDisable() {
    // When two of these overlap, disable them in reverse order: the second one saved the first
    // one's setting, and the last to be disabled decides the final value.
    if (restoreOnDisable) Input::setMultiTouchEnabled(originalValue);
}

void ChangeGuidePointRotation::describe(TypeBuilder<ChangeGuidePointRotation>& type) {
    type.field("guidePoint", &ChangeGuidePointRotation::guidePoint);
}

void ChangeGuidePointRotation::onFirstFrame() {
    Transform& point = guidePoint->transform();
    Transform* control = guidePoint->controlPoint.get();
    // Saved before the turn, because rotating an object carries the transforms below it along.
    // Writing the world position back afterwards leaves the control point where it was.
    Vec3 kept = control ? control->position() : Vec3::zero();
    point.setRotation(transform().rotation());
    if (control) control->setPosition(kept);
}

}  // namespace zel::game
