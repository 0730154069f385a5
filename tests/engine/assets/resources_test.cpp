/*
 * Loads templates, data assets and scenes through a world's resources from a temporary content
 * folder. A test writes its files first and then calls useContent, because the folder lists its
 * files at that moment. After that it loads by path or name and looks at the objects, at whether a
 * second load gives the same one, and at the fault lines. Asynchronous loads need a step of the
 * world before they are done, unless their result is taken first.
 */
#include "engine/assets/content_folder.hpp"
#include "engine/scene/routine.hpp"
#include "support/temp_folder.hpp"
#include "support/test_types.hpp"
#include "support/world_test.hpp"

#include <malloc.h>

namespace zel::testing {
namespace {

class ResourcesTest : public WorldTest {
protected:
    // Call this after the files are written: a ContentFolder does not notice later ones by itself.
    void useContent() { world.resources().setContentFolder(std::make_shared<ContentFolder>(content.path())); }
    std::vector<std::string> faultLines() {
        std::vector<std::string> lines;
        for (auto& f : world.resources().faults()) lines.push_back(f.line);
        return lines;
    }
    TempFolder content;
};

TEST_F(ResourcesTest, UseCopiesAFileAndOverridesItsParts) {
    content.write("parts/lamp.yaml", R"(
name: Lamp
components: [{Holder: {speed: 1, target: /Bulb}}]
children:
  - name: Bulb
    components: [Holder]
)");
    // Keys under "set" pick a component of the used file: Holder is on its root, Bulb:Holder on
    // its child Bulb. A reference starts at the root of the file it is written in, so /Desk lamp
    // is looked up from Room, while /Bulb in lamp.yaml still means the lamp's own child.
    content.write("Levels/Room.yaml", R"(
name: Room
children:
  - use: parts/lamp
    name: Desk lamp
    position: [1, 0, 0]
    set:
      Holder: {speed: 3}
      Bulb:Holder: {target: /Desk lamp}
    components: [Recorder]
    children: [{name: Shade}]
)");
    useContent();
    Ref<Object> room = world.resources().loadTemplate("levels/room");
    ASSERT_TRUE(room) << ::testing::PrintToString(faultLines());
    EXPECT_TRUE(faultLines().empty()) << ::testing::PrintToString(faultLines());
    Object& copy = instantiate(*room);
    Object& lamp = copy.child(0);
    EXPECT_EQ(lamp.name(), "Desk lamp");
    EXPECT_EQ(lamp.getComponent<Holder>()->speed, 3);
    EXPECT_EQ(lamp.getComponent<Holder>()->target.get(), lamp.find("Bulb"));  // the used file's own reference
    EXPECT_EQ(lamp.find("Bulb")->getComponent<Holder>()->target.get(), &lamp);
    EXPECT_NE(lamp.getComponent<Recorder>(), nullptr);
    // Bulb from the used file plus Shade from this one: children are added, not replaced.
    EXPECT_EQ(lamp.childCount(), 2u);
    EXPECT_EQ(lamp.transform().position(), Vec3(1, 0, 0));
    EXPECT_EQ(world.resources().loadTemplate("Levels/ROOM").get(), room.get());  // case does not matter
}

TEST_F(ResourcesTest, TextTemplatesKeepNothingOnceTheirWorldIsGone) {
    std::string yaml = "name: Big\nchildren:\n";
    for (int i = 0; i < 300; ++i)
        yaml += fmt::format("  - {{name: Child {}, components: [{{Holder: {{target: /}}}}]}}\n", i);
    auto readInFreshWorld = [&] {
        World other;
        ASSERT_TRUE(other.resources().templateFromText(yaml, "big.yaml"));
    };
    // The first read may set up things that stay for good, such as type tables, so it runs before
    // the measurement.
    readInFreshWorld();
    // uordblks is glibc's count of allocated bytes in use. The allowance of 256 KiB below is for
    // all twenty reads together, so even some 13 KiB kept per read would fail.
    size_t before = mallinfo2().uordblks;
    for (int i = 0; i < 20; ++i) readInFreshWorld();
    // Each read once kept its parsed text, some hundreds of kilobytes, for the life of the process.
    EXPECT_LT(mallinfo2().uordblks, before + 256 * 1024);
}

TEST_F(ResourcesTest, DataAssetsAreOnePerFileFreshInEveryWorldAndMayReferToEachOther) {
    content.write("tuning/moon.yaml", "asset: Tuning\ngravity: -1.6\nfallback: tuning/earth\n");
    // The two files name each other. Loading moon loads earth, whose fallback must be given the
    // moon already being read, or the loading would never end.
    content.write("tuning/earth.yaml", "asset: Tuning\nfallback: tuning/moon\n");
    useContent();
    Ref<Tuning> moon = world.resources().load<Tuning>("tuning/moon");
    ASSERT_TRUE(moon);
    EXPECT_FLOAT_EQ(moon->gravity, -1.6f);
    EXPECT_EQ(moon->fallback->fallback.get(), moon.get());
    EXPECT_EQ(moon->loads, 1);
    moon->gravity = 0;  // writable for the run, never written back
    // The same object comes back, with its changed gravity, rather than a new read of the file.
    EXPECT_EQ(world.resources().load<Tuning>("tuning/moon").get(), moon.get());
    {
        World other;
        other.resources().setContentFolder(std::make_shared<ContentFolder>(content.path()));
        // Another world reads the file anew and so does not see the 0 set above.
        EXPECT_FLOAT_EQ(other.resources().load<Tuning>("tuning/moon")->gravity, -1.6f);
    }
    EXPECT_FALSE(world.resources().load<Tuning>("tuning/mars"));  // missing: nothing, and no error
    // The file exists but holds a Tuning; asking for it as another type gives nothing and records
    // no fault.
    EXPECT_FALSE(world.resources().load<Holder>("tuning/moon"));
    EXPECT_TRUE(faultLines().empty());
}

TEST_F(ResourcesTest, AsyncLoadsFinishOnTheNextFrameOrWhenTakenEarly) {
    content.write("tuning/a.yaml", "asset: Tuning\n");
    content.write("tuning/b.yaml", "asset: Tuning\n");
    useContent();
    auto a = world.resources().loadAsync<Tuning>("tuning/a");
    auto b = world.resources().loadAsync<Tuning>("tuning/b");
    EXPECT_FALSE(a->done());
    EXPECT_TRUE(b->resultAs<Tuning>());  // taking it early completes it
    step();
    EXPECT_TRUE(a->done());
    EXPECT_TRUE(a->resultAs<Tuning>());
}

TEST_F(ResourcesTest, FaultsNameTheFileLineAndColumn) {
    // a uses b and b uses a. The fault is reported in b.yaml, where the circle closes, at the
    // value after "use:" in column 10.
    content.write("a.yaml", "name: A\nchildren: [{use: b}]\n");
    content.write("b.yaml", "name: B\nchildren:\n  - use: a\n");
    content.write("escape.yaml", "name: E\nchildren: [{use: ../outside}]\n");
    content.write("empty.yaml", "");
    content.write("asset.yaml", "asset: Nothing\n");
    useContent();
    struct Case {
        const char* path;
        const char* fault;
    } cases[] = {
        {"a", "b.yaml:3:10: use cycle: a -> b -> a"},
        {"escape", "escape.yaml:2:18:"},
        {"empty", "empty.yaml:1:1: empty file"},
        {"asset", "asset.yaml:1:8: unknown asset type 'Nothing'"},
    };
    for (auto& c : cases) {
        auto faults = world.resources().check(c.path);
        // Stops here when there is no fault, as faults[0] would then read past the end of an empty
        // list.
        ASSERT_FALSE(faults.empty()) << c.path;
        EXPECT_NE(faults[0].line.find(c.fault), std::string::npos) << faults[0].line;
    }
}

}  // namespace
}  // namespace zel::testing

