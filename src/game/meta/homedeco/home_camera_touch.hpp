#pragma once
// The home's touch camera: it turns, tilts and zooms the view and passes taps
// on bought items to them.

#include "engine/input/input.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"

#include <cstddef>
#include <vector>

namespace zel {
class Camera;
}  // namespace zel

namespace zel::game {

class FramingCamera;

/// Turns one-finger drags into the framing camera's yaw and pitch, pinches into its paddings, taps into item
/// interactions.
class HomeDecoCameraTouchController : public Script {
public:
    struct TouchInfo {
        Vec2 start, end;
        bool touchDown = false;
        int id = 0;
        float timestamp = 0;
        float touchDownTimestamp = 0;
        bool setTouchDown(bool b);
        bool wasTapped() const;
        Vec2 getTouchPositionRatio() const;
    };
    static void describe(TypeBuilder<HomeDecoCameraTouchController>& type);
    bool inputEnabled = true;
    float horizontalScale = 1, verticalScale = 1, pinchScale = 1;
    Ref<FramingCamera> framingCamera;
    Vec2 pitchRange{-80, 80}, zoomRange{-100, 100}, upZoomRange{-100, 100}, downZoomRange{-100, 100};
    /// One entry per finger id ever seen. Entries are handed out by index: the list grows while they are used.
    std::vector<TouchInfo> touches;
    bool isZoomApplied = false;
    Ref<Camera> camera;
    int layerMask = -1;
    bool lasthit = false;
    bool allowPinchAndMove = true;
    float origianlHorizontalPadding = 0;
    bool originalMultiTouchEnabled = true;

    void handleTouchInput();
    void handleTouch(int id, Vec2 position, TouchPhase phase);
    /// The index in `touches` of the entry for `id`, appended when new.
    size_t getOrCreateTouchInfo(int id);
    /// The index of the first other entry that is down, or -1.
    int getOtherTouchDown(size_t primary) const;
    void handleTouchMoved(size_t info, Vec2 delta);
    void movePitchBy(float d);
    void moveZoomBy(float d);
    void moveYawBy(float d);
    void handleTouchStart(size_t) {}

private:
    void onFirstFrame() override;
    void onEnable() override;
    void onDisable() override;
    void onUpdate() override;
};

}  // namespace zel::game
