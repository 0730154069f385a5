#include "game/flow/progress/progress_provider.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerFlowTypes() {
    Types::get<ProgressProvider>();
    Types::get<CompositeProgressProvider>();
    Types::get<AndProgressProvider>();
    Types::get<OrProgressProvider>();
    Types::get<AdditiveProgressProvider>();
    Types::get<ReverseProgressProvider>();
    Types::get<ConditionProgressProvider>();
    Types::get<ActiveSceneObjectConditionProgressProvider>();
    Types::get<EnabledComponentConditionProgressProvider>();
    Types::get<BoundingBoxProgressProvider>();
    Types::get<ProgressCondition>();
    Types::get<CompositeProgressProviderChildrenSetter>();
}

}  // namespace zel::game
