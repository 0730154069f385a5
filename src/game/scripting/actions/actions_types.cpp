#include "game/game_types.hpp"
#include "game/scripting/actions/conditional_actions.hpp"
#include "game/scripting/actions/object_state_actions.hpp"
#include "game/scripting/actions/timed_actions.hpp"

namespace zel::game {

void registerActionsTypes() {
    Types::get<EnableComponent>();
    Types::get<DisableComponent>();
    Types::get<EnableSceneObject>();
    Types::get<DisableSceneObject>();
    Types::get<DisableObject>();
    Types::get<PlayIfNotDisplayed>();
    Types::get<EnableComponentIfSztuczka>();
    Types::get<DisableIfRecordingAd>();
    Types::get<EmptyComponent>();
    Types::get<EnableIfSceneObjectsEnabled>();
    Types::get<EnableIfSceneObjectsDisabled>();
    Types::get<EnableIfAnotherEnabled>();
    Types::get<EnableIfAnotherDisabled>();
    Types::get<SyncSceneObjectEnabledState>();
    Types::get<SyncComponentEnabledState>();
    Types::get<SetButtonInteractable>();
    Types::get<SetInputEnabled>();
    Types::get<SetPersistedFlag>();
    Types::get<IsRendererVisible>();

    Types::get<SceneObjectsCondition>();
    Types::get<DelayedComponentSwitch>();
    Types::get<DelayedEnable>();
    Types::get<DelayedDisable>();
    Types::get<DelayedEnableSceneObject>();
    Types::get<DelayedDisableSceneObject>();
    Types::get<RandomDelayedEnableSceneObject>();
    Types::get<EnableOnFrameUpdate>();
    Types::get<EnableSceneObjectOnFrameUpdate>();
    Types::get<ToggleEnabledStateOnFrameUpdate>();
    Types::get<EnableForDuration>();
    Types::get<ToggleSceneObjectAtRandomRate>();
    Types::get<ToggleComponentAtRandomRate>();
}

}  // namespace zel::game
