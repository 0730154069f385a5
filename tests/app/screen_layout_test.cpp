/*
 * Lays out the game's screens at three window sizes, mostly in English and Spanish, and reports
 * texts that overflow their boxes, parts that leave the screen and buttons that overlap.
 * ScreenLayout holds the shared measuring: a test resizes the window, instantiates a template,
 * steps until its animations are over and passes the result to expectLaidOut(), which walks the
 * tree with inspect() and compares the buttons with overlaps(). StoreLayout loads the real scene
 * instead and borrows those static helpers. The locale is static state, so both fixtures reset it,
 * and the final counts prove that the loops really looked at something.
 */
#include "app/ad_stand_in.hpp"
#include "engine/assets/content_folder.hpp"
#include "engine/canvas/button.hpp"
#include "engine/canvas/canvas.hpp"
#include "engine/canvas/image.hpp"
#include "engine/canvas/mask.hpp"
#include "engine/canvas/text.hpp"
#include "engine/localization/localization.hpp"
#include "engine/localization/string_binding.hpp"
#include "engine/localization/string_table.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/render/camera.hpp"
#include "game/common/search/transform_utils.hpp"
#include "game/flow/screens/gameplay_ui.hpp"
#include "game/flow/screens/screens_fixture.hpp"
#include "game/flow/screens/start_screens.hpp"
#include "game/flow/screens/widgets.hpp"
#include "game/idle/idle_arcade_mode.hpp"
#include "game/meta/packs/special_level_pack_manager.hpp"
#include "game/meta/store/store_panels.hpp"
#include "game/meta/store/ui_store.hpp"
#include "game/services/qa/qa_panel.hpp"
#include "game/variants/fights/fight_vs_ui.hpp"
#include "support/world_test.hpp"

#include <filesystem>
#include <optional>
#include "support/paths.hpp"

namespace zel::app {
namespace {

/// Every screen at the phone shapes we ship for, in each language: the Spanish texts are the longest.
class ScreenLayout : public game::ScreensTest {
protected:
    // The content folder has to be set before anything loads a template. No scene is loaded here,
    // so the currency manager's static instance is filled in by hand.
    ScreenLayout() {
        registerAdStandInTypes();
        world.resources().setContentFolder(std::make_shared<ContentFolder>(content));
        game::CurrencyManager::Instance = &manager<game::CurrencyManager>("CurrencyManager");
        loadedLevel();
        flags();
    }
    // The locale is chosen through static calls and would otherwise carry over into the next test
    // of the same process.
    ~ScreenLayout() override { Localization::reset(); }

public:
    // Public, like the helpers below, because the StoreLayout tests call them from outside this
    // class. The input frame is begun at once rather than at the next step, so a screen
    // instantiated right after this call meets the new size.
    static void resize(IntVec2 size) {
        InputEvent e;
        e.kind = InputEvent::Kind::Resize;
        e.size = size;
        Input::queue(e);
        Input::beginFrame();
    }

    /// Screen pixels of a rectangle's corners.
    static Rect pixels(Object& o) {
        Vec3 c[4];
        // Corners 0 and 2 are opposite ones, so two points are enough for the rectangle. Taking
        // the minimum and maximum keeps its size positive even when the object is mirrored. The
        // cast requires an object with a RectTransform, which the caller must make sure of.
        static_cast<RectTransform&>(o.transform()).worldCorners(c);
        return Rect::fromMinMax({std::min(c[0].x, c[2].x), std::min(c[0].y, c[2].y)},
                                {std::max(c[0].x, c[2].x), std::max(c[0].y, c[2].y)});
    }

