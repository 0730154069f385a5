/*
 * Draws a guide point's circle on the canvas and turns the point's progress into colour, size,
 * pulses and autocompletion. A loop started on the first frame updates the circle at the end of
 * each frame: it shows or hides the image, places it over the followed transform and, when
 * something relevant changed, starts a progress evaluation. That evaluation stores the last
 * progress, which the pulse hints compare among sibling circles under the same parent. A solved
 * circle fades out and disables itself, while its loop goes on.
 */
#include "game/guide/points/guide_point_sprite.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/render/camera.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/screens/ui_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/points/guide_point_kinds.hpp"
#include "game/guide/touch/touch_plane.hpp"
#include "game/services/haptics/vibration_manager.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace zel::game {

namespace {
/// Progress under which a circle counts as close to its place.
constexpr float kCloseProgress = 0.5f;
/// How far behind the closest circle the one that is off lags.
constexpr float kLagBehind = 0.15f;
/// The pulse of the circle that is off: its swing in size and its beats a second.
constexpr float kPulseSize = 0.12f;
constexpr float kPulseRate = 1.5f;
}  // namespace

void GuidePointSprite::describe(TypeBuilder<GuidePointSprite>& type) {
    type.field("image", &GuidePointSprite::image)
        .field("followedTransform", &GuidePointSprite::followedTransform)
        .field("canvasRectTransform", &GuidePointSprite::canvasRectTransform)
        .field("rectTransform", &GuidePointSprite::rectTransform)
        .runTimeField("lastTouchDown", &GuidePointSprite::lastTouchDown)
        .runTimeField("lastPosition", &GuidePointSprite::lastPosition)
        .field("guidePoint", &GuidePointSprite::guidePoint)
        .field("guidePointWasEnabledLastFrame", &GuidePointSprite::guidePointWasEnabledLastFrame)
        .field("progressGradient", &GuidePointSprite::progressGradient)
        .field("flatColorProgressGradient", &GuidePointSprite::flatColorProgressGradient)
        .field("alwaysUpdate", &GuidePointSprite::alwaysUpdate)
        .field("level", &GuidePointSprite::level)
        .field("fadedIn", &GuidePointSprite::fadedIn)
        .field("gradient", &GuidePointSprite::gradient)
        .field("autocompletionThreshold", &GuidePointSprite::autocompletionThreshold)
        .runTimeField("wasWithinAutocompletionArea", &GuidePointSprite::wasWithinAutocompletionArea);
}

void GuidePointSprite::onCreate() {
    level = TransformUtils::findInScene<Level>(2, false);
    image = getComponent<Image>();
    rectTransform = dynamic_cast<RectTransform*>(&transform());
    if (Canvas* canvas = TransformUtils::findParent<Canvas>(&transform(), true))
        canvasRectTransform = dynamic_cast<RectTransform*>(&canvas->transform());
    // Hidden until `updatePosition` finds the guide point usable, so the circle is not seen before
    // it has been placed.
    if (image) image->setEnabled(false);
}

void GuidePointSprite::onFirstFrame() {
    if (auto* button = dynamic_cast<ButtonGuidePoint*>(guidePoint.get())) makeTappable(*button);
    FeatureFlags* flags = FeatureFlags::Instance.get();
    auto* customizer = guidePoint ? guidePoint->getComponent<GuidePointGradientCustomizer>() : nullptr;
    // A customizer on the guide point wins over the flag; with neither, the progress gradient is
    // used.
    if (customizer)
        gradient = customizer->gradient;
    else
        gradient = flags && flags->useFlatColorGreenCircleHints ? flatColorProgressGradient : progressGradient;
    start(doFollow());
}

void GuidePointSprite::makeTappable(ButtonGuidePoint& point) {
    // Repeats without end, half a second each way between the starting size and 0.65.
    if (rectTransform) Tweens::scale(*rectTransform, 0.65f, 0.5f).loops(-1, LoopType::Yoyo);
    Ref<ButtonGuidePoint> tapped = &point;
    // A press fires the point on the way down and again on the click; content wires only repeatable actions.
    object().addComponent<Button>().onClick.addListener(*this, [tapped] {
        if (tapped) tapped->handleClick();
    });
    object().addComponent<ButtonGuidePointClickHandler>().onClickDown.addListener(*this, [tapped] {
        if (tapped) tapped->handleClick();
    });
    // Circle templates are not hit by the pointer, since a plain circle must not catch drags; this one is pressed.
    float pad = point.raycastPadding;
    // All four sides get the same padding. With -40, a circle 100 units wide can be pressed across
    // 180.
    if (image) {
        image->raycastTarget = true;
        image->raycastPadding = Vec4(pad, pad, pad, pad);
    }
}

Routine GuidePointSprite::doFollow() {
    // Runs for the circle's whole life, also once it is disabled, so that a faded circle still follows.
    for (;;) {
        // Waiting for the end of the frame lets the circle follow where the point ended up after
        // this frame's updates.
        co_await endOfFrame();
        updatePosition();
    }
}

