#pragma once
// The level controllers of the pole-dancing, couple-dancing and love-pose
// packs: leaving one of their levels leads into the pack's advert (or the
// progression that is due) instead of the next regular level.

#include "game/flow/level/level.hpp"

namespace zel::game {

class TernarySpecialLevelPackManager;

class PoleDancingLevel : public BlendShapeLevel {
public:
    static void describe(TypeBuilder<PoleDancingLevel>&) {}
    /// Fixed at false in this game, so the pack's handler is always installed.
    bool isConsideredObjectionableContent() const { return false; }

protected:
    void onCreate() override;

private:
    void handleLeave();
};

class CoupleDancingLevel : public BlendShapeLevel {
public:
    static void describe(TypeBuilder<CoupleDancingLevel>& type);
    int levelNumberInLevelPack = 1;
    bool shouldLevelBeSkipped() override;

protected:
    void onCreate() override;
    virtual TernarySpecialLevelPackManager* pack() const;
    void handleLeave();
};

class LovePoseLevel : public CoupleDancingLevel {
public:
    static void describe(TypeBuilder<LovePoseLevel>&) {}

protected:
    TernarySpecialLevelPackManager* pack() const override;
};

}  // namespace zel::game
