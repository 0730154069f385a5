/*
 * Drives the home decoration screen, its purchasable items and its touch camera inside a simulated
 * world whose objects are built from inline YAML. Coins, purchases and the all-bought flag travel
 * through Preferences, which an in-memory store backs, so a test can seed a balance or an earlier
 * purchase before it spawns anything. A typical test spawns bank, pack and house, steps some
 * frames so the components start, then buys and reads the result back from item, screen, coins and
 * pack. The camera tests queue raw input events and step frames to have them delivered.
 */
#include "game/meta/homedeco/home_deco.hpp"
#include "game/meta/homedeco/home_camera_touch.hpp"
#include "game/meta/homedeco/home_deco_canvas.hpp"

#include "engine/animation/animator.hpp"
#include "engine/input/input.hpp"
#include "engine/input/input_system.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/scene/clock.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/scripting/camera/framing_camera.hpp"
#include "support/world_test.hpp"

#include <string>

namespace zel::game {
namespace {

class Home : public zel::testing::WorldTest {
protected:
    Home() : store(PreferenceStore::inMemory()) {
        // Preferences is given a raw pointer while the fixture keeps ownership, so the destructor
        // must detach it before the store member is destroyed.
        Preferences::install(store.get());
        Input::reset();
    }
    ~Home() override {
        Preferences::install(nullptr);
        Input::reset();
    }

