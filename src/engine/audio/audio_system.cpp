/*
 * Keeps one world's list of sound sources and its listener volume, and drives both once a frame.
 * beginFrame() moves the sources on by unscaled time, and draw() sends the volume and the settings
 * of playing sources to the device. The listener's static calls reach the system of the current
 * world.
 */
#include "engine/audio/audio_system.hpp"

#include "engine/audio/audio_device.hpp"
#include "engine/audio/audio_source.hpp"
#include "engine/scene/clock.hpp"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

namespace zel {

AudioSystem& AudioSystem::of(World& world) {
    if (auto* s = world.system<AudioSystem>()) return *s;
    return world.addSystem(std::make_unique<AudioSystem>());
}

void AudioSystem::add(AudioSource& source) { sources_.emplace_back(source); }

void AudioSystem::remove(AudioSource& source) {
    // References whose source has already gone are swept out along with the given one.
    std::erase_if(sources_, [&](const Ref<AudioSource>& s) { return !s || s.get() == &source; });
}

void AudioSystem::setListenerVolume(float volume) {
    // NaN would pass through clamp unchanged, so it is turned into silence first.
    listenerVolume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSystem::beginFrame(World& world) {
    float dt = world.clock().unscaledDeltaTime;
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get()) s->advance(dt);
}

void AudioSystem::draw(World&) {
    if (!AudioDevice::active()) return;
    // Sent each frame because a newly opened context starts at full gain.
    alListenerf(AL_GAIN, listenerVolume_);
    for (size_t i = 0; i < sources_.size(); ++i)
        if (AudioSource* s = sources_[i].get(); s && s->isPlaying()) s->syncDevice();
}

void AudioListener::describe(TypeBuilder<AudioListener>& type) { (void)type; }

float AudioListener::volume() { return AudioSystem::of(World::current()).listenerVolume(); }

void AudioListener::setVolume(float volume) {
    auto& system = AudioSystem::of(World::current());
    system.setListenerVolume(volume);
    if (AudioDevice::active()) alListenerf(AL_GAIN, system.listenerVolume());
}

}  // namespace zel
