/*
 * Builds a miniature store from generated YAML and drives it through opening, selecting, claiming
 * with a rewarded ad and playing. The fixture writes records, pack catalogues and the store
 * screen; game() then starts the level flow, the ads and the pack managers, and open() shows the
 * store on a requested page. Pack flags and indexes are set on the managers' shared instances,
 * mostly before open(), because the pages read them as they start. Time moves only through steps,
 * so ads and tab animations finish when a test advances far enough. Many tests click twice and
 * compare levelsLoaded to prove that an action takes effect once.
 */
#include "game/meta/store/ui_store.hpp"

#include "engine/canvas/button.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/rect_transform.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/scroll/scroll_view.hpp"
#include "game/flow/manager/flow_fixture.hpp"
#include "game/flow/screens/widgets.hpp"
#include "game/meta/packs/pack_managers.hpp"
#include "game/meta/progression/unlock_progression.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/services/ads/ad_manager.hpp"
#include "platform/local/local_services.hpp"

namespace zel::game {
namespace {

using State = UIStoreButton::StoreButtonState;

/// One level button of a page, with its four looks, picture, video icon and check mark.
std::string levelButton(const std::string& page, const std::string& name, float x) {
    // The component finds its parts by absolute path, so page and name must match where the block
    // ends up. For page Cats and button L0 the first look is /Pages/Cats/L0/Available. The
    // indentation is part of the YAML and has to agree with page().
    std::string at = "/Pages/" + page + "/" + name;
    return "      - name: " + name +
           "\n        components:\n          - {RectTransform: {sizeDelta: [100, 100], "
           "anchoredPosition: [" +
           std::to_string(x) + ", 0]}}\n          - Button\n          - UIStoreButton: {button: " + at +
           ":Button, availableImage: " + at + "/Available:RectTransform, unlockedAndUnclaimedImage: " + at +
           "/Unclaimed:RectTransform, lockedImage: " + at + "/Locked:Image, lockImage: " + at +
           "/Video:Image, levelImage: " + at + "/Picture:Image, checkmarkImage: " + at + "/Check:Image}\n" +
           "        children:\n          - {name: Available, components: [RectTransform]}\n"
           "          - {name: Unclaimed, components: [RectTransform]}\n"
           "          - {name: Locked, components: [Image]}\n          - {name: Video, components: [Image]}\n"
           "          - {name: Picture, components: [Image]}\n          - {name: Check, components: [Image]}\n";
}

// Anchor and pivot sit on the left edge, so x is where the tab begins: a tab at 140 covers 140 to
// 255, and the next one at 280 leaves a gap of 25. The badge starts inactive, so seeing it active
// means the store switched it on.
std::string tab(const std::string& name, float x) {
    return "          - name: " + name +
           "\n            components:\n              - {RectTransform: {anchorMin: [0, 0.5], anchorMax: [0, 0.5], "
           "pivot: [0, 0.5], sizeDelta: [115, 100], anchoredPosition: [" +
           std::to_string(x) + ", 0]}}\n              - Button\n              - ExpandableTabButton\n" +
           "            children:\n              - {name: Badge, active: false, components: [ExclamationMarkSprite]}\n";
}

/// A page with its play and claim buttons and three level buttons.
std::string page(const std::string& name, const std::string& panel, const std::string& extra = "") {
    // Extra fields are pasted into the panel's flow map after the others, so a non-empty value has
    // to begin with a comma.
    std::string at = "/Pages/" + name;
    std::string buttons =
        ", buttons: [" + at + "/L0:UIStoreButton, " + at + "/L1:UIStoreButton, " + at + "/L2:UIStoreButton]";
    // The yoga page takes its three buttons through named fields passed in extra, one per animal,
    // instead of a list.
    if (panel == "YogaPanel") buttons.clear();
    return "  - name: " + name + "\n    components:\n      - RectTransform\n      - " + panel + ": {playButton: " + at +
           "/Play:Button, claimButton: " + at + "/Claim:Button" + buttons + extra + "}\n    children:\n" +
           "      - {name: Play, components: [{RectTransform: {anchoredPosition: [0, -300]}}, Button]}\n" +
           "      - name: Claim\n        components: [{RectTransform: {anchoredPosition: [0, -400]}}, Button]\n" +
           "        children: [{name: Label, components: [StringBinding]}]\n" + levelButton(name, "L0", -200) +
           levelButton(name, "L1", 0) + levelButton(name, "L2", 200);
}

/// The main scene in miniature with a store of five pages, the seven store packs and the ad stand-in.
class Store : public FlowTest {
protected:
    Store() {
        content.write("ui/cat.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='4' height='4'/>");
        content.write("rewards/cats.yaml",
                      "asset: SpecialAdProgressionItemModel\nid: cats\nindexed: true\nprogressionSprites: [ui/cat]\n");
        content.write("rewards/catmaster.yaml", "asset: SpecialAdProgressionItemModel\nid: catmaster\ntitle: UI/7\n");
        content.write("rewards/dogs.yaml", "asset: SpecialAdProgressionItemModel\nid: dogs\nindexed: true\n");
        content.write("rewards/dogmaster.yaml", "asset: SpecialAdProgressionItemModel\nid: dogmaster\n");
        content.write("rewards/dinos.yaml", "asset: SpecialAdProgressionItemModel\nid: dinos\nindexed: true\n");
        // The catalogue sizes matter: cats has one level per button, dogs has two levels for three
        // buttons, and dinos has six, more than its buttons can show. The entries are written
        // without models; game() assigns those later.
        writeCatalogue("packs/cats", {"levels/one", "levels/two", "levels/three"}, "SpecialLevelDefinition");
        writeCatalogue("packs/dogs", {"levels/two", "levels/three"}, "SpecialLevelDefinition");
        writeCatalogue("packs/dinos",
                       {"levels/one", "levels/two", "levels/three", "levels/one", "levels/two", "levels/three"},
                       "SpecialLevelDefinition");
        // The order of storePanels gives the page indexes that the tests compare: Cats 0, Dinos 1,
        // Yoga 2, Vip 3, Care 4. The yoga page answers to two selections, and no page answers to
        // Monsters. The ScrollView starts disabled, so a test that finds it enabled knows the
        // store did it.
        std::string yaml = R"(
name: Store
components:
  - RectTransform
  - UIStore:
      storePanels:
        - {panel: /Pages/Cats:CatStorePanel, button: /Row/Content/Cats:ExpandableTabButton, selections: [Cat]}
        - {panel: /Pages/Dinos:DinoStorePanel, button: /Row/Content/Dinos:ExpandableTabButton, selections: [Dinos]}
        - {panel: /Pages/Yoga:YogaPanel, button: /Row/Content/Yoga:ExpandableTabButton, selections: [Dog, Goat]}
        - {panel: /Pages/Vip:VIPStorePanel, button: /Row/Content/Vip:ExpandableTabButton, selections: [VIP]}
        - {panel: /Pages/Care:CareCenterStorePanel, button: /Row/Content/Care:ExpandableTabButton, selections: [CareCenter]}
      title: /Title:StringBinding
      scrollContent: /Row/Content
children:
  - {name: Title, components: [StringBinding]}
  - name: Row
    components: [{RectTransform: {sizeDelta: [600, 100]}}, {ScrollView: {enabled: false, content: /Row/Content}}]
    children:
      - name: Content
        components: [{RectTransform: {anchorMin: [0, 0.5], anchorMax: [0, 0.5], pivot: [0, 0.5], sizeDelta: [1000, 100]}}]
        children:
)" + tab("Cats", 0) + tab("Dinos", 140) +
                           tab("Yoga", 280) + tab("Vip", 420) + tab("Care", 560) + "  - name: Pages\n    children:\n";
        // The title UI/9 and the label UI/11 are given so that tests can recognise them later by
        // their ids 9 and 11.
        std::string pages = page("Cats", "CatStorePanel", ", title: UI/9") + page("Dinos", "DinoStorePanel") +
                            page("Yoga", "YogaPanel",
                                 ", catYogaButton: /Pages/Yoga/L0:UIStoreButton, dogYogaButton: "
                                 "/Pages/Yoga/L1:UIStoreButton, goatYogaButton: /Pages/Yoga/L2:UIStoreButton, "
                                 "dogYogaButtonLabel: UI/11") +
                            page("Vip", "VIPStorePanel") + page("Care", "CareCenterStorePanel");
        // The pages sit one level deeper than page() writes them.
        for (size_t at = pages.find("\n  "); at != std::string::npos; at = pages.find("\n  ", at + 3))
            pages.insert(at + 1, "  ");
        // The loop above indents what follows a line break, so the very first line gets its two
        // spaces here. Searching on from at + 3 steps over the spaces just inserted.
        content.write("screens/store.yaml", yaml + "  " + pages);
    }

