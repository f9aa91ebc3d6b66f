// Checking a levels document level by level, the way the game will read it.
//
// [SECTION] Field types
// [SECTION] One level
// [SECTION] The document
#include "game/config/LevelValidator.h"

#include "game/config/DocumentText.h"
#include "game/config/FruitType.h"
#include "game/config/GameVersion.h"
#include "game/config/JsonConfigAdaptor.h"
#include "game/config/JsonRoot.h"

#include <array>
#include <cmath>
#include <fmt/format.h>
#include <functional>
#include <span>
#include <utility>

using engine::Decimal;
using engine::Json;

namespace {

constexpr std::string_view kDocumentName = "<document>";
// The scale counts a weight as matched within this margin.
constexpr double kScaleTolerance = 0.05;

//-----------------------------------------------------------------------------
// [SECTION] Field types
//-----------------------------------------------------------------------------

// A mistyped field reads as zero without a word, so its type is checked before anything else.
enum class Kind { Integer, Number, Boolean, String, Object, Array };

struct Field {
    std::string_view name;
    Kind kind;
};

constexpr std::array kRootFields = {Field{"MinimumVersion", Kind::String}, Field{"InitialCash", Kind::Object},
                                    Field{"Days", Kind::Array}, Field{"Unlocks", Kind::Array}};
constexpr std::array kLevelFields = {
    Field{"Product", Kind::Integer},    Field{"Price", Kind::Number},
    Field{"CashPayment", Kind::String}, Field{"Barcode", Kind::Boolean},
    Field{"Card", Kind::Boolean},       Field{"Scale", Kind::Object},
    Field{"RushHour", Kind::Object},    Field{"FruitsMechanic", Kind::Object},
    Field{"Key", Kind::Integer},        Field{"TimeLimit", Kind::Integer},
    Field{"Alarm", Kind::Boolean},      Field{"VIPCustomer", Kind::Boolean},
    Field{"Theft", Kind::Object},       Field{"Customers", Kind::String}};
constexpr std::array kScaleFields = {Field{"PerPiece", Kind::Number}, Field{"Total", Kind::Number}};
constexpr std::array kRushHourFields = {Field{"Cost", Kind::Integer}, Field{"Reward", Kind::Integer},
                                        Field{"Duration", Kind::Integer}, Field{"Levels", Kind::Array}};
constexpr std::array kRushHourLevelFields = {Field{"Product", Kind::Integer}, Field{"Price", Kind::Number},
                                             Field{"Barcode", Kind::Boolean}};
constexpr std::array kFruitsFields = {Field{"Duration", Kind::Integer}, Field{"Reward", Kind::Integer},
                                      Field{"Fruit", Kind::Integer}};
constexpr std::array kTheftFields = {Field{"MoneyDemand", Kind::Number}, Field{"FingerPeriod", Kind::Number}};
constexpr std::array kUnlockFields = {Field{"RequiredSale", Kind::Integer}, Field{"Category", Kind::Integer}};
constexpr std::array kInitialCashFields = {
    Field{"Cent1", Kind::Integer},   Field{"Cent5", Kind::Integer},    Field{"Cent10", Kind::Integer},
    Field{"Cent25", Kind::Integer},  Field{"Cent50", Kind::Integer},   Field{"Dollar1", Kind::Integer},
    Field{"Dollar5", Kind::Integer}, Field{"Dollar10", Kind::Integer}, Field{"Dollar20", Kind::Integer},
    Field{"Dollar50", Kind::Integer}};

bool HasKind(const Json& value, Kind kind) {
    switch (kind) {
    case Kind::Integer:
        if (value.is_number_unsigned())
            return std::in_range<int>(value.get<std::uint64_t>());
        return value.is_number_integer() && std::in_range<int>(value.get<std::int64_t>());
    case Kind::Number:
        return value.is_number();
    case Kind::Boolean:
        return value.is_boolean();
    case Kind::String:
        return value.is_string();
    case Kind::Object:
        return value.is_object();
    case Kind::Array:
        return value.is_array();
    }
    return false;
}

std::string_view KindName(Kind kind) {
    switch (kind) {
    case Kind::Integer:
        return "a whole number";
    case Kind::Number:
        return "a number";
    case Kind::Boolean:
        return "true or false";
    case Kind::String:
        return "a text";
    case Kind::Object:
        return "an object";
    case Kind::Array:
        return "a list";
    }
    return "";
}

// Reports every field of `object` whose value has the wrong type (it would be read as 0, false or nothing).
using ReportFunction = std::function<void(const std::string&)>;

void CheckFields(const Json& object, std::span<const Field> fields, std::string_view where,
                 const ReportFunction& report) {
    if (!object.is_object())
        return;
    for (const Field& field : fields) {
        const auto it = object.find(field.name);
        if (it != object.end() && !HasKind(*it, field.kind))
            report(fmt::format("{}{} should be {}, not {}", where, field.name, KindName(field.kind),
                               it->dump()));
    }
}

const Json& Member(const Json& object, std::string_view name) {
    static const Json kNull;
    if (!object.is_object())
        return kNull;
    const auto it = object.find(name);
    return it == object.end() ? kNull : *it;
}

//-----------------------------------------------------------------------------
// [SECTION] One level
//-----------------------------------------------------------------------------

bool IsBanknoteSlot(int value) {
    return value == 1 || value == 5 || value == 10 || value == 20 || value == 50;
}

bool IsWholeCents(const Decimal& amount) {
    return Decimal::Round(amount, 2) == amount;
}

constexpr std::string_view kPaymentField = "CashPayment";

// The problem of a price as the document writes it, if any: the game reads it back as exact cents.
std::optional<std::string> PriceProblem(double price, std::string_view what) {
    const std::string text = fmt::format("{:.15g}", price);
    if (price < 0)
        return fmt::format("{} {} is negative", what, text);
    if (!std::isfinite(price) || price > LevelValidator::MaxPrice)
        return fmt::format("{} {} is beyond the largest price of {}", what, text, LevelValidator::MaxPrice);
    const auto exact = Decimal::TryParse(text);
    if (!exact)
        return fmt::format("{} {} is no amount of money", what, text);
    if (exact->IsNegative())
        return fmt::format("{} {} is negative", what, exact->ToString());
    if (!IsWholeCents(*exact))
        return fmt::format("{} {} is not in whole cents, so no change can be given", what, exact->ToString());
    return std::nullopt;
}

class LevelCheck {
public:
    LevelCheck(const std::vector<ProductTemplate>& products, int day, int levelNumber,
               std::vector<std::string>& problems)
        : _products(products), _day(day), _levelNumber(levelNumber), _problems(problems) {}

