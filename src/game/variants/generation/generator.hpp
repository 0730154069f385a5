#pragma once
// Design-time content generators: components that build, rearrange or snapshot
// content under themselves when a designer asks (`zelvoria generate`), and can
// remove what they built. The running game never calls them.

#include "engine/scene/component.hpp"
#include "engine/scene/transform.hpp"

namespace zel::game {

class Generator : public Script {
public:
    static void describe(TypeBuilder<Generator>& type);

    /// Asks a subclass to remove its previous output before generating again.
    bool clearOnGenerate = false;

    virtual void generate() = 0;
    virtual void clearGenerated() { clearGenerated(transform()); }

protected:
    /// Removes what was generated under `parent`; the base has nothing to remove.
    void clearGenerated(Transform& parent) { (void)parent; }
};

/// A design-time consistency check.
class Validatable : public Script {
public:
    /// Repairs what the check finds when `fix` is set.
    virtual void validate(bool fix) = 0;
};

}  // namespace zel::game