    // The order counts: the saved level index is set before the game starts from it, the platform
    // is configured and its publisher initialised before the ad manager is spawned, and the packs
    // have run their startup before their definitions are touched.
    GameManager& game(int levelIndex = 6) {
        Preferences::setInt("LevelIndex", levelIndex);
        platform::Platform::of(world).configure({}, {});
        platform::Platform::of(world).publisher().initialize();
        GameManager& manager = startGame("      storeUiTemplate: screens/store\n");
        Object& ads = spawn("name: Ads\ncomponents: [FeatureFlags, TavrolinAdManager]");
        // The local object has the same name as the member, hence the explicit this.
        this->ads = ads.getComponent<TavrolinAdManager>();
        // All packs start out barred from the store, so a test allows just those it needs. Dog and
        // Care use the same catalogue and the same master record, so unlocking that record through
        // one page counts for the other too. Goat, Vip and Monsters have no catalogue.
        Object& packs = spawn(R"(
name: Packs
children:
  - {name: Vip, components: [{VIPLevelPackManager: {name: Vip, storeSelection: VIP, allowShowingInStore: false}}]}
  - {name: Dinos, components: [{DinosLevelPackManager: {name: Dinos, storeSelection: Dinos, levelDefinitionList: packs/dinos, currentLevelIndexPrefKey: DinosCurrent, claimedLevelIndexPrefKey: DinosClaimed, rewardAdPlacement: DinoPack, allowShowingInStore: false}}]}
  - {name: Goat, components: [{GoatLevelPackManager: {name: Goat, storeSelection: Goat, allowShowingInStore: false}}]}
  - {name: Dog, components: [{DogLevelPackManager: {name: Dog, storeSelection: Dog, levelDefinitionList: packs/dogs, optionalMasterModel: rewards/dogmaster, rewardAdPlacement: DogPack, allowShowingInStore: false}}]}
  - {name: Cat, components: [{CatLevelPackManager: {name: Cat, storeSelection: Cat, levelDefinitionList: packs/cats, allowShowingInStore: false}}]}
  - {name: Monsters, components: [{MonstersLevelPackManager: {name: Monsters, storeSelection: Monsters, currentLevelIndexPrefKey: MonstersCurrent, claimedLevelIndexPrefKey: MonstersClaimed, allowShowingInStore: false}}]}
  - {name: Care, components: [{CareCenterLevelPackManager: {name: Care, storeSelection: CareCenter, levelDefinitionList: packs/dogs, optionalMasterModel: rewards/dogmaster, allowShowingInStore: false}}]}
)");
        (void)packs;
        settle(manager);
        step(2);
        // All levels of a pack get one common record, which tells them apart by index, as in
        // markAsUnlocked(1) for the second level. This works on the managers' own definitions, so
        // it has to follow their initialisation.
        for (const char* model : {"cats", "dogs", "dinos"})
            for (auto& d : pack(model))
                d->model = world.resources().load<SpecialAdProgressionItemModel>(std::string("rewards/") + model);
        return manager;
    }
    // Any name other than cats or dogs yields the dinosaurs. The result is a reference to the
    // manager's own vector, so changes made through it are seen by the store.
    std::vector<Ref<SpecialLevelDefinition>>& pack(const std::string& model) {
        if (model == "cats") return CatLevelPackManager::Instance->definitions;
        if (model == "dogs") return DogLevelPackManager::Instance->definitions;
        return DinosLevelPackManager::Instance->definitions;
    }
    SpecialAdProgressionItemModel& model(const std::string& name) {
        return *world.resources().load<SpecialAdProgressionItemModel>("rewards/" + name);
    }
    // The page and the automatic claim are set after the store is made but before the first step,
    // so that its startup already sees them. The two steps then run that startup.
    UIStore& open(GameManager& manager, LevelPackSelection page, bool autoClaim = false) {
        UIStore* store = manager.showStoreUi();
        EXPECT_TRUE(store);
        store->levelPackSelection = page;
        store->autoClickClaimButtonOnStart = autoClaim;
        step(2);
        return *store;
    }
    // The name is that of the page object under Pages, and P has to be the panel type which that
    // page was written with.
    template <class P>
    P& panel(UIStore& store, const char* name) {
        return *store.transform().find(std::string("Pages/") + name)->object().getComponent<P>();
    }
    // Tests the whole chain of parents, so a button on a closed page counts as hidden.
    static bool shown(const Ref<Button>& b) { return b && b->object().activeInHierarchy(); }
    // Sixty steps make one second, and adding a half rounds to the nearest step: 3.5 gives 210.
    void seconds(float s) { step(int(s * 60 + 0.5f)); }
    /// Past the ad stand-in's preload, so that a rewarded card can open.
    void adsReady() { seconds(7); }

