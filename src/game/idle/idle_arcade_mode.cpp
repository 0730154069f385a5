/*
 * Moves the player into the farm and back out, and wakes what the farm shows. A click on the entry
 * button goes to the pack manager, which asks `GameManager` for a transition to its first level;
 * the overlay's back action asks for one without a level definition. Each request can bring a
 * circle cover whose centre comes from a transform provider attached to it. Inside the farm, an
 * island reports to the level root, which passes it on to the customer manager. The singletons and
 * parent links are looked up when needed and tested, so a missing one ends the step early.
 */
#include "game/idle/idle_arcade_mode.hpp"

#include "engine/canvas/button.hpp"
#include "engine/core/log.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "engine/scene/world.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/level/level.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/screens/transitions.hpp"
#include "game/idle/customers.hpp"
#include "game/idle/idle_character.hpp"
#include "game/idle/item_models.hpp"

#include <vector>

namespace zel::game {

// ---- The pack ----

void IdleArcadeManager::describe(TypeBuilder<IdleArcadeManager>& type) {
    // `loadLevel` also names the base class's overloads, brought in by the header's
    // using-declaration, so the lambda picks the one without arguments.
    type.field("transitionTemplate", &IdleArcadeManager::transitionTemplate)
        .operation("loadLevel", [](IdleArcadeManager& m) { m.loadLevel(); });
}

void IdleArcadeManager::onCreate() {
    // Set ahead of the base step, so whatever that step runs can already find the pack here.
    Instance = this;
    SpecialLevelPackManager::onCreate();
}

void IdleArcadeManager::initializeDefinitions() {
    Ref<IdleArcadeManager> pack = this;
    for (Ref<SpecialLevelDefinition> entry : definitions) {
        if (!entry) continue;
        // One restart action per entry, shared by every instance of its level.
        auto restart = std::make_shared<Callback<>>();
        // Runs long after this loop, so it captures its own `entry` and tests both Refs again. A
        // restart in the farm thus reloads that same entry instead of moving on to a regular
        // level.
        restart->set(*this, [pack, entry] {
            if (pack && entry && GameManager::Instance)
                GameManager::Instance->transitionToNextLevel(true, pack->showAdWhenAdvancingLevel, entry.get(),
                                                             nullptr);
        });
        // Applied to a level instance of this entry when it is customized, so a reloaded farm gets
        // the same marks and restart action as the first one. The shared pointer keeps `restart`
        // alive after the loop has moved on.
        entry->levelInstanceCustomizationFunc.set(*this, [pack, restart](Level& farm) {
            if (!pack) return;
            farm.isSpecialLevel = true;
            farm.specialLevelPackName = pack->name;
            farm.specialLevelPackManager = pack.get();
            farm.willInterceptRestart = *restart;
        });
    }
}

void IdleArcadeManager::loadLevel() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    UICircleTransition* cover = nullptr;
    if (transitionTemplate) {
        cover = &instantiate(*transitionTemplate);
        // The farmer does not exist yet when the cover is made, so the cover gets a provider that
        // searches on request instead of a fixed target.
        cover->transitionOutFollowedTransformProvider = &cover->object().addComponent<IdleCharacterTransformProvider>();
    }
    // With no entry the regular level at the saved index loads instead.
    LevelDefinition* first = levelDefinitionList ? levelDefinitionList->getLevelDefinition(1) : nullptr;
    if (!first) logError("The farm pack has no level");
    gm->transitionToNextLevel(true, false, first, cover);
}

// ---- The entry button ----

void IdleArcadeButton::describe(TypeBuilder<IdleArcadeButton>& type) {
    type.field("button", &IdleArcadeButton::button)
        .field("exclamationMark", &IdleArcadeButton::exclamationMark)
        .operation("handleIdleArcadeButtonClick", &IdleArcadeButton::handleIdleArcadeButtonClick)
        .operation("canShowIdleArcade", &IdleArcadeButton::canShowIdleArcade);
}

// The mark copies the pack's flag once, here; after that only a click changes it. With no pack it
// is hidden.
void IdleArcadeButton::onFirstFrame() {
    if (button) button->onClick.addListener(*this, [this] { handleIdleArcadeButtonClick(); });
    IdleArcadeManager* farm = IdleArcadeManager::Instance.get();
    if (exclamationMark) exclamationMark->setActive(farm && farm->exclamationMark);
}

void IdleArcadeButton::handleIdleArcadeButtonClick() {
    IdleArcadeManager* farm = IdleArcadeManager::Instance.get();
    if (farm) farm->clearExclamationMark();
    if (exclamationMark) exclamationMark->setActive(false);
    // Locked before the load is asked for, so a second click cannot request another transition
    // while the first is under way.
    if (button) button->setInteractable(false);
    if (farm) farm->loadLevel();
}

// ---- The level ----

void IdleArcadeLevel::describe(TypeBuilder<IdleArcadeLevel>& type) {
    type.field("player", &IdleArcadeLevel::player)
        .field("customerManager", &IdleArcadeLevel::customerManager)
        .operationWith<Ref<IdleArcadeIsland>>("handleIslandBecameVisible",
                                              [](IdleArcadeLevel& level, Ref<IdleArcadeIsland> island) {
                                                  // The operation may be handed an empty Ref, while
                                                  // the method takes a reference and could not test
                                                  // for it.
                                                  if (island) level.handleIslandBecameVisible(*island);
                                              });
}

