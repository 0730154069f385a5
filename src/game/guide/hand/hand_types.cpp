/*
 * Registers the hand's types; the pose names stand in the same order as the enumerators.
 */
#include "game/game_types.hpp"
#include "game/guide/hand/hand.hpp"

namespace zel::game {

void registerHandGuideTypes() {
    Types::enumeration<Hand::Pose>({"Hold", "Grab", "Fist", "Flat", "Pinch", "ThumbsUp", "Scoop", "Point"});
    Types::get<Hand>();
    Types::get<FullBodyIKBoneMapper>();
}

}  // namespace zel::game
