// Reading the levels document and building level records from it.
#include "game/config/JsonConfigAdaptor.h"

#include "BuildInfo.h"
#include "game/config/DocumentText.h"
#include "game/config/GameVersion.h"
#include "game/config/RemoteConfigAPI.h"
#include "platform/base/Json.h"
#include "platform/base/Log.h"
#include "platform/base/TextResources.h"
#include "platform/engine/Random.h"

#include <charconv>
#include <cmath>
#include <cstdint>
#include <fmt/format.h>
#include <set>
#include <utility>

using engine::Decimal;
using engine::Log;

namespace {

// Chooses a levels document, keeps its parsed root and builds level records from it on request.
// Construction reads the remote text or the local resource first, because the unlocks, chest keys
// and starting cash are derived from the root. A level request wraps its day and level numbers
// into the root and fills a record through CreateLevelConfig. The playable requests then pass that
// record to LevelValidator, and a level with problems is replaced by the shipped document's level
// or by a plain cash sale. Without a document the root stays empty and level requests return
// default records.
constexpr std::string_view kLocalDocument = "serverconfig";
constexpr std::string_view kDefaultMinimumVersion = "1.0";
// Thresholds the document's doubles are compared with: the single-precision value of 0.01 (0.0099999998).
constexpr double kSmallestAmount = static_cast<double>(0.01f);
// The limit makes the draw end even when no level reaches the minimum price.
constexpr int kRandomLevelTries = 15;

// (value - 1) modulo count, never negative.
std::size_t WrapIndex(long long value, std::size_t count) {
    // In C++ the remainder of a negative number is negative, hence the added size and second
    // remainder. With a count of 7, the value 8 gives 0, 0 gives 6 and -1 gives 5. The count must
    // not be zero, so callers rule out empty lists first.
    const auto size = static_cast<long long>(count);
    return static_cast<std::size_t>(((value - 1) % size + size) % size);
}

// The price as the level record keeps it: en-US text of at most 15 significant digits (2.99 stays 2.99).
std::string PriceText(double price) {
    return fmt::format("{:.15g}", price);
}

std::optional<ProductTemplate> ProductFor(int number, const std::vector<ProductTemplate>& productsById) {
    // Number 0 means no product. Other numbers wrap round the list: with 12 products, 13 gives the
    // first one again.
    if (number == 0 || productsById.empty())
        return std::nullopt;
    return productsById[WrapIndex(number, productsById.size())];
}

// A usable document has days, and every day has levels: the wrap-around of day and level numbers needs them.
bool IsPlayable(const JsonRoot& root) {
    if (root.Days.empty())
        return false;
    for (const auto& day : root.Days)
        if (day.Levels.empty())
            return false;
    return true;
}

std::optional<JsonRoot> ParseDocument(std::string_view text, std::string& error) {
    // Every scene load reads the same document: the last one parsed is kept, with its outcome.
    static std::string parsedText;
    static std::optional<JsonRoot> parsed;
    static std::string parseError;
    static bool any = false;
    // The flag is needed because a first text that is empty would equal the still empty parsedText
    // and pass for one already parsed. Failures are remembered as well, and the caller gets a
    // copy, so changes to its root do not reach the kept one.
    if (any && text == parsedText) {
        if (!parsed)
            error = parseError;
        return parsed;
    }
    any = true;
    parsedText = text;
    // Clearing the old result first means that a failure below is remembered as a failure, not as
    // the previous document.
    parsed.reset();
    const auto json = engine::ParseJson(text, &error);
    if (!json) {
        parseError = error;
        return std::nullopt;
    }
    JsonRoot root = engine::FromJson<JsonRoot>(*json);
    if (!IsPlayable(root)) {
        error = "the levels document has no days, or a day without levels";
        parseError = error;
        return std::nullopt;
    }
    parsed = std::move(root);
    return parsed;
}

std::optional<JsonRoot> ReadLocalDocument() {
    // This message stands for a resource that cannot be loaded; once there is text, ParseDocument
    // can replace it with its own reason.
    std::string error = fmt::format("The text resource \"{}\" cannot be loaded.", kLocalDocument);
    std::optional<JsonRoot> root;
    if (const auto text = engine::TextResources::Load(kLocalDocument))
        root = ParseDocument(*text, error);
    if (!root) {
        Log::Error(error);
        Log::Error("No local config found for game!");
    }
    return root;
}

// A cash sale of the level's product (product 1 when it has none) that can always be played: its price
// rounded to cents and kept within reason, paid with the fewest banknotes that cover it.
LevelConfig PlainSale(const levels_json::Level& record, const LevelConfig& config,
                      const std::vector<ProductTemplate>& productsById) {
    constexpr double kFallbackPrice = 5;
    constexpr double kHighestPlainPrice = 500;
    LevelConfig sale;
    sale.product = config.product ? config.product : ProductFor(1, productsById);
    const double written = record.Price;
    // A price that is not finite or lies outside 0.01 to 500 becomes 5. The upper limit also keeps
    // the payment at ten fifties or fewer.
    const double price =
        std::isfinite(written) && written >= 0.01 && written <= kHighestPlainPrice ? written : kFallbackPrice;
    const Decimal cent = Decimal::Parse("0.01");
    const Decimal exact =
        Decimal::Max(Decimal::Round(Decimal::FromDouble(price), 2, Decimal::Midpoint::AwayFromZero), cent);
    sale.productPrice = exact.ToString("0.00");
    // Fifties for the most of it, then the smallest banknote that covers the rest.
    const Decimal fifty(50);
    // A price of 63.20 gives one fifty and a rest of 13.20, which a single twenty covers: "1x50"
    // and "1x20". A price of 100.00 gives "2x50" and no rest.
    const long long fifties = Decimal::Truncate(exact / fifty).ToInt64();
    if (fifties > 0)
        sale.payments.push_back(fmt::format("{}x50", fifties));
    const Decimal rest = exact - fifty * Decimal(fifties);
    // The rest is below 50 here, so one of the listed notes covers it; their rising order makes
    // the first match the smallest.
    if (rest > Decimal::Zero())
        for (int note : {1, 5, 10, 20, 50})
            if (Decimal(note) >= rest) {
                sale.payments.push_back(fmt::format("1x{}", note));
                break;
            }
    return sale;
}

} // namespace