bool GuidePointSprite::isGuidePointEnabled() const {
    if (!guidePoint || !guidePoint->enabled() || !guidePoint->object().activeSelf()) return false;
    // A point without any plane passes; only a plane that is present and disabled hides the
    // circle.
    if (guidePoint->touchPlane && !guidePoint->touchPlane->enabled()) return false;
    return guidePoint->isInitialized();
}

void GuidePointSprite::updatePosition() {
    bool usable = isGuidePointEnabled();
    // Acts only when usability changes. Coming back into view also forgets earlier drags, so the
    // first-to-drag hint can show again.
    if (usable != guidePointWasEnabledLastFrame) {
        guidePointWasEnabledLastFrame = usable;
        if (usable) movedSinceShown_ = false;
        if (image) image->setEnabled(usable);
    }
    if (!fadedIn && usable) fadeInImage();
    bool touched = level && guidePoint && guidePoint->isTouchDown;
    // Solving counts as moving too, so a point completed without a finger also ends the
    // first-to-drag hint.
    if (guidePoint && (guidePoint->isTouchDown || guidePoint->autocompleted)) movedSinceShown_ = true;
    if (!followedTransform || !guidePointWasEnabledLastFrame) return;

    Vec3 followed = followedTransform->position();
    // Progress is evaluated again while a held point moves, and once on each press and release.
    // Movement without a touch does not count by itself; points that need it set `alwaysUpdate` or
    // force the update.
    bool changed = (touched && followed != lastPosition) || touched != lastTouchDown || guidePoint->autocompleted ||
                   alwaysUpdate || guidePoint->shouldForceUpdateSprite();
    lastPosition = followed;
    lastTouchDown = touched;
    // Placed every frame even when nothing changed, because the camera may have moved over a point
    // that stands still.
    if (Camera* camera = Camera::main(); camera && canvasRectTransform && rectTransform)
        rectTransform->setAnchoredPosition(UIUtils::WorldToCanvasPosition(*canvasRectTransform, *camera, followed));

    FeatureFlags* flags = FeatureFlags::Instance.get();
    // Missing flags count as hints being on; `comparable` uses the same rule, and the two have to
    // agree.
    bool hints = !flags || flags->useGreenCircleHints;
    if (changed && hints && guidePoint->allowGreenCircleHints) start(doEvaluateProgress());
    // The evaluation started above waits for an end of frame first, so the pulse works from the
    // progress stored earlier.
    pulseIfOff();
}

bool GuidePointSprite::comparable() const {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    bool hints = !flags || flags->useGreenCircleHints;
    // A tappable circle pulses on its own.
    return hints && guidePoint && guidePoint->allowGreenCircleHints && isGuidePointEnabled() &&
           !dynamic_cast<const ButtonGuidePoint*>(guidePoint.get());
}

bool GuidePointSprite::isTheLimbOff() const {
    // A circle already within the autocompletion threshold needs no hint.
    if (!comparable() || guidePoint->autocompleted || lastProgress_ <= autocompletionThreshold) return false;
    const Transform* holder = transform().parent();
    if (!holder) return false;
    float best = 1, worstOther = 0;
    int others = 0;
    for (size_t i = 0; i < holder->childCount(); ++i) {
        auto* other = holder->child(i).object().getComponent<GuidePointSprite>();
        if (!other || other == this || !other->comparable()) continue;
        // One finger on any circle: the player is at it, and the hint waits.
        if (other->guidePoint->isTouchDown) return false;
        // A solved circle counts as 0 for the best, whatever its last stored progress, and is left
        // out of the worst.
        float p = other->guidePoint->autocompleted ? 0.0f : other->lastProgress_;
        best = std::min(best, p);
        if (!other->guidePoint->autocompleted) worstOther = std::max(worstOther, p);
        ++others;
    }
    // Pulses the circle that is furthest off, once another is close. At 0.7 beside 0.3 and 0.6 it
    // holds: 0.3 is under 0.5, the lag of 0.4 exceeds 0.15, and 0.7 is the worst. The circle at
    // 0.6 fails the last test. Without other circles the answer is false.
    return others > 0 && best < kCloseProgress && lastProgress_ - best > kLagBehind && lastProgress_ >= worstOther;
}

bool GuidePointSprite::isTheFirstToDrag() const {
    if (!comparable() || guidePoint->autocompleted || movedSinceShown_ || lastProgress_ <= autocompletionThreshold)
        return false;
    const Transform* holder = transform().parent();
    if (!holder) return false;
    bool first = false;
    int shown = 0;
    for (size_t i = 0; i < holder->childCount(); ++i) {
        auto* other = holder->child(i).object().getComponent<GuidePointSprite>();
        if (!other || !other->comparable()) continue;
        // Once the player has taken any of them, they know where to start.
        if (other->movedSinceShown_ || other->guidePoint->isTouchDown) return false;
        // Only the first comparable child in sibling order can set `first`, so at most one circle
        // under a parent gets this hint.
        if (shown++ == 0) first = other == this;
    }
    // A lone circle needs no pointer to where to start.
    return first && shown > 1;
}

