// FruitSpawner: the hopper's mouth, where new pieces of produce appear and start to fall.
#pragma once

#include "platform/engine/Component.h"

#include <functional>

class FruitSpawner : public engine::Component {
public:
    // The tap-and-hold hint (shown when the first pieces lie in the chute, hidden when the sweep starts).
    std::function<void()> showTutorial;
    std::function<void()> hideTutorial;
};
