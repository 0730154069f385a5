#include "engine/preferences/database_pages.hpp"
#include "engine/preferences/preferences.hpp"
#include "engine/preferences/temp_folder.hpp"

#include <gtest/gtest.h>

#include <random>

namespace zel {
namespace {

constexpr size_t page = 4096;

/// A store of 200 short keys and one value long enough to need three overflow pages.
std::string storeBytes() {
    test::TempFolder folder;
    {
        PreferenceStore::Status status;
        std::string message;
        auto store = PreferenceStore::open(folder.path(), status, message);
        for (int i = 0; i < 200; ++i) store->setInt("n" + std::to_string(i), i);
        store->setString("long", std::string(3 * page, 'x'));
        EXPECT_TRUE(store->save());
    }
    return test::readFile(folder.path() / "preferences.db");
}

size_t countKey(const std::vector<PageRecord>& records, std::string_view key) {
    size_t n = 0;
    for (auto& r : records) n += r.fields.size() == 3 && r.fields[0].bytes == key;
    return n;
}

TEST(DatabasePages, ReadsEveryRowOfTheLeavesWithItsFields) {
    auto records = tableLeafRecords(storeBytes());
    for (int i = 0; i < 200; ++i) ASSERT_EQ(countKey(records, "n" + std::to_string(i)), 1u) << i;
    for (auto& r : records) {
        if (r.fields.size() != 3 || r.fields[0].bytes != "n150") continue;
        EXPECT_EQ(r.fields[1].kind, PageField::Integer);
        EXPECT_EQ(r.fields[2].kind, PageField::Integer);
        EXPECT_EQ(r.fields[2].integer, 150);
    }
    ASSERT_EQ(countKey(records, "long"), 1u);
}

TEST(DatabasePages, ABrokenOverflowChainDropsItsRowOnly) {
    const std::string bytes = storeBytes();
    // The record's body on its leaf: the key, the type 2 and the first bytes of the value.
    size_t first = bytes.find(std::string("long\x02xxxx", 9));
    ASSERT_NE(first, std::string::npos);
    // The value's local part sits on a leaf; the four bytes after it name the first overflow page, whose own first
    // four name the next. Point the second link back at the first page, a loop; then past the end of the file.
    size_t local = bytes.find_first_not_of('x', first + 5);
    size_t overflow =
        size_t(static_cast<unsigned char>(bytes[local + 2])) << 8 | static_cast<unsigned char>(bytes[local + 3]);
    ASSERT_GT(overflow, 2u);
    for (std::string link : {std::string("\0\0", 2) + bytes.substr(local + 2, 2), std::string("\x7f\0\0\0", 4)}) {
        std::string broken = bytes;
        broken.replace((overflow - 1) * page, 4, link);
        auto records = tableLeafRecords(broken);
        EXPECT_EQ(countKey(records, "long"), 0u);
        EXPECT_EQ(countKey(records, "n199"), 1u);
    }
}

TEST(DatabasePages, CellsOnAPageWhoseHeaderIsWreckedAreFoundWhereTheyLie) {
    // The store's only leaf: a small saved game keeps every row on its table's root page.
    test::TempFolder folder;
    {
        PreferenceStore::Status status;
        std::string message;
        auto store = PreferenceStore::open(folder.path(), status, message);
        for (int i = 0; i < 40; ++i) store->setInt("n" + std::to_string(i), i);
        EXPECT_TRUE(store->save());
    }
    std::string bytes = test::readFile(folder.path() / "preferences.db");
    ASSERT_EQ(bytes[page], '\x0d') << "the second page is not the table's only leaf";
    std::fill(bytes.begin() + page, bytes.begin() + page + 200, '\0');  // Its header and cell pointers.
    auto records = tableLeafRecords(bytes);
    for (int i = 0; i < 40; ++i) EXPECT_EQ(countKey(records, "n" + std::to_string(i)), 1u) << i;
}

TEST(DatabasePages, DamagedBytesNeverReadOutsideTheFile) {
    // Run under the address sanitizer, this is what shows a read out of bounds.
    const std::string bytes = storeBytes();
    std::mt19937 random(23);
    for (int round = 0; round < 300; ++round) {
        std::string damaged = bytes.substr(0, random() % (bytes.size() + 1));
        for (int flips = 1 + int(random() % 40); flips > 0 && !damaged.empty(); --flips)
            damaged[random() % damaged.size()] = static_cast<char>(random());
        auto records = tableLeafRecords(damaged);
        EXPECT_LE(records.size(), damaged.size() / 4);
    }
}

}  // namespace
}  // namespace zel
