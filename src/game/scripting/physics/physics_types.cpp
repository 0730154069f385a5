/*
 * Passes the push, velocity, gravity and body-setting scripts to the type registry in one call,
 * discarding what each lookup returns.
 */
#include "game/game_types.hpp"
#include "game/scripting/physics/body_setters.hpp"
#include "game/scripting/physics/forces.hpp"

namespace zel::game {

void registerPhysicsTypes() {
    Types::get<ApplyForceToRigidBodyInTheWay>();
    Types::get<ApplyForce>();
    Types::get<MaintainConstantRigibodyVelocity>();
    Types::get<SyncRigidbodyPositions>();
    // Listed although it does nothing, because older levels still carry it.
    Types::get<KeepRigidbodyVerlocityStatic>();
    Types::get<SetGravity>();
    Types::get<AddRigidBody>();
    Types::get<RemoveRigidBody>();
    Types::get<SetKinematic>();
    Types::get<EnableCollider>();
    Types::get<SetColliderEnabled>();
    Types::get<AttachHingeJointWhenClose>();
}

}  // namespace zel::game
