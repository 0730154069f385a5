#include "game/game_types.hpp"
#include "game/guide/ik/ik_bone_orientation.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/guide/ik/ik_guide_point_snapper.hpp"
#include "game/guide/ik/ik_progress_provider.hpp"
#include "game/scripting/util/update_types.hpp"

namespace zel::game {

void registerIkGuideTypes() {
    Types::enumeration<SmoothFollowUpdateType>({"Update", "PhysicsUpdate", "EndOfFrame", "PostUpdate"});
    Types::enumeration<FrameUpdateType>({"Update", "PhysicsUpdate", "EndOFrame", "PostUpdate"});
    Types::get<IKBoneOrientation>();
    Types::get<IKBoneOrientationCache>();
    Types::get<IKProgressProvider>();
    Types::get<IKForceMeasureUsingCrossLine>();
    Types::get<IKGuidePointSnapper>();
    Types::get<IKGuidePoint>();
}

}  // namespace zel::game
