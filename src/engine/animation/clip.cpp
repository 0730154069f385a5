/*
 * Registers the fields of clips and their curves by name, and derives the short name by which a
 * clip is looked up.
 */
#include "engine/animation/clip.hpp"

namespace zel {

void BoneCurve::describe(TypeBuilder<BoneCurve>& type) {
    // Each channel is a pair of lists, times and values, matched by index.
    type.field("path", &BoneCurve::path)
        .field("positionTimes", &BoneCurve::positionTimes)
        .field("positions", &BoneCurve::positions)
        .field("rotationTimes", &BoneCurve::rotationTimes)
        .field("rotations", &BoneCurve::rotations)
        .field("scaleTimes", &BoneCurve::scaleTimes)
        .field("scales", &BoneCurve::scales)
        .field("interpolation", &BoneCurve::interpolation);
}

void BlendShapeCurve::describe(TypeBuilder<BlendShapeCurve>& type) {
    type.field("path", &BlendShapeCurve::path)
        .field("shape", &BlendShapeCurve::shape)
        .field("times", &BlendShapeCurve::times)
        .field("weights", &BlendShapeCurve::weights);
}

void AnimationClip::describe(TypeBuilder<AnimationClip>& type) {
    type.field("length", &AnimationClip::length)
        .field("loop", &AnimationClip::loop)
        .field("bones", &AnimationClip::bones)
        .field("blendShapes", &AnimationClip::blendShapes);
}

std::string_view AnimationClip::shortName() const {
    std::string_view n = name();
    // The last separator of any of the three kinds wins: "figures/clips/idle" is cut at index 13
    // and gives "idle". Without a separator the whole name is returned. The result is a slice of
    // name(), not a copy.
    size_t cut = n.find_last_of("/#:");  // "figures/toy_model:Wave" is the clip "Wave"
    return cut == std::string_view::npos ? n : n.substr(cut + 1);
}

}  // namespace zel
