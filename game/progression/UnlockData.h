// One step of a store's look: what a store upgrade level reveals, what it replaces, and where the unlock
// puffs play when it appears.
#pragma once

#include "platform/engine/Object.h"
#include "platform/engine/SceneObject.h"

#include <vector>

struct UnlockData {
    // Shown when the step is revealed (and hidden again while a lower level is shown).
    std::vector<engine::Ref<engine::SceneObject>> objectsToEnable;
    // Hidden when the step is revealed: older finishes that this step replaces.
    std::vector<engine::Ref<engine::SceneObject>> objectsToDisable;
    // Where the unlock puffs play when the step appears after a purchase.
    std::vector<engine::Ref<engine::SceneObject>> particlePositions;
};
