// The level-end panels of the level interface.
#pragma once

class UIController;

namespace engine {
class Transform;
}

// Builds the level-complete, end-of-day, new-category and tip-box bonus panels and the money flight on
// the interface canvas, above what was built before them, and wires them into the UIController (whose
// moneyText, the flight's target, must be built already).
void BuildLevelEndPanels(engine::Transform& canvas, UIController& ui);
