/*
 * Drives an IdleAnimal frame by frame and checks how its happiness is set, fed, drained, saved and
 * turned into a state and a title. The fixture writes small YAML assets, animal() spawns a pen
 * with one animal in it, and step() advances frames of a sixtieth of a second. The tests step once
 * after spawning, so that the animal has started before they set its happiness or feed it.
 */
#include "game/idle/animals.hpp"

#include "engine/canvas/text.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/screens/progress_hud.hpp"
#include "game/idle/item_models.hpp"
#include "game/scripting/follow/constraints.hpp"
#include "idle_fixture.hpp"

namespace zel::game {
namespace {

using State = IdleAnimal::AnimationState;

class Animals : public IdleFixture {
protected:
    Animals() {
        write("parts/pumpkin", "name: Pumpkin\ncomponents: [FoodResource]\n");
        write("parts/crumbs", "name: Crumbs\nscale: [3, 3, 3]\n");
        cow = &asset<IdleAnimalItemModel>("models/cow", R"(asset: IdleAnimalItemModel
id: cow
happinessDuration: 100
foodHappinessIncrease: 0.2
happyTitle: {title: Happy}
hungryTitle: {title: Hungry}
sadTitle: {title: Sad}
)");
        pen = &asset<PurchasableItemModel>("models/pen", "asset: PurchasableItemModel\nid: pen\n");
    }
    /// An animal in its pen, with its bar and mouth; `extra` adds children to the animal.
    IdleAnimal& animal(const std::string& name, int slot, const std::string& extra = "") {
        // Paths such as /Animal/Mouth start at the spawned root. The slot becomes the Indexable
        // index and the end of the save key, as in hapcow2, so animals in one test need different
        // slots. `extra` is pasted in unchanged and must carry the six-space indent of Mouth and
        // Bar.
        Object& o = spawn("name: " + name + R"(
components: [{PurchasableItem: {model: models/pen}}]
children:
  - name: Animal
    components:
      - {IdleAnimal: {model: models/cow, mouth: /Animal/Mouth, eatingEffectTemplate: parts/crumbs,
                      happinessProgressBar: /Animal/Bar:ProgressBar}}
      - {Indexable: {index: )" +
                          std::to_string(slot) + R"(}}
    children:
      - {name: Mouth, position: [0, 1, 2]}
      - name: Bar
        components: [ProgressBar: {title: /Animal/Bar/Title:Text}]
        children: [{name: Title, components: [RectTransform, Text]}]
)" + extra);
        return *o.find("Animal")->getComponent<IdleAnimal>();
    }
    static std::string title(IdleAnimal& a) { return a.object().find("Bar/Title")->getComponent<Text>()->text(); }
    Resource& food(const char* kind = "FoodResource") {
        return *spawn(std::string("name: Bite\ncomponents: [") + kind + "]").getComponent<Resource>();
    }
    IdleAnimalItemModel* cow = nullptr;
    PurchasableItemModel* pen = nullptr;
};

TEST_F(Animals, ANewAnimalStartsSadUnlessItsPenWasJustBought) {
    IdleAnimal& plain = animal("Old", 1);
    step();
    EXPECT_EQ(plain.happiness, 0);
    EXPECT_EQ(plain.getState(), State::Sad);
    EXPECT_EQ(title(plain), "Sad");
    EXPECT_FALSE(Preferences::hasKey("idlearcade:idleanimal:hapcow1"));

    // Buying must come before the animal starts, because the age of the purchase decides its
    // opening happiness. Happiness 0.7 is progress 0.3, or 30 s of the 100 s duration, so the save
    // is the epoch second 1000 less 30, which is 970.
    pen->setPurchased(true);
    IdleAnimal& fresh = animal("Fresh", 2);
    step();
    EXPECT_NEAR(fresh.happiness, 0.7f, 1e-3f);
    EXPECT_EQ(fresh.getState(), State::Happy);
    EXPECT_EQ(title(fresh), "Happy");
    EXPECT_EQ(Preferences::getInt("idlearcade:idleanimal:hapcow2"), 1000 - 30) << "saved as progress 0.3";

    setEpoch(1003);
    IdleAnimal& later = animal("Later", 3);
    step();
    EXPECT_EQ(later.happiness, 0) << "three seconds on, the purchase is no longer fresh";
}

TEST_F(Animals, HappinessPicksTheStateAtItsThresholds) {
    IdleAnimal& a = animal("Cow", 1);
    step();
    Clock::setTimeScale(0);  // no decay between setting and looking
    // Both bounds belong to the upper state: 0.6 is still Happy and 0.3 still Hungry. The values
    // jump up and down, so a state that depended on the one before it would show.
    struct Case {
        float happiness;
        State state;
        const char* title;
    } cases[] = {{0.6f, State::Happy, "Happy"},
                 {0.3f, State::Hungry, "Hungry"},
                 {0.299f, State::Sad, "Sad"},
                 {0.59f, State::Hungry, "Hungry"},
                 {1, State::Happy, "Happy"}};
    for (const Case& c : cases) {
        a.happiness = c.happiness;
        step();
        EXPECT_EQ(a.getState(), c.state) << c.happiness;
        EXPECT_EQ(title(a), c.title) << c.happiness;
    }
    Clock::setTimeScale(1);
    a.happiness = 0.5f;
    step(60);
    EXPECT_NEAR(a.happiness, 0.49f, 1e-3f) << "a hundredth a second for a 100 s duration";
}

TEST_F(Animals, FoodIsEatenAndCappedAtFullWhileMoneyIsRefused) {
    IdleAnimal& a = animal("Cow", 1);
    step();
    a.happiness = 0.95f;
    Resource& money = food("MoneyResource");
    EXPECT_FALSE(a.canAddResource(money));
    a.addResource(money);
    EXPECT_FALSE(money.holder) << "money is ignored";

    Resource& bite = food();
    ASSERT_TRUE(a.canAddResource(bite));
    a.addResource(bite);
    EXPECT_EQ(a.happiness, 1) << "0.95 + 0.2 stops at full";
    EXPECT_EQ(bite.holder.get(), &a);
    EXPECT_TRUE(a.resources.empty()) << "eaten, not kept";
    EXPECT_EQ(Preferences::getInt("idlearcade:idleanimal:hapcow1"), 1000) << "full happiness is progress 0 now";
    EXPECT_EQ(a.getState(), State::Eating);
    // The title follows happiness, here 1, and not the Eating state.
    EXPECT_EQ(title(a), "Happy");
    Object& mouth = *a.object().find("Mouth");
    // Counted from the feed, 12 frames are 0.2 s, 18 are 0.3 s and 32 are 0.53 s, which brackets
    // the crumbs at 0.25 s and the food's removal at 0.5 s.
    step(12);
    EXPECT_EQ(mouth.transform().childCount(), 0u);
    step(6);
    ASSERT_EQ(mouth.transform().childCount(), 1u) << "the crumbs come a quarter second in";
    EXPECT_EQ(mouth.transform().child(0).localScale(), Vec3(3, 3, 3));
    Ref<Object> eaten = &bite.object();
    step(14);
    EXPECT_FALSE(eaten) << "the food is gone half a second after the feed";
    EXPECT_FALSE(money.object().pendingDestruction());
}

TEST_F(Animals, AnEatingSpellLastsThreeSecondsFromItsFirstFeed) {
    IdleAnimal& a = animal("Cow", 1);
    step();
    a.addResource(food());
    step(60);
    a.addResource(food());
    EXPECT_EQ(a.getState(), State::Eating);
    // 60 + 115 frames are 2.92 s after the first feed, and ten more make 3.08 s. Two feeds of 0.2
    // give at most 0.4, and a drain of a hundredth a second cannot bring that below 0.3 in this
    // time.
    step(115);
    EXPECT_TRUE(a.isEating()) << "just before 3 s";
    step(10);
    EXPECT_FALSE(a.isEating()) << "the second feed does not draw the spell out";
    EXPECT_EQ(a.getState(), State::Hungry) << "0.4 of happiness shows as hungry";
    // By now three seconds have passed since the second feed too, and that must not bring the
    // spell back.
    step(60);
    EXPECT_FALSE(a.isEating());
}

TEST_F(Animals, TheBarTurnsToTheCameraWhileTheAnimalsBodyIsSeen) {
    spawn("name: Eye\ntag: MainCamera\nposition: [0, 0, -10]\ncomponents: [Camera]");
    IdleAnimal& a = animal("Cow", 1, R"(      - {name: Facing, components: [{FaceCamera: {continuous: true}}]}
      - {name: Body, components: [SkinnedMeshRenderer]}
)");
    step();
    // The animal hands its skinned renderer to the FaceCamera below it when it starts, though the
    // yaml names none.
    auto* facing = a.object().find("Facing")->getComponent<FaceCamera>();
    EXPECT_EQ(facing->optionalRenderer.get(), a.object().find("Body")->getComponent<SkinnedMeshRenderer>());

    IdleAnimal& bare = animal("Bare", 2);
    step();
    EXPECT_EQ(bare.getState(), State::Sad) << "no camera-facing part is only a warning";
    EXPECT_EQ(errors(), 0);
}

}  // namespace
}  // namespace zel::game
