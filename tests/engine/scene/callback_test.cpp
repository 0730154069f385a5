/*
 * Checks a callback bound to an owning object: it runs while the owner lives, falls silent once
 * the owner is gone, turns an exception into a logged error, and survives being cleared or
 * destroyed from inside its own call.
 */
#include "engine/scene/event.hpp"
#include "support/world_test.hpp"

#include <memory>
#include <stdexcept>

namespace zel::testing {
namespace {

using Callbacks = WorldTest;

TEST_F(Callbacks, EndWithTheirOwnerAndCopiesWithIt) {
    Object& owner = spawn("name: Owner");
    int runs = 0;
    Callback<int> add(owner, [&runs](int n) { runs += n; });
    Callback<int> copy = add;
    EXPECT_TRUE(add);
    add(2);
    copy(3);
    EXPECT_EQ(runs, 5);

    // Both copies depend on the same owner, so destroying it silences both and the sum stays at 2
    // + 3 = 5.
    destroyImmediate(owner);
    EXPECT_FALSE(add);
    EXPECT_FALSE(copy);
    EXPECT_TRUE(add.assigned()) << "still set: only its owner is gone";
    add(10);
    copy(10);
    EXPECT_EQ(runs, 5);

    Callback<int> none = nullptr;
    EXPECT_FALSE(none);
    EXPECT_FALSE(none.assigned());
    none(1);  // harmless
    EXPECT_EQ(errors(), 0);
}

TEST_F(Callbacks, OneThatThrowsIsLoggedWithItsOwnerAndTheCallerGoesOn) {
    Object& owner = spawn("name: Faulty");
    Callback<> fails(owner, [] { throw std::runtime_error("broken hook"); });
    fails();
    fails();
    EXPECT_EQ(errors(), 2);
    EXPECT_TRUE(log.contains("broken hook", LogLevel::Error));
    ASSERT_FALSE(log.records().empty());
    EXPECT_NE(log.records().back().context.find("Faulty"), std::string::npos) << "the owner says whose it was";
}

TEST_F(Callbacks, ACallThatDestroysWhatHoldsItFinishesOnItsCopy) {
    // A hook may unload the object that holds it, itself included.
    struct Holder {
        Callback<> hook;
    };
    Object& owner = spawn("name: Holder");
    auto holder = std::make_unique<Holder>();
    int after = 0;
    holder->hook.set(owner, [&] {
        // This destroys the original hook while its copy runs. The increment after it still uses a
        // captured variable, so the copy must keep the function alive.
        holder.reset();
        ++after;
    });
    Callback<> copy = holder->hook;
    copy();
    EXPECT_EQ(holder, nullptr);
    EXPECT_EQ(after, 1);

    Callback<> self;
    self.set(owner, [&] {
        self.reset();  // clearing or replacing itself while it runs
        ++after;
    });
    // No second copy exists here, so the call itself must hold on to the function until it
    // returns.
    self();
    EXPECT_EQ(after, 2);
    EXPECT_FALSE(self.assigned());
}

}  // namespace
}  // namespace zel::testing