    // Filled by game() and null until then.
    TavrolinAdManager* ads = nullptr;
};

TEST_F(Store, TheOpenedPageFollowsTheRequestBadgesAndWhatMayShow) {
    GameManager& manager = game();
    // The names in allowed and badged are the keys of byName. Packs outside that map keep the
    // barred state that game() gave them.
    struct Case {
        LevelPackSelection requested;
        std::vector<std::string> allowed, badged;
        int opened;
        LevelPackSelection selection;
    };
    auto* dinos = DinosLevelPackManager::Instance.get();
    auto* cat = CatLevelPackManager::Instance.get();
    auto* dog = DogLevelPackManager::Instance.get();
    std::map<std::string, SpecialLevelPackManager*> byName{{"dinos", dinos}, {"cat", cat}, {"dog", dog}};
    for (const Case& c : {
             // Asked for monsters (no page) while only the dinosaurs have a badge: their page.
             Case{LevelPackSelection::Monsters, {"dinos", "cat"}, {"dinos"}, 1, LevelPackSelection::Dinos},
             // Asked for a page that may not show, nothing badged: the first page in order that may.
             Case{LevelPackSelection::Goat, {"dinos", "cat"}, {}, 0, LevelPackSelection::Cat},
             Case{LevelPackSelection::Dog, {"cat", "dog"}, {}, 2, LevelPackSelection::Dog},
             // Nothing may show and nothing is badged: the last page, its tab hidden.
             Case{LevelPackSelection::Cat, {}, {}, 4, LevelPackSelection::CareCenter},
         }) {
        // Both flags are written for each pack in the map, also when false, so nothing carries
        // over from the case before.
        for (auto& [name, m] : byName) {
            m->allowShowingInStore = std::count(c.allowed.begin(), c.allowed.end(), name) > 0;
            m->exclamationMark = std::count(c.badged.begin(), c.badged.end(), name) > 0;
        }
        UIStore& store = open(manager, c.requested);
        EXPECT_EQ(store.openPanelIndex(), c.opened) << int(c.requested);
        EXPECT_EQ(store.levelPackSelection, c.selection);
        // Exactly one page may be active, the opened one.
        for (size_t i = 0; i < store.storePanels.size(); ++i)
            EXPECT_EQ(store.storePanels[i].panel->object().activeSelf(), int(i) == c.opened);
        // The care pack is never allowed in these cases, so its tab stays hidden even in the last
        // one, where its page is the one that opens.
        EXPECT_EQ(store.storePanels[4].button->object().activeSelf(), false);
        if (!c.badged.empty()) {
            EXPECT_TRUE(store.storePanels[1].button->transform().find("Badge")->object().activeSelf());
            seconds(0.3f);
            EXPECT_FALSE(dinos->exclamationMark);  // opening the store acknowledges the badges
        }
        // The store goes away before the next case, which has to run the page choice afresh.
        destroy(store.object());
        step();
    }
}

TEST_F(Store, FiveVisibleTabsWithOneCutOffScrollAndTheOpenTabComesIntoView) {
    GameManager& manager = game();
    // Dog alone brings in the yoga tab, so these five packs give five visible tabs although the
    // goat stays barred.
    for (auto* m : std::vector<SpecialLevelPackManager*>{
             VIPLevelPackManager::Instance.get(), DinosLevelPackManager::Instance.get(),
             CatLevelPackManager::Instance.get(), DogLevelPackManager::Instance.get(),
             CareCenterLevelPackManager::Instance.get()})
        m->allowShowingInStore = true;
    UIStore& store = open(manager, LevelPackSelection::CareCenter);
    EXPECT_TRUE(store.useScroll);
    // The content starts at 1000 wide, and one tab past four makes it 1000 + 60 = 1060.
    EXPECT_EQ(store.scrollContent->sizeDelta().x, 1060);  // a plain row grows by 60 per tab past four
    auto* view = store.transform().find("Row")->object().getComponent<ScrollView>();
    EXPECT_TRUE(view->enabled());
    Button* care = store.storePanels[4].button->button.get();
    // The care tab begins at 560 and is 115 wide, so it ends at 675, past the row's width of 600.
    EXPECT_TRUE(store.isButtonOutOfView(care));
    seconds(0.8f);  // the tab widens, then the row moves it in with a margin
    EXPECT_FALSE(store.isButtonOutOfView(care));
    // The expected edge of 550 is 50 short of the row's 600; the tolerance allows for the end of
    // the animation.
    EXPECT_NEAR(store.getRightMost(care), 550, 2);

    // Four visible tabs never scroll, cut off or not.
    destroy(store.object());
    step();
    // Without the care tab four remain: Cats, Dinos, Yoga and Vip.
    CareCenterLevelPackManager::Instance->allowShowingInStore = false;
    UIStore& four = open(manager, LevelPackSelection::VIP);
    EXPECT_FALSE(four.useScroll);
}

TEST_F(Store, TheStoreButtonShowsFromItsLevelOpensOnceAndPicksThePackPage) {
    GameManager& manager = game(4);
    CatLevelPackManager::Instance->allowShowingInStore = true;
    // The dinosaurs are not allowed in the store here, yet their badge is enough to light the one
    // on the store button.
    DinosLevelPackManager::Instance->exclamationMark = true;
    const char* button = R"(
name: Overlay
children:
  - name: Store
    components: [Button, {StoreButton: {button: /Store:Button, exclamationMark: /Store/Badge}}]
    children: [{name: Badge, active: false}]
)";
    Object& early = spawn(button);
    step(2);
    EXPECT_FALSE(early.transform().find("Store")->object().activeSelf());  // level 4 of 5

