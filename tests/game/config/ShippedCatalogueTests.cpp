// The shipped level catalogue and product list: readable, clean, and shaped the way the game is designed.
#include "BuildInfo.h"
#include "game/config/LevelValidator.h"
#include "game/money/Denominations.h"
#include "tests/game/config/CatalogueFixture.h"

#include <gtest/gtest.h>
#include <map>
#include <set>

using engine::Decimal;
using namespace catalogue_test;

namespace {

std::string ShippedText(const char* file) {
    const auto text = engine::ReadTextFile(std::string(engine::build::kAssetsDirectory) + "/" + file);
    EXPECT_TRUE(text) << file;
    return text.value_or("");
}

class ShippedCatalogueTests : public CatalogueTest {
protected:
    void SetUp() override {
        CatalogueTest::SetUp();
        WriteLocalText(ShippedText("serverconfig.json"));
        std::string error;
        auto products = ProductCatalogue::Parse(ShippedText("products.json"), &error);
        ASSERT_TRUE(products) << error;
        catalogue = std::move(*products);
    }
    ProductCatalogue catalogue;
};

TEST_F(ShippedCatalogueTests, TheProductListCoversEveryCategory) {
    ASSERT_GE(catalogue.Products().size(), 27u);
    std::map<ItemCategory, int> perCategory;
    std::set<std::string> names;
    for (const ProductTemplate& product : catalogue.Products()) {
        ++perCategory[product.category];
        EXPECT_TRUE(names.insert(product.name).second) << product.name;
        EXPECT_EQ(catalogue.Products()[static_cast<std::size_t>(product.Id - 1)].name, product.name);
        if (product.category == ItemCategory::spirits) {
            EXPECT_FALSE(product.canKidPurchase) << product.name;
        }
    }
    for (int category = 0; category < kItemCategoryCount; ++category)
        EXPECT_GE(perCategory[static_cast<ItemCategory>(category)], 3) << category;
    EXPECT_EQ(catalogue.ScaleProduct().name, "Bag of Produce");
    EXPECT_EQ(catalogue.UnlockSprites().size(), static_cast<std::size_t>(kItemCategoryCount));
}

TEST_F(ShippedCatalogueTests, TheLevelDocumentValidatesClean) {
    const auto document = engine::ParseJson(ShippedText("serverconfig.json"));
    ASSERT_TRUE(document);
    const LevelValidation validation = LevelValidator(catalogue.Products()).Validate(*document);
    EXPECT_TRUE(validation.problems.empty()) << ::testing::PrintToString(validation.problems);
    EXPECT_GE(validation.days, 30);
}

TEST_F(ShippedCatalogueTests, TheDaysStartGentlyAndEveryMechanicAppears) {
    JsonConfigAdaptor adaptor(catalogue.Products(), catalogue.UnlockSprites());
    ASSERT_TRUE(adaptor.HasDocument());
    ConfigHandler handler(std::move(adaptor));
    const JsonConfigAdaptor& levels = handler.GetJsonConfigAdaptor();

    // Day 1: round prices, banknotes only, change from the starting drawer's small banknotes.
    const std::vector<int>& drawer = levels.GetInitialMoneyCount();
    const Decimal smallBanknotes = Decimal(drawer[0]) + Decimal(drawer[1]) * 5;
    for (int level = 1; level <= levels.GetLevelsCount(1); ++level) {
        const LevelConfig config = handler.GetLevelConfig(1, level);
        EXPECT_EQ(config.price(), Decimal::Truncate(config.price())) << level;
        for (const Decimal& piece : config.payment())
            EXPECT_TRUE(Denominations::IsBanknote(piece)) << level;
        const Decimal change = config.totalPayment() - config.price();
        EXPECT_GT(change, Decimal(0)) << level;
        EXPECT_LE(change, smallBanknotes) << level;
        EXPECT_LT(change, Decimal(5)) << level;
    }

    std::set<std::string> mechanics;
    std::set<ItemCategory> open;
    int cumulative = 0;
    for (int day = 1; day <= levels.GetDaysCount(); ++day) {
        EXPECT_GE(levels.GetLevelsCount(day), 4) << day;
        EXPECT_LE(levels.GetLevelsCount(day), 8) << day;
        for (int level = 1; level <= levels.GetLevelsCount(day); ++level) {
            ++cumulative;
            const LevelConfig config = handler.GetLevelConfig(day, level);
            // A sale only offers products of categories opened by an earlier sale (the very first excepted).
            if (config.product && !config.theftConfig && cumulative > 1) {
                EXPECT_TRUE(open.count(config.product->category)) << config.product->name << " day " << day;
            }
            if (const auto unlock = handler.GetUnlockCategory(cumulative))
                open.insert(unlock->category);
            if (config.requiresBarcodeScan)
                mechanics.insert("barcode");
            if (config.hasProductAlarm)
                mechanics.insert("alarm");
            if (config.isPayingWithCard)
                mechanics.insert("card");
            if (config.scaleLevelConfig)
                mechanics.insert("scale");
            if (config.theftConfig)
                mechanics.insert("thief");
            if (config.IsRushHourLevel())
                mechanics.insert("rush hour");
            if (config.IsFruitsMechanicConfig())
                mechanics.insert("fruits");
            if (config.isVIPCustomer)
                mechanics.insert("vip");
            if (config.timeLimit > 0)
                mechanics.insert("time limit");
            for (const Decimal& piece : config.payment())
                if (Denominations::IsCoin(piece))
                    mechanics.insert("coins");
        }
    }
    EXPECT_EQ(mechanics, (std::set<std::string>{"alarm", "barcode", "card", "coins", "fruits", "rush hour",
                                                "scale", "thief", "time limit", "vip"}));
    EXPECT_EQ(open.size(), static_cast<std::size_t>(kItemCategoryCount));
    // Three keys open a chest: a key every few sales opens one about every two days.
    const std::vector<KeyConfig>& keys = handler.GetChestKeys();
    EXPECT_GE(keys.size() * 2, static_cast<std::size_t>(levels.GetDaysCount()) * 3 * 2 / 3);
    int previous = 0;
    for (const KeyConfig& key : keys) {
        const int at = handler.GetCumulativeLevel(key.day, key.level);
        EXPECT_LE(at - previous, 8) << "day " << key.day << " level " << key.level;
        previous = at;
    }
}

TEST(ProductCatalogueTests, RefusesEntriesItCannotDraw) {
    const std::string good =
        R"({"name": "Kite", "category": "toys", "shape": "box", "size": [0.1, 0.2, 0.3],
            "mainColor": "#112233", "accentColor": "#445566"})";
    auto file = [&](const std::string& product) {
        return R"({"products": [)" + product + R"(], "scaleProduct": )" + good + "}";
    };
    std::string error;
    const auto parsed = ProductCatalogue::Parse(file(good), &error);
    ASSERT_TRUE(parsed) << error;
    EXPECT_TRUE(parsed->Products()[0].canKidPurchase); // unless the file says otherwise
    EXPECT_EQ(parsed->Products()[0].shape, ProductShape::Box);
    EXPECT_FLOAT_EQ(parsed->Products()[0].size.y, 0.2f);

    const struct {
        std::string from, to, reason;
    } broken[] = {
        {"\"toys\"", "\"games\"", "product 1 has the unknown category \"games\""},
        {"\"box\"", "\"cone\"", "product 1 has the unknown shape \"cone\""},
        {"[0.1, 0.2, 0.3]", "[0.1, 0.2]", "product 1 needs a size of three positive lengths in metres"},
        {"#112233", "112233", "product 1 needs mainColor and accentColor written as #RRGGBB"},
        {"\"Kite\"", "\"\"", "product 1 has no name"},
    };
    for (const auto& b : broken) {
        std::string product = good;
        product.replace(product.find(b.from), b.from.size(), b.to);
        EXPECT_FALSE(ProductCatalogue::Parse(file(product), &error)) << b.reason;
        EXPECT_EQ(error, b.reason);
    }
    EXPECT_FALSE(ProductCatalogue::Parse(R"({"products": []})", &error));
    EXPECT_FALSE(ProductCatalogue::Parse("{", &error));
}

} // namespace