void IdleArcadeLevel::onFirstFrame() {
    // Only ever switched on: a holder whose model is hidden keeps what the template gives it.
    std::vector<IdleArcadeItemModelHolder*> holders;
    // The holders are all collected before the first is switched on, so activating one cannot
    // disturb the search.
    TransformUtils::findAll<IdleArcadeItemModelHolder>(&transform(), holders, HOLDER_SEARCH_DEPTH, true);
    for (IdleArcadeItemModelHolder* holder : holders) {
        IdleArcadeBaseItemModel* model = holder->getModel();
        if (model && model->isVisible()) holder->object().setActive(true);
    }
}

// Islands know only their level, and the level knows the customer manager; this relay is the link
// between them. Without a manager the island is still shown, but no customers are requested.
void IdleArcadeLevel::handleIslandBecameVisible(IdleArcadeIsland& island) {
    if (customerManager) customerManager->handleIslandBecameVisible(island);
}

// ---- Islands ----

void IdleArcadeIsland::describe(TypeBuilder<IdleArcadeIsland>& type) {
    type.runTimeField("islandModel", &IdleArcadeIsland::islandModel)
        .runTimeField("idleArcadeLevel", &IdleArcadeIsland::idleArcadeLevel)
        .operation("getCustomerCapacity", &IdleArcadeIsland::getCustomerCapacity);
}

// Gives 0 when there is no model or the model is not an island's.
int IdleArcadeIsland::getCustomerCapacity() const {
    // Also asked before the island's first frame: the customer manager may start first.
    auto* island = islandModel ? islandModel.get() : dynamic_cast<IdleArcadeIslandItemModel*>(model.get());
    return island ? island->customerCapacity : 0;
}

void IdleArcadeIsland::onFirstFrame() {
    PurchasableItem::onFirstFrame();
    islandModel = dynamic_cast<IdleArcadeIslandItemModel*>(model.get());
    // Both links are filled before the visibility test, so they are set even for an island that
    // returns early. The announcement further down needs the level.
    idleArcadeLevel = TransformUtils::findParent<IdleArcadeLevel>(&transform(), true);
    // An island shown by its purchase is already visible here: its customers come with the next visit.
    if (!model || model->isVisible()) return;
    model->setVisible(true);
    if (idleArcadeLevel) idleArcadeLevel->handleIslandBecameVisible(*this);
}

// ---- Gates ----

void LevelGate::describe(TypeBuilder<LevelGate>& type) {
    type.field("requiredLevelIndex", &LevelGate::requiredLevelIndex).operation("canPass", &LevelGate::canPass);
}

// The required level itself is enough: with `requiredLevelIndex` 12, a `levelIndex` of 11 keeps
// the gate and 12 opens it. Without a game manager the gate stays shut.
bool LevelGate::canPass() const {
    GameManager* gm = GameManager::Instance.get();
    return gm && gm->levelIndex >= requiredLevelIndex;
}

// Tested once. A gate that cannot be passed now stays for as long as its object lives, even if the
// index rises meanwhile.
void LevelGate::onFirstFrame() {
    if (canPass()) destroy(object());
}

// ---- Leaving ----

void ExitIdleArcadeLevel::describe(TypeBuilder<ExitIdleArcadeLevel>& type) {
    type.field("delay", &ExitIdleArcadeLevel::delay);
}

// Climbs to the level root and searches down from there, because the overlay need not be near this
// object. Leaving through the overlay's own action gives the same cover as a press on the back
// button.
Routine ExitIdleArcadeLevel::doExit() {
    co_await seconds(delay);
    IdleArcadeLevel* farm = TransformUtils::findParent<IdleArcadeLevel>(&transform(), true);
    IdleArcadeGameplayUI* overlay = farm ? TransformUtils::find<IdleArcadeGameplayUI>(&farm->transform(), 5) : nullptr;
    if (overlay)
        overlay->handleBackButtonClick();
    else
        logError("{}: no farm overlay to leave by", object().path());
}

void IdleArcadeGameplayUI::describe(TypeBuilder<IdleArcadeGameplayUI>& type) {
    type.field("transitionTemplate", &IdleArcadeGameplayUI::transitionTemplate)
        .operation("handleBackButtonClick", &IdleArcadeGameplayUI::handleBackButtonClick);
}

void IdleArcadeGameplayUI::handleBackButtonClick() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm) return;
    Level* level = TransformUtils::findParent<Level>(&transform(), true);
    IdleCharacter* farmer = level ? TransformUtils::find<IdleCharacter>(&level->transform(), 5) : nullptr;
    UICircleTransition* cover = nullptr;
    if (transitionTemplate) {
        cover = &instantiate(*transitionTemplate);
        // Unlike on entry, the farmer already exists, so a fixed target will do. Without a farmer
        // the provider is still attached, with its target left as it was.
        auto& closeOnto = cover->object().addComponent<SpecificTransformProvider>();
        if (farmer) closeOnto.target = farmer->head;
        cover->transitionInFollowedTransformProvider = &closeOnto;
    }
    gm->transitionToNextLevel(true, false, nullptr, cover);
}

// Searches anew at every call. It gives null while no level is loaded, or while the loaded one has
// no `IdleArcadeLevel` beside it, as with the regular level the player is coming from.
Transform* IdleCharacterTransformProvider::getTransform() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->level) return nullptr;
    IdleArcadeLevel* farm = gm->level->object().getComponent<IdleArcadeLevel>();
    return farm && farm->player ? &farm->player->transform() : nullptr;
}

}  // namespace zel::game
