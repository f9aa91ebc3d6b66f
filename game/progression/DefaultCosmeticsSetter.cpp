// The first start's cosmetics.
#include "game/progression/DefaultCosmeticsSetter.h"

#include "game/config/RemoteConfigAPI.h"
#include "game/progression/CosmeticShopHelper.h"
#include "game/progression/ShopConfig.h"
#include "platform/base/KeyValueStore.h"

namespace {

// Seeds the key-value store with a new player's first cosmetics. Awake calls Apply, which leaves
// the store untouched when a money or background selection exists. Otherwise it takes the
// configured ids, has ValidId replace those outside the catalogue, and saves them.
int ValidId(int id, int count) {
    return id >= 0 && id < count ? id : 0;
}

} // namespace

void DefaultCosmeticsSetter::Apply() {
    engine::KeyValueStore& store = engine::KeyValueStore::Instance();
    using H = CosmeticShopHelper;
    for (const char* key : {H::MoneySelectKey, H::EnvSelectKey, H::MoneyUnlockKey, H::EnvUnlockKey})
        if (store.HasKey(key))
            return;
    const int money = ValidId(RemoteConfigAPI::DefaultMoneyType(), ShopConfig::MoneyCount);
    const int background = ValidId(RemoteConfigAPI::DefaultEnvironmentType(), ShopConfig::EnvironmentCount);
    // Each item is saved as owned and as selected, so the look in use is one the player has.
    store.SetInt(H::MoneyUnlockKey + std::to_string(money), 1);
    store.SetInt(H::MoneySelectKey, money);
    store.SetInt(H::EnvUnlockKey + std::to_string(background), 1);
    store.SetInt(H::EnvSelectKey, background);
    store.SetInt(std::string(H::RegisterUnlockKey) + "0", 1);
    store.SetInt(H::RegisterSelectKey, 0);
}

void DefaultCosmeticsSetter::Awake() {
    Apply();
}