JsonConfigAdaptor::JsonConfigAdaptor(std::vector<ProductTemplate> productsById,
                                     std::vector<UnlockSprite> unlockSprites)
    : _productsById(std::move(productsById)), _unlockSprites(std::move(unlockSprites)) {
    ReadConfig();
    CreateUnlockData();
    CreateChestKeyConfig();
    CreateRegisterMoneyCounts();
}

void JsonConfigAdaptor::ReadConfig() {
    std::optional<JsonRoot> document;
    bool isLocal = false;
    const std::string remote = RemoteConfigAPI::LevelsConfig();
    if (!remote.empty()) {
        std::string error;
        document = ParseDocument(remote, error);
        if (!document) {
            Log::Info(error);
            Log::Error("Could not parse remote config!");
        }
    }
    // This is reached both without a remote text and with one that could not be parsed.
    if (!document) {
        document = ReadLocalDocument();
        isLocal = true;
    }
    // The root keeps its default empty state, which the query methods check for with HasDocument.
    if (!document)
        return;

    bool usedLocal = false;
    const std::string minimumText =
        document->MinimumVersion.empty() ? std::string(kDefaultMinimumVersion) : document->MinimumVersion;
    const auto minimum = GameVersion::Parse(minimumText);
    // If the build's own version cannot be read, no comparison is made and a document with a
    // readable minimum stays in use. A build 1.1.9 is older than a minimum of 1.2, and so is a
    // build 1.2 compared with 1.2.0, because a missing part ranks lower.
    const auto build = GameVersion::Parse(engine::build::kVersion);
    if (!minimum && !isLocal) {
        // Nobody can tell which builds an unreadable version was meant for; the shipped document is safe.
        Log::Warning("The remote levels document's MinimumVersion \"{}\" cannot be read, using local config.",
                     minimumText);
        document = ReadLocalDocument();
        usedLocal = true;
    } else if (minimum && build && *build < *minimum) {
        // The shipped document is used whatever its own MinimumVersion.
        Log::Info("Build version is older than remote, using local config.");
        if (!isLocal) {
            document = ReadLocalDocument();
            usedLocal = true;
        }
    }
    // Reading the local document in place of the remote one can fail; the root then stays empty,
    // as the remote document has already been given up.
    if (document)
        _jsonRoot = std::move(*document);
    // ReplaceUnplayable consults this: when the levels already come from the shipped document,
    // looking there for a replacement would find the same level.
    _isShippedDocument = isLocal || usedLocal;
}

