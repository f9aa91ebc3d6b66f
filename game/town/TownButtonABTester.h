// TownButtonABTester: on the main menu's town button; hides the button when it starts with the town
// switched off ("is_town_enabled").
#pragma once

#include "platform/engine/Component.h"

class TownButtonABTester : public engine::Component {
protected:
    void Start() override;
};