    /// The faults of one shown screen, one line each. Below a mask (a scroll view's), what lies outside it is
    /// hidden: only the part inside the mask is on show, so it is that part that must fit and not overlap.
    static void inspect(Object& o, const std::string& path, IntVec2 screen, std::vector<std::string>& faults,
                        std::vector<std::pair<std::string, Rect>>& buttons, std::optional<Rect> clip = {}) {
        // Walks the tree depth first and adds to both lists as it goes. The clip is passed by
        // value, so a mask narrows it for its own children and leaves its siblings alone. An
        // inactive object ends the walk of its branch.
        if (!o.activeInHierarchy()) return;
        if (dynamic_cast<RectTransform*>(&o.transform())) {
            Rect r = pixels(o);
            // Something under half a pixel wide or high shows nothing itself, but its children
            // may, so it is spared the checks on its own rectangle and they are still visited.
            // This is taken from the full rectangle, before clipping.
            bool flat = r.width < 0.5f || r.height < 0.5f;
            if (clip) {
                // The overlap of two rectangles runs from the larger of the minimums to the
                // smaller of the maximums. A row from y 900 to 1000 under a mask that ends at 950
                // is judged as 900 to 950.
                Vec2 lo{std::max(r.xMin(), clip->xMin()), std::max(r.yMin(), clip->yMin())};
                Vec2 hi{std::min(r.xMax(), clip->xMax()), std::min(r.yMax(), clip->yMax())};
                if (hi.x - lo.x < 0.5f || hi.y - lo.y < 0.5f) return;  // wholly clipped away
                r = Rect::fromMinMax(lo, hi);
            }
            // One pixel of slack on each side absorbs rounding: on a screen 540 wide a right edge
            // at 540.8 passes and one at 541.5 is a fault.
            if (!flat &&
                (r.xMin() < -1 || r.yMin() < -1 || r.xMax() > float(screen.x) + 1 || r.yMax() > float(screen.y) + 1))
                faults.push_back(fmt::format("{} runs off the screen: {} {} to {} {}", path, r.xMin(), r.yMin(),
                                             r.xMax(), r.yMax()));
            // A text is measured against its own box, not against the clipped part, so a label
            // half scrolled out of view is still held to fit.
            if (Text* t = o.getComponent<Text>(); t && t->enabled() && !t->text().empty() && !t->fitsRect())
                faults.push_back(fmt::format("{} does not fit its box: \"{}\"", path, t->text()));
            if (Button* b = o.getComponent<Button>(); b && b->enabled() && !flat) buttons.emplace_back(path, r);
            // r has already been cut to the outer clip, so nested masks add up: an outer mask from
            // 0 to 500 and an inner one from 300 to 700 leave 300 to 500 for the children.
            if (Mask* m = o.getComponent<Mask>(); m && m->enabled()) clip = r;
        }
        for (size_t i = 0; i < o.childCount(); ++i)
            inspect(o.child(i), path + "/" + o.child(i).name(), screen, faults, buttons, clip);
    }

    static void overlaps(const std::vector<std::pair<std::string, Rect>>& buttons, std::vector<std::string>& faults) {
        // Starting j after i compares each pair once and no button with itself. The list is in
        // tree order, so the button named first in the message is the one visited later.
        for (size_t i = 0; i < buttons.size(); ++i)
            for (size_t j = i + 1; j < buttons.size(); ++j) {
                Rect a = buttons[i].second, b = buttons[j].second;
                // The shared width and height are negative when the buttons lie apart. Both must
                // exceed one pixel to count, so neighbours that merely touch pass: spans of 0 to
                // 100 and 99.5 to 200 share only half a pixel.
                float w = std::min(a.xMax(), b.xMax()) - std::max(a.xMin(), b.xMin());
                float h = std::min(a.yMax(), b.yMax()) - std::max(a.yMin(), b.yMin());
                if (w > 1 && h > 1)
                    faults.push_back(fmt::format("{} lies over {}", buttons[j].first, buttons[i].first));
            }
    }

