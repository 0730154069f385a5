// The sound components that follow the finger or the level's progress, and
// those that change a sound that is already playing.

#include "engine/core/log.hpp"
#include "engine/math/scalar.hpp"
#include "engine/scene/clock.hpp"
#include "engine/scene/object.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/guide/touch/input_manager.hpp"
#include "game/services/audio/sound_components.hpp"

namespace zel::game {

// The last touch time and the playing state are left unregistered; outside callers change the
// state through setPlaying.
void PlaySoundWhileEnabled::describe(TypeBuilder<PlaySoundWhileEnabled>& type) {
    type.field("sound", &PlaySoundWhileEnabled::sound)
        .field("onlyWhenTouchMoving", &PlaySoundWhileEnabled::onlyWhenTouchMoving)
        .field("additionalTimeWhenMoving", &PlaySoundWhileEnabled::additionalTimeWhenMoving)
        .field("pitch", &PlaySoundWhileEnabled::pitch)
        .field("volume", &PlaySoundWhileEnabled::volume)
        .field("soundName", &PlaySoundWhileEnabled::soundName)
        .operation("setPlaying", &PlaySoundWhileEnabled::setPlaying);
}

void PlaySoundWhileEnabled::onCreate() {
    // Without a model the source stays null here, and setPlaying adopts one from the catalogue
    // when the sound first starts.
    if (!sound) return;
    AudioSource& s = sound->createAudioSource(object());
    // Resting at the start of the clip, so that the first resume starts it.
    s.play();
    s.pause();
    if (pitch > 0 && !math::approximately(pitch, 0)) s.pitch = pitch;
    if (volume > 0 && !math::approximately(volume, 0)) s.setVolume(volume);
    source = &s;
}

// Joins the level's touch input when the sound follows the finger. Movement starts or prolongs the
// sound, and lifting the finger pauses it at once, without the additional time.
void PlaySoundWhileEnabled::onFirstFrame() {
    if (!onlyWhenTouchMoving) return;
    // On a screen or on the level's root there is no enclosing level, and so no reader to join.
    Level* level = TransformExtensions::findLevelParent(transform());
    if (!level || !level->inputManager) return;
    inputManager = level->inputManager;
    inputManager->touchMovementListeners.connect(*this, [this](Vec2) { setPlaying(true); });
    inputManager->touchToggleListeners.connect(*this, [this](bool down) {
        if (!down) setPlaying(false);
    });
}

void PlaySoundWhileEnabled::onEnable() {
    if (!onlyWhenTouchMoving) setPlaying(true);
}

void PlaySoundWhileEnabled::onDestroy() {
    // The listeners capture this component, so they are disconnected before it goes away.
    if (inputManager) {
        inputManager->touchMovementListeners.disconnect(*this);
        inputManager->touchToggleListeners.disconnect(*this);
    }
    if (source) source->stop();
    source = nullptr;
}

void PlaySoundWhileEnabled::onUpdate() {
    // Past the limit this asks for a stop on every frame; setPlaying ignores the request once the
    // sound is paused.
    if (onlyWhenTouchMoving && Clock::time() - lastTouchMovedTimestamp > additionalTimeWhenMoving) setPlaying(false);
}

void PlaySoundWhileEnabled::setPlaying(bool b) {
    if (b) {
        // The touch listeners stay connected while the component is disabled, so a movement can
        // still arrive then and must not start the sound.
        if (!enabled()) return;
        // Refreshed before the check for an unchanged state, so each movement prolongs a sound
        // that is already running. With 0.25 s of additional time, movements at 2.0 and 2.2 keep
        // it going until about 2.45; below that check, it would stop at about 2.25.
        lastTouchMovedTimestamp = Clock::time();
    }
    if (b == isPlaying) return;
    isPlaying = b;
    Log::write(LogLevel::Info, b ? "setPlaying True" : "setPlaying False");
    if (!b) {
        if (source) source->pause();
        return;
    }
    // The first start of a catalogue sound goes through the manager, and the source adopted there
    // is paused and resumed directly from then on.
    if (source) {
        source->unPause();
    } else if (AudioManager::Instance) {
        // A name missing from the catalogue leaves the component without a source.
        if (SoundModel* model = AudioManager::Instance->play(soundName)) source = model->source;
    }
}

// onProgressChange is registered as an operation, but while a progress provider is set, the next
// update overwrites what it stored.
void SoundEffectBasedOnProgress::describe(TypeBuilder<SoundEffectBasedOnProgress>& type) {
    type.field("soundModel", &SoundEffectBasedOnProgress::soundModel)
        .field("progressProvider", &SoundEffectBasedOnProgress::progressProvider)
        .field("scale", &SoundEffectBasedOnProgress::scale)
        .runTimeField("lastProgress", &SoundEffectBasedOnProgress::lastProgress)
        .operation("onProgressChange", &SoundEffectBasedOnProgress::onProgressChange);
}

void SoundEffectBasedOnProgress::onFirstFrame() {
    if (!progressProvider || !soundModel) return;
    // A missing or empty clip has no length to spread over the level: stay silent.
    float length = soundModel->clip ? soundModel->clip->length() : 0.0f;
    // Written as a negated comparison so that a length that is not a number is refused as well,
    // before the division below.
    if (!(length > 0)) return;
    AudioSource& s = soundModel->createAudioSource(object());
    // Turns clip seconds into progress. A 10 s clip gives 0.1 per second at scale 1, so the whole
    // clip spans the level; at scale 2 it gives 0.2, and full progress is reached 5 s into the
    // clip.
    normalizedTimeScale = scale / length;
    // Started and paused straight away, so that the source is ready to resume and matches
    // audioPlaying, which begins as false.
    s.play();
    s.pause();
    source = &s;
}

void SoundEffectBasedOnProgress::onUpdate() {
    // Updated before the source check, so lastProgress stays current even when there is no sound
    // to drive.
    if (progressProvider) onProgressChange(1 - progressProvider->getProgress());
    if (!source) return;
    // With a 10 s clip at scale 1 and 0.3 of the level done, the clip runs until its time reaches
    // 3 s and then pauses. If progress falls back, the clip waits where it is and is not rewound.
    setAudioPlaying(source->time() * normalizedTimeScale < lastProgress);
}

void SoundEffectBasedOnProgress::setAudioPlaying(bool b) {
    // Acts only on a change of state, so the source is not resumed or paused again on every frame.
    // The source must exist, which onUpdate checks before calling.
    if (b == audioPlaying) return;
    audioPlaying = b;
    if (b)
        source->unPause();
    else
        source->pause();
}

void FadeSoundEffect::describe(TypeBuilder<FadeSoundEffect>& type) {
    type.field("soundModel", &FadeSoundEffect::soundModel)
        .field("volume", &FadeSoundEffect::volume)
        .field("delay", &FadeSoundEffect::delay)
        .field("duration", &FadeSoundEffect::duration);
}

Routine FadeSoundEffect::fadeAtEndOfFrame() {
    // Waiting for the end of the frame gives a PlaySoundModel enabled in the same frame, with no
    // delay of its own, the chance to create its source before the fade is set up.
    co_await endOfFrame();
    // fadeTo takes the duration before the delay, the reverse of the field order here.
    if (soundModel) soundModel->fadeTo(volume, duration, delay);
}

void FadeAudioSourceVolume::describe(TypeBuilder<FadeAudioSourceVolume>& type) {
    type.field("audioSource", &FadeAudioSourceVolume::audioSource)
        .field("targetVolume", &FadeAudioSourceVolume::targetVolume)
        .field("duration", &FadeAudioSourceVolume::duration);
}

void FadeAudioSourceVolume::onEnable() {
    if (!audioSource) return;
    // The tween's functions hold their own reference instead of this component, so they do not
    // depend on it once started. They check it on each call because the source may go away during
    // the fade.
    Ref<AudioSource> s = audioSource;
    Tweens::to(
        audioSource.get(), [s] { return s ? s->volume() : 0.0f; },
        [s](float v) {
            if (s) s->setVolume(v);
        },
        targetVolume, duration);
}

void SetSoundModelPitch::describe(TypeBuilder<SetSoundModelPitch>& type) {
    type.field("soundModel", &SetSoundModelPitch::soundModel)
        .field("pitch", &SetSoundModelPitch::pitch)
        .field("delay", &SetSoundModelPitch::delay)
        .field("duration", &SetSoundModelPitch::duration);
}

Routine SetSoundModelPitch::pitchAtEndOfFrame() {
    co_await endOfFrame();
    // setPitch also stores the value in the sound model component, so a source it makes later gets
    // the same pitch if it is 0 or more.
    if (soundModel) soundModel->setPitch(pitch, duration, delay);
}

void CatalogueSoundSetting::onEnable() {
    if (!AudioManager::Instance) return;
    // Read before the write, or the component's own value would be saved as the original. When two
    // setters share a sound name, the later one saves the earlier one's value, so they must be
    // disabled in reverse order to bring back the first setting.
    original() = read(*AudioManager::Instance);
    write(*AudioManager::Instance, value());
}

void CatalogueSoundSetting::onDisable() {
    // The manager may already be gone while the scene is torn down.
    if (restoreOnDisable) apply(original());
}

// Does not look at whether the component is enabled: a call while it is disabled still writes to
// the catalogue at once. Without a manager only the component's value changes.
void CatalogueSoundSetting::apply(float v) {
    value() = v;
    if (AudioManager::Instance) write(*AudioManager::Instance, v);
}

// The name and the restore flag are inherited from CatalogueSoundSetting but registered here, and
// likewise in SetSoundVolume; the saved original stays unregistered.
void SetSoundPitch::describe(TypeBuilder<SetSoundPitch>& type) {
    type.field("soundName", &SetSoundPitch::soundName)
        .field("pitch", &SetSoundPitch::pitch)
        .field("restoreOnDisable", &SetSoundPitch::restoreOnDisable)
        .operation("setPitch", &SetSoundPitch::setPitch);
}

void SetSoundVolume::describe(TypeBuilder<SetSoundVolume>& type) {
    type.field("soundName", &SetSoundVolume::soundName)
        .field("volume", &SetSoundVolume::volume)
        .field("restoreOnDisable", &SetSoundVolume::restoreOnDisable)
        .operation("setVolume", &SetSoundVolume::setVolume);
}

void SetAudioSourceParameters::describe(TypeBuilder<SetAudioSourceParameters>& type) {
    type.field("source", &SetAudioSourceParameters::source)
        .field("volume", &SetAudioSourceParameters::volume)
        .field("spatialBlend", &SetAudioSourceParameters::spatialBlend);
}

// Writes both values as they are, so a volume left at 0 silences the source. Nothing is saved
// beforehand, and disabling the component does not bring the old settings back.
void SetAudioSourceParameters::onEnable() {
    if (!source) return;
    source->setVolume(volume);
    source->spatialBlend = spatialBlend;
}

}  // namespace zel::game
