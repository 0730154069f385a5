#pragma once
// Clips and controllers written by hand, and a small rig to play them on:
//
//     Toy (Animator)
//       Hips
//         Arm

#include "engine/animation/animator.hpp"
#include "support/world_test.hpp"

#include <memory>
#include <string>

namespace zel::testing {

class AnimationTest : public WorldTest {
protected:
    /// A clip kept for the life of the world, named like a resource ("clips/<name>").
    AnimationClip& clip(const std::string& name, float length, bool loop = true) {
        auto* c = static_cast<AnimationClip*>(Types::get<AnimationClip>().create());
        world.resources().keep(std::unique_ptr<Entity>(c));
        c->setName("clips/" + name);
        c->length = length;
        c->loop = loop;
        return *c;
    }
    AnimatorController& controller() {
        auto* c = static_cast<AnimatorController*>(Types::get<AnimatorController>().create());
        world.resources().keep(std::unique_ptr<Entity>(c));
        return *c;
    }
    /// A clip turning `path` about Y from 0 to `degrees` over its length.
    AnimationClip& turn(const std::string& name, const std::string& path, float degrees, float length = 1) {
        AnimationClip& c = clip(name, length);
        BoneCurve b;
        b.path = path;
        b.rotationTimes = {0, length};
        b.rotations = {Quat{}, Quat::euler(0, degrees, 0)};
        c.bones.push_back(b);
        return c;
    }
    static AnimatorState state(std::string name, AnimationClip& clip, bool loop = true) {
        AnimatorState s;
        s.name = std::move(name);
        s.clip = clip;
        s.loop = loop;
        return s;
    }
    static AnimatorParameter parameter(std::string name, AnimatorParameterType type) {
        AnimatorParameter p;
        p.name = std::move(name);
        p.type = type;
        return p;
    }
    /// An instant transition, on a condition (`parameter` true or set) or at an exit time.
    static AnimatorTransition transition(std::string from, std::string to, std::string parameter, float exitTime = -1) {
        AnimatorTransition t;
        t.from = std::move(from);
        t.to = std::move(to);
        if (!parameter.empty()) {
            AnimatorCondition k;
            k.parameter = std::move(parameter);
            t.conditions.push_back(k);
        }
        t.exitTime = exitTime;
        t.duration = 0;
        return t;
    }
    Object& rig() {
        return spawn("name: Toy\ncomponents: [Animator]\nchildren: [{name: Hips, children: [{name: Arm}]}]");
    }
    static Animator& animator(Object& o) { return *o.getComponent<Animator>(); }
    static float yaw(Transform& t) {
        float y = t.localEulerAngles().y;
        return y > 180 ? y - 360 : y;
    }
};

}  // namespace zel::testing
