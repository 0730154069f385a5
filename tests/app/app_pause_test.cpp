/*
 * Checks that notifyAppPause reaches the scripts of a world on pausing and on resuming, and passes
 * over disabled components and inactive objects.
 */
#include "app/game.hpp"

#include "support/world_test.hpp"

namespace zel::app {
namespace {

class PauseListener : public Script {
public:
    std::string heard;

private:
    void onAppPause(bool paused) override { heard += paused ? "pause " : "resume "; }
};

using AppPause = testing::WorldTest;

TEST_F(AppPause, MinimisingPausesEveryLiveComponent) {
    // Makes the type known by name, which the spawned text below relies on.
    Types::get<PauseListener>();
    Object& live = spawn("name: Live\ncomponents: [PauseListener]");
    Object& off = spawn("name: Off\ncomponents: [PauseListener]");
    Object& asleep = spawn("name: Asleep\nactive: false\ncomponents: [PauseListener]");
    off.getComponent<PauseListener>()->setEnabled(false);
    notifyAppPause(world, true);
    notifyAppPause(world, false);
    // One word for each call, so a missed or doubled notice changes the text.
    EXPECT_EQ(live.getComponent<PauseListener>()->heard, "pause resume ");
    EXPECT_EQ(off.getComponent<PauseListener>()->heard, "");
    EXPECT_EQ(asleep.getComponent<PauseListener>()->heard, "");
}

}  // namespace
}  // namespace zel::app
