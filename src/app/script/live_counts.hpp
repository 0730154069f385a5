#pragma once
// What the engine holds alive, and the process's resident memory: a level that
// leaves any of these higher than it found them leaks.

#include <string>

namespace zel {
class World;
}

namespace zel::app {

struct LiveCounts {
    long objects = 0;      ///< Objects in the world, templates included.
    long tweens = 0;       ///< Running tweens and sequences.
    long routines = 0;     ///< Suspended routines.
    long bodies = 0;       ///< Bodies and lone colliders in the simulation.
    long joints = 0;       ///< Joints in the simulation.
    long sources = 0;      ///< Sound sources in the world.
    long voices = 0;       ///< Sources on the sound device.
    long glObjects = 0;    ///< Buffers, vertex arrays, textures, framebuffers and programs the renderer holds.
    long residentKib = 0;  ///< The process's resident memory in KiB; 0 when it cannot be read.
};

/// Reads every count from the world's systems; a system the world does not have counts 0.
LiveCounts measureLiveCounts(World& world);
/// "objects=812 tweens=3 ... resident_kib=51200", one key=value per count, for drivers to read.
std::string formatLiveCounts(const LiveCounts& counts);
/// The resident set of this process in KiB, from /proc; 0 when it cannot be read.
long residentKib();

}  // namespace zel::app
