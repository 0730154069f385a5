#pragma once
// The level controllers of the pole-dancing, couple-dancing and love-pose
// packs: leaving one of their levels leads into the pack's advert (or the
// progression that is due) instead of the next regular level.

#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/variants/props/look_props.hpp"

namespace zel::game {

class TernarySpecialLevelPackManager;

class PoleDancingLevel : public BlendShapeLevel {
public:
    static void describe(TypeBuilder<PoleDancingLevel>&) {}
    /// Objectionable only where such content is hidden and the dancer is not dressed up; both are fixed at false
    /// in this game, so the pack's handler is always installed.
    bool isConsideredObjectionableContent() const {
        return GameManager::shouldHideObjectionableContent() && !BikiniGirl::shouldBeDressedUp();
    }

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
