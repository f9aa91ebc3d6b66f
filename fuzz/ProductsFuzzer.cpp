// The product list (products.json): read, then used the way the level scene uses it.
#include "fuzz/FuzzSupport.h"
#include "game/config/JsonConfigAdaptor.h"
#include "game/store/ProductCatalogue.h"

// Parses the input as a product list and, if it is accepted, builds a level description for
// several product ids.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::SetUpOnce();
    std::string error;
    const auto catalogue = ProductCatalogue::Parse(fuzz::Text(data, size), &error);
    if (!catalogue)
        return 0;
    fuzz::Expect(!catalogue->Products().empty(), "a product list of nothing was accepted");
    levels_json::Level level;
    // The ids include zero, a negative and the largest int, so the description must also cope with
    // products the list lacks.
    for (int product : {1, 0, -1, 7, 2147483647, 10003}) {
        level.Product = product;
        JsonConfigAdaptor::CreateLevelConfig(level, catalogue->Products()).DescribeProduct();
    }
    catalogue->UnlockSprites();
    return 0;
}
