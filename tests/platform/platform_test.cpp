/*
 * Drives the platform services in a test world and checks what they report, and when. A test
 * passes Settings to the fixture, connects handlers, makes a request and steps the world, because
 * ad, review, publisher and consent answers arrive in a later frame and not inside the call. Ad
 * events land in one shared list as words, so a single comparison covers both their content and
 * their order. The haptics, keyboard and analytics tests read their results straight after the
 * call. The JSON and settings tests use no world; the settings ones pass in a fault list that the
 * parser appends to.
 */
#include "engine/scene/clock.hpp"
#include "platform/local/local_services.hpp"
#include "support/temp_folder.hpp"
#include "support/world_test.hpp"

#include <sys/stat.h>
#include <fstream>
#include <sstream>

namespace zel::platform {
namespace {

using zel::testing::TempFolder;

class PlatformTest : public zel::testing::WorldTest {
protected:
    // The world belongs to the base class, so it already exists when this object is created in it.
    PlatformTest() : owner(world.createObject("Listener")) {}
    // Settings come in by value, so a test can edit its own copy and call this again for a second
    // setup.
    Platform& platform(Settings settings = {}, std::filesystem::path folder = {}) {
        Platform& p = Platform::of(world);
        p.configure(std::move(settings), std::move(folder));
        return p;
    }
    /// Records every ad event as a word, in the order they arrive.
    void listen(AdNetwork& ads) {
        // The word is captured by value in the inner handler, since the parameter is gone by the
        // time an event arrives.
        auto note = [this](std::string word) { return [this, word] { heard.push_back(word); }; };
        ads.interstitialReady.connect(owner, note("ready"));
        ads.interstitialLoadFailed.connect(owner,
                                           [this](const AdError& e) { heard.push_back("loadFailed " + e.text()); });
        ads.interstitialOpened.connect(owner, note("opened"));
        ads.interstitialClosed.connect(owner, note("closed"));
        ads.interstitialShowFailed.connect(owner,
                                           [this](const AdError& e) { heard.push_back("showFailed " + e.text()); });
        ads.rewardedOpened.connect(owner, note("rvOpened"));
        ads.rewarded.connect(owner, [this](const std::string& p) { heard.push_back("rewarded " + p); });
        ads.rewardedClosed.connect(owner, note("rvClosed"));
        ads.rewardedShowFailed.connect(owner, [this](const AdError& e) { heard.push_back("rvFailed " + e.text()); });
    }
    /// Steps until `seconds` of unscaled time have passed.
    void wait(float seconds) { step(int(std::lround(seconds * 60))); }

