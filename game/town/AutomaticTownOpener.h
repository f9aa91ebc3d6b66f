// AutomaticTownOpener: in the level scene, opens the town by itself every N levels (N =
// "town_show_every_n_levels", 0 never) while the town is switched on. When the level scene starts at a
// cumulative level L that is a multiple of N and differs from the saved "town_last_shown_at_level" (1 for a
// new player, so N = 1 skips level 1): the analytics level becomes L, "town_open_automatically" is reported,
// the town scene is loaded and L saved.
#pragma once

#include "platform/engine/Component.h"

#include <functional>

class AutomaticTownOpener : public engine::Component {
public:
    static constexpr const char* TownSceneName = "Town";
    static constexpr const char* LastShownKey = "town_last_shown_at_level";

    // The level catalogue's cumulative level of the saved day and level; wired by the scene.
    std::function<int()> cumulativeLevel;

    // Whether the town opens at cumulative level `level` (the rule above, without loading anything); never
    // below level 1.
    static bool ShouldOpen(int level);

protected:
    void Start() override;
};