    manager.levelIndex = 5;
    // A new overlay is spawned after the level index changes, so its button makes the decision
    // again from the start with level 5.
    Object& overlay = spawn(button);
    step(2);
    Object& shownButton = overlay.transform().find("Store")->object();
    ASSERT_TRUE(shownButton.activeSelf());
    EXPECT_TRUE(overlay.transform().find("Store/Badge")->object().activeSelf());
    auto& store = *shownButton.getComponent<StoreButton>();
    // On a pack level the store opens on that pack's page.
    manager.level->isSpecialLevel = true;
    manager.level->specialLevelPackManager = CatLevelPackManager::Instance.get();
    store.handleStoreButtonClick();
    // Keeps the first store, so that the second click can be shown to leave the same object in
    // place and not open another.
    Ref<UIManager> first = manager.ui;
    store.handleStoreButtonClick();
    EXPECT_EQ(manager.ui.get(), first.get());
    auto* opened = dynamic_cast<UIStore*>(first.get());
    ASSERT_TRUE(opened);
    EXPECT_EQ(opened->levelPackSelection, LevelPackSelection::Cat);
}

TEST_F(Store, CloseAndPlayLeadOnOnce) {
    GameManager& manager = game();
    CatLevelPackManager::Instance->allowShowingInStore = true;
    UIStore& store = open(manager, LevelPackSelection::Cat);
    int loads = manager.levelsLoaded;
    store.handleCloseClick();
    store.handleCloseClick();
    // By now closing has been requested twice, so this third request must not start a pack level.
    panel<CatStorePanel>(store, "Cats").handlePlayButtonClick();
    settle(manager);
    // Half a second more gives a late second load time to show up in the count.
    step(30);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_FALSE(manager.level->isSpecialLevel);  // the close went first: the regular chain
}