void JsonConfigAdaptor::CreateUnlockData() {
    _unlockCategoryList.clear();
    for (const auto& unlock : _jsonRoot.Unlocks) {
        UnlockCategoryData data;
        // The number is taken over unchecked; for one outside the enumeration ItemCategoryName
        // gives an empty name.
        data.category = static_cast<ItemCategory>(unlock.Category);
        data.requiredSale = unlock.RequiredSale;
        if (!_unlockSprites.empty()) {
            // Categories count from 0 while WrapIndex expects numbers from 1, hence the added one,
            // in long long so that the largest int does not overflow. With nine sprites, category
            // 8 reads index 8 and category 9 starts again at 0.
            const UnlockSprite& sprites =
                _unlockSprites[WrapIndex(1LL + unlock.Category, _unlockSprites.size())];
            data.sprite = sprites.sprite;
            data.progressSprite = sprites.progressSprite;
        }
        _unlockCategoryList.push_back(std::move(data));
    }
}

void JsonConfigAdaptor::CreateChestKeyConfig() {
    _chestKeys.clear();
    int dayNumber = 1;
    for (const auto& day : _jsonRoot.Days) {
        int levelNumber = 1;
        for (const auto& level : day.Levels) {
            // A Key of 0 means that the level has no chest key.
            if (level.Key != 0) {
                KeyConfig key;
                key.day = dayNumber;
                key.level = levelNumber;
                // Banknote slots come first in the drawer: 1, 5, 10, 20, 50. Anything else lands in the
                // first.
                switch (level.Key) {
                case 5:
                    key.registerIndex = 1;
                    break;
                case 10:
                    key.registerIndex = 2;
                    break;
                case 20:
                    key.registerIndex = 3;
                    break;
                case 50:
                    key.registerIndex = 4;
                    break;
                default:
                    key.registerIndex = 0;
                    break;
                }
                _chestKeys.push_back(key);
            }
            // Levels without a key are counted too, so the stored day and level are the same
            // 1-based numbers that HasConfig takes.
            ++levelNumber;
        }
        ++dayNumber;
    }
}

void JsonConfigAdaptor::CreateRegisterMoneyCounts() {
    if (!_jsonRoot.InitialCash) {
        // One banknote of each value and five coins of each value.
        _initialMoneyCounts = {1, 1, 1, 1, 1, 5, 5, 5, 5, 5};
        return;
    }
    const auto& cash = *_jsonRoot.InitialCash;
    // The order has to match the slots that CreateChestKeyConfig assigns: a key of 20 has
    // registerIndex 3, which is the place of Dollar20 here.
    _initialMoneyCounts = {cash.Dollar1, cash.Dollar5, cash.Dollar10, cash.Dollar20, cash.Dollar50,
                           cash.Cent1,   cash.Cent5,   cash.Cent10,   cash.Cent25,   cash.Cent50};
    // A drawer cannot hold fewer than no pieces.
    for (int& count : _initialMoneyCounts)
        count = std::max(count, 0);
}

std::vector<CustomerData> JsonConfigAdaptor::ReadCustomers(std::string_view customers) {
    // A blank text gives one default entry, which lets anyone come.
    if (TrimSpaces(customers).empty())
        return {CustomerData{}};
    std::vector<CustomerData> list;
    // Unknown entries are dropped: "kid, 7,x" gives a random kid and customer 7. A list of nothing
    // but unknown entries comes back empty, which CreateCostumerConfig handles.
    for (const std::string& text : SplitAtCommas(customers)) {
        std::string_view entry = TrimSpaces(text);
        int id = 0;
        // from_chars stops at the first character that is not part of the number, so the end is
        // compared as well; otherwise "7a" would pass as customer 7.
        const auto [end, error] = std::from_chars(entry.data(), entry.data() + entry.size(), id);
        if (!entry.empty() && error == std::errc() && end == entry.data() + entry.size())
            list.push_back({CustomerType::IdBased, id});
        else if (entry == "adult")
            list.push_back({CustomerType::RandomAdult, 0});
        else if (entry == "kid")
            list.push_back({CustomerType::RandomKid, 0});
    }
    return list;
}

void JsonConfigAdaptor::CreateCostumerConfig(const std::string& customers) {
    _levelCustomers = ReadCustomers(customers);
    // The counter needs somebody at it: a list of nothing but unknown entries brings anyone.
    if (_levelCustomers.empty()) {
        Log::Warning("No customer of \"{}\" is an id, adult or kid; anyone may come.", customers);
        _levelCustomers.push_back(CustomerData{});
    }
}

std::size_t JsonConfigAdaptor::DayIndex(int day) const {
    return WrapIndex(day, _jsonRoot.Days.size());
}

