// The levels document, as a remote "levels_config" and as the shipped copy: the designer's check, the
// catalogue's queries and the building of every level the game would play. A level the game plays must be
// one that can be played.
#include "fuzz/FuzzSupport.h"
#include "game/config/ConfigHandler.h"
#include "game/config/LevelValidator.h"
#include "platform/base/Json.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"

#include <algorithm>

namespace {

std::vector<ProductTemplate> SomeProducts() {
    std::vector<ProductTemplate> products(4);
    for (std::size_t i = 0; i < products.size(); ++i) {
        products[i].Id = static_cast<int>(i) + 1;
        products[i].name = "P" + std::to_string(i + 1);
    }
    return products;
}

void CheckPlayable(const LevelConfig& level) {
    if (level.isPayingWithCard || level.theftConfig || level.IsFruitsMechanicConfig())
        return;
    const auto payment = level.payment();
    fuzz::Expect(payment.size() <= static_cast<std::size_t>(LevelConfig::MaxPaymentPieces),
                 "a played level has more pieces than the counter holds");
    fuzz::Expect(level.totalPayment() >= level.price(), "a played cash sale cannot be paid");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    const std::string_view text = fuzz::Text(data, size);
    static const std::vector<ProductTemplate> products = SomeProducts();

    std::string error;
    if (const auto json = engine::ParseJson(text, &error))
        LevelValidator(products).Validate(*json);

    // The text is the remote document; the shipped one is missing (reading the real one on every run would
    // be most of the work), so an unreadable or unplayable remote level falls back as far as it can.
    engine::TextResources::SetRoot(fuzz::Scratch());
    engine::RemoteConfigStore::Instance().Clear();
    engine::RemoteConfigStore::Instance().Set("levels_config", std::string(text));
    ConfigHandler handler(JsonConfigAdaptor(products, {{"a", "b"}}));
    const auto& adaptor = handler.GetJsonConfigAdaptor();
    // A few days and levels of each (and one day past the document) are enough: they are built alike.
    const int days = std::min(adaptor.GetDaysCount(), 3);
    for (int day = 1; day <= days + 1; ++day) {
        const int levels = std::min(handler.ItemCount(day), 4);
        for (int level = 1; level <= levels; ++level) {
            CheckPlayable(handler.GetLevelConfig(day, level));
            handler.GetCumulativeLevel(day, level);
        }
        handler.IsFirstCoinAlreadyReceived(day, levels);
        handler.GetTotalRevenue(day);
        handler.GetTheftBonus(day);
        handler.GetTargetSaleCountForNextCategory(day);
    }
    handler.GetCumulativeLevel(2147483647, 2147483647);
    return 0;
}
