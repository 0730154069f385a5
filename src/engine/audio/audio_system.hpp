#pragma once
// The world's sound: every live source and the listener's volume. Positions
// advance at the start of each frame; what the device hears is brought up to
// date after drawing, once everything has moved.

#include "engine/scene/world.hpp"

#include <vector>

namespace zel {

class AudioSource;

class AudioSystem : public WorldSystem {
public:
    /// The world's audio system, added on first use.
    static AudioSystem& of(World& world);

    void add(AudioSource& source);
    void remove(AudioSource& source);
    /// Sources alive in this world, playing or not; for leak checks.
    size_t sourceCount() const { return sources_.size(); }

    float listenerVolume() const { return listenerVolume_; }
    void setListenerVolume(float volume);

    void beginFrame(World& world) override;
    void draw(World& world) override;

private:
    std::vector<Ref<AudioSource>> sources_;
    float listenerVolume_ = 1;
};

/// Where the world is heard from; the main camera usually carries it. With none, the origin hears.
class AudioListener : public Component {
public:
    static void describe(TypeBuilder<AudioListener>& type);

    /// The master volume of everything heard, 0..1; exactly 0 when muted.
    static float volume();
    static void setVolume(float volume);
};

}  // namespace zel
