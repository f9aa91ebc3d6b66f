// The game's scenes, built in code: "Startup" (the persistent manager, then "Main") and "Main" (a level).
#pragma once

// Registers every scene with the world, in build order: "Startup" is 0, "Main" is 1.
void RegisterGameScenes();
