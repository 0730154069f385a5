#pragma once
// Every full-screen piece of interface is a screen: a canvas whose root carries
// a UIManager. Screens fade in on their first frame, act once per click and
// leave by fading out and destroying their whole object.

#include "engine/localization/localized_string.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <vector>

namespace zel {
class RectTransform;
class Camera;
class Button;
}  // namespace zel

namespace zel::game {

class UIManager : public Script {
public:
    static void describe(TypeBuilder<UIManager>& type);

    bool inputEnabled = true;    ///< Click handlers act only while true, and clear it: every button works once.
    float enabledTimestamp = 0;  ///< Game time of the screen's first frame.
    bool modalDismissed = false;
    bool isFading = false;

    virtual void handleAdvanceLevelClick();
    virtual void handleRestartGameAfterFailureClick();
    virtual void handleRestartGameAfterSuccessClick();
    virtual void handleRestartGameDuringGameplayClick();
    virtual void hideAndDestroy(float duration);
    virtual void hideAndDestroy() { hideAndDestroy(0.4f); }
    virtual void debugAction1() {}
    virtual void debugAction2() {}

    bool isClickRightAfterEnabling() const;
    void handleSkipClick();
    void handleResetGameClick();
    void dismissModal();
    void handleStartLevel();
    void fadeInAllImages(float duration);
    void fadeOutAllImages(float duration);
    bool isFadingIn() const { return isFading; }

protected:
    void onFirstFrame() override;
    Routine DestroyWithDelay(float delay);
    Routine doSetFadeingIn(bool b, float delay);
};

/// Helpers shared by screens and overlays.
class UIUtils {
public:
    /// The canvas position of a world point, relative to the canvas pivot.
    static Vec2 WorldToCanvasPosition(const RectTransform& canvas, const Camera& camera, Vec3 position);
    static void disableButtons(const std::vector<Button*>& buttons);
    static void disableButton(Button* button);
    static void setButtonText(Button& button, const LocalizedString& text);
};

/// Edge setters of a layout rectangle.
class RectTransformExtensions {
public:
    static void SetLeft(RectTransform& rect, float left);
    static void SetBottom(RectTransform& rect, float bottom);
    static void SetRight(RectTransform& rect, float right);
    static void SetTop(RectTransform& rect, float top);
    static float GetRight(const RectTransform& rect);
};

}  // namespace zel::game