    /// Fails once for each fault of a shown screen, and for each button lying over another.
    static void expectLaidOut(Object& shown, const std::string& path, IntVec2 screen, const char* locale) {
        std::vector<std::string> faults;
        std::vector<std::pair<std::string, Rect>> buttons;
        inspect(shown, path, screen, faults, buttons);
        overlaps(buttons, faults);
        for (auto& f : faults) ADD_FAILURE() << f << " at " << screen.x << "x" << screen.y << " in " << locale;
    }

protected:
    // Initialized before the constructor's body runs, which is why the body can already use it.
    std::string content = zel::testing::contentDir();
};

// Takes its list from the screens folder, so a newly added screen is covered without a change
// here.
TEST_F(ScreenLayout, EveryScreenFitsEveryShapeInEveryLanguage) {
    std::vector<std::string> screens;
    for (auto& entry : std::filesystem::directory_iterator(content + "/screens"))
        screens.push_back("screens/" + entry.path().stem().string());
    // A directory is listed in no fixed order; sorting keeps the run and its failures the same
    // from one machine to another.
    std::sort(screens.begin(), screens.end());
    // Guards against a wrong or empty folder, for which the loops below would pass without looking
    // at anything.
    ASSERT_GT(screens.size(), 12u);
    int looked = 0;
    for (const char* locale : {"en", "es"}) {
        ASSERT_TRUE(Localization::selectLocale(locale));
        for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
            resize(screen);
            for (const std::string& path : screens) {
                Ref<Object> t = world.resources().loadTemplate(path);
                ASSERT_TRUE(t) << path;
                if (!t->getComponent<Canvas>()) continue;  // a piece shown inside another screen
                // Held as a Ref because a screen may destroy itself during the steps that follow,
                // and the Ref then tests false.
                Ref<Object> shown = instantiate(*t);
                step(45);              // past the fade-in, with every string looked up
                if (!shown) continue;  // it has done its work and gone
                expectLaidOut(*shown, path, screen, locale);
                ++looked;
                // The step after destroy lets the old screen go before the next one is built, so
                // the two never share a frame.
                destroy(*shown);
                step();
            }
        }
    }
    // Two languages and three shapes make six rounds, so more than 60 means over ten screens a
    // round on average. The exact number is left open, since some templates are skipped.
    EXPECT_GT(looked, 60);
}

// Runs through the whole Levels table, which holds the fighters' names as well as the titles, on
// one gameplay screen for each shape.
TEST_F(ScreenLayout, EveryLevelTitleFitsTheGameplayScreen) {
    for (const char* locale : {"en", "es"}) {
        ASSERT_TRUE(Localization::selectLocale(locale));
        auto table = world.resources().load<StringTable>(Localization::tablePath("Levels", locale));
        ASSERT_TRUE(table);
        for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
            resize(screen);
            Ref<Object> shown = instantiate(*world.resources().loadTemplate("screens/gameplay"));
            step(2);
            auto& ui = *shown->getComponent<game::BlendShapeGameplayUI>();
            for (const StringEntry& e : table->entries) {
                ui.setTitle(e.id, "");
                step(2);
                // Comes before the fit check because a title that was not found could leave a
                // short or empty text, and that would fit without proving anything.
                EXPECT_EQ(ui.titleText->text(), e.text);
                EXPECT_TRUE(ui.titleText->fitsRect())
                    << e.text << " at " << screen.x << "x" << screen.y << " in " << locale;
            }
            destroy(*shown);
            step();
        }
    }
}

