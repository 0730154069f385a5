/*
 * Exercises the coin balance, the panel that displays it and the coins that fly between two
 * points, with preferences kept in memory. A stored number becomes the balance of a spawned
 * CurrencyManager, and changes to it are saved back at once. The panel catches up on its own
 * timer, so tests step frames before reading its text.
 */
#include "game/meta/currency/currency_manager.hpp"

#include "engine/canvas/text.hpp"
#include "engine/preferences/preferences.hpp"
#include "support/world_test.hpp"

#include <climits>

namespace zel::game {
namespace {

// The destructor body uninstalls the store before the member that owns it is released, so
// Preferences is not left pointing at freed memory.
class Coins : public zel::testing::WorldTest {
protected:
    Coins() : store(PreferenceStore::inMemory()) { Preferences::install(store.get()); }
    ~Coins() override { Preferences::install(nullptr); }
    // The number is stored before the spawn because the new manager takes its starting balance
    // from it. Earlier banks stay in the world, and Instance must follow the newest.
    CurrencyManager& bank(int stored) {
        Preferences::setInt("CurrencyCount", stored);
        return *spawn("name: Bank\ncomponents: [CurrencyManager]").getComponent<CurrencyManager>();
    }
    std::unique_ptr<PreferenceStore> store;
};

TEST_F(Coins, TheBalanceStaysBetweenNothingAndTheLargestInt) {
    struct Case {
        int start, change, end;
    } cases[] = {{30, -100, 0}, {30, 20, 50}, {30, 0, 30}, {INT_MAX - 5, 100, INT_MAX}, {10, INT_MIN, 0}};
    for (auto& c : cases) {
        CurrencyManager& coins = bank(c.start);
        EXPECT_EQ(CurrencyManager::Instance.get(), &coins);
        EXPECT_EQ(coins.getCurrencyCount(), c.start);
        coins.addCurrency(c.change);
        EXPECT_EQ(coins.count, c.end) << c.start << " + " << c.change;
        EXPECT_EQ(Preferences::getInt("CurrencyCount"), c.end);
        EXPECT_FALSE(store->dirty()) << "the balance waits for someone else's save";
    }
    CurrencyManager& coins = bank(0);
    coins.removeCurrency(-20);
    EXPECT_EQ(coins.count, 20);
    // INT_MIN has no positive int counterpart, so this is the extreme case of a negative removal
    // that adds.
    coins.removeCurrency(INT_MIN);
    EXPECT_EQ(coins.count, INT_MAX);
    CurrencyController controller;
    // INT_MAX - INT_MAX + 300 leaves exactly 300, so a price equal to the balance is affordable.
    coins.addCurrency(-INT_MAX + 300);
    EXPECT_TRUE(controller.CanPurchase(300));
    EXPECT_FALSE(controller.CanPurchase(301));
}

TEST_F(Coins, ThePanelRefreshesUntilToldNotToAndCounts) {
    CurrencyManager& coins = bank(500);
    Object& panel = spawn("name: Panel\ncomponents: [Text, {CurrencyPanel: {text: /:Text}}]");
    Text& text = *panel.getComponent<Text>();
    auto& counter = *panel.getComponent<CurrencyPanel>();
    EXPECT_EQ(text.text(), "500");
    coins.addCurrency(1000);
    step(65);
    EXPECT_EQ(text.text(), "1500");
    counter.updatePeriodically = false;
    // Counts from 500 to 250 in one second while the balance is 1500, so a refresh that still ran
    // would show 1500.
    counter.animateCount(1, 500, 250);
    step(30);
    int midway = std::stoi(text.text());
    EXPECT_LT(midway, 500);
    EXPECT_GT(midway, 250);
    step(90);
    EXPECT_EQ(text.text(), "250");  // the refresh has stopped
    panel.setActive(false);
    panel.setActive(true);
    EXPECT_EQ(text.text(), "1500");  // shown once again
    coins.addCurrency(1);
    step(65);
    EXPECT_EQ(text.text(), "1500");
}

TEST_F(Coins, EachCoinFliesToTheTargetAndIsGone) {
    Object& screen = spawn(R"(
name: Screen
components: [{CurrencyAnimation: {currencyEffectImage: /Coin:RectTransform, duration: 0.5}}]
children:
  - {name: Coin, active: false, components: [RectTransform, Image]}
  - {name: From, position: [0, 0, 0]}
  - {name: To, position: [100, 400, 0]}
)");
    auto& flights = *screen.getComponent<CurrencyAnimation>();
    Transform& from = screen.find("From")->transform();
    Transform& to = screen.find("To")->transform();
    flights.animateCurrency(from, to, 0);
    EXPECT_EQ(screen.childCount(), 3u);
    flights.animateCurrency(from, to, 4);
    EXPECT_EQ(screen.childCount(), 7u);
    step(20);
    // Copies follow the three template children. After 20 frames, a third of a second, the 0.5 s
    // flight is still under way.
    for (size_t i = 3; i < screen.childCount(); ++i) {
        Vec3 p = screen.child(i).transform().position();
        EXPECT_GT(p.x, 0);
        EXPECT_LT(p.x, 100);
    }
    step(60);
    EXPECT_EQ(screen.childCount(), 3u);
}

}  // namespace
}  // namespace zel::game
