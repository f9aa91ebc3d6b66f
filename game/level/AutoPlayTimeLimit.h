// The automated player on levels against the clock. "late=1" idles once per level until the clock runs
// out; at the timeout card "out-of-time=more" buys extra seconds when a video can be had (else gives up),
// "out-of-time=giveup" gives up; the lost card's retry is always taken.
#pragma once

#include "game/level/AutoPlayChoices.h"
#include "platform/engine/Math.h"

#include <optional>

class GameController;

// Whether the player should leave the level alone now: while a card of the clock is open (waiting for
// its button), or with "late=1" while the clock runs and has not yet run out on this level.
bool AutoPlayWaitsForTheClock(GameController& controller, const AutoPlayChoices& choices);

// The screen point of the timeout or lost card's button the choices call for, once it answers; none when
// neither card is open.
std::optional<engine::Vector2> AutoPlayTimeLimitTap(GameController& controller,
                                                    const AutoPlayChoices& choices);