    CurrencyManager& bank(int coins) {
        // The balance has to be stored before the manager is spawned, because the manager starts
        // from the stored count.
        Preferences::setInt("CurrencyCount", coins);
        return *spawn("name: Bank\ncomponents: [CurrencyManager]").getComponent<CurrencyManager>();
    }
    HomeDecoLevelManager& pack() {
        return *spawn("name: HomePack\ncomponents: [{HomeDecoLevelManager: {name: Home}}]")
                    .getComponent<HomeDecoLevelManager>();
    }
    /// A home with `count` items priced 100 each, ids i0, i1...; the screen offers them in that order.
    HomeDecoLevel& home(int count) {
        // For a count of 2, refs becomes "/Items/I0:HomeDecoItem, /Items/I1:HomeDecoItem". The
        // same text fills the lists of both the level and the canvas, which keeps their order
        // identical.
        std::string refs, children;
        for (int i = 0; i < count; ++i) {
            std::string n = "I" + std::to_string(i);
            refs += (i ? ", " : "") + std::string("/Items/") + n + ":HomeDecoItem";
            // The six leading spaces place each item under the children list of Items in the YAML
            // below. Changing the nesting there means changing it here too.
            children += "      - name: " + n + "\n        components: [{HomeDecoItem: {id: i" + std::to_string(i) +
                        ", price: 100, pole: /Items/" + n + "/Pole, items: [/Items/" + n + "/Thing]}}]\n" +
                        "        children: [{name: Pole}, {name: Thing}]\n";
        }
        // Arrow starts inactive, so a test that finds it active knows that the level switched it
        // on.
        std::string yaml = "name: House\ncomponents:\n  - HomeDecoLevel: {items: [" + refs +
                           "], arrowHint: /Arrow, man: /Man:Animator, corgi: /Corgi:Animator}\n"
                           "children:\n  - {name: Arrow, active: false}\n"
                           "  - {name: Man, components: [Animator]}\n  - {name: Corgi, components: [Animator]}\n"
                           "  - name: Items\n    children:\n" +
                           children +
                           "  - name: Screen\n    components:\n      - RectTransform\n"
                           "      - HomeDecoCanvas: {items: [" +
                           refs +
                           "], itemUiContainer: /Screen/Buttons, itemUiTemplate: /Screen/Button:HomeDecoItemUI}\n"
                           "    children:\n      - {name: Buttons, components: [RectTransform]}\n"
                           "      - name: Button\n        active: false\n"
                           "        components: [RectTransform, HomeDecoItemUI]\n"
                           "        children: [{name: Badge, active: false, components: [ExclamationMarkSprite]}]\n";
        HomeDecoLevel& level = *spawn(yaml).getComponent<HomeDecoLevel>();
        return level;
    }
    HomeDecoItem& item(HomeDecoLevel& level, int i) { return *level.items[size_t(i)]; }
    /// Which items have buy buttons, as "0 1 2".
    static std::string offered(const HomeDecoCanvas& screen) {
        std::string out;
        // Empty slots, buttons without an item and bought items are passed over, and the leading
        // "i" of an id is cut. Unbought i1, i3 and i4 give "1 3 4".
        for (auto& ui : screen.itemUis)
            if (ui && ui->item && !ui->item->isPurchased()) out += (out.empty() ? "" : " ") + ui->item->id.substr(1);
        return out;
    }
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(Home, TheBadgeRisesAtWholeMultiplesOf300AndFallsBelowIt) {
    HomeDecoLevelManager& home = pack();
    CurrencyManager& coins = bank(0);
    step();
    // 650 and 350 are both above 300 and neither is a multiple of it. They differ only in what
    // came before: the badge raised at 600 survives 650, while the one dropped at 299 stays down
    // at 350. The order of the rows therefore matters.
    struct Case {
        int balance;
        bool badge;
    } cases[] = {{600, true}, {650, true}, {299, false}, {350, false}, {900, true}};
    for (auto& c : cases) {
        // Adds the difference to the current count, which may be negative: going from 650 to 299
        // adds -351.
        coins.addCurrency(c.balance - coins.count);
        EXPECT_EQ(home.exclamationMark, c.badge) << c.balance;
    }
    home.handleAllItemsPurchaed();
    EXPECT_TRUE(PersistenceUtils::getBool("homedecoalldone", false));
    EXPECT_FALSE(store->dirty()) << "the all-bought flag is saved at once";
    // This takes the balance from 900 to 1200, a whole multiple that would otherwise raise the
    // badge, so the result below comes from the all-bought flag.
    coins.addCurrency(300);
    EXPECT_FALSE(home.exclamationMark) << "nothing left to buy";
    EXPECT_FALSE(home.isSomeItemAvailableForPurchase(300));
}

TEST_F(Home, ItemsAreOfferedFiveAtATimeAndTheNextBlockComesWithTheLastPurchase) {
    bank(10000);
    pack();
    // Eight items make one block of five, 0 to 4, and a rest of three, 5 to 7.
    HomeDecoLevel& level = home(8);
    step(2);
    HomeDecoCanvas& screen = *level.canvas;
    EXPECT_EQ(offered(screen), "0 1 2 3 4");
    for (int i = 5; i < 8; ++i) EXPECT_FALSE(item(level, i).pole->object().activeSelf()) << i;
    EXPECT_TRUE(level.arrowHint->activeSelf());
    step(60);  // a timestamp of 0 is "never": buy after the game clock has started
    // Four purchases out of five must not bring the next block, however many coins are left.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(item(level, i).tryPurchase());
    EXPECT_EQ(offered(screen), "4");
    // The list still has five entries after four purchases, so its size is no count of what is for
    // sale; that is why offered() filters.
    EXPECT_EQ(screen.itemUis.size(), 5u);
    ASSERT_TRUE(item(level, 4).tryPurchase());
    EXPECT_EQ(offered(screen), "5 6 7") << "the next block appears with the last purchase of this one";
    for (int i = 5; i < 8; ++i) EXPECT_TRUE(item(level, i).pole->object().activeSelf()) << i;
    EXPECT_EQ(CurrencyManager::Instance->count, 10000 - 500);
    // The tests reckon 60 frames to the second, so this is four seconds.
    step(4 * 60);
    EXPECT_FALSE(level.arrowHint->activeSelf()) << "the hint leaves after 4 s";
    EXPECT_FALSE(level.man->object().activeSelf()) << "no story reached: no man";
}

TEST_F(Home, ALaterVisitOffersTheFirstBlockWithAnUnboughtItem) {
    // Purchases are recorded under "homedeco:" plus the item id. They must be stored before the
    // house is spawned for the items to come up as bought.
    for (int i : {0, 2}) PersistenceUtils::setBool("homedeco:i" + std::to_string(i), true);
    // With no coins at all the items are still offered, so the offer doesn't depend on what the
    // player can pay.
    bank(0);
    HomeDecoLevel& level = home(5);
    step(2);
    EXPECT_EQ(offered(*level.canvas), "1 3 4");
    EXPECT_FALSE(level.arrowHint->activeSelf()) << "something is bought: no hint";
    EXPECT_TRUE(item(level, 0).items[0]->activeSelf());
    EXPECT_FALSE(item(level, 0).pole->object().activeSelf());
    EXPECT_FALSE(item(level, 1).items[0]->activeSelf());
}

TEST_F(Home, APurchaseSpendsShowsTheItemAndMarksTheHomeDoneOnTheLast) {
    HomeDecoLevelManager& homePack = pack();
    CurrencyManager& coins = bank(150);
    HomeDecoLevel& level = home(2);
    Object& eye = spawn("name: Eye\ntag: MainCamera\ncomponents: [Camera, FramingCamera]");
    FramingCamera& framing = *eye.getComponent<FramingCamera>();
    // A marker value: the first item has no yaw of its own, so any other value after its purchase
    // would show that the camera was turned.
    framing.Yaw = 10;
    step(60);
    HomeDecoItem& first = item(level, 0);
    ASSERT_TRUE(first.tryPurchase());
    EXPECT_EQ(framing.Yaw, 10) << "a yaw of 0 leaves the camera";
    EXPECT_TRUE(first.isPurchased());
    EXPECT_TRUE(first.wasPurchasedJustNow());
    EXPECT_EQ(coins.count, 50);
    EXPECT_FALSE(first.items[0]->activeSelf()) << "shown a quarter second later";
    // Twenty frames are a third of a second, just past the quarter second the item waits before it
    // appears.
    step(20);
    EXPECT_TRUE(first.items[0]->activeSelf());
    EXPECT_FALSE(first.pole->object().activeSelf());
    EXPECT_FALSE(homePack.isAllItemsPurchased());
    // Not covered: nothing changes.
    HomeDecoItem& second = item(level, 1);
    second.yawToFaceItem = 90;
    EXPECT_FALSE(second.tryPurchase());
    EXPECT_FALSE(second.isPurchased());
    EXPECT_EQ(coins.count, 50);
    // 50 + 50 is exactly the price of 100, so a balance equal to the price is enough.
    coins.addCurrency(50);
    ASSERT_TRUE(second.tryPurchase());
    EXPECT_EQ(framing.Yaw, 90);
    EXPECT_TRUE(homePack.isAllItemsPurchased());
    // Together with the 20 frames above this is 90 frames, or 1.5 seconds, since the first
    // purchase.
    step(70);
    EXPECT_FALSE(first.wasPurchasedJustNow());
}

TEST_F(Home, AnInteractionPlaysAtMostEveryOneAndAHalfSeconds) {
    HomeDecoItem& item = *spawn(
                              "name: Lamp\ncomponents: [{HomeDecoItem: {id: lamp, interaction: /Glow}}]\n"
                              "children: [{name: Glow, active: false}]")
                              .getComponent<HomeDecoItem>();
    step(30);
    EXPECT_TRUE(item.interact());
    EXPECT_TRUE(item.interaction->activeSelf());
    item.interaction->setActive(false);
    // Sixty frames are one second, too soon. The 40 that follow make 100 frames, about 1.67
    // seconds since the accepted call. The refused call in between doesn't restart the wait, or
    // those 40 frames would be too few.
    step(60);
    EXPECT_FALSE(item.interact());
    step(40);
    EXPECT_TRUE(item.interact());
    item.interaction = nullptr;
    // Waits two seconds, longer than the interval, so that the refusal can only come from the
    // missing interaction.
    step(120);
    EXPECT_FALSE(item.interact()) << "no interaction, never";
}

class HomeCamera : public Home {
protected:
    HomeCamera() { world.addSystem(std::make_unique<InputSystem>()); }
    HomeDecoCameraTouchController& controller() {
        // The camera is spawned before the touch controller and the frame is stepped after both.
        // The framing member is filled only here, so a test must call controller() before it reads
        // framing.
        Object& eye = spawn("name: Eye\ntag: MainCamera\ncomponents: [Camera, FramingCamera]");
        framing = eye.getComponent<FramingCamera>();
        auto& c = *spawn(
                       "name: Touch\ncomponents: [{HomeDecoCameraTouchController: {pitchRange: [-30, 30], "
                       "zoomRange: [-50, 50], upZoomRange: [-15, 15], downZoomRange: [-100, 100]}}]")
                       .getComponent<HomeDecoCameraTouchController>();
        step();
        return c;
    }
    // Only queues the event. Each caller has to step a frame afterwards before it checks the
    // effect.
    static void send(InputEvent::Kind kind, int finger, Vec2 at) {
        InputEvent e;
        e.kind = kind;
        e.finger = finger;
        e.position = at;
        Input::queue(e);
    }
    FramingCamera* framing = nullptr;
};

TEST_F(HomeCamera, OneFingerTurnsAndTiltsWithinItsRange) {
    HomeDecoCameraTouchController& c = controller();
    send(InputEvent::Kind::Press, 0, {100, 100});
    step();
    // The finger moves by (100, 20), which gives yaw 100 and pitch -20: one unit for each pixel,
    // with the vertical direction reversed.
    send(InputEvent::Kind::Move, 0, {200, 120});
    step();
    EXPECT_FLOAT_EQ(framing->Yaw, 100);
    EXPECT_FLOAT_EQ(framing->Pitch, -20);
    // Another 50 pixels would bring the pitch to -70, but pitchRange ends at -30.
    send(InputEvent::Kind::Move, 0, {200, 170});
    step();
    EXPECT_FLOAT_EQ(framing->Pitch, -30) << "clamped";
    send(InputEvent::Kind::Release, 0, {200, 170});
    step();
    EXPECT_FALSE(c.isZoomApplied);
    // A lifted finger keeps its entry in touches, so the size doesn't tell how many fingers are
    // down.
    EXPECT_EQ(c.touches.size(), 1u);
}

TEST_F(HomeCamera, TheWheelPinchesThePaddingsAndIsNoTap) {
    HomeDecoCameraTouchController& c = controller();
    EXPECT_TRUE(Input::multiTouchEnabled());
    InputEvent wheel;
    wheel.kind = InputEvent::Kind::Wheel;
    wheel.position = {270, 480};
    wheel.amount = 1;  // both fingers spread 20 pixels: the distance grows by 40
    Input::queue(wheel);
    step(3);
    EXPECT_TRUE(c.isZoomApplied);
    // The growth of 40 gives -40 at the sides, inside zoomRange. The top stops at the -15 of
    // upZoomRange, and the bottom gets -20, half the side value and well inside its own range.
    EXPECT_FLOAT_EQ(framing->PaddingLeft, -40);
    EXPECT_FLOAT_EQ(framing->PaddingRight, -40);
    EXPECT_FLOAT_EQ(framing->PaddingUp, -15) << "clamped";
    EXPECT_FLOAT_EQ(framing->PaddingDown, -20);
    // The two simulated fingers rest before they lift, so the test waits out that rest and a
    // little more before it looks at the released touches.
    step(Input::kPinchRestFrames + 2);
    EXPECT_EQ(c.touches.size(), 2u);
    for (auto& t : c.touches) {
        EXPECT_FALSE(t.touchDown);
        EXPECT_FALSE(t.wasTapped()) << "a pinch lifts too late to be a tap";
    }
    c.setEnabled(false);
    // Enabling the controller turns multi-touch on, and disabling it restores the value found at
    // that time. Clearing the switch in between makes that value false, so the last check can tell
    // restoring from leaving it on.
    Input::setMultiTouchEnabled(false);
    c.setEnabled(true);
    EXPECT_TRUE(Input::multiTouchEnabled());
    c.setEnabled(false);
    EXPECT_FALSE(Input::multiTouchEnabled()) << "the device's switch comes back";
}

TEST_F(HomeCamera, ATapOnABoughtItemPlaysItOnceItHasSettled) {
    HomeDecoCameraTouchController& c = controller();
    // The camera looks down +z; the lamp stands in front of it.
    HomeDecoItem& lamp = *spawn(
                              "name: Lamp\nposition: [0, 0, 5]\ncomponents: [{HomeDecoItem: {id: lamp, "
                              "interaction: /Glow}}, {BoxCollider: {size: [2, 2, 2]}}]\n"
                              "children: [{name: Glow, active: false}]")
                              .getComponent<HomeDecoItem>();
    step(30);
    // Press and release each get a frame of their own, and both use the same position, so the
    // touch is short and still enough to be a tap.
    auto tap = [&] {
        IntVec2 screen = Input::screenSize();
        Vec2 middle{float(screen.x) / 2, float(screen.y) / 2};
        send(InputEvent::Kind::Press, 0, middle);
        step();
        send(InputEvent::Kind::Release, 0, middle);
        step();
    };
    tap();
    EXPECT_TRUE(c.lasthit);
    EXPECT_FALSE(lamp.interaction->activeSelf()) << "not bought: nothing";
    // There is no bank in this test, so the item is bought directly instead of through
    // tryPurchase().
    lamp.purchase();
    tap();
    EXPECT_FALSE(lamp.interaction->activeSelf()) << "bought less than a second ago";
    step(70);
    tap();
    EXPECT_TRUE(lamp.interaction->activeSelf());
    send(InputEvent::Kind::Press, 0, {1, 1});
    step();
    send(InputEvent::Kind::Release, 0, {1, 1});
    step();
    EXPECT_FALSE(c.lasthit) << "the corner sees only sky";
}

TEST_F(HomeCamera, ATapIsShortAndStill) {
    using Info = HomeDecoCameraTouchController::TouchInfo;
    struct Case {
        float held, moved;
        bool tap;
    } cases[] = {{0.1f, 10, true}, {0.6f, 0, false}, {0.1f, 50, false}, {0.49f, 49, true}};
    for (auto& c : cases) {
        Info info;
        info.timestamp = 1;
        info.setTouchDown(true);
        // Setting the state it already has reports false, so a held finger doesn't count as
        // pressed again.
        EXPECT_FALSE(info.setTouchDown(true));
        info.timestamp = 1 + c.held;
        // The touch starts at the origin, so the end position is also the distance moved. 49
        // pixels still make a tap and 50 don't.
        info.end = {c.moved, 0};
        EXPECT_EQ(info.wasTapped(), c.tap) << c.held << " s, " << c.moved << " px";
    }
}

}  // namespace
}  // namespace zel::game
