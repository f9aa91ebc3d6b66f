// The automated player in a rush hour. At the offer "rush=accept" enters (in cash when the offer asks
// cash, else by video; without a video to watch it refuses), "rush=refuse" refuses. "late=1" idles once
// per rush hour until its countdown runs out; at the lost card "out-of-time=more" buys extra seconds when a
// video can be had (else gives up), "out-of-time=giveup" gives up. The won card is claimed. Between two
// items (no product on the counter) it waits.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/base/Decimal.h"
#include "platform/engine/Math.h"

#include <optional>
#include <string>

class GameController;

// How a rush hour ended, for the automated player's line: "won", "given up" or "refused", the reward
// credited and the entry paid.
struct AutoPlayRushHourResult {
    std::string outcome;
    engine::Decimal reward;
    engine::Decimal cost;
};

// The screen point of the rush-hour card button the choices call for, once it answers; none when no card
// waits for an answer.
std::optional<engine::Vector2> AutoPlayRushHourTap(GameController& controller,
                                                   const AutoPlayChoices& choices);
// Whether the player should leave the level alone now: a card is open (fading or waiting for a video),
// the items are changing over, or with "late=1" the countdown runs and has not yet run out this level.
bool AutoPlayWaitsForRushHour(GameController& controller, const AutoPlayChoices& choices);
// The rush hour's outcome once its level is over; none on other levels.
std::optional<AutoPlayRushHourResult> AutoPlayRushHourOutcome(const GameController& controller);
