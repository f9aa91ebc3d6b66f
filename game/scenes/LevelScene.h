// The level scene "Main": the store floor, the drawer, the characters, the interface and the level flow,
// built in code.
#pragma once

struct LevelSceneObjects;

// Builds the whole level scene (the world runs it between BeginBuild and EndBuild).
void BuildLevelScene();
// The builders' common part, for tests that look at the objects.
void BuildLevelScene(LevelSceneObjects& objects);
// Until the level flow exists: puts the saved level's customer at the counter with the product and the cash
// laid out, and turns the camera to see the counter, the drawer and the customer at once. The level flow's
// controller replaces it; it does nothing once the scene has one.
void ShowLevelPreview(LevelSceneObjects& objects);
