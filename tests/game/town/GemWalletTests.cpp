// The gem balance: stored at once, announced, no lower bound, saturating at the 32-bit limits.
#include "game/town/GemWallet.h"
#include "platform/base/KeyValueStore.h"

#include <climits>
#include <gtest/gtest.h>

namespace {

// Takes one wallet past both 32-bit limits on an in-memory store, comparing the static count with
// the stored value and counting the announcements.
TEST(GemWallet, ChangesAreStoredAtOnceAndSaturateInsteadOfWrapping) {
    engine::KeyValueStore::OpenInMemory();
    GemWallet wallet;
    int updates = 0;
    wallet.OnWalletUpdated.AddListener([&updates] { ++updates; });
    EXPECT_EQ(GemWallet::GetGemCount(), 40) << "a new player's gems";
    wallet.RemoveGems(45);
    EXPECT_EQ(GemWallet::GetGemCount(), -5) << "no lower bound";
    EXPECT_EQ(engine::KeyValueStore::Instance().GetInt("town_gem_count"), -5);
    wallet.AddGems(INT_MAX);
    wallet.AddGems(INT_MAX);
    EXPECT_EQ(GemWallet::GetGemCount(), INT_MAX);
    // Removing INT_MIN amounts to adding 2147483648, which does not fit an int, so the balance has
    // to stay at the upper limit.
    wallet.RemoveGems(INT_MIN);
    EXPECT_EQ(GemWallet::GetGemCount(), INT_MAX);
    engine::KeyValueStore::Instance().SetInt("town_gem_count", INT_MIN + 1);
    wallet.RemoveGems(10);
    EXPECT_EQ(GemWallet::GetGemCount(), INT_MIN);
    // Five wallet calls give five announcements, including the removal that left the balance at
    // INT_MAX. The direct write to the store is not announced.
    EXPECT_EQ(updates, 5);
    engine::KeyValueStore::Close();
}

} // namespace
