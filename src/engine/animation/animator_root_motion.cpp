// Root motion: how far the clips move the animator's own object, handed to a hook on it or applied.
#include "engine/animation/animator.hpp"

#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"

#include <algorithm>
#include <cmath>

namespace zel {

Vec3 Animator::rootPosition() const { return transform().position() + deltaPosition_; }

void Animator::clipMotion(int state, float from, float to, Vec3& move, Quat& turn) const {
    // The root's motion between two unwrapped times, relative to its own frame at `from`: a clip that walks
    // forward moves the object along its facing, loop after loop.
    move = {};
    turn = {};
    const AnimationClip* clip = clipOf(state);
    const BoneCurve* curve = clip ? rootCurve(*clip) : nullptr;
    if (!curve || clip->length <= 0 || from == to) return;
    auto pos = [&](float t) {
        return curve->positions.empty() ? Vec3{}
                                        : sampleVec3(curve->positionTimes, curve->positions, t, curve->interpolation);
    };
    auto rot = [&](float t) {
        return curve->rotations.empty() ? Quat{}
                                        : sampleQuat(curve->rotationTimes, curve->rotations, t, curve->interpolation);
    };
    auto piece = [&](float a, float b) {
        Quat ra = rot(a).inverse();
        move += turn * (ra * (pos(b) - pos(a)));
        turn = turn * (ra * rot(b));
    };
    float length = clip->length;
    float lo = std::min(from, to), hi = std::max(from, to);
    if (!bound_->states[size_t(state)].loop) {
        piece(std::clamp(lo, 0.0f, length), std::clamp(hi, 0.0f, length));
    } else {
        double first = std::floor(double(lo) / length), last = std::floor(double(hi) / length);
        // Past a thousand loops in one step the rest is dropped: no frame is that long.
        for (double k = first; k <= last && k - first < 1000; ++k) {
            float a = k == first ? float(lo - k * length) : 0.0f;
            float b = k == last ? float(hi - k * length) : length;
            if (b > a) piece(a, b);
        }
    }
    if (to < from) {
        turn = turn.inverse();
        move = turn * -move;
    }
}

void Animator::rootMotion(const Playing& was, const Playing& wasNext) {
    Vec3 move, nextMove;
    Quat turn, nextTurn;
    clipMotion(was.state, was.time, current_.time, move, turn);
    if (wasNext.state >= 0) {
        clipMotion(wasNext.state, wasNext.time, next_.time, nextMove, nextTurn);
        float w = transitionProgress();
        move = Vec3::lerpUnclamped(move, nextMove, w);
        turn = Quat::slerp(turn, nextTurn, w);
    }
    Transform& self = transform();
    deltaPosition_ = self.rotation() * move;
    deltaRotation_ = turn;
    // A component on this object that answers root motion takes it instead.
    bool taken = false;
    for (size_t i = 0; i < object().componentCount(); ++i)
        if (ComponentHooks::rootMotion(object().component(i))) taken = true;
    if (taken || !applyRootMotion) return;
    self.translate(deltaPosition_, Space::World);
    self.setRotation(self.rotation() * deltaRotation_);
}

}  // namespace zel
