// The automated player's choices and their defaults.
#include "game/level/AutoPlayChoices.h"

#include <algorithm>
#include <fmt/format.h>

namespace {

// Holds the table of choices with their allowed values and turns the command-line list into a
// checked set of them. Parse cuts the list into pairs and hands each to Set, which accepts only
// what the table knows, so _chosen holds valid pairs with each name at most once. Get looks there
// first and then falls back to the table. The table is never changed after it is built, so the
// pointers Find gives out stay good.
const AutoPlayChoices::Choice* Find(std::string_view name) {
    const auto& known = AutoPlayChoices::Known();
    auto it = std::find_if(known.begin(), known.end(), [&](const auto& c) { return c.name == name; });
    return it == known.end() ? nullptr : &*it;
}

// A comma goes between values except before the last, which gets " or ": the three values of
// town-upgrade read "gems, video or none".
std::string JoinValues(const AutoPlayChoices::Choice& choice) {
    std::string text;
    for (std::size_t i = 0; i < choice.values.size(); ++i) {
        if (i > 0)
            text += i + 1 == choice.values.size() ? " or " : ", ";
        text += choice.values[i];
    }
    return text;
}

} // namespace

const std::vector<AutoPlayChoices::Choice>& AutoPlayChoices::Known() {
    // Names and values are views of string literals, so they stay valid for the whole run. Each
    // list needs at least one value, because Get takes the front one as the default; putting
    // another value first changes what the automated player does when nothing is chosen.
    static const std::vector<Choice> known = {
        {"scan", {"hold", "interrupt"}},
        {"scale", {"exact", "overshoot"}},
        {"card", {"right", "wrong"}},
        {"claim", {"plain", "video"}},
        {"tips", {"video", "lose"}},
        {"video", {"watch", "skip"}},
        {"rate", {"close", "rate"}},
        {"upgrade", {"buy", "cash", "skip"}},
        {"thief", {"catch", "miss", "wait"}},
        {"theft", {"pay", "stall"}},
        {"thief-bonus", {"take", "lose"}},
        {"rush", {"accept", "refuse"}},
        {"late", {"0", "1"}},
        {"out-of-time", {"more", "giveup"}},
        {"fruit", {"win", "overshoot", "early"}},
        {"keys", {"take", "leave"}},
        {"chest", {"keys", "video"}},
        {"shop", {"skip", "cash", "video"}},
        {"daily", {"claim", "leave"}},
        {"event", {"claim", "leave"}},
        {"town", {"auto", "visit"}},
        {"town-collect", {"plain", "video"}},
        {"town-upgrade", {"gems", "video", "none"}},
        {"vip", {"accept", "reject"}},
        {"career", {"buy", "skip"}},
    };
    return known;
}

std::optional<AutoPlayChoices> AutoPlayChoices::Parse(std::string_view list, std::string& error) {
    AutoPlayChoices choices;
    std::size_t start = 0;
    // start may equal the size after a trailing comma: "claim=video," leaves an empty last item,
    // which has no '=' and is refused.
    while (start <= list.size() && !list.empty()) {
        std::size_t end = list.find(',', start);
        if (end == std::string_view::npos)
            end = list.size();
        std::string_view item = list.substr(start, end - start);
        // Steps over the comma: in "claim=video,tips=lose" it stands at 11, so the next item
        // starts at 12 and ends with the list at 21.
        start = end + 1;
        auto eq = item.find('=');
        if (eq == std::string_view::npos) {
            error = fmt::format("--autoplay-choices needs name=value items, got \"{}\"", item);
            return std::nullopt;
        }
        std::string_view name = item.substr(0, eq);
        std::string_view value = item.substr(eq + 1);
        const Choice* choice = Find(name);
        if (!choice) {
            error = fmt::format("--autoplay-choices: unknown choice \"{}\"", name);
            return std::nullopt;
        }
        // Find has already accepted the name, so a refusal here can only be about the value. A
        // name given twice is no error; the later value wins.
        if (!choices.Set(name, value)) {
            error =
                fmt::format("--autoplay-choices: {} takes {}, got \"{}\"", name, JoinValues(*choice), value);
            return std::nullopt;
        }
        if (end == list.size())
            break;
    }
    return choices;
}

// For a chosen name the view points into _chosen, so it must not be kept across a later Set, which
// can overwrite or move that text.
std::string_view AutoPlayChoices::Get(std::string_view name) const {
    for (const auto& [chosen, value] : _chosen)
        if (chosen == name)
            return value;
    const Choice* choice = Find(name);
    // An unknown name gives an empty view, which equals none of the table's values.
    return choice ? choice->values.front() : std::string_view{};
}

bool AutoPlayChoices::Set(std::string_view name, std::string_view value) {
    const Choice* choice = Find(name);
    if (!choice || std::find(choice->values.begin(), choice->values.end(), value) == choice->values.end())
        return false;
    for (auto& [chosen, old] : _chosen)
        if (chosen == name) {
            old = value;
            return true;
        }
    _chosen.emplace_back(name, value);
    return true;
}
