#pragma once
// The boot scene's one piece of logic: show the loading screen, start the
// publisher's service, wait a bounded time for it and for the remote values,
// then load the main scene.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"

namespace zel::game {

class UILoadingBar;

class TavrolinLoader : public Script {
public:
    static void describe(TypeBuilder<TavrolinLoader>& type);

    static constexpr const char* mainSceneName = "Game";
    static constexpr int maxPolls = 50;          ///< At most 5 s of waiting.
    static constexpr float pollInterval = 0.1f;  ///< Seconds of game time.

    Ref<UILoadingBar> loadingBar;
    int pollCount = 0;

    void InitializeTavrolin() { start(doInitialize()); }
    /// Loads the main scene as the only one; the loader's own object stays.
    virtual void StartGame();

protected:
    void onFirstFrame() override;
    Routine doInitialize();
};

}  // namespace zel::game
