#pragma once
// The farmer and the tower of crops and coins it carries on its back. The
// farmer is steered by what moves its sync's source; it only comes back to
// its saved pose, saves it once a second and picks the carrying animations.
// Carried items trail the stack's base, the higher ones lagging more, and the
// stack is saved a second after each burst of changes, or at once when it
// goes away.

#include "engine/math/ease.hpp"
#include "engine/math/vector.hpp"
#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/idle/resource_type.hpp"
#include "game/idle/resources.hpp"

#include <vector>

namespace zel::game {

class CarriedResourceStack;
class IdleCharacterItemModel;
class CarriedStackItemModel;
class Level;
class OrientAndAnimateAccordingToMovement;

/// The player's farmer.
class IdleCharacter : public Script {
public:
    static void describe(TypeBuilder<IdleCharacter>& type);
    static constexpr float POSE_SAVE_INTERVAL = 1;  ///< Seconds of game time.

    Ref<CarriedResourceStack> stack;
    Ref<IdleCharacterItemModel> model;
    Ref<Transform> head;  ///< The leaving cover closes onto it.

private:
    void onFirstFrame() override;
    void onUpdate() override;
    Routine doSavePose();

    Ref<OrientAndAnimateAccordingToMovement> orient;
    bool carrying = false;
};

/// The farmer's carried items, bottom first; it takes everything it is given.
class CarriedResourceStack : public ResourceHolder {
public:
    static void describe(TypeBuilder<CarriedResourceStack>& type);
    static constexpr float SYNC_DELAY = 1;  ///< Seconds of game time between a change and its save.

    float maxDistanceMovedPerSecond = 5;  ///< The largest follow smoothing time, for items high up.
    Ease ease = Ease::Linear;             ///< How the smoothing time grows up the stack.
    Ref<CarriedStackItemModel> model;

    /// A new item of that kind, placed on top at once; none when the kind cannot be made.
    Resource* createAndAddResource(ResourceType resourceType);
    /// Takes `resource` on top with a short rise.
    void addResource(Resource& resource) override;
    void removeResource(Resource& resource) override;
    float getHeight() const;
    /// The resource of that kind's item template, to ask a holder whether it would take such an item; none when
    /// the kind has no model.
    Resource* templateOf(ResourceType resourceType) const;

private:
    void onFirstFrame() override;
    void onDisable() override;
    void add(Resource& resource, bool immediate);
    void refresh();
    void writeModel();
    Routine doSyncModel();

    bool modelSyncPending = false;
    RoutineHandle modelSync;
    std::vector<ResourceType> carriedKinds;  ///< The kinds as of the last change, bottom first.
    Ref<Level> level;
};

}  // namespace zel::game