bool JsonConfigAdaptor::HasConfig(int day, int level) const {
    // Numbers are not wrapped here, unlike in the getters. That is how ConfigHandler tells a day
    // past the document, which gets random levels, from one that is written in it.
    if (day < 1 || level < 1 || day > GetDaysCount())
        return false;
    return static_cast<std::size_t>(level) <= _jsonRoot.Days[static_cast<std::size_t>(day - 1)].Levels.size();
}

int JsonConfigAdaptor::GetLevelsCount(int day) const {
    if (!HasDocument())
        return 0;
    // The day wraps round: in a document of ten days, day 11 has as many levels as day 1.
    return static_cast<int>(_jsonRoot.Days[DayIndex(day)].Levels.size());
}

Decimal JsonConfigAdaptor::GetTotalOnDay(int day) const {
    if (!HasDocument())
        return {};
    double total = 0;
    for (const auto& level : _jsonRoot.Days[DayIndex(day)].Levels)
        total += level.Price;
    // The prices are summed as doubles and converted once, so a total too large for Decimal shows
    // up only here and counts as 0.
    try {
        return Decimal::FromDouble(total);
    } catch (const engine::DecimalOverflow&) {
        Log::Error("The prices of day {} add up to {}, which is no amount of money.", day, total);
        return {};
    }
}

LevelConfig JsonConfigAdaptor::CreateLevelConfig(const levels_json::Level& level,
                                                 const std::vector<ProductTemplate>& productsById) {
    LevelConfig config;
    config.isPayingWithCard = level.Card;
    config.requiresBarcodeScan = level.Barcode;
    config.hasProductAlarm = level.Alarm;
    config.isVIPCustomer = level.VIPCustomer;
    config.timeLimit = level.TimeLimit;
    config.productPrice = PriceText(level.Price);

    // A total written as 0.01 still makes a scale level, because the double 0.01 lies just above
    // the single-precision threshold.
    const bool isScaleLevel = level.Scale && level.Scale->Total > kSmallestAmount;
    if (isScaleLevel) {
        // Product 10003 gives 3, which is Mango. The subtraction is done in long long because a
        // very low product number would overflow an int; a result that does not fit an int becomes
        // -1, which is no fruit type.
        const long long fruit = static_cast<long long>(level.Product) - kFruitProductBase;
        config.scaleLevelConfig = ScaleLevelConfig{
            static_cast<FruitType>(std::in_range<int>(fruit) ? static_cast<int>(fruit) : -1),
            static_cast<float>(level.Scale->PerPiece), static_cast<float>(level.Scale->Total)};
    }
    // A Cost of 0 switches the rush hour off even when the document has an entry for it.
    if (level.RushHour && level.RushHour->Cost != 0) {
        RushHourConfig rush{level.RushHour->Cost, level.RushHour->Reward, level.RushHour->Duration, {}};
        for (const auto& item : level.RushHour->Levels) {
            LevelConfig sale;
            sale.productPrice = PriceText(item.Price);
            sale.requiresBarcodeScan = item.Barcode;
            sale.product = ProductFor(item.Product, productsById);
            rush.RushHourLevelConfigs.push_back(std::move(sale));
        }
        config.rushHourConfig = std::move(rush);
    }
    // A Duration or Fruit of 0 leaves the fruit mini-game out of the level.
    if (level.FruitsMechanic && level.FruitsMechanic->Duration != 0 && level.FruitsMechanic->Fruit != 0) {
        const auto& fruits = *level.FruitsMechanic;
        config.fruitsMechanicConfig = FruitsMechanicConfig{fruits.Duration, fruits.Reward, fruits.Fruit};
    }
    // The theft part is set on scale levels as well, but their product stays empty, since their
    // Product number stands for a fruit and not for an entry of the product list.
    const bool isThiefLevel = level.Theft && level.Theft->MoneyDemand > kSmallestAmount;
    if (isThiefLevel)
        config.theftConfig = level.Theft;
    // The thief always carries product 1.
    if (!isScaleLevel)
        config.product = ProductFor(isThiefLevel ? 1 : level.Product, productsById);
    // The check matters because SplitAtCommas turns an empty text into one empty piece, which
    // would end up as a payment.
    if (!level.CashPayment.empty())
        config.payments = SplitAtCommas(level.CashPayment);
    return config;
}

