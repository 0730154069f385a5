#include "game/game_types.hpp"
#include "game/guide/points/control_point_transformation.hpp"
#include "game/guide/points/guide_point.hpp"
#include "game/guide/points/guide_point_sprite.hpp"
#include "game/guide/points/progress_behaviors.hpp"

namespace zel::game {

void registerPointsTypes() {
    Types::get<GuidePoint>();
    Types::get<GuidePointProgressProviderBehavior>();
    Types::get<VicinityGuidePointProgressProviderBehavior>();
    Types::get<CrossLineGuidePointProgressProviderBehavior>();
    Types::get<AnimatorBonePinGuidePointProgressProviderBehavior>();
    Types::get<AutocompletedGuidePointsProgressProvider>();
    Types::get<GuidePointSprite>();
    Types::get<GuidePointGradientCustomizer>();
    Types::get<ControlPointTransformation>();
}

}  // namespace zel::game