namespace zel::testing {
namespace {

TEST_F(ResourcesTest, ScenesLoadSinglyOrAdditivelyAndKeptRootsSurvive) {
    content.write("scenes/menu.yaml", "scene: Menu\nroots:\n  - {name: Title, components: [Recorder]}\n");
    content.write("scenes/Level.yaml", "scene: Level\nroots:\n  - {name: Stage}\n  - {name: Toy}\n");
    useContent();
    Object& manager = world.createObject("Manager");
    // Manager was created by code and belongs to no scene file; without this call the loads below,
    // which replace what is there, would take it away.
    world.keepAcrossLoads(manager);
    Scene* menu = world.loadScene("Menu");
    ASSERT_NE(menu, nullptr);
    // A plain loadScene has switched the active scene by the time it returns; the asynchronous one
    // below waits for a step.
    EXPECT_EQ(&world.activeScene(), menu);
    EXPECT_EQ(menu->roots().size(), 1u);
    EXPECT_EQ(journalText(), "create:Title enable:Title");
    auto load = world.loadSceneAsync("level", LoadMode::Additive);
    EXPECT_FALSE(load->done());
    step();
    ASSERT_TRUE(load->done());
    EXPECT_EQ(load->progress(), 1.0f);
    // Additive loading leaves Menu's objects in place, though Level becomes the active scene.
    EXPECT_NE(world.find("Title"), nullptr);
    EXPECT_EQ(world.activeScene().name(), "Level");
    EXPECT_EQ(world.activeScene().roots().size(), 2u);
    world.loadScene("menu");
    step();
    // A single load replaces both earlier scenes, Level included, while the kept root stays.
    EXPECT_EQ(world.find("Stage"), nullptr);
    EXPECT_NE(world.find("Manager"), nullptr);
    EXPECT_EQ(world.findScene("Level"), nullptr);
    // An unknown scene gives nullptr.
    EXPECT_EQ(world.loadScene("nowhere"), nullptr);
}

}  // namespace
}  // namespace zel::testing
