/*
 * Runs the preference store against real files in temporary folders: a test saves a store, harms
 * its file or folder, opens it again and compares the status, the values and what lies on disk. A
 * folder admits one open store at a time, so a store is closed before its folder is opened again,
 * unless the refusal itself is under test. Closing also comes before the raw database bytes are
 * read, because it folds the journal into them. Steps that change process limits or user rights,
 * may hang, or end in a kill run in a child process.
 */
#include "engine/core/log.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/preferences/temp_folder.hpp"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>
#include "support/paths.hpp"

namespace zel {
namespace {

namespace fs = std::filesystem;
using Status = PreferenceStore::Status;

// Owns the store, so the folder stays held until this goes out of scope or `store` is reset. The
// pointer is null when the open was refused as Locked.
struct Opened {
    std::unique_ptr<PreferenceStore> store;
    Status status;
    std::string message;
};

Opened openStore(const fs::path& folder) {
    Opened o;
    o.store = PreferenceStore::open(folder, o.status, o.message);
    return o;
}

std::vector<fs::path> setAsideFiles(const fs::path& folder) {
    std::vector<fs::path> found;
    for (auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().starts_with("preferences.db.damaged-")) found.push_back(entry.path());
    // Directory iteration has no fixed order. Callers take the first entry as the oldest file and
    // the last as the newest, which rests on the names sorting in the order they were made.
    std::sort(found.begin(), found.end());
    return found;
}

// The same seed gives the same bytes. With seed 7 they run 7, 38, 69 and so on, and at i = 9 the
// product 279 wraps to 28, giving 35. The 5000 bytes reach past one 4096-byte page.
std::string garbage(char seed) {
    std::string bytes(5000, '\0');
    for (size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(seed + i * 31 % 251);
    return bytes;
}

std::string corruptedStore(const fs::path& scratch) {
    {
        auto o = openStore(scratch);
        for (int i = 0; i < 300; ++i) o.store->setString("key" + std::to_string(i), std::string(40, 'v'));
        EXPECT_TRUE(o.store->save());
    }
    std::string bytes = test::readFile(scratch / "preferences.db");
    // The loop below writes up to offset 8191, so the file must hold two full pages. The first
    // page keeps its header, which leaves the file looking like a database until its table is
    // read.
    EXPECT_GT(bytes.size(), 8192u);
    for (size_t i = 4096; i < 8192; ++i) bytes[i] = '\xab';  // Wreck the second page.
    return bytes;
}

TEST(PreferenceStore, CreatesTheFolderThenReopensIt) {
    test::TempFolder folder;
    fs::path data = folder.path() / "nested" / "data";
    auto first = openStore(data);
    ASSERT_EQ(first.status, Status::Created) << first.message;
    EXPECT_TRUE(first.store->persistent());
    EXPECT_TRUE(fs::exists(data / "preferences.db"));
    // Without this the folder would still be held and the next open would be refused as Locked.
    first.store.reset();
    EXPECT_EQ(openStore(data).status, Status::Opened);
}

TEST(PreferenceStore, UnreadableFilesAreSetAsideUntouchedAndNeverOverwritten) {
    test::TempFolder scratch;
    const std::pair<const char*, std::string> cases[] = {
        {"garbage bytes", garbage(7)},
        {"another layout",
         test::readFile(fs::path(zel::testing::sourceDir()) / "tests/engine/preferences/other_layout.db")},
        {"a corrupted page", corruptedStore(scratch.path())},
    };
    for (auto& [name, bytes] : cases) {
        SCOPED_TRACE(name);
        ASSERT_GT(bytes.size(), 0u);
        test::TempFolder folder;
        for (int round = 0; round < 2; ++round) {  // Twice within a second: the second must not replace the first.
            // Round 0 adds nothing and round 1 adds one '!', so the two files set aside differ and
            // the checks after the loop can tell which is which.
            std::string content = bytes + std::string(round, '!');
            // In the second round this replaces the healthy database that the first round left
            // behind, so the same folder meets damage twice.
            test::writeFile(folder.path() / "preferences.db", content);
            LogCapture log;
            auto o = openStore(folder.path());
            ASSERT_EQ(o.status, Status::SetAside) << o.message;
            EXPECT_TRUE(log.contains("could not be read", LogLevel::Warning));
            auto aside = setAsideFiles(folder.path());
            ASSERT_EQ(aside.size(), static_cast<size_t>(round + 1));
            EXPECT_NE(o.message.find(aside.back().filename().string()), std::string::npos) << o.message;
            EXPECT_EQ(test::readFile(aside.back()), content);
            o.store->setInt("LevelIndex", 2);
            ASSERT_TRUE(o.store->save());
            o.store.reset();
            // Opened, not SetAside, shows that a sound database now stands under the usual name
            // and that the value went into it, not into the file set aside.
            auto again = openStore(folder.path());
            EXPECT_EQ(again.status, Status::Opened) << again.message;
            EXPECT_EQ(again.store->getInt("LevelIndex"), 2);
        }
        auto aside = setAsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 2u);
        EXPECT_EQ(test::readFile(aside[0]), bytes);
        EXPECT_EQ(test::readFile(aside[1]), bytes + "!");
    }
}

TEST(PreferenceStore, AFolderThatCannotBeMadeGivesAWorkingMemoryStore) {
    test::TempFolder folder;
    // A plain file stands where a parent folder is needed, so nothing can be created beneath it.
    // This stops root as well, which permission bits would not.
    test::writeFile(folder.path() / "file", "x");
    LogCapture log;
    auto o = openStore(folder.path() / "file" / "data");
    ASSERT_EQ(o.status, Status::Unwritable);
    // Unlike a Locked folder, an unwritable one still yields a store, so the game can go on in
    // memory.
    ASSERT_TRUE(o.store);
    EXPECT_NE(o.message.find("cannot be written"), std::string::npos) << o.message;
    EXPECT_FALSE(o.store->persistent());
    o.store->setInt("LevelIndex", 3);
    EXPECT_EQ(o.store->getInt("LevelIndex"), 3);
    // Two failing saves let the count below tell a warning given once from one given at each save:
    // 2 in all, where repeating it would make 3.
    EXPECT_FALSE(o.store->save());
    EXPECT_FALSE(o.store->save());
    EXPECT_EQ(log.count(LogLevel::Error), 0);
    EXPECT_EQ(log.count(LogLevel::Warning), 2) << "the folder once at opening, the failing saves once";
    EXPECT_EQ(o.store->getInt("LevelIndex"), 3);
}

/// A farm's state too long for one page: it spills onto a chain of overflow pages.
const std::string farmState = [] {
    std::string s;
    // The numbered pieces make every stretch of the text different, so a lost or misplaced
    // overflow page shows in a comparison. The loop stops after "plot1123;", at 9006 bytes, which
    // needs at least two overflow pages.
    for (int i = 0; s.size() < 9000; ++i) s += "plot" + std::to_string(i) + ";";
    return s;
}();

/// A saved game of level 5 and 250 coins among 300 other keys, written first and last so that they sit on the
/// table's first and last pages.
std::string savedGame(const fs::path& scratch) {
    {
        auto o = openStore(scratch);
        o.store->setInt("CurrencyCount", 250);
        // Saving here, before the other keys are set, is what puts the coins first in the table. A
        // single save at the end would leave the order of the rows to the store.
        o.store->save();
        for (int i = 0; i < 300; ++i) o.store->setString("key" + std::to_string(i), std::string(40, 'v'));
        o.store->save();
        o.store->setInt("LevelIndex", 5);
        EXPECT_TRUE(o.store->save());
    }
    auto bytes = test::readFile(scratch / "preferences.db");
    EXPECT_FALSE(fs::exists(scratch / "preferences.db-wal")) << "closing folds the journal into the database";
    return bytes;
}

TEST(PreferenceStore, WhatADamagedStoreStillGivesUpIsKeptInTheFreshOne) {
    test::TempFolder scratch;
    const std::string saved = savedGame(scratch.path());
    // The 300 filler keys, the coins and the level.
    const size_t rows = 302;
    // Four full pages at least, because the flipped bytes below lie on the fourth.
    ASSERT_GT(saved.size(), 16384u);
    size_t page = 4096, pages = saved.size() / page;
    // A fresh store makes its table first, so the table's root is the second page; with this many rows it is an
    // interior page above the leaves.
    ASSERT_EQ(saved[page], '\x05') << "the second page is not the root of a table that spans pages";
    auto flipped = saved;
    // XOR with a nonzero value changes each of these 40 bytes, whatever they held, so the damage
    // cannot happen to match the original.
    for (size_t i = 3 * page + 100; i < 3 * page + 140; ++i) flipped[i] = static_cast<char>(flipped[i] ^ 0x5a);
    auto zeroed = saved;
    // The division gives a page index from 0: in a file of 9 pages, index 4, the fifth page. Being
    // in the middle, it spares the first and last rows, which hold the coins and the level.
    std::fill(zeroed.begin() + long(pages / 2 * page), zeroed.begin() + long(pages / 2 * page + page), '\0');
    auto rootWrecked = saved;
    // An interior page holds only links to the leaves and the keys that part them. Losing it costs
    // the way to the rows but no row, so this case expects all 302 back.
    std::fill(rootWrecked.begin() + long(page), rootWrecked.begin() + long(2 * page), '\xab');
    auto firstZeroed = saved;
    std::fill(firstZeroed.begin(), firstZeroed.begin() + long(page), '\0');
    struct Case {
        const char* name;
        std::string bytes;
        bool level, coins;  ///< Which of the two survive the damage.
        bool whole;         ///< Every row survives: the damage hit no leaf.
    } cases[] = {
        {"cut short", saved.substr(0, saved.size() - 2 * page), false, true, false},
        {"a zeroed page amid the table", zeroed, true, true, false},
        {"flipped bytes", flipped, true, true, false},
        {"the table's root page overwritten", rootWrecked, true, true, true},
        {"the first page with the header and schema zeroed", firstZeroed, true, true, true},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        test::writeFile(folder.path() / "preferences.db", c.bytes);
        auto o = openStore(folder.path());
        ASSERT_EQ(o.status, Status::SetAside) << o.message;
        EXPECT_TRUE(o.store->damaged());
        if (c.whole) {
            EXPECT_EQ(o.store->salvaged(), rows);
            EXPECT_EQ(o.store->getString("key299"), std::string(40, 'v'));
        } else {
            // A damaged leaf must cost some rows but not all of them, so the count lies strictly
            // between 0 and 302.
            EXPECT_GT(o.store->salvaged(), 0u);
            EXPECT_LT(o.store->salvaged(), rows) << "nothing was lost: this case shows no damage";
        }
        // A lost key reads as the caller's default. Cutting off the last two pages takes the
        // level, written last, so it reads 1 instead of 5, while the coins on the first leaf still
        // read 250.
        EXPECT_EQ(o.store->getInt("LevelIndex", 1), c.level ? 5 : 1);
        EXPECT_EQ(o.store->getInt("CurrencyCount"), c.coins ? 250 : 0);
        auto aside = setAsideFiles(folder.path());
        ASSERT_EQ(aside.size(), 1u) << "the damaged file alone, nothing made beside it";
        EXPECT_EQ(test::readFile(aside[0]), c.bytes);
        o.store.reset();
        // What was recovered was saved at once.
        auto again = openStore(folder.path());
        ASSERT_EQ(again.status, Status::Opened) << again.message;
        // The flag speaks of the present opening: the fresh database was read normally, so the
        // earlier damage is no longer reported.
        EXPECT_FALSE(again.store->damaged());
        EXPECT_EQ(again.store->getInt("LevelIndex", 1), c.level ? 5 : 1);
        EXPECT_EQ(again.store->getInt("CurrencyCount"), c.coins ? 250 : 0);
    }
}

std::uint32_t bigEndian(const std::string& bytes, size_t at) {
    std::uint32_t v = 0;
    // The cast matters where char is signed: a byte of 0x80 or more would widen to a negative
    // number and set all the higher bits. The bytes 00 00 01 02 give 258. The caller makes sure
    // that four bytes lie at `at`.
    for (size_t i = 0; i < 4; ++i) v = v << 8 | static_cast<unsigned char>(bytes[at + i]);
    return v;
}

TEST(PreferenceStore, TheLeavesGiveLongValuesWholeButNotRowsOnFreedPagesOrOlderCopiesOfAKey) {
    // 10 coins, then keys that are deleted again as the coins become 99. This library zeroes what it deletes; one
    // that does not leaves the old rows on the freed pages, so a freed page is given the old first leaf back, which
    // holds the 10 coins and deleted keys.
    constexpr size_t page = 4096;
    test::TempFolder scratch;
    std::string before, bytes;
    {
        auto o = openStore(scratch.path());
        o.store->setInt("CurrencyCount", 10);
        for (int i = 0; i < 300; ++i) o.store->setString("gone" + std::to_string(i), std::string(40, 'g'));
        for (int i = 0; i < 300; ++i) o.store->setString("kept" + std::to_string(i), std::string(40, 'k'));
        o.store->setString("FarmState", farmState);
        ASSERT_TRUE(o.store->save());
        // Closed so that `before` is read from a complete file, then opened again for the
        // deletions. Both snapshots come from the same database, which keeps their page layouts
        // comparable.
        o.store.reset();
        before = test::readFile(scratch.path() / "preferences.db");
        o = openStore(scratch.path());
        // Deleting 300 neighbouring rows empties whole leaves, and those pages go to the free list
        // that the test needs.
        for (int i = 0; i < 300; ++i) o.store->deleteKey("gone" + std::to_string(i));
        o.store->setInt("CurrencyCount", 99);
        ASSERT_TRUE(o.store->save());
    }
    bytes = test::readFile(scratch.path() / "preferences.db");
    // The page index from 0 of the first place where the key's text occurs: an offset of 9000
    // would give 2, the third page.
    size_t oldLeaf = before.find("CurrencyCount") / page;
    // In SQLite's file header, offset 32 holds the number of the first free-list trunk page, or 0
    // when no page is free. Page numbers start at 1, so page n begins at (n - 1) * 4096.
    size_t trunk = bigEndian(bytes, 32);
    ASSERT_GT(trunk, 0u) << "nothing went to the free list";
    // A trunk page starts with the number of the next trunk, then a count of the free pages it
    // lists, then their numbers. The count must be above 0 before the first entry, at offset 8,
    // means anything.
    ASSERT_GT(bigEndian(bytes, (trunk - 1) * page + 4), 0u);
    size_t freed = bigEndian(bytes, (trunk - 1) * page + 8);
    // The text might have been found on another kind of page. The type byte 0x0d confirms a table
    // leaf, whose rows can be read once it is copied.
    ASSERT_EQ(before[oldLeaf * page], '\x0d');
    bytes.replace((freed - 1) * page, page, before, oldLeaf * page, page);

    struct Case {
        const char* name;
        size_t wrecked;     ///< The page overwritten, from 1.
        bool knowsTheFree;  ///< The header still lists the free pages.
    } cases[] = {{"the table's root page overwritten", 2, true}, {"the first page zeroed", 1, false}};
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string damaged = bytes;
        // For page 2 this fills offsets 4096 to 8191.
        std::fill(damaged.begin() + long((c.wrecked - 1) * page), damaged.begin() + long(c.wrecked * page),
                  c.wrecked == 1 ? '\0' : '\xab');
        test::TempFolder folder;
        test::writeFile(folder.path() / "preferences.db", damaged);
        auto o = openStore(folder.path());
        ASSERT_EQ(o.status, Status::SetAside) << o.message;
        // With the first page zeroed nothing marks the planted page as free, so its row of 10
        // coins competes with the live row of 99.
        EXPECT_EQ(o.store->getInt("CurrencyCount"), 99) << "the newest row of a key wins";
        EXPECT_EQ(o.store->getString("kept299"), std::string(40, 'k'));
        EXPECT_EQ(o.store->getString("FarmState"), farmState);
        // Once the header is gone, rows on a freed page look like any others, so this case does
        // not say whether the deleted keys come back.
        if (c.knowsTheFree) {
            EXPECT_FALSE(o.store->hasKey("gone0")) << "a freed page was read";
        }
    }
}

/// Sets `folder` up as the attack says and opens it in a child, which checks the store there. Exit code 0 when
/// the saved game was read as expected, could not be saved, and nothing was written.
int openUnwritable(const fs::path& folder, bool readable) {
    // A failed expectation in a child process would not reach the parent's test result, so each
    // check returns a code of its own, which the parent compares with 0.
    LogCapture log;
    auto o = openStore(folder);
    if (!o.store || o.status != Status::Unwritable) return 20;
    // A folder that cannot be written must not be mistaken for a damaged database, or the saved
    // game would be set aside.
    if (o.store->persistent() || o.store->damaged()) return 21;
    if (o.store->getInt("LevelIndex", 1) != (readable ? 5 : 1)) return 22;
    if (o.store->getInt("CurrencyCount") != (readable ? 250 : 0)) return 23;
    // These values differ from the saved 5 and 250, so a write that slipped through would show
    // when the parent compares the file.
    o.store->setInt("LevelIndex", 1);
    o.store->setInt("CurrencyCount", 0);
    if (o.store->save() || o.store->save()) return 24;
    if (log.count(LogLevel::Error) != 0) return 25;
    return 0;
}

TEST(PreferenceStore, AFolderThatCannotBeWrittenPlaysOnFromWhatItReadsAndWritesNothing) {
    test::TempFolder scratch;
    const std::string saved = savedGame(scratch.path());
    struct Case {
        const char* name;
        bool readable;
        std::function<int(const fs::path&)> attack;  ///< Runs in the child, before the store opens.
    } cases[] = {
        {"a lock that is a folder", true,
         [](const fs::path& folder) { return fs::create_directory(folder / "preferences.lock") ? 0 : 30; }},
        {"a full disk", true,
         [](const fs::path&) {
             ::signal(SIGXFSZ, SIG_IGN);
             // With the signal ignored, a write past the limit returns an error instead of killing
             // the child. A limit of 0 lets no file take a byte but leaves reading alone, so the
             // saved game is still expected.
             rlimit none{0, 0};
             return ::setrlimit(RLIMIT_FSIZE, &none);
         }},
        {"a database with no read permission", false,
         [](const fs::path& folder) {
             // Root reads anything: the child gives up its rights, and the folder and file become another user's.
             if (::chown(folder.c_str(), 65534, 65534) || ::chown((folder / "preferences.db").c_str(), 65534, 65534))
                 return 31;
             ::chmod((folder / "preferences.db").c_str(), 0);
             // The group goes first: once the user id is given up, the process no longer has the
             // right to change its group.
             if (::geteuid() == 0 && (::setgid(65534) || ::setuid(65534))) return 32;
             return 0;
         }},
        // Reading a pipe blocks for ever: these hung the start.
        {"a pipe in the journal's place", true,
         [](const fs::path& folder) { return ::mkfifo((folder / "preferences.db-wal").c_str(), 0644) ? 33 : 0; }},
        {"a pipe in the database's place", false,
         [](const fs::path& folder) {
             // The saved database is kept under another name so that the parent can still compare
             // its bytes after the pipe has taken its place.
             fs::rename(folder / "preferences.db", folder / "kept.db");
             return ::mkfifo((folder / "preferences.db").c_str(), 0644) ? 34 : 0;
         }},
    };
    for (auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempFolder folder;
        test::writeFile(folder.path() / "preferences.db", saved);
        // The limits and user ids an attack changes hold for the whole process, so they must not
        // touch the one that runs the other tests.
        int code = test::inChild([&] {
            ::alarm(20);  // A start that hangs ends the child, and the case fails.
            // A setup step that fails ends the child with its own code before the store is opened,
            // so it cannot pass for a fault of the store.
            if (int failed = c.attack(folder.path())) return failed;
            return openUnwritable(folder.path(), c.readable);
        });
        EXPECT_EQ(code, 0);
        fs::path db = folder.path() / (fs::exists(folder.path() / "kept.db") ? "kept.db" : "preferences.db");
        ::chmod(db.c_str(), 0644);
        EXPECT_EQ(test::readFile(db), saved);
        fs::path journal = folder.path() / "preferences.db-wal";
        // The kind of file is asked first because file_size throws for a missing file. An empty
        // journal is accepted, as it holds nothing to replay.
        EXPECT_TRUE(!fs::is_regular_file(journal) || fs::file_size(journal) == 0)
            << "nothing waits to be replayed into it";
    }
}

TEST(PreferenceStore, ASecondOpenOfTheFolderInThisProcessIsRefused) {
    test::TempFolder folder;
    auto first = openStore(folder.path());
    ASSERT_EQ(first.status, Status::Created);
    // The second spelling goes through "." and ".." back to the same folder, so comparing the
    // paths as plain text would not notice that it is already held.
    for (const fs::path& spelling : {folder.path(), folder.path() / "." / ".." / folder.path().filename()}) {
        auto second = openStore(spelling);
        EXPECT_EQ(second.status, Status::Locked) << spelling;
        EXPECT_FALSE(second.store);
        EXPECT_NE(second.message.find(spelling.string()), std::string::npos) << second.message;
    }
    first.store.reset();
    EXPECT_EQ(openStore(folder.path()).status, Status::Opened);
}

TEST(PreferenceStore, AnotherProcessHoldingTheFolderIsRefused) {
    test::TempFolder folder;
    // Through `ready` the child tells whether it holds the folder; through `done` the parent lets
    // it go. The blocking reads fix the order without any sleeping.
    int ready[2], done[2];
    ASSERT_EQ(::pipe(ready), 0);
    ASSERT_EQ(::pipe(done), 0);
    pid_t pid = ::fork();
    if (pid == 0) {
        auto held = openStore(folder.path());
        char c = held.store ? 'y' : 'n';
        (void)!::write(ready[1], &c, 1);
        (void)!::read(done[0], &c, 1);
        ::_exit(0);
    }
    char c = 0;
    // Waits until the child has tried to open the store. Going on sooner could let the parent take
    // the folder first.
    ASSERT_EQ(::read(ready[0], &c, 1), 1);
    ASSERT_EQ(c, 'y');
    auto refused = openStore(folder.path());
    EXPECT_EQ(refused.status, Status::Locked);
    EXPECT_FALSE(refused.store);
    EXPECT_NE(refused.message.find(folder.path().string()), std::string::npos) << refused.message;
    (void)!::write(done[1], &c, 1);
    ::waitpid(pid, nullptr, 0);
    for (int fd : {ready[0], ready[1], done[0], done[1]}) ::close(fd);
    // The child left through _exit, which runs no destructors, so its store was never closed. The
    // hold on the folder must end with the process alone.
    EXPECT_EQ(openStore(folder.path()).status, Status::Opened);
}

/// A child saves level 1, then fails to save level 2 because no file may grow. With `retry` it lifts the limit and
/// saves again. Exit code: 0 when everything in the child went as expected.
int saveWithFullDisk(const fs::path& folder, bool retry) {
    // Opened before the limit is lowered, so this is a persistent store whose save fails later,
    // not one found unwritable at the start.
    auto o = openStore(folder);
    if (!o.store) return 10;
    o.store->setInt("LevelIndex", 1);
    if (!o.store->save()) return 11;
    o.store->setInt("LevelIndex", 2);
    o.store->setString("big", std::string(200000, 'b'));
    ::signal(SIGXFSZ, SIG_IGN);
    rlimit original{};
    ::getrlimit(RLIMIT_FSIZE, &original);
    rlimit tight = original;
    // Only the soft limit drops. The hard limit stays, which lets the process raise the soft one
    // again for the retry without special rights.
    tight.rlim_cur = 1;
    ::setrlimit(RLIMIT_FSIZE, &tight);
    LogCapture log;
    if (o.store->save()) return 12;
    if (!log.contains("failed", LogLevel::Error)) return 13;
    // The failed save must keep the new value in memory and the store marked as unsaved, or the
    // retry would have nothing to write.
    if (o.store->getInt("LevelIndex") != 2 || !o.store->dirty()) return 14;
    ::setrlimit(RLIMIT_FSIZE, &original);
    if (retry && !o.store->save()) return 15;
    return 0;
}

TEST(PreferenceStore, AFailedSaveKeepsTheLastSavedStateAndCanBeRetried) {
    for (bool retry : {false, true}) {
        SCOPED_TRACE(retry ? "retried" : "abandoned");
        test::TempFolder folder;
        ASSERT_EQ(test::inChild([&] { return saveWithFullDisk(folder.path(), retry); }), 0);
        auto o = openStore(folder.path());
        ASSERT_EQ(o.status, Status::Opened) << o.message;
        // Both changes stand or fall together: level 2 with the long value after a retry, level 1
        // without it otherwise.
        EXPECT_EQ(o.store->getInt("LevelIndex"), retry ? 2 : 1);
        EXPECT_EQ(o.store->hasKey("big"), retry);
    }
}

[[noreturn]] void saveForever(const fs::path& folder) {
    auto o = openStore(folder);
    if (!o.store) ::_exit(3);
    // Carries on from the last saved number, so the count never falls from one round to the next
    // and the parent can check that.
    int i = o.store->getInt("int");
    for (;;) {
        ++i;
        // All three values derive from one number: 7 goes with 3.5 and "7". A save that was only
        // partly kept would leave values that disagree.
        o.store->setInt("int", i);
        o.store->setFloat("float", static_cast<float>(i) * 0.5f);
        o.store->setString("string", std::to_string(i));
        if (!o.store->save()) ::_exit(4);
    }
}

TEST(PreferenceStore, KillingTheGameMidSaveLeavesTheLastSavedSet) {
    test::TempFolder folder;
    std::random_device device;
    unsigned seed = device();
    // The seed goes into the failure message, so that the same series of delays can be run again.
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    int last = 0;
    for (int round = 0; round < 20; ++round) {
        SCOPED_TRACE("round " + std::to_string(round));
        pid_t pid = ::fork();
        if (pid == 0) saveForever(folder.path());
        // Waits 0 to 19999 microseconds, so the kill can land before the store opens, between
        // saves or within one.
        std::this_thread::sleep_for(std::chrono::microseconds(random() % 20000));
        ::kill(pid, SIGKILL);
        int status = 0;
        ::waitpid(pid, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status)) << "the saving child stopped by itself with " << WEXITSTATUS(status);

        auto o = openStore(folder.path());
        // Created is allowed because an early kill can come before any database was made.
        ASSERT_TRUE(o.status == Status::Opened || o.status == Status::Created) << o.message;
        int i = o.store->getInt("int");
        EXPECT_EQ(o.store->getFloat("float"), static_cast<float>(i) * 0.5f);
        // The default "0" matches the 0 that getInt gives for a missing key, so the check also
        // holds when no save has completed yet.
        EXPECT_EQ(o.store->getString("string", "0"), std::to_string(i));
        // Equal is allowed: the child may be killed before it completes another save.
        EXPECT_GE(i, last);
        last = i;
    }
    EXPECT_GT(last, 0) << "no save ever completed";
}

}  // namespace
}  // namespace zel
