// The automated player's visit to the town: with the choice town=visit, the first lobby of the run taps the
// main menu's town button instead of the tap-to-play area, once. (The town plays itself there; see
// TownAutoPlayer.)
#pragma once

#include "platform/engine/Math.h"

#include <optional>

class UIController;

// The screen point of the town button to tap, the first time it is on screen and free to tap in a run with
// town=visit; nothing otherwise (and ever after the first).
std::optional<engine::Vector2> TownVisitTapPoint(UIController& ui);
// A new run: the visit is due again.
void ResetTownVisit();
