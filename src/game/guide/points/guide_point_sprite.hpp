#pragma once
// The on-screen circle of one guide point: it follows the control point, shows
// while the point is usable and, with hints on, takes the colour and size of
// the point's progress and autocompletes the point once it is nearly solved.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/gradient.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace zel::game {

class ButtonGuidePoint;
class GuidePoint;
class Level;

class GuidePointSprite : public Script {
public:
    static void describe(TypeBuilder<GuidePointSprite>& type);

    Ref<Image> image;                        ///< Found on creation, on this object.
    Ref<Transform> followedTransform;        ///< Set by the overlay: the guide point's control point.
    Ref<RectTransform> canvasRectTransform;  ///< The enclosing canvas.
    Ref<RectTransform> rectTransform;
    bool lastTouchDown = false;
    Vec3 lastPosition;
    Ref<GuidePoint> guidePoint;                  ///< Set by the overlay.
    bool guidePointWasEnabledLastFrame = false;  ///< Mirrors whether the image shows.
    Gradient progressGradient;
    Gradient flatColorProgressGradient;  ///< Used with flat-colour hints.
    bool alwaysUpdate = false;           ///< Re-evaluate progress at every placement.
    Ref<Level> level;
    bool fadedIn = false;
    Gradient gradient;                      ///< The ramp in use, chosen on the first frame.
    float autocompletionThreshold = 0.18f;  ///< Progress below which the point autocompletes.
    bool wasWithinAutocompletionArea = false;

    /// Set, enabled, its object active itself, its plane absent or enabled, and initialised.
    bool isGuidePointEnabled() const;
    void updatePosition();
    void updateColorBasedOnProgress(float progress);
    /// The selection haptic on each entry below the threshold, with brushing on.
    void evaluateBrushedGuidePoint(float progress);
    void fadeInImage();
    /// The last progress this circle was coloured for; 1 before the first.
    float lastProgress() const { return lastProgress_; }
    /// This circle is the one that keeps a nearly made pose from being accepted: another circle of the overlay is
    /// close or done, this one lags well behind the rest, and no circle is held. It then pulses.
    bool isTheLimbOff() const;
    /// Of two or more circles shown together, none of them taken yet, this one comes first: it pulses to
    /// show where to start.
    bool isTheFirstToDrag() const;

    /// Start of the finger hint: the circle's canvas position.
    Vec3 getHintFromPosition() const;
    /// End of the finger hint; zero for points with no solved target.
    Vec3 getHintToPosition() const;

private:
    void onCreate() override;
    void onFirstFrame() override;
    /// A button point's circle pulses and takes taps.
    void makeTappable(ButtonGuidePoint& point);
    Routine doFollow();
    Routine doEvaluateProgress();
    /// Usable, hinted and not held: a circle whose colour counts in the comparison.
    bool comparable() const;
    void pulseIfOff();

    float lastProgress_ = 1;
    bool pulsing_ = false;
    bool movedSinceShown_ = false;  ///< Held or completed since it last appeared.
};

/// Gives the circle of the guide point beside it a ramp of its own.
class GuidePointGradientCustomizer : public Script {
public:
    static void describe(TypeBuilder<GuidePointGradientCustomizer>& type);
    Gradient gradient;
};

}  // namespace zel::game
