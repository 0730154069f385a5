/*
 * Follows audio sources from loading a clip to the finished mix, without needing a sound card.
 * With silent output, tests step the world and compare a source's clock with the time that has
 * passed. With loopback output, they pull the mix out through AudioDevice::render and measure it
 * with power and rms. The choice of output belongs to AudioDevice as a whole and not to a world,
 * so the fixture sets it to silent before and after a test.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/scene/clock.hpp"
#include "support/paths.hpp"
#include "support/temp_folder.hpp"
#include "support/wav_file.hpp"
#include "support/world_test.hpp"

#include <cmath>
#include <fstream>
#include <iterator>
#include <numbers>
#include <thread>

namespace zel::testing {
namespace {

// Samples peak at 16000, about half of what 16 bits can hold. The count is seconds times rate, cut
// to a whole number: one second at 8000 gives 8000 samples. At 440 Hz that is 440 full waves, so a
// looped clip joins its own start without a jump.
std::vector<std::int16_t> sine(float hz, float seconds, int rate) {
    std::vector<std::int16_t> out(size_t(seconds * rate));
    for (size_t i = 0; i < out.size(); ++i)
        out[i] = std::int16_t(16000 * std::sin(2 * std::numbers::pi * hz * double(i) / rate));
    return out;
}

class AudioTest : public WorldTest {
protected:
    AudioTest() {
        AudioDevice::use(AudioOutput::Silent);
        content.write("sounds/tone.wav", wavFile(sine(440, 1, 8000), 8000));
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    }
    // This body runs before WorldTest is torn down, so a loopback device left open by a test is
    // replaced while the world still exists.
    ~AudioTest() override { AudioDevice::use(AudioOutput::Silent); }
    // Builds a clip that has no file behind it. The unique_ptr owns the new clip until keep takes
    // it over, and the returned Ref points at what the world's resources now hold.
    Ref<AudioClip> clipInMemory(float hz, float seconds, int rate) {
        auto clip = std::unique_ptr<AudioClip>(static_cast<AudioClip*>(Types::get<AudioClip>().create()));
        clip->setSamples(sine(hz, seconds, rate), 1, rate);
        return Ref<AudioClip>(static_cast<AudioClip*>(world.resources().keep(std::move(clip))));
    }
    TempFolder content;
};

TEST_F(AudioTest, NoSoundCardIsOneLineOfOurOwn) {
    AudioDevice::use(AudioOutput::Device);
    ::testing::internal::CaptureStderr();
    bool opened = AudioDevice::open();
    // The capture is ended before the skip below, because GTEST_SKIP leaves the test at once and
    // would leave stderr captured.
    std::string printed = ::testing::internal::GetCapturedStderr();
    if (opened) GTEST_SKIP() << "this machine has a sound device";
    EXPECT_FALSE(AudioDevice::open());  // asked again, it says nothing more
    EXPECT_EQ(printed,
              "warning: No sound device was found: the game plays without sound\n");  // nothing of the library's
    // Checked after the second open, so a repeated warning would make this 2.
    ASSERT_EQ(log.records().size(), 1u);
    EXPECT_EQ(log.records()[0].level, LogLevel::Warning);
    EXPECT_EQ(log.records()[0].text, "No sound device was found: the game plays without sound");
}

TEST_F(AudioTest, APlayingSourceKeepsTimeWithNoDeviceAndIgnoresTheTimeScale) {
    Object& o = spawn("name: Radio\ncomponents: [{AudioSource: {clip: sounds/tone}}]");
    auto* source = o.getComponent<AudioSource>();
    EXPECT_NEAR(source->clipLength(), 1.0f, 1e-6);
    EXPECT_TRUE(source->isPlaying());  // plays on creation
    // Thirty steps make half a second, so one step is a sixtieth of a second.
    step(30);
    EXPECT_NEAR(source->time(), 0.5f, 1e-4);
    // With the time scale at 0, the next 15 steps must still add 0.25 s.
    Clock::setTimeScale(0);
    step(15);
    EXPECT_NEAR(source->time(), 0.75f, 1e-4);
    source->pause();
    step(10);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.75f, 1e-4);
    source->unPause();
    // Sixteen steps are about 0.267 s, which takes the source from 0.75 s past the end of its
    // one-second clip. Without loop it stops and its time goes back to 0.
    step(16);
    EXPECT_FALSE(source->isPlaying());  // ran off the end
    EXPECT_EQ(source->time(), 0);
    source->loop = true;
    source->pitch = 2;
    source->play();
    // 36 steps are 0.6 s, which pitch 2 turns into 1.2 s of sound. The loop takes off the clip's
    // one second and leaves 0.2.
    step(36);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_NEAR(source->time(), 0.2f, 1e-4);
    source->play();  // restarts
    EXPECT_EQ(source->time(), 0);
}

TEST_F(AudioTest, VolumeIsClampedToZeroToOne) {
    Object& o = spawn("name: Radio\ncomponents: [{AudioSource: {volume: 3}}]");
    auto* source = o.getComponent<AudioSource>();
    // The 3 in the template is clamped as well, not just values passed to setVolume.
    EXPECT_EQ(source->volume(), 1);
    // NaN compares false with everything, so a plain clamp would let it through; it has to come
    // out as 0. The first pair is spelled out because the bare braces after it take their type
    // from it.
    for (auto [given, kept] : {std::pair{-1.0f, 0.0f}, {0.25f, 0.25f}, {7.0f, 1.0f}, {NAN, 0.0f}}) {
        source->setVolume(given);
        EXPECT_EQ(source->volume(), kept) << given;
    }
}

TEST_F(AudioTest, SourcesStopWithTheirObject) {
    Object& o = spawn(R"(
name: Band
components:
  - AudioSource: {clip: sounds/tone, loop: true}
  - AudioSource: {clip: sounds/tone, playOnAwake: false}
)");
    auto sources = o.getComponents<AudioSource>();
    ASSERT_EQ(sources.size(), 2u);
    EXPECT_TRUE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    sources[1]->play();
    EXPECT_TRUE(sources[1]->isPlaying());
    step(6);
    o.setActive(false);
    EXPECT_FALSE(sources[0]->isPlaying());
    EXPECT_FALSE(sources[1]->isPlaying());
    // The earlier play() on this source worked, so the inactive object is what holds it back here.
    sources[1]->play();  // an inactive source does not start
    EXPECT_FALSE(sources[1]->isPlaying());
    o.setActive(true);
    EXPECT_TRUE(sources[0]->isPlaying());
    // Six steps had brought this source to 0.1 s, so 0 means it started afresh instead of
    // resuming.
    EXPECT_EQ(sources[0]->time(), 0);
    destroy(o);
    step();
    step();
    EXPECT_EQ(errors(), 0);
}

TEST_F(AudioTest, ADamagedSoundIsOneErrorLineAndSilence) {
    // The text opens with the tag of a real WAV file, but no valid header follows it.
    content.write("sounds/broken.wav", "RIFF, but not really a sound");
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    EXPECT_FALSE(world.resources().load<AudioClip>("sounds/broken"));
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("sounds/broken.wav", LogLevel::Error));
    EXPECT_FALSE(world.resources().load<AudioClip>("sounds/missing"));  // missing: nothing, as for every resource
    // A source without a clip accepts play() quietly: it does not start, and the error count below
    // stays at 1.
    Object& o = spawn("name: Mute\ncomponents: [AudioSource]");
    o.getComponent<AudioSource>()->play();
    EXPECT_FALSE(o.getComponent<AudioSource>()->isPlaying());
    step(2);
    EXPECT_EQ(errors(), 1);
}

TEST_F(AudioTest, LoadingReadsOnlyTheStartOfASoundAndACheckReadsItWhole) {
    std::ifstream in(contentDir() + "/Music/fun.ogg", std::ios::binary);
    std::string track((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // A file that failed to open would give an empty string, and the damage below would then prove
    // nothing.
    ASSERT_GT(track.size(), 40000u);
    // XOR with a nonzero value changes each of these 2000 bytes. They lie in the middle, so the
    // start, the end and the size of the file stay as they were.
    for (size_t i = track.size() / 2; i < track.size() / 2 + 2000; ++i) track[i] = char(track[i] ^ 0x5a);
    content.write("music/spoilt.ogg", track);
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    // Loading stays quick: a whole track would cost a frame; the damage shows when a device plays it.
    EXPECT_TRUE(world.resources().load<AudioClip>("music/spoilt"));
    EXPECT_EQ(errors(), 0);
    auto faults = world.resources().check("music/spoilt");
    ASSERT_EQ(faults.size(), 1u);
    // Searching backwards from position 0 can match at the very start alone, so this asks whether
    // the line begins with the text.
    EXPECT_EQ(faults[0].line.rfind("music/spoilt.ogg: damaged sound data", 0), 0u) << faults[0].line;
    EXPECT_TRUE(world.resources().check("sounds/tone").empty());
}

TEST_F(AudioTest, ATrackCutShortIsRefusedForWhatItIs) {
    std::ifstream in(contentDir() + "/Music/fun.ogg", std::ios::binary);
    std::string track((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // An Ogg stream tells its length in its last page, which the cut takes away. The track spoilt
    // in the middle kept that page, which is why it loaded and this one is refused.
    content.write("music/cut.ogg", track.substr(0, track.size() / 2));
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    EXPECT_FALSE(world.resources().load<AudioClip>("music/cut"));
    EXPECT_TRUE(log.contains("music/cut.ogg: its length cannot be read: it may be cut short", LogLevel::Error));
}

/// The energy of one frequency in the left channel (Goertzel).
double power(const std::vector<float>& stereo, double hz, int rate) {
    // The recurrence needs just the last two sums, s1 and s2. For 440 Hz at 48000, k is about
    // 1.9967.
    double k = 2 * std::cos(2 * std::numbers::pi * hz / rate), s1 = 0, s2 = 0;
    // Left and right samples alternate, so a stride of 2 stays in the left channel.
    for (size_t i = 0; i < stereo.size(); i += 2) {
        double s = stereo[i] + k * s1 - s2;
        s2 = s1;
        s1 = s;
    }
    // This is a squared size that grows with the length of the buffer, so compare results from
    // buffers of equal length.
    return s1 * s1 + s2 * s2 - k * s1 * s2;
}

double rms(const std::vector<float>& stereo) {
    double sum = 0;
    for (float v : stereo) sum += double(v) * v;
    // An empty buffer is divided by 1 and gives 0, where 0 / 0 would give NaN.
    return std::sqrt(sum / double(stereo.empty() ? 1 : stereo.size()));
}

TEST_F(AudioTest, TheMixCarriesAPlayingToneAtItsVolume) {
    constexpr int kRate = 48000;
    AudioDevice::use(AudioOutput::Loopback, kRate);
    Object& o = spawn("name: Tuner\ncomponents: [{AudioSource: {playOnAwake: false, loop: true}}]");
    auto* source = o.getComponent<AudioSource>();
    // The clip exists in memory alone, so the template cannot name it. That is why playOnAwake is
    // off and play() comes after this line.
    source->clip = clipInMemory(440, 1, kRate);
    source->play();
    ASSERT_TRUE(AudioDevice::active());
    step();
    AudioDevice::render(2048);  // past the device's fade-in
    auto loud = AudioDevice::render(9600);
    // The tone has nothing at 1000 Hz, so this ratio tells it from noise. The loudness check after
    // it rules out a mix that is nearly silent, where a ratio could still pass.
    EXPECT_GT(power(loud, 440, kRate), 1000 * power(loud, 1000, kRate));
    EXPECT_GT(rms(loud), 0.05);

    source->setVolume(0.5f);
    step();
    // As after the other changes, the first stretch is thrown away so that the measured one lies
    // well past the change.
    AudioDevice::render(2048);
    EXPECT_NEAR(rms(AudioDevice::render(9600)) / rms(loud), 0.5, 0.02);

    AudioListener::setVolume(0);
    EXPECT_EQ(AudioListener::volume(), 0);
    AudioDevice::render(2048);
    EXPECT_LT(rms(AudioDevice::render(4800)), 1e-6);
    // Back to full volume, or the silence measured after stop() would prove nothing about stop().
    AudioListener::setVolume(1);

    source->stop();
    step();
    AudioDevice::render(2048);
    EXPECT_LT(rms(AudioDevice::render(4800)), 1e-6);
}

TEST_F(AudioTest, SourcesAndTheirDeviceVoicesAreCountedUntilTheyAreDestroyed) {
    AudioDevice::use(AudioOutput::Loopback, 8000);
    Object& a = spawn("name: A\ncomponents: [{AudioSource: {clip: sounds/tone, loop: true}}, AudioSource]");
    Object& b = spawn("name: B\ncomponents: [{AudioSource: {clip: sounds/tone, loop: true}}]");
    step();
    ASSERT_TRUE(AudioDevice::active());
    EXPECT_EQ(AudioSystem::of(world).sourceCount(), 3u);
    EXPECT_EQ(AudioSource::deviceVoiceCount(), 2);  // the source without a clip holds none
    // getComponent gives the first of the two sources on this object, the one with the clip.
    a.getComponent<AudioSource>()->play();
    EXPECT_EQ(AudioSource::deviceVoiceCount(), 2);  // a restart reuses nothing but leaves no voice behind
    destroy(a);
    destroy(b);
    step();
    EXPECT_EQ(AudioSystem::of(world).sourceCount(), 0u);
    EXPECT_EQ(AudioSource::deviceVoiceCount(), 0);
    // A device that closes takes its voices with it.
    spawn("name: C\ncomponents: [{AudioSource: {clip: sounds/tone, loop: true}}]");
    // No step comes between the spawn and this count: the voice is there as soon as the source
    // starts on creation.
    EXPECT_EQ(AudioSource::deviceVoiceCount(), 1);
    AudioDevice::use(AudioOutput::Silent);
    EXPECT_EQ(AudioSource::deviceVoiceCount(), 0);
}

TEST_F(AudioTest, AFileSoundReachesEachDeviceThatOpensAndAFileSpoiltSinceLoadIsOneErrorAndSilence) {
    constexpr int kRate = 48000;
    for (int round = 0; round < 2; ++round) {
        // The second device finds the clip already loaded: its samples are read from the file again.
        AudioDevice::use(AudioOutput::Loopback, kRate);
        Object& o = spawn("name: Radio\ncomponents: [{AudioSource: {clip: sounds/tone, loop: true}}]");
        step();
        ASSERT_TRUE(AudioDevice::active());
        EXPECT_EQ(AudioSource::deviceVoiceCount(), 1);
        AudioDevice::render(2048);
        auto mix = AudioDevice::render(9600);
        EXPECT_GT(power(mix, 440, kRate), 1000 * power(mix, 1000, kRate)) << "round " << round;
        destroy(o);
        step();
    }
    // The content folder is not replaced here, so the clip loaded earlier stays in use. The damage
    // comes to light when the new device needs the samples.
    content.write("sounds/tone.wav", "RIFF, but not really a sound");
    AudioDevice::use(AudioOutput::Loopback, kRate);
    Object& o = spawn("name: Radio\ncomponents: [{AudioSource: {clip: sounds/tone, loop: true}}]");
    step(2);
    // Asking again must not report the same damage twice: the count below is still 1.
    o.getComponent<AudioSource>()->play();
    step();
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("sounds/tone", LogLevel::Error));
    EXPECT_EQ(AudioSource::deviceVoiceCount(), 0);
    AudioDevice::render(2048);
    EXPECT_LT(rms(AudioDevice::render(4800)), 1e-6);
}

TEST_F(AudioTest, ALongFileDecodesBesideTheGameAndJoinsTheDeviceWhereItsClockHasGot) {
    constexpr int kRate = 48000;
    content.write("sounds/song.wav", wavFile(sine(440, 30, 8000), 8000));
    content.write("sounds/spoilt.wav", wavFile(sine(440, 30, 8000), 8000));
    world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
    AudioDevice::use(AudioOutput::Loopback, kRate);
    Object& o = spawn("name: Radio\ncomponents: [{AudioSource: {clip: sounds/song, loop: true}}]");
    auto* source = o.getComponent<AudioSource>();
    ASSERT_TRUE(AudioDevice::active());
    EXPECT_TRUE(source->isPlaying());
    // Waits at least five seconds in all, 500 turns of 10 ms, before giving up. The step in each
    // turn gives the world a chance to start the voice and also moves the source's clock.
    for (int i = 0; i < 500 && AudioSource::deviceVoiceCount() == 0; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        step();
    }
    ASSERT_EQ(AudioSource::deviceVoiceCount(), 1) << "the decode never finished";
    // The clock ran while there was no voice yet, so the song joins partway in and not at its
    // start.
    EXPECT_GT(source->time(), 0.0f);
    AudioDevice::render(2048);
    EXPECT_GT(power(AudioDevice::render(9600), 440, kRate), 1000 * power(AudioDevice::render(9600), 1000, kRate));

    // Spoilt after load: the decode beside the game finds it, one error, and the voice goes on silently.
    auto spoilt = world.resources().load<AudioClip>("sounds/spoilt");
    ASSERT_TRUE(spoilt);
    content.write("sounds/spoilt.wav", "RIFF, but not really a sound");
    source->clip = spoilt;
    source->play();
    for (int i = 0; i < 500 && spoilt->decoding(); ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(10));
        step();
    }
    // Decoding may end just after the loop's last step, so one more step lets the world take in
    // the result.
    step();
    EXPECT_EQ(errors(), 1);
    EXPECT_TRUE(log.contains("sounds/spoilt", LogLevel::Error));
    EXPECT_EQ(AudioSource::deviceVoiceCount(), 0);
    EXPECT_TRUE(source->isPlaying());
}

}  // namespace
}  // namespace zel::testing
