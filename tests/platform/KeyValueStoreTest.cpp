/*
 * Runs the same tests on the in-memory store and the file-backed one, seeing both only through
 * IKeyValueStore. Make builds the store under test from the fixture, which also owns the folder
 * that the file store writes in.
 */
#include "platform/KeyValueStore.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "platform/FileKeyValueStore.h"
#include "platform/MemoryKeyValueStore.h"
#include "support/ScratchFolder.h"

namespace zd {
namespace {

// Every store keeps the same promises; the file-backed one is checked against them too.
template <typename Store>
class KeyValueStoreTest : public ::testing::Test {
  protected:
    // The choice is made at compile time, since the file store is built with a path and the other
    // without arguments.
    std::unique_ptr<IKeyValueStore> Make() {
        if constexpr (std::is_same_v<Store, FileKeyValueStore>)
            return std::make_unique<FileKeyValueStore>(folder / "prefs.json");
        else
            return std::make_unique<Store>();
    }
    // Outlives the store, which is a local of the test body and is gone before the fixture's
    // members are destroyed.
    test::ScratchFolder folder;
};

using Stores = ::testing::Types<MemoryKeyValueStore, FileKeyValueStore>;
TYPED_TEST_SUITE(KeyValueStoreTest, Stores);

TYPED_TEST(KeyValueStoreTest, AbsentKeysGiveTheDefault) {
    auto store = this->Make();
    EXPECT_FALSE(store->HasKey("SoundState"));
    EXPECT_EQ(store->GetInt("SoundState"), 0);
    EXPECT_EQ(store->GetInt("SoundState", 1), 1);
}

TYPED_TEST(KeyValueStoreTest, SetDeleteAndDeleteAll) {
    auto store = this->Make();
    // The ends of the 32-bit range show a store that loses digits: 2147483647, for example, does
    // not fit a float exactly.
    const int32_t min = std::numeric_limits<int32_t>::min(), max = std::numeric_limits<int32_t>::max();
    store->SetInt("IsLevelUnlocked1", 0);
    store->SetInt("BestScore", max);
    store->SetInt("IsLevelUnlocked-1", min);
    store->SetInt("", 5);
    EXPECT_TRUE(store->HasKey("IsLevelUnlocked1"));
    EXPECT_EQ(store->GetInt("IsLevelUnlocked1", 1), 0);  // a stored 0 is not the default
    EXPECT_EQ(store->GetInt("BestScore"), max);
    EXPECT_EQ(store->GetInt("IsLevelUnlocked-1"), min);
    EXPECT_EQ(store->GetInt(""), 5);

    store->SetInt("BestScore", 3);
    EXPECT_EQ(store->GetInt("BestScore"), 3);
    store->DeleteKey("BestScore");
    // Deleting an absent key must do nothing; the other keys are checked below.
    store->DeleteKey("NeverSet");
    EXPECT_FALSE(store->HasKey("BestScore"));
    EXPECT_EQ(store->GetInt("BestScore", -7), -7);
    EXPECT_TRUE(store->HasKey("IsLevelUnlocked1"));

    store->DeleteAll();
    for (const char* key : {"IsLevelUnlocked1", "IsLevelUnlocked-1", ""}) EXPECT_FALSE(store->HasKey(key));
}

}  // namespace
}  // namespace zd
