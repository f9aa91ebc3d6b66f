// The daily objectives' interface: the popup with its seven "Day N" rows and the processor behind the main
// menu's daily objectives button.
#pragma once

class UIController;
namespace engine {
class Transform;
}

// Builds the popup on `canvas` (above what was built before it), its money flight to the popup's balance,
// and the processor; wires the menu's daily objectives button (ui.dailyObjectivesButton, built already)
// to open it.
void BuildDailyObjectivesUi(engine::Transform& canvas, UIController& ui);