TEST_F(Store, AUnaryPageShowsEachLevelAndStartsTheChosenOne) {
    GameManager& manager = game();
    CatLevelPackManager::Instance->allowShowingInStore = true;
    // Levels 0 and 1 count as played, which leaves level 2 as the one to offer.
    model("cats").markAsUnlocked(0);
    model("cats").markAsUnlocked(1);
    UIStore& store = open(manager, LevelPackSelection::Cat);
    auto& cats = panel<CatStorePanel>(store, "Cats");
    // AvailableAndSelected marks a played level with its check mark and is not the current choice.
    // That is selectedButtonIndex, which is 2 here while button 2 is AvailableAndUnselected.
    EXPECT_EQ(cats.buttons[0]->state, State::AvailableAndSelected);
    EXPECT_TRUE(cats.buttons[0]->checkmarkImage->object().activeSelf());
    EXPECT_EQ(cats.buttons[1]->state, State::AvailableAndSelected);
    EXPECT_EQ(cats.buttons[2]->state, State::AvailableAndUnselected);
    EXPECT_FALSE(cats.buttons[2]->checkmarkImage->object().activeSelf());
    EXPECT_EQ(cats.selectedButtonIndex, 2);
    EXPECT_TRUE(shown(cats.playButton));
    EXPECT_FALSE(shown(cats.claimButton));
    // A click on a level button starts that level at once, without the play button, and also when
    // it has been played before.
    cats.buttons[0]->button->click();
    settle(manager);
    EXPECT_EQ(loadedName(manager), "one");
    EXPECT_EQ(manager.level->specialLevelPackName, "Cat");

    // Every level played: nothing is preselected and opening the page selects the first.
    model("cats").markAsUnlocked(2);
    UIStore& again = open(manager, LevelPackSelection::Cat);
    EXPECT_EQ(panel<CatStorePanel>(again, "Cats").selectedButtonIndex, 0);

    // A level without a record has no picture and no preview; the page's own title stands.
    pack("cats")[1]->model = {};
    UIStore& bare = open(manager, LevelPackSelection::Cat);
    auto& page = panel<CatStorePanel>(bare, "Cats");
    // Levels 0 and 2 are played, and the one without a record counts as unplayed, so it becomes
    // the preselected level.
    EXPECT_EQ(page.selectedButtonIndex, 1);
    EXPECT_NE(page.buttons[0]->levelImage->sprite.get(), nullptr);
    EXPECT_EQ(page.buttons[1]->levelImage->sprite.get(), nullptr);
    page.selectLevel(1);
    EXPECT_FALSE(bare.currentRewardScene);
    // This is the id from the UI/9 title given to the cats page in the constructor.
    EXPECT_EQ(bare.title->reference().id, 9);
}

