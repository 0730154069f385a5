#pragma once
// The sniper levels' screen: a scope sight that follows the sniper guide
// point's control point on the canvas, inside a dark mask that stays put on
// screen. Resting on a target fills an aiming circle for the guide point's
// shooting time; when it fills, the target's trigger fires and the scope
// reloads (the mask fades out and back in) before the next target counts.
//
// Targets carry a TriggerEvent on their object or above it; the scope fires it
// through its described `triggerEvent` operation, and reads the guide point's
// `shootingDuration` and `reloadDuration` through its description too, so that
// any guide point kind carrying them can aim.

#include "engine/math/vector.hpp"
#include "game/flow/screens/ui_manager.hpp"

namespace zel {
class Image;
}

namespace zel::game {

class GuidePoint;
class LoadingProgressCircle;

class SniperGuidePointUI : public UIManager {
public:
    static void describe(TypeBuilder<SniperGuidePointUI>& type);

    Ref<GuidePoint> guidePoint;  ///< The sniper guide point being aimed.
    Ref<Image> maskBg;           ///< The dark mask around the sight.
    Ref<Image> sight;
    Ref<Transform> followedTransform;  ///< The guide point's control point, taken on the first frame.
    Vec3 lastPosition;                 ///< The followed world position of the last frame.
    Ref<RectTransform> canvasRectTransform;
    Ref<RectTransform> rectTransform;                          ///< The sight's.
    Ref<RectTransform> bgRectTransform;                        ///< The mask's.
    Ref<LoadingProgressCircle> loadingProgressCircleTemplate;  ///< Authored inactive; started once set up.
    Ref<LoadingProgressCircle> currentLoadingProgressCircle;
    Ref<RectTransform> currentLoadingProgressCircleRt;
    Ref<Component> focusedTarget;  ///< The TriggerEvent being aimed at.
    bool reloading = false;        ///< No target can be focused meanwhile.

    /// The object under the sight; its nearest trigger becomes the target unless reloading or already aimed at.
    void focusOnTarget(Ref<Transform> target);
    void loseFocusFromTarget();
    /// The aiming circle filled: fires the target and reloads.
    void shootTarget();
    void reload();

protected:
    void onFirstFrame() override;
    void onUpdate() override;

private:
    /// A duration of the guide point by name; 1.5 s when it has none.
    float guidePointSeconds(const char* field) const;
};

}  // namespace zel::game
