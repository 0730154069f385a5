/*
 * Calls Types::get for the blend-shape guide components, from the maps and savers to the lines,
 * points and progress measures. registerGuideTypes runs this together with the other guide groups.
 */
#include "game/game_types.hpp"
#include "game/guide/blendshape/blend_shape_guide_line.hpp"
#include "game/guide/blendshape/blend_shape_guide_point.hpp"
#include "game/guide/blendshape/blend_shape_progress.hpp"
#include "game/guide/blendshape/blend_shape_progress_trigger.hpp"
#include "game/guide/blendshape/blend_shape_weights.hpp"

namespace zel::game {

// The results are dropped, as the calls are made for their effect alone; a component missing from
// this list is not requested here.
void registerBlendShapeGuideTypes() {
    Types::get<BlendShapeMap>();
    Types::get<BlendShapeProgressTrigger>();
    Types::get<BlendShapeModel>();
    Types::get<BlendShapeSavedState>();
    Types::get<BlendShapeSaver>();
    Types::get<SetBlendShapeValue>();
    Types::get<BlendShapeGuideLine>();
    Types::get<TransformGuideLine>();
    Types::get<TransformPositionGuideLine>();
    Types::get<BlendShapeGuidePoint>();
    Types::get<BlendShapeAccumulatedMovementProgressProvider>();
    Types::get<BlendShapeProgressProvider>();
}

}  // namespace zel::game