TEST_F(Store, AMasterLockTakesOneAdPaysOnceAndDimsOnce) {
    GameManager& manager = game();
    // The ad has to be ready before the claim, otherwise the click would end without a reward.
    adsReady();
    CareCenterLevelPackManager::Instance->allowShowingInStore = true;
    // A static flag, set before opening because the page picks its button during startup.
    CareCenterStorePanel::autoselectDog = true;
    UIStore& store = open(manager, LevelPackSelection::CareCenter);
    auto& care = panel<CareCenterStorePanel>(store, "Care");
    EXPECT_TRUE(care.masterLockEnabled);
    EXPECT_EQ(care.selectedButtonIndex, 1);  // the dog advert preselects the dog
    EXPECT_TRUE(shown(care.claimButton));
    EXPECT_FALSE(shown(care.playButton));
    // The claim button is written without an Image, so one is added to have an alpha to measure.
    Image& look = care.claimButton->object().addComponent<Image>();
    float alpha = look.alpha();
    care.handleClaimButtonClick();
    care.handleClaimButtonClick();  // during the ad: ignored
    care.handlePlayButtonClick();
    // Dimming multiplies alpha by 0.7; a second dimming would leave 0.49 of it.
    EXPECT_NEAR(look.alpha(), alpha * 0.7f, 1e-4);
    int loads = manager.levelsLoaded;
    // Long enough for the ad to run its course and grant the reward, after which the chosen level
    // loads.
    seconds(3.5f);
    settle(manager);
    EXPECT_TRUE(model("dogmaster").wasUnlocked());
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    // Button 1 maps to the second entry of packs/dogs, which is levels/three.
    EXPECT_EQ(loadedName(manager), "three");  // the second care level
}