    void Run(const Json& json) {
        const auto level = engine::FromJson<levels_json::Level>(json);
        _config = JsonConfigAdaptor::CreateLevelConfig(level, _products);
        const bool isScaleLevel = _config.scaleLevelConfig.has_value();
        const bool isThiefLevel = _config.theftConfig.has_value();
        const bool productOutOfList = !isScaleLevel && !isThiefLevel && !IsInProductList(level.Product);
        if (productOutOfList && level.Product != 0 && _config.product)
            _config.product->name = fmt::format("#{}", level.Product);

        CheckFields(json, kLevelFields, {}, Reporter());
        CheckFields(Member(json, "Scale"), kScaleFields, "Scale ", Reporter());
        CheckFields(Member(json, "RushHour"), kRushHourFields, "RushHour ", Reporter());
        CheckFields(Member(json, "FruitsMechanic"), kFruitsFields, "FruitsMechanic ", Reporter());
        CheckFields(Member(json, "Theft"), kTheftFields, "Theft ", Reporter());
        const Json& rushLevels = Member(Member(json, "RushHour"), "Levels");
        if (rushLevels.is_array())
            for (std::size_t i = 0; i < rushLevels.size(); ++i)
                CheckFields(rushLevels[i], kRushHourLevelFields, fmt::format("rush hour entry {}: ", i + 1),
                            Reporter());

        if (productOutOfList && level.Product != 0)
            Report(fmt::format("product number {} is not in the product list (1 to {})", level.Product,
                               _products.size()));
        CheckScale(level);
        CheckRushHour(level);
        CheckFruits(level);
        CheckTheft(level);
        // Payment problems come from the level's own check below.
        for (const LevelProblem& problem : LevelValidator::FindUnplayable(level, _config))
            if (problem.field != kPaymentField)
                Report(problem.message);
        if (level.Card && !level.CashPayment.empty())
            Report("a card payment that also lists cash");
        for (std::string& problem : _config.Validate(_day, _levelNumber))
            _problems.push_back(std::move(problem));
        if (level.Key != 0 && !IsBanknoteSlot(level.Key))
            Report(fmt::format("a chest key on {}, which is not a banknote slot (1, 5, 10, 20 or 50)",
                               level.Key));
        // The key is picked up while giving change.
        const bool givesChange = !level.Card && !isThiefLevel && !_config.IsFruitsMechanicConfig() &&
                                 _config.totalPayment() > _config.price();
        if (level.Key != 0 && !givesChange)
            Report("a chest key on a level where no change is given, so it cannot be picked up");
        CheckCustomers(level.Customers);
    }

private:
    ReportFunction Reporter() {
        return [this](const std::string& message) { Report(message); };
    }
    void Report(const std::string& message) {
        _problems.push_back(LevelConfig::CreateErrorMessage(
            fmt::format("level {}: {}", _levelNumber, message), _config.DescribeProduct(), _day));
    }
    bool IsInProductList(int number) const {
        return number >= 1 && static_cast<std::size_t>(number) <= _products.size();
    }
    void CheckFruitType(long long fruit, std::string_view what) {
        if (!IsFruitType(
                static_cast<int>(std::clamp<long long>(fruit - kFruitProductBase, -1, kFruitTypeCount))))
            Report(fmt::format("{} {} is not {} plus a fruit type of 0 to {}", what, fruit, kFruitProductBase,
                               kFruitTypeCount - 1));
    }

