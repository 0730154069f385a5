/*
 * Requests the type information of the flow code's components in one pass, so that the registry
 * knows them before anything is looked up by name. Control enters through the single function
 * here, which first hands over to the level, manager, steps, screens, result-screen and switch
 * groups. It then goes through the progress providers, counters and triggers itself.
 * NamedComponents depends on such registration, since it treats a name the registry does not know
 * as a missing component.
 */
#include "game/flow/progress/geometric_progress.hpp"
#include "game/flow/progress/other_progress.hpp"
#include "game/flow/progress/progress_provider.hpp"
#include "game/flow/progress/progress_triggers.hpp"
#include "game/game_types.hpp"

namespace zel::game {

void registerFlowTypes() {
    registerLevelTypes();
    registerManagerTypes();
    registerStepsTypes();
    registerScreensTypes();
    registerResultScreensTypes();
    registerSwitchesTypes();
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
    // An enumeration gets its value names from the list written here, while a class such as Level
    // supplies its fields through its own describe function. A change to either enumeration
    // therefore has to be made here as well.
    Types::enumeration<MeasureUpdateType>({"Update", "PhysicsUpdate", "EndOfFrame", "PostUpdate"});
    Types::enumeration<CrossLineProgressProvider::Axis>({"X", "Y", "Z"});
    Types::get<VicinityProgressProvider>();
    Types::get<DistanceProgressProvider>();
    Types::get<CrossLineProgressProvider>();
    Types::get<AccumulatedMovementProgressProvider>();
    Types::get<AnimatorBonePinRotationProgressProvider>();
    Types::get<CollisionTriggerProgressProvider>();
    Types::get<AnimationStateProgressProvider>();
    Types::get<AnimationSpeedProgressProvider>();
    Types::get<TimedProgressProvider>();
    Types::get<CustomValueProgressProvider>();
    Types::get<PaintChannelCounter>();
    Types::get<PaintChannelProgressProvider>();
    Types::get<PaintChannelCounterRatioProgressProvider>();
    Types::get<ProgressTrigger>();
    Types::get<ProgressProviderTrigger>();
    Types::get<ProgressSpeedTrigger>();
    Types::get<CompositeProgressTrigger>();
    Types::get<AndProgressTrigger>();
    Types::get<OrProgressTrigger>();
    Types::get<ProgressListener>();
}

}  // namespace zel::game