TEST_F(Store, AFailedAdLeavesTheLabelReadableAndAGrantAfterTheStoreStillUnlocks) {
    GameManager& manager = game();
    CareCenterLevelPackManager::Instance->allowShowingInStore = true;
    UIStore& store = open(manager, LevelPackSelection::CareCenter);
    auto& care = panel<CareCenterStorePanel>(store, "Care");
    Image& look = care.claimButton->object().addComponent<Image>();
    float alpha = look.alpha();
    // If each failed try dimmed the label again, three of them would leave 0.7 * 0.7 * 0.7, about
    // 0.34 of the alpha. It has to stay at one dimming.
    for (int i = 0; i < 3; ++i) {  // no ad ready yet: each try closes at once
        care.handleClaimButtonClick();
        step();
    }
    EXPECT_NEAR(look.alpha(), alpha * 0.7f, 1e-4);

    adsReady();
    care.handleClaimButtonClick();
    // The store is destroyed while the ad still runs, so the reward must reach the master record
    // without going through the page that asked for it.
    destroy(store.object());
    seconds(3.5f);
    EXPECT_TRUE(model("dogmaster").wasUnlocked());
}

TEST_F(Store, ATernaryPageClaimsTheNextGroupAndPlaysTheLatest) {
    GameManager& manager = game();
    adsReady();
    auto& dinos = *DinosLevelPackManager::Instance;
    dinos.allowShowingInStore = true;
    // claimedLevelIndex is the first level not yet claimed, so 3 means that 0, 1 and 2 are
    // claimed. With three buttons that covers the whole page, and play is offered instead of
    // claim.
    dinos.claimedLevelIndex = 3;
    dinos.currentLevelIndex = 4;
    // Three buttons of six levels; claimed 0..2, the player at 4.
    UIStore& store = open(manager, LevelPackSelection::Dinos);
    auto& page = panel<DinoStorePanel>(store, "Dinos");
    for (int i = 0; i < 3; ++i) EXPECT_EQ(page.buttons[size_t(i)]->state, State::AvailableAndSelected) << i;
    EXPECT_EQ(page.latestClaimedAvailableRewardIndex, 2);
    EXPECT_EQ(page.getLatestRewardIndex(), 2);  // clamped to the buttons
    EXPECT_TRUE(shown(page.playButton));
    EXPECT_FALSE(shown(page.claimButton));
    destroy(store.object());
    step();

    // Now only level 0 is claimed while the player has reached 4, so buttons 1 and 2 are open but
    // unclaimed, and the later of them, 2, is the latest unclaimed one.
    dinos.claimedLevelIndex = 1;
    UIStore& claimable = open(manager, LevelPackSelection::Dinos);
    auto& p2 = panel<DinoStorePanel>(claimable, "Dinos");
    EXPECT_EQ(p2.buttons[0]->state, State::AvailableAndSelected);
    EXPECT_EQ(p2.buttons[1]->state, State::Unavailable);  // open but unclaimed
    EXPECT_EQ(p2.latestUnclaimedAvailableRewardIndex, 2);
    EXPECT_TRUE(shown(p2.claimButton));
    int loads = manager.levelsLoaded;
    // The second click falls into the running ad and must neither claim again nor load another
    // level.
    p2.handleClaimButtonClick();
    p2.handleClaimButtonClick();
    seconds(3.5f);
    settle(manager);
    // One ad moves the index from 1 to 4, so levels 1, 2 and 3 are claimed together, although the
    // last of them has no button.
    EXPECT_EQ(dinos.claimedLevelIndex, 4);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(loadedName(manager), "three");  // level 2, the latest the buttons reach
}

