// Shared set-up of the catalogue tests: a temporary assets folder holding the shipped document, an empty
// remote configuration, a real key-value store file, and small levels documents written as JSON.
#pragma once

#include "game/config/ConfigHandler.h"
#include "game/config/JsonConfigAdaptor.h"
#include "platform/base/Json.h"
#include "platform/base/KeyValueStore.h"
#include "platform/base/RemoteConfigStore.h"
#include "platform/base/TextResources.h"
#include "tests/support/TempDir.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace catalogue_test {

// A product list of `count` entries named "P1", "P2", … (product n is "Pn").
inline std::vector<ProductTemplate> Products(int count) {
    std::vector<ProductTemplate> products;
    for (int i = 1; i <= count; ++i) {
        ProductTemplate product;
        product.Id = i;
        product.name = "P" + std::to_string(i);
        products.push_back(product);
    }
    return products;
}

// A level selling product `product` for `price`, paid with `payment`.
inline engine::Json Sale(int product, double price, const std::string& payment = "1x50") {
    return engine::Json{{"Product", product}, {"Price", price}, {"CashPayment", payment}};
}

// A document of days given as lists of levels, for any build (without a MinimumVersion it would be "1.0").
inline engine::Json Document(const std::vector<std::vector<engine::Json>>& days) {
    engine::Json document = engine::Json::object();
    document["MinimumVersion"] = "0.0";
    document["Days"] = engine::Json::array();
    for (const auto& levels : days)
        document["Days"].push_back(engine::Json{{"Levels", levels}});
    return document;
}

// `dayCount` days of `levelsPerDay` levels; level n of day d sells product d·100 + n for d + n/100.
inline engine::Json UniformDocument(int dayCount, int levelsPerDay) {
    std::vector<std::vector<engine::Json>> days;
    for (int d = 1; d <= dayCount; ++d) {
        std::vector<engine::Json> levels;
        for (int n = 1; n <= levelsPerDay; ++n)
            levels.push_back(Sale(d * 100 + n, d + n / 100.0));
        days.push_back(levels);
    }
    return Document(days);
}

class CatalogueTest : public ::testing::Test {
protected:
    void SetUp() override {
        _previousRoot = engine::TextResources::Root();
        engine::TextResources::SetRoot(dir.Path().string());
        engine::RemoteConfigStore::Instance().Clear();
        engine::KeyValueStore::Open(dir.File("store.sqlite"));
    }
    void TearDown() override {
        engine::KeyValueStore::Close();
        engine::RemoteConfigStore::Instance().Clear();
        engine::TextResources::SetRoot(_previousRoot);
    }

    void WriteLocal(const engine::Json& document) { WriteLocalText(document.dump()); }
    void WriteLocalText(const std::string& text) {
        ASSERT_TRUE(engine::WriteTextFileAtomically(dir.File("serverconfig.json"), text));
    }
    void SetRemote(const engine::Json& document) { SetRemoteText(document.dump()); }
    void SetRemoteText(std::string text) {
        engine::RemoteConfigStore::Instance().Set("levels_config", std::move(text));
    }

    // Product numbers of the fixtures go up to a few thousand; a list that long keeps them unwrapped.
    JsonConfigAdaptor MakeAdaptor(int productCount = 5000) {
        return JsonConfigAdaptor(Products(productCount), {{"s0", "p0"}, {"s1", "p1"}, {"s2", "p2"}});
    }
    ConfigHandler MakeHandler(int productCount = 5000) { return ConfigHandler(MakeAdaptor(productCount)); }

    testing_support::TempDir dir;

private:
    std::string _previousRoot;
};

} // namespace catalogue_test
