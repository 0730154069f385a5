/*
 * Collects counts from the world, its systems, the sound device and the process into one plain
 * struct, and prints that struct as a single line. Measuring and formatting are separate steps, so
 * a caller can compare two measurements as numbers before turning either into text.
 */
#include "app/script/live_counts.hpp"

#include "engine/audio/audio_source.hpp"
#include "engine/audio/audio_system.hpp"
#include "engine/physics/physics.hpp"
#include "engine/render/render_system.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/world.hpp"
#include "engine/tween/tween_manager.hpp"

#include <unistd.h>

#include <fstream>

namespace zel::app {

LiveCounts measureLiveCounts(World& world) {
    LiveCounts c;
    c.objects = long(world.objectCount());
    c.tweens = world.tweens().count();
    c.routines = long(world.routines().count());
    // Without this system the two fields keep their initial 0; the sound and render systems below
    // are treated alike.
    if (auto* physics = world.system<PhysicsSystem>()) {
        c.bodies = physics->bodyCount();
        c.joints = physics->jointCount();
    }
    if (auto* audio = world.system<AudioSystem>()) c.sources = long(audio->sourceCount());
    // Read through a static function rather than from this world's audio system, so it is filled
    // in even when that system is absent.
    c.voices = AudioSource::deviceVoiceCount();
    if (auto* render = world.system<RenderSystem>()) c.glObjects = render->liveGlObjects();
    c.residentKib = residentKib();
    return c;
}

// The keys are separated by single spaces and their order is fixed; readers may depend on both the
// names and the order.
std::string formatLiveCounts(const LiveCounts& c) {
    return "objects=" + std::to_string(c.objects) + " tweens=" + std::to_string(c.tweens) +
           " routines=" + std::to_string(c.routines) + " bodies=" + std::to_string(c.bodies) +
           " joints=" + std::to_string(c.joints) + " sources=" + std::to_string(c.sources) +
           " voices=" + std::to_string(c.voices) + " gl_objects=" + std::to_string(c.glObjects) +
           " resident_kib=" + std::to_string(c.residentKib);
}

long residentKib() {
    // The second field of statm is the resident set, in pages.
    std::ifstream statm("/proc/self/statm");
    long size = 0, resident = 0;
    if (!(statm >> size >> resident)) return 0;
    // The page size is brought to KiB first: with pages of 4096 bytes each counts 4, so 12800
    // resident pages give 51200.
    return resident * (sysconf(_SC_PAGESIZE) / 1024);
}

}  // namespace zel::app