TEST_F(Store, TheLatestLevelStaysInsideASmallPack) {
    GameManager& manager = game();
    auto& dogs = *DogLevelPackManager::Instance;  // two levels
    auto& dinos = *DinosLevelPackManager::Instance;
    // Cuts the pack to two levels while the player's index is 2, one past the end. The latest
    // level has to fall back to index 1.
    dinos.definitions.resize(2);
    dinos.currentLevelIndex = 2;
    dinos.allowShowingInStore = true;
    UIStore& store = open(manager, LevelPackSelection::Dinos);
    auto& page = panel<DinoStorePanel>(store, "Dinos");
    EXPECT_EQ(page.getLatestRewardIndex(), 1);
    dinos.definitions.clear();
    // An empty pack has no latest level and reports -1.
    EXPECT_EQ(page.getLatestRewardIndex(), -1);
    int errors = this->errors();
    // With nothing to load, the call logs one error and returns.
    page.loadLatestLevel();
    EXPECT_EQ(this->errors(), errors + 1);
    (void)dogs;
}

TEST_F(Store, TheYogaPageShowsTheAnimalInFocusAndItsClaimStartsItsNextLevel) {
    GameManager& manager = game();
    adsReady();
    // Cat is left barred, so its yoga button has to show as unavailable while the other two can be
    // used.
    DogLevelPackManager::Instance->allowShowingInStore = true;
    GoatLevelPackManager::Instance->allowShowingInStore = true;
    // The focus is static and read when the page starts, so it is set before opening.
    YogaPanel::yogaTypeInFocus = YogaType::Dog;
    UIStore& store = open(manager, LevelPackSelection::Dog);
    auto& yoga = panel<YogaPanel>(store, "Yoga");
    EXPECT_EQ(yoga.catYogaButton->state, State::Unavailable);
    EXPECT_EQ(yoga.dogYogaButton->state, State::AvailableAndSelected);
    EXPECT_EQ(yoga.goatYogaButton->state, State::AvailableAndUnselected);
    // The dog pack has a master record that is not unlocked yet, so the page asks for an ad
    // instead of offering play.
    EXPECT_TRUE(shown(yoga.claimButton));
    EXPECT_FALSE(shown(yoga.playButton));
    auto* label = yoga.claimButton->object().transform().find("Label")->object().getComponent<StringBinding>();
    // This is the id from the dogYogaButtonLabel, UI/11, so the claim button carries the text of
    // the animal in focus.
    EXPECT_EQ(label->reference().id, 11);

    // The goat pack has no master record: switching to it offers play.
    yoga.goatYogaButton->button->click();
    step();
    EXPECT_EQ(YogaPanel::yogaTypeInFocus, YogaType::Goat);
    EXPECT_TRUE(shown(yoga.playButton));
    // Going back to the dog brings back the claim button, which the goat had replaced with play.
    yoga.dogYogaButton->button->click();
    step();
    int loads = manager.levelsLoaded;
    yoga.claimButton->click();
    yoga.claimButton->click();
    seconds(3.5f);
    settle(manager);
    EXPECT_EQ(manager.levelsLoaded, loads + 1);
    EXPECT_EQ(loadedName(manager), "two");           // the dog pack's first level
    EXPECT_FALSE(model("dogmaster").wasUnlocked());  // the yoga claim never marks the master
}

TEST_F(Store, AnAutomaticClaimPressesOnceAndClearsTheFlag) {
    GameManager& manager = game();
    adsReady();
    DogLevelPackManager::Instance->allowShowingInStore = true;
    YogaPanel::yogaTypeInFocus = YogaType::Dog;
    UIStore& store = open(manager, LevelPackSelection::Dog, true);
    // Startup consumes the request, so the press is not repeated on later frames.
    EXPECT_FALSE(store.autoClickClaimButtonOnStart);
    // The test stops while the ad is still running: two steps after opening, the press has already
    // happened.
    EXPECT_TRUE(panel<YogaPanel>(store, "Yoga").adRunning);
}

}  // namespace
}  // namespace zel::game
