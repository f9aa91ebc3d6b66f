// The store upgrade's interface: the upgrade button at the main menu's left and the new-store panel.
#pragma once

#include "platform/engine/Transform.h"

class UIController;

// Builds the button into the main menu and sets ui.upgradeStoreButton and ui.upgradeStore.
void BuildUpgradeStoreButton(engine::Transform& menu, UIController& ui);
// Builds the new-store panel on `canvas` (hidden) and sets ui.newStorePanel.
void BuildNewStorePanel(engine::Transform& canvas, UIController& ui);
