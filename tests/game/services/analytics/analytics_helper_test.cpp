/*
 * Calls the level hooks of three reporters and compares what each sends, for regular levels and
 * for special ones that belong to a pack. Analytics events are read back from a file in a
 * temporary folder, while publisher events come from the local publisher's own list, so a test can
 * tell which of the two ways an event went. The publisher reporter also depends on time: it holds
 * back a level start until the publisher is ready, so its tests step through the retry.
 */
#include "game/services/analytics/analytics_helper.hpp"

#include "platform/local/local_services.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <fstream>

namespace zel::game {
namespace {

class Reporters : public zel::testing::WorldTest {
protected:
    // Can be called again within a test: the settings change but the folder stays the same, so
    // earlier events remain in the file.
    platform::Platform& services(platform::Settings settings = {}) {
        auto& p = platform::Platform::of(world);
        p.configure(std::move(settings), data.path());
        return p;
    }
    template <class T>
    T& reporter() {
        return spawn("name: Game").addComponent<T>();
    }
    /// The events written so far, each line cut down to what it says (no time, no dimensions).
    std::vector<std::string> events() {
        std::vector<std::string> out;
        std::ifstream in(data.path() / "analytics.jsonl");
        for (std::string line; std::getline(in, line);) {
            // Keeps the part from "kind" up to the dimensions, for example
            // "kind":"design","id":"PackStartDogs3". A line without "kind" makes substr throw; one
            // without dimensions is kept to its end.
            auto from = line.find("\"kind\"");
            out.push_back(line.substr(from, line.find(",\"dimensions\"") - from));
        }
        return out;
    }
    std::vector<std::string> publisherEvents() {
        // The cast is to a reference, so a publisher of another type throws std::bad_cast instead
        // of giving an empty list.
        return dynamic_cast<platform::LocalPublisher&>(platform::Platform::of(world).publisher()).events();
    }
    zel::testing::TempFolder data;
};

TEST_F(Reporters, TheAnalyticsReporterSendsProgressionForRegularLevelsAndPackEventsForSpecialOnes) {
    services();
    auto& r = reporter<GameEventsAnalyticsHelper>();
    r.OnLevelStarted(12, false, "", 0);
    // For a special level the id is built from pack name and index, Dogs and 3, and the level
    // number 12 is left out.
    r.OnLevelStarted(12, true, "Dogs", 3);
    r.OnLevelComplete(12, false, "", 0);
    r.OnLevelFailed(12, "fell", false, "", 0);
    r.OnLevelFailed(12, "fell", true, "Dogs", 3);
    r.OnLevelSkipped(12, false, "", 0);
    r.OnLevelRestarted(12, true, "Dogs", 3);
    r.OnLevelExcessiveFailures(12, 4, false, "", 0);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            R"("kind":"progression","status":"Start","progression":"12")",
                            R"("kind":"design","id":"PackStartDogs3")",
                            R"("kind":"progression","status":"Complete","progression":"12")",
                            R"("kind":"progression","status":"Fail","progression":"12")",
                            R"("kind":"design","id":"PackFailDogs3")",
                            R"("kind":"error","severity":"Warning","message":"Level Skipped 12")",
                            R"("kind":"error","severity":"Info","message":"Restart Dogs3")",
                            R"("kind":"error","severity":"Warning","message":"Excessive Failures 12")",
                        }));
}

TEST_F(Reporters, ThePublisherReporterRetriesAStartOnceAndDropsFailuresWhileNotReady) {
    platform::Settings s;
    // The publisher becomes ready at 3 s, between the first try at 0 s and the retry about 5 s
    // later.
    s.publisher.readySeconds = 3;
    auto& p = services(s);
    p.publisher().initialize();
    auto& r = reporter<TavrolinHelper>();
    r.OnLevelStarted(5, false, "", 0);
    r.OnLevelFailed(5, "fell", false, "", 0);
    r.OnLevelRestarted(5, false, "", 0);
    step(2);
    EXPECT_TRUE(log.contains("Retrying level start analytics 5"));
    EXPECT_TRUE(publisherEvents().empty());
    // 2 + 310 = 312 frames, or 5.2 s, just past the retry. The single entry also shows that the
    // start was not sent twice.
    step(60 * 5 + 10);
    EXPECT_EQ(publisherEvents(), std::vector<std::string>{"levelStarted 5"});
    EXPECT_TRUE(events().empty());  // the failure and the restart were dropped, not sent elsewhere

    // Now that the publisher is ready, the calls split up: the regular failure goes to the
    // publisher, while the pack event and the restart go to the analytics file.
    r.OnLevelComplete(6, true, "Cats", 2);
    r.OnLevelRestarted(6, false, "", 0);
    r.OnLevelFailed(6, "", false, "", 0);
    step();
    EXPECT_EQ(publisherEvents(), (std::vector<std::string>{"levelStarted 5", "levelFailed 6"}));
    EXPECT_EQ(events(), (std::vector<std::string>{R"("kind":"design","id":"PackDoneCats2")",
                                                  R"("kind":"error","severity":"Info","message":"Level Restart 6")"}));
}

TEST_F(Reporters, AStartIsDroppedWhenThePublisherIsStillNotReadyAfterTheRetry) {
    platform::Settings s;
    // A negative time keeps the publisher from ever becoming ready, so the retry fails as well.
    s.publisher.readySeconds = -1;
    services(s);
    reporter<TavrolinHelper>().OnLevelStarted(5, false, "", 0);
    // 6 s take the test past the retry at about 5 s, after which the start is given up and logged.
    step(60 * 6);
    EXPECT_TRUE(log.contains("Unable to log level start"));
    EXPECT_TRUE(publisherEvents().empty());
}

TEST_F(Reporters, TheSocialReporterAddsTheReasonAsASecondEventAndSkipsRestarts) {
    services();
    auto& r = reporter<SocialSdkAnalyticsHelper>();
    // One failure gives two events: the plain one, and one with the reason joined to the name,
    // LevelFailed_drowned.
    r.OnLevelFailed(7, "drowned", false, "", 0);
    r.OnLevelFailed(7, "", false, "", 0);
    r.OnLevelRestarted(7, false, "", 0);
    r.OnLevelExcessiveFailures(7, 3, false, "", 0);
    EXPECT_EQ(events(), (std::vector<std::string>{
                            R"("kind":"app","name":"LevelFailed","parameters":{"Index":7})",
                            R"("kind":"app","name":"LevelFailed_drowned","parameters":{"Index":7})",
                            R"("kind":"app","name":"LevelFailed","parameters":{"Index":7})",
                            R"("kind":"app","name":"LevelExcessFail","parameters":{"Fails":3,"Index":7})",
                        }));
    platform::Settings off;
    off.analytics.socialInitialized = false;
    // The same reporter lives on under the new settings. The file still holds its four events, so
    // a count of 4 means that the start added none.
    services(off);
    r.OnLevelStarted(8, false, "", 0);
    EXPECT_EQ(events().size(), 4u);
}

}  // namespace
}  // namespace zel::game
