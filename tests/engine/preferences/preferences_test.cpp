/*
 * Exercises the preference store at three levels: opened on a real folder, kept in memory, and
 * reached through the static facade. The tests of lasting values write through one store, let it
 * go out of scope and open a second on the same folder, so what the second returns has come
 * through the file. Each temporary folder is declared before its stores and so outlives them. The
 * facade's installed store is shared by the whole process, so a test that installs one ends by
 * installing null.
 */
#include "engine/preferences/preferences.hpp"

#include "engine/preferences/preference_file.hpp"
#include "engine/preferences/temp_folder.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <climits>
#include <cmath>
#include <cstdint>
#include <limits>

namespace zel {
namespace {

using Status = PreferenceStore::Status;

// Opens the store in `folder` and checks the reported status. The first open of a fresh folder has
// to pass Created, since the default expects an existing store. A mismatch is recorded with the
// store's message but does not stop the test, and the caller gets whatever open returned.
std::unique_ptr<PreferenceStore> openStore(const std::filesystem::path& folder, Status expected = Status::Opened) {
    Status status;
    std::string message;
    auto store = PreferenceStore::open(folder, status, message);
    EXPECT_EQ(status, expected) << message;
    return store;
}

TEST(Preferences, ValuesSurviveSaveAndReopenExactly) {
    test::TempFolder folder;
    // Values that short decimal text or a flush of subnormals to zero would change: 0.1 and 1/3
    // have no exact binary form, and 1e-38 and 1.17e-40 lie below the smallest normal float, about
    // 1.18e-38. 16777217 is 2^24 + 1, which a float cannot hold, so the literal is already
    // 16777216 before it is stored.
    const float floats[] = {0.1f,
                            1e-38f,
                            3.4e38f,
                            -0.0f,
                            0.0f,
                            std::numeric_limits<float>::denorm_min(),
                            1.17e-40f,
                            std::numeric_limits<float>::max(),
                            std::numeric_limits<float>::lowest(),
                            std::numeric_limits<float>::infinity(),
                            -std::numeric_limits<float>::infinity(),
                            16777217.0f,
                            1.0f / 3.0f};
    const int ints[] = {0, -1, 1, INT_MAX, INT_MIN, 123456789};
    // Quotes and SQL text have to come back as plain data, as do multi-byte characters and a value
    // of 100,000 bytes.
    const std::string strings[] = {
        "", "plain", "O'Brien \"quoted\"", "'); DROP TABLE preferences; --", "ünïcødé 🐢", std::string(100000, 'x')};
    const std::string keys[] = {"", ":", "a:b:c", "key with spaces", "'; DELETE FROM preferences; --", "Ключ"};
    {
        auto store = openStore(folder.path(), Status::Created);
        for (size_t i = 0; i < std::size(floats); ++i) store->setFloat("f" + std::to_string(i), floats[i]);
        for (size_t i = 0; i < std::size(ints); ++i) store->setInt("i" + std::to_string(i), ints[i]);
        for (size_t i = 0; i < std::size(strings); ++i) store->setString("s" + std::to_string(i), strings[i]);
        // Each key gets its own number, 100 plus its index, so two keys that collided would show:
        // ":" is at index 1 and reads back as 101.
        for (size_t i = 0; i < std::size(keys); ++i) store->setInt(keys[i], static_cast<int>(i) + 100);
        store->setFloat("nan", std::numeric_limits<float>::quiet_NaN());
        EXPECT_EQ(store->getInt(":"), 101);  // Readable before any save.
        ASSERT_TRUE(store->save());
    }
    auto store = openStore(folder.path());
    // Compares bits, because -0.0f == 0.0f would hide a lost sign. The fallback 99 is not among
    // the floats, so a missing key fails too.
    for (size_t i = 0; i < std::size(floats); ++i)
        EXPECT_EQ(std::bit_cast<uint32_t>(store->getFloat("f" + std::to_string(i), 99.0f)),
                  std::bit_cast<uint32_t>(floats[i]))
            << "float " << floats[i];
    for (size_t i = 0; i < std::size(ints); ++i) EXPECT_EQ(store->getInt("i" + std::to_string(i), 7), ints[i]);
    for (size_t i = 0; i < std::size(strings); ++i)
        EXPECT_EQ(store->getString("s" + std::to_string(i), "?"), strings[i]);
    for (size_t i = 0; i < std::size(keys); ++i)
        EXPECT_EQ(store->getInt(keys[i], -1), static_cast<int>(i) + 100) << keys[i];
    // NaN is tested apart from the table, as it equals nothing, itself included. Only its being
    // NaN is checked, not its bits.
    EXPECT_TRUE(store->hasKey("nan"));
    EXPECT_TRUE(std::isnan(store->getFloat("nan")));
}

TEST(Preferences, AKeyHasOneTypeAndOtherTypesGiveTheFallback) {
    test::TempFolder folder;
    {
        auto store = openStore(folder.path(), Status::Created);
        EXPECT_EQ(store->getInt("missing", 42), 42);
        EXPECT_EQ(store->getFloat("missing", 2.5f), 2.5f);
        EXPECT_EQ(store->getString("missing", "none"), "none");
        store->setInt("k", 5);
        store->setFloat("k", 1.5f);  // Replaces the int.
        store->setString("text", "7");
        EXPECT_EQ(store->getInt("k", -1), -1);
        EXPECT_EQ(store->getFloat("k"), 1.5f);
        EXPECT_EQ(store->getString("k", "fb"), "fb");
        // Text that looks like a number is not converted: "7" read as an int or a float gives the
        // fallback.
        EXPECT_EQ(store->getInt("text", -1), -1);
        EXPECT_EQ(store->getFloat("text", -1), -1);
        ASSERT_TRUE(store->save());
    }
    auto store = openStore(folder.path());
    // The same answers after reopening show that the type is saved with the value, and that the
    // replaced int left nothing behind.
    EXPECT_EQ(store->getInt("k", -1), -1);
    EXPECT_EQ(store->getFloat("k"), 1.5f);
    EXPECT_EQ(store->getString("text"), "7");
}

TEST(Preferences, DeletesReachTheFileOnlyOnSave) {
    test::TempFolder folder;
    {
        auto store = openStore(folder.path(), Status::Created);
        // Saved first, so that the deletes below act on keys the file already holds.
        for (auto key : {"a", "b", "c"}) store->setInt(key, 1);
        ASSERT_TRUE(store->save());
        store->deleteKey("a");
        store->deleteAll();
        store->setInt("b", 2);  // Set again after the delete-all: kept.
        store->setInt("d", 3);
        store->deleteKey("d");  // Set then deleted before any save: never written.
        EXPECT_FALSE(store->hasKey("a"));
        EXPECT_FALSE(store->hasKey("c"));
        ASSERT_TRUE(store->save());
        store->setInt("unsaved", 1);
        store->deleteKey("b");  // Neither reaches the file: the store does not save on destruction.
    }
    auto store = openStore(folder.path());
    EXPECT_FALSE(store->hasKey("a"));
    EXPECT_FALSE(store->hasKey("c"));
    EXPECT_FALSE(store->hasKey("d"));
    EXPECT_FALSE(store->hasKey("unsaved"));
    // The file had 1 after the first save and 2 after the second; the later delete stayed in
    // memory.
    EXPECT_EQ(store->getInt("b"), 2);
}

TEST(Preferences, DirtyTracksRealChangesOnly) {
    auto store = PreferenceStore::inMemory();
    EXPECT_FALSE(store->dirty());
    store->deleteKey("missing");
    EXPECT_FALSE(store->dirty());
    // Storing zero under a missing key is a real change, as the key now exists.
    store->setFloat("volume", 0.0f);
    EXPECT_TRUE(store->dirty());
    // A memory store's save succeeds and clears the dirty flag, though persistent() is false.
    EXPECT_TRUE(store->save());
    EXPECT_FALSE(store->dirty());
    store->setFloat("volume", 0.0f);
    EXPECT_FALSE(store->dirty());
    store->setFloat("volume", -0.0f);  // A different float, though it compares equal.
    EXPECT_TRUE(store->dirty());
    EXPECT_FALSE(store->persistent());
}

TEST(Preferences, FacadeForwardsToTheInstalledStoreAndFallsBackToMemory) {
    auto store = PreferenceStore::inMemory();
    // Installing passes a plain pointer; the test keeps ownership and can destroy the store while
    // it is installed.
    Preferences::install(store.get());
    Preferences::setInt("LevelIndex", 4);
    EXPECT_EQ(store->getInt("LevelIndex"), 4);
    EXPECT_EQ(&Preferences::store(), store.get());
    store.reset();  // Destroying the installed store uninstalls it.
    EXPECT_EQ(Preferences::getInt("LevelIndex", -1), -1);
    Preferences::setString("name", "Zel");
    EXPECT_EQ(Preferences::getString("name"), "Zel");
    Preferences::install(nullptr);  // A fresh private store each time.
    EXPECT_FALSE(Preferences::hasKey("name"));
    EXPECT_TRUE(Preferences::save());
}

TEST(Preferences, SavesAskedForInABatchLandTogetherWhenItCloses) {
    test::TempFolder folder;
    auto store = openStore(folder.path(), Status::Created);
    Preferences::install(store.get());
    // Reads the file itself rather than asking the store, whose getters also show unsaved values.
    // Gives -1 for an absent key, so the tests store other numbers. The read has to succeed even
    // before the first save, so opening the store must already have made the file.
    auto onDisk = [&](std::string_view key) {
        PreferenceMap values;
        std::string reason;
        EXPECT_EQ(PreferenceFile::read(folder.path() / "preferences.db", values, reason),
                  PreferenceFile::Result::Opened)
            << reason;
        auto it = values.find(key);
        return it == values.end() ? -1 : std::get<int>(it->second);
    };
    {
        Preferences::SaveBatch frame;
        Preferences::setInt("LevelIndex", 2);
        // Inside a batch this only notes the request: it returns true while the file stays as it
        // was.
        EXPECT_TRUE(Preferences::save());
        {
            Preferences::SaveBatch inner;
            Preferences::setInt("CurrencyCount", 50);
            Preferences::save();
        }
        EXPECT_TRUE(store->dirty()) << "an inner batch leaves the save to the outer one";
        EXPECT_EQ(onDisk("LevelIndex"), -1) << "the level may not land before its reward";
    }
    // Closing the outer batch made the one save, which carried both keys: 2 from the outer batch
    // and 50 from the inner.
    EXPECT_FALSE(store->dirty());
    EXPECT_EQ(onDisk("LevelIndex"), 2);
    EXPECT_EQ(onDisk("CurrencyCount"), 50);

    {
        Preferences::SaveBatch frame;  // No save asked for: the writes wait for the next one.
        Preferences::setInt("LevelIndex", 3);
    }
    EXPECT_TRUE(store->dirty());
    EXPECT_TRUE(Preferences::save());  // Outside a batch a save is made at once.
    EXPECT_EQ(onDisk("LevelIndex"), 3);
    Preferences::install(nullptr);
}

}  // namespace
}  // namespace zel
