// The timed event's interface: the panel at the main menu's left (announced: title and the time until it
// starts; running: title, time left, what counts, the bar with its three step markers) and its processor.
#pragma once

#include "platform/engine/Transform.h"

class UIController;
struct LevelSceneObjects;

// Builds the panel into the main menu (ui.menuPanel) and sets ui.eventProgressionView; the processor goes on
// the menu's object. Build it after the money flight (BuildLevelEndPanels) and the skin view
// (BuildCosmeticShopUi), which its claims use.
void BuildEventUi(UIController& ui, LevelSceneObjects& objects);
