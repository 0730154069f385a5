#pragma once
// Customers: the farm's source of coins. They stroll one after another along
// the customer path, keep their distance from the one ahead, stop at cash
// points (a coin pile for the money stack, and a wave) and at animal points (a
// heart), and at the end of the path fade out and start again. Where a
// customer is on its lap is tied to the wall clock through its slot.

#include "engine/math/layer_mask.hpp"
#include "engine/math/quat.hpp"
#include "engine/path/vertex_path.hpp"
#include "engine/scene/routine.hpp"
#include "game/variants/generation/generator.hpp"

#include <functional>
#include <vector>

namespace zel {
class Animator;
class PathComponent;
}  // namespace zel

namespace zel::game {

class IdleArcadeIsland;
class IdleCustomer;
class IdleCustomerItemModel;
class IdleCustomerManagerItemModel;
class Indexable;
class ResourceStackGrid;

/// The customer path and its stops.
class IdleCustomerPath : public Script {
public:
    struct FocusPoint {
        enum class Type { Cash = 0, Animal = 1 };
        static void describe(TypeBuilder<FocusPoint>& type);

        Ref<Transform> transform;
        Type type = Type::Cash;
        float distance = 0;  ///< Along the path; measured when the path is made.
        std::function<void(FocusPoint&, IdleCustomer&)> customerFocusHandler;

        /// The customer passed this point between the two distances.
        bool isCrossed(float previousDistance, float nextDistance) const {
            return previousDistance < distance && nextDistance >= distance;
        }
        void handleCustomerFocus(IdleCustomer& customer);
    };
    static void describe(TypeBuilder<IdleCustomerPath>& type);
    static constexpr float HEART_HEIGHT = 4;  ///< World units above the customer.

    Ref<PathComponent> pathComponent;
    std::vector<FocusPoint> focusPoints;  ///< In the order of their distance along the path.
    Ref<ResourceStackGrid> moneyStack;
    Ref<Object> heartEffectTemplate;

    /// The first point, in list order, lying further along than `nextDistance`; none when there is none.
    FocusPoint* getNextFocusPointDistance(float nextDistance);
    float getDistance(float progress) const { return path.length() * progress; }
    /// Held at the end point beyond the path's end.
    Vec3 getPositionOnPath(float progress) const;
    Quat getRotationOnPath(float progress) const;

private:
    void onCreate() override;
    void handleFocus(FocusPoint& point, IdleCustomer& customer);
    VertexPath path;
};

/// One customer walking its laps.
class IdleCustomer : public Validatable {
public:
    static void describe(TypeBuilder<IdleCustomer>& type);
    static constexpr float GROUND_CHECK_SECONDS = 2;
    static constexpr float SPACING_CHECK_SECONDS = 0.5f;
    static constexpr float SPACING = 2;  ///< World units kept to the customer ahead.
    static constexpr float STOP_TURN_SECONDS = 0.5f;
    static constexpr float STOP_WAIT_SECONDS = 2;
    static constexpr float RESPAWN_OPACITY = 0.5f;  ///< Customers come back half see-through; content relies on it.

    Ref<IdleCustomerPath> path;
    float walkingProgress = 0;  ///< 0 at the start of the lap, 1 at its end.
    Ref<IdleCustomerItemModel> model;
    Ref<Animator> animator;

    void validate(bool fix) override { (void)fix; }
    bool isStopped() const { return isFocusedOnPoint; }
    /// Whether there is ground (the layer "Water") under the customer.
    bool hasGround() const;

private:
    void onFirstFrame() override;
    void onUpdate() override;
    void place();
    void respawn(bool fadeOut);
    Routine doRespawn(bool fadeOut);
    Routine doMonitorGround();
    Routine doMonitorSpacing();
    void fade(float from, float to, float seconds);
    int slot() const;

    float progressTimeScale = 0;
    Ref<Indexable> indexable;
    Quat rotationOffset;
    int focusPoint = -1;  ///< Index of the next stop ahead in the path's list, or -1.
    bool isFocusedOnPoint = false;
    LayerMask groundLayerMask = LayerMask::none();
    bool respawning = false;
    bool pauseWalking = false;
    Ref<class IdleCustomerManager> manager;
};

/// Spawns each visible island's customers and owns them.
class IdleCustomerManager : public Script {
public:
    static void describe(TypeBuilder<IdleCustomerManager>& type);

    Ref<IdleCustomerManagerItemModel> model;
    Ref<IdleCustomer> customerTemplate;
    Ref<IdleCustomerPath> path;
    std::vector<Ref<IdleCustomer>> customers;  ///< In spawn order; a customer's slot is its place here, from 1.

    /// Spawns the island's customers, once the manager has started.
    void handleIslandBecameVisible(IdleArcadeIsland& island);

private:
    void onFirstFrame() override;
    void spawnCustomers(IdleArcadeIsland& island);
    void spawnCustomer();
    std::vector<Ref<IdleArcadeIsland>> islands;
};

}  // namespace zel::game
