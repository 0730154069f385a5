/*
 * Hides a change of scene behind a cover, and runs effects placed in front of the camera. A
 * transition builds one tween sequence: fade in, run the caller's action, fade out, destroy
 * itself. The sequence pauses itself at the action, and doAction resumes it once the action's
 * routine has ended, so the cover stays for as long as the work takes. The circle variant adds a
 * hole that closes and opens around a followed transform, and TransitionFade wraps a component's
 * event in the game's own transition.
 */
#include "game/flow/screens/transitions.hpp"

#include "engine/animation/animator.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/canvas_tweens.hpp"
#include "engine/canvas/image.hpp"
#include "engine/render/camera.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/scripting/layout/orientation.hpp"

#include <optional>

namespace zel::game {

void UITransition::describe(TypeBuilder<UITransition>& type) {
    type.field("image", &UITransition::image)
        .field("transitionInDuration", &UITransition::transitionInDuration)
        .field("transitionOutDuration", &UITransition::transitionOutDuration)
        .field("color", &UITransition::color);
}

// Colour and durations are read while the sequence is built, so they must be set before this call;
// later changes do not reach the fades.
void UITransition::transition(Action action) {
    image = TransformUtils::find<Image>(&transform(), 5, false);
    if (!image) {
        logError("The transition {} has no cover image", object().path());
        start(doUncovered(std::move(action)));
        return;
    }
    // Alpha starts at 0 so that the first fade rises from a clear picture, whatever alpha the
    // template was authored with.
    image->color = Color{color.r, color.g, color.b, 0};
    tween = Tweens::sequence(*this);
    tween.append(CanvasTweens::fade(*image, color.a, transitionInDuration).ease(Ease::OutSine));
    tween.appendCallback(*this, [this, action] { startAction(action); });
    tween.append(CanvasTweens::fade(*image, 0, transitionOutDuration));
    tween.appendCallback(*this, [this] { destroy(object()); });
}

// Pausing has to come before the start: if the routine ran through at once, its play() would
// otherwise be followed by the pause and the cover would never lift.
void UITransition::startAction(Action action) {
    tween.pause();
    start(doAction(std::move(action)));
}

Routine UITransition::doAction(Action action) {
    // The optional stays empty both for an empty action and for one that throws when called;
    // either way control goes straight on to play().
    std::optional<Routine> routine;
    try {
        if (action) routine.emplace(action());
    } catch (const std::exception& e) {
        logError("The action under the cover failed: {}", e.what());
    }
    // A failed routine has been logged by the scheduler; the cover lifts all the same.
    if (routine) {
        Routine running = std::move(*routine);
        co_await running;
    }
    tween.play();
}

// No sequence was built on this path, and its last callback is what normally destroys the object,
// so the destruction is done here after the action.
Routine UITransition::doUncovered(Action action) {
    Routine routine = doAction(std::move(action));
    co_await routine;
    destroy(object());
}

void UICircleTransition::describe(TypeBuilder<UICircleTransition>& type) {
    type.field("maskBg", &UICircleTransition::maskBg)
        .field("sight", &UICircleTransition::sight)
        .field("followedTransform", &UICircleTransition::followedTransform)
        .field("transitionInFollowedTransformProvider", &UICircleTransition::transitionInFollowedTransformProvider)
        .field("transitionOutFollowedTransformProvider", &UICircleTransition::transitionOutFollowedTransformProvider);
}

void UICircleTransition::transition(Action action) {
    Canvas* canvas = TransformUtils::find<Canvas>(&transform(), 5, false);
    if (!canvas || !sight || !maskBg) {
        logError("The circle transition {} lacks its canvas, sight or cover", object().path());
        start(doUncovered(std::move(action)));
        return;
    }
    canvasRectTransform = &canvas->rectTransform();
    canvasSize = canvasRectTransform->size();
    rectTransform = sight->rectTransform();
    bgRectTransform = maskBg->rectTransform();
    // The open hole is a square 1.2 times the longer canvas side: a canvas of 1080 by 1920 gives
    // 2304.
    float s = 1.2f * std::max(canvasSize.x, canvasSize.y);
    Vec2 full(s, s);
    rectTransform->setSizeDelta(full);
    maskBg->color = Color{color.r, color.g, color.b, 0};
    TransformProvider* in = transitionInFollowedTransformProvider.get();
    TransformProvider* out = transitionOutFollowedTransformProvider.get();
    // Without a provider for the way in, followedTransform keeps what it already held, and the
    // hole is shut from the start instead of shrinking.
    if (in) followedTransform = in->getTransform();

    RectTransform& hole = *rectTransform;
    tween = Tweens::sequence(*this);
    tween.append(CanvasTweens::fade(*maskBg, color.a, transitionInDuration).ease(Ease::OutSine));
    // Joined tweens run alongside the fade just appended, so the hole reaches zero as the cover
    // reaches its full alpha.
    if (in)
        tween.join(CanvasTweens::size(hole, {0, 0}, transitionInDuration).ease(Ease::OutSine));
    else
        hole.setSizeDelta({0, 0});
    tween.appendCallback(*this, [this, action] {
        startAction(action);
        // Makes sure the hole is fully shut while the action runs, whichever way in was used.
        if (rectTransform) rectTransform->setSizeDelta({0, 0});
    });
    tween.append(CanvasTweens::fade(*maskBg, 0, transitionOutDuration));
    if (out) tween.join(CanvasTweens::size(hole, full, transitionOutDuration));
    tween.appendCallback(*this, [this] { destroy(object()); });
}

// Replaces the base step through the virtual call in startAction. The provider is asked only after
// the action has ended, so it can pick a target that the action itself created.
Routine UICircleTransition::doAction(Action action) {
    // The base resumes the sequence first; the new target is taken after, in the same step.
    Routine base = UITransition::doAction(std::move(action));
    co_await base;
    TransformProvider* out = transitionOutFollowedTransformProvider.get();
    followedTransform = out ? out->getTransform() : nullptr;
}

// When the target is gone or there is no main camera, nothing is written and the hole stays where
// it was last placed.
void UICircleTransition::onUpdate() {
    if (!followedTransform || !canvasRectTransform || !rectTransform || !bgRectTransform) return;
    Camera* camera = Camera::main();
    if (!camera) return;
    lastPosition = followedTransform->position();
    Vec2 at = UIUtils::WorldToCanvasPosition(*canvasRectTransform, *camera, lastPosition);
    rectTransform->setAnchoredPosition(at);
    // The cover gets the opposite offset: with the hole at (100, 50) it sits at (-100, -50), which
    // cancels the movement for a cover nested inside the hole.
    bgRectTransform->setAnchoredPosition(-at);
}

void TransitionFade::describe(TypeBuilder<TransitionFade>& type) {
    type.field("action", &TransitionFade::action)
        .field("color", &TransitionFade::color)
        .field("transitionInDuration", &TransitionFade::transitionInDuration)
        .field("transitionOutDuration", &TransitionFade::transitionOutDuration);
}

// Without a game manager or transition the action still runs, at once and inside this call,
// whereas the covered path invokes it a frame after the cover has closed.
void TransitionFade::onEnable() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->gameTransition) {
        logError("No transition to fade with; {} runs its action uncovered", object().path());
        action.invoke();
        return;
    }
    UITransition& cover = instantiate(*gm->gameTransition);
    cover.color = color;
    cover.transitionInDuration = transitionInDuration;
    cover.transitionOutDuration = transitionOutDuration;
    // The closure holds a Ref, not this, because the component may be destroyed while the cover is
    // fading in; the action is then skipped and the cover still lifts.
    Ref<TransitionFade> self = this;
    cover.transition([self] { return doInvoke(self); });
}