/// Before a fight, every fighter's name fits under its picture and stays clear of the bolt between the two.
TEST_F(ScreenLayout, EveryFightersNameStaysClearOfTheBolt) {
    for (const char* locale : {"en", "es"}) {
        ASSERT_TRUE(Localization::selectLocale(locale));
        auto table = world.resources().load<StringTable>(Localization::tablePath("Levels", locale));
        ASSERT_TRUE(table);
        std::vector<std::string> names;
        for (const StringEntry& e : table->entries)
            if (e.key.starts_with("Fighter")) names.push_back(e.text);
        // Without this a change of the key prefix would leave the list empty and the test would
        // pass unnoticed.
        ASSERT_GT(names.size(), 10u);
        for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
            resize(screen);
            Ref<Object> shown = instantiate(*world.resources().loadTemplate("screens/versus"));
            auto& vs = *shown->getComponent<game::FightVsUI>();
            step(120);  // every part has slid and risen into place
            // Measured after the animation has finished, and once for each shape, since changing
            // the names does not move it.
            Rect bolt = pixels(vs.bottomLightening->object());
            for (const std::string& name : names) {
                // The same name goes on both sides, so each is tried left and right in a single
                // pass instead of pairing every fighter with every other.
                vs.leftText->setText(name);
                vs.rightText->setText(name);
                step();
                std::string where = fmt::format("{} at {}x{} in {}", name, screen.x, screen.y, locale);
                for (Text* text : {vs.leftText.get(), vs.rightText.get()}) {
                    EXPECT_TRUE(text->fitsRect()) << where;
                    Rect box = pixels(text->object());
                    // Lying wholly to the left or wholly to the right is enough, and touching is
                    // allowed: with a bolt from 250 to 290, a box that ends at 250 passes and one
                    // that ends at 251 fails.
                    EXPECT_TRUE(box.xMax() <= bolt.xMin() || box.xMin() >= bolt.xMax()) << where;
                    EXPECT_TRUE(box.xMin() >= 0 && box.xMax() <= float(screen.x)) << where;
                }
            }
            destroy(*shown);
            step();
        }
    }
}

TEST_F(ScreenLayout, TheSavedGameMessagesFitTheirBarOnOneLine) {
    struct Message {
        const char *title, *text;
    };
    // The pairs of title and text keys to try, all looked up in the UI table. Three of the titles
    // recur with different texts, as each pair is laid out by itself.
    const Message messages[] = {{"SaveDamagedTitle", "SaveLost"},
                                {"SaveDamagedTitle", "SavePartlyLost"},
                                {"SaveOffTitle", "SaveOff"},
                                {"SaveDamagedTitle", "SaveLostOff"},
                                {"SaveDamagedTitle", "SavePartlyLostOff"}};
    for (const char* locale : {"en", "es"}) {
        ASSERT_TRUE(Localization::selectLocale(locale));
        for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
            resize(screen);
            for (const Message& m : messages) {
                Ref<Object> shown = instantiate(*world.resources().loadTemplate("screens/modal"));
                auto& dialog = *shown->getComponent<game::UIModalTextDialog>();
                // The false at the end is what must turn the bar red; the sprite check at the end
                // of the loop relies on it.
                dialog.setMessage(LocalizedString{"UI", 0, m.title}, LocalizedString{"UI", 0, m.text}, false);
                step(45);
                std::string where = fmt::format("{} at {}x{} in {}", m.title, screen.x, screen.y, locale);
                // titleText and messageText are not the Text components themselves, so those are
                // fetched from the objects they sit on.
                Text& title = *dialog.titleText->object().getComponent<Text>();
                Text& text = *dialog.messageText->object().getComponent<Text>();
                // An empty title would pass the line and fit checks below, so a missing string has
                // to be caught here.
                EXPECT_FALSE(title.text().empty()) << where;
                EXPECT_EQ(title.lines().size(), 1u) << title.text() << ": " << where;
                EXPECT_TRUE(title.fitsRect()) << where;
                EXPECT_TRUE(text.fitsRect()) << text.text() << ": " << where;
                // The title lies on the bar, and the close button beside it, not over it.
                Rect bar = pixels(dialog.barImage->object()), box = pixels(title.object());
                Rect close = pixels(dialog.closeButton->object());
                // Compares left and right edges only. The close button may begin exactly where the
                // bar ends.
                EXPECT_TRUE(bar.xMin() <= box.xMin() && box.xMax() <= bar.xMax()) << where;
                EXPECT_LE(bar.xMax(), close.xMin()) << where;
                EXPECT_EQ(dialog.barImage->sprite.get(), dialog.redBarImageSprite.get()) << "a failure's bar";
                destroy(*shown);
                step();
            }
        }
    }
}

}  // namespace
}  // namespace zel::app

