#pragma once
// Every full-screen piece of interface is a screen: a canvas whose root carries
// a UIManager. Screens fade in on their first frame, act once per click and
// leave by fading out and destroying their whole object.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/localization/localized_string.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <vector>

namespace zel {
class Camera;
}  // namespace zel

namespace zel::game {

class UIManager : public Script {
public:
    static void describe(TypeBuilder<UIManager>& type);

    bool inputEnabled = true;    ///< Click handlers act only while true, and clear it: every button works once.
    float enabledTimestamp = 0;  ///< Game time of the screen's first frame; screens that skip the base hook keep 0.
    bool modalDismissed = false;
    bool isFading = false;  ///< From the start of a fade until its duration has passed.

    virtual void handleAdvanceLevelClick();
    virtual void handleRestartGameAfterFailureClick();
    virtual void handleRestartGameAfterSuccessClick();
    virtual void handleRestartGameDuringGameplayClick();
    /// Fades every graphic out and destroys the whole screen `duration` seconds later.
    virtual void hideAndDestroy(float duration);
    virtual void hideAndDestroy() { hideAndDestroy(0.4f); }
    virtual void debugAction1() {}
    virtual void debugAction2() {}

    /// Less than 0.5 s of game time since the screen's first frame.
    bool isClickRightAfterEnabling() const;
    void handleSkipClick();
    void handleResetGameClick();
    /// Closes the screen, but not within 0.75 s of its first frame: the tap that opened it must not close it.
    void dismissModal();
    void handleStartLevel();
    void fadeInAllImages(float duration);
    void fadeOutAllImages(float duration);
    bool isFadingIn() const { return isFading; }

protected:
    void onFirstFrame() override;
    Routine DestroyWithDelay(float delay);
    Routine doSetFadeingIn(bool b, float delay);

private:
    /// A negative alpha fades in from transparent to each graphic's own alpha.
    void fadeAllImages(Transform& transform, float targetAlpha, float duration);
    /// Clears `inputEnabled`; false when it was already clear.
    bool takeInput();
};

/// Helpers shared by screens and overlays.
class UIUtils {
public:
    /// The canvas position of a world point relative to the canvas pivot, in canvas units: assign it to the
    /// anchored position of an element anchored at the pivot. Points behind the camera come out mirrored.
    static Vec2 WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera, Vec3 position);
    /// Dims the buttons (they keep working): images to 0.7 and texts to 0.4 of their alpha, scale 0.95.
    static void disableButtons(const std::vector<Button*>& buttons);
    static void disableButton(Button* button);
    /// Points every text binding on the button at `text`.
    static void setButtonText(Button& button, const LocalizedString& text);
    /// Fades every active graphic at and below `t` to `targetAlpha` over `duration` seconds (at once when 0);
    /// a negative alpha fades in from transparent to each graphic's own alpha.
    static void fadeAllGraphics(Transform& t, float targetAlpha, float duration);
};

/// Edge setters of a layout rectangle, in canvas units inward from the parent's edges.
class RectTransformExtensions {
public:
    static void SetLeft(RectTransform& rect, float left);
    static void SetBottom(RectTransform& rect, float bottom);
    static void SetRight(RectTransform& rect, float right);
    static void SetTop(RectTransform& rect, float top);
    static float GetRight(const RectTransform& rect);
};

}  // namespace zel::game
