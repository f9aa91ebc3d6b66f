// Emptying the drawer's saved counts.
#include "game/level/StoredDrawerHelper.h"

#include "game/money/Denominations.h"
#include "platform/base/KeyValueStore.h"

// Zeroes one stored integer per entry of the denomination table, each under the key that
// MoneyInRegisterKey builds.
void StoredDrawerHelper::EmptyCashRegister() {
    for (const engine::Decimal& value : Denominations::Values())
        DeleteCash(value);
}

void StoredDrawerHelper::DeleteCash(const engine::Decimal& value) {
    // Writes a zero and keeps the key, so a later read still finds a saved count.
    engine::KeyValueStore::Instance().SetInt(MoneyInRegisterKey(value), 0);
}

std::string StoredDrawerHelper::MoneyInRegisterKey(const engine::Decimal& value) {
    return "MoneyInRegister_" + Denominations::Text(value);
}
