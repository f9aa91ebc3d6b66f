// The game's scenes, built in code: "Startup" (the persistent manager, then "Main"), "Main" (a level) and
// "Town" (the town meta-game).
#pragma once

// Registers every scene with the world, in build order: "Startup" is 0, "Main" is 1, "Town" is 2.
void RegisterGameScenes();
