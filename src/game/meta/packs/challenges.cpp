#include "game/meta/packs/challenges.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/text.hpp"
#include "engine/core/layers.hpp"
#include "engine/core/log.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/physics/collider.hpp"
#include "engine/physics/physics.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/renderer.hpp"
#include "engine/scene/instantiate.hpp"
#include "engine/scene/object.hpp"
#include "game/common/persistence/persistence_utils.hpp"
#include "game/common/search/transform_extensions.hpp"
#include "game/common/util/utils.hpp"
#include "game/flow/level/level_definition.hpp"
#include "game/flow/manager/game_manager.hpp"
#include "game/flow/progress/geometric_progress.hpp"
#include "game/flow/screens/complete_ui.hpp"
#include "game/flow/switches/feature_flags.hpp"
#include "game/guide/ik/ik_guide_point.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/variants/props/crate.hpp"

#include <algorithm>
#include <climits>

namespace zel::game {

namespace {

void startUnderCover(LevelDefinition* definition, bool showAd) {
    if (GameManager::Instance) GameManager::Instance->transitionToNextLevel(true, showAd, definition);
}

int plusOne(int n) { return n < INT_MAX ? n + 1 : n; }

}  // namespace

void ChallengesLevelPackManager::describe(TypeBuilder<ChallengesLevelPackManager>& type) {
    type.field("crateChallengeLevelDefinition", &ChallengesLevelPackManager::crateChallengeLevelDefinition)
        .runTimeField("numberOfCompletedCrateLevels", &ChallengesLevelPackManager::numberOfCompletedCrateLevels)
        .runTimeField("crateChallengeUnlocked", &ChallengesLevelPackManager::crateChallengeUnlocked)
        .runTimeField("numberOfCompletedSquidLevels", &ChallengesLevelPackManager::numberOfCompletedSquidLevels)
        .runTimeField("squidChallengeUnlocked", &ChallengesLevelPackManager::squidChallengeUnlocked)
        .runTimeField("exclamationMark", &ChallengesLevelPackManager::exclamationMark)
        .runTimeField("wasSquidChallengeAdvertised", &ChallengesLevelPackManager::wasSquidChallengeAdvertised)
        .field("squidLevelDefinitionList", &ChallengesLevelPackManager::squidLevelDefinitionList)
        .field("challengeTypeInFocus", &ChallengesLevelPackManager::challengeTypeInFocus)
        .operation("isCrateChallengeFinished", &ChallengesLevelPackManager::isCrateChallengeFinished)
        .operation("isSquidChallengeFinished", &ChallengesLevelPackManager::isSquidChallengeFinished)
        .operation("getNumberOfCompletedCrateLevels", &ChallengesLevelPackManager::getNumberOfCompletedCrateLevels)
        .operation("handleClaimedCrateChallenge", &ChallengesLevelPackManager::handleClaimedCrateChallenge)
        .operation("handleClaimedSquidChallenge", &ChallengesLevelPackManager::handleClaimedSquidChallenge)
        .operation("handleAdvertisedSquidChallenge", &ChallengesLevelPackManager::handleAdvertisedSquidChallenge)
        .operation("addExclamationMark", &ChallengesLevelPackManager::addExclamationMark)
        .operation("clearExclamationMark", &ChallengesLevelPackManager::clearExclamationMark)
        .operation("startCrateChallenge", &ChallengesLevelPackManager::startCrateChallenge);
}

void ChallengesLevelPackManager::onCreate() {
    Instance = this;
    loadState();
}

void ChallengesLevelPackManager::loadState() {
    numberOfCompletedCrateLevels = Preferences::getInt(NUMBER_OF_COMPLETED_CRATE_LEVELS_CONFIG_KEY, 0);
    crateChallengeUnlocked = PersistenceUtils::getBool(CRATE_CHALLENGE_UNLOCKED_CONFIG_KEY, false);
    numberOfCompletedSquidLevels = Preferences::getInt(NUMBER_OF_COMPLETED_SQUID_LEVELS_CONFIG_KEY, 0);
    squidChallengeUnlocked = PersistenceUtils::getBool(SQUID_CHALLENGE_UNLOCKED_CONFIG_KEY, false);
    wasSquidChallengeAdvertised = PersistenceUtils::getBool(SQUID_CHALLENGE_ADVERTISED_CONFIG_KEY, false);
}

void ChallengesLevelPackManager::saveState() {
    Preferences::setInt(NUMBER_OF_COMPLETED_CRATE_LEVELS_CONFIG_KEY, numberOfCompletedCrateLevels);
    PersistenceUtils::setBool(CRATE_CHALLENGE_UNLOCKED_CONFIG_KEY, crateChallengeUnlocked);
    Preferences::setInt(NUMBER_OF_COMPLETED_SQUID_LEVELS_CONFIG_KEY, numberOfCompletedSquidLevels);
    PersistenceUtils::setBool(SQUID_CHALLENGE_UNLOCKED_CONFIG_KEY, squidChallengeUnlocked);
    PersistenceUtils::setBool(SQUID_CHALLENGE_ADVERTISED_CONFIG_KEY, wasSquidChallengeAdvertised);
    Preferences::save();
}

bool ChallengesLevelPackManager::isSquidChallengeFinished() const {
    int count = squidLevelDefinitionList ? squidLevelDefinitionList->getLevelCount() : 0;
    return numberOfCompletedSquidLevels >= count;
}

int ChallengesLevelPackManager::getNumberOfAvailableLevels(ChallengeType type) const {
    if (type == ChallengeType::Crate) return 6;
    if (type == ChallengeType::Squid) return squidLevelDefinitionList ? squidLevelDefinitionList->getLevelCount() : 0;
    return 0;
}

int ChallengesLevelPackManager::getNumberOfCompletedLevels(ChallengeType type) const {
    if (type == ChallengeType::Squid) return numberOfCompletedSquidLevels;
    if (type == ChallengeType::Crate) return numberOfCompletedCrateLevels;
    return 0;
}

LevelDefinition* ChallengesLevelPackManager::getSquidChallengeLevelDefinition() const {
    return squidLevelDefinitionList
               ? squidLevelDefinitionList->getLevelDefinition(plusOne(numberOfCompletedSquidLevels))
               : nullptr;
}

void ChallengesLevelPackManager::handleClaimedCrateChallenge() {
    crateChallengeUnlocked = true;
    saveState();
}

void ChallengesLevelPackManager::handleClaimedSquidChallenge() {
    squidChallengeUnlocked = true;
    saveState();
}

void ChallengesLevelPackManager::handleAdvertisedSquidChallenge() {
    wasSquidChallengeAdvertised = true;
    saveState();
}

bool ChallengesLevelPackManager::isChallengeLevelLoaded() {
    GameManager* gm = GameManager::Instance.get();
    if (!gm || !gm->level) return false;
    const std::string& name = gm->level->specialLevelPackName;
    return name == CrateChallengePackName || name == SquidChallengePackName;
}

void ChallengesLevelPackManager::startCrateChallenge() {
    if (!crateChallengeLevelDefinition) {
        logError("No crate challenge level is set");
        return;
    }
    startUnderCover(crateChallengeLevelDefinition.get(), true);
}

void ChallengesLevelPackManager::onFirstFrame() {
    setUpCrateSeries();
    setUpSquidSeries();
}

void ChallengesLevelPackManager::setUpCrateSeries() {
    if (!crateChallengeLevelDefinition) return;
    LevelDefinition& copy = instantiate(*crateChallengeLevelDefinition, Vec3{}, Quat::identity(), &transform());
    crateChallengeLevelDefinition = copy;
    Ref<ChallengesLevelPackManager> self = this;
    Ref<LevelDefinition> definition = copy;
    copy.levelInstanceCustomizationFunc.set(*this, [self, definition](Level& instance) {
        if (!self) return;
        instance.isSpecialLevel = true;
        instance.specialLevelPackName = CrateChallengePackName;
        int index = plusOne(self->numberOfCompletedCrateLevels);
        if (definition) definition->levelIndex = index;
        instance.levelIndex = index;
        instance.willInterceptRestart.set(instance, [definition] {
            FeatureFlags* flags = FeatureFlags::Instance.get();
            startUnderCover(definition.get(), !(flags && flags->noAdAfterFail));
        });
        Ref<Level> level = instance;
        instance.willInterceptDestroy.set(*self, [self, level] {
            if (self && level) self->leaveCrateLevel(*level);
        });
    });
}

void ChallengesLevelPackManager::leaveCrateLevel(Level& level) {
    // A level counts when it is left, not when it is completed; the series relies on it.
    numberOfCompletedCrateLevels = plusOne(numberOfCompletedCrateLevels);
    level.levelIndex = plusOne(numberOfCompletedCrateLevels);
    saveState();
    startUnderCover(isCrateChallengeFinished() ? nullptr : crateChallengeLevelDefinition.get(), true);
}

void ChallengesLevelPackManager::setUpSquidSeries() {
    if (!squidLevelDefinitionList) return;
    LevelDefinitionList& copy = instantiate(*squidLevelDefinitionList, Vec3{}, Quat::identity(), &transform());
    squidLevelDefinitionList = copy;
    copy.initialize();
    std::vector<Ref<LevelDefinition>> entries;
    for (auto& entry : copy.getLevels()) {
        if (!dynamic_cast<SpecialLevelDefinition*>(entry.get())) {
            logError("Invalid cast: squid entry {} is not a SpecialLevelDefinition",
                     entry ? entry->object().name() : std::string("(none)"));
            return;
        }
        entries.push_back(entry);
    }
    squidDefinitions = entries;
    Ref<ChallengesLevelPackManager> self = this;
    for (size_t k = 0; k < entries.size(); ++k) {
        Ref<LevelDefinition> definition = entries[k];
        int p = int(k) + 1;
        definition->levelIndex = p;
        definition->levelInstanceCustomizationFunc.set(*this, [self, definition, p](Level& instance) {
            if (!self) return;
            instance.isSpecialLevel = true;
            instance.specialLevelPackName = SquidChallengePackName;
            instance.levelIndex = p;
            instance.willInterceptDestroy.set(*self, [self, p] {
                if (self) self->leaveSquidLevel(size_t(p - 1));
            });
            instance.willInterceptRestart.set(instance, [definition] { startUnderCover(definition.get(), true); });
        });
    }
}

void ChallengesLevelPackManager::leaveSquidLevel(size_t position) {
    numberOfCompletedSquidLevels = plusOne(numberOfCompletedSquidLevels);
    saveState();
    if (!isSquidChallengeFinished() && numberOfCompletedSquidLevels < 2 && !squidDefinitions.empty()) {
        startUnderCover(squidDefinitions[(position + 1) % squidDefinitions.size()].get(), true);
        return;
    }
    startUnderCover(nullptr, true);
}

void CrateChallengeLevel::describe(TypeBuilder<CrateChallengeLevel>& type) {
    type.field("cratesForLevelIndexes", &CrateChallengeLevel::cratesForLevelIndexes)
        .field("crateMaterials", &CrateChallengeLevel::crateMaterials)
        .runTimeField("cratesContainer", &CrateChallengeLevel::cratesContainer)
        .runTimeField("allCrates", &CrateChallengeLevel::allCrates)
        .runTimeField("obstacleLayerMask", &CrateChallengeLevel::obstacleLayerMask)
        .runTimeField("leftFoot", &CrateChallengeLevel::leftFoot)
        .runTimeField("rightFoot", &CrateChallengeLevel::rightFoot)
        .field("crateHitRaycastLength", &CrateChallengeLevel::crateHitRaycastLength)
        .field("girl", &CrateChallengeLevel::girl)
        .field("man", &CrateChallengeLevel::man);
}

void CrateChallengeLevel::onCreate() {
    BlendShapeLevel::onCreate();
    obstacleLayerMask = LayerMask::of({Layers::find("Obstacle")});
    // The series' own count picks the arrangement: the index stamped on the template is the same for every level.
    long long b = ChallengesLevelPackManager::Instance
                      ? ChallengesLevelPackManager::Instance->numberOfCompletedCrateLevels
                      : std::max(0, levelIndex - 1);
    b = std::max(0LL, b);
    if (girl) girl->setActive(false);
    if (man) man->setActive(false);
    Object* figure = b % 2 == 1 ? girl.get() : man.get();
    if (figure) {
        figure->setActive(true);
        for (IKGuidePoint* point : TransformExtensions::findAll<IKGuidePoint>(figure->transform(), 10, false)) {
            if (point->effectorType == BodyEffectorType::LeftFoot) leftFoot = point;
            if (point->effectorType == BodyEffectorType::RightFoot) rightFoot = point;
        }
    }
    if (cratesForLevelIndexes.empty()) {
        logError("{}: no crate arrangements", object().name());
        return;
    }
    cratesContainer = cratesForLevelIndexes[size_t(b % (long long)cratesForLevelIndexes.size())];
    if (!cratesContainer) {
        logError("{}: crate arrangement {} is missing", object().name(), b);
        return;
    }
    cratesContainer->setActive(true);
    cratesContainer->transform().setParent(transform().parent());
    allCrates.clear();
    float farthest = -1;
    for (Crate* crate : TransformExtensions::findAll<Crate>(cratesContainer->transform(), 5, false)) {
        allCrates.emplace_back(crate);
        if (!crateMaterials.empty())
            if (auto* renderer = TransformExtensions::find<MeshRenderer>(crate->transform(), 5, false))
                renderer->setSharedMaterial(0, CollectionUtils::random(crateMaterials).get());
        farthest = std::max(farthest, crate->transform().position().z);
    }
    if (crateMaterials.empty()) logError("{}: no crate materials", object().name());
    for (auto* line : TransformExtensions::findAll<CrossLineProgressProvider>(transform(), 5, false)) {
        Vec3 at = line->transform().position();
        line->transform().setPosition({at.x, at.y, farthest + 1.5f});
        line->recalculateThreshold();
    }
}

void CrateChallengeLevel::onPhysicsStep() {
    castFrom(leftFoot.get());
    castFrom(rightFoot.get());
}

void CrateChallengeLevel::castFrom(GuidePoint* foot) {
    if (!foot || foot->isTouchDown || !foot->controlPoint) return;
    Vec3 down = Vec3{0, -crateHitRaycastLength, 0}.normalized();
    RaycastHit hit;
    if (!Physics::raycast(foot->controlPoint->position(), down, hit, 1.5f, obstacleLayerMask) || !hit.collider) return;
    if (Crate* crate = TransformExtensions::find<Crate>(hit.collider->transform(), 5, false))
        crate->handleSteppedOn(hit.point);
}

void CrateChallengeLevel::onDestroy() {
    // The arrangement left the level's tree; at teardown it may already be gone.
    if (cratesContainer && !cratesContainer->pendingDestruction()) destroy(*cratesContainer);
}

void ChallengeLevelCompletionUICustomization::describe(TypeBuilder<ChallengeLevelCompletionUICustomization>& type) {
    type.field("continueChallenge", &ChallengeLevelCompletionUICustomization::continueChallenge);
}

void ChallengeLevelCompletionUICustomization::customize(BlendShapeCompleteUI& ui) {
    if (ui.continueButton)
        for (StringBinding* binding :
             TransformExtensions::findAll<StringBinding>(ui.continueButton->transform(), 5, true))
            binding->setReference(continueChallenge);
    if (ui.titleText)
        if (auto* binding = ui.titleText->object().getComponent<StringBinding>())
            binding->setReference(localizedString);
}

}  // namespace zel::game