namespace zel::app {
namespace {

/// The story screen of every chapter, with its play and coin-offer buttons and the not-enough-coins note showing.
TEST_F(ScreenLayout, EveryStoryScreenFitsEveryShapeInEveryLanguage) {
    int looked = 0;
    for (const char* locale : {"en", "es"}) {
        ASSERT_TRUE(Localization::selectLocale(locale));
        for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
            resize(screen);
            for (const char* chapter : {"picnic_1", "picnic_2", "picnic_3", "picnic_more"}) {
                std::string path = std::string("levels/packs/") + chapter;
                Ref<Object> level = world.resources().loadTemplate(path);
                ASSERT_TRUE(level) << path;
                // Searches the loaded template and instantiates just the story canvas, so the rest
                // of the level is never built. The buttons are later switched on in the copy,
                // which leaves the template as it was for the next round.
                Transform* canvas = level->transform().find("Story screen");
                ASSERT_TRUE(canvas) << path;
                Ref<Object> shown = instantiate(canvas->object());
                // What the screen does on starting happens in these steps, before the buttons are
                // forced to show, so it cannot hide them again afterwards.
                step(2);
                // The last page plays through its own button; the screen's own play stays unused there.
                Transform* leave = shown->transform().find("Leave");
                // A page with a Leave button shows that one and others show Play, never both.
                // Names that a chapter does not have are passed over.
                for (const char* button : {leave ? "Leave" : "Play", "Gem", "Items/Item/Toast"})
                    if (Transform* t = shown->transform().find(button)) t->object().setActive(true);
                step(45);
                expectLaidOut(*shown, path, screen, locale);
                ++looked;
                destroy(*shown);
                step();
                // The book that opens a chapter, on its first page.
                if (Transform* book = level->transform().find("Story book")) {
                    Ref<Object> opened = &instantiate(book->object());
                    step(2);
                    expectLaidOut(*opened, path + "/Story book", screen, locale);
                    ++looked;
                    destroy(*opened);
                    step();
                }
            }
        }
    }
    // Six rounds of four chapters make 24 story screens, and the other 18 are books: three in each
    // round, so one of the four chapters has none. A chapter or book added or lost changes this
    // number.
    EXPECT_EQ(looked, 42);
}

}  // namespace
}  // namespace zel::app

namespace zel::app {
namespace {

/// Every page of the QA panel's switch lines, with the ad overlay over it.
TEST_F(ScreenLayout, EveryPageOfTheQaPanelFitsEveryShape) {
    int pages = 0;
    for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
        resize(screen);
        Ref<Object> shown = instantiate(*world.resources().loadTemplate("screens/qa_panel"));
        step(45);
        auto& panel = *shown->getComponent<game::ProductionDebugConsoleUI>();
        // The total at the end depends on this: six pages at three shapes make 18. A new page must
        // be added to both numbers.
        ASSERT_EQ(panel.pageCount(), 6);
        for (int page = 0; page < panel.pageCount(); ++page) {
            // Gives the page chosen by nextPage() time to fill its lines before it is measured.
            step(2);
            expectLaidOut(*shown, fmt::format("screens/qa_panel page {}", page + 1), screen, "en");
            ++pages;
            panel.nextPage();
        }
        destroy(*shown);
        step();
    }
    EXPECT_EQ(pages, 18);
}

}  // namespace
}  // namespace zel::app

