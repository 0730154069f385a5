#pragma once
// Progress measures: how far the player is from solving a step, from 1 (nothing
// done) down to 0 (solved). Values outside 0..1 are allowed; readers clamp.

#include "engine/scene/component.hpp"

#include <memory>
#include <vector>

namespace zel::game {

class ProgressProvider : public Script {
public:
    static void describe(TypeBuilder<ProgressProvider>& type);

    float delayBeforeFinish = 1;  ///< Seconds a guide step waits after the measure first drops below its threshold.
    bool ignoredByParentCompositeProgressProvider = false;

    virtual float getProgress() = 0;
};

using ProgressProviderList = std::shared_ptr<std::vector<Ref<ProgressProvider>>>;

/// Combines the measures on its own object and its direct children, collected once on creation.
class CompositeProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<CompositeProgressProvider>& type);

    /// Shared with whoever handed it over (the children setter): both see the same list.
    ProgressProviderList providers = std::make_shared<std::vector<Ref<ProgressProvider>>>();

    void addProvider(ProgressProvider& provider) { providers->push_back(&provider); }
    void setProgressProviders(ProgressProviderList list) { providers = list ? std::move(list) : providers; }

protected:
    void onCreate() override;
};

/// The mean of its measures; 1 when it has none.
class AndProgressProvider : public CompositeProgressProvider {
public:
    static void describe(TypeBuilder<AndProgressProvider>& type);
    float lastProgress = 0;
    float getProgress() override;
};

/// The best of its measures (at most 1), minus a leniency.
class OrProgressProvider : public CompositeProgressProvider {
public:
    static void describe(TypeBuilder<OrProgressProvider>& type);
    float leniency = 0.1f;
    float getProgress() override;
};

/// 1 less the sum of what each measure has done; unclamped.
class AdditiveProgressProvider : public CompositeProgressProvider {
public:
    static void describe(TypeBuilder<AdditiveProgressProvider>& type);
    float lastProgress = 0;
    float getProgress() override;
};

class ReverseProgressProvider : public ProgressProvider {
public:
    static void describe(TypeBuilder<ReverseProgressProvider>& type);
    Ref<ProgressProvider> progressProvider;
    float getProgress() override { return 1 - progressProvider->getProgress(); }
};

/// 0 while a condition holds, else 1.
class ConditionProgressProvider : public ProgressProvider {
public:
    float getProgress() override { return evaluateProgressCondition() ? 0.0f : 1.0f; }
    virtual bool evaluateProgressCondition() = 0;
};

/// Holds while `obj` and every additional object are active themselves (or, reversed, inactive).
class ActiveSceneObjectConditionProgressProvider : public ConditionProgressProvider {
public:
    static void describe(TypeBuilder<ActiveSceneObjectConditionProgressProvider>& type);
    Ref<Object> obj;
    bool reverse = false;
    std::vector<Ref<Object>> additionalSceneObjects;
    bool evaluateProgressCondition() override;

private:
    bool passes(const Ref<Object>& o) const;
};

/// Holds while a script component is enabled, or when forced.
class EnabledComponentConditionProgressProvider : public ConditionProgressProvider {
public:
    static void describe(TypeBuilder<EnabledComponentConditionProgressProvider>& type);
    Ref<Component> component;
    bool forceEnable = false;
    void setForceEnabled(bool on) { forceEnable = on; }
    bool evaluateProgressCondition() override { return (component && component->enabled()) || forceEnable; }
};

class BoundingBoxProgressProvider : public ProgressProvider {};

/// Whether progress may be measured now (the IK pose measure asks).
class ProgressCondition : public Script {
public:
    virtual bool checkProgressCondition() = 0;
};

/// Hands its list to a composite, which then uses that very list.
class CompositeProgressProviderChildrenSetter : public Script {
public:
    static void describe(TypeBuilder<CompositeProgressProviderChildrenSetter>& type);
    ProgressProviderList progressProviders = std::make_shared<std::vector<Ref<ProgressProvider>>>();
    Ref<CompositeProgressProvider> optionalCompositeProgressProvider;

private:
    void onEnable() override;
};

}  // namespace zel::game
