/*
 * Fills the type tables once with the engine's base types, then those of each engine folder, and
 * last the easing and tween enumerations.
 */
#include "engine/engine_types.hpp"

#include "engine/assets/data_asset.hpp"
#include "engine/math/ease.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/transform.hpp"
#include "engine/tween/tween.hpp"

namespace zel {

void registerEngineTypes() {
    static bool done = false;
    if (done) return;
    // Set before the work starts, so a call made during registration returns at once.
    done = true;
    Types::get<Entity>();
    Types::get<Object>();
    Types::get<Component>();
    Types::get<Script>();
    Types::get<Transform>();
    Types::get<DataAsset>();
    registerRenderTypes();
    registerCanvasTypes();
    registerScrollTypes();
    registerPreviewTypes();
    registerAudioTypes();
    registerLocalizationTypes();
    registerInputTypes();
    registerAnimationTypes();
    registerIkTypes();
    registerPhysicsTypes();
    registerRagdollTypes();
    registerPathTypes();
    registerModelTypes();
    registerWindowTypes();
    std::vector<std::pair<std::string, long long>> eases;
    // Relies on Ease running from 0 without gaps to InOutFlash; an enumerator added after that
    // would get no name here.
    for (int e = 0; e <= int(Ease::InOutFlash); ++e) eases.emplace_back(easeName(Ease(e)), e);
    Types::enumeration<Ease>(std::move(eases));
    // Names take their values by position, so "Fixed" is 2.
    Types::enumeration<TweenUpdate>({"Normal", "Late", "Fixed", "Manual"});
    Types::enumeration<LoopType>({"Restart", "Yoyo", "Incremental"});
    Types::enumeration<RotateMode>({"Shortest", "FullAngle"});
}

}  // namespace zel
