#pragma once
// Small single-purpose components around the level flow: an additive scene
// loader behind a loading bar, a time-scale booster, re-parenting under the
// level, the level-number label, a thumbnail variant and the smiley switch.

#include "engine/scene/component.hpp"
#include "engine/scene/routine.hpp"
#include "game/flow/screens/gameplay_ui.hpp"

#include <string>

namespace zel {
class Material;
class ParticleSystem;
class Text;
}  // namespace zel

namespace zel::game {

class UILoadingBar;

/// Loads a scene beside the open ones and feeds the loading bar; the bar then finishes on its own timing.
class LoadScene : public Script {
public:
    static void describe(TypeBuilder<LoadScene>& type);
    std::string sceneName;
    Ref<UILoadingBar> loadingBar;

private:
    void onFirstFrame() override { start(doLoad()); }
    Routine doLoad();
};

/// Raises the time scale on demand and lets it decay back to `minTimeScale`.
class TimeScaleController : public Script {
public:
    static void describe(TypeBuilder<TimeScaleController>& type);

    float maxTimeScale = 2;
    float minTimeScale = 1;
    float cooldownDuration = 2;        ///< Seconds per unit of decay with the fixed cool-down, else frames at 60/s.
    float timeScale = 0;               ///< The scale this controller wants.
    bool fixCooldownDuration = false;  ///< Decay by game seconds instead of by frames.

    void addTimeScale(float timeScaleDelta);

private:
    void onUpdate() override;
    void onDisable() override;
};

/// Moves `child` (or its own transform) directly under the enclosing level's root, keeping its world pose.
class SetLevelParent : public Script {
public:
    static void describe(TypeBuilder<SetLevelParent>& type);
    Ref<Transform> child;
    void setLevelParent();

private:
    void onEnable() override { setLevelParent(); }
};

/// "Level N" for regular levels in English; hides itself everywhere else.
class LevelIndexPanel : public Script {
public:
    static void describe(TypeBuilder<LevelIndexPanel>& type);
    Ref<Text> text;

private:
    void onFirstFrame() override;
};

/// Read exactly like the plain thumbnail.
class ABConditionalLevelThumbnail : public LevelThumbnail {
public:
    static void describe(TypeBuilder<ABConditionalLevelThumbnail>&) {}
};

/// Swaps heart particles for smileys while the remote switch asks for it.
class ChangeHeartsIntoSmileysFeatureFlag : public Script {
public:
    static void describe(TypeBuilder<ChangeHeartsIntoSmileysFeatureFlag>& type);
    Ref<Material> smileyMaterial;
    Ref<ParticleSystem> particleSystem;

private:
    void onFirstFrame() override;
};

}  // namespace zel::game
