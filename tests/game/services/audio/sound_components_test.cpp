/*
 * Spawns the small components that trigger sounds, each from a line or two of YAML, and checks
 * what reaches the AudioManager's catalogue or a component's own source. The fixture writes silent
 * clips, since the tests look at whether a source plays, its volume, pitch and position, and not
 * at the output. Components act as frames are stepped, 60 to the second, so the step counts place
 * each check just before or after a delay. Sounds that are still running would hide a missing new
 * start, so tests stop them between checks.
 */
#include "game/services/audio/sound_components.hpp"

#include "engine/assets/content_folder.hpp"
#include "engine/audio/audio_device.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "support/temp_folder.hpp"
#include "support/wav_file.hpp"
#include "support/world_test.hpp"

#include <set>

namespace zel::game {
namespace {

/// A mono 16-bit WAV of silence, `seconds` long.
std::string silentWav(float seconds, int rate = 8000) {
    // A sized vector is filled with zeros, which is silence. 2 s give 16000 samples and 0 s a file
    // with none, the empty clip used below.
    return zel::testing::wavFile(std::vector<std::int16_t>(size_t(seconds * float(rate))), rate);
}

// Gives spawned objects a level component, under which sounds can place their sources and look for
// the input reader.
class SoundsLevel : public Level {
public:
    static void describe(TypeBuilder<SoundsLevel>&) {}
};

/// A measure that reads what the test sets.
class SoundsProgress : public ProgressProvider {
public:
    static void describe(TypeBuilder<SoundsProgress>&) {}
    // Counts what is left to do: 1 is an untouched level and 0 a finished one.
    float value = 1;
    float getProgress() override { return value; }
};

// The catalogue holds the sounds that are played by name. A, B, C and Short stay out of it and are
// reached only by their path.
class SoundComponents : public zel::testing::WorldTest {
protected:
    SoundComponents() {
        Types::get<SoundsLevel>();
        Types::get<SoundsProgress>();
        Types::get<GameManager>();
        AudioDevice::use(AudioOutput::Silent);
        content.write("sounds/tone.wav", silentWav(2));
        content.write("sounds/empty.wav", silentWav(0));
        std::string list;
        for (const char* name :
             {"Pops", "Ping", "WoohooMale1", "WoohooMale3", "WoohooFemale2", "WoohooFemale3", "Happy1", "Laugh"})
            list += model(name) + ", ";
        // Told apart by their volume once drawn.
        for (auto [name, volume] : {std::pair{"A", "0.3"}, {"B", "0.6"}, {"C", "0.9"}})
            content.write(std::string("sounds/") + name + ".yaml",
                          std::string("asset: SoundModel\nname: ") + name + "\nclip: sounds/tone\nvolume: " + volume);
        content.write("sounds/Short.yaml", "asset: SoundModel\nname: Short\nclip: sounds/empty\n");
        // Must come before the spawn, which names the models by their path in this folder.
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        audio =
            spawn("name: Audio\ncomponents: [{AudioManager: {sounds: [" + list + "]}}]").getComponent<AudioManager>();
    }
    std::string model(const std::string& name) {
        content.write("sounds/" + name + ".yaml", "asset: SoundModel\nname: " + name + "\nclip: sounds/tone\n");
        return "sounds/" + name;
    }
    // Null when the catalogue has no such name; the model stays owned by the manager.
    SoundModel* sound(const std::string& name) {
        for (auto& m : audio->sounds)
            if (m->name == name) return m.get();
        return nullptr;
    }
    // Needs a model, a source and a running play. A sound that was never started has no source to
    // ask, so the pointer is checked first.
    bool playing(const std::string& name) {
        SoundModel* m = sound(name);
        return m && m->source && m->source->isPlaying();
    }
    // Stops all catalogue sounds, so that a later playing() can be true only for a play started
    // since.
    void silence() {
        for (auto& m : audio->sounds)
            if (m->source) m->source->stop();
    }
    zel::testing::TempFolder content;
    AudioManager* audio;
};

TEST_F(SoundComponents, PopsPlayOnlyAfterAQuietSpellAndEveryAttemptMovesTheStamp) {
    step(90);  // past the first 1.25 s of the process
    spawn("name: P1\ncomponents: [PlayPopsSound]");
    step(2);
    EXPECT_TRUE(playing("Pops"));
    silence();
    for (const char* name : {"P2", "P3"}) {  // each one second after the one before
        // P2 comes about a second after P1 and is refused, but still moves the stamp. P3 is then
        // two seconds from the last pop heard, yet only one from P2, and is refused as well.
        step(60);
        spawn(std::string("name: ") + name + "\ncomponents: [PlayPopsSound]");
        step(2);
        EXPECT_FALSE(playing("Pops")) << name;
    }
    // 1.5 s without an attempt is more than the 1.25 s needed, so P4 is heard.
    step(90);
    spawn("name: P4\ncomponents: [PlayPopsSound]");
    step(2);
    EXPECT_TRUE(playing("Pops"));
}

TEST_F(SoundComponents, CheersWaitTheirDelayAndFollowTheLevelNumber) {
    // This one leaves its delay out to test the default: silent after 21 frames (0.35 s), heard
    // after 27 (0.45 s).
    spawn("name: Soon\ncomponents: [{PlayWoohoo: {voice: Male1}}]");
    spawn("name: Now\ncomponents: [{PlayWoohoo: {voice: Male3, delay: 0}}]");
    step(1);
    EXPECT_TRUE(playing("WoohooMale3"));
    EXPECT_FALSE(playing("WoohooMale1"));
    step(20);
    EXPECT_FALSE(playing("WoohooMale1"));
    step(6);
    EXPECT_TRUE(playing("WoohooMale1"));

    // Spawned inactive because only its levelIndex is wanted here.
    auto& gm = *spawn("name: Game\nactive: false\ncomponents: [GameManager]").getComponent<GameManager>();
    GameManager::Instance = &gm;
    for (auto [index, cheer] : {std::pair{1, "WoohooFemale2"}, {7, "WoohooFemale3"}}) {
        // Each turn must hear its own cheer and not one left over from the turn before.
        silence();
        gm.levelIndex = index;
        Object& o = spawn("name: Cheer\ncomponents: [{PlayWoohooBasedOnLevelIndex: {gender: Female, delay: 0}}]");
        step(2);
        EXPECT_TRUE(playing(cheer)) << index;
        // The object answers to PlayWoohoo although the YAML names only the level-based component,
        // and the chosen cheer is left in its voice field.
        EXPECT_EQ(o.getComponent<PlayWoohoo>()->voice,
                  index == 1 ? PlayWoohoo::WoohooSound::Female2 : PlayWoohoo::WoohooSound::Female3);
    }

    silence();
    audio->voicesMuted = true;
    spawn("name: Hush\ncomponents: [{PlayVoiceSound: {voice: Laugh}}]");
    step(2);
    EXPECT_FALSE(playing("Laugh"));
    audio->voicesMuted = false;
    spawn("name: Laugh\ncomponents: [{PlayVoiceSound: {voice: Laugh}}]");
    step(1);
    EXPECT_TRUE(playing("Laugh"));
}

TEST_F(SoundComponents, AModelIsDrawnOnceAmongAllAndItsSourceLivesWithTheLevel) {
    std::set<int> drawn;
    // A new level is spawned each time because a component draws only once. With three equally
    // likely models, twelve equal draws would come up about once in 177,000 runs.
    for (int i = 0; i < 12; ++i) {
        Object& level = spawn(R"(
name: Level
components: [SoundsLevel]
children:
  - name: Bell
    components: [{PlaySoundModel: {soundModel: sounds/A, additionalSoundModels: [sounds/B, null, sounds/C]}}]
)");
        auto& bell = *level.transform().child(0).object().getComponent<PlaySoundModel>();
        step(1);
        ASSERT_TRUE(bell.audioSource());
        EXPECT_TRUE(bell.audioSource()->isPlaying());
        // The authored list has three entries, one of them null. The main model makes four, and
        // the null keeps its place without being drawn.
        EXPECT_EQ(bell.additionalSoundModels.size(), 4u) << "the main model joins the list once";
        EXPECT_EQ(&bell.audioSource()->object().transform().parent()->object(), &level)
            << "the source sits on its own object under the level";
        AudioSource* first = bell.audioSource();
        // A second play must neither draw again, nor add the main model again, nor create another
        // source.
        bell.playSound();
        EXPECT_EQ(bell.audioSource(), first) << "later plays reuse the source";
        // Adding a half before the cut rounds to the nearest tenth, so 0.3, 0.6 and 0.9 become 3,
        // 6 and 9 even if the product falls slightly short.
        drawn.insert(int(first->volume() * 10 + 0.5f));
        destroy(level);
        step(1);
    }
    EXPECT_GE(drawn.size(), 2u) << "drawn at random among the three";
    for (int v : drawn) EXPECT_TRUE(v == 3 || v == 6 || v == 9) << v;

    // On a screen there is no level: the sound rides on the component's own object.
    Object& bare = spawn("name: Bare\ncomponents: [{PlaySoundModel: {soundModel: sounds/A}}]");
    step(1);
    auto& alone = *bare.getComponent<PlaySoundModel>();
    ASSERT_TRUE(alone.audioSource());
    EXPECT_EQ(&alone.audioSource()->object(), &bare);

    // With no main model and only a null in the list there is nothing to draw: no source and no
    // error.
    Object& none = spawn("name: None\ncomponents: [{PlaySoundModel: {additionalSoundModels: [null]}}]");
    step(1);
    EXPECT_FALSE(none.getComponent<PlaySoundModel>()->audioSource());
    EXPECT_EQ(errors(), 0);
}

TEST_F(SoundComponents, SpacedPlaysCountFromTheStartOfTheLastOne) {
    Object& o = spawn("name: Tick\ncomponents: [{PlaySound: {soundName: Ping}}]");
    auto& tick = *o.getComponent<PlaySound>();
    step(1);
    int starts = 0;
    // Asked on each of 120 frames, or 2 s, a gap of 0.5 s leaves room for four starts. Three are
    // accepted because the first may be held back and gaps end on whole frames.
    for (int frame = 0; frame < 120; ++frame) {
        // Stopping the sound first makes playing() mean "started by this very call". It also shows
        // that the gap runs from the last start, whether or not the clip is still going.
        silence();
        tick.playSoundWithDelayBetweenPlays(0.5f);
        starts += playing("Ping");
        step(1);
    }
    EXPECT_GE(starts, 3);
    EXPECT_LE(starts, 4);
}

TEST_F(SoundComponents, ADragPlaysTheSoundAndARestOrALiftPausesIt) {
    Object& level = spawn(R"(
name: Level
components: [SoundsLevel]
children:
  - {name: Reader, components: [InputManager]}
  - name: Brush
    components: [{PlaySoundWhileEnabled: {sound: sounds/Ping, onlyWhenTouchMoving: true}}]
)");
    auto& reader = *level.transform().child(0).object().getComponent<InputManager>();
    auto& brush = *level.transform().child(1).object().getComponent<PlaySoundWhileEnabled>();
    step(2);
    AudioSource* source = level.transform().child(1).object().getComponent<AudioSource>();
    ASSERT_TRUE(source);
    EXPECT_FALSE(source->isPlaying());

    // The listeners are called directly, so no real touch or input system is needed.
    reader.touchMovementListeners.emit(Vec2(5, 0));
    step(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_TRUE(log.contains("setPlaying True", LogLevel::Info));
    // With the step above this makes 17 frames, 0.28 s since the last movement and just over the
    // quarter second.
    step(16);
    float pausedAt = source->time();
    EXPECT_FALSE(source->isPlaying()) << "a quarter second after the finger rests";
    EXPECT_FALSE(brush.playing());

    reader.touchMovementListeners.emit(Vec2(5, 0));
    step(1);
    EXPECT_TRUE(source->isPlaying());
    EXPECT_GE(source->time(), pausedAt) << "the next drag resumes where it paused";
    // No step follows, so the pause has to happen inside the listener itself.
    reader.touchToggleListeners.emit(false);
    EXPECT_FALSE(source->isPlaying()) << "lifting pauses at once";

    // On a screen there is no reader to join; the component stays quiet and nothing breaks.
    spawn("name: Screen\ncomponents: [{PlaySoundWhileEnabled: {sound: sounds/Ping, onlyWhenTouchMoving: true}}]");
    step(2);
    EXPECT_EQ(errors(), 0);
}

TEST_F(SoundComponents, AProgressSoundPlaysAsFarAsThePlayerGot) {
    Object& o = spawn(R"(
name: Scrub
components:
  - SoundsProgress
  - {SoundEffectBasedOnProgress: {soundModel: sounds/Ping, progressProvider: /:SoundsProgress}}
)");
    auto& measure = *o.getComponent<SoundsProgress>();
    auto& effect = *o.getComponent<SoundEffectBasedOnProgress>();
    step(1);
    ASSERT_TRUE(effect.audioSource());
    EXPECT_FALSE(effect.audioSource()->isPlaying()) << "nothing done, nothing heard";
    // Half done allows the first half of the clip, 1 s. After 30 frames it is still on its way
    // there; after 75, or 1.25 s, it has stopped at that point.
    measure.value = 0.5f;
    step(30);
    EXPECT_TRUE(effect.audioSource()->isPlaying());
    step(45);
    EXPECT_FALSE(effect.audioSource()->isPlaying());
    EXPECT_NEAR(effect.audioSource()->time(), 1, 0.05f) << "half done, half the 2 s clip";
    // Finishing frees the other half. 40 frames use 0.67 s of the remaining second, so it is still
    // playing.
    measure.value = 0;
    step(40);
    EXPECT_TRUE(effect.audioSource()->isPlaying());

    // An empty clip, or none, has no length to spread over the level: silent, and no division by zero.
    for (const char* model : {"sounds/Short", "null"}) {
        Object& silent = spawn(std::string("name: Silent\ncomponents: [SoundsProgress, {SoundEffectBasedOnProgress: "
                                           "{soundModel: ") +
                               model + ", progressProvider: /:SoundsProgress}}]");
        step(2);
        EXPECT_FALSE(silent.getComponent<SoundEffectBasedOnProgress>()->audioSource()) << model;
    }
    EXPECT_EQ(errors(), 0);
}

TEST_F(SoundComponents, ACatalogueSoundGetsItsPitchBackWhenTheSetterIsDisabled) {
    // Set before the setter exists, so that the value to be restored differs from a default pitch
    // of 1.
    audio->setPitch("Ping", 1.25f);
    Object& o = spawn("name: Low\ncomponents: [{SetSoundPitch: {soundName: Ping, pitch: 0.5}}]");
    // No step is needed: the pitch is applied during the spawn.
    EXPECT_FLOAT_EQ(audio->getPitch("Ping"), 0.5f);
    auto& setter = *o.getComponent<SetSoundPitch>();
    setter.setEnabled(false);
    EXPECT_FLOAT_EQ(audio->getPitch("Ping"), 1.25f);
    // The setter swaps values: enabling puts 0.5 in the catalogue, and disabling puts 1.25 back
    // and leaves that same number in its own field.
    EXPECT_FLOAT_EQ(setter.pitch, 1.25f) << "the authored value is lost, as content expects";

    Object& v = spawn("name: Quiet\ncomponents: [{SetSoundVolume: {soundName: Ping, volume: 0.2}}]");
    EXPECT_FLOAT_EQ(audio->getVolume("Ping"), 0.2f);
    v.getComponent<SetSoundVolume>()->setEnabled(false);
    // The model file names no volume, so the value to return to is the default of 1.
    EXPECT_FLOAT_EQ(audio->getVolume("Ping"), 1);
}

TEST_F(SoundComponents, FadesAndPitchesReachThePlayingSource) {
    Object& o = spawn(R"(
name: Hum
components:
  - {PlaySoundModel: {soundModel: sounds/A, createDedicatedSceneObjectUnderLevel: false}}
  - {FadeSoundEffect: {soundModel: /:PlaySoundModel, volume: 0.25, duration: 0.5}}
  - {SetSoundModelPitch: {soundModel: /:PlaySoundModel, pitch: 2, duration: 0.5}}
)");
    // 0.75 s, past the half second that both the fade and the pitch change take.
    step(45);
    auto& hum = *o.getComponent<PlaySoundModel>();
    ASSERT_TRUE(hum.audioSource());
    EXPECT_NEAR(hum.audioSource()->volume(), 0.25f, 1e-3);
    EXPECT_NEAR(hum.audioSource()->pitch, 2, 1e-3);
    hum.fadeOut(5);
    // Over 5 s the volume would still be above 0.2 after these 40 frames, so reaching zero shows
    // that the argument is not used.
    step(40);
    EXPECT_NEAR(hum.audioSource()->volume(), 0, 1e-3) << "half a second, whatever the argument";

    // Faded before any play: the override waits for the source to exist.
    Object& later = spawn("name: Later\ncomponents: [{PlaySoundModel: {soundModel: sounds/B, delay: 1}}]");
    auto& l = *later.getComponent<PlaySoundModel>();
    l.fadeTo(0.4f, 0.1f, 0);
    // The source appears after 1 s, or 60 frames. Model B's own volume is 0.6, so reading 0.4
    // shows that the earlier fade won.
    step(80);
    ASSERT_TRUE(l.audioSource());
    EXPECT_NEAR(l.audioSource()->volume(), 0.4f, 1e-3);
}

}  // namespace
}  // namespace zel::game
