#pragma once
// One-shot setters that level steps enable to change guide points, touch
// planes and the touch reader at a given moment of a level.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

#include <vector>

namespace zel::game {

class GuidePoint;
class TouchPlane;

/// Autocompletes a guide point ten frames after being enabled, every time.
class AutocompleteGuidePoint : public Script {
public:
    static void describe(TypeBuilder<AutocompleteGuidePoint>& type);
    Ref<GuidePoint> guidePoint;
    float duration = 1;           ///< Seconds of the solving animation when not after a short delay.
    bool afterShortDelay = true;  ///< Use the guide point's short autocompletion instead.

private:
    void onEnable() override { start(doAutocomplete()); }
    Routine doAutocomplete();
};

class MakeEasyGuidePointAfterDelay : public Script {
public:
    static void describe(TypeBuilder<MakeEasyGuidePointAfterDelay>& type);
    Ref<GuidePoint> guidePoint;
    float delay = 0;  ///< Game seconds after the first frame.

private:
    void onFirstFrame() override { start(doMakeEasy()); }
    Routine doMakeEasy();
};

class SetAllowAutocomleteGuidePoint : public Script {
public:
    static void describe(TypeBuilder<SetAllowAutocomleteGuidePoint>& type);
    Ref<GuidePoint> guidePoint;
    bool allowAutocomplete = false;

private:
    void onEnable() override;
};

/// Sets the enclosing level's overlapping-touch cancelling.
class SetCancelOverlapingGuidePoints : public Script {
public:
    static void describe(TypeBuilder<SetCancelOverlapingGuidePoints>& type);
    bool cancelOverlappingGuide = true;

private:
    void onEnable() override;
};

class SetGuidePointTouchPaused : public Script {
public:
    static void describe(TypeBuilder<SetGuidePointTouchPaused>& type);
    std::vector<Ref<GuidePoint>> guidePoints;
    bool paused = true;
    bool cancelTouches = true;  ///< Also drop a touch in progress.

private:
    void onEnable() override;
};

class CancelGuidePointTouch : public Script {
public:
    static void describe(TypeBuilder<CancelGuidePointTouch>& type);
    Ref<GuidePoint> guidePoint;

private:
    void onEnable() override;
};

class SetTouchPlaneMovementScale : public Script {
public:
    static void describe(TypeBuilder<SetTouchPlaneMovementScale>& type);
    Ref<TouchPlane> plane;
    float movementScale = 0;

private:
    void onEnable() override;
};

/// Scales the planes of every guide point of the level, a few frames in; planes already lowered keep their scale.
class SetTouchScaleForAllGuidePoints : public Script {
public:
    static void describe(TypeBuilder<SetTouchScaleForAllGuidePoints>& type);
    float touchMovementScale = 1;
    bool ignoreTouchPlanesWithMovementScaleBelowOne = true;  ///< Leave planes below 0.95 alone.

private:
    void onFirstFrame() override { start(doScale()); }
    Routine doScale();
};

/// Switches the device's multi-touch while enabled.
class SetMultiTouchEnabled : public Script {
public:
    static void describe(TypeBuilder<SetMultiTouchEnabled>& type);
    bool multiTouchEnabled = true;
    bool restoreOnDisable = true;
    bool originalValue = false;  ///< The device switch as it was when enabled.

private:
    void onEnable() override;
    void onDisable() override;
};

/// Turns a guide point's object to this object's rotation, leaving its control point where it is.
class ChangeGuidePointRotation : public Script {
public:
    static void describe(TypeBuilder<ChangeGuidePointRotation>& type);
    Ref<GuidePoint> guidePoint;

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
