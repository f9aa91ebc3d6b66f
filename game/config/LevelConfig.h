// One sale: the product, its price, what the customer pays with and the special mechanics of the level.
// Built fresh from the levels document for every level start (JsonConfigAdaptor::GetGameConfig).
#pragma once

#include "game/config/FruitType.h"
#include "game/config/TheftConfig.h"
#include "game/store/ProductCatalogue.h"
#include "platform/base/Decimal.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct LevelConfig;

// Loose goods to weigh before the sale.
struct ScaleLevelConfig {
    FruitType fruitType = FruitType::Green_Apple;
    float pieceWeight = 0; // weight of one piece of size 1
    float targetWeight = 0;
};

// Several quick sales against a countdown.
struct RushHourConfig {
    int Cost = 0;
    int Reward = 0;
    int Duration = 0;
    // One per quick sale, in serving order; each holds only product, productPrice and requiresBarcodeScan.
    std::vector<LevelConfig> RushHourLevelConfigs;
};

struct FruitsMechanicConfig {
    int Duration = 0;
    int Reward = 0;
    int Fruit = 0;
};

// One piece of a payment entry as read: `count` pieces of `denomination`.
struct PaymentEntry {
    int count = 0;
    engine::Decimal denomination;
};

// One thing wrong with a level's payment. `blocksPlay`: the sale cannot be played as written (a piece that
// is no denomination, more pieces than the counter holds, too little money); the rest only differs from
// what its author meant.
struct PaymentProblem {
    std::string message;
    bool blocksPlay = false;
};

struct LevelConfig {
    // None on scale levels and where the document names no product.
    std::optional<ProductTemplate> product;
    std::optional<ScaleLevelConfig> scaleLevelConfig;
    std::optional<RushHourConfig> rushHourConfig;
    std::optional<FruitsMechanicConfig> fruitsMechanicConfig;
    std::optional<TheftConfig> theftConfig;
    bool isPayingWithCard = false;
    bool requiresBarcodeScan = false;
    bool hasProductAlarm = false;
    bool isVIPCustomer = false;
    int timeLimit = 0; // seconds; 0 for none
    // The document's entries as written ("2x20"); payment() reads them.
    std::vector<std::string> payments;
    // The price as en-US text, read exactly by price().
    std::string productPrice;

    // The customer's pieces, every entry expanded in order ("2x20","1x5" gives 20, 20, 5). Reading stops at
    // the first entry that cannot be read; the entries before it stay. Rebuilt on every call.
    std::vector<engine::Decimal> payment() const;
    // The sum of payment(); 0 for none.
    engine::Decimal totalPayment() const;
    // A rush hour's price is the sum of its quick sales; a fruit mini-game's is its reward; otherwise the
    // product's price (0 when the text is not a number).
    engine::Decimal price() const;

    bool IsRushHourLevel() const { return rushHourConfig && rushHourConfig->Reward > 0; }
    bool IsFruitsMechanicConfig() const { return fruitsMechanicConfig.has_value(); }

    // True exactly for the ten denominations (0.01 … 50), compared by value (0.10 is 0.1).
    static bool IsValidCashUnit(const engine::Decimal& unit);
    // "Error in product <productName> on day <dayIndex>: <errorMessage>"; without the day part for day 0.
    static std::string CreateErrorMessage(std::string_view errorMessage, std::string_view productName,
                                          int dayIndex);
    // Reads one payment entry ("2x20"): a 16-bit count, the letter x, an en-US number. Nothing when it
    // cannot be read.
    static std::optional<PaymentEntry> ReadPaymentEntry(std::string_view entry);

    // More pieces than this on the counter is no payment a player can handle.
    static constexpr int MaxPaymentPieces = 50;
    // Every problem of the payment of a cash sale (none for card levels; thief and fruit mini-game levels
    // need no payment).
    std::vector<PaymentProblem> PaymentProblems() const;
    // The authoring check of one level: every problem of its payment, as CreateErrorMessage lines. Card
    // levels are skipped; thief and fruit mini-game levels need no payment. A `levelNumber` other than 0
    // names the level in each message.
    std::vector<std::string> Validate(int dayIndex, int levelNumber = 0) const;
    // What the level sells, for messages: the product's name, the weighed produce, "thief", "rush hour",
    // "fruit mini-game" or "no product".
    std::string DescribeProduct() const;
};
