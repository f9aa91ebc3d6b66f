// The levels document in use: read once when the level scene is created (the remote "levels_config", or
// the shipped "serverconfig" when the remote one is missing, unreadable or meant for a newer build), with
// the lists derived from it and a fresh LevelConfig for any day and level.
#pragma once

#include "game/config/CustomerData.h"
#include "game/config/JsonRoot.h"
#include "game/config/KeyConfig.h"
#include "game/config/LevelConfig.h"
#include "game/config/LevelValidator.h"
#include "game/config/UnlockCategoryData.h"
#include "game/config/UnlockSprite.h"
#include "game/store/ProductCatalogue.h"

#include <optional>
#include <string>
#include <vector>

// Whether building a level replaces the adaptor's customer list (levels built only to be looked at don't).
enum class CustomerListUpdate { Replace, Keep };

class JsonConfigAdaptor {
public:
    // Reads the document and derives the unlock list, the chest keys and the drawer's starting counts.
    // `productsById` and `unlockSprites` are the scene's lists that product and category numbers index.
    JsonConfigAdaptor(std::vector<ProductTemplate> productsById, std::vector<UnlockSprite> unlockSprites);

    // False when neither document could be read: the game then has no catalogue.
    bool HasDocument() const { return !_jsonRoot.Days.empty(); }
    const JsonRoot& Root() const { return _jsonRoot; }

    // The document has at least `day` days and that day at least `level` levels (both 1-based).
    bool HasConfig(int day, int level) const;
    // A new record for the level; day and level wrap around (day 12 of ten days is day 2). An empty record
    // when there is no document. The level as written, whether or not it can be played.
    LevelConfig GetGameConfig(int day, int level, CustomerListUpdate customers = CustomerListUpdate::Replace);
    // GetGameConfig for play: a level that cannot be played as written (LevelValidator::FindUnplayable) is
    // logged once and replaced by the shipped document's level, or else by a plain sale of its product.
    LevelConfig GetPlayableConfig(int day, int level);
    // A level for play past the document's last day: a random earlier level whose price is at least
    // "random_level_price", made playable like GetPlayableConfig. Draws from engine::Random, so seeding it
    // repeats the choice.
    LevelConfig GetRandomConfig();
    int GetDaysCount() const { return static_cast<int>(_jsonRoot.Days.size()); }
    // Levels of that day (wrapping around like GetGameConfig); 0 without a document.
    int GetLevelsCount(int day) const;
    // The sum of the day's prices, summed as doubles and then made exact.
    engine::Decimal GetTotalOnDay(int day) const;

    const std::vector<UnlockCategoryData>& GetUnlockData() const { return _unlockCategoryList; }
    // Ten counts in drawer slot order: banknotes 1, 5, 10, 20, 50, then coins 0.01, 0.05, 0.1, 0.25, 0.5.
    const std::vector<int>& GetInitialMoneyCount() const { return _initialMoneyCounts; }
    // Who may come to the counter on the level built last; never empty.
    const std::vector<CustomerData>& GetLevelCustomers() const { return _levelCustomers; }
    // Every chest key of the document, in play order (random days have none).
    const std::vector<KeyConfig>& GetChestKeys() const { return _chestKeys; }

    // Builds a level record from one document level, without the customer list. A thief level keeps
    // its product number as written here; GetGameConfig applies the thief's product rule to the document.
    static LevelConfig CreateLevelConfig(const levels_json::Level& level,
                                         const std::vector<ProductTemplate>& productsById);
    // The customer list of a level's Customers text: one RandomAll for an empty text, else an entry per
    // id, "adult" or "kid" (other entries are skipped, so the list can be empty).
    static std::vector<CustomerData> ReadCustomers(std::string_view customers);

private:
    void ReadConfig();
    void CreateUnlockData();
    void CreateChestKeyConfig();
    void CreateRegisterMoneyCounts();
    void CreateCostumerConfig(const std::string& customers);
    // `config` built from the document's (day, level), or what is played instead when it cannot be played.
    LevelConfig MakePlayable(int day, int level, LevelConfig config);
    LevelConfig ReplaceUnplayable(int day, int level, const levels_json::Level& record,
                                  const LevelConfig& config, const LevelProblem& problem);
    // Index of day `day` (1-based) after wrapping around; the document must have days.
    std::size_t DayIndex(int day) const;

    std::vector<ProductTemplate> _productsById;
    std::vector<UnlockSprite> _unlockSprites;
    JsonRoot _jsonRoot;
    bool _isShippedDocument = false;
    // The shipped document, read when a level of a remote one cannot be played.
    std::optional<JsonRoot> _shippedRoot;
    std::vector<UnlockCategoryData> _unlockCategoryList;
    std::vector<KeyConfig> _chestKeys;
    std::vector<int> _initialMoneyCounts;
    std::vector<CustomerData> _levelCustomers{CustomerData{}};
};
