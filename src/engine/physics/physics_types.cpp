/*
 * Names the physics layers, then registers the physics enumerations and component types with the
 * engine's type registry.
 */
#include "engine/engine_types.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/joint.hpp"
#include "engine/physics/physics_layers.hpp"
#include "engine/physics/rigidbody.hpp"

namespace zel {

void registerPhysicsTypes() {
    PhysicsLayers::nameAll();
    // Values are given outright because they do not run on: Acceleration is 5, not 3.
    Types::enumeration<ForceMode>({{"Force", 0}, {"Impulse", 1}, {"VelocityChange", 2}, {"Acceleration", 5}});
    // The combined names are sums of the single axes: FreezePosition is 2 + 4 + 8 = 14,
    // FreezeRotation 16 + 32 + 64 = 112 and FreezeAll 14 + 112 = 126. They must match the values
    // in rigidbody.hpp.
    Types::enumeration<RigidbodyConstraints>({{"None", 0},
                                              {"FreezePositionX", 2},
                                              {"FreezePositionY", 4},
                                              {"FreezePositionZ", 8},
                                              {"FreezeRotationX", 16},
                                              {"FreezeRotationY", 32},
                                              {"FreezeRotationZ", 64},
                                              {"FreezePosition", 14},
                                              {"FreezeRotation", 112},
                                              {"FreezeAll", 126}},
                                             EnumRange::Flags);
    Types::enumeration<JointMotion>({"Locked", "Limited", "Free"});
    Types::get<Rigidbody>();
    Types::get<Collider>();
    Types::get<BoxCollider>();
    Types::get<SphereCollider>();
    Types::get<CapsuleCollider>();
    Types::get<MeshCollider>();
    Types::get<Joint>();
    Types::get<ConfigurableJoint>();
    Types::get<HingeJoint>();
}

}  // namespace zel
