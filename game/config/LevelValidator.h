// The designer's check of a levels document: everything that would make a level unplayable or different
// from what its author meant, one CreateErrorMessage line per problem
// ("Error in product Teddy Bear on day 3: level 2: the payment 5 is below the price 7.50").
#pragma once

#include "game/config/JsonRoot.h"
#include "game/config/LevelConfig.h"
#include "game/store/ProductCatalogue.h"
#include "platform/base/Json.h"

#include <string>
#include <vector>

struct LevelValidation {
    std::vector<std::string> problems;
    int days = 0;
    int levels = 0;
};

// Something that keeps a level from being played as written, and the document field it lies in
// ("Price", "CashPayment", "RushHour.Levels[2].Price").
struct LevelProblem {
    std::string field;
    std::string message;
};

class LevelValidator {
public:
    // The largest price a sale may ask; beyond it no drawer could make the change.
    static constexpr double MaxPrice = 10000;
    // More weighed pieces or quick sales than these never end in a playable time.
    static constexpr int MaxScalePieces = 100;
    static constexpr int MaxRushHourSales = 50;

    // Everything that keeps `level` (built into `config`) from being played as written: a price below a
    // cent, negative or out of range; a payment with a piece that is no denomination, too many pieces or
    // too little money; weights and countdowns that never end. Empty when it can be played. The game
    // replaces such a level (JsonConfigAdaptor) and `levels validate` reports each problem.
    static std::vector<LevelProblem> FindUnplayable(const levels_json::Level& level,
                                                    const LevelConfig& config);

    // Product numbers are checked against this list.
    explicit LevelValidator(std::vector<ProductTemplate> productsById);

    LevelValidation Validate(const engine::Json& document) const;

private:
    std::vector<ProductTemplate> _productsById;
};
