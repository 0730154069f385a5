/*
 * Decides when the sound components play, and hands each play to the audio manager or, for sound
 * models, to an audio source made for the component. Classes derived from DelayedSound go from
 * playSound through an optional wait to playNow, which stamps the time and calls the derived play.
 * The others start a routine of their own or act directly in onEnable or onFirstFrame. The manager
 * is looked up at the moment of playing, and when it is missing the sound is skipped. Instances of
 * the pops component share one static timestamp.
 */
#include "game/services/audio/sound_components.hpp"

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/services/haptics/vibration_manager.hpp"

#include <algorithm>

namespace zel::game {

namespace {

// Looked up again at each use, because a wait may lie between enabling and playing; callers test
// the result for null.
AudioManager* manager() { return AudioManager::Instance.get(); }

/// A new empty object under the enclosing level's root; the component's own object when there is no level.
Object& soundCarrier(Script& self, bool underLevel) {
    if (!underLevel) return self.object();
    Level* level = TransformExtensions::findLevelParent(self.transform());
    if (!level) return self.object();
    return self.world().createObject(self.object().name() + " sound", &level->transform());
}

}  // namespace

void DelayedSound::playSound() {
    // A negative delay takes the waiting branch too, so a class that gives negative values a
    // meaning must replace them first, as PlayWoohoo does.
    if (delay != 0)
        start(playAfterDelay(delay));
    else
        playNow();
}

Routine DelayedSound::playAfterDelay(float wait) {
    co_await zel::seconds(wait);
    playNow();
}

void DelayedSound::playSoundWithDelayBetweenPlays(float minSpacing) {
    // The comparison is strict: with a spacing of 2 and a play stamped at 10, a call at 12 is
    // dropped and one at 12.1 passes. The stamp starts at -1000, which lets the first call through
    // for ordinary spacings. A call that passes still waits out the delay.
    if (Clock::time() - playTimestamp > minSpacing) playSound();
}

void DelayedSound::playNow() {
    // Stamped after the wait and before play(), so it marks when the sound starts rather than when
    // it was asked for, and it moves even if play() finds nothing to play.
    playTimestamp = Clock::time();
    play();
}

// fadeTo and setPitch are not registered as operations; FadeSoundEffect and SetSoundModelPitch
// call them from code.
void PlaySoundModel::describe(TypeBuilder<PlaySoundModel>& type) {
    type.field("soundModel", &PlaySoundModel::soundModel)
        .field("additionalSoundModels", &PlaySoundModel::additionalSoundModels)
        .field("delay", &PlaySoundModel::delay)
        .field("createDedicatedSceneObjectUnderLevel", &PlaySoundModel::createDedicatedSceneObjectUnderLevel)
        .operation("playSound", &PlaySoundModel::playSound)
        .operation("playSoundWithDelayBetweenPlays", &PlaySoundModel::playSoundWithDelayBetweenPlays)
        .operation("fadeToWithLongDuration", &PlaySoundModel::fadeToWithLongDuration)
        .operation("fadeOut", &PlaySoundModel::fadeOut);
}

// Picks a model, makes a source from it and starts the source. While the source lives, later plays
// go straight to the last step; once it is lost, a new one is made from the model already picked.
void PlaySoundModel::play() {
    if (!source) {
        if (!pickedModel) {
            if (!additionalSoundModels.empty()) {
                // The main model joins the list only if it is not there yet, so it gets no second
                // chance in the draw: a list of A and B with main model C draws among three, with
                // main model A among two.
                if (soundModel && std::find(additionalSoundModels.begin(), additionalSoundModels.end(), soundModel) ==
                                      additionalSoundModels.end())
                    additionalSoundModels.push_back(soundModel);
                // Unset entries are skipped rather than drawn into silence.
                std::vector<Ref<SoundModel>> models;
                for (auto& m : additionalSoundModels)
                    if (m) models.push_back(m);
                // When every entry is unset nothing is picked, this play is silent and the next
                // one tries the draw again.
                if (!models.empty()) pickedModel = CollectionUtils::random(models);
            } else {
                pickedModel = soundModel;
            }
        }
        if (!pickedModel) return;
        source = &pickedModel->createAudioSource(soundCarrier(*this, createDedicatedSceneObjectUnderLevel));
        // Zero is a real override, hence the test for 0 or more: after a fade to silence, a
        // replacement source starts silent as well. An existing source keeps its current volume
        // and pitch when played again.
        if (volume >= 0) source->setVolume(volume);
        if (pitch >= 0) source->pitch = pitch;
    }
    source->play();
}

// Waits afterDelay seconds, then moves the source's pitch or volume to the target over the
// duration. The getter and setter look up the source member on each call instead of capturing the
// source, so they tolerate a missing one and follow a replacement made by play() in the meantime.
Tween PlaySoundModel::tweenSource(bool pitchNotVolume, float to, float duration, float afterDelay) {
    auto get = [this, pitchNotVolume] {
        if (!source) return 0.0f;
        return pitchNotVolume ? source->pitch : source->volume();
    };
    auto set = [this, pitchNotVolume](float v) {
        if (!source) return;
        if (pitchNotVolume)
            source->pitch = v;
        else
            source->setVolume(v);
    };
    Sequence s = Tweens::sequence(*this);
    s.appendInterval(afterDelay).append(Tweens::to(this, get, set, to, duration));
    return s;
}

void PlaySoundModel::fadeTo(float toVolume, float duration, float afterDelay) {
    // Stored at once, before the tween has run, so that a source created later by play() takes the
    // target volume.
    volume = toVolume;
    tweenSource(false, toVolume, duration, afterDelay);
}

void PlaySoundModel::setPitch(float toPitch, float duration, float afterDelay) {
    // Kept for later sources like the volume, but a negative pitch only reaches the current
    // source, since play() treats values below 0 as no override.
    pitch = toPitch;
    tweenSource(true, toPitch, duration, afterDelay);
}

void PlaySound::describe(TypeBuilder<PlaySound>& type) {
    type.field("soundName", &PlaySound::soundName)
        .field("delay", &PlaySound::delay)
        .operation("playSound", &PlaySound::playSound)
        .operation("playSoundWithDelayBetweenPlays", &PlaySound::playSoundWithDelayBetweenPlays);
}

void PlaySound::play() {
    if (manager()) manager()->play(soundName);
}

void PlayPunchSound::describe(TypeBuilder<PlayPunchSound>& type) {
    type.field("delay", &PlayPunchSound::delay)
        .field("vibrate", &PlayPunchSound::vibrate)
        .operation("playSound", &PlayPunchSound::playSound)
        .operation("playSoundWithDelayBetweenPlays", &PlayPunchSound::playSoundWithDelayBetweenPlays);
}

void PlayPunchSound::play() {
    if (manager()) manager()->playPunch();
    // Outside the manager check, so the haptic fires even when no sound can be played.
    if (vibrate) VibrationManager::vibrateGuidePointImpact();
}

void PlaySwooshSound::describe(TypeBuilder<PlaySwooshSound>& type) {
    type.operation("playSound", &PlaySwooshSound::playSound);
}

Routine PlaySwooshSound::playNextFrame() {
    co_await nextFrame();
    if (manager()) manager()->playSwoosh();
}

void PlayTalkingSound::describe(TypeBuilder<PlayTalkingSound>& type) {
    type.field("delay", &PlayTalkingSound::delay).operation("playSound", &PlayTalkingSound::playSound);
}

Routine PlayTalkingSound::playLater() {
    // Zero and negative delays both become a wait of one frame, so this sound does not start
    // within the call that asked for it.
    if (delay > 0)
        co_await seconds(delay);
    else
        co_await nextFrame();
    if (manager()) manager()->playTalkingSound();
}

void PlayVoiceOver::describe(TypeBuilder<PlayVoiceOver>& type) {
    type.field("key", &PlayVoiceOver::key)
        .field("delay", &PlayVoiceOver::delay)
        .field("createDedicatedSceneObjectUnderLevel", &PlayVoiceOver::createDedicatedSceneObjectUnderLevel);
}

Routine PlayVoiceOver::playLater() {
    co_await seconds(delay);
    // The carrier is made after the wait and only if there is a manager, so no empty object is
    // left under the level when nothing will play.
    if (manager()) manager()->playVoiceOver(key, soundCarrier(*this, createDedicatedSceneObjectUnderLevel));
}

void PlayVoiceSound::describe(TypeBuilder<PlayVoiceSound>& type) {
    type.field("voice", &PlayVoiceSound::voice).field("delay", &PlayVoiceSound::delay);
}

const char* PlayVoiceSound::soundName(VoiceSound voice) {
    // Indexed by the enum's integer value, so the order must match VoiceSound: Gasp is 4 and reads
    // the fifth entry. The range check below takes its limit from the array and keeps other
    // integers from reading outside it.
    static const char* const names[] = {
        "Happy1",      "Happy2",      "Happy3", "Surprised", "Gasp",   "CartoonFall", "Impressed",     "Understood",
        "Yawn",        "OutOfBreath", "Kiss",   "Laugh",     "Angry",  "Sad",         "AngryBabbling", "KarateShout",
        "PleasedGasp", "Huh",         "Aww",    "Mocking",   "Crying", "Akuku"};
    int i = int(voice);
    return i >= 0 && i < int(std::size(names)) ? names[i] : "";
}

void PlayVoiceSound::play() {
    // The mute flag is read after any delay, so muting voices during the wait silences this one
    // too.
    if (manager() && !manager()->voicesMuted) manager()->play(soundName(voice));
}

void PlayWoohoo::describe(TypeBuilder<PlayWoohoo>& type) {
    type.field("voice", &PlayWoohoo::voice).field("delay", &PlayWoohoo::delay);
}

std::string PlayWoohoo::soundName(WoohooSound voice) {
    static const char* const names[] = {"Male1", "Male2", "Male3", "Female1", "Female2", "Female3"};
    // Out-of-range values are pulled to the nearest end: 9 becomes 5 and gives "WoohooFemale3".
    // The upper bound is the last index of the table and must grow with it.
    int i = std::clamp(int(voice), 0, 5);
    return std::string("Woohoo") + names[i];
}

void PlayWoohoo::onFirstFrame() {
    // Replaced before playSound(), which would otherwise start a wait with the negative number. An
    // explicit 0 stays 0 and plays at once.
    if (delay < 0) delay = 0.4f;
    playSound();
}

void PlayWoohoo::play() {
    if (manager() && !manager()->voicesMuted) manager()->play(soundName(voice));
}

void PlayWoohooBasedOnLevelIndex::describe(TypeBuilder<PlayWoohooBasedOnLevelIndex>& type) {
    type.field("gender", &PlayWoohooBasedOnLevelIndex::gender).field("delay", &PlayWoohooBasedOnLevelIndex::delay);
}

void PlayWoohooBasedOnLevelIndex::onEnable() {
    // The player's level number, which is never 0: the first cheer is never chosen, and content relies on that.
    int index = GameManager::Instance ? GameManager::Instance->levelIndex : 0;
    // The step picks one of three cheers per gender, and the female ones start at 3 in
    // WoohooSound. Level 1 with Female gives 3 + 1 = 4, Female2; level 7 with Male gives 0 + 2 =
    // 2, Male3.
    int step = index == 0 ? 0 : index == 1 ? 1 : 2;
    auto& cheer = object().addComponent<PlayWoohoo>();
    // PlayWoohoo plays from its first frame, so the delay and voice set here after addComponent
    // are used. The default delay of -1 passes through and becomes 0.4 s there.
    cheer.delay = delay;
    cheer.voice = PlayWoohoo::WoohooSound((gender == Gender::Female ? 3 : 0) + step);
}

void PlayMusicalNoteSound::describe(TypeBuilder<PlayMusicalNoteSound>& type) {
    type.field("vibrate", &PlayMusicalNoteSound::vibrate);
}

void PlayMusicalNoteSound::onEnable() {
    if (manager()) manager()->playMusicalNote();
    if (vibrate) VibrationManager::vibrateGuidePointImpact();
}

void PlayPlacementSound::describe(TypeBuilder<PlayPlacementSound>& type) {
    type.field("vibrate", &PlayPlacementSound::vibrate);
}

void PlayPlacementSound::onEnable() {
    if (manager()) manager()->playPlacement();
    if (vibrate) VibrationManager::vibrateGuidePointImpact();
}

void PlayPopsSound::describe(TypeBuilder<PlayPopsSound>& type) { type.field("delay", &PlayPopsSound::delay); }

void PlayPopsSound::onFirstFrame() {
    float now = Clock::time();
    // With attempts at 10, 11 and 12 s only the first plays, since each later one comes 1 s after
    // the stamp moved; an attempt at 13.5 s plays again. The spacing runs from attempt to attempt,
    // and the component's own delay is left to the manager.
    if (now > lastTimePopsPlayed + 1.25f && manager()) manager()->play("Pops", delay);
    lastTimePopsPlayed = now;
}

void PlayMusic::describe(TypeBuilder<PlayMusic>& type) {
    type.field("type", &PlayMusic::type)
        .field("transitionDuration", &PlayMusic::transitionDuration)
        .field("volumeScale", &PlayMusic::volumeScale);
}

void PlayMusic::onFirstFrame() {
    if (manager()) manager()->playMusic(type, transitionDuration, volumeScale);
}

}  // namespace zel::game
