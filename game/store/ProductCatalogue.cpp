// Reading the product list: every entry is checked, so a typing slip in the data file shows up as one clear
// line instead of a white box on the counter.
#include "game/store/ProductCatalogue.h"

#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"

#include <array>
#include <fmt/format.h>

namespace {

// Turns the text of the product list into checked templates. Parse decodes the outer object, then
// hands each entry, and after them the scale product, to ReadProduct, which fills a template or
// gives back a reason; the first reason ends the parse and refuses the whole list. LoadShipped
// runs Parse on the shipped text and keeps the result for later calls. UnlockSprites depends on
// the item categories alone, so it gives the same pictures for an empty catalogue.
constexpr std::array<std::string_view, 5> kShapeNames = {"box", "cylinder", "sphere", "capsule",
                                                         "rounded slab"};

// An entry as the file writes it.
struct ProductRecord {
    std::string name;
    std::string category;
    bool canKidPurchase = true;
    std::string shape;
    std::vector<float> size;
    std::string mainColor;
    std::string accentColor;

    template <class M>
    void MapFields(M& m) {
        m("name", name);
        m("category", category);
        m("shape", shape);
        m("size", size);
        m("mainColor", mainColor);
        m("accentColor", accentColor);
        // A child may buy a product unless the file says otherwise; a missing boolean would read as false.
        m("canKidPurchase", canKidPurchase);
    }
};

struct ProductFile {
    // Entries stay raw JSON here so that ReadProduct can judge them one at a time and Parse can
    // put the product's number in the message.
    std::vector<engine::Json> products;
    engine::Json scaleProduct;

    template <class M>
    void MapFields(M& m) {
        m("products", products);
        m("scaleProduct", scaleProduct);
    }
};

// The length counts the '#', so six or eight digits pass ("#FFCC00") and the short form "#FC0"
// does not. Testing it first also keeps front() away from an empty text.
bool IsHexColor(std::string_view text) {
    if ((text.size() != 7 && text.size() != 9) || text.front() != '#')
        return false;
    return text.substr(1).find_first_not_of("0123456789abcdefABCDEF") == std::string_view::npos;
}

// Fills `product` from one entry; the reason when the entry is unusable.
std::optional<std::string> ReadProduct(const engine::Json& entry, ProductTemplate& product) {
    if (!entry.is_object())
        return "is not an object";
    ProductRecord record = engine::FromJson<ProductRecord>(entry);
    // Presence is what counts here: an explicit false in the file stays false.
    if (!entry.contains("canKidPurchase"))
        record.canKidPurchase = true;
    if (record.name.empty())
        return "has no name";
    const auto category = ParseItemCategory(record.category);
    if (!category)
        return fmt::format("has the unknown category \"{}\"", record.category);
    const auto shape = ParseProductShape(record.shape);
    if (!shape)
        return fmt::format("has the unknown shape \"{}\"", record.shape);
    // The count is tested before the elements, so a list such as [0.1, 0.2] is refused without
    // reading a third value.
    if (record.size.size() != 3 || record.size[0] <= 0 || record.size[1] <= 0 || record.size[2] <= 0)
        return "needs a size of three positive lengths in metres";
    if (!IsHexColor(record.mainColor) || !IsHexColor(record.accentColor))
        return "needs mainColor and accentColor written as #RRGGBB";
    // Nothing is written before the last check has passed, so a refused entry leaves `product` as
    // it was. Id is not set here; numbering belongs to Parse.
    product.name = record.name;
    product.category = *category;
    product.canKidPurchase = record.canKidPurchase;
    product.shape = *shape;
    product.size = {record.size[0], record.size[1], record.size[2]};
    product.mainColor = engine::Color::FromHex(record.mainColor);
    product.accentColor = engine::Color::FromHex(record.accentColor);
    return std::nullopt;
}

} // namespace

// The position in kShapeNames is cast straight to the enum, so both must keep the same order:
// "capsule" at index 3 becomes Capsule, the enum's value 3. The comparison is exact; "Box" with a
// capital gives nothing.
std::optional<ProductShape> ParseProductShape(std::string_view name) {
    for (std::size_t i = 0; i < kShapeNames.size(); ++i)
        if (kShapeNames[i] == name)
            return static_cast<ProductShape>(i);
    return std::nullopt;
}

std::optional<ProductCatalogue> ProductCatalogue::Parse(std::string_view text, std::string* error) {
    // Returns the empty result itself, so a failing step can report and leave in one statement;
    // `error` may be null.
    auto fail = [error](std::string reason) -> std::optional<ProductCatalogue> {
        if (error)
            *error = std::move(reason);
        return std::nullopt;
    };
    std::string parseError;
    const auto json = engine::ParseJson(text, &parseError);
    if (!json)
        return fail(parseError);
    if (!json->is_object())
        return fail("the product list is not a JSON object");
    const auto file = engine::FromJson<ProductFile>(*json);
    if (file.products.empty())
        return fail("the product list has no products");

    ProductCatalogue catalogue;
    for (std::size_t i = 0; i < file.products.size(); ++i) {
        ProductTemplate product;
        // Index 0 becomes product 1, which keeps Products()[n - 1] valid and gives messages such
        // as "product 3 has no name" for the third entry.
        product.Id = static_cast<int>(i) + 1;
        if (auto reason = ReadProduct(file.products[i], product))
            return fail(fmt::format("product {} {}", product.Id, *reason));
        catalogue._products.push_back(std::move(product));
    }
    // Held to the same checks as a counter product, but it gets no number: its Id stays 0.
    if (auto reason = ReadProduct(file.scaleProduct, catalogue._scaleProduct))
        return fail(fmt::format("the scale product {}", *reason));
    return catalogue;
}

ProductCatalogue ProductCatalogue::LoadShipped() {
    const auto text = engine::TextResources::Load("products");
    if (!text)
        return {};
    // Parsed once: every scene load asks for it several times, and the file does not change.
    static std::string parsedText;
    static std::optional<ProductCatalogue> shipped;
    // The text is the cache key: the same text returns a copy of the stored catalogue, a different
    // one is parsed anew.
    if (shipped && *text == parsedText)
        return *shipped;
    parsedText = *text;
    // An empty catalogue is stored before parsing, so a broken text is remembered too: it is
    // logged once, and later calls with that text return the empty list from the cache.
    shipped = ProductCatalogue{};
    std::string error;
    auto catalogue = Parse(*text, &error);
    if (!catalogue) {
        engine::Log::Error("The product list cannot be read: {}", error);
        return *shipped;
    }
    shipped = std::move(*catalogue);
    return *shipped;
}

std::vector<UnlockSprite> ProductCatalogue::UnlockSprites() const {
    std::vector<UnlockSprite> sprites;
    // Relies on the categories being numbered from 0 without gaps. A category named "toys" gives
    // "categories/toys" and "categories/toys_progress".
    for (int i = 0; i < kItemCategoryCount; ++i) {
        const std::string name(ItemCategoryName(static_cast<ItemCategory>(i)));
        sprites.push_back({"categories/" + name, "categories/" + name + "_progress"});
    }
    return sprites;
}
