/*
 * Decides where the player goes on leaving a dancing or love-pose level. Creating the level lets
 * its pack show in the store and hooks the leaving; the hook updates the pack, then leads to a due
 * progression, the pack's advert or the next level. LovePoseLevel inherits the couple-dancing code
 * and swaps the pack it works on.
 */
#include "game/meta/packs/pack_levels.hpp"

#include "game/flow/manager/game_manager.hpp"
#include "game/meta/packs/pack_kinds.hpp"
#include "game/meta/packs/pack_managers.hpp"

namespace zel::game {

namespace {

/// The due progression, or else the pack's advert.
void progressionOrAdvert(BlendShapeLevel& level) {
    // True means a progression has taken over the leaving, so the advert must not open on top of
    // it.
    if (level.tryInterceptSpecialAdLevelAdvancement()) return;
    GameManager* manager = GameManager::Instance.get();
    if (!manager) return;
    if (!manager->showSpecialLevelPackAdUi()) {
        // Without an advert the player would be left on a finished level.
        manager->transitionToNextLevel(true, true);
    }
}

}  // namespace

void PoleDancingLevel::onCreate() {
    BlendShapeLevel::onCreate();
    if (PoleDancingLevelPackManager::Instance) PoleDancingLevelPackManager::Instance->markAllowShowingInStore();
    if (isConsideredObjectionableContent()) return;
    Ref<PoleDancingLevel> self = this;
    willInterceptDestroy.set(*this, [self] {
        if (self) self->handleLeave();
    });
}

void PoleDancingLevel::handleLeave() {
    PoleDancingLevelPackManager* pack = PoleDancingLevelPackManager::Instance.get();
    GameManager* manager = GameManager::Instance.get();
    // An index of 3 still leads to the badge and the advert; from 4 on the player just moves to
    // the next level.
    if (pack && pack->currentLevelIndex > 3) {
        if (manager) manager->transitionToNextLevel(true, true);
        return;
    }
    if (pack) pack->addExclamationMark();
    progressionOrAdvert(*this);
}

void CoupleDancingLevel::describe(TypeBuilder<CoupleDancingLevel>& type) {
    type.field("levelNumberInLevelPack", &CoupleDancingLevel::levelNumberInLevelPack);
}

TernarySpecialLevelPackManager* CoupleDancingLevel::pack() const {
    return CoupleDancingLevelPackManager::Instance.get();
}

TernarySpecialLevelPackManager* LovePoseLevel::pack() const { return LovePosesLevelPackManager::Instance.get(); }

// With the pack's index at 2, levels 1 and 2 are skipped and level 3 plays. Without a pack manager
// nothing is skipped.
bool CoupleDancingLevel::shouldLevelBeSkipped() {
    TernarySpecialLevelPackManager* p = pack();
    return p && p->currentLevelIndex >= levelNumberInLevelPack;
}

void CoupleDancingLevel::onCreate() {
    BlendShapeLevel::onCreate();
    if (TernarySpecialLevelPackManager* p = pack()) p->markAllowShowingInStore();
    Ref<CoupleDancingLevel> self = this;
    willInterceptDestroy.set(*this, [self] {
        if (self) self->handleLeave();
    });
}

void CoupleDancingLevel::handleLeave() {
    TernarySpecialLevelPackManager* p = pack();
    if (p) {
        p->setCurrentRewardIndex(levelNumberInLevelPack);
        p->setClaimedRewardIndex(levelNumberInLevelPack);
    }
    // The progress is already recorded above, so this way out gives up just the badge and the
    // advert.
    if (dynamic_cast<LovePoseLevel*>(this) && GameManager::sztuczka()) {
        if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, true);
        return;
    }
    // Claiming clears the badge, so it has to be put on after the claim.
    if (p) p->addExclamationMark();
    progressionOrAdvert(*this);
}

}  // namespace zel::game