void GuidePointSprite::pulseIfOff() {
    bool off = guidePoint && !guidePoint->isTouchDown && (isTheLimbOff() || isTheFirstToDrag());
    // When a pulse ends, `pulsing_` is still set for one more pass, which runs with no swing and
    // restores the plain size. After that the scale is left to `doEvaluateProgress`.
    if (!off && !pulsing_) return;
    pulsing_ = off;
    // Unscaled time keeps the pulse at its pace when the game clock is slowed or stopped.
    float swing =
        off ? kPulseSize * std::sin(float(Clock::unscaledTime()) * kPulseRate * 2 * std::numbers::pi_v<float>) : 0.0f;
    // The pulse swings about the size the guide point gives its circle for its progress.
    float s = guidePoint ? guidePoint->getGuidePointSpriteScaleForProgress(lastProgress_) * (1 + swing) : 1.0f;
    transform().setLocalScale(Vec3(s, s, s));
}

Routine GuidePointSprite::doEvaluateProgress() {
    co_await endOfFrame();
    // The guide point may have gone during the wait, so it is checked again here.
    if (!guidePoint) co_return;
    float p = guidePoint->getProgress();
    updateColorBasedOnProgress(p);
    float s = guidePoint->getGuidePointSpriteScaleForProgress(p);
    lastProgress_ = p;
    if (p < autocompletionThreshold) {
        if (guidePoint->canAutocomplete()) guidePoint->autocomplete(0.5f);
        // Tests the flag and not the call above, so a point solved from elsewhere fades as well.
        // The enabled check makes the fade start once, although a solved point keeps being
        // evaluated.
        if (guidePoint->autocompleted && enabled()) {
            if (image) CanvasTweens::fade(*image, 0, 0.5f);
            setEnabled(false);
        }
    }
    transform().setLocalScale(Vec3(s, s, s));
}

void GuidePointSprite::updateColorBasedOnProgress(float p) {
    evaluateBrushedGuidePoint(p);
    // The sine keeps 0 and 1 in place and lifts the values between: progress 0.5 reads the
    // gradient at about 0.71 and 0.25 at about 0.38, so the colour changes fastest close to the
    // solution.
    float t = std::sin(p * std::numbers::pi_v<float> / 2);
    if (!image) return;
    Color c = gradient.evaluate(t);
    // Keeps the current alpha, since a fade may be running on the image while the colour changes.
    c.a = image->color.a;
    image->color = c;
}

void GuidePointSprite::evaluateBrushedGuidePoint(float p) {
    if (!FeatureFlags::Instance || !FeatureFlags::Instance->guidePointBrushing) return;
    bool inside = p < autocompletionThreshold;
    // Vibrates only on crossing into the area. Staying inside is silent, and leaving re-arms it
    // for the next entry.
    if (inside == wasWithinAutocompletionArea) return;
    wasWithinAutocompletionArea = inside;
    if (inside) VibrationManager::vibrateGuidePointBrushedImpact();
}

void GuidePointSprite::fadeInImage() {
    // Set before the early return, so the fade-in is tried once, even when a fading screen takes
    // its place.
    fadedIn = true;
    // Under a screen that is fading, the screen's own fade brings the circle in.
    UIManager* screen = TransformUtils::findParent<UIManager>(&transform(), true);
    if ((screen && screen->isFading) || !image) return;
    // The target alpha has to be read before it is zeroed: an image set to 0.8 then rises from 0
    // to 0.8 in 0.2 s.
    float alpha = image->color.a;
    image->color.a = 0;
    CanvasTweens::fade(*image, alpha, 0.2f);
}

Vec3 GuidePointSprite::getHintFromPosition() const {
    if (!rectTransform) return Vec3::zero();
    Vec2 p = rectTransform->anchoredPosition();
    return {p.x, p.y, 0};
}

Vec3 GuidePointSprite::getHintToPosition() const {
    // Only IK points have a target position to lead to; other kinds return zero, as does a missing
    // camera or canvas.
    auto* ik = guidePoint ? dynamic_cast<IKGuidePoint*>(guidePoint.get()) : nullptr;
    Camera* camera = Camera::main();
    if (!ik || !camera || !canvasRectTransform) return Vec3::zero();
    Vec2 p = UIUtils::WorldToCanvasPosition(*canvasRectTransform, *camera, ik->getTargetPosition());
    return {p.x, p.y, 0};
}

void GuidePointGradientCustomizer::describe(TypeBuilder<GuidePointGradientCustomizer>& type) {
    type.field("gradient", &GuidePointGradientCustomizer::gradient);
}

}  // namespace zel::game
