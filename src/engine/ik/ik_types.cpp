/*
 * Registers the solver components and two enumerations with the type registry; the names carry no
 * values, so their order ties them to the enumerators.
 */
#include "engine/engine_types.hpp"
#include "engine/ik/fabrik_chain.hpp"
#include "engine/ik/full_body_ik.hpp"

namespace zel {

void registerIkTypes() {
    Types::get<FullBodyIK>();
    Types::get<HeadEffector>();
    Types::get<FabrikChain>();
    Types::enumeration<BodyEffectorType>({"Body", "LeftShoulder", "RightShoulder", "LeftThigh", "RightThigh",
                                          "LeftHand", "RightHand", "LeftFoot", "RightFoot"});
    Types::enumeration<BodyChainType>({"LeftArm", "RightArm", "LeftLeg", "RightLeg"});
}

}  // namespace zel
