#pragma once
// A trigger on a blend-shape guide line: in range while the line's ratio lies
// within `variance` of `progress`.

#include "game/flow/progress/progress_triggers.hpp"

namespace zel::game {

class BlendShapeGuideLine;

class BlendShapeProgressTrigger : public ProgressTrigger {
public:
    static void describe(TypeBuilder<BlendShapeProgressTrigger>& type);

    float progress = 0;  ///< Centre of the range, as a ratio -1..1.
    float variance = 0;  ///< Half its width; both ends are in range.
    Ref<BlendShapeGuideLine> blendShapeGuide;
    float lastFrameGuideProgress = 0;  ///< A first ratio of 0 is not seen as a change; content relies on it.

private:
    void onUpdate() override;
};

}  // namespace zel::game
