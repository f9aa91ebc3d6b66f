// The saved cosmetic unlocks.
#include "game/progression/CosmeticUnlocks.h"

#include "game/services/Tracker.h"
#include "platform/base/KeyValueStore.h"

#include <string>

// Reads and writes cosmetic ownership and selection directly in the key-value store, keeping no
// copy in memory. Name supplies the middle of each key for reading and writing alike, so changing
// its texts would cut players off from what they have saved. Count sets how many ids LockedCount
// goes through.
std::string_view CosmeticUnlocks::Name(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Money:
        return "Money";
    case CosmeticKind::Environment:
        return "Env";
    case CosmeticKind::Register:
        return "Register";
    }
    return "Money";
}

int CosmeticUnlocks::Count(CosmeticKind kind) {
    switch (kind) {
    case CosmeticKind::Money:
        return Tracker::kMoneySkinCount;
    case CosmeticKind::Environment:
        return Tracker::kBackgroundCount;
    case CosmeticKind::Register:
        return Tracker::kDrawerSkinCount;
    }
    return 0;
}

// Environment with id 2 gives "CosmeticShopEnvUnlock_2", the key that
// CosmeticShopHelper::EnvUnlockKey also leads to. An absent key reads as 0 and so counts as
// locked.
bool CosmeticUnlocks::IsUnlocked(CosmeticKind kind, int id) {
    const std::string key = "CosmeticShop" + std::string(Name(kind)) + "Unlock_" + std::to_string(id);
    return engine::KeyValueStore::Instance().GetInt(key, 0) == 1;
}

int CosmeticUnlocks::LockedCount(CosmeticKind kind) {
    int locked = 0;
    for (int id = 0; id < Count(kind); ++id)
        if (!IsUnlocked(kind, id))
            ++locked;
    return locked;
}

void CosmeticUnlocks::SetUnlocked(CosmeticKind kind, int id) {
    engine::KeyValueStore::Instance().SetInt(
        "CosmeticShop" + std::string(Name(kind)) + "Unlock_" + std::to_string(id), 1);
}

void CosmeticUnlocks::SetLastSelected(CosmeticKind kind, int id) {
    engine::KeyValueStore::Instance().SetInt("CosmeticShop" + std::string(Name(kind)) + "Select", id);
}
