#pragma once
// The bee runner: a queen leads a swarm of follower bees held in a fixed set of
// slots; gates of the course add, multiply or take away bees. Beside it, the
// stinging sequence: a group of bees whose pose leans from flying into stinging
// as the level's measure falls, and who sting their targets' faces on cue.

#include "engine/scene/component.hpp"

#include <vector>

namespace zel {
class Animator;
}

namespace zel::game {

class ProgressProvider;
class ProgressListener;

class BeeRunner : public Script {
public:
    static void describe(TypeBuilder<BeeRunner>& type);

    Ref<Transform> queenBee;                      ///< Not read: the swarm's leader, for the template's own wiring.
    Ref<Object> beeTemplate;                      ///< One follower bee.
    std::vector<Ref<Transform>> beeOrientations;  ///< The slots, in order; a slot's first child is its bee.
    Ref<Transform> waspContainer;                 ///< Not read.

    /// The bee of each occupied slot, in slot order.
    std::vector<Transform*> getBees() const;
    /// Fills free slots in order; bees beyond the free slots are not made.
    void addBees(int count);
    /// The queen counts: n = bees + 1, and n x factor - n more bees are asked for, whole bees only.
    void multiplyBees(float factor);
    /// Takes bees away from the last occupied slot backwards.
    void removeBees(int count);
    /// The first slot without a bee, or none.
    Transform* findNextAvailableOrientation() const;
    /// A new bee in the slot, flying in from 4 units behind it.
    Transform* spawnBee(Transform* slot);
    /// The bee dies, leaves its slot for the level and plays its fall-away move.
    void destroyBee(Transform* bee);
};

class BeeStingingSequence : public Script {
public:
    static void describe(TypeBuilder<BeeStingingSequence>& type);

    std::vector<Ref<Transform>> beeRunningOrientations;  ///< Each holds one bee with an animator below it.
    std::vector<Ref<Transform>> beeFaceOrientations;     ///< Where each stinging bee goes, by order of the bees.
    Ref<ProgressProvider> progressProvider;
    Ref<ProgressListener> progressListener;  ///< Made on the first frame: 1 - progress drives every bee's pose.

    /// The blend stops; each bee stings its face target and, 2 s later, flies off.
    void attack();

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
