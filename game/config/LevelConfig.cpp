// Reading a level's payment and price, and the authoring check of its payment.
#include "game/config/LevelConfig.h"

#include "game/config/DocumentText.h"
#include "game/money/Denominations.h"

#include <charconv>
#include <cstdint>
#include <fmt/format.h>
#include <limits>

using engine::Decimal;

namespace {

// A 16-bit signed count with an optional sign, as the document writes it.
std::optional<int> ReadCount(std::string_view text) {
    text = TrimSpaces(text);
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    std::int16_t value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (text.empty() || error != std::errc() || end != text.data() + text.size())
        return std::nullopt;
    return value;
}

// price() of a rush hour: the quick sales' prices, stopping short of a sum out of range.
Decimal SumOfPrices(const std::vector<LevelConfig>& levels) {
    Decimal sum;
    for (const LevelConfig& level : levels) {
        const auto next = Decimal::TryAdd(sum, level.price());
        if (!next)
            break;
        sum = *next;
    }
    return sum;
}

} // namespace

std::optional<PaymentEntry> LevelConfig::ReadPaymentEntry(std::string_view entry) {
    const auto x = entry.find('x');
    if (x == std::string_view::npos || entry.find('x', x + 1) != std::string_view::npos)
        return std::nullopt;
    const auto count = ReadCount(entry.substr(0, x));
    const auto denomination = Decimal::TryParse(entry.substr(x + 1));
    if (!count || !denomination)
        return std::nullopt;
    return PaymentEntry{*count, *denomination};
}

std::vector<Decimal> LevelConfig::payment() const {
    std::vector<Decimal> pieces;
    Decimal total;
    for (const std::string& text : payments) {
        const auto entry = ReadPaymentEntry(text);
        if (!entry)
            break;
        // An entry whose pieces would take the total out of range cannot be paid either.
        const auto amount = Decimal::TryMultiply(entry->denomination, Decimal(std::max(entry->count, 0)));
        const auto next = amount ? Decimal::TryAdd(total, *amount) : std::nullopt;
        if (!next)
            break;
        total = *next;
        for (int i = 0; i < entry->count; ++i)
            pieces.push_back(entry->denomination);
    }
    return pieces;
}

Decimal LevelConfig::totalPayment() const {
    Decimal total;
    for (const Decimal& piece : payment())
        total += piece;
    return total;
}

Decimal LevelConfig::price() const {
    if (rushHourConfig && rushHourConfig->Cost > 0)
        return SumOfPrices(rushHourConfig->RushHourLevelConfigs);
    if (fruitsMechanicConfig && fruitsMechanicConfig->Reward > 0)
        return Decimal(fruitsMechanicConfig->Reward);
    return Decimal::TryParse(productPrice).value_or(Decimal());
}

bool LevelConfig::IsValidCashUnit(const Decimal& unit) {
    return Denominations::IsDenomination(unit);
}

std::string LevelConfig::CreateErrorMessage(std::string_view errorMessage, std::string_view productName,
                                            int dayIndex) {
    std::string message = fmt::format("Error in product {}", productName);
    if (dayIndex != 0)
        message += fmt::format(" on day {}", dayIndex);
    return message + fmt::format(": {}", errorMessage);
}

std::string LevelConfig::DescribeProduct() const {
    if (theftConfig)
        return "thief";
    if (IsRushHourLevel())
        return "rush hour";
    if (IsFruitsMechanicConfig())
        return "fruit mini-game";
    if (scaleLevelConfig) {
        const int fruit = static_cast<int>(scaleLevelConfig->fruitType);
        return IsFruitType(fruit) ? fmt::format("{} (weighed)", FruitTypeName(scaleLevelConfig->fruitType))
                                  : fmt::format("fruit {} (weighed)", fruit);
    }
    if (product)
        return product->name;
    return "no product";
}

std::vector<PaymentProblem> LevelConfig::PaymentProblems() const {
    std::vector<PaymentProblem> problems;
    if (isPayingWithCard)
        return problems;
    bool readable = true;
    long long pieces = 0;
    for (std::size_t i = 0; i < payments.size() && readable; ++i) {
        const auto entry = ReadPaymentEntry(payments[i]);
        readable = entry.has_value();
        if (!entry) {
            const std::size_t ignored = payments.size() - i - 1;
            problems.push_back(
                {fmt::format("payment entry \"{}\" cannot be read (count x denomination){}", payments[i],
                             ignored > 0 ? fmt::format("; the {} entries after it are ignored", ignored)
                                         : std::string()),
                 false});
            continue;
        }
        if (!IsValidCashUnit(entry->denomination))
            problems.push_back({fmt::format("payment entry \"{}\": {} is not a banknote or coin", payments[i],
                                            entry->denomination.ToString()),
                                true});
        if (entry->count <= 0)
            problems.push_back({fmt::format("payment entry \"{}\" adds no money", payments[i]), false});
        pieces += std::max(entry->count, 0);
    }
    if (pieces > MaxPaymentPieces)
        problems.push_back(
            {fmt::format("a payment of {} pieces; at most {} fit on the counter", pieces, MaxPaymentPieces),
             true});

    // Past an unreadable entry the total says nothing the line above has not said; that line then tells
    // whether the sale can still be played.
    const bool needsPayment = !theftConfig && !IsFruitsMechanicConfig();
    const bool coversPrice = totalPayment() >= price();
    if (!readable)
        for (PaymentProblem& problem : problems)
            problem.blocksPlay = problem.blocksPlay || (needsPayment && !coversPrice);
    if (needsPayment && payments.empty())
        problems.push_back({"a cash sale with no payment", true});
    else if (needsPayment && readable && !coversPrice)
        problems.push_back({fmt::format("the payment {} is below the price {}", totalPayment().ToString(),
                                        price().ToString()),
                            true});
    return problems;
}

std::vector<std::string> LevelConfig::Validate(int dayIndex, int levelNumber) const {
    const std::string where = levelNumber != 0 ? fmt::format("level {}: ", levelNumber) : std::string();
    std::vector<std::string> problems;
    for (const PaymentProblem& problem : PaymentProblems())
        problems.push_back(CreateErrorMessage(where + problem.message, DescribeProduct(), dayIndex));
    return problems;
}