    void CheckScale(const levels_json::Level& level) {
        if (!level.Scale)
            return;
        if (!_config.scaleLevelConfig) {
            Report("a Scale with a Total of 0 is no scale level");
            return;
        }
        CheckFruitType(level.Product, "the weighed product");
        const double perPiece = level.Scale->PerPiece;
        const double total = level.Scale->Total;
        if (!(perPiece > 0) || total / perPiece > LevelValidator::MaxScalePieces)
            return; // cannot be played at all (FindUnplayable)
        const double pieces = std::round(total / perPiece);
        if (std::abs(pieces * perPiece - total) >= kScaleTolerance)
            Report(fmt::format("a Total of {} cannot be weighed with pieces of {}", total, perPiece));
        else if (pieces > kBasketPieceCount)
            Report(fmt::format("a Total of {} needs {} pieces of {}, more than the basket's {}", total,
                               pieces, perPiece, kBasketPieceCount));
    }

    void CheckRushHour(const levels_json::Level& level) {
        if (!level.RushHour)
            return;
        if (level.RushHour->Cost == 0) {
            Report("a RushHour with Cost 0 is ignored");
            return;
        }
        if (level.RushHour->Reward <= 0)
            Report("a rush hour without a Reward is played as an ordinary sale");
        for (std::size_t i = 0; i < level.RushHour->Levels.size(); ++i) {
            const auto& entry = level.RushHour->Levels[i];
            if (!IsInProductList(entry.Product))
                Report(
                    fmt::format("rush hour entry {}: product number {} is not in the product list (1 to {})",
                                i + 1, entry.Product, _products.size()));
        }
    }

    void CheckFruits(const levels_json::Level& level) {
        if (!level.FruitsMechanic)
            return;
        if (!_config.fruitsMechanicConfig) {
            Report("a FruitsMechanic needs both a Duration and a Fruit");
            return;
        }
        CheckFruitType(level.FruitsMechanic->Fruit, "the mini-game's Fruit");
    }

