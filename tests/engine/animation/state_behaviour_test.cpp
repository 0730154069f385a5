/*
 * Builds an animator controller from YAML files in a temporary folder and checks that the
 * behaviours named on its states run when a state is entered. The fixture writes the clips and the
 * controller and hands the folder to the world; a test then spawns an object, steps frames and
 * flips the Walking parameter. What ran shows in the character's status fields and in a static
 * counter raised by a behaviour defined here.
 */
#include "engine/animation/character_controller.hpp"

#include "animation_fixture.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/scene/object.hpp"
#include "support/temp_folder.hpp"

namespace zel::testing {
namespace {

/// Counts the entries of the states it is attached to.
class EntryCounter : public StateBehaviour {
public:
    static void describe(TypeBuilder<EntryCounter>& type) { type.field("step", &EntryCounter::step); }
    // Static because the animator makes the behaviour from the controller file and the tests hold
    // no pointer to it. The count outlives a test, so the fixture's constructor sets it back to 0.
    static inline int entries = 0;
    int step = 1;

private:
    void onStateEnter(Animator&, const AnimatorStateInfo& state) override {
        EXPECT_TRUE(state.isName("Walk"));
        entries += step;
    }
};

class StateBehaviours : public AnimationTest {
protected:
    StateBehaviours() {
        // Called for its effect: the controller names EntryCounter as plain text, so the type must
        // be known before that file is loaded.
        Types::get<EntryCounter>();
        EntryCounter::entries = 0;
        content.write("clips/idle.yaml", R"(asset: AnimationClip
length: 1
bones: [{path: Hips, rotationTimes: [0, 1], rotations: [[0, 0, 0], [0, 90, 0]]}]
)");
        content.write("clips/walk.yaml", "asset: AnimationClip\nlength: 0.5\n");
        content.write("figures/toy.yaml", R"(asset: AnimatorController
parameters: [{name: Walking, type: Bool}]
states:
  - {name: Idle, clip: clips/idle, behaviours: [SetIdleStatusForCharacter]}
  - name: Walk
    clip: clips/walk
    behaviours: [SetWalkingStatusForCharacter, EntryCounter: {step: 10}]
transitions:
  - {from: Idle, to: Walk, conditions: [{parameter: Walking}], duration: 0.1}
  - {from: Walk, to: Idle, conditions: [{parameter: Walking, mode: IfNot}], duration: 0.1}
)");
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    TempFolder content;
};

TEST_F(StateBehaviours, RunOnEntryAndSetTheCharactersStatus) {
    // The status starts as RUNNING and IDLE3, so finding IDLE and IDLE1 after one step proves that
    // the Idle state's behaviour wrote both fields. The Animator sits on Body and the character on
    // its parent, so the behaviour has to look beyond its own object.
    Object& toy = spawn(R"(
name: Toy
components: [{DrovakSimpleCharacterControllerV2: {CurrentCharacterStatus: RUNNING, CurrentIdlePhase: IDLE3}}]
children:
  - name: Body
    components: [{Animator: {controller: figures/toy}}]
    children: [{name: Hips}]
)");
    auto& character = *toy.getComponent<DrovakSimpleCharacterControllerV2>();
    Animator& anim = *toy.child(0).getComponent<Animator>();
    step();
    EXPECT_EQ(character.CurrentCharacterStatus, CharacterStatus::IDLE);
    EXPECT_EQ(character.CurrentIdlePhase, IdlePhase::IDLE1);
    EXPECT_EQ(anim.currentClip()->shortName(), "idle");
    step(30);
    // One step above plus these thirty make 31 frames of 1/60 s, and 90 degrees * 31/60 = 46.5.
    EXPECT_NEAR(yaw(*toy.transform().find("Body/Hips")), 46.5f, 0.1f) << "the clip read from its file plays";

    anim.setBool("Walking", true);
    step(60);
    EXPECT_EQ(character.CurrentCharacterStatus, CharacterStatus::WALKING);
    // One entry times the step of 10 from the file; the default step would give 1. The sixty
    // frames run past the half-second clip, so a call per frame or per loop would give more.
    EXPECT_EQ(EntryCounter::entries, 10) << "once per entry, with its own fields";
    anim.setBool("Walking", false);
    step(30);
    EXPECT_EQ(character.CurrentCharacterStatus, CharacterStatus::IDLE);
    EXPECT_EQ(errors(), 0);
}

TEST_F(StateBehaviours, AnUnknownBehaviourIsAContentFault) {
    content.write("figures/bad.yaml",
                  "asset: AnimatorController\nstates: [{name: A, behaviours: [SetWalkingStatus]}]\n");
    // A fresh ContentFolder is needed because the fixture's one listed its files before bad.yaml
    // was written.
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    auto faults = world.resources().check("figures/bad");
    ASSERT_EQ(faults.size(), 1u);
    EXPECT_NE(faults[0].line.find("figures/bad.yaml:2:"), std::string::npos) << faults[0].line;
    EXPECT_NE(faults[0].line.find("unknown state behaviour 'SetWalkingStatus'"), std::string::npos) << faults[0].line;
}

}  // namespace
}  // namespace zel::testing