// The Ref is taken by value so that the coroutine keeps its own copy across the wait; a reference
// to the caller's could dangle.
Routine TransitionFade::doInvoke(Ref<TransitionFade> fade) {
    co_await nextFrame();
    if (fade) fade->action.invoke();
}

void WorldTransitionEffect::describe(TypeBuilder<WorldTransitionEffect>& type) {
    type.field("colors", &WorldTransitionEffect::colors)
        .operation("show", &WorldTransitionEffect::show)
        .operation("hide", &WorldTransitionEffect::hide)
        .operation("hideWithDelay", &WorldTransitionEffect::hideWithDelay);
}

// The result is never null: a missing main camera is reported by an exception, which callers have
// to expect.
WorldTransitionEffect* WorldTransitionEffect::createEffectInstance(WorldTransitionEffect& effectTemplate) {
    Camera* camera = Camera::main();
    if (!camera) throw std::runtime_error("No main camera to show the effect in front of");
    return &instantiate(effectTemplate, camera->transform());
}

void WorldTransitionEffect::onFirstFrame() {
    std::vector<Renderer*> renderers;
    TransformUtils::findAll<Renderer>(&transform(), renderers, 5, false);
    // Colours pair with renderers by index and the surplus on either side is ignored: three
    // colours and two renderers use the first two. A renderer without a material still uses up its
    // colour.
    for (size_t i = 0; i < colors.size() && i < renderers.size(); ++i)
        if (Material* m = renderers[i]->material()) m->color = colors[i];
}

void WorldTransitionEffect::show() {
    if (Animator* animator = TransformUtils::find<Animator>(&transform(), 5, false)) animator->setTrigger("Show");
}

// The object goes 1.5 s later whether or not an animator was found, so a hide animation has to fit
// into that time.
void WorldTransitionEffect::hide() {
    if (Animator* animator = TransformUtils::find<Animator>(&transform(), 5, false)) animator->setTrigger("Hide");
    destroy(object(), 1.5f);
}

void WorldTransitionEffect::hideWithDelay(float delay) { start(doHideWithDelay(delay)); }

// The delay adds to the one in hide(): a delay of 2 s destroys the object about 3.5 s after the
// call.
Routine WorldTransitionEffect::doHideWithDelay(float delay) {
    co_await seconds(delay);
    hide();
}

}  // namespace zel::game
