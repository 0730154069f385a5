#pragma once
// The cover of every level change: it fades in, runs an action under itself,
// and fades out again. Also a world-space effect shown in front of the camera.

#include "engine/math/color.hpp"
#include "engine/scene/event.hpp"
#include "engine/tween/tween.hpp"
#include "game/flow/screens/ui_manager.hpp"

#include <functional>
#include <vector>

namespace zel {
class Image;
}

namespace zel::game {

class TransformProvider;

class UITransition : public UIManager {
public:
    static void describe(TypeBuilder<UITransition>& type);

    /// Makes the routine to run under the cover. Have it call a named routine taking its values by value:
    /// a capturing lambda coroutine would outlive its captures.
    using Action = std::function<Routine()>;

    Ref<Image> image;                   ///< The cover; the first image below the screen when `transition` starts.
    float transitionInDuration = 0.5f;  ///< Seconds; 0 covers at once.
    float transitionOutDuration = 0.5f;
    Color color = Color::white();  ///< Its alpha is the cover's full alpha.
    Sequence tween;                ///< The running cover sequence.

    /// Covers the view, runs the action's routine to its end, uncovers and destroys the screen.
    /// The caller keeps no reference: the screen removes itself.
    virtual void transition(Action action);
    /// Runs the action's routine, then lets the cover lift, also when the routine failed.
    virtual Routine doAction(Action action);

protected:
    void onFirstFrame() override {}
    void startAction(Action action);
    /// A template without its cover still runs the action, so that the level change happens.
    Routine doUncovered(Action action);
};

/// Behaves exactly as the plain cover.
class CircleWorldTransition : public UITransition {
public:
    static void describe(TypeBuilder<CircleWorldTransition>&) {}
};

/// A cover that closes as a shrinking circle onto one object and opens as a growing circle from another.
class UICircleTransition : public UITransition {
public:
    static void describe(TypeBuilder<UICircleTransition>& type);

    Ref<Image> maskBg;                 ///< The coloured cover, a child of `sight`.
    Ref<Image> sight;                  ///< The hole: the cover shows only outside it.
    Ref<Transform> followedTransform;  ///< The hole is centred on it while it lives.
    Vec3 lastPosition;
    Ref<RectTransform> canvasRectTransform;
    Ref<RectTransform> rectTransform;
    Ref<RectTransform> bgRectTransform;
    Vec2 canvasSize;
    Ref<TransformProvider> transitionInFollowedTransformProvider;   ///< When set, the cover closes onto it.
    Ref<TransformProvider> transitionOutFollowedTransformProvider;  ///< When set, the cover opens from it.

    void transition(Action action) override;
    Routine doAction(Action action) override;

protected:
    void onFirstFrame() override {}
    void onUpdate() override;
};

/// Runs a designer event under the standard cover each time it is enabled.
class TransitionFade : public Script {
public:
    static void describe(TypeBuilder<TransitionFade>& type);

    Event<> action;
    Color color = Color::black();
    float transitionInDuration = 0.5f;
    float transitionOutDuration = 0.5f;

private:
    void onEnable() override;
    /// Runs on the cover, which outlives this component when the level goes during the cover.
    static Routine doInvoke(Ref<TransitionFade> fade);
};

/// An animated effect in front of the camera, with triggers "Show" and "Hide".
class WorldTransitionEffect : public Script {
public:
    static void describe(TypeBuilder<WorldTransitionEffect>& type);

    std::vector<Color> colors;  ///< Given in turn to the renderers below it, in search order.

    /// A copy of the template under the main camera, with the template's local pose.
    static WorldTransitionEffect* createEffectInstance(WorldTransitionEffect& effectTemplate);
    void show();
    /// Plays "Hide" and destroys the effect 1.5 s later.
    void hide();
    /// Hides after `delay` seconds of game time; starts its own routine.
    void hideWithDelay(float delay);

private:
    void onFirstFrame() override;
    Routine doHideWithDelay(float delay);
};

}  // namespace zel::game
