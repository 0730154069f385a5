/*
 * Runs the boot sequence as a chain: the first frame zooms the loading bar in, the bar's callback
 * starts the polling routine, and that routine schedules the scene load. With no bar set, the
 * routine starts at once.
 */
#include "game/services/boot/tavrolin_loader.hpp"

#include "engine/scene/world.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "platform/platform.hpp"

namespace zel::game {

void TavrolinLoader::describe(TypeBuilder<TavrolinLoader>& type) {
    type.field("loadingBar", &TavrolinLoader::loadingBar)
        .operation("InitializeTavrolin", &TavrolinLoader::InitializeTavrolin)
        .operation("StartGame", &TavrolinLoader::StartGame);
}

void TavrolinLoader::onFirstFrame() {
    Object* root = &object();
    while (root->parent()) root = root->parent();
    world().keepAcrossLoads(*root);
    if (!loadingBar) {
        InitializeTavrolin();
        return;
    }
    // The callback may run after the loader is gone, so it holds a Ref and tests it before the
    // call.
    Ref<TavrolinLoader> self = this;
    loadingBar->zoominAndCallback([self] {
        if (self) self->InitializeTavrolin();
    });
}

Routine TavrolinLoader::doInitialize() {
    auto& platform = platform::Platform::current();
    platform.publisher().initialize();
    pollCount = 0;
    while (true) {
        // The wait comes before the test, so even services that are ready at once cost one
        // interval.
        co_await seconds(pollInterval);
        ++pollCount;
        bool ready = platform.publisher().isReady() && platform.analytics().remoteValuesReady();
        if (ready || pollCount >= maxPolls) break;
    }
    callAfter(pollInterval, [this] { StartGame(); });
}

void TavrolinLoader::StartGame() { world().loadSceneAsync(mainSceneName, LoadMode::Single); }

}  // namespace zel::game
