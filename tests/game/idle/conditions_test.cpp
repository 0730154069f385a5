/*
 * Checks the conditions that unlock parts of a farm, and EnableOnCondition, which polls one of
 * them and switches a hidden object on. A condition answers two questions: evaluate() tells
 * whether it holds now, cancel() whether waiting for it has come to an end. The models made in the
 * constructor are the shared state: tests change purchases, counts or progress there and the
 * conditions read them. farm() builds the whole poller setup, while condition() makes a lone
 * condition that is asked directly.
 */
#include "game/idle/conditions.hpp"

#include "engine/scene/world.hpp"
#include "game/idle/item_models.hpp"
#include "idle_fixture.hpp"

namespace zel::game {
namespace {

class Conditions : public IdleFixture {
protected:
    Conditions() {
        meadow =
            &asset<PurchasableItemModel>("models/meadow", "asset: PurchasableItemModel\nid: meadow\ninitialCount: 9\n");
        barn = &asset<PurchasableItemModel>("models/barn", "asset: PurchasableItemModel\nid: barn\n");
        wave = &asset<IdleArcadeCustomActionItemModel>("models/wave",
                                                       "asset: IdleArcadeCustomActionItemModel\nid: wave\n");
        plot = &asset<ResourceSpawnerItemModel>(
            "models/plot", "asset: ResourceSpawnerItemModel\nid: pumpkins\nspawningDuration: 100\n");
    }

    /// A farm with a hidden area and a poller that reveals it on the given condition components.
    Object& farm(const std::string& conditions, const std::string& condition, const std::string& more = "") {
        // `conditions` goes into the Poller's component list and needs a six-space indent; `more`
        // adds children beside the Poller and needs two. Paths in all of them start at the Farm
        // root.
        return spawn(
            "name: Farm\nchildren:\n  - {name: Area, active: false}\n  - {name: Slot, components: "
            "[{Indexable: {index: 4}}]}\n" +
            more + "  - name: Poller\n    components:\n" + conditions +
            "      - EnableOnCondition: {enabledSceneObject: /Area, condition: " + condition + "}\n");
    }
    // Looks at direct children by name and gives null when there is none, which is how the tests
    // see that the poller has removed its own object.
    static Object* child(Object& root, const std::string& name) {
        for (size_t i = 0; i < root.transform().childCount(); ++i)
            if (root.transform().child(i).object().name() == name) return &root.transform().child(i).object();
        return nullptr;
    }
    template <class T>
    T& condition(const std::string& yaml) {
        return *spawn("name: C\ncomponents: [" + yaml + "]").getComponent<T>();
    }

