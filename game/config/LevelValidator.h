// The designer's check of a levels document: everything that would make a level unplayable or different
// from what its author meant, one CreateErrorMessage line per problem
// ("Error in product Teddy Bear on day 3: level 2: the payment 5 is below the price 7.50").
#pragma once

#include "game/store/ProductCatalogue.h"
#include "platform/base/Json.h"

#include <string>
#include <vector>

struct LevelValidation {
    std::vector<std::string> problems;
    int days = 0;
    int levels = 0;
};

class LevelValidator {
public:
    // Product numbers are checked against this list.
    explicit LevelValidator(std::vector<ProductTemplate> productsById);

    LevelValidation Validate(const engine::Json& document) const;

private:
    std::vector<ProductTemplate> _productsById;
};
