#pragma once
// What the solvers and the ragdoll wrote to bones last frame, so that the next
// frame's animation starts from the pose before them. A solver (or a hook that
// bends a solved bone further) records each bone it writes; before animating,
// every bone still holding what was last recorded returns to its pose from
// before the first write. A bone written since (a manual animator update, a
// stored pose assigned) is left as it is: that write was meant to last.

#include "engine/core/entity.hpp"
#include "engine/math/quat.hpp"

#include <cstdint>
#include <vector>

namespace zel {

class Transform;
class World;

struct LocalPose {
    Vec3 position;
    Quat rotation;
    static LocalPose of(const Transform& bone);
    /// Exactly equal: a bone nothing wrote since is equal bit for bit.
    bool same(const LocalPose& other) const;
};

class BonePoseLedger {
public:
    /// The ledger of a world's animation system.
    static BonePoseLedger& of(World& world);

    /// Records that `bone` was just written, and the pose it had before. Of several writes in a frame the first
    /// one's `before` is kept and the last one's result.
    void record(Transform& bone, const LocalPose& before);
    /// Writes a local rotation and records it.
    void setLocalRotation(Transform& bone, Quat rotation);
    /// Writes a local position and rotation and records them.
    void setLocalPose(Transform& bone, Vec3 position, Quat rotation);

    /// Undoes the recorded writes that nothing has overwritten since, and forgets them all.
    void restore();
    size_t size() const { return entries_.size(); }

private:
    struct Entry {
        Ref<Transform> bone;
        LocalPose before, written;
    };
    /// The entry of a bone, found through a small open-addressed table that keeps its memory between frames.
    Entry* find(std::uint64_t key, bool add, Transform& bone, const LocalPose& before);
    std::vector<Entry> entries_;
    std::vector<std::uint32_t> table_;  // entry index + 1; 0 is empty
};

}  // namespace zel
