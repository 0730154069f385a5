#pragma once
// Progress shown to the player: the overlay's bar that fills as the bound
// measure falls, plain bars and circles for other screens, a radial timer over
// a world object, and the components that set the overlay's level title.

#include "engine/canvas/canvas_classes.hpp"
#include "engine/math/gradient.hpp"
#include "engine/scene/event.hpp"
#include "engine/tween/tween.hpp"
#include "game/services/localization/localized_texts.hpp"

#include <string>

namespace zel::game {

class FramingCamera;
class ProgressProvider;

/// A horizontal bar on the gameplay overlay: empty at progress 1, full at 0.
class ProgressManager : public Script {
public:
    static void describe(TypeBuilder<ProgressManager>& type);

    static constexpr const char* fromLevelTextName = "FromLevel";
    static constexpr const char* toLevelTextName = "ToLevel";

    Ref<RectTransform> progressBarContainer;  ///< Shown only while a measure is bound.
    Ref<RectTransform> progressBarFill;       ///< Its right offset sets the filled width; authored full.
    float progressBarWidth = 0;               ///< Canvas units; measured once, while the fill is full.
    bool findProgressProviderOnScene = true;
    Ref<ProgressProvider> progressProvider;
    Ref<Text> title;
    Ref<Image> titlePicture;  ///< A picture that may stand in the title's place.
    bool applyColorGradient = false;
    Gradient colorGradient;  ///< Fill colour over 0..1 of completion.
    Ref<Image> progressBarFillImage;

    /// Binds a measure (or none), empties the bar and shows it exactly while one is bound.
    void setProgressProvider(ProgressProvider* provider);
    /// Writes the level numbers into "FromLevel" and "ToLevel".
    void handleLevelStarted();
    void resetBarFill();
    /// Shows a picture in the title's place, or the title again with none.
    void showTitlePicture(Sprite* sprite);

private:
    void onCreate() override;
    void onUpdate() override;
    bool widthMeasured = false;
};

/// Takes over the overlay's second bar for its own measure and tightens the camera as the measure falls.
class TapTapProgressEffect : public Script {
public:
    static void describe(TypeBuilder<TapTapProgressEffect>& type);

    Ref<ProgressProvider> progressProvider;
    Ref<ProgressManager> progressManager;  ///< Run time: the overlay's tap bar.
    Ref<FramingCamera> camera;             ///< Run time: set only while this component is enabled.
    float originalLeftPadding = 0;
    float originalRightPadding = 0;
    float additionalCameraPadding = 1.5f;  ///< World units; 0 leaves the camera alone.
    std::string title;
    Ref<Sprite> sprite;  ///< A picture shown in the bar's title place; none shows the title.
    LocalizedTitle localizedTitle;
    Gradient colorGradient;
    bool applyColorGradient = false;
    float initalDelay = 0;  ///< Seconds before the bar shows.

private:
    void onEnable() override { start(doShow()); }
    void onUpdate() override;
    void onDisable() override;
    Routine doShow();
    Routine doTakeCamera();
};

/// A plain bar filled by the fraction done (the opposite sense to a progress measure).
class ProgressBar : public Script {
public:
    static void describe(TypeBuilder<ProgressBar>& type);

    Ref<RectTransform> progressBarContainer;
    Ref<RectTransform> progressBarFill;  ///< Authored full.
    float progressBarWidth = 0;          ///< Measured on creation.
    Ref<Text> title;
    bool applyColorGradient = false;
    Gradient colorGradient;
    Ref<Image> progressBarFillImage;

    /// 0..1 of the bar filled; clamped.
    void setProgress(float fraction);
    void setTitle(const LocalizedTitle& localizedTitle);
    void resetBarFill();

private:
    void onCreate() override;
};

/// A radially filled image.
class ProgressCircle : public Script {
public:
    static void describe(TypeBuilder<ProgressCircle>& type);
    Ref<Image> image;
    void setProgress(float p);
};

/// A radial timer over a world object that completes once.
class LoadingProgressCircle : public Script {
public:
    static void describe(TypeBuilder<LoadingProgressCircle>& type);

    Ref<Image> image;
    Ref<Image> bgImage;
    float duration = 1;  ///< Seconds to fill.
    Tween tween;
    Event<> completionListeners;
    Event<> gainFocusListeners;
    Event<> loseFocusListeners;
    bool complete = false;
    Ref<Transform> followedTransform;  ///< May die first: the circle then stays where it was.
    Ref<RectTransform> rectTransform;
    Ref<RectTransform> canvasRectTransform;
    bool destroyOnCompletion = true;

    void updatePosition();
    void handleLoadingComplete();

private:
    void onCreate() override;
    void onEnable() override;
    void onUpdate() override { updatePosition(); }
    void onDisable() override;
};

/// Gives the overlay its level title a few frame ends after the level starts.
class SetTitle : public LocalizedStringComponent {
public:
    static void describe(TypeBuilder<SetTitle>& type);
    std::string title;  ///< The fallback text.
    std::string getLocalizationFallbackString() override { return title; }

private:
    void onFirstFrame() override { start(doSetTitle()); }
    Routine doSetTitle();
};

/// Clears the overlay's level title on its first frame.
class ClearTitle : public Script {
public:
    static void describe(TypeBuilder<ClearTitle>&) {}

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
