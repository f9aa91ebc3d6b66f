// The automated player on thief levels, by real touches. At the alarm, "thief=catch" taps so that the
// press lands while the sweeping hand is over the button (allowing for the tap's delay), "thief=miss" taps
// while the hand is well away from it, "thief=wait" leaves the alarm alone until the thief's timer runs out
// (a miss at once when there is no timer). At the choice, "theft=pay" hands the money over and
// "theft=stall" watches the video when one can be had (paying otherwise, and after a failed video). On a
// caught thief's rewarded page "thief-bonus=take" watches for the bonus when it can, "thief-bonus=lose"
// waits for lose-it; every other page is left with next. The demand itself is handed over like change.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"

#include <optional>
#include <string>

class GameController;
struct AutoPlayLevelResult;

namespace engine {
class Camera;
}

// "day 9 level 2: thief caught, 9.8 s, bonus 50.00" (or "thief stalled", "thief paid off with 40.00"), with
// the tips of a day's last level and what the lobby spent, as every level line.
std::string FormatAutoPlayThiefLine(const AutoPlayLevelResult& result);

struct AutoPlayThiefTap {
    engine::Vector2 point;
    // Real seconds from now until the press.
    float delay = 0;
};

class AutoPlayThief {
public:
    // The soonest a press can follow the look (a person's reaction).
    static constexpr float ReactionSeconds = 0.3f;
    // A miss aims at least this far from the button.
    static constexpr float MissDistance = 0.25f;

    // The next tap of a thief level, if one is due now: the alarm, the choice panel or the newspaper page.
    static std::optional<AutoPlayThiefTap> Look(GameController& controller, const engine::Camera& camera,
                                                const AutoPlayChoices& choices);

    // Where a hand at `x` moving in `direction` at `speed` is `seconds` later, bouncing between the edges.
    static float HandXAfter(float x, int direction, float speed, float seconds);
    // The first moment at or after `from` (within one sweep period) when the hand is within `within` of
    // `target` (catch) or farther than `within` from it (miss).
    static float AimTime(float x, int direction, float speed, float target, float within, bool over,
                         float from);
};
