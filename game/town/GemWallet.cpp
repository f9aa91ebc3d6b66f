// The gem balance in the key-value store.
#include "game/town/GemWallet.h"

#include "platform/base/KeyValueStore.h"

#include <algorithm>
#include <limits>

// Keeps no copy of the balance: reads go to the key-value store, and both changes go through
// Store, which saves before raising the event so that listeners calling GetGemCount see the new
// value.
int GemWallet::GetGemCount() {
    return engine::KeyValueStore::Instance().GetInt("town_gem_count", StartingGems);
}

void GemWallet::AddGems(int amount) {
    Store(static_cast<long long>(GetGemCount()) + amount);
}

void GemWallet::RemoveGems(int amount) {
    Store(static_cast<long long>(GetGemCount()) - amount);
}

void GemWallet::Store(long long balance) {
    // The sum arrives in 64 bits, so 2147483640 + 40 is cut to 2147483647 instead of wrapping to a
    // negative balance.
    const long long clamped =
        std::clamp<long long>(balance, std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    engine::KeyValueStore::Instance().SetInt("town_gem_count", static_cast<int>(clamped));
    OnWalletUpdated.Invoke();
}
