/*
 * Tests a guide line's ratio against a range on each update and passes the result on when the
 * ratio has changed.
 */
#include "game/guide/blendshape/blend_shape_progress_trigger.hpp"

#include "game/guide/blendshape/blend_shape_guide_line.hpp"

namespace zel::game {

void BlendShapeProgressTrigger::describe(TypeBuilder<BlendShapeProgressTrigger>& type) {
    type.field("progress", &BlendShapeProgressTrigger::progress)
        .field("variance", &BlendShapeProgressTrigger::variance)
        .field("blendShapeGuide", &BlendShapeProgressTrigger::blendShapeGuide)
        .runTimeField("lastFrameGuideProgress", &BlendShapeProgressTrigger::lastFrameGuideProgress);
}

void BlendShapeProgressTrigger::onUpdate() {
    if (!blendShapeGuide) return;
    float ratio = blendShapeGuide->getRatio();
    // A change to progress or variance alone therefore takes effect once the ratio next differs.
    if (ratio == lastFrameGuideProgress) return;
    lastFrameGuideProgress = ratio;
    setInRange(progress - variance <= ratio && ratio <= progress + variance);
}

}  // namespace zel::game
