#pragma once
// Small components the engine's tests share.

#include "engine/assets/data_asset.hpp"
#include "engine/math/ease.hpp"
#include "engine/scene/event.hpp"
#include "engine/scene/routine.hpp"
#include "engine/scene/transform.hpp"
#include "engine/scene/world.hpp"

#include <functional>
#include <string>
#include <vector>

namespace zel::testing {

/// Every hook call of every Recorder, as "hook:object", in order.
std::vector<std::string>& journal();
std::string journalText();

/// Writes each hook call to the journal; an optional action runs inside a named hook.
class Recorder : public Script {
public:
    static void describe(TypeBuilder<Recorder>& type);
    std::string label;  ///< Used in the journal instead of the object's name when set.
    std::function<void(Recorder&)> onCreateDo, onEnableDo, onFirstFrameDo, onUpdateDo, onDisableDo, onDestroyDo;
    int updates = 0;

private:
    std::string who() const;
    void onCreate() override;
    void onEnable() override;
    void onFirstFrame() override;
    void onUpdate() override;
    void onDisable() override;
    void onDestroy() override;
};

/// Overrides no pass at all.
class Idle : public Script {
public:
    int value = 0;
};

struct Inner {
    static void describe(TypeBuilder<Inner>& type);
    float weight = 0;
    Ref<Object> target;
    int hits = 0;  ///< Run-time state.
};

enum class Mood { Calm = 0, Happy = 1, Sad = 2 };

/// A field of every common kind.
class Holder : public Script {
public:
    static void describe(TypeBuilder<Holder>& type);
    bool flag = false;
    int count = 0;
    std::int64_t big = 0;
    float speed = 1;
    std::string text;
    Vec3 offset;
    Quat turn;
    Color tint = Color::white();
    Mood mood = Mood::Calm;
    Ease ease = Ease::Unset;
    Ref<Object> target;
    Ref<Recorder> recorder;
    Ref<Transform> anchor;
    std::vector<Ref<Object>> targets;
    std::vector<float> weights;
    Inner inner;
    std::vector<Inner> inners;
    Ref<DataAsset> settings;
    Gradient colors;
    Curve curve;
    FloatRange range;
    LayerMask mask;
    Event<> fired;
    Event<float> amount;
    int seen = 0;  ///< Run-time state.

    void bump() { ++count; }
    void setSpeed(float s) { speed = s; }
    void setText(std::string t) { text = std::move(t); }
};

/// A data asset with a field and load hooks.
class Tuning : public DataAsset {
public:
    static void describe(TypeBuilder<Tuning>& type);
    float gravity = -9.8f;
    Ref<Tuning> fallback;
    int loads = 0;

private:
    void onLoad() override { ++loads; }
};

void registerTestTypes();

}  // namespace zel::testing