    void CheckTheft(const levels_json::Level& level) {
        if (!level.Theft)
            return;
        if (!_config.theftConfig) {
            Report("a Theft with a MoneyDemand below 0.01 is no thief level");
            return;
        }
        if (level.Theft->MoneyDemand > 1)
            Report(fmt::format("the thief demands {} of the drawer's banknotes; at most 1 is possible",
                               level.Theft->MoneyDemand));
        if (level.Theft->FingerPeriod <= 0)
            Report("the alarm button's hand needs a FingerPeriod above 0");
    }

    void CheckCustomers(const std::string& customers) {
        if (customers.empty())
            return;
        for (const std::string& entry : SplitAtCommas(customers))
            if (TrimSpaces(entry).empty() || JsonConfigAdaptor::ReadCustomers(entry).empty())
                Report(fmt::format("the customer \"{}\" is not an id, adult or kid", entry));
    }

    const std::vector<ProductTemplate>& _products;
    int _day = 0;
    int _levelNumber = 0;
    std::vector<std::string>& _problems;
    LevelConfig _config;
};

//-----------------------------------------------------------------------------
// [SECTION] The document
//-----------------------------------------------------------------------------

template <class Report>
void CheckUnlocks(const JsonRoot& root, Report&& report) {
    int previous = 0;
    std::array<bool, kItemCategoryCount> seen{};
    for (std::size_t i = 0; i < root.Unlocks.size(); ++i) {
        const auto& unlock = root.Unlocks[i];
        const std::string name =
            IsItemCategory(unlock.Category)
                ? std::string(ItemCategoryName(static_cast<ItemCategory>(unlock.Category)))
                : fmt::format("category {}", unlock.Category);
        if (!IsItemCategory(unlock.Category))
            report(name, fmt::format("unlock {}: the category is not one of 0 to {}", i + 1,
                                     kItemCategoryCount - 1));
        else if (seen[static_cast<std::size_t>(unlock.Category)])
            report(name, fmt::format("unlock {}: the category unlocks a second time", i + 1));
        else
            seen[static_cast<std::size_t>(unlock.Category)] = true;
        if (unlock.RequiredSale < 1)
            report(name, fmt::format("unlock {}: a RequiredSale of {} is never reached", i + 1,
                                     unlock.RequiredSale));
        else if (unlock.RequiredSale <= previous)
            report(name, fmt::format("unlock {}: unlock thresholds out of order ({} after {})", i + 1,
                                     unlock.RequiredSale, previous));
        previous = std::max(previous, unlock.RequiredSale);
    }
}

} // namespace

std::vector<LevelProblem> LevelValidator::FindUnplayable(const levels_json::Level& level,
                                                         const LevelConfig& config) {
    std::vector<LevelProblem> problems;
    auto add = [&](std::string field, std::string message) {
        problems.push_back({std::move(field), std::move(message)});
    };
    if (config.rushHourConfig) {
        const auto& rush = *level.RushHour;
        if (rush.Levels.size() > static_cast<std::size_t>(MaxRushHourSales))
            add("RushHour.Levels",
                fmt::format("a rush hour of {} sales; at most {}", rush.Levels.size(), MaxRushHourSales));
        // Nothing to sell: its price would be 0 and its countdown would guard nothing.
        if (rush.Levels.empty())
            add("RushHour.Levels", "a rush hour without entries");
        if (rush.Duration <= 0)
            add("RushHour.Duration", "a rush hour needs a Duration above 0 seconds");
        for (std::size_t i = 0; i < rush.Levels.size(); ++i)
            if (auto problem =
                    PriceProblem(rush.Levels[i].Price, fmt::format("rush hour entry {}: the price", i + 1)))
                add(fmt::format("RushHour.Levels[{}].Price", i + 1), std::move(*problem));
    }
    const bool pricedByReward = config.fruitsMechanicConfig && config.fruitsMechanicConfig->Reward > 0;
    if (!config.rushHourConfig && !pricedByReward)
        if (auto problem = PriceProblem(level.Price, "the price"))
            add("Price", std::move(*problem));
    if (pricedByReward && config.fruitsMechanicConfig->Reward > MaxPrice)
        add("FruitsMechanic.Reward", fmt::format("a Reward of {} is beyond the largest price of {}",
                                                 config.fruitsMechanicConfig->Reward, MaxPrice));
    if (config.fruitsMechanicConfig && config.fruitsMechanicConfig->Duration < 0)
        add("FruitsMechanic.Duration",
            fmt::format("a negative Duration of {}", config.fruitsMechanicConfig->Duration));
    if (config.scaleLevelConfig) {
        const double perPiece = level.Scale->PerPiece;
        const double total = level.Scale->Total;
        if (!(perPiece > 0) || !std::isfinite(perPiece))
            add("Scale.PerPiece", "the scale's pieces weigh nothing (PerPiece)");
        else if (!std::isfinite(total) || total / perPiece > MaxScalePieces)
            add("Scale.Total", fmt::format("a Total of {} needs more than {} pieces of {}", total,
                                           MaxScalePieces, perPiece));
    }
    if (level.TimeLimit < 0)
        add("TimeLimit", fmt::format("a negative TimeLimit of {}", level.TimeLimit));
    for (const PaymentProblem& problem : config.PaymentProblems())
        if (problem.blocksPlay)
            add(std::string(kPaymentField), problem.message);
    return problems;
}

