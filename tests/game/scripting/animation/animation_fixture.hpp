#pragma once
// What the animation tests share: the toy held still (its animator stepped
// only by hand), a controller of two plain clips written in code, and the
// tally of the kit's tests.

#include "engine/animation/animator.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/scene/object.hpp"
#include "game/scripting/kit/kit_fixture.hpp"

#include <memory>
#include <string>
#include "support/paths.hpp"

namespace zel::game::animation_testing {

class AnimationKitTest : public kit_testing::KitTest {
protected:
    AnimationKitTest() {
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
    }

    /// The toy's animator, stepped only by hand, under a root called Level.
    static constexpr const char* stillToy = R"(
  - {use: figures/toy, name: Toy, set: {"Model:Animator": {enabled: false}}})";

    Animator& animatorOf(Object& root, const char* path = "Toy/Model") {
        return *root.find(path)->getComponent<Animator>();
    }
    /// Seconds into the current clip.
    static float clipTime(const Animator& a) { return a.currentState().normalizedTime * a.currentState().length; }

    /// A controller of states A (2 s, which walks its object forward a unit a second) and `second` (1 s),
    /// and a float parameter Blend; kept for the world's life.
    AnimatorController& twoStates(const std::string& second = "B") {
        auto* c = static_cast<AnimatorController*>(Types::get<AnimatorController>().create());
        world.resources().keep(std::unique_ptr<Entity>(c));
        AnimationClip& walk = clip("A", 2);
        BoneCurve root;
        root.positionTimes = {0, 2};
        root.positions = {{0, 0, 0}, {0, 0, 2}};
        walk.bones.push_back(root);
        c->states = {state("A", walk), state(second, clip(second, 1))};
        AnimatorParameter blend;
        blend.name = "Blend";
        blend.type = AnimatorParameterType::Float;
        c->parameters = {blend};
        return *c;
    }

private:
    AnimationClip& clip(const std::string& name, float length) {
        auto* c = static_cast<AnimationClip*>(Types::get<AnimationClip>().create());
        world.resources().keep(std::unique_ptr<Entity>(c));
        c->setName("clips/" + name);
        c->length = length;
        return *c;
    }
    static AnimatorState state(std::string name, AnimationClip& clip) {
        AnimatorState s;
        s.name = std::move(name);
        s.clip = clip;
        return s;
    }
};

}  // namespace zel::game::animation_testing
