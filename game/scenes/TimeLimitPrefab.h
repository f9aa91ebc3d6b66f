// The clock of levels against the clock: the time service, the "MM:SS" label under the level's progress,
// the timeout card and the lost card, wired to the level controller.
#pragma once

struct LevelSceneObjects;

// Runs after BuildLevelFlow and BuildTutorialCanvas.
void BuildTimeLimit(LevelSceneObjects& objects);
