/*
 * Checks how resource names become files inside one content folder, and that nothing outside it
 * can be reached by dots, links or look-alike names. Each fixture test gets its own scratch tree
 * with a content folder and an outside folder next to it, joined by symbolic links that a lookup
 * must either accept or refuse. ContentFolder lists its files when built and again on rescan, so
 * files written later stay unseen until then. The last two tests cover the free functions that
 * clean up a resource path and read a file's text.
 */
#include "engine/assets/content_folder.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <random>

#include "engine/assets/data_node.hpp"

namespace zel {
namespace {
namespace fs = std::filesystem;

/// A scratch folder holding a content folder and, beside it, files it must not reach.
class ContentFolderTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The random suffix keeps test processes that run at the same time out of each other's
        // folders.
        base_ = fs::temp_directory_path() / ("zel_content_" + std::to_string(std::random_device{}()));
        fs::create_directories(root() / "levels");
        fs::create_directories(root() / "Music");
        // Music and music must be two folders, so these tests need a file system that tells case
        // apart.
        fs::create_directories(root() / "music");
        fs::create_directories(base_ / "outside");
        write(root() / "levels/Wave_Hello.yaml", "name: Wave hello\n");
        write(root() / "levels/wave_hello.gltf", "{}");
        write(root() / "Music/Theme.ogg", "ogg");
        write(root() / "music/theme.yaml", "volume: 1\n");
        write(base_ / "outside/secret.yaml", "secret: 1\n");
        // Four links, four cases: leak.yaml is a file link leading out, elsewhere a folder link
        // leading out, alias.yaml a link that stays inside, and loop points at its own folder, so
        // a scan that followed it blindly would go round in levels/loop/loop.
        fs::create_symlink(base_ / "outside/secret.yaml", root() / "levels/leak.yaml");
        fs::create_symlink(base_ / "outside", root() / "elsewhere");
        fs::create_symlink("Wave_Hello.yaml", root() / "levels/alias.yaml");
        fs::create_symlink(".", root() / "levels/loop");
    }
    // remove_all deletes the links themselves and does not follow them.
    void TearDown() override { fs::remove_all(base_); }

    fs::path root() const { return base_ / "content"; }
    // The stream is a temporary, so the file is flushed and closed by the end of the statement and
    // can be read on the next line. The parent folder must exist already, as ofstream creates
    // none.
    static void write(const fs::path& path, const std::string& text) { std::ofstream(path, std::ios::binary) << text; }

    fs::path base_;
};

TEST_F(ContentFolderTest, FindsWithoutRegardToCaseAndByExtension) {
    ContentFolder content(root());
    // The result carries the spelling on disk, not the spelling asked for.
    EXPECT_EQ(content.find("Levels/Wave_Hello", {".yaml"}), root() / "levels/Wave_Hello.yaml");
    EXPECT_EQ(content.find("LEVELS//wave_hello", {".gltf"}), root() / "levels/wave_hello.gltf");
    // An extension may be given without its dot and in any case.
    EXPECT_EQ(content.find("levels/wave_hello", {"GLTF"}), root() / "levels/wave_hello.gltf");
    // Two folders that differ by case: the first in sorted order wins for each extension set.
    EXPECT_EQ(content.find("music/theme"), root() / "Music/Theme.ogg");
    // The folder order decides, not the order of the extensions: .yaml is listed first, yet Music
    // sorts before music and holds the .ogg.
    EXPECT_EQ(content.find("music/theme", {".yaml", ".ogg"}), root() / "Music/Theme.ogg");
    // The spelling asked for gives Music no claim: it has no .yaml, so the search goes on to
    // music.
    EXPECT_EQ(content.find("Music/Theme", {".yaml"}), root() / "music/theme.yaml");
    std::string why;
    EXPECT_EQ(content.find("levels/wave_hello", {".png"}, &why), std::nullopt);
    EXPECT_EQ(why, "not found");
    // A link that stays inside is found under its own name, not under that of its target.
    EXPECT_EQ(content.find("levels/alias", {".yaml"}), root() / "levels/alias.yaml");
}