    Object& owner;
    std::vector<std::string> heard;
};

TEST_F(PlatformTest, AnInterstitialLoadsOpensAndClosesOnTheUnscaledClock) {
    Settings s;
    s.ads.loadSeconds = 0.5f;
    s.ads.cardSeconds = 2;
    Platform& p = platform(s);
    listen(p.ads());
    p.ads().loadInterstitial();
    wait(0.5f);
    EXPECT_EQ(heard, std::vector<std::string>{"ready"});
    ASSERT_TRUE(p.ads().isInterstitialReady());

    p.ads().showInterstitial("End_Level_Winnings");
    EXPECT_EQ(heard.size(), 1u);  // never inside the call
    // ASSERT rather than EXPECT, because the next line dereferences the card.
    ASSERT_TRUE(p.localAds().card());
    EXPECT_EQ(p.localAds().card()->label, "Interstitial ad: End_Level_Winnings");
    step();
    EXPECT_EQ(heard.back(), "opened");
    // A card timed on scaled time would stay open from here on, and the "closed" check below would
    // fail.
    Clock::setTimeScale(0);  // as the game does while an ad shows
    // The card lasts 2 s, or 120 frames. After 114 it must still be open, and the 12 frames that
    // follow carry it past the end.
    wait(1.9f);
    EXPECT_EQ(heard.back(), "opened");
    wait(0.2f);
    EXPECT_EQ(heard.back(), "closed");
    EXPECT_FALSE(p.localAds().card());
    EXPECT_FALSE(p.ads().isInterstitialReady());  // one load, one show
    // The first show used up the loaded ad, so this one fails, and even that failure is reported a
    // frame later.
    p.ads().showInterstitial("End_Level_Winnings");
    step();
    EXPECT_EQ(heard.back(), "showFailed 1: No interstitial is loaded");
}

TEST_F(PlatformTest, RewardedCardsRewardFailOrCloseEarlyAsTold) {
    struct Case {
        const char* name;
        // The lambdas in the table capture nothing, so they convert to this plain function
        // pointer.
        void (*tune)(Settings::Ads&);
        std::vector<std::string> expected;
    };
    const std::vector<Case> cases = {
        {"plays", [](Settings::Ads&) {}, {"rvOpened", "rewarded Skip_Level", "rvClosed"}},
        {"closes early", [](Settings::Ads& a) { a.closeEarly = true; }, {"rvOpened", "rvClosed"}},
        {"fails", [](Settings::Ads& a) { a.failToShow = true; }, {"rvFailed 3: No ad to show"}},
        {"not ready",
         [](Settings::Ads& a) { a.rewardedReady = false; },
         {"rvFailed 1: No rewarded video is available"}},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        Settings s;
        c.tune(s.ads);
        Platform& p = platform(s);
        // Handlers are connected again on each pass. The exact comparison below would show doubled
        // words if those of an earlier pass still fired.
        listen(p.ads());
        // Lets a frame go by and drops what it brought, so that the list holds just the events of
        // the show call.
        step();
        heard.clear();
        p.ads().showRewardedVideo("Skip_Level");
        // Holds for the failing cases too: a refusal is also not reported inside the call.
        EXPECT_TRUE(heard.empty());
        // No case changes the card's length, so these 180 frames have to outlast a rewarded card
        // at its default settings.
        wait(3);
        EXPECT_EQ(heard, c.expected);
        heard.clear();
    }
}

TEST_F(PlatformTest, InterstitialsThatCannotLoadReportTheFailure) {
    Settings s;
    s.ads.interstitialReady = false;
    Platform& p = platform(s);
    listen(p.ads());
    p.ads().loadInterstitial();
    wait(1);
    // Comparing the whole list also proves that no "ready" came along with the failure.
    EXPECT_EQ(heard, std::vector<std::string>{"loadFailed 2: No fill"});
}

TEST_F(PlatformTest, AnOfflineDeviceComesBackOnlineWhenItsSettingSays) {
    Settings s;
    s.device.reachable = false;
    s.device.reachableAfterSeconds = 2;
    Platform& p = platform(s);
    // 60 frames are short of the 2 s setting; the 66 after them bring the total to 126, past the
    // 120 needed.
    wait(1);
    EXPECT_FALSE(p.device().isInternetReachable());
    wait(1.1f);
    EXPECT_TRUE(p.device().isInternetReachable());
    // A negative delay means the device stays offline. The 3 s wait is longer than the earlier 2 s
    // delay, so a delay left over from the first setup would show.
    s.device.reachableAfterSeconds = -1;
    Platform& never = platform(s);
    wait(3);
    EXPECT_FALSE(never.device().isInternetReachable());
}

TEST_F(PlatformTest, PublisherReviewAndConsentAnswerInTheNextFrame) {
    Settings s;
    s.publisher.remoteValues["InterstitialsTimer"] = 25;
    s.review.launchError = ReviewError::Network;
    s.device.consentGranted = false;
    Platform& p = platform(s);
    p.publisher().initialize();
    EXPECT_FALSE(p.publisher().isReady());
    bool done = false;
    // The callback writes to a local by reference, which works because the step below runs it
    // before the test returns.
    p.publisher().levelCompleted(4, [&] { done = true; });
    std::vector<std::string> answers;
    p.review().requestFinished.connect(owner, [&](ReviewError e) { answers.push_back(reviewErrorName(e)); });
    p.review().launchFinished.connect(owner, [&](ReviewError e) { answers.push_back(reviewErrorName(e)); });
    p.device().trackingConsentAnswered.connect(owner, [&](bool g) { answers.push_back(g ? "granted" : "refused"); });
    // The three requests are made in one frame, and their answers must come in this same order.
    p.review().requestReview();
    p.review().launchReview();
    p.device().requestTrackingConsent();
    EXPECT_FALSE(done);
    EXPECT_TRUE(answers.empty());
    step();
    EXPECT_TRUE(p.publisher().isReady());
    EXPECT_TRUE(done);
    // Only the launch was given an error, so the review request itself answers "None".
    EXPECT_EQ(answers, (std::vector<std::string>{"None", "Network", "refused"}));
    // The second argument is the fallback: the configured 25 wins over 20, while the key that was
    // not set gives back 3.
    EXPECT_EQ(p.publisher().remoteInt("InterstitialsTimer", 20), 25);
    EXPECT_EQ(p.publisher().remoteInt("InterstitialsLevels", 3), 3);
}

TEST_F(PlatformTest, HapticsRecordWhatTheDeviceSupports) {
    Platform& p = platform();
    p.haptics().play(HapticKind::LightImpact);
    // Playing None leaves no record, which is why three calls give two entries.
    p.haptics().play(HapticKind::None);
    // Both values are out of range and are clamped to 0..1 when recorded: 2 becomes 1 and -1
    // becomes 0.
    p.haptics().transient(2, -1);
    ASSERT_EQ(p.localHaptics().played().size(), 2u);
    EXPECT_EQ(p.localHaptics().played()[0].kind, HapticKind::LightImpact);
    EXPECT_EQ(p.localHaptics().played()[1].intensity, 1);
    EXPECT_EQ(p.localHaptics().played()[1].sharpness, 0);
    Settings off;
    off.haptics.supported = false;
    Platform& q = platform(off);
    q.haptics().play(HapticKind::Success);
    q.haptics().transient(0.5f, 0.5f);
    EXPECT_TRUE(q.localHaptics().played().empty());
}

TEST_F(PlatformTest, TheKeyboardPromptTakesDigitsAndHidesThem) {
    LocalDevice& d = platform().localDevice();
    d.type("12");  // nothing is open
    d.openKeyboard("", true, true);
    // Only digits are kept, and the two-byte é must go as a whole. 8, 3 and 7 remain, backspace
    // takes the 7, and "70" makes it 8370.
    d.type("8a3é7");
    d.backspace();
    d.type("70");
    EXPECT_EQ(d.keyboardStatus(), KeyboardStatus::Visible);
    EXPECT_EQ(d.keyboardText(), "8370");
    // One bullet for each character, while keyboardText() still gives the real digits.
    EXPECT_EQ(d.shownText(), "\u2022\u2022\u2022\u2022");
    d.confirm();
    d.cancel();  // the first ending stands
    EXPECT_EQ(d.keyboardStatus(), KeyboardStatus::Done);
    d.closeKeyboard();
    EXPECT_EQ(d.keyboardStatus(), KeyboardStatus::Closed);
}

TEST(JsonStringTest, EscapesWhatJsonRequiresAndReplacesBrokenUtf8) {
    // Pairs of input and expected output. Valid multi-byte text passes through as it is, while
    // each broken byte gives one replacement: \xff cannot start a sequence and \xc3 lacks its
    // second byte, so that case ends in two.
    const std::pair<std::string, std::string> cases[] = {
        {"plain", "\"plain\""},
        {"say \"hi\"\\", "\"say \\\"hi\\\"\\\\\""},
        {"a\nb\tc\x01", "\"a\\nb\\tc\\u0001\""},
        {"Español ✓", "\"Español ✓\""},
        {"bad\xff\xc3", "\"bad\\ufffd\\ufffd\""},
        {"\xed\xa0\x80", "\"\\ufffd\\ufffd\\ufffd\""},  // a lone surrogate is not UTF-8
    };
    for (auto& [in, out] : cases) EXPECT_EQ(jsonString(in), out) << in;
}

TEST_F(PlatformTest, AnalyticsAppendsJsonLinesToACappedFile) {
    TempFolder data;
    Settings s;
    s.analytics.maxFileKilobytes = 1;
    Platform& p = platform(s, data.path());
    // A fixed wall clock makes the time field predictable, so whole lines can be compared.
    Clock::setWallClock(1'700'000'000);
    p.analytics().setCustomDimension(2, "CareCenter");
    // The events carry three dimensions, numbered from 1. Number 4 has no slot, so it is dropped
    // with the warning checked at the end.
    p.analytics().setCustomDimension(4, "nowhere");
    p.analytics().progressionEvent(ProgressionStatus::Complete, "5");
    p.social().appEvent("LevelFailed_fell \"off\"", {{"Index", 5}});
    auto file = data.path() / "analytics.jsonl";
    // The file is read while the platform is still running and with no step in between, so each
    // event must be on disk when its call returns.
    std::ifstream in(file);
    std::string first, second;
    std::getline(in, first);
    std::getline(in, second);
    EXPECT_EQ(first, R"({"time":1700000000.000,"kind":"progression","status":"Complete","progression":"5",)"
                     R"("dimensions":["","CareCenter",""]})");
    EXPECT_EQ(second,
              R"({"time":1700000000.000,"kind":"app","name":"LevelFailed_fell \"off\"","parameters":{"Index":5},)"
              R"("dimensions":["","CareCenter",""]})");
    // The message fields alone add up to 1110 bytes, so forty events cannot fit under the
    // 1024-byte cap and the file has to roll over to the old one.
    for (int i = 0; i < 40; ++i) p.analytics().errorEvent(ErrorSeverity::Warning, "Level Skipped " + std::to_string(i));
    EXPECT_LE(std::filesystem::file_size(file), 1024u);
    EXPECT_TRUE(std::filesystem::exists(data.path() / "analytics.old.jsonl"));
    std::stringstream all;
    all << std::ifstream(file).rdbuf();
    // The newest event must be in the current file, not in the one set aside.
    EXPECT_NE(all.str().find("\"message\":\"Level Skipped 39\""), std::string::npos);
    EXPECT_EQ(errors(), 0);
    EXPECT_TRUE(log.contains("custom dimension 4", LogLevel::Warning));
}

TEST(SettingsTest, KnownKeysApplyAndFaultsGiveLineColumnAndTheNearestName) {
    std::vector<std::string> faults;
    // The text starts at column 1 because the expected faults name exact positions; indenting it
    // would shift them.
    Settings s = parseSettings(R"(ads:
  cardSeconds: 3
  closeEarly: true
  cardSecnds: 4
  failToShow: maybe
publisher:
  remoteValues: {InterstitialsTimer: 15, InterstitialsLevels: three}
adds: {}
review:
  launchError: Network
)",
                               "settings.yaml", faults);
    EXPECT_EQ(s.ads.cardSeconds, 3);
    EXPECT_TRUE(s.ads.closeEarly);
    // A value that cannot be read leaves the default in place, and parsing goes on with the next
    // key.
    EXPECT_FALSE(s.ads.failToShow);
    EXPECT_EQ(s.publisher.remoteValues["InterstitialsTimer"], 15);
    EXPECT_EQ(s.review.launchError, ReviewError::Network);
    // Faults come in file order. A bad value is reported at the value, as in 5:15, but a bad
    // remote value at the opening brace of its map, 7:17.
    EXPECT_EQ(
        faults,
        (std::vector<std::string>{
            "settings.yaml:4:3: unknown key 'cardSecnds' in ads; did you mean 'cardSeconds'?",
            "settings.yaml:5:15: ads.failToShow: expected true or false, got 'maybe'",
            "settings.yaml:7:17: publisher.remoteValues: remote value 'InterstitialsLevels' is not a whole number",
            "settings.yaml:8:1: unknown section 'adds'; did you mean 'ads'?",
        }));
    // The list is appended to, so it is emptied before the next check.
    faults.clear();
    parseSettings("# nothing set yet\n", "settings.yaml", faults);
    EXPECT_TRUE(faults.empty());
    parseSettings("ads: [oops", "settings.yaml", faults);
    ASSERT_EQ(faults.size(), 1u);
    // rfind with position 0 tests for a prefix. The line is fixed, while the column and wording
    // are left open.
    EXPECT_EQ(faults[0].rfind("settings.yaml:1:", 0), 0u) << faults[0];
}

TEST(SettingsTest, ADeviceAPipeOrAHugeFileIsRefusedByName) {
    TempFolder data;
    auto file = data.path() / "settings.yaml";
    std::vector<std::string> faults;
    // Reading /dev/zero never ends, so the loader must look at the kind of file behind the link
    // before it reads.
    std::filesystem::create_symlink("/dev/zero", file);
    loadSettings(data.path(), faults);
    std::filesystem::remove(file);
    // Opening a pipe that has no writer would block and hang the test.
    ASSERT_EQ(mkfifo(file.c_str(), 0600), 0);
    loadSettings(data.path(), faults);
    std::filesystem::remove(file);
    data.write("settings.yaml", "# long\n");
    // One byte more than 1 MiB, made by extending the file instead of writing the data.
    std::filesystem::resize_file(file, (1 << 20) + 1);
    loadSettings(data.path(), faults);
    ASSERT_EQ(faults.size(), 3u);
    EXPECT_EQ(faults[0], file.string() + ": cannot read: not a regular file");
    EXPECT_EQ(faults[1], file.string() + ": cannot read: not a regular file");
    EXPECT_EQ(faults[2].rfind(file.string() + ": file too large", 0), 0u) << faults[2];
}

TEST(SettingsTest, NumbersMustBeFiniteAndFitAFloat) {
    std::vector<std::string> faults;
    // 1e39 fits a double but is beyond the largest float, about 3.4e38, so it is refused and not
    // turned into infinity.
    Settings s = parseSettings("ads:\n  cardSeconds: 1e39\n  loadSeconds: .nan\n  rewardSeconds: 2.5\n",
                               "settings.yaml", faults);
    EXPECT_EQ(s.ads.rewardSeconds, 2.5f);
    EXPECT_EQ(faults, (std::vector<std::string>{"settings.yaml:2:16: ads.cardSeconds: expected a number of seconds",
                                                "settings.yaml:3:16: ads.loadSeconds: expected a number of seconds"}));
}

TEST(SettingsTest, NoFileMeansDefaults) {
    TempFolder data;
    std::vector<std::string> faults;
    Settings s = loadSettings(data.path(), faults);
    // A missing file is a normal case and reports no fault.
    EXPECT_TRUE(faults.empty());
    EXPECT_TRUE(s.ads.rewardedReady);
    data.write("settings.yaml", "device:\n  reachable: false\n");
    EXPECT_FALSE(loadSettings(data.path(), faults).device.reachable);
    EXPECT_TRUE(faults.empty());
}

}  // namespace
}  // namespace zel::platform