LevelConfig JsonConfigAdaptor::GetGameConfig(int day, int level, CustomerListUpdate customers) {
    if (!HasDocument())
        return {};
    auto& levels = _jsonRoot.Days[DayIndex(day)].Levels;
    // The reference is not const because a thief level's record is changed below, so the change
    // lasts as long as the root does.
    auto& record = levels[WrapIndex(level, levels.size())];
    LevelConfig config = CreateLevelConfig(record, _productsById);
    // Every later build of a thief level sees product 1 too.
    if (config.theftConfig)
        record.Product = 1;
    // Replace makes this level's customers the current list. Callers that only look at other
    // levels pass Keep, or the list would no longer belong to the level in play.
    if (customers == CustomerListUpdate::Replace)
        CreateCostumerConfig(record.Customers);
    return config;
}

LevelConfig JsonConfigAdaptor::GetPlayableConfig(int day, int level) {
    return MakePlayable(day, level, GetGameConfig(day, level));
}

LevelConfig JsonConfigAdaptor::MakePlayable(int day, int level, LevelConfig config) {
    if (!HasDocument())
        return config;
    const auto& levels = _jsonRoot.Days[DayIndex(day)].Levels;
    // The indices wrap as in GetGameConfig, so the record is the one the config was built from,
    // provided the caller passes the same day and level to both.
    const levels_json::Level& record = levels[WrapIndex(level, levels.size())];
    if (const auto problems = LevelValidator::FindUnplayable(record, config); !problems.empty())
        return ReplaceUnplayable(day, level, record, config, problems.front());
    return config;
}

LevelConfig JsonConfigAdaptor::ReplaceUnplayable(int day, int level, const levels_json::Level& record,
                                                 const LevelConfig& config, const LevelProblem& problem) {
    std::string instead;
    std::optional<LevelConfig> replacement;
    if (!_isShippedDocument) {
        // The shipped document is read at most once per adaptor. A failed read is kept as an empty
        // root, so later bad levels do not try again.
        if (!_shippedRoot)
            _shippedRoot = ReadLocalDocument().value_or(JsonRoot{});
        if (!_shippedRoot->Days.empty()) {
            const auto& days = _shippedRoot->Days;
            const auto& levels = days[WrapIndex(day, days.size())].Levels;
            levels_json::Level shipped = levels[WrapIndex(level, levels.size())];
            LevelConfig built = CreateLevelConfig(shipped, _productsById);
            // The shipped level has to pass the same check before it is used. Only the config is
            // swapped: the customer list stays as it was before the replacement.
            if (LevelValidator::FindUnplayable(shipped, built).empty()) {
                replacement = std::move(built);
                instead = "the shipped document's level";
            }
        }
    }
    // The plain sale is the last resort, for a shipped document that is already in use, could not
    // be read or has an unplayable level in this place too.
    if (!replacement) {
        replacement = PlainSale(record, config, _productsById);
        instead = fmt::format("a plain sale of {} for {}", replacement->DescribeProduct(),
                              replacement->productPrice);
    }
    const std::string line =
        fmt::format("Day {} level {} cannot be played as written ({}: {}); playing {} instead.", day, level,
                    problem.field, problem.message, instead);
    // Levels are built more than once per scene (and once per scene): the line is written once per run. A
    // run that meets more bad levels than any document holds starts the list again rather than grow it.
    constexpr std::size_t kRememberedLines = 1000;
    static std::set<std::string> logged;
    if (logged.size() >= kRememberedLines)
        logged.clear();
    // insert reports whether the line is new, so a repeated problem with the same replacement is
    // not logged again.
    if (logged.insert(line).second)
        Log::Warning(line);
    return std::move(*replacement);
}

LevelConfig JsonConfigAdaptor::GetRandomConfig() {
    if (!HasDocument())
        return {};
    // The last day, and the last level of each day, are never drawn (unless there is only one).
    const Decimal minimumPrice(RemoteConfigAPI::MinimumRandomLevelPrice());
    LevelConfig config;
    int day = 1, level = 1;
    for (int attempt = 0; attempt < kRandomLevelTries; ++attempt) {
        // The upper bound is not drawn: ten days give 1 to 9.
        day = engine::Random::Range(1, GetDaysCount());
        level = engine::Random::Range(1, GetLevelsCount(day));
        config = GetGameConfig(day, level);
        // If all fifteen draws stay below the minimum, the loop ends with the last one, and that
        // level is used despite its price.
        if (config.price() >= minimumPrice)
            break;
    }
    // Only the level finally chosen is checked for problems. A replacement's price is not compared
    // with the minimum again, so it can be lower.
    return MakePlayable(day, level, std::move(config));
}