TEST_F(ContentFolderTest, NothingOutsideTheFolderIsIndexedOrFound) {
    ContentFolder content(root());
    // Sorted by byte value, so capitals come before small letters: Music before levels, and
    // Wave_Hello before alias. The links leading out and the loop add no entries.
    EXPECT_EQ(content.files(),
              (std::vector<std::string>{"Music/Theme.ogg", "levels/Wave_Hello.yaml", "levels/alias.yaml",
                                        "levels/wave_hello.gltf", "music/theme.yaml"}));
    EXPECT_EQ(content.find("levels/leak"), std::nullopt);
    EXPECT_EQ(content.find("elsewhere/secret"), std::nullopt);
    EXPECT_EQ(content.find("../outside/secret"), std::nullopt);

    EXPECT_EQ(content.relative(root() / "levels/Wave_Hello.yaml"), "levels/Wave_Hello.yaml");
    EXPECT_EQ(content.relative(root() / "levels/../music/./theme.yaml"), "music/theme.yaml");
    EXPECT_EQ(content.relative(base_ / "outside/secret.yaml"), std::nullopt);
    // By its spelling this path lies inside; it is refused because the link leads out.
    EXPECT_EQ(content.relative(root() / "levels/leak.yaml"), std::nullopt);
    EXPECT_EQ(content.relative(root()), std::nullopt);
    // A sibling whose name merely starts like the folder's is still outside.
    fs::create_directories(base_ / "content2");
    write(base_ / "content2/x.yaml", "x: 1\n");
    EXPECT_EQ(content.relative(base_ / "content2/x.yaml"), std::nullopt);
}

TEST_F(ContentFolderTest, RescanSeesNewFilesAndALinkSwappedInIsRefused) {
    ContentFolder content(root());
    write(root() / "levels/new.yaml", "a: 1\n");
    EXPECT_EQ(content.find("levels/new"), std::nullopt);
    content.rescan();
    EXPECT_EQ(content.find("levels/new"), root() / "levels/new.yaml");

    // The folder is not rescanned after the swap, so its list still holds levels/new.yaml. The
    // refusal must therefore come from checking where the file leads at the time of the lookup,
    // which is why the reason is not "not found".
    fs::remove(root() / "levels/new.yaml");
    fs::create_symlink(base_ / "outside/secret.yaml", root() / "levels/new.yaml");
    std::string why;
    EXPECT_EQ(content.find("levels/new", {}, &why), std::nullopt);
    EXPECT_EQ(why, "outside the content folder");
}

TEST(ResourcePath, NormalisesOrRefuses) {
    struct Case {
        const char* in;
        const char* out;  ///< nullptr when refused
    };
    // Dots are resolved from left to right: in a/../../x the first .. removes a, and the second
    // has nothing left to remove, so the path is refused. A path that ends up empty, such as a/..,
    // is refused too, and so is any backslash, even without dots.
    const Case cases[] = {
        {"Levels//Wave_Hello", "levels/wave_hello"},
        {"a/./b", "a/b"},
        {"a/b/", "a/b"},
        {"a/../b", "b"},
        {"../x", nullptr},
        {"a/../../x", nullptr},
        {"/etc/passwd", nullptr},
        {"a\\b", nullptr},
        {"..\\x", nullptr},
        {"", nullptr},
        {".", nullptr},
        {"a/..", nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.in);
        // Starts with old text to prove that a refusal clears the output instead of leaving it as
        // it was.
        std::string out = "stale", why;
        bool ok = normaliseResourcePath(c.in, out, &why);
        EXPECT_EQ(ok, c.out != nullptr);
        EXPECT_EQ(out, c.out ? c.out : "");
        EXPECT_EQ(why.empty(), ok) << why;
    }
    std::string out, why;
    // The length is given because a plain literal would end at the NUL and pass as "a".
    EXPECT_FALSE(normaliseResourcePath(std::string_view("a\0b", 3), out, &why));
    EXPECT_EQ(why, "NUL in path");
}

TEST_F(ContentFolderTest, ReadContentFileRefusesWhatItCannotUse) {
    write(root() / "empty.yaml", "");
    write(root() / "big.yaml", std::string(100, 'x'));
    struct Case {
        fs::path file;
        const char* message;
    };
    const Case cases[] = {
        {root() / "missing.yaml", "missing.yaml: cannot read"},
        {root() / "levels", "levels: cannot read"},
        {root() / "empty.yaml", "empty.yaml:1:1: empty file"},
        {root() / "big.yaml", "big.yaml: file too large"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.message);
        try {
            // The limit of 99 is one byte less than big.yaml holds; the read with 100 at the end
            // shows that a file of exactly the limit is accepted.
            readContentFile(c.file, c.file.filename().string(), 99);
            ADD_FAILURE() << "read without an error";
        } catch (const DataError& error) {
            // rfind with position 0 tests for a prefix, so the message may go on with further
            // detail.
            EXPECT_EQ(std::string(error.what()).rfind(c.message, 0), 0u) << error.what();
        }
    }
    EXPECT_EQ(readContentFile(root() / "big.yaml", "big.yaml", 100), std::string(100, 'x'));
}

}  // namespace
}  // namespace zel
