// The VIP customer's offer panel of the level interface.
#pragma once

#include "platform/engine/Transform.h"

class UIController;

// Builds the panel on `canvas` (hidden) and sets ui.vipCustomerPanel.
void BuildVIPCustomerPanel(engine::Transform& canvas, UIController& ui);
