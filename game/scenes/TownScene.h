// The town scene "Town": the plot on its island, the gem HUD, the three upgrade panels, the buy button and
// the return screen, built in code.
#pragma once

struct TownSceneObjects;

// Builds the whole town scene (the world runs it between BeginBuild and EndBuild).
void BuildTownScene();
void BuildTownScene(TownSceneObjects& objects);
