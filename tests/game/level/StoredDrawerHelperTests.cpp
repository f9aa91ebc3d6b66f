// Emptying the saved drawer writes zero under the very keys the drawer saves its counts in.
#include "game/level/StoredDrawerHelper.h"
#include "platform/base/KeyValueStore.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>

using engine::KeyValueStore;

TEST(StoredDrawerHelperTest, EmptyingZeroesEveryDenominationsCountAndKeepsTheSavedFlag) {
    testing_support::TempDir dir;
    KeyValueStore::Open(dir.File("store.sqlite"));
    const char* keys[] = {"MoneyInRegister_0.01", "MoneyInRegister_0.05", "MoneyInRegister_0.1",
                          "MoneyInRegister_0.25", "MoneyInRegister_0.5",  "MoneyInRegister_1",
                          "MoneyInRegister_5",    "MoneyInRegister_10",   "MoneyInRegister_20",
                          "MoneyInRegister_50"};
    // Starting from 9 makes sure that a zero read later was written by the emptying.
    for (const char* key : keys)
        KeyValueStore::Instance().SetInt(key, 9);
    KeyValueStore::Instance().SetInt("IsRegisterMoneySet", 1);

    StoredDrawerHelper::EmptyCashRegister();
    // Closing and reopening makes the checks read what reached the file, not values held in
    // memory.
    KeyValueStore::Close();
    KeyValueStore::Open(dir.File("store.sqlite"));

    for (const char* key : keys) {
        // A removed key would also read as empty elsewhere, so the key must exist and hold 0; the
        // default of -1 exposes a missing one.
        EXPECT_TRUE(KeyValueStore::Instance().HasKey(key)) << key;
        EXPECT_EQ(KeyValueStore::Instance().GetInt(key, -1), 0) << key;
    }
    EXPECT_EQ(KeyValueStore::Instance().GetInt("IsRegisterMoneySet"), 1);
    // Ten counts and the flag make 11 entries. One more would mean a zero was written under a
    // differently spelled key.
    EXPECT_EQ(KeyValueStore::Instance().Entries().size(), std::size(keys) + 1);
    // Values written with other decimal places find the same key.
    EXPECT_EQ(StoredDrawerHelper::MoneyInRegisterKey(engine::Decimal::Parse("0.10")), "MoneyInRegister_0.1");
    KeyValueStore::Close();
}