namespace zel::app {
namespace {

/// The store in the running game, with the main scene's pack managers: every page, opened by its tab.
class StoreLayout : public zel::testing::WorldTest {
protected:
    StoreLayout() {
        registerAdStandInTypes();
        world.resources().setContentFolder(std::make_shared<ContentFolder>(zel::testing::contentDir()));
        // Preferences are installed through a static call. Doing it before and after the test
        // keeps what an earlier test installed out of this one, and the other way round.
        Preferences::install(nullptr);
    }
    ~StoreLayout() override {
        Localization::reset();
        Preferences::install(nullptr);
    }
};

TEST_F(StoreLayout, EveryStorePageFitsEveryShapeInEveryLanguage) {
    ASSERT_TRUE(world.loadScene("Game"));
    // The scene's objects set themselves up in these steps; the manager's instance is read only
    // afterwards.
    step(10);
    game::GameManager* gm = game::GameManager::Instance.get();
    ASSERT_TRUE(gm);
    auto managers = game::storeManagers();
    ASSERT_EQ(managers.size(), 7u);
    for (auto& m : managers) {
        ASSERT_TRUE(m);
        // Forced on for each manager, because the test needs all the pages and tabs to show,
        // whatever the game would offer at this moment.
        m->allowShowingInStore = true;
    }
    int looked = 0;
    for (const char* locale : {"en", "es"}) {
        ASSERT_TRUE(Localization::selectLocale(locale));
        for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
            ScreenLayout::resize(screen);
            // The store is opened anew for each language and shape and destroyed at the end of the
            // round, so it is always built at the size it is measured at.
            game::UIStore* store = gm->showStoreUi();
            ASSERT_TRUE(store);
            step(45);
            ASSERT_EQ(store->storePanels.size(), 6u);
            for (size_t page = 0; page < store->storePanels.size(); ++page) {
                store->handleStoreButtonClick(int(page));
                step(45);
                // Confirms that the click really changed the page; otherwise the same page could
                // be measured six times and still be counted as six.
                ASSERT_EQ(store->openPanelIndex(), int(page));
                auto& shown = store->storePanels[page];
                ASSERT_TRUE(shown.panel && shown.button);
                EXPECT_TRUE(shown.panel->object().activeInHierarchy()) << page;
                EXPECT_TRUE(shown.button->object().activeInHierarchy()) << "every page has its tab: " << page;
                std::string path = fmt::format("screens/store page {}", page);
                ScreenLayout::expectLaidOut(store->object(), path, screen, locale);
                ++looked;
            }
            // The old VIP page's boost button, when it shows: its label stands clear above its progress track.
            Transform* boost = store->transform().find("Pages/OldVip/Boost");
            ASSERT_TRUE(boost);
            // The loop above left the last page open, so the first is opened again before the
            // button is shown.
            store->handleStoreButtonClick(0);
            boost->object().setActive(true);
            step(2);
            Object& label = boost->find("Label")->object();
            EXPECT_TRUE(label.getComponent<Text>()->fitsRect()) << screen.x << "x" << screen.y << " in " << locale;
            EXPECT_EQ(label.getComponent<Text>()->lines().size(), 1u) << locale;
            // Y grows upwards here, so the label is above the track when its lower edge is no
            // lower than the track's upper edge.
            EXPECT_GE(ScreenLayout::pixels(label).yMin(), ScreenLayout::pixels(boost->find("Track")->object()).yMax())
                << screen.x << "x" << screen.y << " in " << locale;
            destroy(store->object());
            step(2);
        }
    }
    // Two languages, three shapes and six pages.
    EXPECT_EQ(looked, 36);
}

}  // namespace
}  // namespace zel::app

