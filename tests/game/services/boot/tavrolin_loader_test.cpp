#include "game/services/boot/tavrolin_loader.hpp"

#include "engine/engine_types.hpp"
#include "engine/scene/clock.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "platform/platform.hpp"
#include "support/world_test.hpp"

namespace zel::game {
namespace {

/// Notes when the main scene would load.
class RecordingLoader : public TavrolinLoader {
public:
    static void describe(TypeBuilder<RecordingLoader>&) {}
    float startedAt = -1;
    void StartGame() override { startedAt = Clock::time(); }
};

class BootLoader : public zel::testing::WorldTest {
protected:
    BootLoader() {
        registerCanvasTypes();
        Types::get<RecordingLoader>();
    }
    /// The boot scene: the loader and its loading screen with a logo; answers the time the logo was in.
    RecordingLoader& boot(float publisherReadySeconds) {
        platform::Settings settings;
        settings.publisher.readySeconds = publisherReadySeconds;
        platform::Platform::current().configure(settings, {});
        Object& o = spawn(R"(
name: Boot
components: [{RecordingLoader: {loadingBar: /Loading:UILoadingBar}}]
children:
  - name: Loading
    components: [RectTransform, Canvas, {UILoadingBar: {logo: /Loading/Logo:Image, updateProgressBasedOnElapsedTime: false}}]
    children: [{name: Logo, components: [RectTransform, Image]}]
)");
        return *o.getComponent<RecordingLoader>();
    }
};

TEST_F(BootLoader, TheMainSceneLoadsSoonAfterTheServicesAreReadyOrAfterFiftyPolls) {
    struct Case {
        float readySeconds;
        int polls;
        float startsAfterLogo;
    } cases[] = {{0, 1, 0.2f}, {-1, 50, 5.1f}, {0.95f, 10, 1.1f}};
    for (const Case& c : cases) {
        float begin = Clock::time();
        RecordingLoader& loader = boot(c.readySeconds);
        step(60 * 7);
        EXPECT_EQ(loader.pollCount, c.polls) << c.readySeconds;
        // The logo takes 0.5 s to zoom in before the services start.
        EXPECT_NEAR(loader.startedAt - begin, 0.5f + c.startsAfterLogo, 0.06f) << c.readySeconds;
        destroy(loader.object());
        step();
    }
}

}  // namespace
}  // namespace zel::game
