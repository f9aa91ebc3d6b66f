// The end-of-day tip.
#include "game/modes/TipCalculator.h"

#include "game/config/RemoteConfigAPI.h"
#include "platform/base/Log.h"

using engine::Decimal;

// Turns a day's revenue into a tip: a share picked by revenue band, raised by the store bonus
// percentage, then scaled by a multiplier. The two-argument Execute fetches the multiplier's text
// from remote config and hands it to the three-argument one, which does the arithmetic. The band
// sets one rate for the whole revenue, not slice by slice, so the tip drops at each edge: 499
// gives 299.4 but 500 gives 250.
Decimal TipCalculator::BaseShare(const Decimal& revenue) {
    if (revenue < Decimal(500))
        return Decimal::Parse("0.6");
    if (revenue < Decimal(1000))
        return Decimal::Parse("0.5");
    if (revenue < Decimal(3000))
        return Decimal::Parse("0.4");
    return Decimal::Parse("0.3");
}

Decimal TipCalculator::Execute(const Decimal& revenue, int storeBonus) {
    return Execute(revenue, storeBonus, RemoteConfigAPI::GetString("tip_box_multiplier", "1"));
}

Decimal TipCalculator::Execute(const Decimal& revenue, int storeBonus, std::string_view multiplierText) {
    // The share of a decimal's range can always be taken; the bonus can push it over.
    const Decimal t = revenue * BaseShare(revenue);
    // A revenue of 1000 has the share 0.4, so t is 400; a bonus of 25 makes the raise 400 × 0.01 ×
    // 25 = 100 and the raised tip 500.
    const std::optional<Decimal> raise =
        Decimal::TryMultiply(t * Decimal::Parse("0.01"), Decimal(storeBonus));
    const std::optional<Decimal> raised = raise ? Decimal::TryAdd(t, *raise) : std::nullopt;
    // Empty if either the multiplication or the addition overflowed. The result is then the plain
    // share, returned before the multiplier is applied.
    if (!raised) {
        engine::Log::Warning("The tip of {} with a store bonus of {}% is too large; the tip is {}",
                             revenue.ToString(), storeBonus, t.ToString());
        return t;
    }
    const Decimal w = *raised;

    Decimal tip = w;
    if (const std::optional<Decimal> m = Decimal::TryParse(multiplierText)) {
        if (const std::optional<Decimal> product = Decimal::TryMultiply(w, *m))
            tip = *product;
        else
            engine::Log::Warning("The tip {} times the multiplier \"{}\" is too large; the tip is {}",
                                 w.ToString(), multiplierText, w.ToString());
    } else {
        engine::Log::Warning("The tip multiplier \"{}\" is not a number; it is ignored", multiplierText);
    }
    if (tip < Decimal::Zero()) {
        engine::Log::Warning("The tip of {} came out below 0 ({}); no tips are offered", revenue.ToString(),
                             tip.ToString());
        return Decimal::Zero();
    }
    return tip;
}
