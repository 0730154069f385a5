/*
 * Drives an AudioManager in a world stepped by hand, where 60 steps make one second, and reads
 * back its sources, volumes and timestamps. The fixture writes a small catalogue of sounds and
 * music to a temporary folder, points the resources at it and only then spawns the manager that
 * names those paths. Tests call the manager, step a few frames short of or past a deadline, and
 * look at the state. The frame counts are therefore part of each expectation, and the device
 * output, listener volume and instances are shared state that a test may change.
 */
#include "game/services/audio/audio_manager.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/assets/resources.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "support/temp_folder.hpp"
#include "support/wav_file.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <map>

namespace zel::game {
namespace {

/// A mono 16-bit WAV of a steady tone, written by hand.
std::string toneWav(float seconds, int rate = 8000) {
    std::vector<std::int16_t> samples(size_t(seconds * float(rate)));
    // The phase moves 0.3 radians a sample, so at 8000 samples a second the tone is about 382 Hz.
    // The peak of 12000 stays well inside the 16-bit range.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = std::int16_t(12000 * std::sin(0.3 * double(i)));
    return zel::testing::wavFile(samples, rate);
}

// An empty level that can be spawned by name, so that a test can give it a levelIndex.
class SoundTestLevel : public Level {
public:
    static void describe(TypeBuilder<SoundTestLevel>&) {}
};

class Sound : public zel::testing::WorldTest {
protected:
    Sound() {
        Types::get<SoundTestLevel>();
        Types::get<GameManager>();
        Types::get<FeatureFlags>();
        AudioDevice::use(AudioOutput::Silent);
        // One 2 s clip serves all the named sounds. It is long enough to be still running when a
        // test looks a few frames after the start.
        content.write("sounds/tone.wav", toneWav(2));
        std::string list;
        for (const char* name : {"Ping", "Happy1", "Happy2", "LevelComplete1", "LevelComplete3", "Talk1", "Talk2",
                                 "Talk3", "MusicNote1", "MusicNote2", "MusicNote3", "MusicNote4"})
            list += model(name) + ", ";
        for (int i = 0; i < 14; ++i) list += model("Place" + std::to_string(i)) + ", ";
        for (const char* music : {"nature", "fun", "sneaky", "story"})
            content.write(std::string("Music/") + music + ".wav", toneWav(3));
        // The folder must be in place before the spawn below, because the manager's sound list
        // holds paths into it.
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        Object& o = spawn("name: Audio\ncomponents: [{AudioManager: {sounds: [" + list + "]}}]");
        audio = o.getComponent<AudioManager>();
        Object& flags = spawn("name: Flags\ncomponents: [{FeatureFlags: {}}]");
        FeatureFlags::Instance = flags.getComponent<FeatureFlags>();
        FeatureFlags::Instance->music = true;
    }
    // The listener volume and the output are set through static calls and would outlive the test,
    // so both are put back for the next one.
    ~Sound() override {
        AudioListener::setVolume(1);
        AudioDevice::use(AudioOutput::Silent);
    }
    // Returns the path without its extension, which is the form the sound lists take.
    std::string model(const std::string& name) {
        content.write("sounds/" + name + ".yaml", "asset: SoundModel\nname: " + name + "\nclip: sounds/tone\n");
        return "sounds/" + name;
    }
    // False also covers a sound that has no source yet and a name that is not in the catalogue, so
    // a name checked for silence must match the constructor's spelling.
    bool playing(const std::string& name) {
        for (auto& m : audio->sounds)
            if (m->name == name) return m->source && m->source->isPlaying();
        return false;
    }
    // Reads through the music source, so it may be called only once playMusic has created one, a
    // frame after the call.
    float musicVolume() const { return audio->musicAudioSource->volume(); }
    zel::testing::TempFolder content;
    AudioManager* audio;
};

TEST_F(Sound, NamedSoundsPlayAfterTheirDelayAndTheMixHearsThem) {
    AudioDevice::use(AudioOutput::Loopback, 48000);
    EXPECT_EQ(AudioManager::Instance.get(), audio);
    // Half a second is 30 frames: after 27 the sound is still waiting, after 27 + 5 = 32 it has
    // begun.
    SoundModel* ping = audio->play("Ping", 0.5f);
    ASSERT_TRUE(ping);
    step(27);
    EXPECT_FALSE(playing("Ping"));
    step(5);
    EXPECT_TRUE(playing("Ping"));
    EXPECT_EQ(&ping->source->object(), &audio->object());
    AudioDevice::render(2048);
    auto mix = AudioDevice::render(4800);
    // Root mean square of the rendered block. The tone alone has about 0.26 of full scale, so 0.02
    // asks for an audible signal without fixing the gain.
    double sum = 0;
    for (float v : mix) sum += double(v) * v;
    EXPECT_GT(std::sqrt(sum / double(mix.size())), 0.02);

    // An unknown name is tolerated: play and setVolume answer null, and getPitch falls back to 1.
    EXPECT_EQ(audio->play("Pong"), nullptr);
    EXPECT_TRUE(log.contains("Sound Pong does not exist!", LogLevel::Warning));
    EXPECT_EQ(audio->getPitch("Pong"), 1);
    EXPECT_EQ(audio->setVolume("Pong", 0.2f), nullptr);
    audio->setPitch("Ping", 1.5f);
    EXPECT_EQ(audio->getPitch("Ping"), 1.5f);

    // The clip has only just started, so without this stop the check below would see the old play
    // and say nothing about the mute.
    ping->source->stop();
    audio->allMuted = true;
    audio->play("Ping");
    EXPECT_FALSE(playing("Ping"));

    destroy(audio->object());  // the shared model forgets the source of a carrier that is gone
    step();
    EXPECT_FALSE(ping->source);
}

TEST_F(Sound, PlacementsRunThroughTheirNumbersAndSpaceABurst) {
    step(60);
    std::map<std::string, float> startedAt;
    // Fifteen calls in one frame are queued 0.05 s apart, starting with Place1.
    for (int i = 0; i < 15; ++i) audio->playPlacement();
    float t0 = Clock::time();
    for (int f = 0; f < 60; ++f) {
        for (int i = 0; i < 14; ++i) {
            std::string name = "Place" + std::to_string(i);
            // Keeps the first start only. Place1 comes round again as the 15th, and that later
            // start must not replace its first one.
            if (playing(name) && !startedAt.count(name)) startedAt[name] = Clock::time() - t0;
        }
        step();
    }
    // The n-th call is due at 0.05 * (n - 1), so Place0, the 14th, at 0.65 s. Starts are noticed
    // only at frame steps, hence the tolerance of one frame.
    for (int n = 1; n <= 14; ++n)  // the 14th is Place0
        EXPECT_NEAR(startedAt["Place" + std::to_string(n % 14)], 0.05f * float(n - 1), 1.0f / 60 + 1e-4) << n;
    // The stamp holds the planned time and not the frame of the start, so it is exact: 14 gaps of
    // 0.05 s make 0.7 s.
    EXPECT_NEAR(audio->lastPlacementTimestamp - t0, 0.05f * 14, 1e-4);  // the 15th, Place1 again

    step(60);
    float t1 = Clock::time();
    audio->playPlacement();
    EXPECT_EQ(audio->lastPlacementTimestamp, t1);
    step(18);
    audio->playPlacement();  // 0.3 s later: at once
    EXPECT_EQ(audio->lastPlacementTimestamp, Clock::time());
}

TEST_F(Sound, LevelNumbersPickTheCompletionAndHappySoundsOnceIn15Seconds) {
    audio->playLevelComplete();
    EXPECT_TRUE(playing("LevelComplete1"));  // no level loaded counts as index 0
    audio->playHappyVoice();
    EXPECT_TRUE(playing("Happy1"));

    Object& gm = spawn("name: Game\ncomponents: [{GameManager: {loadLevelOnStart: false}}]");
    GameManager::Instance = gm.getComponent<GameManager>();
    Object& level = spawn("name: Level\ncomponents: [{SoundTestLevel: {}}]");
    // The level is assigned by hand; its index 5 then selects LevelComplete3 and Happy2.
    GameManager::Instance->level = level.getComponent<SoundTestLevel>();
    GameManager::Instance->level->levelIndex = 5;
    audio->playLevelComplete();
    EXPECT_TRUE(playing("LevelComplete3"));
    audio->playHappyVoice();
    EXPECT_FALSE(playing("Happy2"));  // too soon after the last
    // 902 frames are 15.03 s, just over the required gap.
    step(15 * 60 + 2);
    audio->voicesMuted = true;
    // A call made while voices are muted must not use up the 15 s: the unmuted call right after it
    // still plays.
    audio->playHappyVoice();
    EXPECT_FALSE(playing("Happy2"));
    audio->voicesMuted = false;
    audio->playHappyVoice();
    EXPECT_TRUE(playing("Happy2"));

    std::string talk;
    for (int i = 0; i < 4; ++i) {
        audio->playTalkingSound();
        for (const char* n : {"Talk1", "Talk2", "Talk3"})
            if (playing(n)) talk += n[4];
        // Stopped after each turn, or the 2 s clip from the turn before would be counted again.
        // The fourth call wraps round to Talk1.
        for (auto& m : audio->sounds)
            if (m->source) m->source->stop();
    }
    EXPECT_EQ(talk, "1231");
}

TEST_F(Sound, MusicCrossFadesByKindAndTheMuteSilencesEverything) {
    // The half second applies to each half of the cross-fade: about 30 frames out, the clip
    // change, then 30 in. The last argument scales a level of 0.3, so 2 ends at 0.6 and 1 at 0.3.
    audio->playMusic(AudioManager::MusicType::Nature, 0.5f, 2);
    EXPECT_FALSE(audio->musicAudioSource);  // a frame later
    step();
    ASSERT_TRUE(audio->musicAudioSource);
    step(33);
    EXPECT_EQ(audio->musicAudioSource->clip->name(), "Music/nature.wav");
    step(32);
    EXPECT_NEAR(musicVolume(), 0.6f, 1e-4);

    audio->playMusic(AudioManager::MusicType::Fun, 0.5f, 1);
    step(16);
    EXPECT_GT(musicVolume(), 0);
    EXPECT_LT(musicVolume(), 0.6f);
    EXPECT_EQ(audio->musicAudioSource->clip->name(), "Music/nature.wav");  // fading out first
    step(20);
    EXPECT_EQ(audio->musicAudioSource->clip->name(), "Music/fun.wav");
    // 36 frames after the call, but only about 6 after the clip changed, so the time counts from
    // the change.
    EXPECT_LT(audio->getSecondsSinceFunMusicPlayed(), 0.15f);
    step(40);
    EXPECT_NEAR(musicVolume(), 0.3f, 1e-4);

    audio->playMusic(AudioManager::MusicType::Fun, 0.5f, 3);  // the same kind: nothing
    // 70 frames would cover a whole cross-fade, and a factor of 3 would have ended at 0.9.
    step(70);
    EXPECT_NEAR(musicVolume(), 0.3f, 1e-4);

    audio->toggleMuted();
    EXPECT_TRUE(audio->isMuted());
    audio->toggleMuted();
    EXPECT_FALSE(audio->isMuted());

    audio->stopMusic(false, true);
    // Checked without a step: with these arguments the volume is zero as soon as the call returns.
    EXPECT_EQ(musicVolume(), 0);
    EXPECT_EQ(audio->getCurrentMusicType(), AudioManager::MusicType::None);
}

TEST_F(Sound, FunRefusedWithinAMinuteFadesInSilenceAndKeepsItsTimestamp) {
    audio->playMusic(AudioManager::MusicType::Fun, 0.1f, 1);
    step(20);
    float funStarted = audio->lastTimeAnyFunMusicPlayed;
    // Another kind has to come between, since asking for the kind already playing does nothing.
    audio->playMusic(AudioManager::MusicType::Story, 0.1f, 1);
    step(20);
    EXPECT_TRUE(audio->musicAudioSource->loop);
    audio->playMusic(AudioManager::MusicType::Fun, 0.1f, 1);
    step(20);
    // The refused request still replaces Story, but with no clip, and the fun stamp stays as it
    // was.
    EXPECT_FALSE(audio->musicAudioSource->clip);
    EXPECT_EQ(audio->lastTimeAnyFunMusicPlayed, funStarted);
    EXPECT_NEAR(audio->getSecondsSinceFunMusicPlayed(), Clock::time() - funStarted, 1e-4);

    audio->playMusic(AudioManager::MusicType::Sneaky, 0.1f, 1);
    step(20);
    EXPECT_GT(audio->lastTimeAnyFunMusicPlayed, funStarted);  // every fun-like kind stamps the time
    EXPECT_LT(audio->lastTimeMainFunMusicPlayed, audio->lastTimeAnyFunMusicPlayed);
}

TEST_F(Sound, WithTheMusicSwitchOffNothingIsCreatedAndTheLevelCanSilenceItsMusic) {
    FeatureFlags::Instance->music = false;
    audio->playMusic(AudioManager::MusicType::Nature, 0.1f, 1);
    step(30);
    EXPECT_FALSE(audio->musicAudioSource);
    // Both calls must cope with there being no music source.
    audio->stopMusic(true, true);
    audio->setMusicVolume(1, 0.1f);

    FeatureFlags::Instance->music = true;
    audio->playMusic(AudioManager::MusicType::Nature, 0.2f, 1);
    spawn("name: Quiet level\ncomponents: [{CustomizeMusic: {stopMusic: true}}]");
    // Three frames are 0.05 s, well inside the 0.2 s fade-out. The 60 after them would have
    // finished the whole cross-fade.
    step(3);
    EXPECT_EQ(audio->getCurrentMusicType(), AudioManager::MusicType::None);
    step(60);
    EXPECT_EQ(musicVolume(), 0);  // the stop killed the cross-fade before its clip could rise
}

}  // namespace
}  // namespace zel::game
