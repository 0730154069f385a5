#pragma once
// Behaviours attached to an animator state through the controller's data. The
// animator calls them when it enters the state; they are shared by every
// animator that plays the controller, so they keep no per-animator state.
//
//     states:
//       - {name: Walk, clip: figures/clips/walk, behaviours: [SetWalkingStatusForCharacter]}

#include "engine/core/field_kinds.hpp"

#include <memory>
#include <vector>

namespace zel {

class Animator;
struct AnimatorStateInfo;

class StateBehaviour : public Entity {
public:
    static void describe(TypeBuilder<StateBehaviour>& type) { (void)type; }

    /// The animator began to play the state (by a transition, `play` or `crossFade`).
    virtual void onStateEnter(Animator& animator, const AnimatorStateInfo& state) {
        (void)animator;
        (void)state;
    }
};

/// A state's behaviours, written like components: a type name, or `Type: {fields}`.
struct StateBehaviours {
    std::vector<std::shared_ptr<StateBehaviour>> items;
};

template <>
struct KindFor<StateBehaviours> {
    class Kind final : public StructuredFieldKind {
    public:
        std::string name() const override { return "list of state behaviours"; }
        void read(void* value, const DataNode& node, ReadContext& ctx) const override;
        /// Copies share the behaviours, which hold no state of their own.
        void copy(void* dst, const void* src, const CopyContext&) const override {
            *static_cast<StateBehaviours*>(dst) = *static_cast<const StateBehaviours*>(src);
        }
        Value get(const void* value) const override {
            return Value(std::int64_t(static_cast<const StateBehaviours*>(value)->items.size()));
        }
    };
    static const FieldKind& get() { return theKind<Kind>(); }
};

}  // namespace zel
