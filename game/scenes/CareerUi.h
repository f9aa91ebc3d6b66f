// The career ranks' interface: the "Promotion" button on the main menu under the store upgrade, the career
// popup, and the processor that buys the ranks.
#pragma once

#include "platform/engine/Transform.h"

class UIController;

// Builds the button into the main menu (ui.menuPanel) and sets ui.upgradeCareerButton, the popup on
// `canvas`, and the processor on the main menu's object, paying into the HUD's balance label.
void BuildCareerUi(engine::Transform& canvas, UIController& ui);
