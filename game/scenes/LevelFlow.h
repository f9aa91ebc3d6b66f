// The level flow's part of the level scene: the controller's object with the level controller, the touch
// input and the camera's views, the exchange icon, and every reference between them and the rest of the
// scene.
#pragma once

struct LevelSceneObjects;

// The layer of the invisible counter patch between the drawer and the customer. The touch input's slot
// rays see it, so a finger that leaves the drawer toward the customer has no compartment under it any more
// (the piece is then offered to the customer, not dropped on the last compartment crossed).
inline constexpr int kCounterDropZoneLayer = 15;

// Runs last of the level scene's builders: every other part of `objects` is set by then. Sets
// objects.gameController, objects.inputHandler and objects.cameraController.
void BuildLevelFlow(LevelSceneObjects& objects);
