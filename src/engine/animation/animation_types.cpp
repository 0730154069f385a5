#include "engine/animation/clip.hpp"
#include "engine/engine_types.hpp"

namespace zel {

void registerAnimationTypes() {
    Types::get<AnimationClip>();
    Types::enumeration<Interpolation>({"Linear", "Step"});
}

}  // namespace zel