namespace zel::app {
namespace {

/// The farm under its own camera, with the orchard and both "for sale" pads showing: every price sign and
/// happiness bar lies wholly on the screen at every shape, clear of the overlay's buttons.
TEST_F(StoreLayout, TheFarmsSignsAndBarsStayOnTheScreenAtEveryShape) {
    ASSERT_TRUE(world.loadScene("Game"));
    step(10);
    game::GameManager* gm = game::GameManager::Instance.get();
    ASSERT_TRUE(gm && game::IdleArcadeManager::Instance);
    game::IdleArcadeManager::Instance->loadLevel();
    // The level arrives over a number of frames. The limit of 300 steps turns one that never comes
    // into a failed assertion below instead of an endless loop. The null test stands before the
    // name is read, since there may be no level yet.
    for (int i = 0; i < 300 && (gm->isLevelChangePending() || !gm->level || gm->level->object().name() != "Toy farm");
         ++i)
        step();
    ASSERT_TRUE(gm->level && gm->level->object().name() == "Toy farm");
    Transform& farm = gm->level->transform();
    // The orchard itself is in the list because the windmill sale lies under it and would stay
    // hidden inside an inactive parent.
    for (const char* shown : {"Orchard", "Meadow/Orchard sale", "Orchard/Windmill sale"}) {
        ASSERT_TRUE(farm.find(shown)) << shown;
        farm.find(shown)->object().setActive(true);
    }
    const char* marks[] = {"Meadow/Orchard sale/Sign/Price", "Orchard/Windmill sale/Sign/Price",
                           "Meadow/Pig pen/Happiness bar", "Orchard/Sheep pen/Happiness bar"};
    int looked = 0;
    for (IntVec2 screen : {IntVec2{540, 960}, IntVec2{540, 1200}, IntVec2{720, 960}}) {
        ScreenLayout::resize(screen);
        Screen::setSize(screen);  // what the camera draws into, as the window would report it
        step(90);                 // the camera has framed the farm for this shape
        Camera* camera = Camera::main();
        ASSERT_TRUE(camera);
        // The buttons' corners are already in screen pixels. The signs and bars stand in the
        // world, so theirs must go through the camera before the two can be compared.
        std::vector<Rect> buttons{ScreenLayout::pixels(farm.find("Farm overlay/Back")->object())};
        auto* overlay = game::TransformUtils::findInScene<game::BlendShapeGameplayUI>(2, false);
        ASSERT_TRUE(overlay && overlay->settingsButton);
        buttons.push_back(ScreenLayout::pixels(overlay->settingsButton->object()));
        for (const char* mark : marks) {
            Transform* t = farm.find(mark);
            ASSERT_TRUE(t) << mark;
            Vec3 corners[4];
            static_cast<RectTransform&>(*t).worldCorners(corners);
            // Starts inside out, so the first corner sets both ends. Corners at x 100, 100, 180
            // and 180 end as lo 100 and hi 180. All four are taken, since a projected rectangle
            // need not stay upright.
            Vec2 lo{1e9f, 1e9f}, hi{-1e9f, -1e9f};
            for (Vec3 c : corners) {
                Vec3 p = camera->worldToScreenPoint(c);
                lo = {std::min(lo.x, p.x), std::min(lo.y, p.y)};
                hi = {std::max(hi.x, p.x), std::max(hi.y, p.y)};
            }
            std::string where =
                fmt::format("{} at {}x{}: {} {} to {} {}", mark, screen.x, screen.y, lo.x, lo.y, hi.x, hi.y);
            // No slack here, unlike inspect(): a sign must lie wholly within the screen.
            EXPECT_TRUE(lo.x >= 0 && lo.y >= 0 && hi.x <= float(screen.x) && hi.y <= float(screen.y)) << where;
            EXPECT_GT(hi.x - lo.x, 40) << "large enough to read: " << where;
            // Being clear on one side is enough. For a button from x 10 to 90, a mark that starts
            // at 90 passes whatever its height.
            for (const Rect& b : buttons)
                EXPECT_TRUE(hi.x <= b.xMin() || lo.x >= b.xMax() || hi.y <= b.yMin() || lo.y >= b.yMax())
                    << "under a button: " << where;
            ++looked;
        }
    }
    // Four marks at three shapes.
    EXPECT_EQ(looked, 12);
}

}  // namespace
}  // namespace zel::app