LevelValidator::LevelValidator(std::vector<ProductTemplate> productsById)
    : _productsById(std::move(productsById)) {}

LevelValidation LevelValidator::Validate(const Json& document) const {
    LevelValidation result;
    auto report = [&result](std::string_view name, const std::string& message) {
        result.problems.push_back(LevelConfig::CreateErrorMessage(message, name, 0));
    };
    if (!document.is_object()) {
        report(kDocumentName, "the levels document is not a JSON object");
        return result;
    }
    CheckFields(document, kRootFields, {},
                [&](const std::string& message) { report(kDocumentName, message); });
    CheckFields(Member(document, "InitialCash"), kInitialCashFields, "InitialCash ",
                [&](const std::string& message) { report(kDocumentName, message); });
    const Json& unlocks = Member(document, "Unlocks");
    if (unlocks.is_array())
        for (std::size_t i = 0; i < unlocks.size(); ++i)
            CheckFields(unlocks[i], kUnlockFields, fmt::format("unlock {}: ", i + 1),
                        [&](const std::string& message) { report(kDocumentName, message); });
    const auto root = engine::FromJson<JsonRoot>(document);

    if (document.contains("MinimumVersion") && !GameVersion::Parse(root.MinimumVersion))
        report(kDocumentName, fmt::format("MinimumVersion \"{}\" is not two to four dot-separated numbers",
                                          root.MinimumVersion));
    if (root.InitialCash) {
        const auto& cash = *root.InitialCash;
        for (int count : {cash.Cent1, cash.Cent5, cash.Cent10, cash.Cent25, cash.Cent50, cash.Dollar1,
                          cash.Dollar5, cash.Dollar10, cash.Dollar20, cash.Dollar50})
            if (count < 0) {
                report(kDocumentName, "InitialCash has a negative count");
                break;
            }
    }
    if (root.Days.empty())
        report(kDocumentName, "the levels document has no days");

    const Json& days = Member(document, "Days");
    for (std::size_t d = 0; d < root.Days.size(); ++d) {
        const int dayNumber = static_cast<int>(d) + 1;
        CheckFields(days[d], std::array{Field{"Levels", Kind::Array}}, {}, [&](const std::string& message) {
            result.problems.push_back(LevelConfig::CreateErrorMessage(message, kDocumentName, dayNumber));
        });
        const Json& levels = Member(days[d], "Levels");
        if (root.Days[d].Levels.empty())
            result.problems.push_back(
                LevelConfig::CreateErrorMessage("the day has no levels", kDocumentName, dayNumber));
        for (std::size_t n = 0; n < root.Days[d].Levels.size(); ++n)
            LevelCheck(_productsById, dayNumber, static_cast<int>(n) + 1, result.problems).Run(levels[n]);
        result.levels += static_cast<int>(root.Days[d].Levels.size());
    }
    result.days = static_cast<int>(root.Days.size());
    CheckUnlocks(root, report);
    return result;
}
