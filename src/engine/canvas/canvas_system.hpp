#pragma once
// The canvas's part in the frame. Phase 1: pointer events to the user
// interface. Phase 8: fit each canvas to the screen, run the layouts, and fill
// one draw list per canvas for the renderer, in sort order. Each graphic is
// drawn in hierarchy order; consecutive graphics with the same texture share a
// batch until a mask begins or ends.

#include "engine/canvas/event_system.hpp"
#include "engine/input/input.hpp"
#include "engine/render/draw_list.hpp"
#include "engine/scene/world.hpp"

#include <functional>
#include <vector>

namespace zel {

class Canvas;
class Graphic;
struct UiGeometry;

class CanvasSystem : public WorldSystem {
public:
    /// The world's canvas system, made on first use.
    static CanvasSystem& of(World& world);

    /// Where the screen size and the touches come from. Unset, the screen is 1080 x 1920 and nothing touches it.
    static std::function<IntVec2()> screenSource;
    static std::function<const std::vector<Touch>&()> touchSource;
    static IntVec2 screenSize();

    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);
    /// Enabled canvases that draw lists of their own, lowest sort order first (creation order among equals).
    std::vector<Canvas*> canvases() const;
    /// Of those, the ones on the screen or the ones in the world.
    std::vector<Canvas*> canvases(bool inWorld) const;
    /// The shapes of the enabled masks above a canvas, up to its root canvas, outermost first: what clips a
    /// nested canvas that draws apart.
    static std::vector<const Graphic*> masksAbove(const Canvas& canvas);
    /// The graphic an object masks with: its first enabled one, when it has an enabled mask.
    static const Graphic* maskShape(const Object& object);

    /// Fits every canvas to the screen and runs the layouts; also done before pointer events and drawing.
    void layout();
    /// Rebuilds the draw lists now.
    void buildDrawLists();
    /// One per canvas that draws apart, in drawing order.
    const std::vector<UiDrawList>& drawLists() const { return lists_; }
    EventSystem& events() { return events_; }

    void beginFrame(World& world) override;
    void layout(World& world) override;
    void shutdown(World& world) override;

private:
    void layoutObject(Object& object);
    void drawObject(Object& object, UiDrawList& list, int maskDepth, const Object& listRoot);
    void addGraphic(const Graphic& g, UiDrawList& list, UiBatch::Step step, bool inverted);
    /// A fresh batch at the end of the list, made from a spare one when there is one.
    UiBatch& newBatch(UiDrawList& list);

    std::vector<Ref<Canvas>> canvases_;
    std::vector<UiDrawList> lists_;
    std::vector<UiBatch> spareBatches_;
    float pixelsPerWorldUnit_ = 1;  ///< Of the list being filled.
    EventSystem events_;
};

}  // namespace zel
