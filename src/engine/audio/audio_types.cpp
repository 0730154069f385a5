/*
 * Asks the type registry for the audio types, then registers the clip file loader.
 */
#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/engine_types.hpp"

namespace zel {

void registerAudioTypes() {
    Types::get<AudioClip>();
    Types::get<AudioSource>();
    Types::get<AudioListener>();
    registerAudioClipLoader();
}

}  // namespace zel
