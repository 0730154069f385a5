/*
 * Plays sound effects, music and voice-overs along three separate paths. An effect is looked up by
 * name and played, after an optional delay, on a source that its model keeps on the manager's
 * object. Music runs through a single source: a request waits a frame, fades the old clip out,
 * swaps it and fades the new one in. currentMusicType filters repeated requests, and
 * musicTransitionTween holds the running transition so that the next one can end it. A voice-over
 * gets its own source on the object passed in.
 */
#include "game/services/audio/audio_manager.hpp"

#include "engine/assets/resources.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/localization.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/switches/feature_flags.hpp"

#include <algorithm>
#include <cctype>

namespace zel::game {

void SoundModel::describe(TypeBuilder<SoundModel>& type) {
    type.field("name", &SoundModel::name)
        .field("clip", &SoundModel::clip)
        .field("volume", &SoundModel::volume)
        .field("pitch", &SoundModel::pitch)
        .field("loop", &SoundModel::loop);
}

AudioSource& SoundModel::createAudioSource(Object& carrier) {
    auto& s = carrier.addComponent<AudioSource>();
    s.playOnAwake = false;
    s.clip = clip;
    s.setVolume(volume);
    s.pitch = pitch;
    s.loop = loop;
    return s;
}

// The clip and settings are copied when the source is made, so later edits to the model do not
// reach a living source. A source lost with its carrier is made again on the next use.
void SoundModel::lazyInitializeSource(Object& carrier) {
    if (!source) source = &createAudioSource(carrier);
}

// The lambda for "play" fits the method to an operation with one text: it drops the returned model
// and leaves the delay at 0.
void AudioManager::describe(TypeBuilder<AudioManager>& type) {
    type.field("sounds", &AudioManager::sounds)
        .field("allMuted", &AudioManager::allMuted)
        .field("voicesMuted", &AudioManager::voicesMuted)
        .runTimeField("lastPlayedVoiceOver", &AudioManager::lastPlayedVoiceOver)
        .operationWith<std::string>("play", [](AudioManager& m, std::string name) { m.play(name); })
        .operation("playPlacement", &AudioManager::playPlacement)
        .operation("playLevelComplete", &AudioManager::playLevelComplete)
        .operation("playHappyVoice", &AudioManager::playHappyVoice)
        .operation("playMusicalNote", &AudioManager::playMusicalNote)
        .operation("playSwoosh", &AudioManager::playSwoosh)
        .operation("playPunch", &AudioManager::playPunch)
        .operation("playTalkingSound", &AudioManager::playTalkingSound)
        .operation("toggleMuted", &AudioManager::toggleMuted)
        .operation("setMuted", &AudioManager::setMuted)
        .operation("setVoicedMuted", &AudioManager::setVoicedMuted);
}

void AudioManager::onCreate() { Instance = this; }

// The first match wins if two models share a name, and empty entries are passed over. An unknown
// name is logged and gives nullptr, which the callers here check.
SoundModel* AudioManager::getSound(const std::string& soundName) {
    for (auto& model : sounds)
        if (model && model->name == soundName) return model.get();
    logWarning("Sound {} does not exist!", soundName);
    return nullptr;
}

SoundModel* AudioManager::play(const std::string& soundName, float delay) {
    SoundModel* model = getSound(soundName);
    if (model) start(playAfter(model, delay));
    return model;
}

// Mute and model are checked after the wait, so muting during the delay still silences the sound.
Routine AudioManager::playAfter(Ref<SoundModel> model, float delay) {
    if (delay > 0) co_await seconds(delay);
    if (allMuted || !model) co_return;
    model->lazyInitializeSource(object());
    model->source->play();
}

void AudioManager::playPlacement() {
    // Counted before use: the first placement plays "Place1", the thirteenth "Place13", the
    // fourteenth "Place0".
    ++placementCounter;
    std::string name = "Place" + std::to_string(placementCounter % 14);
    // Placements at 10.00, 10.01 and 10.02 after a quiet spell are due at 10.00, 10.05 and 10.10,
    // so their delays are 0, 0.04 and 0.08.
    float now = Clock::time(), last = lastPlacementTimestamp;
    float delay = 0;
    if (now - last < 0.25f) {
        // A burst of placements comes out as a run of notes instead of one chord.
        lastPlacementTimestamp = last + 0.05f;
        // Can be negative: now 10.20 and last 10.00 give 10.05 - 10.20 = -0.15, which playAfter
        // treats as no wait.
        delay = lastPlacementTimestamp - now;
    } else {
        lastPlacementTimestamp = now;
    }
    play(name, delay);
}

int AudioManager::loadedLevelIndex() {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->level ? gm->level->levelIndex : 0;
}

// Fixed by the level, not random: level index 7 gives 7 % 3 + 1 = 2, "LevelComplete2".
void AudioManager::playLevelComplete() { play("LevelComplete" + std::to_string(loadedLevelIndex() % 3 + 1)); }

void AudioManager::playHappyVoice() {
    if (voicesMuted) return;
    float now = Clock::time();
    // The start value of -15 lets a voice through even at time 0, as 0 + 15 is not below 15.
    if (now - lastTimeVoiceSoundPlayed < 15) return;
    // Stamped before the play, so a voice that is missing or muted by allMuted uses up the 15
    // seconds too.
    lastTimeVoiceSoundPlayed = now;
    play("Happy" + std::to_string(loadedLevelIndex() % 4 + 1));
}

void AudioManager::playMusicalNote() { play("MusicNote" + std::to_string(RandomUtils::getRange(1, 5))); }
void AudioManager::playSwoosh() { play("Swoosh" + std::to_string(RandomUtils::getRange(1, 5))); }
void AudioManager::playPunch() { play("Punch" + std::to_string(RandomUtils::getRange(1, 4))); }

void AudioManager::playTalkingSound() { play("Talk" + std::to_string(miscCounter++ % 3 + 1)); }

// Reads the live source, so it reports what setPitch last wrote, not the model's own field; a
// first read creates the source. An unknown sound reads as 1.
float AudioManager::getPitch(const std::string& soundName) {
    SoundModel* model = getSound(soundName);
    if (!model) return 1;
    model->lazyInitializeSource(object());
    return model->source->pitch;
}

float AudioManager::getVolume(const std::string& soundName) {
    SoundModel* model = getSound(soundName);
    if (!model) return 1;
    model->lazyInitializeSource(object());
    return model->source->volume();
}

// Changes the source and not the shared model, so the new pitch lasts as long as that source does.
SoundModel* AudioManager::setPitch(const std::string& soundName, float value) {
    SoundModel* model = getSound(soundName);
    if (!model) return nullptr;
    model->lazyInitializeSource(object());
    model->source->pitch = value;
    return model;
}

SoundModel* AudioManager::setVolume(const std::string& soundName, float value) {
    SoundModel* model = getSound(soundName);
    if (!model) return nullptr;
    model->lazyInitializeSource(object());
    model->source->setVolume(value);
    return model;
}

// These three work on the listener's volume, which covers music and voice-overs as well, unlike
// allMuted.
bool AudioManager::isMuted() const { return math::approximately(AudioListener::volume(), 0); }
// Swaps 0 and 1, the two values that setMuted writes.
void AudioManager::toggleMuted() { AudioListener::setVolume(1 - AudioListener::volume()); }
void AudioManager::setMuted(bool muted) { AudioListener::setVolume(muted ? 0.0f : 1.0f); }

bool AudioManager::canPlayBackgroundMusic() const { return FeatureFlags::Instance && FeatureFlags::Instance->music; }

// With no such music played yet, the start value of -100 makes this at least 100.
float AudioManager::getSecondsSinceFunMusicPlayed() const { return Clock::time() - lastTimeAnyFunMusicPlayed; }

// The tween holds a Ref, so a source destroyed during the fade reads as 0 and is no longer
// written.
static Tween fadeVolume(AudioSource& source, float to, float seconds) {
    Ref<AudioSource> s(source);
    return Tweens::to(
        &source, [s] { return s ? s->volume() : 0.0f; },
        [s](float v) {
            if (s) s->setVolume(v);
        },
        to, seconds);
}

void AudioManager::playMusic(MusicType type, float transitionOutDuration, float volumeScale) {
    start(changeMusic(type, transitionOutDuration, volumeScale));
}

Routine AudioManager::changeMusic(MusicType type, float transitionOutDuration, float volumeScale) {
    co_await nextFrame();
    if (!canPlayBackgroundMusic()) co_return;
    if (!musicAudioSource) {
        musicAudioSource = &object().addComponent<AudioSource>();
        musicAudioSource->playOnAwake = false;
    }
    // A repeated request neither restarts nor changes the volume, also after a fade-out without reset.
    if (type == currentMusicType) co_return;
    // Set before the fade, so getCurrentMusicType already names the new kind while the old clip is
    // still fading out.
    currentMusicType = type;
    if (type == MusicType::None) {
        // The stop uses its own half-second fade and ignores transitionOutDuration.
        stopMusic(true, true);
        co_return;
    }
    // Ended first, or two fades would write the same volume.
    musicTransitionTween.kill();
    Sequence fade = Tweens::sequence(*this);
    // The duration counts for each half: 2 seconds mean 2 out and 2 in, with the clip swapped in
    // between at volume 0. A volumeScale of 1 ends at 0.3.
    fade.append(fadeVolume(*musicAudioSource, 0, transitionOutDuration))
        .appendCallback(*this, [this, type] { startClip(type); })
        .append(fadeVolume(*musicAudioSource, volumeScale * 0.3f, transitionOutDuration));
    musicTransitionTween = fade;
}

void AudioManager::startClip(MusicType type) {
    // Indexed by the number of the MusicType, so the order must follow the enum and a new kind
    // needs its entry at its own position.
    static const char* const paths[] = {nullptr,        "Music/nature",     "Music/fight",       "Music/fun",
                                        "Music/sneaky", "Music/curious",    "Music/advertising", "Music/rain",
                                        "Music/story",  "Music/magic_fight"};
    float now = Clock::time();
    const char* path = paths[int(type)];
    if (type == MusicType::Fun) {
        // Fun starts at most once in 60 seconds: after a start at 100, a request at 150 is refused
        // and one at 161 passes.
        if (now - lastTimeMainFunMusicPlayed > 60) {
            lastTimeMainFunMusicPlayed = lastTimeAnyFunMusicPlayed = now;
        } else {
            path = nullptr;
        }
    } else if (type == MusicType::Sneaky || type == MusicType::Curious || type == MusicType::Advertising) {
        // Just the shared time is stamped, so these kinds do not hold back the next Fun.
        lastTimeAnyFunMusicPlayed = now;
    }
    AudioSource& source = *musicAudioSource;
    if (!path) {
        // A refused Fun fades in silence: content relies on the clip being cleared.
        source.clip = nullptr;
        return;
    }
    Ref<AudioClip> clip = Resources::current().load<AudioClip>(path);
    if (!clip) return;
    source.clip = clip;
    source.playOnAwake = false;
    // The other kinds play once, and currentMusicType keeps their name after the end, so the same
    // kind is not started again until another is accepted or the type is reset.
    source.loop = type == MusicType::RainWithThunder || type == MusicType::Story;
    source.play();
}

// Stopping just takes the volume to 0; the source itself is not stopped. Without the music flag or
// a source it returns before the type is reset.
void AudioManager::stopMusic(bool fade, bool resetTypeToNone) {
    if (!canPlayBackgroundMusic() || !musicAudioSource) return;
    if (resetTypeToNone) currentMusicType = MusicType::None;
    musicTransitionTween.kill();
    if (!fade) {
        musicAudioSource->setVolume(0);
        return;
    }
    Sequence out = Tweens::sequence(*this);
    out.append(fadeVolume(*musicAudioSource, 0, 0.5f));
    musicTransitionTween = out;
}

// The volume is taken as given, without the 0.3 that changeMusic applies.
void AudioManager::setMusicVolume(float volume, float duration) {
    if (musicAudioSource) fadeVolume(*musicAudioSource, volume, duration);
}

void AudioManager::playVoiceOver(const std::string& key, Object& carrier) { start(voiceOver(key, &carrier)); }

bool AudioManager::canPlayVoiceOver(const std::string& key) const {
    FeatureFlags* flags = FeatureFlags::Instance.get();
    if (!flags || !flags->voiceOver) return false;
    std::string code = Localization::selectedLocale().code;
    // Lower-cased so that "EN" counts as English; a code with a region, such as "en-US", does not
    // equal "en" and needs the other flag.
    std::transform(code.begin(), code.end(), code.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (code != "en" && !flags->voiceOverForNonEnglish) return false;
    // After "hello" at 10, "hello" at 12 is refused, "bye" at 12 would pass, and "hello" at 13.5
    // passes again.
    if (Clock::time() - lastTimeVoiceOverPlayed > 3) return true;
    return key != lastPlayedVoiceOver;
}

Routine AudioManager::voiceOver(std::string key, Ref<Object> carrier) {
    co_await nextFrame();
    // Checked after the wait: of two requests for one key in the same frame, the first to play
    // records the key and the second is refused.
    if (key.empty() || !canPlayVoiceOver(key)) co_return;
    Resources& resources = Resources::current();
    Ref<AudioClip> clip = resources.load<AudioClip>("VoiceOver/" + key);
    if (!clip) clip = resources.load<AudioClip>("VoiceOver/Girl/" + key);
    if (!clip) co_return;
    // Recorded before the carrier is checked, so a voice-over whose carrier has gone still holds
    // back its repeat.
    lastPlayedVoiceOver = key;
    lastTimeVoiceOverPlayed = Clock::time();
    if (!carrier) co_return;
    // A new source per voice-over, never reused; they pile up, and content relies on each playing out alone.
    auto& source = carrier->addComponent<AudioSource>();
    source.playOnAwake = false;
    source.loop = false;
    source.setVolume(0.75f);
    source.clip = clip;
    source.play();
}

void CustomizeMusic::describe(TypeBuilder<CustomizeMusic>& type) {
    type.field("stopMusic", &CustomizeMusic::stopMusic)
        .field("disableSneakyMusic", &CustomizeMusic::disableSneakyMusic)
        .field("overrideSneakyMusicDelay", &CustomizeMusic::overrideSneakyMusicDelay)
        .field("forceStory", &CustomizeMusic::forceStory);
}

void CustomizeMusic::onEnable() {
    if (stopMusic || forceStory) start(stopAfterTheLevelsChoice());
}

Routine CustomizeMusic::stopAfterTheLevelsChoice() {
    // The level controller asks for its music one frame end after it starts; three are enough to come after it.
    for (int i = 0; i < 3; ++i) co_await endOfFrame();
    // The manager is looked up after the waits, as it may have gone by then. Resetting the type
    // lets the same kind of music be requested again later.
    if (stopMusic && AudioManager::Instance) AudioManager::Instance->stopMusic(true, true);
}

}  // namespace zel::game
