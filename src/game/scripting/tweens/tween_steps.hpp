#pragma once
// Tween steps: each builds one tween, so that designers can compose an
// animation in the hierarchy. Most take their goal from their own transform:
// the step's object doubles as the marker of where, how turned or how large
// the animated object should end up. A `TweenSequence` plays the steps on its
// object and its children one after another.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/color.hpp"
#include "engine/math/ease.hpp"
#include "game/scripting/kit/kept_tweens.hpp"

namespace zel {
class Light;
}  // namespace zel

namespace zel::game {

class TweenBehavior : public TweenKeeper {
public:
    static void describe(TypeBuilder<TweenBehavior>& type);
    bool runOnEnable = false;  ///< Build and play the tween at each enabling.

    /// Builds the step's tween, already playing; a pause step builds none.
    virtual Tween getTween() = 0;

private:
    void onEnable() override {
        if (runOnEnable) getTween();
    }
    bool killsTweensWhenDisabled() const override { return false; }
};

/// A pause of `duration` inside a sequence.
class TweenDelay : public TweenBehavior {
public:
    static void describe(TypeBuilder<TweenDelay>& type);
    float duration = 0;  ///< Seconds.
    Tween getTween() override { return {}; }
};

/// What the transform steps share: the animated transform, how long, how eased, in which space.
class TransformTweenStep : public TweenBehavior {
public:
    static void describe(TypeBuilder<TransformTweenStep>& type);
    Ref<Transform> target;
    float duration = 0;  ///< Seconds.
    Ease ease = Ease::Linear;
    bool localSpace = false;
    bool relative = false;  ///< The goal is an offset from the start.

    Tween getTween() override;

protected:
    virtual Tween build(Transform& t) = 0;
    /// A by-step's end is its offset from the start, so it plays relative whatever the flag says.
    virtual bool isOffset() const { return false; }
};

/// To the step object's own position.
class TweenMoveTo : public TransformTweenStep {
public:
    static void describe(TypeBuilder<TweenMoveTo>&) {}

private:
    Tween build(Transform& t) override;
};

/// By the step object's own position, added to whatever else moves the target.
class TweenMoveBy : public TransformTweenStep {
public:
    static void describe(TypeBuilder<TweenMoveBy>&) {}

private:
    Tween build(Transform& t) override;
    bool isOffset() const override { return true; }
};

/// To the step object's local rotation; in world space toward its local angles, which content relies on.
class TweenRotateTo : public TransformTweenStep {
public:
    static void describe(TypeBuilder<TweenRotateTo>&) {}

private:
    Tween build(Transform& t) override;
};

/// By the step object's local angles, added to whatever else turns the target.
class TweenRotateBy : public TransformTweenStep {
public:
    static void describe(TypeBuilder<TweenRotateBy>&) {}

private:
    Tween build(Transform& t) override;
    bool isOffset() const override { return true; }
};

/// To the step object's local scale.
class TweenScaleTo : public TweenBehavior {
public:
    static void describe(TypeBuilder<TweenScaleTo>& type);
    Ref<Transform> target;
    float duration = 0;
    Ease ease = Ease::Linear;
    Tween getTween() override;
};

/// A canvas rectangle to `position`: its anchored position (x, y) with `anchor`, else its world position.
class TweenRectTransformMove : public TweenBehavior {
public:
    static void describe(TypeBuilder<TweenRectTransformMove>& type);
    Ref<RectTransform> target;
    Vec3 position;
    float duration = 0;
    Ease ease = Ease::Linear;
    bool relative = false;
    bool anchor = false;
    Tween getTween() override;
};

/// A graphic's alpha to `endValue`, or with `from` from there back to where it is.
class TweenUIFadeIn : public TweenBehavior {
public:
    static void describe(TypeBuilder<TweenUIFadeIn>& type);
    Ref<Graphic> graphic;
    float duration = 0;
    Ease ease = Ease::Linear;
    float endValue = 0;  ///< Alpha, 0..1.
    bool from = false;
    Tween getTween() override;
};

class TweenGraphicColorTo : public TweenBehavior {
public:
    static void describe(TypeBuilder<TweenGraphicColorTo>& type);
    Ref<Graphic> target;
    Color color = Color::white();
    float duration = 0;
    Ease ease = Ease::Linear;
    Tween getTween() override;
};

class TweenLightColorTo : public TweenBehavior {
public:
    static void describe(TypeBuilder<TweenLightColorTo>& type);
    Ref<Light> target;
    Color color = Color::white();
    float duration = 0;
    Ease ease = Ease::Linear;
    Tween getTween() override;
};

}  // namespace zel::game
