#pragma once
// What the kit's tests share: a tally that events call, and a starter that
// enables a component from inside a frame's per-frame pass.

#include "support/world_test.hpp"

namespace zel::game::kit_testing {

/// Counts the calls of `hit` and remembers the last bool it was given.
class Tally : public Script {
public:
    static void describe(TypeBuilder<Tally>& type) {
        type.operation("hit", &Tally::hit).operation("take", &Tally::take);
    }
    int count = 0;
    std::vector<bool> values;
    void hit() { ++count; }
    void take(bool v) { values.push_back(v); }
};

/// Enables `target` in its first per-frame pass, so that a test can tell frame phases apart.
class StartInUpdate : public Script {
public:
    static void describe(TypeBuilder<StartInUpdate>& type) { type.field("target", &StartInUpdate::target); }
    Ref<Component> target;

private:
    void onUpdate() override {
        if (target && !target->enabled()) target->setEnabled(true);
        setEnabled(false);
    }
};

class KitTest : public zel::testing::WorldTest {
protected:
    KitTest() {
        Types::get<Tally>();
        Types::get<StartInUpdate>();
    }
    Tally& tally(Object& o, const char* path = "Tally") { return *o.find(path)->getComponent<Tally>(); }
};

}  // namespace zel::game::kit_testing