    PurchasableItemModel* meadow;
    PurchasableItemModel* barn;
    IdleArcadeCustomActionItemModel* wave;
    ResourceSpawnerItemModel* plot;
};

TEST_F(Conditions, BothBoughtRevealsTheAreaAlthoughTheFirstPurchaseAlreadyEndedItsOwnWait) {
    Object& root =
        farm("      - AndCondition: {conditions: ['/Meadow:PurchasedCondition', '/Barn:PurchasedCondition']}\n",
             "/Poller:AndCondition",
             "  - {name: Meadow, components: [{PurchasedCondition: {model: models/meadow}}]}\n"
             "  - {name: Barn, components: [{PurchasedCondition: {model: models/barn}}]}\n");
    step();
    meadow->setPurchased(true);
    // 40 frames exceed the half-second poll of 30, so at least one poll has seen the meadow bought
    // and the barn not. The 31 frames further down are one poll plus a frame of slack.
    step(40);
    ASSERT_NE(child(root, "Poller"), nullptr) << "one bought item does not end the wait for both";
    EXPECT_FALSE(child(root, "Area")->activeSelf());
    barn->setPurchased(true);
    step(31);
    EXPECT_TRUE(child(root, "Area")->activeSelf());
    step(31);
    EXPECT_EQ(child(root, "Poller"), nullptr) << "removed on the poll after the reveal";
}

TEST_F(Conditions, CombinationsHoldAndCancelByTheirChildren) {
    // No child can fail an empty And, so it holds. No child can satisfy an empty Or, so waiting
    // for it is pointless and it cancels.
    auto& none = condition<AndCondition>("AndCondition");
    EXPECT_TRUE(none.evaluate());
    EXPECT_FALSE(none.cancel());
    auto& nothing = condition<OrCondition>("OrCondition");
    EXPECT_FALSE(nothing.evaluate());
    EXPECT_TRUE(nothing.cancel());

    Object& c = spawn(
        "name: Pair\nchildren:\n  - {name: A, components: [{PurchasedCondition: {model: models/meadow}}]}\n"
        "  - {name: B, components: [{PurchasedCondition: {model: models/barn, mustBePurchased: false}}]}\n"
        "components:\n  - AndCondition: {conditions: ['/A:PurchasedCondition', '/B:PurchasedCondition']}\n"
        "  - OrCondition: {conditions: ['/A:PurchasedCondition', '/B:PurchasedCondition']}\n");
    auto& both = *c.getComponent<AndCondition>();
    auto& either = *c.getComponent<OrCondition>();
    EXPECT_FALSE(both.evaluate());
    EXPECT_TRUE(either.evaluate());
    EXPECT_FALSE(either.cancel());
    // A purchase counts as final, so A has settled, while B, which wants the barn unbought, has
    // not. The And goes on waiting because its settled child holds; the Or goes on because B can
    // still change.
    meadow->setPurchased(true);
    EXPECT_TRUE(both.evaluate());
    EXPECT_FALSE(both.cancel());
    EXPECT_FALSE(either.cancel());
    barn->setPurchased(true);
    EXPECT_FALSE(both.evaluate());
    EXPECT_TRUE(both.cancel()) << "the barn can never be unbought again";
    EXPECT_TRUE(either.evaluate());
    // Holding and cancelling can be true together: both children are settled, and A holds. A
    // caller has to ask evaluate() before it gives up on cancel().
    EXPECT_TRUE(either.cancel());
}

TEST_F(Conditions, ACountIsComparedExactlyWithItsThreshold) {
    using S = ArithmeticComparisonSign;
    auto& c = condition<CountThresholdCondition>("{CountThresholdCondition: {model: models/meadow, threshold: 9}}");
    struct Case {
        S sign;
        int count;
        bool holds;
    };
    for (Case k :
         {Case{S::Equal, 9, true}, Case{S::Equal, 10, false}, Case{S::GreaterThan, 9, false},
          Case{S::GreaterThanOrEqual, 9, true}, Case{S::LessThan, 8, true}, Case{S::LessThanOrEqual, 10, false}}) {
        c.operation = k.sign;
        meadow->setCount(k.count);
        EXPECT_EQ(c.evaluate(), k.holds) << int(k.sign) << " " << k.count;
        // A count can move either way, so even a failed comparison leaves the wait open.
        EXPECT_FALSE(c.cancel());
    }
}

TEST_F(Conditions, SlotProgressCountsOnlyOnceSavedAndItsChangeFromTheSecondLookOn) {
    Object& o = spawn(
        "name: Plot\ncomponents:\n  - {Indexable: {index: 4}}\n"
        "  - {IndexableProgressCondition: {model: models/plot, indexable: '/:Indexable', threshold: 0.3, "
        "operation: GreaterThanOrEqual, change: true}}\n");
    auto& c = *o.getComponent<IndexableProgressCondition>();
    EXPECT_FALSE(c.evaluate());
    EXPECT_EQ(c.lastProgress, -1) << "an unsaved slot leaves it alone";
    // Saved at second 1000, a progress of 0.5 grows by 0.01 a second over the 100 s duration. At
    // 1010 it is 0.6, a change of 0.1 and under the threshold of 0.3; at 1050 it is 1.0, at least
    // 0.4 more than before. With `change` off the progress itself is compared, and 1 equals 1.
    plot->setSpawningProgress(4, 0.5f);
    EXPECT_TRUE(c.evaluate()) << "the first look compares the progress itself";
    EXPECT_NEAR(c.lastProgress, 0.5f, 1e-6);
    setEpoch(1010);
    EXPECT_FALSE(c.evaluate()) << "0.1 since the last look";
    setEpoch(1050);
    EXPECT_TRUE(c.evaluate());
    c.change = false;
    c.operation = ArithmeticComparisonSign::Equal;
    c.threshold = 1;
    EXPECT_TRUE(c.evaluate());
}

TEST_F(Conditions, ACustomActionCountsOnceDoneAndARecentOneOnlyForTwoSecondsAfterItWasSeenUndone) {
    auto& any = condition<CustomActionCondition>("{CustomActionCondition: {model: models/wave}}");
    auto& recent =
        condition<CustomActionCondition>("{CustomActionCondition: {model: models/wave, mustBeRecent: true}}");
    step(30);
    EXPECT_FALSE(any.evaluate());
    EXPECT_FALSE(recent.evaluate());
    EXPECT_GT(recent.lastTickSinceActionWasFalse, 0);
    spawn("name: Wave\ncomponents: [{TriggerIdleArcadeCustomAction: {model: models/wave}}]");
    step();
    EXPECT_EQ(Preferences::getInt("idlearcade:visible:wave"), 1);
    EXPECT_TRUE(any.evaluate());
    EXPECT_TRUE(recent.evaluate());
    // With the step before, 121 frames have passed since the action was last seen undone, just
    // over the two seconds.
    step(120);
    EXPECT_FALSE(recent.evaluate());
    EXPECT_TRUE(any.evaluate());

    auto& nextVisit =
        condition<CustomActionCondition>("{CustomActionCondition: {model: models/wave, mustBeRecent: true}}");
    EXPECT_FALSE(nextVisit.evaluate()) << "done before it was ever seen undone";
}

TEST_F(Conditions, ARevealPollsEveryHalfSecondAndRemovesItselfOnceItsObjectIsOn) {
    Object& root = farm("      - CountThresholdCondition: {model: models/meadow, threshold: 0}\n",
                        "/Poller:CountThresholdCondition");
    step(60);
    EXPECT_FALSE(child(root, "Area")->activeSelf());
    meadow->setCount(0);
    // The cap of 40 frames keeps a reveal that never comes from looping forever; 31 is the 30
    // frames of a poll and one of slack.
    int frames = 0;
    while (!child(root, "Area")->activeSelf() && frames < 40) step(), ++frames;
    EXPECT_LE(frames, 31) << "seen within half a second";
    step(29);
    ASSERT_NE(child(root, "Poller"), nullptr) << "until the next poll";
    step(2);
    EXPECT_EQ(child(root, "Poller"), nullptr);
    EXPECT_EQ(errors(), 0);
}

TEST_F(Conditions, ARevealEndsOnItsFirstFrameWhenItsObjectIsOnOrItsConditionCannotHold) {
    struct Case {
        const char* what;
        std::string conditions, condition;
        bool areaOn, bought, revealed;
    };
    // The Probe sits outside the Poller, so it outlives the Poller's removal and its lastProgress
    // can still be read.
    const std::string probe =
        "  - {name: Probe, components: [{IndexableProgressCondition: {model: models/plot, indexable: "
        "'/Slot:Indexable', "
        "operation: GreaterThan}}]}\n";
    // A purchase from an earlier visit both holds and cancels and must still reveal, so evaluate()
    // counts before cancel(). With mustBePurchased false the same purchase cancels without
    // holding, and the area stays hidden.
    std::vector<Case> cases = {
        {"already on, not evaluated", "", "/Probe:IndexableProgressCondition", true, false, true},
        {"empty or", "      - OrCondition\n", "/Poller:OrCondition", false, false, false},
        {"bought in an earlier visit", "      - PurchasedCondition: {model: models/meadow}\n",
         "/Poller:PurchasedCondition", false, true, true},
        {"shown only until bought", "      - PurchasedCondition: {model: models/meadow, mustBePurchased: false}\n",
         "/Poller:PurchasedCondition", false, true, false},
    };
    // Without a saved progress an evaluation would leave lastProgress at -1 as well, and the check
    // below would prove nothing.
    plot->setSpawningProgress(4, 0.5f);
    for (auto& c : cases) {
        meadow->setPurchased(c.bought);
        Object& root = farm(c.conditions, c.condition, probe);
        child(root, "Area")->setActive(c.areaOn);
        step();
        EXPECT_EQ(child(root, "Area")->activeSelf(), c.revealed) << c.what;
        EXPECT_EQ(child(root, "Poller"), nullptr) << c.what;
        EXPECT_EQ(child(root, "Probe")->getComponent<IndexableProgressCondition>()->lastProgress, -1) << c.what;
    }
    Object& until = farm("      - PurchasedCondition: {model: models/barn, mustBePurchased: false}\n",
                         "/Poller:PurchasedCondition");
    step();
    EXPECT_TRUE(child(until, "Area")->activeSelf()) << "shown while not bought";
}

TEST_F(Conditions, AMisplacedOrIncompleteRevealIsLoggedAndTakesNothingWithIt) {
    // This poller stands above the object it is to enable, so removing its own object, as it does
    // elsewhere, would take Hidden along. It has to drop just its component. Bare's two
    // components, which name nothing to work on, account for the other two errors.
    Object& inside = spawn(
        "name: Area\nactive: true\nchildren:\n  - {name: Hidden, active: false}\ncomponents:\n"
        "  - OrCondition\n  - EnableOnCondition: {enabledSceneObject: /Hidden, condition: '/:OrCondition'}\n");
    Object& bare = spawn("name: Bare\ncomponents: [EnableOnCondition, TriggerIdleArcadeCustomAction]");
    step(2);
    EXPECT_EQ(errors(), 3);
    EXPECT_EQ(inside.transform().childCount(), 1u);
    EXPECT_FALSE(inside.pendingDestruction());
    EXPECT_EQ(inside.getComponent<EnableOnCondition>(), nullptr);
    EXPECT_FALSE(bare.pendingDestruction());
}

}  // namespace
}  // namespace zel::game
