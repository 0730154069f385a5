#include "engine/animation/clip.hpp"

namespace zel {

void AnimationClip::describe(TypeBuilder<AnimationClip>& type) {
    type.field("length", &AnimationClip::length).field("loop", &AnimationClip::loop);
}

}  // namespace zel
