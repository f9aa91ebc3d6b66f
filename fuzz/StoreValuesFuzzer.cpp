// Values read back from the saved game: any key of the game holding any integer, number or text, as a
// hand-edited or damaged store might. Everything that reads them copes.
#include "fuzz/FuzzSupport.h"
#include "game/config/ConfigHandler.h"
#include "game/config/RemoteConfigAPI.h"
#include "game/level/ApplicationManager.h"
#include "game/level/StoredDrawerHelper.h"
#include "game/money/CashRegister.h"
#include "platform/base/KeyValueStore.h"

#include <array>
#include <cstring>

namespace {

// Turns the input into a series of writes to the in-memory store, then runs the game code that
// reads those values back. Each write takes a byte for the key, a byte for the kind of value and
// then the value itself. No result is checked, so a finding is a crash or a sanitizer report.
constexpr std::array kKeys = {"dayv3",
                              "levelv3",
                              "moneyv3",
                              "randomDaysRevenueV1",
                              "IsRegisterMoneySet",
                              "MoneyInRegister_1",
                              "MoneyInRegister_50",
                              "MoneyInRegister_0.01",
                              "MoneyInRegister_0.25",
                              "CareerRank",
                              "upgradeLevelv1",
                              "HapticState",
                              "FIRSTTIMEOPENING",
                              "ChestCollectedKeyCount_",
                              "town_gem_count",
                              "next_inter_time"};

// Reads `size` bytes at `at`, or zeros past the end of the input.
template <class T>
T Take(const std::uint8_t*& data, std::size_t& size) {
    T value{};
    // Clipping the count keeps the copy inside the input; bytes not filled stay zero from the
    // initialiser.
    const std::size_t count = std::min(size, sizeof value);
    std::memcpy(&value, data, count);
    data += count;
    size -= count;
    return value;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    static ConfigHandler handler(JsonConfigAdaptor({}, {}));
    auto& store = engine::KeyValueStore::Instance();
    store.DeleteAll();
    // Each round consumes at least one byte, so the loop ends.
    while (size > 0) {
        // With 16 keys, a byte of 18 picks index 2, "moneyv3".
        const auto key = kKeys[Take<std::uint8_t>(data, size) % kKeys.size()];
        switch (Take<std::uint8_t>(data, size) % 3) {
        case 0:
            store.SetInt(key, Take<int>(data, size));
            break;
        case 1:
            // The float is made from raw bits, so it can be NaN or infinite.
            store.SetFloat(key, Take<float>(data, size));
            break;
        default: {
            // min holds a reference to size, so it compares with what is left after the length
            // byte is taken. A byte of 45 asks for 5 characters, and with 3 bytes left it gets 3.
            const std::size_t length = std::min<std::size_t>(Take<std::uint8_t>(data, size) % 40, size);
            store.SetString(key, fuzz::Text(data, length));
            data += length;
            size -= length;
            break;
        }
        }
    }
    ApplicationManager::CurrentMoney();
    handler.CumulativeLevel();
    handler.GetLevelConfig(2147483647, 1);
    handler.GetTotalRevenue(2147483647);
    CashRegister::GetTotalCash(CashType::All);
    RemoteConfigAPI::CurrentCareerUpgradeBonus();
    StoredDrawerHelper::EmptyCashRegister();
    store.Entries();
    return 0;
}
